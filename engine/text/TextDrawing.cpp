/*
 * Draws label meshes and plain text into a pixel target, for cameras and for overlays without one.
 * A source registered with the cameras collects visible world labels and text meshes as sortable
 * draws, whose callbacks run later. Glyphs go through DrawKept, which compares the bytes of all
 * inputs with those of the last drawing and places the glyphs again only if something differs;
 * either way it blends the kept pixels. Sprites skip that cache and are filled directly on each
 * draw. Anything that affects how glyphs look must therefore be among the inputs given to
 * DrawKept.
 */
#include "engine/text/TextDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/input/Utf8.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/World.h"
#include "engine/text/FontFace.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/Mesh.h"
#include "engine/text/RichText.h"
#include "engine/text/TextMesh.h"

namespace engine::detail {
namespace {

// A label's uv addresses a 16 x 16 grid of cells, which is why it can tell apart only 256 codes.
constexpr int kAtlasCells = 16;
// A text mesh's font size when it names none, and world units per point of it.
constexpr float kTextMeshDefaultSize = 13.0f;
constexpr float kTextMeshUnitsPerPoint = 0.1f;

// Characters that take up room in a line but get no quad: control codes, the various spaces and
// the byte-order mark. Code 0 counts as blank too.
bool IsBlank(char32_t c) {
  return c <= 0x20 || c == 0x7F || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000 || c == 0xFEFF;
}

// Length of a quad's edge in whole pixels, measured along the edge so that rotated text keeps its
// size: from (0, 0) to (3, 4) gives 5. Never below 1, so a tiny glyph still asks for a valid cell.
int CellSide(Vector2 a, Vector2 b) {
  const float d = std::hypot(b.x - a.x, b.y - a.y);
  return std::max(1, static_cast<int>(std::lround(d)));
}

// One corner that cannot be projected drops the whole quad; the pixels written before it are then
// meaningless.
bool Project(const TextPlacement& placement, const Vector3 local[4], Vector2 pixel[4]) {
  for (int k = 0; k < 4; ++k)
    if (!placement.ToPixel(local[k], pixel[k])) return false;
  return true;
}

// Views a vector's storage as bytes without copying, so the vector must outlive the span and stay
// unresized. Element types need to be free of padding, or equal values could compare as different.
template <class T>
std::span<const std::byte> Bytes(const std::vector<T>& values) {
  return std::as_bytes(std::span<const T>(values));
}

template <class T>
std::span<const std::byte> Bytes(const T& value) {
  return std::as_bytes(std::span<const T>(&value, 1));
}

// Everything the placement of a point depends on.
struct PlacementKey {
  // Floats 0-15 hold the object matrix, 16-31 and 32-47 the two camera matrices, and 48-53 the
  // pixel rectangle and clip planes. With one element type there is no padding to upset the byte
  // comparison.
  float values[16 * 3 + 6] = {};

