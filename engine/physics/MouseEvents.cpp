/*
 * Turns the pointer state into enter, exit, down and up calls on the components of the object
 * under it. Process reads the pointer, derives button edges from the previous call, updates the
 * hovered object, and then handles press and release. The state lives in the current world's
 * PhysicsWorld, so that world must be current during the call. Handlers may destroy objects, so
 * targets are checked again before later messages.
 */
#include "engine/physics/MouseEvents.h"

#include <exception>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

GameObject* PickUnderPointer(Vector3 position) {
  Camera* camera = Camera::main();
  if (camera == nullptr) return nullptr;
  if (!camera->pixelRect().Contains(Vector2(position.x, position.y))) return nullptr;
  const std::vector<Collider2D*> hits = Physics2D::GetRayIntersectionAll(camera->ScreenPointToRay(position),
                                                                         camera->farClipPlane,
                                                                         camera->cullingMask &
                                                                             Physics2D::DefaultRaycastLayers);
  return hits.empty() ? nullptr : hits.front()->gameObject();
}

void Send(GameObject* target, void (MouseHandler::*message)()) {
  if (!IsAlive(target) || !target->activeInHierarchy()) return;
  // Handlers may add or remove components: collect first, then re-check each before the call.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : target->components())
    if (dynamic_cast<MouseHandler*>(c.get()) != nullptr) receivers.emplace_back(c.get());
  for (const Ref<Component>& receiver : receivers) {
    Component* c = receiver.get();
    if (c == nullptr || !c->IsEnabledSelf()) continue;
    try {
      (dynamic_cast<MouseHandler*>(c)->*message)();
    } catch (...) {
      Debug::LogException(std::current_exception(), c);
    }
  }
}

}  // namespace

void MouseEvents::SetPointer(Vector3 screenPosition, bool leftButtonHeld) {
  detail::PhysicsWorld::Get().injected = {screenPosition, leftButtonHeld};
}

void MouseEvents::SetPointerSource(std::function<Pointer()> source) {
  detail::PhysicsWorld::Get().source = std::move(source);
}

GameObject* MouseEvents::hovered() { return detail::PhysicsWorld::Get().hovered.get(); }

void MouseEvents::Process() {
  detail::PhysicsWorld& state = detail::PhysicsWorld::Get();
  const Pointer pointer = state.source ? state.source() : state.injected;
  const bool down = pointer.leftButton && !state.wasHeld;
  const bool up = !pointer.leftButton && state.wasHeld;
  state.wasHeld = pointer.leftButton;

  const Ref<GameObject> hit(PickUnderPointer(pointer.position));
  GameObject* previous = state.hovered.get();
  if (hit.get() != previous) {
    // Stored before any message goes out, so a handler that asks for hovered() sees the new
    // object. hit is a Ref and is read again after the exit message, whose handlers may have
    // destroyed the entered object.
    state.hovered = hit;
    if (previous != nullptr) Send(previous, &MouseHandler::OnMouseExit);
    if (GameObject* entered = hit.get()) Send(entered, &MouseHandler::OnMouseEnter);
  }
  if (down) {
    // Hover was settled first, so a press in the frame the pointer arrives goes to the new object.
    // Over empty space pressed becomes empty and the later release sends nothing.
    state.pressed = state.hovered;
    if (GameObject* pressed = state.pressed.get()) Send(pressed, &MouseHandler::OnMouseDown);
  }
  if (up) {
    GameObject* pressed = state.pressed.get();
    // Cleared before sending. Press on A and release over B: A gets OnMouseUp alone, since hovered
    // is B by then.
    state.pressed.reset();
    if (pressed != nullptr) {
      Send(pressed, &MouseHandler::OnMouseUp);
      if (IsAlive(pressed) && pressed == state.hovered.get()) Send(pressed, &MouseHandler::OnMouseUpAsButton);
    }
  }
}

}  // namespace engine
