/*
 * Finds faults in a drawn screen by comparing what the scene says it draws with the pixels of the
 * picture. ScanCanvases walks the world labels and canvases in drawing order and numbers texts and
 * images from one counter, so a higher number means drawn later. Checker first drops what later
 * images hide, then runs its checks on the rest and collects findings. Occlusion answers what is
 * covered, Backgrounds what colour lies behind a glyph, FirstHits what a click reaches and Paths
 * how an object is named; they cache their answers, so the scene must not change during a check.
 */
#include "engine/check/ScreenCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <unordered_map>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeTest.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontFace.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/RichText.h"
#include "engine/text/TextDrawing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIState.h"

namespace engine {
namespace {

// Indexed by the value of ScreenFindingKind, for writing and for parsing, so the names must stand
// in the enum's order.
constexpr std::array<std::string_view, kScreenFindingKinds> kKindNames = {"text-overflow", "text-overlap",
                                                                          "low-contrast",  "unreachable",
                                                                          "off-screen",    "stale-scene"};

// An axis-aligned box in screen pixels.
struct Box {
  // Starts inside out, so the first point added sets all four sides and adding an untouched box
  // changes nothing.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;

  void Add(Vector2 p) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  void Add(const Box& b) {
    x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0);
    x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
  }
  // Boxes that only share an edge have an empty intersection, as do boxes that lie apart:
  // Intersect then returns one with its sides crossed.
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  Rect rect() const { return empty() ? Rect() : Rect::MinMaxRect(x0, y0, x1, y1); }
  Box Intersect(const Box& b) const {
    return {std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1), std::min(y1, b.y1)};
  }
  float area() const { return empty() ? 0.0f : (x1 - x0) * (y1 - y0); }
};

// Bilinear, CellSide and the upright test in Backgrounds depend on this order of corners. The box
// is filled in by AddGlyph, not by the scanning functions.
struct Glyph {
  Vector2 corner[4];  // bottom-left, top-left, top-right, bottom-right
  Box box;
  Color32 colour;  // straight, its alpha scaled by the groups'
  char32_t code = 0;
  bool bold = false, italic = false;
};

// For a world label `rect` stays empty, which is how Overflow knows to pass over it.
struct TextItem {
  GameObject* object = nullptr;
  bool world = false;  // a label in the world: what the camera does not see of it is simply not shown
  int order = 0;
  Box rect;    // the text's rectangle on the screen
  Box glyphs;  // its visible glyphs
  std::vector<Glyph> quads;
};

// An image drawn at full strength, which hides what was drawn under it where its texels are opaque.
struct Occluder {
  const Image* image = nullptr;
  int order = 0;
  Box box;
  // The lower left corner and the two edges leaving it, so a turned image can be tested exactly,
  // not just by its box.
  Vector2 origin, across, up;  // the drawn rectangle on the screen
  float alpha = 0;             // colour and groups
};

struct ControlItem {
  Selectable* control = nullptr;
  int order = 0;  // what is drawn from here on is drawn over the control and all under it
  Box rect;
  Vector2 centre;
  bool placed = false;
};

using ToScreen = std::function<bool(Vector3 world, Vector2& pixel)>;

// The vectors fill up in the order of the walk. Occlusion relies on that for `occluders`, whose
// order numbers therefore rise from front to back of the vector.
struct Scan {
  std::vector<TextItem> texts;
  std::vector<Occluder> occluders;
  std::vector<ControlItem> controls;
  std::vector<GameObject*> drawn;  // objects that put something on the screen, for stale scenes
  int order = 0;
};

// Control characters, plain and no-break spaces, the typographic spaces up to the zero-width one,
// the ideographic space and the byte order mark. They leave no ink, but their quads would widen a
// text's box and could make it look overflowing.
bool IsBlank(char32_t c) {
  return c <= 0x20 || c == 0x7F || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000 || c == 0xFEFF;
}

// All four corners or none: a quad with one corner behind the camera is refused, because such a
// point has no meaningful pixel. `out` may be partly written when this returns false.
bool Project(const ToScreen& toScreen, const Matrix4x4& toWorld, const Vector3 local[4], Vector2 out[4]) {
  for (int k = 0; k < 4; ++k)
    if (!toScreen(toWorld.MultiplyPoint3x4(local[k]), out[k])) return false;
  return true;
}

// Takes all four corners because a turned rectangle's extremes can lie at any of them. The box
// stays empty when a corner cannot be projected.
Box RectBox(const ToScreen& toScreen, const Matrix4x4& toWorld, Rect r) {
  const Vector3 local[4] = {{r.x, r.y, 0}, {r.x, r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.y, 0}};
  Vector2 pixel[4];
  Box box;
  if (!Project(toScreen, toWorld, local, pixel)) return box;
  for (const Vector2& p : pixel) box.Add(p);
  return box;
}

void AddGlyph(TextItem& item, const Glyph& glyph) {
  // Only glyphs that leave ink may widen the item's box or count in its quads.
  if (glyph.colour.a == 0 || IsBlank(glyph.code)) return;
  Glyph g = glyph;
  for (const Vector2& p : g.corner) g.box.Add(p);
  item.glyphs.Add(g.box);
  item.quads.push_back(g);
}

// A text with no visible glyph is left out: it can neither overlap nor overflow.
void AddText(Scan& scan, TextItem item) {
  // Returning before the counter moves means a text left out uses up no order number and is not
  // listed as drawn.
  if (item.quads.empty()) return;
  item.order = scan.order++;
  scan.drawn.push_back(item.object);
  scan.texts.push_back(std::move(item));
}

// Reads the glyphs from the mesh the label has already built, so what is checked is its own
// layout. Only the first mesh is read; characters that refer to another material are passed over.
void ScanLabel(Scan& scan, RichText& label, float alpha, const ToScreen& toScreen) {
  const TextInfo& info = label.textInfo();
  if (info.meshInfo.empty() || !info.meshInfo[0].mesh) return;
  const Mesh& mesh = *info.meshInfo[0].mesh;
  // Both arrays are indexed with the same vertex number, so the shorter one sets the limit.
  const std::size_t vertices = std::min(mesh.vertices.size(), mesh.colors32.size());
  const Matrix4x4 toWorld = label.transform()->localToWorldMatrix();
  TextItem item;
  item.object = label.gameObject();
  item.world = detail::IsA<WorldRichText>(&label);
  // A world label's rectangle only places it (combat texts float free): its glyphs are not held to it.
  const RectTransform* rt = label.rectTransform();
  if (rt != nullptr && !detail::IsA<WorldRichText>(&label)) item.rect = RectBox(toScreen, toWorld, rt->rect());
  item.quads.reserve(info.characterInfo.size());
  for (const CharacterInfo& c : info.characterInfo) {
    if (!c.isVisible || c.materialReferenceIndex != 0 || c.vertexIndex < 0) continue;
    const auto v = static_cast<std::size_t>(c.vertexIndex);
    // A glyph owns four vertices in a row from v on, and Project reads all four.
    if (v + 4 > vertices) continue;
    Glyph g;
    if (!Project(toScreen, toWorld, &mesh.vertices[v], g.corner)) continue;
    g.colour = mesh.colors32[v];
    // The group's alpha is not in the mesh colours here, so it is applied to the byte: 200 under a
    // group at 0.5 becomes 100.
    if (!(alpha >= 1.0f))
      g.colour.a = static_cast<uint8_t>(std::lround(g.colour.a * std::clamp(alpha, 0.0f, 1.0f)));
    g.code = c.character;
    // The second UV set carries the style as flags, x for bold and y for italic. Backgrounds needs
    // them to fetch the matching glyph shape.
    if (v < mesh.uv2.size()) g.bold = mesh.uv2[v].x > 0.5f, g.italic = mesh.uv2[v].y > 0.5f;
    AddGlyph(item, g);
  }
  AddText(scan, std::move(item));
}

