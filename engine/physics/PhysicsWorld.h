/*
 * Holds what the colliders, the queries and MouseEvents share within one world. Get relies on a
 * current world, while GetIfAny returns null without one, which lets colliders be built and
 * destroyed outside any world.
 */
#pragma once
// The physics module's per-player state: live colliders and the pointer-message state.
// Engine-internal.

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SlotList.h"
#include "engine/physics/MouseEvents.h"
#include "engine/runtime/World.h"

namespace engine {

class Collider;
class Collider2D;

namespace detail {

struct PhysicsWorld : WorldModule {
  SlotList<Collider2D> colliders2D;
  SlotList<Collider> colliders;

  MouseEvents::Pointer injected;
  std::function<MouseEvents::Pointer()> source;
  bool wasHeld = false;
  Ref<GameObject> hovered;
  // Kept apart from hovered, as the pointer can leave an object while the button is held.
  Ref<GameObject> pressed;

  static PhysicsWorld& Get() { return CurrentWorld().Module<PhysicsWorld>(); }
  static PhysicsWorld* GetIfAny() {
    World* world = CurrentWorldOrNull();
    return world ? &world->Module<PhysicsWorld>() : nullptr;
  }
};

}  // namespace detail
}  // namespace engine
