#pragma once
// Point queries against the live 2D colliders.
//
// Results are ordered topmost first: by the drawing order of the object's sprite renderers (the
// highest sorting layer value and order among the enabled renderers on the object, else on its active
// children), colliders of objects that draw nothing below those that do; ties go to the collider made
// last. Triggers are included.

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;

class Physics2D {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = -1;

  // The topmost collider containing the point whose object's layer is in layerMask, or nullptr.
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
  // The colliders a ray meets, each tested where the ray crosses its own object's plane, within
  // `distance` along the ray; topmost first as above (not nearest first: for flat 2D content the
  // drawing order is what a pointer hits).
  static std::vector<Collider2D*> GetRayIntersectionAll(const Ray& ray, float distance = Mathf::Infinity,
                                                        int layerMask = DefaultRaycastLayers);
};

namespace detail {
// Sorts colliders topmost first, as the queries above do.
void SortTopmostFirst(std::vector<Collider2D*>& colliders);
}  // namespace detail

}  // namespace engine