// This kind of text is laid out afresh from its string, size, spacing and rectangle, and one
// colour serves for all its glyphs.
void ScanText(Scan& scan, const Text& text, float alpha, const ToScreen& toScreen) {
  Color colour = text.color() * text.tintColor();
  // Folding the group's alpha in before the byte test lets a text that has faded to nothing return
  // without being laid out.
  colour.a *= alpha;
  if (text.text().empty() || Color32(colour).a == 0) return;
  const RectTransform* rt = text.rectTransform();
  const float size = static_cast<float>(text.fontSize());
  const auto glyphs = detail::LayOutPlainText(text.text(), size, size * text.lineSpacing, rt->rect(),
                                              text.alignment, detail::PlayerFontFaces().get());
  const Matrix4x4 toWorld = rt->localToWorldMatrix();
  TextItem item;
  item.object = text.gameObject();
  item.rect = RectBox(toScreen, toWorld, rt->rect());
  for (const detail::PlainGlyph& plain : glyphs) {
    Glyph g;
    if (!Project(toScreen, toWorld, plain.corner, g.corner)) continue;
    g.colour = Color32(colour);
    g.code = plain.code;
    AddGlyph(item, g);
  }
  AddText(scan, std::move(item));
}

// Gives the image its place in the drawing order and, when it could hide something, records it as
// an occluder.
void ScanImage(Scan& scan, const Image& image, float alpha, const ToScreen& toScreen) {
  Color colour = image.color() * image.tintColor();
  colour.a *= alpha;
  const Rect drawn = image.DrawnRect();
  if (Color32(colour).a == 0 || drawn.width <= 0 || drawn.height <= 0) return;
  // The number is taken before the returns below: a partly filled image is still drawn, and still
  // counts for the stale scene check, though it hides nothing.
  const int order = scan.order++;
  scan.drawn.push_back(image.gameObject());
  // A partial fill hides only part of its rectangle: it hides nothing here.
  if (image.type == Image::Type::Filled && image.fillAmount() < 1.0f) return;
  const Matrix4x4 toWorld = image.rectTransform()->localToWorldMatrix();
  const Vector3 local[4] = {{drawn.x, drawn.y, 0},
                            {drawn.x, drawn.yMax(), 0},
                            {drawn.xMax(), drawn.yMax(), 0},
                            {drawn.xMax(), drawn.y, 0}};
  Vector2 corner[4];
  if (!Project(toScreen, toWorld, local, corner)) return;
  Occluder o;
  o.image = &image;
  o.order = order;
  for (const Vector2& p : corner) o.box.Add(p);
  // Corner 0 is the lower left, 3 the lower right and 1 the upper left, so the differences are the
  // bottom and the left edge.
  o.origin = corner[0], o.across = corner[3] - corner[0], o.up = corner[1] - corner[0];
  o.alpha = colour.a;
  scan.occluders.push_back(o);
}

// Records a control the player could use; one that is not interactable is not expected to answer a
// click and is left out.
void ScanControl(Scan& scan, Selectable& control, const ToScreen& toScreen) {
  if (!control.IsInteractable()) return;
  auto* rt = dynamic_cast<RectTransform*>(control.transform());
  if (rt == nullptr) return;
  ControlItem item;
  item.control = &control;
  const Matrix4x4 toWorld = rt->localToWorldMatrix();
  item.rect = RectBox(toScreen, toWorld, rt->rect());
  const Rect r = rt->rect();
  // False when the centre lies behind the camera. Such a control has no point to click, so the
  // hidden and reach checks pass over it and only its rectangle is judged.
  item.placed = toScreen(toWorld.MultiplyPoint3x4(Vector3(r.center().x, r.center().y, 0)), item.centre);
  if (item.rect.empty() && !item.placed) return;
  scan.drawn.push_back(control.gameObject());
  scan.controls.push_back(item);
}

// Visits an object before its children and the children in sibling order, which is the order they
// are painted in, so the counter in `scan` can number them as it goes.
void ScanTree(Scan& scan, Transform* node, float parentAlpha, bool root, const ToScreen& toScreen) {
  GameObject* object = node->gameObject();
  if (object == nullptr || !object->activeInHierarchy()) return;
  // A nested canvas with its own sorting has its own entry in ScanCanvases; walking into it here
  // would scan it twice and at the wrong depth. The root is exempt because it may itself be such a
  // canvas.
  if (!root)
    for (Canvas* nested : object->GetComponents<Canvas>())
      if (nested->enabled() && nested->overrideSorting) return;  // scanned in its own place
  const float alpha = CanvasGroup::DrawnAlpha(object, parentAlpha, root);
  // At zero alpha only this object's own components are skipped; the children are still visited
  // and work out their own alpha.
  if (alpha > 0.0f) {
    for (const auto& component : object->components()) {
      Component* c = component.get();
      // Type tests remembered per class: most components are none of these.
      if (!detail::IsA<Behaviour>(c) || !static_cast<Behaviour*>(c)->enabled()) continue;
      if (detail::IsA<Image>(c)) {
        ScanImage(scan, *dynamic_cast<Image*>(c), alpha, toScreen);
      } else if (detail::IsA<Text>(c)) {
        ScanText(scan, *dynamic_cast<Text*>(c), alpha, toScreen);
      } else if (detail::IsA<RichText>(c) && !detail::IsA<WorldRichText>(c)) {
        ScanLabel(scan, *dynamic_cast<RichText*>(c), alpha, toScreen);
      } else if (detail::IsA<Selectable>(c)) {
        ScanControl(scan, *dynamic_cast<Selectable*>(c), toScreen);
      }
    }
  }
  // The controls of this object are now the last ones in the list. After the children are scanned
  // they get the last number used in the subtree, so their own background and caption do not count
  // as covering them. A button whose image is 4 and caption 5 gets 5, and only images from 6 on
  // can hide it.
  const std::size_t controls = scan.controls.size();
  for (Transform* child : node->children()) ScanTree(scan, child, alpha, false, toScreen);
  // This object's controls, if any, come before the rest of their subtree was drawn over them.
  for (std::size_t k = controls; k-- > 0 && scan.controls[k].control->gameObject() == object;)
    scan.controls[k].order = scan.order - 1;
}

// The root canvas decides for the canvases nested in it. A camera canvas without a camera counts
// as an overlay, and FirstHits is not involved in that choice.
bool DrawnAsOverlay(const Canvas& canvas) {
  const Canvas* root = canvas.rootCanvas();
  const RenderMode mode = root->renderMode();
  return mode == RenderMode::ScreenSpaceOverlay || (mode == RenderMode::ScreenSpaceCamera && !root->worldCamera);
}

