#include "engine/ui/CanvasDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/render/Compositor.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/text/RichText.h"
#include "engine/text/TextDrawing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIState.h"

namespace engine::detail {
namespace {

using WorldToPixel = std::function<bool(Vector3 world, Vector2& pixel)>;

struct Painter {
  DrawTarget target;
  PixelBox clip;
  WorldToPixel toPixel;
  const CameraView* view;  // nullptr: world units are the target's pixels
};

Color32 Scaled(Color colour, float alpha) {
  colour.a *= alpha;
  return Color32(colour);
}

// Whether a radial fill keeps the point at (x, y), in the drawn rectangle's 0..1 coordinates.
bool RadialKeeps(const Image& image, float x, float y) {
  const float amount = image.fillAmount();
  if (amount >= 1.0f) return true;
  if (amount <= 0.0f) return false;
  float cx = 0.5f, cy = 0.5f, start = 0.0f, sweep = 2.0f * std::numbers::pi_v<float>;
  const int origin = image.fillOrigin & 3;
  switch (image.fillMethod) {
    case Image::FillMethod::Radial360: {
      const float starts[4] = {-0.5f, 0.0f, 0.5f, 1.0f};  // bottom, right, top, left, in half turns
      start = starts[origin] * std::numbers::pi_v<float>;
      break;
    }
    case Image::FillMethod::Radial180: {
      // The centre on the origin's edge: bottom, left, top, right.
      const float edge[4][3] = {{0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 1.5f}, {0.5f, 1.0f, 1.0f}, {1.0f, 0.5f, 0.5f}};
      cx = edge[origin][0], cy = edge[origin][1];
      start = edge[origin][2] * std::numbers::pi_v<float>;
      sweep = std::numbers::pi_v<float>;
      break;
    }
    case Image::FillMethod::Radial90: {
      // The centre at the origin's corner: bottom left, top left, top right, bottom right.
      const float corner[4][3] = {{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 1.5f}, {1.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.5f}};
      cx = corner[origin][0], cy = corner[origin][1];
      start = corner[origin][2] * std::numbers::pi_v<float>;
      sweep = 0.5f * std::numbers::pi_v<float>;
      break;
    }
    default:
      return true;
  }
  float angle = std::atan2(y - cy, x - cx) - start;
  if (image.fillClockwise) angle = -angle;
  const float turn = 2.0f * std::numbers::pi_v<float>;
  angle = std::fmod(std::fmod(angle, turn) + turn, turn);
  if (sweep < turn && angle > sweep + 1e-4f) {
    // Points just behind the start edge of a half or quarter sweep.
    if (angle > turn - 1e-4f)
      angle = 0;
    else
      return false;
  }
  return angle <= amount * sweep;
}

void DrawImage(const Painter& painter, const Image& image, float alpha) {
  const Color32 colour = Scaled(image.color() * image.tintColor(), alpha);
  if (colour.a == 0) return;
  const RectTransform* rt = image.rectTransform();
  Rect drawn = image.DrawnRect();
  if (drawn.width <= 0 || drawn.height <= 0) return;
  const Sprite* sprite = image.activeSprite();
  const Texture2D* texture = sprite != nullptr ? sprite->texture() : nullptr;
  Rect texel = sprite != nullptr ? sprite->textureRect() : Rect(0, 0, 1, 1);

  const bool filled = image.type == Image::Type::Filled;
  const bool linear = image.fillMethod == Image::FillMethod::Horizontal ||
                      image.fillMethod == Image::FillMethod::Vertical;
  const Rect whole = drawn;
  if (filled && linear) {
    const float amount = image.fillAmount();
    if (amount <= 0.0f) return;
    const bool horizontal = image.fillMethod == Image::FillMethod::Horizontal;
    const bool fromFar = (image.fillOrigin & 1) == 1;  // from the right or the top
    if (horizontal) {
      const float cut = drawn.width * (1.0f - amount), cutTexels = texel.width * (1.0f - amount);
      if (fromFar) drawn.x += cut, texel.x += cutTexels;
      drawn.width -= cut, texel.width -= cutTexels;
    } else {
      const float cut = drawn.height * (1.0f - amount), cutTexels = texel.height * (1.0f - amount);
      if (fromFar) drawn.y += cut, texel.y += cutTexels;
      drawn.height -= cut, texel.height -= cutTexels;
    }
  }
  const Matrix4x4 toWorld = rt->localToWorldMatrix();
  const Vector3 local[4] = {{drawn.x, drawn.y, 0},
                            {drawn.x, drawn.yMax(), 0},
                            {drawn.xMax(), drawn.yMax(), 0},
                            {drawn.xMax(), drawn.y, 0}};
  PixelQuad quad;
  for (int k = 0; k < 4; ++k) {
    if (!painter.toPixel(toWorld.MultiplyPoint3x4(local[k]), quad.corner[k])) return;
    quad.colour[k] = colour;
  }
  quad.texel[0] = {texel.x, texel.y};
  quad.texel[1] = {texel.x, texel.yMax()};
  quad.texel[2] = {texel.xMax(), texel.yMax()};
  quad.texel[3] = {texel.xMax(), texel.y};
  TexelSource source;
  if (texture != nullptr && texture->width() > 0 && texture->height() > 0) {
    const Rect region = sprite->textureRect();
    source.colour = texture->data();
    source.width = texture->width();
    source.height = texture->height();
    source.minX = std::clamp(static_cast<int>(std::floor(region.x)), 0, source.width - 1);
    source.minY = std::clamp(static_cast<int>(std::floor(region.y)), 0, source.height - 1);
    source.maxX = std::clamp(static_cast<int>(std::ceil(region.xMax())) - 1, source.minX, source.width - 1);
    source.maxY = std::clamp(static_cast<int>(std::ceil(region.yMax())) - 1, source.minY, source.height - 1);
  }
  const TexelSource* texels = source.colour != nullptr ? &source : nullptr;
  if (filled && !linear) {
    // Radial: each pixel centre back into the rectangle's 0..1 coordinates through the quad's edges.
    const Vector2 origin = quad.corner[0], across = quad.corner[3] - quad.corner[0],
                  up = quad.corner[1] - quad.corner[0];
    const float det = across.x * up.y - across.y * up.x;
    if (std::fabs(det) < 1e-9f) return;
    const std::function<bool(float, float)> keep = [&image, origin, across, up, det, whole, drawn](float x,
                                                                                                   float y) {
      const float dx = x - origin.x, dy = y - origin.y;
      const float s = (dx * up.y - dy * up.x) / det, t = (across.x * dy - across.y * dx) / det;
      return RadialKeeps(image, (drawn.x + s * drawn.width - whole.x) / whole.width,
                         (drawn.y + t * drawn.height - whole.y) / whole.height);
    };
    FillQuad(painter.target, painter.clip, quad, texels, &keep);
    return;
  }
  FillQuad(painter.target, painter.clip, quad, texels);
}

void DrawText(const Painter& painter, const Text& text, float alpha) {
  const Color32 colour = Scaled(text.color() * text.tintColor(), alpha);
  if (colour.a == 0 || text.text().empty()) return;
  const RectTransform* rt = text.rectTransform();
  const float size = static_cast<float>(text.fontSize());
  const auto glyphs = LayOutPlainText(text.text(), size, size * text.lineSpacing, rt->rect(), text.alignment);
  DrawPlainGlyphs(&text, glyphs, TextPlacement{rt->localToWorldMatrix(), painter.view}, colour, painter.target,
                  painter.clip);
}

void DrawLabel(const Painter& painter, RichText& label, float alpha) {
  if (alpha <= 0.0f) return;
  DrawLabelMesh(label.textInfo(), TextPlacement{label.transform()->localToWorldMatrix(), painter.view}, alpha,
                painter.target, painter.clip);
}

// The alpha of an object's own groups, and whether one of them stops the parents' from counting.
float OwnGroupAlpha(const GameObject* object, bool& ignoresParents) {
  float alpha = 1.0f;
  ignoresParents = false;
  for (CanvasGroup* g : object->GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    alpha *= g->alpha;
    if (g->ignoreParentGroups) {
      ignoresParents = true;
      break;
    }
  }
  return alpha;
}

void DrawTree(const Painter& painter, const Canvas& canvas, Transform* node, float parentAlpha, bool root) {
  GameObject* object = node->gameObject();
  if (object == nullptr || !object->activeInHierarchy()) return;
  if (!root)
    for (Canvas* nested : object->GetComponents<Canvas>())
      if (nested->enabled() && nested->overrideSorting) return;  // drawn in its own place
  bool ignoresParents = false;
  const float own = OwnGroupAlpha(object, ignoresParents);
  const float alpha = root ? CanvasGroup::EffectiveAlpha(object) : ignoresParents ? own : own * parentAlpha;
  if (alpha > 0.0f) {
    for (const auto& component : object->components()) {
      auto* behaviour = dynamic_cast<Behaviour*>(component.get());
      if (behaviour == nullptr || !behaviour->enabled()) continue;
      if (auto* image = dynamic_cast<Image*>(behaviour)) {
        DrawImage(painter, *image, alpha);
      } else if (auto* text = dynamic_cast<Text*>(behaviour)) {
        DrawText(painter, *text, alpha);
      } else if (auto* label = dynamic_cast<RichText*>(behaviour);
                 label != nullptr && dynamic_cast<WorldRichText*>(label) == nullptr) {
        DrawLabel(painter, *label, alpha);
      }
    }
  }
  const std::vector<Transform*> children = node->children();
  for (Transform* child : children) DrawTree(painter, canvas, child, alpha, false);
}

// Canvases that draw as a unit: roots and nested canvases that sort on their own.
std::vector<Canvas*> SortingCanvases() {
  std::vector<Canvas*> out;
  UIState* ui = UIOrNull();
  if (ui == nullptr) return out;
  for (const Ref<Canvas>& ref : ui->canvases) {
    Canvas* c = ref.get();
    if (c == nullptr || !c->isActiveAndEnabled() || c->rectTransform() == nullptr) continue;
    if (c->isRootCanvas() || c->overrideSorting) out.push_back(c);
  }
  return out;
}

bool DrawnAsOverlay(const Canvas& canvas) {
  const Canvas* root = canvas.rootCanvas();
  const RenderMode mode = root->renderMode();
  return mode == RenderMode::ScreenSpaceOverlay || (mode == RenderMode::ScreenSpaceCamera && !root->worldCamera);
}

void CanvasCameraSource(const CameraView& view, std::vector<SortedDraw>& out) {
  for (Canvas* canvas : SortingCanvases()) {
    if (DrawnAsOverlay(*canvas)) continue;
    const Canvas* root = canvas->rootCanvas();
    if (root->renderMode() == RenderMode::ScreenSpaceCamera && root->worldCamera.get() != view.camera) continue;
    if (!view.Sees(canvas->gameObject()->layer)) continue;
    Ref<Canvas> ref(canvas);
    const CameraView copy = view;
    out.push_back(
        {canvas->sortingLayerID, canvas->sortingOrder, view.SortDistance(canvas->transform()->position()),
         canvas->GetInstanceID(), [ref, copy](DrawTarget target) {
           if (!ref) return;
           const Painter painter{target, copy.viewport,
                                 [&copy](Vector3 world, Vector2& pixel) { return copy.ToPixel(world, pixel); },
                                 &copy};
           DrawTree(painter, *ref, ref->transform(), 1.0f, true);
         }});
  }
}

void CanvasOverlaySource(DrawTarget target) {
  std::vector<Canvas*> overlays;
  for (Canvas* canvas : SortingCanvases())
    if (DrawnAsOverlay(*canvas)) overlays.push_back(canvas);
  std::stable_sort(overlays.begin(), overlays.end(), [](const Canvas* a, const Canvas* b) {
    const int la = SortingLayer::GetLayerValueFromID(a->sortingLayerID),
              lb = SortingLayer::GetLayerValueFromID(b->sortingLayerID);
    if (la != lb) return la < lb;
    return a->sortingOrder < b->sortingOrder;
  });
  // An overlay canvas's world space is the screen's pixels.
  const Painter painter{target, PixelBox{0, 0, target.width, target.height},
                        [](Vector3 world, Vector2& pixel) {
                          pixel = Vector2(world.x, world.y);
                          return true;
                        },
                        nullptr};
  for (Canvas* canvas : overlays) DrawTree(painter, *canvas, canvas->transform(), 1.0f, true);
}

}  // namespace

void RegisterCanvasDrawing() {
  AddCameraDrawSource(&CanvasCameraSource);
  AddOverlayDrawSource(&CanvasOverlaySource);
}

}  // namespace engine::detail
