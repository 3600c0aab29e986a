#pragma once
// Component: a part of a game object. Carries the engine's life-cycle hooks; Behaviour adds `enabled`.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class ICanvasRaycastFilter;
class MonoBehaviour;
class Transform;

namespace detail {
class Lifecycle;
}

// Which per-frame messages a component class overrides, so the frame loop calls only those.
enum ComponentMessage : uint8_t {
  kMsgStart = 1 << 0,
  kMsgUpdate = 1 << 1,
  kMsgLateUpdate = 1 << 2,
  kMsgAll = 0xFF,
};

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const noexcept { return gameObject_; }
  Transform* transform() const noexcept;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Life-cycle messages. Awake runs once, when the object is first active; OnDestroy only after Awake.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}

  // Behaviours report their own switch; other components are always enabled.
  virtual bool IsEnabledSelf() const { return true; }
  bool isAwake() const noexcept { return awoken_; }
  // The text this component shows, for scene dumps (labels override it).
  virtual std::string DumpText() const { return {}; }
  // The UI raycast's filters (alpha hit tests, groups, masks) say so themselves: the raycast asks
  // every component above a hit, and a cast each was a large share of its time.
  virtual const ICanvasRaycastFilter* AsCanvasRaycastFilter() const noexcept { return nullptr; }

 protected:
  void DestroyNow() override;

 private:
  friend class GameObject;
  friend class detail::Lifecycle;
  // The frame loop stops a script's coroutines as it leaves; this spares it a cast per component.
  virtual MonoBehaviour* AsMonoBehaviour() noexcept { return nullptr; }
  GameObject* gameObject_ = nullptr;
  uint8_t messages_ = kMsgAll;
  bool awoken_ = false;
  bool enabledNotified_ = false;  // OnEnable sent and OnDisable not since
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  int32_t updateSlot_ = -1;
  int32_t lateUpdateSlot_ = -1;
};

class Behaviour : public Component {
 public:
  bool enabled() const noexcept { return enabled_; }
  void SetEnabled(bool value);
  bool IsEnabledSelf() const override { return enabled_; }
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

 private:
  bool enabled_ = true;
};

}  // namespace engine
