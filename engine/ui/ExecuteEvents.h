#pragma once
// ExecuteEvents: delivers a UI event to the components of an object that implement its handler.
//
//   ExecuteEvents::Execute(target, data, &IPointerClickHandler::OnPointerClick);
//   GameObject* taken = ExecuteEvents::ExecuteHierarchy(hit, data, &IPointerDownHandler::OnPointerDown);
//
// Execute calls every active, enabled handler on the object, in component order; a handler that throws
// is logged and the others still run. ExecuteHierarchy walks up from the object to the first one that
// has a handler and executes there (the event bubbles to the nearest parent that takes it).

#include <exception>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/Debug.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class ExecuteEvents {
 public:
  template <class H>
  static bool CanHandleEvent(const GameObject* object) {
    return !Handlers<H>(object).empty();
  }

  // The first object from `root` upwards that has a handler of H, or nullptr.
  template <class H>
  static GameObject* GetEventHandler(GameObject* root) {
    if (!IsAlive(root)) return nullptr;
    for (Transform* t = root->transform(); t != nullptr; t = t->parent())
      if (CanHandleEvent<H>(t->gameObject())) return t->gameObject();
    return nullptr;
  }

  template <class H, class D, class A>
  static bool Execute(GameObject* target, A& data, void (H::*handler)(D&)) {
    static_assert(std::is_base_of_v<D, A>, "the event data does not carry what this handler takes");
    if (!IsAlive(target)) return false;
    std::vector<Ref<Component>> components;
    for (H* h : Handlers<H>(target)) components.emplace_back(dynamic_cast<Component*>(h));
    for (const Ref<Component>& c : components) {
      // An earlier handler may have destroyed or disabled this one.
      if (!c || !Accepts(c.get())) continue;
      try {
        (dynamic_cast<H*>(c.get())->*handler)(static_cast<D&>(data));
      } catch (...) {
        Debug::LogException(std::current_exception(), c.get());
      }
    }
    return !components.empty();
  }

  template <class H, class D, class A>
  static GameObject* ExecuteHierarchy(GameObject* root, A& data, void (H::*handler)(D&)) {
    GameObject* target = GetEventHandler<H>(root);
    if (target == nullptr) return nullptr;
    Execute(target, data, handler);
    return target;
  }

 private:
  static bool Accepts(const Component* c) {
    if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
    return c->gameObject()->activeInHierarchy();
  }
  template <class H>
  static std::vector<H*> Handlers(const GameObject* object) {
    std::vector<H*> out;
    if (!IsAlive(object)) return out;
    for (const auto& c : object->components())
      if (auto* h = dynamic_cast<H*>(c.get()); h != nullptr && Accepts(c.get()) && c->isAwake()) out.push_back(h);
    return out;
  }
};

}  // namespace engine