// The canvases in the order the screen draws them: those drawn by cameras (by camera depth), then the
// overlays by sorting layer and order.
Scan ScanCanvases() {
  Scan scan;
  std::vector<Canvas*> overlays, cameras;
  // Without UI state there are no canvases, but world labels are still scanned below.
  if (detail::UIState* ui = detail::UIOrNull())
    for (const Ref<Canvas>& ref : ui->canvases) {
      Canvas* c = ref.get();
      if (c == nullptr || !c->isActiveAndEnabled() || c->rectTransform() == nullptr) continue;
      // A nested canvas without sorting of its own is reached through its parent's tree.
      if (!c->isRootCanvas() && !c->overrideSorting) continue;
      (DrawnAsOverlay(*c) ? overlays : cameras).push_back(c);
    }
  // Used for both sorting and projection, so a canvas is placed by the same camera whose depth
  // ranked it.
  const auto cameraOf = [](const Canvas* c) -> Camera* {
    Camera* camera = c->rootCanvas()->worldCamera.get();
    return camera != nullptr ? camera : Camera::main();
  };
  // The sorting layer decides before the order within it: order 100 in a lower layer is still
  // drawn under order 0 in a higher one.
  const auto bySorting = [](const Canvas* a, const Canvas* b) {
    const int la = SortingLayer::GetLayerValueFromID(a->sortingLayerID),
              lb = SortingLayer::GetLayerValueFromID(b->sortingLayerID);
    if (la != lb) return la < lb;
    return a->sortingOrder < b->sortingOrder;
  };
  // Depth of the camera first, sorting second. The sort is stable, so canvases that tie in both
  // keep the order in which the UI state lists them.
  std::stable_sort(cameras.begin(), cameras.end(), [&](const Canvas* a, const Canvas* b) {
    const Camera *ca = cameraOf(a), *cb = cameraOf(b);
    const float da = ca != nullptr ? ca->depth : 0.0f, db = cb != nullptr ? cb->depth : 0.0f;
    if (da != db) return da < db;
    return bySorting(a, b);
  });
  std::stable_sort(overlays.begin(), overlays.end(), bySorting);
  // World labels (combat texts over the units) draw among the main camera's sprites, under every
  // overlay; their order among the camera canvases is not looked into.
  if (Camera* camera = Camera::main()) {
    const ToScreen toScreen = [camera](Vector3 world, Vector2& pixel) {
      const Vector3 screen = camera->WorldToScreenPoint(world);
      pixel = Vector2(screen.x, screen.y);
      // A point at or behind the camera plane has no place on the screen; Project turns this false
      // into a refused quad.
      return screen.z > 0;
    };
    // Scanned before any canvas, so world labels get the lowest numbers and an image on any canvas
    // can hide them.
    for (RichText* label : detail::EnabledLabels()) {
      if (!detail::IsA<WorldRichText>(label) || !label->isActiveAndEnabled()) continue;
      const auto* renderer = label->GetComponent<MeshRenderer>();
      // The glyphs of a world label reach the screen through its mesh renderer, so without an
      // enabled one nothing is seen.
      if (renderer == nullptr || !renderer->enabled()) continue;
      ScanLabel(scan, *label, 1.0f, toScreen);
    }
  }
  for (Canvas* canvas : cameras) {
    Camera* camera = cameraOf(canvas);
    // With neither a camera of its own nor a main camera there is no way from this canvas to
    // pixels.
    if (camera == nullptr) continue;
    const ToScreen toScreen = [camera](Vector3 world, Vector2& pixel) {
      const Vector3 screen = camera->WorldToScreenPoint(world);
      pixel = Vector2(screen.x, screen.y);
      return screen.z > 0;
    };
    ScanTree(scan, canvas->transform(), 1.0f, true, toScreen);
  }
  // An overlay canvas's world space is the screen's pixels.
  const ToScreen overlay = [](Vector3 world, Vector2& pixel) {
    pixel = Vector2(world.x, world.y);
    return true;
  };
  // Overlays come last and so receive higher numbers than anything a camera draws, which is what
  // lets them hide it.
  for (Canvas* canvas : overlays) ScanTree(scan, canvas->transform(), 1.0f, true, overlay);
  return scan;
}

// Whether the image hides the point: inside its rectangle where its texel, tinted, is nearly opaque.
bool Hides(const Occluder& o, Vector2 p) {
  // A cheap test before the exact one. Left and bottom edges belong to the box, right and top ones
  // do not, so two images side by side never both claim a point on their seam.
  if (p.x < o.box.x0 || p.x >= o.box.x1 || p.y < o.box.y0 || p.y >= o.box.y1) return false;
  // The signed area spanned by the two edges. It is about zero when the image is seen edge-on or
  // scaled flat, and dividing by it would fail.
  const float det = o.across.x * o.up.y - o.across.y * o.up.x;
  if (std::fabs(det) < 1e-9f) return false;
  const float dx = p.x - o.origin.x, dy = p.y - o.origin.y;
  // Solves p = origin + s × across + t × up. With origin (100,50), across (200,0), up (0,40) and p
  // (150,60), det is 8000 and both s and t are 0.25: a quarter of the way along each edge.
  const float s = (dx * o.up.y - dy * o.up.x) / det, t = (o.across.x * dy - o.across.y * dx) / det;
  if (s < 0 || s >= 1 || t < 0 || t >= 1) return false;
  // An image with no readable texture counts as a solid rectangle, so its colour and groups alone
  // decide.
  float texelAlpha = 1.0f;
  const Sprite* sprite = o.image->activeSprite();
  const Texture2D* texture = sprite != nullptr ? sprite->texture() : nullptr;
  if (texture != nullptr && texture->data() != nullptr && texture->width() > 0 && texture->height() > 0) {
    const Rect r = sprite->textureRect();
    // The fractions pick a texel in the sprite's part of the texture: s 0.25 in a part that starts
    // at 64 and is 32 wide gives column 72. The clamp keeps rounding and odd rectangles inside the
    // pixel array.
    const int tx = std::clamp(static_cast<int>(r.x + s * r.width), 0, texture->width() - 1);
    const int ty = std::clamp(static_cast<int>(r.y + t * r.height), 0, texture->height() - 1);
    texelAlpha = texture->data()[static_cast<std::size_t>(ty) * texture->width() + tx].a / 255.0f;
  }
  // Both alphas count together: an image at 0.95 over a texel of 240 gives about 0.89 and does not
  // hide the point.
  return o.alpha * texelAlpha >= 0.9f;
}