  explicit PlacementKey(const TextPlacement& p) {
    std::copy(std::begin(p.toWorld.m), std::end(p.toWorld.m), values);
    // Without a camera the remaining floats stay zero, so overlay keys differ by the object matrix
    // alone.
    if (p.view == nullptr) return;
    const CameraView& v = *p.view;
    std::copy(std::begin(v.worldToClip.m), std::end(v.worldToClip.m), values + 16);
    std::copy(std::begin(v.worldToView.m), std::end(v.worldToView.m), values + 32);
    const float rest[6] = {v.pixelRect.x,      v.pixelRect.y, v.pixelRect.width,
                           v.pixelRect.height, v.nearPlane,   v.farPlane};
    std::copy(std::begin(rest), std::end(rest), values + 48);
  }
};

// A glyph as placed in the target: its quad (bottom-left, top-left, top-right, bottom-right, target
// pixels), each corner's place in the glyph's cell (0..1 on each axis), and its colours.
struct PlacedGlyph {
  Vector2 corner[4];
  Vector2 cell[4];
  Color32 colour[4];
  char32_t code = 0;
  bool bold = false, italic = false;
};

// Converting a float outside int's range is undefined, and corners close to the camera can project
// very far out, so the value is limited first.
int PixelCoord(float v) { return static_cast<int>(std::clamp(v, -1e9f, 1e9f)); }

void KeepGlyph(PixelKeeper& keeper, PixelBox clip, const PlacedGlyph& g) {
  // Corners 0 to 3 are the bottom edge and 0 to 1 the left one. Asking for a cell of that size
  // gives about one texel per pixel: a 12 x 18 pixel quad requests a 12 x 18 cell.
  const int width = CellSide(g.corner[0], g.corner[3]), height = CellSide(g.corner[0], g.corner[1]);
  const GlyphCell& glyph = GlyphCache::Get().Cell(g.code, width, height, g.bold, g.italic);
  TexelSource texels;
  texels.coverage = glyph.coverage.data();
  texels.width = glyph.width;
  texels.height = glyph.height;
  // The texel limits are inclusive, hence the minus one.
  texels.maxX = glyph.width - 1;
  texels.maxY = glyph.height - 1;
  PixelQuad quad;
  for (int k = 0; k < 4; ++k) {
    quad.corner[k] = g.corner[k];
    // Scales by the size of the cell that came back, not by the size requested.
    quad.texel[k] = Vector2(g.cell[k].x * glyph.width, g.cell[k].y * glyph.height);
    quad.colour[k] = g.colour[k];
  }
  keeper.Quad(clip, quad, &texels);
}

// In place, the glyphs are first laid out in a box of pixels; past this many, in drawing order.
constexpr long long kMostPlacedPixels = 2048 * 2048;

// The glyphs' pixels, kept in place unless two glyphs draw the same pixel (a script moved one onto
// another) or they spread too far.
void KeepGlyphs(const std::vector<PlacedGlyph>& glyphs, DrawTarget target, PixelBox clip, KeptPixels& kept) {
  // Starts from the opposite edges of the clip, so the first corner already narrows it. It also
  // makes glyphs wholly outside give an empty box: with a clip of 0 to 100 and a glyph at 120 to
  // 130, reach becomes 100 to 130 and the box 100 to 100.
  PixelBox reach{clip.x1, clip.y1, clip.x0, clip.y0};
  for (const PlacedGlyph& g : glyphs)
    for (const Vector2& p : g.corner) {
      reach.x0 = std::min(reach.x0, PixelCoord(std::floor(p.x)));
      reach.y0 = std::min(reach.y0, PixelCoord(std::floor(p.y)));
      reach.x1 = std::max(reach.x1, PixelCoord(std::ceil(p.x)));
      reach.y1 = std::max(reach.y1, PixelCoord(std::ceil(p.y)));
    }
  const PixelBox box{std::max(reach.x0, clip.x0), std::max(reach.y0, clip.y0), std::min(reach.x1, clip.x1),
                     std::min(reach.y1, clip.y1)};
  // Widened before multiplying so that the area cannot overflow int. A 3000 x 1500 box has
  // 4,500,000 pixels, above the limit of 4,194,304, and goes straight to drawing order.
  const bool spread = static_cast<long long>(box.x1 - box.x0) * (box.y1 - box.y0) > kMostPlacedPixels;
  // Normally tries in place first and repeats in drawing order if Finish refuses the result. Each
  // try uses a new keeper, so nothing collected by the first is carried over.
  for (const bool drawingOrder : {spread, true}) {
    PixelKeeper keeper(target, box, drawingOrder);
    for (const PlacedGlyph& g : glyphs) KeepGlyph(keeper, clip, g);
    if (keeper.Finish(kept)) return;
  }
}

// Blends what `text` kept when it was last drawn from these inputs; else places its glyphs anew
// through place(glyphs) and keeps them.
template <class PlaceGlyphs>
void DrawKept(const void* text, const TextPlacement& placement, DrawTarget target, PixelBox clip,
              std::initializer_list<std::span<const std::byte>> textInputs, PlaceGlyphs&& place) {
  if (target.pixels == nullptr) return;
  const PlacementKey key(placement);
  // The clip and target size belong to the key because the kept pixels are already clipped to
  // them.
  const int frame[6] = {target.width, target.height, clip.x0, clip.y0, clip.x1, clip.y1};
  // These spans point at the locals above and at the caller's buffers, all of which live until
  // this function returns.
  std::vector<std::span<const std::byte>> inputs{Bytes(key), Bytes(frame)};
  inputs.insert(inputs.end(), textInputs.begin(), textInputs.end());
  GlyphCache& cache = GlyphCache::Get();
  // Kept separately for each text, camera and target size, so two cameras showing the same label
  // do not displace each other's pixels on every frame.
  KeptText& kept = cache.Kept(text, placement.view != nullptr ? placement.view->camera : nullptr, target.width,
                              target.height);
  if (!kept.Matches(inputs)) {
    kept.Reset(inputs);
    std::vector<PlacedGlyph> glyphs;
    place(glyphs);
    KeepGlyphs(glyphs, target, clip, kept.pixels);
    // Comes after the glyphs are kept, since only then is the entry's new content known to the
    // cache.
    cache.Recount(kept);
  }
  BlendKept(target, kept.pixels);
}

struct TextMeshes : WorldModule {
  std::vector<Ref<TextMesh>> awake;
};

// The text meshes FindObjectsOfType would give (on active objects, in instance-id order), from the
// awake ones: a text mesh on an active object has woken.
std::vector<TextMesh*> ActiveTextMeshes() {
  auto& awake = CurrentWorld().Module<TextMeshes>().awake;
  // Dead references go first, because the loop below dereferences each entry without testing it.
  std::erase_if(awake, [](const Ref<TextMesh>& mesh) { return !mesh; });
  std::vector<TextMesh*> out;
  for (const Ref<TextMesh>& mesh : awake)
    if (mesh->gameObject()->activeInHierarchy()) out.push_back(mesh.get());
  std::sort(out.begin(), out.end(),
            [](const TextMesh* a, const TextMesh* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  return out;
}

// World labels and text meshes among the camera's sprites.
void WorldTextSource(const CameraView& view, std::vector<SortedDraw>& out) {
  for (RichText* label : EnabledLabels()) {
    // Canvas labels are left out here, as this source serves just the text that stands among a
    // camera's sprites.
    if (dynamic_cast<WorldRichText*>(label) == nullptr || !label->isActiveAndEnabled()) continue;
    if (!view.Sees(label->gameObject()->layer)) continue;
    const auto* renderer = label->GetComponent<MeshRenderer>();
    if (renderer == nullptr || !renderer->enabled()) continue;
    const Matrix4x4 toWorld = label->transform()->localToWorldMatrix();
    // The draw runs after collection, when the label may be gone, so the callback holds a
    // reference and tests it. It copies the view as well, so &view points at the callback's own
    // copy.
    Ref<RichText> ref(label);
    out.push_back({renderer->sortingLayerID, renderer->sortingOrder,
                   view.SortDistance(label->transform()->position()), renderer->GetInstanceID(),
                   [ref, toWorld, view](DrawTarget target) {
                     if (!ref) return;
                     DrawLabelMesh(ref->textInfo(), TextPlacement{toWorld, &view}, 1.0f, target, view.viewport);
                   }});
  }
  for (TextMesh* mesh : ActiveTextMeshes()) {
    if (mesh->text.empty() || !view.Sees(mesh->gameObject()->layer)) continue;
    const auto* renderer = mesh->GetComponent<MeshRenderer>();
    if (renderer == nullptr || !renderer->enabled()) continue;
    // World units per em: fontSize 0 with characterSize 1 gives 13 * 1 * 0.1 = 1.3, and fontSize
    // 20 with characterSize 0.5 gives 1.
    const float size = (mesh->fontSize > 0 ? static_cast<float>(mesh->fontSize) : kTextMeshDefaultSize) *
                       mesh->characterSize * kTextMeshUnitsPerPoint;
    // The empty area puts the anchor point at the object's origin, and the em size serves as line
    // height too.
    std::vector<PlainGlyph> glyphs = LayOutPlainText(mesh->text, size, size, Rect(0, 0, 0, 0), mesh->anchor,
                                                     PlayerFontFaces().get());
    const Matrix4x4 toWorld = mesh->transform()->localToWorldMatrix();
    const Color32 colour(mesh->color);
    // The glyphs are laid out now and moved into the callback, which needs the mesh's address
    // merely to find its kept pixels.
    out.push_back({renderer->sortingLayerID, renderer->sortingOrder,
                   view.SortDistance(mesh->transform()->position()), renderer->GetInstanceID(),
                   [text = static_cast<const void*>(mesh), glyphs = std::move(glyphs), toWorld, view,
                    colour](DrawTarget target) {
                     DrawPlainGlyphs(text, glyphs, TextPlacement{toWorld, &view}, colour, target, view.viewport);
                   }});
  }
}

}  // namespace

// The font material's glyphs and the sprite materials' pictures of a label.
void DrawLabelSprites(const TextInfo& info, const TextPlacement& placement, uint8_t alphaByte, DrawTarget target,
                      PixelBox clip);
void DrawLabelGlyphs(const TextInfo& info, const TextPlacement& placement, float alpha, DrawTarget target,
                     PixelBox clip);

void AddAwakeTextMesh(TextMesh* mesh) { CurrentWorld().Module<TextMeshes>().awake.emplace_back(mesh); }

bool TextPlacement::ToPixel(Vector3 local, Vector2& pixel) const {
  const Vector3 world = toWorld.MultiplyPoint3x4(local);
  if (view != nullptr) return view->ToPixel(world, pixel);
  // Without a camera, world x and y already are target pixels, and z is ignored.
  pixel = Vector2(world.x, world.y);
  return true;
}

void DrawLabelMesh(const TextInfo& info, const TextPlacement& placement, float alpha, DrawTarget target,
                   PixelBox clip) {
  // Glyphs come first, so sprites land on top where they overlap. DrawKept tests for a null target
  // itself; the sprites rely on the test below.
  DrawLabelGlyphs(info, placement, alpha, target, clip);
  if (target.pixels != nullptr) DrawLabelSprites(info, placement, Color32::ToByte(alpha), target, clip);
}

void DrawLabelGlyphs(const TextInfo& info, const TextPlacement& placement, float alpha, DrawTarget target,
                     PixelBox clip) {
  // Record 0 belongs to the font material; the later records are left to DrawLabelSprites.
  if (info.meshInfo.empty() || !info.meshInfo[0].mesh) return;
  const Mesh& mesh = *info.meshInfo[0].mesh;
  // The shortest buffer decides and an incomplete quad is dropped: 10 vertices make 2 quads. The
  // second uv set is not counted, since its absence just means plain style.
  const std::size_t quads = std::min({mesh.vertices.size(), mesh.uv.size(), mesh.colors32.size()}) / 4;
  if (quads == 0) return;
  // The uv names the character only modulo 256; the text info gives the whole code of each quad.
  std::vector<char32_t> codes(quads, 0);
  for (const CharacterInfo& c : info.characterInfo)
    if (c.isVisible && c.materialReferenceIndex == 0 && c.vertexIndex >= 0 &&
        static_cast<std::size_t>(c.vertexIndex / 4) < quads)
      codes[static_cast<std::size_t>(c.vertexIndex / 4)] = c.character;
  // Alpha is baked into the kept colours, so it is part of the inputs and a fading label has its
  // glyphs placed again at each new alpha byte.
  const uint8_t alphaByte = Color32::ToByte(alpha);
  const uint32_t sizes[5] = {static_cast<uint32_t>(mesh.vertices.size()), static_cast<uint32_t>(mesh.uv.size()),
                             static_cast<uint32_t>(mesh.uv2.size()), static_cast<uint32_t>(mesh.colors32.size()),
                             alphaByte};
  DrawKept(&info, placement, target, clip,
           {Bytes(sizes), Bytes(codes), Bytes(mesh.vertices), Bytes(mesh.uv), Bytes(mesh.uv2),
            Bytes(mesh.colors32)},
           [&](std::vector<PlacedGlyph>& glyphs) {
             glyphs.reserve(quads);
             const float step = 1.0f / kAtlasCells;
             for (std::size_t q = 0; q < quads; ++q) {
               const std::size_t v = q * 4;
               const Vector4 origin = mesh.uv[v];
               // Rounds to the nearest cell, which absorbs small float errors: u = 0.3125 divided
               // by 0.0625 is column 5, and with row 4 the code is 4 * 16 + 5 = 69, 'E'.
               const int column = std::clamp(static_cast<int>(std::lround(origin.x / step)), 0, kAtlasCells - 1);
               const int row = std::clamp(static_cast<int>(std::lround(origin.y / step)), 0, kAtlasCells - 1);
               const char32_t cellCode = static_cast<char32_t>(row * kAtlasCells + column);
               // The full code is used only if it agrees with the cell. For U+20AC, 8364 % 256 =
               // 172, so cell 172 confirms it; if the uv was changed to another cell, that cell's
               // code is drawn instead.
               const char32_t code = codes[q] % 256 == cellCode ? codes[q] : cellCode;
               if (IsBlank(code)) continue;
               PlacedGlyph g;
               if (!Project(placement, &mesh.vertices[v], g.corner)) continue;
               for (int k = 0; k < 4; ++k) {
                 // Position inside the cell as a fraction: u = 0.34375 in column 5 is (0.34375 -
                 // 0.3125) / 0.0625 = 0.5. Corners trimmed or shifted within the cell thus show
                 // the matching part of the glyph.
                 g.cell[k] = Vector2((mesh.uv[v + k].x - static_cast<float>(column) * step) / step,
                                     (mesh.uv[v + k].y - static_cast<float>(row) * step) / step);
                 g.colour[k] = mesh.colors32[v + k];
                 // Adding 127 before dividing rounds to nearest: 200 at alpha 128 gives (25600 +
                 // 127) / 255 = 100.
                 if (alphaByte != 255)
                   g.colour[k].a = static_cast<uint8_t>((g.colour[k].a * alphaByte + 127) / 255);
               }
               // Style is read from the quad's first vertex alone, with x for bold and y for
               // italic.
               const Vector2 style = v < mesh.uv2.size() ? mesh.uv2[v] : Vector2();
               g.code = code;
               g.bold = style.x > 0.5f;
               g.italic = style.y > 0.5f;
               glyphs.push_back(g);
             }
           });
}

// The sprites of a label's sprite materials, from each asset's sheet, drawn as their quads stand.
void DrawLabelSprites(const TextInfo& info, const TextPlacement& placement, uint8_t alphaByte, DrawTarget target,
                      PixelBox clip) {
  for (std::size_t k = 1; k < info.meshInfo.size(); ++k) {
    const MeshInfo& record = info.meshInfo[k];
    const SpriteAsset* asset = record.spriteAsset;
    if (asset == nullptr || !record.mesh) continue;
    const Texture2D* sheet = asset->spriteSheet.get();
    if (sheet == nullptr || sheet->width() <= 0 || sheet->height() <= 0 || sheet->data() == nullptr) continue;
    const Mesh& mesh = *record.mesh;
    const std::size_t quads = std::min({mesh.vertices.size(), mesh.uv.size(), mesh.colors32.size()}) / 4;
    // The uv names the sprite only modulo 256; the text info gives the whole index of each quad.
    std::vector<int> sprites(quads, -1);
    for (const CharacterInfo& c : info.characterInfo)
      if (c.isVisible && c.materialReferenceIndex == static_cast<int>(k) && c.vertexIndex >= 0 &&
          static_cast<std::size_t>(c.vertexIndex / 4) < quads)
        sprites[static_cast<std::size_t>(c.vertexIndex / 4)] = c.spriteIndex;
    const float step = 1.0f / kAtlasCells;
    for (std::size_t q = 0; q < quads; ++q) {
      const int index = sprites[q];
      // Quads that no visible character claims still hold -1 and are skipped. Unlike glyphs,
      // sprites have no fallback to the cell in the uv.
      if (index < 0 || static_cast<std::size_t>(index) >= asset->sprites.size()) continue;
      Rect rect = asset->sprites[static_cast<std::size_t>(index)].rect;
      // A sprite without a usable rectangle shows the whole sheet; the negated test also catches
      // NaN sizes.
      if (!(rect.width > 0 && rect.height > 0))
        rect = Rect(0, 0, static_cast<float>(sheet->width()), static_cast<float>(sheet->height()));
      const std::size_t v = q * 4;
      PixelQuad quad;
      if (!Project(placement, &mesh.vertices[v], quad.corner)) continue;
      const Vector4 origin = mesh.uv[v];
      // Here column and row are the uv of the cell's corner, not cell numbers as in
      // DrawLabelGlyphs: u = 0.13 rounds to cell 2 and gives 0.125.
      const float column = std::floor(origin.x / step + 0.5f) * step,
                  row = std::floor(origin.y / step + 0.5f) * step;
      for (int c = 0; c < 4; ++c) {
        const Vector4 uv = mesh.uv[v + static_cast<std::size_t>(c)];
        // Stretches the cell over the sprite's rectangle: halfway across a cell, a sprite at x 32
        // with width 64 is sampled at 64.
        quad.texel[c] = Vector2(rect.x + (uv.x - column) / step * rect.width,
                                rect.y + (uv.y - row) / step * rect.height);
        quad.colour[c] = mesh.colors32[v + static_cast<std::size_t>(c)];
        if (alphaByte != 255) quad.colour[c].a = static_cast<uint8_t>((quad.colour[c].a * alphaByte + 127) / 255);
      }
      TexelSource source;
      source.colour = sheet->data();
      source.width = sheet->width();
      source.height = sheet->height();
      // Inclusive limits that keep sampling off neighbouring sprites: x 32 with width 64 allows
      // texels 32 to 95. Clamping the maximum to at least the minimum leaves one texel even for a
      // rectangle outside the sheet.
      source.minX = std::clamp(static_cast<int>(std::floor(rect.x)), 0, source.width - 1);
      source.minY = std::clamp(static_cast<int>(std::floor(rect.y)), 0, source.height - 1);
      source.maxX = std::clamp(static_cast<int>(std::ceil(rect.xMax())) - 1, source.minX, source.width - 1);
      source.maxY = std::clamp(static_cast<int>(std::ceil(rect.yMax())) - 1, source.minY, source.height - 1);
      FillQuad(target, clip, quad, &source);
    }
  }
}

std::vector<PlainGlyph> LayOutPlainText(std::string_view utf8, float size, float lineHeight, Rect area,
                                        TextAnchor anchor, const FontFaceSet* faces) {
  // Begins with one line, so empty text still has the height of a line, and a trailing newline
  // adds an empty line that counts in the block's height.
  std::vector<std::u32string> lines(1);
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c == U'\n') {
      lines.emplace_back();
    } else if (c != U'\r') {
      lines.back().push_back(c);
    }
  }
  const FontFace* face = FaceFor(faces, false);
  // Without a face, these stand in as ascender and descender in ems, together one em high.
  const float ascender = face != nullptr ? face->ascender() : 0.8f;
  const float descender = face != nullptr ? face->descender() : -0.2f;
  const int a = static_cast<int>(anchor);
  // The anchor's column and row become 0, 0.5 or 1, the share of the free space placed to the left
  // of a line and above the block.
  const float across = static_cast<float>(a % 3) * 0.5f, down = static_cast<float>(a / 3) * 0.5f;
  const float blockHeight = static_cast<float>(lines.size()) * lineHeight;
  // The block's top edge: at the area's top, middle or bottom, less what the block needs there.
  float top = area.yMax() - (area.height - blockHeight) * down;
  // With no height the block is arranged around a point: two lines of 1.3 anchored in the middle
  // start 1.3 above it, a lower anchor puts all 2.6 above, an upper one none.
  if (area.height == 0) top = area.y + blockHeight * down;
  std::vector<PlainGlyph> out;
  for (const std::u32string& line : lines) {
    const float width = PlainLineWidth(faces, line, size);
    // Each line is aligned by its own width. In an area of zero width this shifts a centred line
    // left by half its width.
    float x = area.x + (area.width - width) * across;
    // The face's cell, ascender to descender, centred in the line.
    const float baseline = top - lineHeight + (lineHeight - (ascender - descender) * size) * 0.5f -
                           descender * size;
    char32_t previous = 0;
    for (char32_t c : line) {
      // Zero marks the start of a line, which has no pair to kern. Blanks count as the previous
      // character as well, so pairs with a space are kerned.
      if (face != nullptr && previous != 0) x += face->Kerning(previous, c) * size;
      previous = c;
      const GlyphBox box = BoxOf(faces, c, false, false);
      if (!IsBlank(c)) {
        const float x0 = x + box.left * size, x1 = x + box.right * size;
        const float y0 = baseline + box.bottom * size, y1 = baseline + box.top * size;
        out.push_back({c, {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}}});
      }
      // Outside the blank test, so spaces move the pen without producing a quad.
      x += box.advance * size;
    }
    top -= lineHeight;
  }
  return out;
}

void DrawPlainGlyphs(const void* text, const std::vector<PlainGlyph>& glyphs, const TextPlacement& placement,
                     Color32 colour, DrawTarget target, PixelBox clip) {
  // Padding would hold unspecified bytes, and equal glyphs could then fail the comparison in
  // DrawKept and be placed again on every draw.
  static_assert(sizeof(PlainGlyph) == sizeof(char32_t) + 4 * sizeof(Vector3), "glyphs compare as bytes");
  DrawKept(text, placement, target, clip, {Bytes(colour), Bytes(glyphs)}, [&](std::vector<PlacedGlyph>& placed) {
    placed.reserve(glyphs.size());
    for (const PlainGlyph& glyph : glyphs) {
      // The cell corners follow the quad's order: bottom-left, top-left, top-right, bottom-right.
      // Bold and italic keep their false defaults, so plain text is drawn upright at normal
      // weight.
      PlacedGlyph g{{}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {colour, colour, colour, colour}, glyph.code};
      if (Project(placement, glyph.corner, g.corner)) placed.push_back(g);
    }
  });
}

void RegisterWorldTextDrawing() { AddCameraDrawSource(&WorldTextSource); }

}  // namespace engine::detail
