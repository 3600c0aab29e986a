/*
 * Presents a label's rectangle through a container that stores just an anchor and a changed flag.
 * Pivot, size and rectangle are forwarded to the label on the same object, with neutral defaults
 * when there is none.
 */
#include "engine/text/TextContainer.h"

#include "engine/core/GameObject.h"
#include "engine/text/RichText.h"

namespace engine {

Vector2 TextContainer::AnchorPivot(TextContainerAnchors anchor) {
  const int a = static_cast<int>(anchor);
  if (a < 0 || a > 8) return {0.5f, 0.5f};
  // Anchors run row by row from the top: Right is 5, so column 2 and row 1 give (1, 0.5).
  return {static_cast<float>(a % 3) * 0.5f, 1.0f - static_cast<float>(a / 3) * 0.5f};
}

RichText* TextContainer::label() const { return gameObject()->GetComponent<RichText>(); }

Vector2 TextContainer::pivot() const {
  const RichText* l = label();
  return l != nullptr ? l->pivot() : Vector2(0.5f, 0.5f);
}

void TextContainer::SetPivot(Vector2 value) {
  if (RichText* l = label()) l->SetPivot(value);
}

Vector2 TextContainer::size() const {
  const RichText* l = label();
  return l != nullptr ? l->rectSize() : Vector2();
}

void TextContainer::SetSize(Vector2 value) {
  if (RichText* l = label()) l->SetRectSize(value);
}

Rect TextContainer::rect() const {
  const RichText* l = label();
  return l != nullptr ? l->rect() : Rect();
}

void TextContainer::SetHasChanged(bool changed) {
  hasChanged_ = changed;
  // Clearing the flag does not cancel a rebuild the label already has pending.
  if (RichText* l = label(); l != nullptr && changed) l->SetHavePropertiesChanged(true);
}

}  // namespace engine