// Whether an image drawn after `order` hides the point. Occluders are looked up by where they lie: a
// grid of cells over the screen lists, per cell, those whose box reaches into it, in drawing order;
// points off the screen, and boxes that are not numbers, are tested against every occluder.
class Occlusion {
 public:
  // Keeps a reference to the occluders and stores indices into them, so the vector must outlive
  // this object and stay unchanged. The cell counts round up: a width of 1920 needs 30 columns, a
  // height of 1080 needs 17 rows, the last one partly off the screen.
  Occlusion(const std::vector<Occluder>& occluders, int width, int height)
      : occluders_(occluders),
        columns_((std::max(width, 0) + kCell - 1) / kCell),
        rows_((std::max(height, 0) + kCell - 1) / kCell),
        width_(width),
        height_(height),
        cells_(static_cast<std::size_t>(columns_) * rows_) {
    for (std::size_t k = 0; k < occluders.size(); ++k) {
      const Box& b = occluders[k].box;
      if (!(b.x0 <= b.x1 && b.y0 <= b.y1)) {
        everywhere_.push_back(k);  // a NaN box: tested as the full scan would
        continue;
      }
      // Maps a coordinate to a column or row. The inner clamp keeps huge values convertible to
      // int, the outer one pulls what lies off the screen to the edge: -130 gives -3 and then 0. A
      // box wholly outside may thus be listed in an edge cell, where Hides still rejects it.
      const auto cell = [](float v, int count) {
        return static_cast<int>(
            std::clamp(std::floor(std::clamp(v, -1e9f, 1e9f) / kCell), 0.0f, static_cast<float>(count - 1)));
      };
      // An empty grid has no last cell to clamp to, so this must come before the calls to `cell`.
      // Hidden then finds no point on the screen and scans the full list.
      if (columns_ == 0 || rows_ == 0) continue;
      const int cx0 = cell(b.x0, columns_), cx1 = cell(b.x1, columns_);
      const int cy0 = cell(b.y0, rows_), cy1 = cell(b.y1, rows_);
      // k rises over the outer loop, so the indices in a cell are in drawing order, as the binary
      // search in Any requires.
      for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) cells_[static_cast<std::size_t>(cy) * columns_ + cx].push_back(k);
    }
  }

  bool Hidden(int order, Vector2 p) const {
    // Written as a negation so that a point that is not a number also takes the full scan and
    // never becomes a cell index.
    if (!(p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(width_) && p.y < static_cast<float>(height_))) {
      for (const Occluder& o : occluders_)
        if (o.order > order && Hides(o, p)) return true;
      return false;
    }
    const int cx = std::min(static_cast<int>(p.x) / kCell, columns_ - 1);
    const int cy = std::min(static_cast<int>(p.y) / kCell, rows_ - 1);
    return Any(cells_[static_cast<std::size_t>(cy) * columns_ + cx], order, p) || Any(everywhere_, order, p);
  }

 private:
  static constexpr int kCell = 64;

  // Those of `listed` drawn after `order` (the tail: they are in drawing order).
  bool Any(const std::vector<std::size_t>& listed, int order, Vector2 p) const {
    // Finds the first occluder with a number above `order`: among 2, 5 and 9, an order of 5 starts
    // at 9, so an item is not hidden by what shares its number or came before.
    const auto after = std::upper_bound(listed.begin(), listed.end(), order,
                                        [this](int o, std::size_t k) { return o < occluders_[k].order; });
    for (auto it = after; it != listed.end(); ++it)
      if (Hides(occluders_[*it], p)) return true;
    return false;
  }

  const std::vector<Occluder>& occluders_;
  int columns_, rows_, width_, height_;
  // Built from columns_ and rows_, so it must stay declared after them.
  std::vector<std::vector<std::size_t>> cells_;
  std::vector<std::size_t> everywhere_;
};

// A point in the quad, s running from left to right and t from bottom to top; 0.5 and 0.5 give its
// centre. It follows the corners, so turned and slanted quads work too.
Vector2 Bilinear(const Vector2 c[4], float s, float t) {
  const Vector2 bottom = c[0] + (c[3] - c[0]) * s, top = c[1] + (c[2] - c[1]) * s;
  return bottom + (top - bottom) * t;
}

// Measures the edge itself, so a turned glyph keeps its true size. At least 1, because it becomes
// the side of a glyph cell.
int CellSide(Vector2 a, Vector2 b) {
  const float d = std::hypot(b.x - a.x, b.y - a.y);
  return std::max(1, static_cast<int>(std::lround(d)));
}

// A channel's linear value, by its byte: the picture is sampled tens of thousands of times a check.
const std::array<float, 256>& LinearChannels() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int v = 0; v < 256; ++v) {
      // The sRGB curve, straight near black and a power above: byte 10 (0.0392) takes the straight
      // part, byte 11 (0.0431) the power.
      const float c = static_cast<float>(v) / 255.0f;
      t[static_cast<std::size_t>(v)] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }
    return t;
  }();
  return table;
}

// The weights add up to 1, so white gives 1 and black 0. Alpha is ignored: a translucent colour
// has to go through Over first.
float Luminance(Color32 c) {
  const std::array<float, 256>& linear = LinearChannels();
  return 0.2126f * linear[c.r] + 0.7152f * linear[c.g] + 0.0722f * linear[c.b];
}

// Mixes the bytes themselves, not their linear values: white at alpha 128 over black gives 128.
// The result is opaque, as Luminance needs.
Color32 Over(Color32 top, Color32 under) {
  const float a = top.a / 255.0f;
  const auto mix = [a](uint8_t t, uint8_t u) {
    return static_cast<uint8_t>(std::lround(static_cast<float>(t) * a + static_cast<float>(u) * (1.0f - a)));
  };
  return Color32(mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 255);
}

std::string Hex(Color32 c) {
  // Room for '#', six digits and the terminator.
  char out[8];
  std::snprintf(out, sizeof out, "#%02X%02X%02X", c.r, c.g, c.b);
  return out;
}

std::string Pixels(float v) {
  char out[32];
  std::snprintf(out, sizeof out, "%.0f px", v);
  return out;
}

// How far `inner` reaches past each side of `outer` beyond `tol` ("3 px past the left, ..."), empty
// when it keeps inside; `worst` is the farthest reach.
std::string SidesPast(const Box& outer, const Box& inner, float tol, float& worst) {
  // Positive where `inner` sticks out. y grows upwards here, so the top is y1. For x from 100 to
  // 200 outside, 97 to 206 inside and a tolerance of 2, the left gives 3, the right 6, and `worst`
  // becomes 6.
  const float over[4] = {outer.x0 - inner.x0, inner.x1 - outer.x1, inner.y1 - outer.y1, outer.y0 - inner.y0};
  const char* sides[4] = {"left", "right", "top", "bottom"};
  std::string detail;
  for (int k = 0; k < 4; ++k) {
    // A reach equal to the tolerance still passes.
    if (over[k] <= tol) continue;
    // `worst` is only ever raised, so the caller has to start it at 0.
    worst = std::max(worst, over[k]);
    detail += (detail.empty() ? "" : ", ") + Pixels(over[k]) + " past the " + sides[k];
  }
  return detail;
}

