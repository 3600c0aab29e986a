#pragma once
// FeedBubble: one entry inside a message window. It sizes its background to its text (no wider than
// maxWidth, padding included) and sits at the right edge for the player's own entries, at the left
// edge for the peer's. The label is a child of the background; the bubble is a row of the window.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/text/RichText.h"
#include "engine/ui/Image.h"

namespace tessivane::core {

class FeedBubble : public engine::MonoBehaviour {
 public:
  // Set in the prefab.
  engine::Ref<engine::Image> background;
  engine::Ref<engine::CanvasRichText> label;
  bool isOwn = false;
  float maxWidth = 200.0f;
  float paddingX = 16.0f;  // split evenly left and right
  float paddingY = 12.0f;  // split evenly top and bottom

  // Fills the bubble; its layout follows one frame later, once the window has placed it.
  void Show(std::string text, bool own, engine::Color colour);
  engine::Task LayoutRoutine();

  // Gaps to the window's edges and below the background.
  static constexpr float kOwnRightGap = 8.0f;
  static constexpr float kPeerLeftGap = 4.0f;
  static constexpr float kRowExtraHeight = 4.0f;
};

}  // namespace tessivane::core
