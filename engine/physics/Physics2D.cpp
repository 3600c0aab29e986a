/*
 * Collects the live 2D colliders under a point or along a ray, then orders them by what is drawn
 * on top. Both queries filter by liveness and layer, test each collider with OverlapPoint and pass
 * the hits to SortTopmostFirst, which takes its keys from KeyOf. The single-result query returns
 * the front of the sorted list, so it costs as much as the full one.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

struct DrawKey {
  bool draws = false;
  int layerValue = 0;
  int order = 0;
};

DrawKey KeyOf(const Collider2D& collider) {
  DrawKey best;
  auto consider = [&best](const SpriteRenderer* r) {
    if (!r->enabled() || !r->sprite) return;
    const int value = SortingLayer::GetLayerValueFromID(r->sortingLayerID);
    // Layer value decides first, then order. The first enabled renderer with a sprite is taken
    // whatever its values, so negative ones work too.
    if (!best.draws || std::tie(value, r->sortingOrder) > std::tie(best.layerValue, best.order))
      best = {true, value, r->sortingOrder};
  };
  const GameObject* go = collider.gameObject();
  for (const SpriteRenderer* r : go->GetComponents<SpriteRenderer>()) consider(r);
  // Children count only when the object itself draws nothing, so a child drawn above its parent's
  // own sprite does not raise the collider.
  if (!best.draws)
    for (const SpriteRenderer* r : go->GetComponentsInChildren<SpriteRenderer>()) consider(r);
  return best;
}

}  // namespace

namespace detail {
void SortTopmostFirst(std::vector<Collider2D*>& colliders) {
  struct Entry {
    Collider2D* collider;
    DrawKey key;
  };
  std::vector<Entry> entries;
  entries.reserve(colliders.size());
  for (Collider2D* c : colliders) entries.push_back({c, KeyOf(*c)});
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    // std::tie needs lvalues, hence the two locals. Comparing with > puts larger keys first: layer
    // value 1, order 0 comes before layer value 0, order 50.
    const int aId = a.collider->GetInstanceID(), bId = b.collider->GetInstanceID();
    return std::tie(a.key.draws, a.key.layerValue, a.key.order, aId) >
           std::tie(b.key.draws, b.key.layerValue, b.key.order, bId);
  });
  for (std::size_t i = 0; i < entries.size(); ++i) colliders[i] = entries[i].collider;
}
}  // namespace detail

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  std::vector<Collider2D*> hits;
  for (Collider2D* c : detail::PhysicsWorld::Get().colliders2D.items()) {
    // The & 31 keeps the shift count within the 32 bits of the mask.
    if (!c->isLive() || (layerMask & (1 << (c->gameObject()->layer & 31))) == 0) continue;
    if (c->OverlapPoint(point)) hits.push_back(c);
  }
  detail::SortTopmostFirst(hits);
  return hits;
}

std::vector<Collider2D*> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance, int layerMask) {
  std::vector<Collider2D*> hits;
  if (std::fabs(ray.direction.z) < 1e-6f) return hits;  // along the planes: meets none of them
  for (Collider2D* c : detail::PhysicsWorld::Get().colliders2D.items()) {
    if (!c->isLive() || (layerMask & (1 << (c->gameObject()->layer & 31))) == 0) continue;
    // From z = -10 with direction z = 0.5, an object at z = 0 is met at 20. A negative value is a
    // plane behind the origin.
    const float along = (c->transform()->position().z - ray.origin.z) / ray.direction.z;
    if (along < 0.0f || along > distance) continue;
    const Vector3 at = ray.GetPoint(along);
    if (c->OverlapPoint(Vector2(at.x, at.y))) hits.push_back(c);
  }
  detail::SortTopmostFirst(hits);
  return hits;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  std::vector<Collider2D*> hits = OverlapPointAll(point, layerMask);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine
