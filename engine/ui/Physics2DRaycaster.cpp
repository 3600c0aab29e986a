/*
 * Turns a pointer position into a camera ray and reports the 2D colliders it crosses as raycast
 * results. Each result carries the distance along the ray and the sorting layer and order of what
 * the object shows. Results are appended, so entries already in the list remain.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Raycasters.h"

namespace engine {

namespace {

// The drawing order of what an object shows: its highest renderer, else its children's.
void SortingOf(const GameObject* go, int& layerValue, int& order) {
  // Until a renderer is found the outputs hold the caller's values, which must not compete; they
  // stay unchanged if none is found.
  bool found = false;
  auto consider = [&](const GameObject* o) {
    for (Renderer* r : o->GetComponents<Renderer>()) {
      if (!r->isActiveAndEnabled()) continue;
      const int value = SortingLayer::GetLayerValueFromID(r->sortingLayerID);
      if (!found || value > layerValue || (value == layerValue && r->sortingOrder > order)) {
        layerValue = value;
        order = r->sortingOrder;
        found = true;
      }
    }
  };
  consider(go);
  if (!found)
    for (Transform* child : go->transform()->children())
      if (child->gameObject()->activeInHierarchy()) consider(child->gameObject());
}

}  // namespace

Camera* Physics2DRaycaster::eventCamera() const { return GetComponent<Camera>(); }

void Physics2DRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  Camera* camera = eventCamera();
  if (camera == nullptr || !camera->isActiveAndEnabled()) return;
  const Vector2 point = eventData.position;
  if (!camera->pixelRect().Contains(point)) return;
  const Ray ray = camera->ScreenPointToRay(Vector3(point.x, point.y, 0.0f));
  // A ray almost parallel to the z planes would make the division for the distance below blow up.
  if (std::fabs(ray.direction.z) < 1e-6f) return;
  const int mask = camera->cullingMask & eventMask;
  for (Collider2D* collider : Physics2D::GetRayIntersectionAll(ray, camera->farClipPlane, mask)) {
    RaycastResult r;
    r.gameObject = collider->gameObject();
    r.module = this;
    // The hit lies where the ray meets the collider's z plane: origin z -10, direction z 0.8 and
    // collider z 2 give 12 / 0.8 = 15.
    r.distance = (collider->transform()->position().z - ray.origin.z) / ray.direction.z;
    r.worldPosition = ray.GetPoint(r.distance);
    r.worldNormal = Vector3::back();
    r.screenPosition = point;
    SortingOf(collider->gameObject(), r.sortingLayer, r.sortingOrder);
    results.push_back(r);
  }
}

}  // namespace engine
