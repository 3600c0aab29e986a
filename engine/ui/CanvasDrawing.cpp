/*
 * Paints canvases into a pixel target through two draw sources: one queues the canvases a camera
 * sees, with their sort keys, and the other sorts and paints the overlay canvases itself. Both
 * start DrawTree at a sorting canvas with a Painter that holds the target, the clip box and the
 * way from world points to pixels. DrawTree paints an object's own components, then its children
 * over them, handing down the group alpha and a clip narrowed by masks. RegisterCanvasDrawing
 * hooks up both sources and has to run before canvases can appear.
 */
#include "engine/ui/CanvasDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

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
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIState.h"

namespace engine::detail {
namespace {

using WorldToPixel = std::function<bool(Vector3 world, Vector2& pixel)>;

// What a draw needs to know about its surroundings. When toPixel returns false the point has no
// pixel, and the draw is dropped. DrawTree copies the painter at each object, so a clip narrowed
// there reaches the object's children but not its siblings.
struct Painter {
  DrawTarget target;
  PixelBox clip;
  WorldToPixel toPixel;
  const CameraView* view;  // nullptr: world units are the target's pixels
};

// Only alpha is scaled, and it is rounded once, at the end: 0.5 under a group alpha of 0.5 gives
// 0.25, stored as 64.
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
  // Keeps the index within the four-entry tables below, whatever fillOrigin holds.
  const int origin = image.fillOrigin & 3;
  switch (image.fillMethod) {
    case Image::FillMethod::Radial360: {
      const float starts[4] = {-0.5f, 0.0f, 0.5f, 1.0f};  // bottom, right, top, left, in half turns
      // Angles run counterclockwise from the positive x axis. From the bottom, clockwise, at
      // amount 0.25, the point (0.25, 0.25) lies at -0.75 pi, which is 0.25 pi past the start at
      // -0.5 pi. The fill allows 0.5 pi, so the point stays.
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
  // fmod keeps the sign of its first argument, so a turn is added and the remainder taken again:
  // -0.25 pi becomes 1.75 pi.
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

// One axis of a piece of a sliced or tiled image: local p0..p1 showing texels t0..t1.
struct Piece {
  float p0, p1, t0, t1;
};

// Past this many tiles along an axis the middle is stretched instead (a sprite tiny for its rectangle).
constexpr int kMostTiles = 256;

// The pieces along one axis: the borders b0 and b1 (texels) at their size, shrunk together when they do
// not fit, and the middle stretched or, tiled, repeated at its size with the last tile cut.
void AxisPieces(float p0, float p1, float t0, float t1, float b0, float b1, float perTexel, bool tiled,
                std::vector<Piece>& out) {
  out.clear();
  float l0 = b0 * perTexel, l1 = b1 * perTexel;
  const float length = p1 - p0;
  // Borders of 10 and 30 on a length of 20 are halved to 5 and 15, and no middle is left. Their
  // texel spans stay whole, so the border art is squeezed rather than cut.
  if (l0 + l1 > length && l0 + l1 > 0) {
    const float k = length / (l0 + l1);
    l0 *= k, l1 *= k;
  }
  if (l0 > 0) out.push_back({p0, p0 + l0, t0, t0 + b0});
  const float m0 = p0 + l0, m1 = p1 - l1, s0 = t0 + b0, s1 = t1 - b1;
  if (m1 > m0 && s1 > s0) {
    const float tile = (s1 - s0) * perTexel;
    if (!tiled || !(tile > 0) || (m1 - m0) / tile > kMostTiles) {
      out.push_back({m0, m1, s0, s1});
    } else {
      // A middle of 25 with tiles of 10 gives pieces of 10, 10 and 5, the last showing half the
      // texels. Each start is computed from k rather than summed, so rounding does not build up,
      // and the tolerance keeps rounding from adding a sliver of a tile at the end.
      for (int k = 0; m0 + static_cast<float>(k) * tile < m1 - 1e-4f * tile; ++k) {
        const float at = m0 + static_cast<float>(k) * tile, end = std::min(at + tile, m1);
        out.push_back({at, end, s0, s0 + (end - at) / perTexel});
      }
    }
  }
  if (l1 > 0) out.push_back({p1 - l1, p1, t1 - b1, t1});
}

// A sliced or tiled image: a quad per piece of the two axes.
void DrawPieces(const Painter& painter, const Image& image, const Sprite& sprite, Rect drawn, Color32 colour,
                const TexelSource* texels) {
  const Matrix4x4 toWorld = image.rectTransform()->localToWorldMatrix();
  const Rect texel = sprite.textureRect();
  const Vector4 border = sprite.border();
  const float ppu = image.pixelsPerUnit();
  const float perTexel = ppu > 0 ? 1.0f / ppu : 1.0f;
  const bool tiled = image.type == Image::Type::Tiled;
  std::vector<Piece> across, up;
  // The border's x, y, z and w are left, bottom, right and top, so each axis takes every other
  // one. Three pieces on both axes make the nine quads of a sliced image; a side without a border
  // adds no piece.
  AxisPieces(drawn.x, drawn.xMax(), texel.x, texel.xMax(), border.x, border.z, perTexel, tiled, across);
  AxisPieces(drawn.y, drawn.yMax(), texel.y, texel.yMax(), border.y, border.w, perTexel, tiled, up);
  for (const Piece& y : up)
    for (const Piece& x : across) {
      const Vector3 local[4] = {{x.p0, y.p0, 0}, {x.p0, y.p1, 0}, {x.p1, y.p1, 0}, {x.p1, y.p0, 0}};
      PixelQuad quad;
      bool placed = true;
      for (int k = 0; k < 4 && placed; ++k) {
        placed = painter.toPixel(toWorld.MultiplyPoint3x4(local[k]), quad.corner[k]);
        quad.colour[k] = colour;
      }
      // Drops only the piece with the unplaced corner; the others still draw.
      if (!placed) continue;
      quad.texel[0] = {x.t0, y.t0};
      quad.texel[1] = {x.t0, y.t1};
      quad.texel[2] = {x.t1, y.t1};
      quad.texel[3] = {x.t1, y.t0};
      FillQuad(painter.target, painter.clip, quad, texels);
    }
}

// `stencil`: the image's shape alone, opaque white wherever it draws.
void DrawImage(const Painter& painter, const Image& image, float alpha, bool stencil = false) {
  Color32 colour = Scaled(image.color() * image.tintColor(), alpha);
  // A mask image at alpha 0.3 cuts the same shape as an opaque one, while one whose alpha rounds
  // to 0 has no shape at all.
  if (stencil) colour = Color32(255, 255, 255, colour.a == 0 ? 0 : 255);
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
      // The rectangle and its texels lose the same share, so the picture is cut, not squeezed. For
      // a width of 200 over 64 texels at amount 0.25, cut is 150 and cutTexels 48; filling from
      // the right then leaves 50 units showing the last 16 texels.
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
  // Bottom left, top left, top right, bottom right. The texels below follow the same order, and
  // the radial fill takes its edges from it.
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
    // An inclusive texel range, taken from the sprite's full region and not the cut one, then
    // clamped to the texture. A region from 10 to 30 gives 10 to 29; one from 10.5 to 30.5 gives
    // 10 to 30.
    source.minX = std::clamp(static_cast<int>(std::floor(region.x)), 0, source.width - 1);
    source.minY = std::clamp(static_cast<int>(std::floor(region.y)), 0, source.height - 1);
    source.maxX = std::clamp(static_cast<int>(std::ceil(region.xMax())) - 1, source.minX, source.width - 1);
    source.maxY = std::clamp(static_cast<int>(std::ceil(region.yMax())) - 1, source.minY, source.height - 1);
  }
  const TexelSource* texels = source.colour != nullptr ? &source : nullptr;
  // Without a sprite there are no borders or tiles to work from, so such an image falls through to
  // the plain quad at the end.
  if ((image.type == Image::Type::Sliced || image.type == Image::Type::Tiled) && sprite != nullptr) {
    DrawPieces(painter, image, *sprite, drawn, colour, texels);
    return;
  }
  if (filled && !linear) {
    // Radial: each pixel centre back into the rectangle's 0..1 coordinates through the quad's edges.
    const Vector2 origin = quad.corner[0], across = quad.corner[3] - quad.corner[0],
                  up = quad.corner[1] - quad.corner[0];
    // The keep function solves pixel = origin plus s times across plus t times up. With across
    // (200, 0) and up (0, 100), det is 20000, and a pixel 50 right of and 50 above the origin
    // gives s 0.25 and t 0.5. A det near zero means the quad has collapsed to a line or point,
    // which has no usable solution.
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
  // Laid out anew at every draw. lineSpacing is a factor on the font size: size 20 with 1.5 passes
  // 30.
  const auto glyphs = LayOutPlainText(text.text(), size, size * text.lineSpacing, rt->rect(), text.alignment,
                                      PlayerFontFaces().get());
  DrawPlainGlyphs(&text, glyphs, TextPlacement{rt->localToWorldMatrix(), painter.view}, colour, painter.target,
                  painter.clip);
}

void DrawLabel(const Painter& painter, RichText& label, float alpha) {
  if (alpha <= 0.0f) return;
  DrawLabelMesh(label.textInfo(), TextPlacement{label.transform()->localToWorldMatrix(), painter.view}, alpha,
                painter.target, painter.clip);
}

// The pixels whose centres fall inside the rectangle of `rt`, as a box (exact for a rectangle the
// canvas does not turn), within `clip`.
PixelBox RectBox(const Painter& painter, const RectTransform& rt, PixelBox clip) {
  const Rect r = rt.rect();
  const Matrix4x4 toWorld = rt.localToWorldMatrix();
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Vector3 corner : {Vector3(r.x, r.y, 0), Vector3(r.x, r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
                               Vector3(r.xMax(), r.y, 0)}) {
    Vector2 p;
    if (!painter.toPixel(toWorld.MultiplyPoint3x4(corner), p)) return {};
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  // A pixel is in the box when its centre lies from the low edge up to, but not including, the
  // high one. Edges 10.3 and 20.5 give 10 and 20, so pixels 10 to 19 are in, and boxes sharing an
  // edge never share a pixel. The clamp keeps the conversion to int in range.
  auto edge = [](float v) { return static_cast<int>(std::clamp(std::ceil(v - 0.5f), -1e9f, 1e9f)); };
  return {std::max(clip.x0, edge(x0)), std::max(clip.y0, edge(y0)), std::min(clip.x1, edge(x1)),
          std::min(clip.y1, edge(y1))};
}

// What a Mask leaves of the pixels drawn under it: outside its image's shape, the pixels as they were.
class MaskStencil {
 public:
  // Has to be constructed before anything is drawn under the mask, since it copies the clip box's
  // pixels as they are now. The box must lie within the target, and the painter and image, held by
  // reference, must outlive this object.
  MaskStencil(const Painter& painter, const Image& image) : painter_(painter), image_(image), box_(painter.clip) {
    const int w = box_.x1 - box_.x0;
    saved_.reserve(static_cast<std::size_t>(w) * (box_.y1 - box_.y0));
    for (int y = box_.y0; y < box_.y1; ++y) {
      const Color32* row = painter.target.pixels + static_cast<std::size_t>(y) * painter.target.width + box_.x0;
      saved_.insert(saved_.end(), row, row + w);
    }
  }

  // Called once everything under the mask is drawn. It draws the image's shape into a scratch
  // buffer the size of the box, then puts back the saved pixel wherever the shape's alpha is 0.
  // Any other alpha keeps the new pixel whole, so the mask has a hard edge.
  void Apply() {
    const int w = box_.x1 - box_.x0, h = box_.y1 - box_.y0;
    std::vector<Color32> shape(static_cast<std::size_t>(w) * h, Color32(0, 0, 0, 0));
    const int x0 = box_.x0, y0 = box_.y0;
    const WorldToPixel& outer = painter_.toPixel;
    const Painter local{DrawTarget{shape.data(), w, h}, PixelBox{0, 0, w, h},
                        [&outer, x0, y0](Vector3 world, Vector2& pixel) {
                          // With x0 at 100, target pixel 130 becomes 30 in the scratch buffer.
                          if (!outer(world, pixel)) return false;
                          pixel = Vector2(pixel.x - static_cast<float>(x0), pixel.y - static_cast<float>(y0));
                          return true;
                        },
                        painter_.view};
    DrawImage(local, image_, 1.0f, true);
    for (int y = 0; y < h; ++y) {
      Color32* row = painter_.target.pixels + static_cast<std::size_t>(y + y0) * painter_.target.width + x0;
      for (int x = 0; x < w; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * w + x;
        if (shape[i].a == 0) row[x] = saved_[i];
      }
    }
  }

 private:
  const Painter& painter_;
  const Image& image_;
  PixelBox box_;
  std::vector<Color32> saved_;
};

// root is true only for the canvas a draw source starts from. That lets an overriding canvas draw
// itself there, while the same canvas met inside another's tree is skipped.
void DrawTree(const Painter& painter, const Canvas& canvas, Transform* node, float parentAlpha, bool root) {
  GameObject* object = node->gameObject();
  if (object == nullptr || !object->activeInHierarchy()) return;
  if (!root)
    for (Canvas* nested : object->GetComponents<Canvas>())
      if (nested->enabled() && nested->overrideSorting) return;  // drawn in its own place
  const float alpha = CanvasGroup::DrawnAlpha(object, parentAlpha, root);

  // Masks narrow what this object and those under it may draw on.
  Painter inner = painter;
  const Mask* mask = nullptr;
  const Image* maskImage = nullptr;
  if (const auto* rt = dynamic_cast<const RectTransform*>(node)) {
    for (RectMask2D* m : object->GetComponents<RectMask2D>())
      if (m->enabled()) inner.clip = RectBox(painter, *rt, inner.clip);
    // The first enabled Mask pairs with the first enabled Image on the same object; a Mask without
    // one masks nothing.
    for (Mask* m : object->GetComponents<Mask>()) {
      if (!m->enabled()) continue;
      for (Image* image : object->GetComponents<Image>())
        if (image->enabled()) {
          mask = m, maskImage = image;
          break;
        }
      if (mask != nullptr) break;
    }
    if (maskImage != nullptr) inner.clip = RectBox(painter, *rt, inner.clip);
  }
  // Has to come before the stencil is made, as its constructor reads target.pixels and sizes its
  // buffer by the box.
  if (inner.clip.empty() || inner.target.pixels == nullptr) return;
  std::optional<MaskStencil> stencil;
  if (maskImage != nullptr) stencil.emplace(inner, *maskImage);

  // Zero alpha skips only this object's own components; the children are still visited, and
  // DrawnAlpha settles theirs.
  if (alpha > 0.0f) {
    for (const auto& component : object->components()) {
      auto* behaviour = dynamic_cast<Behaviour*>(component.get());
      if (behaviour == nullptr || !behaviour->enabled()) continue;
      if (auto* image = dynamic_cast<Image*>(behaviour)) {
        if (image != maskImage || mask->showMaskGraphic) DrawImage(inner, *image, alpha);
      } else if (auto* text = dynamic_cast<Text*>(behaviour)) {
        DrawText(inner, *text, alpha);
      } else if (auto* label = dynamic_cast<RichText*>(behaviour);
                 label != nullptr && dynamic_cast<WorldRichText*>(label) == nullptr) {
        DrawLabel(inner, *label, alpha);
      }
    }
  }
  const std::vector<Transform*> children = node->children();
  for (Transform* child : children) DrawTree(inner, canvas, child, alpha, false);
  // Comes after the children so that the mask covers them too. Masks further down have been
  // applied by now, within their own calls.
  if (stencil) stencil->Apply();
}

// Canvases that draw as a unit: roots and nested canvases that sort on their own.
std::vector<Canvas*> SortingCanvases() {
  std::vector<Canvas*> out;
  UIState* ui = UIOrNull();
  if (ui == nullptr) return out;
  for (const Ref<Canvas>& ref : ui->canvases) {
    Canvas* c = ref.get();
    if (c == nullptr || !c->isActiveAndEnabled() || c->rectTransform() == nullptr) continue;
    // A nested canvas without overrideSorting is left out because DrawTree reaches it through the
    // canvas above.
    if (c->isRootCanvas() || c->overrideSorting) out.push_back(c);
  }
  return out;
}

// Agrees with UpdateRootRect, which lays out a camera canvas without a camera in screen pixels.
// Each source takes the canvases the other leaves, so none is drawn by both.
bool DrawnAsOverlay(const Canvas& canvas) {
  const Canvas* root = canvas.rootCanvas();
  const RenderMode mode = root->renderMode();
  return mode == RenderMode::ScreenSpaceOverlay || (mode == RenderMode::ScreenSpaceCamera && !root->worldCamera);
}

void CanvasCameraSource(const CameraView& view, std::vector<SortedDraw>& out) {
  for (Canvas* canvas : SortingCanvases()) {
    if (DrawnAsOverlay(*canvas)) continue;
    const Canvas* root = canvas->rootCanvas();
    // A camera canvas belongs to its one camera; a world-space canvas is queued for whichever
    // cameras see its layer.
    if (root->renderMode() == RenderMode::ScreenSpaceCamera && root->worldCamera.get() != view.camera) continue;
    if (!view.Sees(canvas->gameObject()->layer)) continue;
    // The draw is only queued here, so the closure keeps its own copy of the view and a Ref,
    // tested again when it runs, instead of the raw pointer.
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
  // Layers compare by their value, not their ID, and outrank the order: order 50 on a lower layer
  // is drawn before, and so beneath, order 0 on a higher one. Ties keep the order of the UI
  // state's list.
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

// Canvas::OnEnable calls this whenever a canvas is enabled, so the same two functions are handed
// over repeatedly.
void RegisterCanvasDrawing() {
  AddCameraDrawSource(&CanvasCameraSource);
  AddOverlayDrawSource(&CanvasOverlaySource);
}

}  // namespace engine::detail
