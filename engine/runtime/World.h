#pragma once
// The engine's per-player state. Engine-internal: scripts never include this.

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class MonoBehaviour;
class Scene;

namespace detail {

// Per-player state of a module outside the core (resources, the event system, the request pump).
struct WorldModule {
  virtual ~WorldModule() = default;
};

struct PendingDestroy {
  Object* object;
  ObjectHandle handle;
  double atTime;  // game time; 0 for the end of this frame
};

struct PendingInvoke {
  MonoBehaviour* host;
  ObjectHandle hostHandle;
  std::string method;
  double atTime;
  double repeatRate;  // <= 0: once
  uint64_t order;
};

// A list of components that tolerates removal while it is being walked: removal clears the slot,
// Compact() closes the gaps after a walk or once half the list is gaps, so removing many is linear.
class ComponentList {
 public:
  void Add(Component* c, int32_t& slot);
  void Remove(int32_t& slot);
  template <class F>
  void ForEach(F&& f) {
    ++walking_;
    for (std::size_t i = 0, n = components_.size(); i < n; ++i)
      if (components_[i] != nullptr) f(components_[i]);
    if (--walking_ == 0) Compact();
  }
  // Calls `message` on each component; one that throws is logged and the walk goes on with the next.
  // The handler sits outside the loop, so the happy path is a plain virtual call per component.
  template <void (Component::*message)()>
  void Dispatch() {
    ++walking_;
    const std::size_t n = components_.size();
    std::size_t i = 0;
    while (i < n) {
      try {
        for (; i < n; ++i)
          if (Component* c = components_[i]) (c->*message)();
      } catch (...) {
        LogThrown(components_[i]);
        ++i;
      }
    }
    if (--walking_ == 0) Compact();
  }
  std::size_t size() const { return components_.size() - holes_; }

 private:
  static void LogThrown(Component* c);
  void Compact();
  // Apart, so a walk reads only the components.
  std::vector<Component*> components_;
  std::vector<int32_t*> slots_;
  int walking_ = 0;
  std::size_t holes_ = 0;
};

struct World {
  World();
  ~World();

  // life cycle
  ComponentList updates;
  ComponentList lateUpdates;
  std::vector<std::pair<Component*, ObjectHandle>> startQueue;
  // While > 0, new components wait for the end of the build to wake (scene loads, Instantiate).
  int buildDepth = 0;
  std::vector<Ref<GameObject>> builtObjects;
  std::vector<Ref<Component>> builtComponents;
  std::vector<PendingDestroy> destroys;
  // Objects created at run time that no scene owns (textures, sprites, data instances...).
  std::unordered_map<Object*, std::unique_ptr<Object>> looseObjects;

  // coroutines
  std::vector<std::shared_ptr<CoroutineChain>> chains;  // finished ones leave a gap until compacted
  std::size_t chainHoles = 0;
  std::vector<std::weak_ptr<CoroutineChain>> endOfFrame;
  std::vector<PendingInvoke> invokes;
  uint64_t invokeOrder = 0;

  // scenes
  std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes; [0] is the one that survives loads
  Scene* activeScene = nullptr;
  Scene* buildingScene = nullptr;

  std::map<std::type_index, std::unique_ptr<WorldModule>> modules;
  template <class T>
  T& Module() {
    auto& slot = modules[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<T>();
    return static_cast<T&>(*slot);
  }
  bool tearingDown = false;
};

// The world of the live player; throws when no player runs.
World& CurrentWorld();
World* CurrentWorldOrNull() noexcept;

// The life-cycle state machine of components.
class Lifecycle {
 public:
  // Brings every component of `root`'s subtree in line with its active and enabled state.
  static void Refresh(GameObject* root);
  static void RefreshComponent(Component* c);
  static void BeginBuild();
  static void EndBuild();
  static void RunStarts();
  static void ProcessDestroys(bool all);
  static void DestroyGameObjectNow(GameObject* object);
  static void DestroyComponentNow(Component* component);
  static void CallSafely(Component* c, void (Component::*message)(), const char* messageName);
  static void StopCoroutinesOf(MonoBehaviour* host);
  static void ReplaceTransform(GameObject* object, std::unique_ptr<Transform> replacement);
};

// Coroutine scheduling.
class Scheduler {
 public:
  static Coroutine Start(Component* host, Task routine);
  static void Stop(CoroutineChain* chain);
  static void ResumeWaiting();  // the coroutine phase
  static void ResumeEndOfFrame();
  static void RunInvokes();
  static void StopAll();
  static void Finish(CoroutineChain* chain);
};

}  // namespace detail
}  // namespace engine
