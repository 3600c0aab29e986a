/*
 * Puts a canvas on its sorting layer and order, and gives an image its alpha hit threshold.
 */
#include "tessivane/core/widgets/CanvasWidgets.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace tessivane::core {

using namespace engine;

void CanvasSortingSetter::Start() { StartCoroutine(ApplyNextFrame()); }

Task CanvasSortingSetter::ApplyNextFrame() {
  // The fields are read after this wait, so values set during the starting frame still count.
  co_await NextFrame();
  Canvas* canvas = GetComponent<Canvas>();
  if (canvas == nullptr) co_return;
  canvas->overrideSorting = true;
  canvas->SetSortingLayerName(sortingLayerName);
  canvas->sortingOrder = sortingOrder;
}

void AlphaHitThreshold::Start() {
  if (Image* image = GetComponent<Image>()) image->alphaHitTestMinimumThreshold = threshold;
}

}  // namespace tessivane::core