std::string Where(const Box& b) {
  char out[64];
  std::snprintf(out, sizeof out, "(%.0f,%.0f %.0fx%.0f)", b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
  return out;
}

// What the picture shows behind glyphs: the pixels of a glyph's quad that its coverage leaves untouched,
// the one of middle luminance. A grid of up to 6 x 6 texels finds it; sampling more only reads more of
// the picture. Which texels of a cell are clear is worked out once per cell and check.
class Backgrounds {
 public:
  explicit Backgrounds(const ScreenPicture& picture) : picture_(picture) {}

  // False when the glyph covers its whole quad.
  bool Behind(const Glyph& g, Color32& background) {
    // The cell is asked for at the size the glyph has on the screen, so its clear texels
    // correspond closely to the pixels read from the picture.
    const int width = CellSide(g.corner[0], g.corner[3]), height = CellSide(g.corner[0], g.corner[1]);
    const Cell& cell = CellOf(g.code, width, height, g.bold, g.italic);
    if (cell.clear.empty()) return false;
    // An upright quad (as canvases draw) has a column per grid column and a row per grid row.
    const Vector2* c = g.corner;
    // Exact comparison is enough: a quad that misses it by a rounding error takes the general
    // path, which samples it point by point.
    const bool upright = c[0].x == c[1].x && c[3].x == c[2].x && c[0].y == c[3].y && c[1].y == c[2].y;
    int xs[kGrid], ys[kGrid];
    if (upright) {
      for (int i = 0; i < cell.across; ++i)
        xs[i] = static_cast<int>(std::floor(Bilinear(c, cell.s[i], cell.t[0]).x));
      for (int j = 0; j < cell.down; ++j) ys[j] = static_cast<int>(std::floor(Bilinear(c, cell.s[0], cell.t[j]).y));
    }
    struct Seen {
      float luminance;
      Color32 colour;
    };
    std::array<Seen, kGrid * kGrid> seen;
    std::size_t count = 0;
    bool plain = true;  // every sample the same colour, as on a plain panel
    for (const auto& [i, j] : cell.clear) {
      int x = 0, y = 0;
      if (upright) {
        x = xs[i], y = ys[j];
      } else {
        const Vector2 p = Bilinear(c, cell.s[i], cell.t[j]);
        x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
      }
      // Samples beyond the picture are dropped; a glyph left with none has no known background and
      // returns false below.
      if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) continue;
      // The row is the screen's y without a flip, so the picture's first row is its bottom one.
      const Color32 colour = picture_.pixels[static_cast<std::size_t>(y) * picture_.width + x];
      // The test for count comes first because seen[0] holds nothing until the first sample is
      // stored.
      plain = plain && (count == 0 || colour == seen[0].colour);
      seen[count++].colour = colour;
    }
    if (count == 0) return false;
    if (plain) {
      background = seen[0].colour;
      return true;
    }
    // Luminance is worked out only when the colours differ; up to here the field is unset.
    for (std::size_t k = 0; k < count; ++k) seen[k].luminance = Luminance(seen[k].colour);
    // Taking the middle one keeps a few stray pixels, such as those of a neighbouring glyph, from
    // deciding. For an even count it is the upper of the two: 36 samples give index 18.
    const auto middle = seen.begin() + static_cast<std::ptrdiff_t>(count / 2);
    std::nth_element(seen.begin(), middle, seen.begin() + static_cast<std::ptrdiff_t>(count),
                     [](const Seen& a, const Seen& b) { return a.luminance < b.luminance; });
    background = middle->colour;
    return true;
  }

 private:
  static constexpr int kGrid = 6;

  // Empty `clear` means either a glyph that covers its sampled texels or one without a usable
  // cell; Behind treats both alike.
  struct Cell {
    int across = 0, down = 0;
    float s[kGrid] = {}, t[kGrid] = {};              // the grid's texel centres, as fractions of the cell
    std::vector<std::pair<uint8_t, uint8_t>> clear;  // the grid points its coverage leaves clear, row by row
  };

  const Cell& CellOf(char32_t code, int width, int height, bool bold, bool italic) {
    const auto side = [](int v) {
      return static_cast<uint64_t>(std::clamp(v, 1, detail::GlyphCache::kMaxCellSide));
    };
    // Packs the glyph into one number: italic in bit 0, bold in bit 1, height from bit 4, width
    // from bit 14, the character from bit 24. Each side has ten bits, so kMaxCellSide must stay
    // below 1024 or the fields would run into one another.
    const uint64_t key = uint64_t{code} << 24 | side(width) << 14 | side(height) << 4 | uint64_t{bold} << 1 |
                         italic;
    // Inserts an empty cell when the key is new, so a glyph with nothing to sample is remembered
    // too. References into an unordered_map survive later insertions, which makes it valid to
    // return one.
    const auto [it, made] = cells_.try_emplace(key);
    Cell& out = it->second;
    if (!made) return out;
    const detail::GlyphCell& cell = detail::GlyphCache::Get().Cell(code, width, height, bold, italic);
    if (cell.width <= 0 || cell.height <= 0) return out;
    out.across = std::min(kGrid, cell.width), out.down = std::min(kGrid, cell.height);
    int tx[kGrid], ty[kGrid];
    for (int i = 0; i < out.across; ++i) {
      // The middle of each of `across` equal strips. A cell 20 wide with 6 columns gives texels 1,
      // 5, 8, 11, 15 and 18; a cell 4 wide gives 0 to 3, each texel once.
      tx[i] = (2 * i + 1) * cell.width / (2 * out.across);
      // Half a texel is added to aim at its centre: texel 1 of 20 becomes 0.075.
      out.s[i] = (tx[i] + 0.5f) / cell.width;
    }
    for (int j = 0; j < out.down; ++j) {
      ty[j] = (2 * j + 1) * cell.height / (2 * out.down);
      out.t[j] = (ty[j] + 0.5f) / cell.height;
    }
    for (int j = 0; j < out.down; ++j)
      for (int i = 0; i < out.across; ++i)
        if (cell.coverage[static_cast<std::size_t>(ty[j]) * cell.width + tx[i]] == 0)
          out.clear.emplace_back(static_cast<uint8_t>(i), static_cast<uint8_t>(j));
    return out;
  }

  const ScreenPicture& picture_;
  std::unordered_map<uint64_t, Cell> cells_;
};

