/*
 * Tests a screen point against a mask's rectangle to decide whether a pointer ray may pass, with
 * one shared check for both mask types.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

bool Inside(const Behaviour& mask, Vector2 screenPoint, const Camera* eventCamera) {
  // A disabled or inactive mask blocks nothing, and neither does one without a RectTransform.
  if (!mask.isActiveAndEnabled()) return true;
  const auto* rt = dynamic_cast<const RectTransform*>(mask.transform());
  return rt == nullptr || RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, eventCamera);
}

}  // namespace

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
  return Inside(*this, screenPoint, eventCamera);
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
  return Inside(*this, screenPoint, eventCamera);
}

}  // namespace engine
