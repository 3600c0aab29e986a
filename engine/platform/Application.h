#pragma once
// The running application: its version, its folders, opening web addresses in the desktop's browser,
// the frame-rate target and the quit request. Knows nothing of the frame loop: the player reads the
// quit request and runs its own quit sequence.
//
// Folders (per user, made with mode 0700 on first use):
//   persistentDataPath   $XDG_DATA_HOME/tessivane   (default ~/.local/share/tessivane)
//   temporaryCachePath   $XDG_CACHE_HOME/tessivane  (default ~/.cache/tessivane)
//   PreferencesFolder    $XDG_CONFIG_HOME/tessivane (default ~/.config/tessivane)
// SetDataRoot(root) puts the three under one folder instead: root/persistent, root/cache and
// root/preferences (the player's --data-dir, tests). An XDG variable that is not an absolute path is
// ignored, as the XDG rules say.
//
// dataPath is the install's read-only data folder: "<executable's folder>/<executable's name>_Data"
// unless set with SetDataPath. It is not created.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class... Args>
class Event;

enum class RuntimePlatform { LinuxPlayer };

class Application {
 public:
  // The client's version text; "0.1.0" until the player or a test sets it.
  static std::string version();
  static void SetVersion(std::string version);

  // The arguments the program was started with (argv[1] onwards), for starting it again the same way.
  static std::vector<std::string> commandLineArgs();
  static void SetCommandLineArgs(std::vector<std::string> arguments);

  static std::string dataPath();
  static void SetDataPath(const std::filesystem::path& path);  // empty: back to the default
  static std::string persistentDataPath();
  static std::string temporaryCachePath();
  // Where PlayerPrefs keeps its file.
  static std::string PreferencesFolder();
  static void SetDataRoot(const std::filesystem::path& root);  // empty: back to the XDG folders
  // Changes whenever SetDataRoot moves the folders, so holders of folder contents can reload.
  static std::uint64_t FolderGeneration();

  // Opens an http, https or mailto address with xdg-open (an argument vector, never a shell). Other
  // schemes, control characters, blanks and over-long addresses are refused with a warning. Returns
  // whether the opener was started (or the address recorded).
  static bool OpenURL(std::string_view url);
  // While set, accepted addresses go to `recorder` instead of the desktop (tests). Empty: stop.
  static void SetOpenURLRecorder(std::function<void(const std::string&)> recorder);

  // Frames per second the real clock aims at; -1 paces the headless player like a 60 Hz display.
  static inline int targetFrameRate = -1;
  static RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }

  // Asks the player to quit with `exitCode` after the current frame. Nothing else happens here.
  static void Quit(int exitCode = 0);
  static bool IsQuitRequested();
  static int QuitExitCode();
  static void ClearQuitRequest();

  // The live player's quit notifications (empty when no player runs): every handler of
  // `wantsToQuit` may refuse by returning false; `quitting` is raised once the quit goes ahead.
  // The runtime defines `quitting` (engine/core/Event.h), so this layer stays below the object model.
  static Event<>& quitting();
  static std::vector<std::function<bool()>>& wantsToQuit();
};

}  // namespace engine
