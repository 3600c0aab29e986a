/*
 * Finds the nearest live collider along a ray by a linear pass over the world's list, filtered by
 * layer.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  bool found = false;
  for (Collider* c : detail::PhysicsWorld::Get().colliders.items()) {
    if (!c->isLive() || (layerMask & (1 << (c->gameObject()->layer & 31))) == 0) continue;
    RaycastHit candidate;
    // The best distance so far becomes the limit; on a tie the earlier collider stays.
    if (c->Raycast(ray, candidate, found ? hit.distance : maxDistance) &&
        (!found || candidate.distance < hit.distance)) {
      hit = candidate;
      found = true;
    }
  }
  return found;
}

}  // namespace engine