// The object a click at a screen point reaches first, as EventSystem::RaycastAll ranks its hits. When
// every raycaster is a canvas's own and sees the screen without a camera, the canvases' ray targets are
// listed once, in the order the raycast ranks hits (sorting layer, sorting order, then the later in the
// hierarchy first), and a point takes the first of them that its tests let through; otherwise each point
// is raycast.
class FirstHits {
 public:
  // List runs first and fills targets_. When it returns false the list may be half full; it is
  // then neither sorted nor read, as At looks at listed_ first.
  FirstHits() : listed_(List()) {
    if (listed_)
      std::stable_sort(targets_.begin(), targets_.end(), [](const Target& a, const Target& b) {
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.order != b.order) return a.order > b.order;
        // Paths compare index by index and a longer one beats its own beginning, so a child at
        // {0,2,1} is hit before its parent at {0,2}.
        return a.path > b.path;
      });
  }

  GameObject* At(Vector2 point) {
    if (!listed_) return Raycast(point);
    for (const Target& t : targets_) {
      // Only a quick rejection; the rectangle test below decides. Targets without a usable box go
      // straight to it.
      if (t.bounded && (point.x < t.box.x0 || point.x > t.box.x1 || point.y < t.box.y0 || point.y > t.box.y1))
        continue;
      if (!RectTransformUtility::RectangleContainsScreenPoint(t.rect, point, nullptr)) continue;
      // A Graphic answers for itself through Raycast; a RichText has no such call here and is
      // tested for being active and for the raycast filters.
      if (t.graphic) {
        const auto* g = static_cast<const Graphic*>(t.target);
        if (!g->raycastTarget || !g->isActiveAndEnabled() || !g->Raycast(point, nullptr)) continue;
      } else if (!t.target->isActiveAndEnabled() || !detail::PassesRaycastFilters(t.target, point, nullptr)) {
        continue;
      }
      // Facing is judged by the rectangle's forward axis against the world's: turned half round,
      // their product is -1 and the target is skipped.
      if (t.raycaster->ignoreReversedGraphics &&
          Vector3::Dot(Vector3::forward(), t.rect->rotation() * Vector3::forward()) <= 0.0f)
        continue;
      return t.target->gameObject();
    }
    return nullptr;
  }

 private:
  struct Target {
    const Behaviour* target = nullptr;
    bool graphic = false;
    const RectTransform* rect = nullptr;
    const GraphicRaycaster* raycaster = nullptr;
    int layer = 0, order = 0;
    std::vector<int> path;  // sibling indices from the scene's place among the loaded scenes
    bool bounded = false;   // `box` holds every point the rectangle may contain
    Box box;
  };

  // The slow way: a full raycast per point, whose ranked list is cut to its first hit. Null when
  // no event system is running.
  static GameObject* Raycast(Vector2 point) {
    EventSystem* system = EventSystem::current();
    if (system == nullptr) return nullptr;
    PointerEventData data(system);
    data.position = point;
    std::vector<RaycastResult> hits;
    system->RaycastAll(data, hits);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
  }

  static const Canvas* EnabledCanvas(const GameObject* go) {
    for (Canvas* c : go->GetComponents<Canvas>())
      if (c->enabled()) return c;
    return nullptr;
  }

  // A canvas like this casts rays for its own subtree, so Walk stops at it and leaves its contents
  // to its own raycaster; otherwise they would be listed twice.
  static bool OwnsRaycaster(const GameObject* go) {
    if (EnabledCanvas(go) == nullptr) return false;
    for (GraphicRaycaster* r : go->GetComponents<GraphicRaycaster>())
      if (r->isActiveAndEnabled()) return true;
    return false;
  }

  static std::vector<int> PathOf(const GameObject* go) {
    std::vector<int> path;
    // Collected from the object upwards, then the scene is added and the whole turned round. The
    // first child of the third root in the second scene gets {1,2,0}.
    for (const Transform* t = go->transform(); t != nullptr; t = t->parent()) path.push_back(t->GetSiblingIndex());
    int sceneIndex = 0;
    const auto& scenes = detail::CurrentWorld().scenes;
    for (std::size_t i = 0; i < scenes.size(); ++i)
      if (scenes[i].get() == go->scene()) sceneIndex = static_cast<int>(i);
    path.push_back(sceneIndex);
    std::reverse(path.begin(), path.end());
    return path;
  }

  // False when some raycaster is not one this list can stand for.
  bool List() {
    detail::UIState* ui = detail::UIOrNull();
    // Without UI state the list cannot be built, so points go through the event system.
    if (ui == nullptr) return false;
    for (const Ref<BaseRaycaster>& ref : ui->raycasters) {
      BaseRaycaster* r = ref.get();
      if (r == nullptr || !r->isActiveAndEnabled()) continue;
      // A single raycaster of another kind, or one that looks through a camera, makes the whole
      // list unusable, because its hits would have to be ranked among these.
      if (!detail::IsA<GraphicRaycaster>(r) || r->eventCamera() != nullptr) return false;
      const auto* raycaster = static_cast<const GraphicRaycaster*>(r);
      const Canvas* own = EnabledCanvas(r->gameObject());
      if (own == nullptr || !own->isActiveAndEnabled()) continue;
      if (!Walk(raycaster, own, own->transform(), true)) return false;
    }
    return true;
  }

  // Adds the ray targets of a subtree. True also for a subtree that is skipped; false means that
  // the list as a whole cannot stand for the raycast, and it is handed straight up to List.
  bool Walk(const GraphicRaycaster* raycaster, const Canvas* own, Transform* node, bool root) {
    GameObject* go = node->gameObject();
    if (!go->activeInHierarchy() || (!root && OwnsRaycaster(go))) return true;
    if (auto* rect = dynamic_cast<RectTransform*>(node)) {
      for (const auto& component : go->components()) {
        Component* c = component.get();
        const bool graphic = detail::IsA<Graphic>(c);
        if (!graphic && !detail::IsA<RichText>(c)) continue;
        Target t;
        t.target = static_cast<const Behaviour*>(c);
        t.graphic = graphic;
        t.rect = rect;
        t.raycaster = raycaster;
        // The nearest enabled canvas at or above the object supplies the sorting. It can differ
        // from `own`, since a nested canvas without a raycaster is walked as part of its parent.
        const Canvas* drawn = nullptr;
        for (const Transform* up = node; up != nullptr && drawn == nullptr; up = up->parent())
          drawn = EnabledCanvas(up->gameObject());
        const Canvas* sorting = drawn != nullptr ? drawn->sortingCanvas() : own;
        if (sorting->renderMode() == RenderMode::WorldSpace) return false;  // ranked among camera hits
        t.layer = SortingLayer::GetLayerValueFromID(sorting->sortingLayerID);
        t.order = sorting->sortingOrder;
        t.path = PathOf(go);
        // With no event camera, world corners can be compared directly with screen points.
        std::array<Vector3, 4> corners;
        rect->GetWorldCorners(corners);
        for (const Vector3& corner : corners) t.box.Add(Vector2(corner.x, corner.y));
        // A pixel of room, and more for far-off numbers, for rounding between the two spaces.
        const float room = 1.0f + 1e-4f * std::max({std::fabs(t.box.x0), std::fabs(t.box.x1), std::fabs(t.box.y0),
                                                    std::fabs(t.box.y1)});
        // Tested before the box is widened, since the added room could make a box with crossed
        // sides look proper. When false, At ignores the box.
        t.bounded = std::isfinite(room) && t.box.x0 <= t.box.x1 && t.box.y0 <= t.box.y1;
        t.box = {t.box.x0 - room, t.box.y0 - room, t.box.x1 + room, t.box.y1 + room};
        targets_.push_back(std::move(t));
      }
    }
    for (Transform* child : node->children())
      if (!Walk(raycaster, own, child, false)) return false;
    return true;
  }

  std::vector<Target> targets_;
  bool listed_;
};

// Object paths as the scenario runner finds them: names from a root, "Name[2]" for the second active
// object of that name among its siblings (roots among the loaded scenes' roots).
class Paths {
 public:
  std::string Of(GameObject* object) {
    std::vector<GameObject*> chain;
    for (Transform* t = object->transform(); t != nullptr; t = t->parent()) chain.push_back(t->gameObject());
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      GameObject* go = *it;
      Transform* parent = go->transform()->parent();
      // Its place among the active siblings of its name, counting from 1.
      int position = 1;
      bool found = false;
      // Counts active namesakes until `go` itself comes up and ignores the rest. Of three siblings
      // named Slot the first stays "Slot" and the third becomes "Slot[3]".
      const auto count = [&](GameObject* sibling) {
        if (found || sibling == go) {
          found = true;
        } else if (sibling->activeInHierarchy() && sibling->name == go->name) {
          ++position;
        }
      };
      if (parent != nullptr) {
        for (Transform* child : parent->children()) count(child->gameObject());
      } else {
        for (GameObject* r : Roots()) count(r);
      }
      if (!path.empty()) path += '/';
      path += go->name;
      if (position > 1) path += "[" + std::to_string(position) + "]";
    }
    return path;
  }

 private:
  // Gathered on the first request and kept, so one Paths object is good only while the set of
  // roots stays as it is.
  const std::vector<GameObject*>& Roots() {
    if (!rootsFound_) {
      for (GameObject* go : detail::AllGameObjects(false))
        if (go->transform()->parent() == nullptr) roots_.push_back(go);
      rootsFound_ = true;
    }
    return roots_;
  }
  std::vector<GameObject*> roots_;
  bool rootsFound_ = false;
};

