#pragma once
// FileDialog: the platform's picker of one file to load. The player is headless, so the dialog has no
// window of its own: ShowLoadDialog opens it, and whoever stands for the player (the interactive front
// end, a scenario, a test) ends it with Choose or Cancel. Callers wait while IsOpen holds, then read
// Succeeded and ChosenPaths.
//
// Only the filters given are offered (there is no all-files entry): Choose refuses a path whose
// extension no filter holds, or the default filter's when it is set, so the caller gets a file of the
// kinds it asked for. One dialog at a time; showing it again replaces the open one as cancelled.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FileFilter {
  std::string name;
  // Without the dot, compared case-insensitively (ASCII): "png" matches "a.PNG".
  std::vector<std::string> extensions;
};

struct LoadDialogRequest {
  bool pickFolders = false;
  bool allowMultipleSelection = false;
  std::string initialPath;
  std::string initialFileName;
  std::string title;
  std::string loadButtonText;
};

class FileDialog {
 public:
  // Replaces the filters; the default filter is cleared.
  static void SetFilters(std::vector<FileFilter> filters);
  // Makes the filter that holds `extension` the default one; false (nothing changed) when none does.
  static bool SetDefaultFilter(std::string_view extension);
  static const std::vector<FileFilter>& Filters();
  // Index into Filters(), or -1.
  static int DefaultFilterIndex();

  static void ShowLoadDialog(LoadDialogRequest request);
  static bool IsOpen();
  // The open dialog's request (the last one once it closed).
  static const LoadDialogRequest& Request();

  // The player picks `path`: closes the dialog with a choice; false (dialog stays open) when no dialog
  // is open or the path is empty or has an extension the filter in force does not hold.
  static bool Choose(std::string path);
  // The player closes the dialog without a choice.
  static void Cancel();

  // Of the last dialog that closed.
  static bool Succeeded();
  static const std::vector<std::string>& ChosenPaths();

  // Whether `path` ends in one of the filter's extensions.
  static bool Accepts(const FileFilter& filter, std::string_view path);

  // Back to no filters, no dialog, no result (tests).
  static void Reset();
};

}  // namespace engine
