#pragma once
// GameObject: a named node of the scene graph that owns its components (the Transform first) and,
// through the Transform, its children.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeTest.h"

namespace engine {

class Scene;
namespace detail {
struct SceneObjectAccess;
}

class GameObject : public Object {
 public:
  // A new object at the root of the scene being built or the active scene, or under `parent`.
  static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);

  Transform* transform() const noexcept { return transform_; }
  bool activeSelf() const noexcept { return activeSelf_; }
  bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
  void SetActive(bool value);
  Scene* scene() const;
  // The handle of the scene being built or active when the object was made or last shown (SetActive on
  // it or above it), or of the persistent scene once DontDestroyOnLoad kept it or when it was made at
  // run time (not by a scene's build) under a kept object: what it belongs to when it outlives a load
  // under a persistent root (Scene::handle).
  uint32_t madeInScene() const noexcept { return madeInScene_; }

  std::string tag = "Untagged";
  int layer = 0;

  template <class T, class... A>
  T* AddComponent(A&&... args);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed_ && detail::IsA<T>(c.get())) return dynamic_cast<T*>(c.get());
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->destroyed_ && detail::IsA<T>(c.get())) out.push_back(dynamic_cast<T*>(c.get()));
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const noexcept { return components_; }

  // Calls the method `name` on every MonoBehaviour of this object that declares it; false when none did
  // (then, unless `requireReceiver` is false, a warning is logged).
  bool SendMessage(const std::string& methodName);
  template <class A>
  bool SendMessage(const std::string& methodName, A&& argument, bool requireReceiver = true);

  // Finds an active object by name anywhere in the loaded scenes.
  static GameObject* Find(const std::string& name);

 protected:
  void DestroyNow() override;

 private:
  GameObject(std::string name);
  ~GameObject() override;
  friend class Transform;
  friend class detail::Lifecycle;
  friend class Scene;
  friend struct detail::SceneObjectAccess;
  Component* Attach(std::unique_ptr<Component> component, uint8_t messages);
  void UpdateActiveInHierarchy();

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;  // the scene of a root object; children follow their root
  int32_t rootSlot_ = -1;   // its place in the scene's root list, so removal is constant time
  uint32_t madeInScene_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool pendingBuild_ = false;  // made during a scene build or Instantiate that has not ended yet
};

namespace detail {
template <class T>
constexpr uint8_t MessagesOf() {
  uint8_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Start), decltype(&Component::Start)>) m |= kMsgStart;
  if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) m |= kMsgUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) m |= kMsgLateUpdate;
  return m;
}
void ReplaceTransform(GameObject* object, std::unique_ptr<Transform> replacement);
struct SceneObjectAccess {
  static void SetScene(GameObject* object, Scene* scene) { object->scene_ = scene; }
  static void SetMadeInScene(GameObject* object, uint32_t handle) { object->madeInScene_ = handle; }
};
}  // namespace detail

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
  auto component = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = component.get();
  if constexpr (std::is_base_of_v<Transform, T>) {
    detail::ReplaceTransform(this, std::move(component));
  } else {
    Attach(std::move(component), detail::MessagesOf<T>());
  }
  return raw;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : transform_->children())
    if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* own : GetComponents<T>()) out.push_back(own);
  for (Transform* child : transform_->children())
    for (T* found : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(found);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (Transform* t = transform_; t != nullptr; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (T* found = go->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine

#include "engine/core/Messages.h"

template <class A>
bool engine::GameObject::SendMessage(const std::string& methodName, A&& argument, bool requireReceiver) {
  return detail::SendMessageTo(this, methodName, MessageArg(std::forward<A>(argument)), requireReceiver);
}
