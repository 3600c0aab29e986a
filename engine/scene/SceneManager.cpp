/*
 * Maps scene names to builders for the whole process, and queues and carries out loads for the
 * live player. LoadSceneAsync only adds an operation to the player's SceneLoading module;
 * ProcessPendingLoads later takes operations off the front and hands each to Activate. Activate
 * tears down the old scenes in single mode, runs the builder inside a build scope, wakes the new
 * objects and then raises the events. Loading needs a running player, registration does not.
 */
#include "engine/scene/SceneManager.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

struct SceneEntry {
  int index;
  SceneManager::Builder builder;
};

std::map<std::string, SceneEntry>& Registry() {
  static std::map<std::string, SceneEntry> registry;
  return registry;
}

}  // namespace

// Per-player loading state.
struct SceneLoading : detail::WorldModule {
  std::vector<std::shared_ptr<AsyncOperation>> queue;
  Event<Scene*, LoadSceneMode> loaded;
  Event<Scene*> unloaded;
  Event<Scene*> leaving;

  static SceneLoading& Get() { return detail::CurrentWorld().Module<SceneLoading>(); }

  static std::shared_ptr<AsyncOperation> Enqueue(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    op->mode_ = mode;
    Get().queue.push_back(op);
    return op;
  }

  static void Activate(AsyncOperation& op) {
    detail::World& world = detail::CurrentWorld();
    SceneLoading& self = Get();
    if (op.mode_ == LoadSceneMode::Single) {
      if (world.activeScene != nullptr) self.leaving.Invoke(world.activeScene);
      // Every scene but the persistent one goes, with OnDisable / OnDestroy for its objects.
      std::vector<std::unique_ptr<Scene>> old;
      // The old scenes leave the world before their objects die, so OnDestroy code that asks for
      // the active scene gets the persistent one, scenes[0].
      for (std::size_t i = 1; i < world.scenes.size(); ++i) old.push_back(std::move(world.scenes[i]));
      world.scenes.resize(1);
      world.activeScene = nullptr;
      for (auto& scene : old) {
        // A copy, because destroying a root can change the scene's own list during the walk.
        auto roots = scene->GetRootGameObjects();
        for (GameObject* root : roots)
          if (IsAlive(root)) Object::DestroyImmediate(root);
        scene->isLoaded = false;
        self.unloaded.Invoke(scene.get());
      }
    }
    const SceneEntry& entry = Registry().at(op.sceneName_);
    auto scene = std::make_unique<Scene>(op.sceneName_, entry.index);
    Scene* raw = scene.get();
    world.scenes.push_back(std::move(scene));
    // Already null in single mode. In additive mode the new scene is active only while it builds
    // and wakes, then the earlier one takes over again.
    Scene* previousActive = world.activeScene;
    world.activeScene = raw;
    world.buildingScene = raw;
    detail::Lifecycle::BeginBuild();
    try {
      entry.builder();
    } catch (...) {
      // A builder that throws still leaves a loaded scene with whatever it had made, and the
      // operation completes as usual.
      Debug::LogException(std::current_exception());
    }
    world.buildingScene = nullptr;
    detail::Lifecycle::EndBuild();
    raw->isLoaded = true;
    if (op.mode_ == LoadSceneMode::Additive && previousActive != nullptr) world.activeScene = previousActive;
    // Runs after the wake, so Awake and OnEnable still see timeSinceLevelLoad counting from the
    // load before. Additive loads restart it too.
    TimeAccess::MarkLevelLoaded();
    op.progress_ = 1.0f;
    op.isDone_ = true;
    self.loaded.Invoke(raw, op.mode_);
    op.completed.Invoke(&op);
  }
};

WaitUntil AsyncOperation::operator co_await() const {
  // The condition holds a plain pointer to the operation, which must therefore outlive the wait.
  return WaitUntil([this] { return isDone_; });
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  auto& registry = Registry();
  auto it = registry.find(name);
  // Registering a name again swaps its builder but keeps its index; a new name gets the count so
  // far, so the third one gets 2.
  int index = it != registry.end() ? it->second.index : static_cast<int>(registry.size());
  registry[name] = SceneEntry{index, std::move(builder)};
}

bool SceneManager::HasScene(const std::string& name) { return Registry().count(name) != 0; }

std::vector<std::string> SceneManager::SceneNames() {
  std::vector<std::string> names;
  for (const auto& [name, entry] : Registry()) names.push_back(name);
  return names;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { LoadSceneAsync(name, mode); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  if (!HasScene(name)) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it is not registered.");
    return nullptr;
  }
  return SceneLoading::Enqueue(name, mode);
}

Scene& SceneManager::GetActiveScene() {
  detail::World& world = detail::CurrentWorld();
  return world.activeScene ? *world.activeScene : *world.scenes.back();
}

// Leaves out the persistent scene: with two scenes loaded the list holds 3, the count is 2 and
// GetSceneAt takes 0 and 1.
int SceneManager::sceneCount() { return static_cast<int>(detail::CurrentWorld().scenes.size()) - 1; }

Scene* SceneManager::GetSceneAt(int index) {
  auto& scenes = detail::CurrentWorld().scenes;
  if (index < 0 || index + 1 >= static_cast<int>(scenes.size())) return nullptr;
  return scenes[static_cast<std::size_t>(index) + 1].get();
}

Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() { return SceneLoading::Get().loaded; }
Event<Scene*>& SceneManager::sceneUnloaded() { return SceneLoading::Get().unloaded; }
Event<Scene*>& SceneManager::sceneLeaving() { return SceneLoading::Get().leaving; }
bool SceneManager::loadPending() { return !SceneLoading::Get().queue.empty(); }

void SceneManager::ProcessPendingLoads() {
  SceneLoading& self = SceneLoading::Get();
  // Loads finish in the order they were asked for; one held back holds back those behind it.
  while (!self.queue.empty()) {
    std::shared_ptr<AsyncOperation> op = self.queue.front();
    if (!op->loaded_) {
      op->loaded_ = true;
      op->progress_ = 0.9f;
    }
    if (!op->allowSceneActivation) {
      // The others behind it still load in the background.
      for (auto& other : self.queue)
        if (!other->loaded_) {
          other->loaded_ = true;
          other->progress_ = 0.9f;
        }
      return;
    }
    // Removed before activation, so a load asked for by the new scene's scripts joins the end of
    // the queue and is reached by this same loop. The local op keeps the operation alive
    // meanwhile.
    self.queue.erase(self.queue.begin());
    SceneLoading::Activate(*op);
  }
}

}  // namespace engine
