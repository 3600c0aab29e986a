/*
 * Fits a camera's picture to a target aspect. Apply takes the screen size and hands it to
 * ViewportFor, which does the arithmetic without touching a camera.
 */
#include "tessivane/core/system/AspectLetterbox.h"

#include <cmath>

#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace tessivane::core {

using namespace engine;

namespace {

constexpr std::string_view kLetterboxNoScreenText = "Letterbox: the screen has no size; the whole view is kept.";

}  // namespace

Rect AspectLetterbox::ViewportFor(int width, int height, float aspect) {
  // A zero height would make the scale infinite or not a number, and the viewport with it.
  if (width <= 0 || height <= 0 || !(aspect > 0.0f) || !std::isfinite(aspect)) {
    Debug::LogWarning(kLetterboxNoScreenText);
    return Rect(0.0f, 0.0f, 1.0f, 1.0f);
  }
  const float scale = (static_cast<float>(width) / static_cast<float>(height)) / aspect;
  // Narrower than the target: 1024 by 768 at 16:9 gives 0.75, so the view keeps 75% of the height
  // with bars of 0.125 above and below.
  if (scale < 1.0f) return Rect(0.0f, (1.0f - scale) / 2.0f, 1.0f, scale);
  const float shown = 1.0f / scale;
  return Rect((1.0f - shown) / 2.0f, 0.0f, shown, 1.0f);
}

void AspectLetterbox::Apply() {
  Camera* camera = GetComponent<Camera>();
  if (camera == nullptr) return;
  camera->rect = ViewportFor(Screen::width(), Screen::height(), targetAspect);
}

}  // namespace tessivane::core