struct Checker {
  const ScreenPicture& picture;
  const ScreenCheckOptions& options;
  Scan scan;
  Paths paths;
  std::vector<ScreenFinding> out;
  // Optional because it refers to scan.occluders and can be built only once the scan sits in its
  // final place in the Checker.
  std::optional<Occlusion> occlusion;  // of scan's occluders

  void Add(ScreenFindingKind kind, GameObject* object, std::string other, const Box& area, float amount,
           std::string detail) {
    out.push_back({kind, paths.Of(object), std::move(other), area.rect(), amount, std::move(detail)});
  }

  // Glyphs under an image drawn over them, and controls whose centre one covers, are not seen: they are
  // left out of every check.
  void DropHidden() {
    const Box screen{0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)};
    for (TextItem& t : scan.texts) {
      std::erase_if(t.quads, [&](const Glyph& g) {
        // World labels may drift off the screen freely, so their glyphs out there are dropped and
        // not held against them.
        if (t.world && g.box.Intersect(screen).empty()) return true;
        // The centre stands for the whole glyph: one that is half covered stays if its middle
        // shows.
        return occlusion->Hidden(t.order, Bilinear(g.corner, 0.5f, 0.5f));
      });
      // The removed glyphs may have formed the edges of the old box, so it is built again from
      // those that remain.
      t.glyphs = Box();
      for (const Glyph& g : t.quads) t.glyphs.Add(g.box);
    }
    std::erase_if(scan.texts, [](const TextItem& t) { return t.quads.empty(); });
    // A control without a placed centre cannot be tested for cover and is kept for the check of
    // its rectangle.
    std::erase_if(scan.controls,
                  [&](const ControlItem& c) { return c.placed && occlusion->Hidden(c.order, c.centre); });
  }

  // Compares the box of all remaining glyphs with the text's rectangle, then counts the single
  // glyphs that stick out for the message.
  void Overflow() {
    const float tol = options.tolerance;
    for (const TextItem& t : scan.texts) {
      if (t.rect.empty()) continue;
      float worst = 0;
      const std::string detail = SidesPast(t.rect, t.glyphs, tol, worst);
      if (detail.empty()) continue;
      int outside = 0;
      for (const Glyph& g : t.quads)
        if (g.box.x0 < t.rect.x0 - tol || g.box.x1 > t.rect.x1 + tol || g.box.y0 < t.rect.y0 - tol ||
            g.box.y1 > t.rect.y1 + tol)
          ++outside;
      Add(ScreenFindingKind::TextOverflow, t.object, "", t.glyphs, worst,
          "glyphs reach " + detail + " of the rect " + Where(t.rect) + "; " + std::to_string(outside) + " of " +
              std::to_string(t.quads.size()) + " glyphs");
    }
  }

  // Compares the glyphs of each pair of texts. The boxes of whole texts, then of a glyph and the
  // other text, are tried first, so the full glyph by glyph comparison is reached only where
  // something can meet.
  void Overlap() {
    const auto& texts = scan.texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        const TextItem &a = texts[i], &b = texts[j];
        if (a.glyphs.Intersect(b.glyphs).empty()) continue;
        float area = 0;
        int pairs = 0;
        Box where;
        for (const Glyph& ga : a.quads) {
          if (ga.box.Intersect(b.glyphs).empty()) continue;
          for (const Glyph& gb : b.quads) {
            const Box both = ga.box.Intersect(gb.box);
            // Slivers thinner than a pixel in either direction are touching edges, not overlap:
            // 0.5 by 20 pixels is ignored.
            if (both.x1 - both.x0 < 1.0f || both.y1 - both.y0 < 1.0f) continue;
            const Vector2 centre((both.x0 + both.x1) * 0.5f, (both.y0 + both.y1) * 0.5f);
            // If an image covers the spot above either text, the two are not seen together. With
            // texts at 3 and 8 and an image at 5, the lower text is hidden there and the pair does
            // not count.
            if (occlusion->Hidden(a.order, centre) || occlusion->Hidden(b.order, centre)) continue;
            area += both.area();
            ++pairs;
            where.Add(both);
          }
        }
        // The area is a sum over glyph pairs, so pixels shared by several pairs count once for
        // each.
        if (area < options.overlapArea) continue;
        char detail[96];
        std::snprintf(detail, sizeof detail, "%.0f px² of glyphs over one another (%d glyph pairs) at ", area,
                      pairs);
        // One finding per pair: the text drawn first is the object, the later one goes into
        // `other`.
        Add(ScreenFindingKind::TextOverlap, a.object, paths.Of(b.object), where, area,
            detail + Where(where) + " with " + paths.Of(b.object));
      }
  }

  // Judges each glyph against the pixels behind it and reports a text once, with its worst glyph,
  // as soon as one falls below the minimum.
  void Contrast() {
    Backgrounds backgrounds(picture);
    for (const TextItem& t : scan.texts) {
      float worst = 1e9f;
      Color32 worstText, worstBack;
      int low = 0, seen = 0;
      for (const Glyph& g : t.quads) {
        Color32 back;
        // A glyph without a readable background counts neither as low nor in the total of the
        // message.
        if (!backgrounds.Behind(g, back)) continue;
        ++seen;
        // Translucent text is first mixed with what lies behind it, so the ratio is that of the
        // colour the player sees.
        const Color32 drawn = Over(g.colour, back);
        const float ratio = ContrastRatio(drawn, back);
        if (ratio < options.minimumContrast) ++low;
        if (ratio < worst) worst = ratio, worstText = drawn, worstBack = back;
      }
      if (low == 0) continue;
      char detail[160];
      std::snprintf(detail, sizeof detail, "contrast %.2f:1 (%s on %s), below %.1f:1 for %d of %d glyphs", worst,
                    Hex(worstText).c_str(), Hex(worstBack).c_str(), options.minimumContrast, low, seen);
      Add(ScreenFindingKind::LowContrast, t.object, "", t.glyphs, worst, detail);
    }
  }

  void Reach() {
    // Without an event system no control can be clicked, and each one would be reported.
    if (EventSystem::current() == nullptr) return;
    FirstHits first;
    for (const ControlItem& c : scan.controls) {
      if (!c.placed || c.centre.x < 0 || c.centre.y < 0 || c.centre.x >= picture.width ||
          c.centre.y >= picture.height)
        continue;  // off the screen, found as such
      GameObject* target = c.control->gameObject();
      GameObject* hit = first.At(c.centre);
      // Compares the object that handles the event, not the one hit: a click on a caption inside a
      // button counts as reaching the button if the button handles it. Handling either press or
      // click is enough.
      if (hit != nullptr && (ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit) == target ||
                             ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit) == target))
        continue;
      // A blocker over the whole screen is a modal backdrop: what is behind it is out of reach on purpose.
      if (hit != nullptr && CoversScreen(hit)) continue;
      char at[48];
      std::snprintf(at, sizeof at, "a click at (%.0f,%.0f) ", c.centre.x, c.centre.y);
      std::string other = hit != nullptr ? paths.Of(hit) : "";
      Add(ScreenFindingKind::Unreachable, target, other, c.rect, 0,
          std::string(at) + (hit != nullptr ? "reaches " + other : "reaches nothing"));
    }
  }

  // Whether the object's rectangle spans the picture, give or take the tolerance: with 1920 pixels
  // and a tolerance of 2, a span from 1 to 1919 passes. Objects without a rectangle or a canvas,
  // and those on a world canvas, do not count.
  bool CoversScreen(GameObject* object) const {
    auto* rt = dynamic_cast<RectTransform*>(object->transform());
    if (rt == nullptr) return false;
    std::array<Vector3, 4> corners;
    rt->GetWorldCorners(corners);
    Box box;
    for (const Vector3& c : corners) box.Add(Vector2(c.x, c.y));
    const float tol = options.tolerance;
    const Canvas* canvas = rt->gameObject()->GetComponentInParent<Canvas>();
    if (canvas == nullptr) return false;
    if (!DrawnAsOverlay(*canvas)) {
      // A camera's canvas: its world corners are pixels once that camera projects them.
      const Canvas* root = canvas->rootCanvas();
      if (root->renderMode() != RenderMode::ScreenSpaceCamera || !root->worldCamera) return false;
      // The box held world units; it is emptied so that only projected corners go into it.
      box = Box();
      for (const Vector3& c : corners) {
        const Vector3 pixel = root->worldCamera->WorldToScreenPoint(c);
        box.Add(Vector2(pixel.x, pixel.y));
      }
    }
    return box.x0 <= tol && box.y0 <= tol && box.x1 >= picture.width - tol && box.y1 >= picture.height - tol;
  }

  // Measures controls by their rectangle and texts by their visible glyphs, so a large text
  // rectangle that hangs over the edge with its glyphs inside is no finding.
  void OffScreen() {
    const Box screen{0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)};
    const auto check = [&](GameObject* object, const Box& box, const char* what) {
      if (box.empty()) return;
      const float tol = options.tolerance;
      float worst = 0;
      const std::string detail = SidesPast(screen, box, tol, worst);
      if (detail.empty()) return;
      // Decides the wording only; `worst` is the farthest reach in both cases.
      const bool gone = box.Intersect(screen).empty();
      Add(ScreenFindingKind::OffScreen, object, "", box, worst,
          std::string(what) + (gone ? " wholly outside the screen: " : " reach ") + detail + " of the screen " +
              Where(box));
    };
    for (const ControlItem& c : scan.controls) check(c.control->gameObject(), c.rect, "the control's rect");
    for (const TextItem& t : scan.texts)
      if (!t.world) check(t.object, t.glyphs, "the glyphs");
  }

  // Looks for drawn objects made in a scene that is gone, such as those moved elsewhere and never
  // destroyed.
  void StaleScenes() {
    std::vector<uint32_t> loaded;
    for (const auto& scene : detail::CurrentWorld().scenes) loaded.push_back(scene->handle);
    const auto live = [&](uint32_t handle) {
      return std::find(loaded.begin(), loaded.end(), handle) != loaded.end();
    };
    std::unordered_map<GameObject*, bool> reported;
    for (GameObject* object : scan.drawn) {
      // The walk goes on to the root and keeps the last match, so one leftover tree is named by
      // its top object even when live objects lie between.
      GameObject* gone = nullptr;  // the topmost object of a scene that is no longer loaded
      for (Transform* t = object->transform(); t != nullptr; t = t->parent())
        if (!live(t->gameObject()->madeInScene())) gone = t->gameObject();
      // Many drawn objects can share that top object; emplace succeeds only for the first, which
      // gives one finding per tree.
      if (gone == nullptr || !reported.emplace(gone, true).second) continue;
      // Stays empty for an object without a RectTransform, and the finding then carries an empty
      // rectangle.
      Box box;
      if (auto* rt = dynamic_cast<RectTransform*>(gone->transform())) {
        std::array<Vector3, 4> corners;
        rt->GetWorldCorners(corners);
        for (const Vector3& c : corners) box.Add(Vector2(c.x, c.y));
      }
      // The scene is no longer in the loaded list, so its name is looked up by the handle the
      // object kept.
      const std::string scene = Scene::NameOf(gone->madeInScene());
      Add(ScreenFindingKind::StaleScene, gone, scene, box, 0,
          "still drawn, made in the scene " + scene + ", which is no longer loaded");
    }
  }
};

}  // namespace

