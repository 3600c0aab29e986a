#pragma once
// RectTransform: a Transform that places a rectangle inside its parent's rectangle. The anchors are
// fractions of the parent rectangle; anchoredPosition is the pivot's offset from the anchor reference
// point; sizeDelta is how much larger the rectangle is than the distance between the anchors.
//
// The anchored values are the source of truth: whenever they or the parent's rectangle change, the
// local position follows. Moving the transform through the Transform interface updates
// anchoredPosition instead. A RectTransform added to an object (AddComponent<RectTransform>) starts
// at anchoredPosition (0, 0) in its parent, keeping the old rotation and scale, and re-parenting with
// worldPositionStays = false keeps the anchored values (as Instantiate under a parent does).
//
// A parent without a RectTransform has an empty rectangle at its origin.

#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  Vector2 anchorMin() const noexcept { return anchorMin_; }
  void SetAnchorMin(Vector2 value);
  Vector2 anchorMax() const noexcept { return anchorMax_; }
  void SetAnchorMax(Vector2 value);
  // The rectangle turns about its pivot; the anchored position places the pivot.
  Vector2 pivot() const noexcept { return pivot_; }
  void SetPivot(Vector2 value);
  Vector2 sizeDelta() const noexcept { return sizeDelta_; }
  void SetSizeDelta(Vector2 value);
  Vector2 anchoredPosition() const noexcept { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 value);
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 value);
  // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 value);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 value);

  // The rectangle in this transform's local space (the pivot at the origin).
  Rect rect() const noexcept { return rect_; }
  // Corners in local and world space: bottom left, top left, top right, bottom right.
  void GetLocalCorners(std::array<Vector3, 4>& corners) const;
  void GetWorldCorners(std::array<Vector3, 4>& corners) const;

  // Keeps the anchors and sets the size along one axis.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one edge of the parent, `inset` from it, with the given size along that edge's axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The parent's rectangle, or an empty one when the parent has no RectTransform.
  Rect parentRect() const;

 protected:
  void OnTransformParentChanged() override;
  void OnLocalChanged() override;
  void OnTransformReplaced() override;
  void OnDestroy() override;

 private:
  void Changed();
  // Brings the local position and the cached rectangle in line; with `force` the children are
  // refreshed even when this rectangle kept its value.
  void Refresh(bool force = false);
  Vector2 AnchorReference() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 anchoredPosition_{0.0f, 0.0f};
  Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
  Transform* lastParent_ = nullptr;
  bool applying_ = false;
};

}  // namespace engine
