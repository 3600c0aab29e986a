#pragma once
// TextContainer: the rectangle of a world label seen as an anchor on a 3 x 3 grid plus a pivot. It
// works on the label of its object, so its pivot and size are the label's rectangle; a world label
// wakes with one.

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class RichText;

enum class TextContainerAnchors : int {
  TopLeft = 0,
  Top = 1,
  TopRight = 2,
  Left = 3,
  Middle = 4,
  Right = 5,
  BottomLeft = 6,
  Bottom = 7,
  BottomRight = 8,
  Custom = 9,
};

class TextContainer : public Component {
 public:
  TextContainerAnchors anchorPosition() const noexcept { return anchorPosition_; }
  // Only records the anchor; callers set the pivot that goes with it.
  void SetAnchorPosition(TextContainerAnchors anchor) noexcept { anchorPosition_ = anchor; }
  // The pivot that goes with an anchor: (0, 1) for TopLeft ... (1, 0) for BottomRight; Custom gives
  // the middle.
  static Vector2 AnchorPivot(TextContainerAnchors anchor);

  Vector2 pivot() const;
  void SetPivot(Vector2 value);
  Vector2 size() const;
  void SetSize(Vector2 value);
  Rect rect() const;

  bool hasChanged() const noexcept { return hasChanged_; }
  // Marking the container changed makes its label lay out again after this frame's LateUpdate.
  void SetHasChanged(bool changed);

 private:
  RichText* label() const;

  TextContainerAnchors anchorPosition_ = TextContainerAnchors::Middle;
  bool hasChanged_ = false;
};

}  // namespace engine