std::string_view ScreenFindingKindName(ScreenFindingKind kind) {
  // A value outside the table gives "unknown" instead of reading past its end.
  const auto k = static_cast<std::size_t>(kind);
  return k < kKindNames.size() ? kKindNames[k] : std::string_view("unknown");
}

bool ParseScreenFindingKind(std::string_view name, ScreenFindingKind& kind) {
  // The name has to match exactly, case included; when none does, `kind` is left as it was.
  for (std::size_t k = 0; k < kKindNames.size(); ++k)
    if (kKindNames[k] == name) return kind = static_cast<ScreenFindingKind>(k), true;
  return false;
}

std::string ScreenFinding::ToString() const {
  return std::string(ScreenFindingKindName(kind)) + " " + path + ": " + detail;
}

float ContrastRatio(Color32 a, Color32 b) {
  // The order of the arguments does not matter. Equal colours give 1, black and white 1.05 / 0.05
  // = 21; the added 0.05 also keeps the divisor above zero.
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

namespace detail {

std::vector<GameObject*> FirstRaycastHits(const std::vector<Vector2>& points) {
  // One list serves all the points, so the hierarchy is walked once.
  FirstHits first;
  std::vector<GameObject*> out;
  out.reserve(points.size());
  // A miss adds a null, which keeps the results in step with the points.
  for (Vector2 p : points) out.push_back(first.At(p));
  return out;
}

}  // namespace detail

std::vector<ScreenFinding> CheckScreen(const ScreenPicture& picture, const ScreenCheckOptions& options) {
  Checker checker{picture, options, ScanCanvases(), {}, {}, {}};
  if (picture.pixels == nullptr || picture.width <= 0 || picture.height <= 0) return {};
  // Built only now because it refers to the occluders inside `checker`, which must not move from
  // here on.
  checker.occlusion.emplace(checker.scan.occluders, picture.width, picture.height);
  // Must run before the checks: they read the glyph boxes and lists that it trims.
  checker.DropHidden();
  checker.Overflow();
  checker.Overlap();
  checker.Contrast();
  checker.Reach();
  checker.OffScreen();
  checker.StaleScenes();
  // `out` is a member, not a local variable, so without the move it would be copied.
  return std::move(checker.out);
}

}  // namespace engine
