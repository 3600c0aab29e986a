#pragma once
// SceneManager: scenes are builder functions registered by name. Loading one (single mode) destroys
// the loaded scenes but the one that survives loads, then builds the new one and wakes its objects:
// every Awake and OnEnable of the scene runs before any Start, and sceneLoaded is raised after them.
// LoadScene takes effect at the start of the next frame; LoadSceneAsync reports progress (0.9 once
// loaded) and holds activation back while allowSceneActivation is false.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  float progress() const noexcept { return progress_; }
  bool isDone() const noexcept { return isDone_; }
  bool allowSceneActivation = true;
  int priority = 0;
  // Raised once, when the operation completes.
  Event<AsyncOperation*> completed;

  // A routine can await the operation: it resumes once it is done.
  WaitUntil operator co_await() const;

 private:
  friend struct SceneLoading;
  friend class SceneManager;
  float progress_ = 0;
  bool isDone_ = false;
  bool loaded_ = false;
  std::string sceneName_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  // Registers a scene for every player of this process (content does it once at start-up).
  static void RegisterScene(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);
  static std::vector<std::string> SceneNames();

  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // nullptr (and an error in the log) when no scene has that name.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static Scene& GetActiveScene();
  static int sceneCount();
  static Scene* GetSceneAt(int index);
  // Raised after a scene has been built and its objects woken.
  static Event<Scene*, LoadSceneMode>& sceneLoaded();
  static Event<Scene*>& sceneUnloaded();
  // Raised with the active scene just before a single-mode load takes it away, while its objects
  // still stand (the player's per-scene captures).
  static Event<Scene*>& sceneLeaving();

  // Engine: the frame loop's first phase.
  static void ProcessPendingLoads();
  // Engine: whether a load has been asked for that has not yet replaced the scene.
  static bool loadPending();
};

}  // namespace engine
