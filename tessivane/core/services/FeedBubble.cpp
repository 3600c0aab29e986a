/*
 * Fills a message bubble and sizes it to its text. Show sets text, colour and alignment, then
 * starts LayoutRoutine, which waits a frame, measures the label and resizes label, row and
 * background to match. isOwn carries the chosen side from Show to the routine.
 */
#include "tessivane/core/services/FeedBubble.h"

#include <utility>

#include "engine/platform/Debug.h"
#include "engine/ui/RectTransform.h"

namespace tessivane::core {

using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr const char* kMissingPartsError = "FeedBubble: the prefab's background or label is not set.";

void SetSize(RectTransform& rect, Vector2 size) {
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

}  // namespace

void FeedBubble::Show(std::string text, bool own, engine::Color colour) {
  if (!background || !label) {
    engine::Debug::LogError(kMissingPartsError, this);
    return;
  }
  isOwn = own;
  label->SetText(std::move(text));
  background->SetColor(colour);
  label->SetAlignment(own ? engine::TextAlignment::Right : engine::TextAlignment::Left);
  label->SetTextWrappingMode(engine::TextWrappingMode::Normal);
  label->SetOverflowMode(engine::TextOverflowMode::Overflow);
  StartCoroutine(LayoutRoutine());
}

engine::Task FeedBubble::LayoutRoutine() {
  co_await engine::NextFrame();
  // The prefab may have lost a part while the frame passed.
  RectTransform* labelRect = label ? dynamic_cast<RectTransform*>(label->transform()) : nullptr;
  RectTransform* backgroundRect = background ? background->rectTransform() : nullptr;
  auto* bubbleRect = dynamic_cast<RectTransform*>(transform());
  if (labelRect == nullptr || backgroundRect == nullptr || bubbleRect == nullptr) {
    engine::Debug::LogError(kMissingPartsError, this);
    co_return;
  }

  // Widest text that fits once the padding is added. With maxWidth 300 and paddingX 20 the limit
  // is 280: text preferring 350 wraps at 280 under a background 300 wide, while text preferring 90
  // gets one of 110.
  const float limit = maxWidth - paddingX;
  SetSize(*labelRect, {limit, 0.0f});
  label->ForceMeshUpdate(true);
  const float preferred = label->preferredWidth();
  const float textWidth = preferred < limit ? preferred : limit;

  // The height depends on where the lines wrap, so the final width must be set and the mesh
  // rebuilt before preferredHeight is read.
  SetSize(*labelRect, {textWidth, 0.0f});
  label->ForceMeshUpdate(true);
  const float textHeight = label->preferredHeight();
  SetSize(*labelRect, {textWidth, textHeight});
  const Vector2 backgroundSize(textWidth + paddingX, textHeight + paddingY);
  const float rowWidth = bubbleRect->parentRect().width;
  SetSize(*bubbleRect, {rowWidth, backgroundSize.y + kRowExtraHeight});

  // Anchored at the row's top left corner, so its size is its sizeDelta and x its left edge.
  backgroundRect->SetAnchorMin({0.0f, 1.0f});
  backgroundRect->SetAnchorMax({0.0f, 1.0f});
  backgroundRect->SetPivot({0.0f, 1.0f});
  backgroundRect->SetSizeDelta(backgroundSize);
  // In a row 400 wide, an own bubble 110 wide with a right gap of 10 starts at x = 280.
  const float x = isOwn ? rowWidth - backgroundSize.x - kOwnRightGap : kPeerLeftGap;
  backgroundRect->SetAnchoredPosition({x, 0.0f});

  // Half the padding on each side leaves the label its measured text size inside a parent as large
  // as the background.
  labelRect->SetAnchorMin({0.0f, 0.0f});
  labelRect->SetAnchorMax({1.0f, 1.0f});
  labelRect->SetOffsetMin({paddingX / 2.0f, paddingY / 2.0f});
  labelRect->SetOffsetMax({-paddingX / 2.0f, -paddingY / 2.0f});
}

}  // namespace tessivane::core
