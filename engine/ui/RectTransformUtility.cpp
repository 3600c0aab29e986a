/*
 * Converts between screen points and rectangles by casting a ray and meeting it with the
 * rectangle's plane. The containment test builds on the local-point conversion, which builds on
 * the world-point one, so a miss in the plane step comes back as false through all three.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Ray RayThrough(const Camera* camera, Vector2 screenPoint) {
  if (camera != nullptr) return camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
  // Overlay world space is screen pixels: the ray starts in front of the canvas and looks along +z.
  return Ray(Vector3(screenPoint.x, screenPoint.y, -100.0f), Vector3::forward());
}

}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
  // Cleared before the first early return, so a failed call leaves zero and not an old point.
  worldPoint = Vector3::zero();
  if (rect == nullptr) return false;
  const Ray ray = RayThrough(camera, screenPoint);
  const Vector3 normal = rect->rotation() * Vector3::back();
  const Vector3 onPlane = rect->position();
  // The sign of the normal cancels in the division, so a rectangle seen from behind is hit too.
  // Overlay point (30, 40) on an unrotated rectangle at z 0: facing is -1, distance is -100 / -1 =
  // 100, and the hit is (30, 40, 0).
  const float facing = Vector3::Dot(ray.direction, normal);
  if (std::fabs(facing) < 1e-6f) return false;
  const float distance = Vector3::Dot(onPlane - ray.origin, normal) / facing;
  // The plane lies behind the ray's start; for an overlay canvas that means an unrotated rectangle
  // at z below -100.
  if (distance < 0.0f) return false;
  worldPoint = ray.origin + ray.direction * distance;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
  localPoint = Vector2::zero();
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  const Vector3 local = rect->InverseTransformPoint(world);
  localPoint = Vector2(local.x, local.y);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  // Tested in local space, so the rectangle's rotation and scale are already accounted for.
  return rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
  if (camera != nullptr) {
    const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return Vector2(screen.x, screen.y);
  }
  return Vector2(worldPoint.x, worldPoint.y);
}

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
  return RayThrough(camera, screenPoint);
}

}  // namespace engine
