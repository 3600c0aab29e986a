#pragma once
// Conversions between screen points and rectangles. `camera` is the canvas's event camera: none for
// an overlay canvas, whose world space is screen pixels; for a camera or world-space canvas the point
// is cast as a ray through that camera onto the rectangle's plane.

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  // The point where the screen point's ray meets the rectangle's plane, in the rectangle's local
  // space; false when the ray misses the plane (parallel to it, or the plane is behind).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                 const Camera* camera, Vector2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                 const Camera* camera, Vector3& worldPoint);
  // Whether the screen point falls inside the rectangle (lower and left edges included).
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                           const Camera* camera = nullptr);
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
  // The ray a screen point casts: through the camera, or straight into an overlay canvas.
  static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
};

}  // namespace engine
