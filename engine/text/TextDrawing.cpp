#include "engine/text/TextDrawing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/input/Utf8.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/Mesh.h"
#include "engine/text/RichText.h"
#include "engine/text/TextMesh.h"

namespace engine::detail {
namespace {

constexpr int kAtlasCells = 16;
constexpr float kAdvance = 0.5f;
// A text mesh's font size when it names none, and world units per point of it.
constexpr float kTextMeshDefaultSize = 13.0f;
constexpr float kTextMeshUnitsPerPoint = 0.1f;

bool IsBlank(char32_t c) { return c <= 0x20 || c == 0x7F || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000 || c == 0xFEFF; }

int CellSide(Vector2 a, Vector2 b) {
  const float d = std::hypot(b.x - a.x, b.y - a.y);
  return std::max(1, static_cast<int>(std::lround(d)));
}

bool Project(const LocalToPixel& toPixel, const Vector3 local[4], Vector2 pixel[4]) {
  for (int k = 0; k < 4; ++k)
    if (!toPixel(local[k], pixel[k])) return false;
  return true;
}

// World labels and text meshes among the camera's sprites.
void WorldTextSource(const CameraView& view, std::vector<SortedDraw>& out) {
  for (RichText* label : EnabledLabels()) {
    if (dynamic_cast<WorldRichText*>(label) == nullptr || !label->isActiveAndEnabled()) continue;
    if (!view.Sees(label->gameObject()->layer)) continue;
    const auto* renderer = label->GetComponent<MeshRenderer>();
    if (renderer == nullptr || !renderer->enabled()) continue;
    const Matrix4x4 toWorld = label->transform()->localToWorldMatrix();
    Ref<RichText> ref(label);
    out.push_back({renderer->sortingLayerID, renderer->sortingOrder, view.SortDistance(label->transform()->position()),
                   renderer->GetInstanceID(), [ref, toWorld, view](DrawTarget target) {
                     if (!ref) return;
                     auto toPixel = [&](Vector3 local, Vector2& pixel) {
                       return view.ToPixel(toWorld.MultiplyPoint3x4(local), pixel);
                     };
                     DrawLabelMesh(ref->textInfo(), toPixel, 1.0f, target, view.viewport);
                   }});
  }
  for (TextMesh* mesh : FindObjectsOfType<TextMesh>()) {
    if (mesh->text.empty() || !view.Sees(mesh->gameObject()->layer)) continue;
    const auto* renderer = mesh->GetComponent<MeshRenderer>();
    if (renderer == nullptr || !renderer->enabled()) continue;
    const float size = (mesh->fontSize > 0 ? static_cast<float>(mesh->fontSize) : kTextMeshDefaultSize) *
                       mesh->characterSize * kTextMeshUnitsPerPoint;
    std::vector<PlainGlyph> glyphs = LayOutPlainText(mesh->text, size, size, Rect(0, 0, 0, 0), mesh->anchor);
    const Matrix4x4 toWorld = mesh->transform()->localToWorldMatrix();
    const Color32 colour(mesh->color);
    out.push_back({renderer->sortingLayerID, renderer->sortingOrder, view.SortDistance(mesh->transform()->position()),
                   renderer->GetInstanceID(), [glyphs = std::move(glyphs), toWorld, view, colour](DrawTarget target) {
                     auto toPixel = [&](Vector3 local, Vector2& pixel) {
                       return view.ToPixel(toWorld.MultiplyPoint3x4(local), pixel);
                     };
                     DrawPlainGlyphs(glyphs, toPixel, colour, target, view.viewport);
                   }});
  }
}

}  // namespace

void DrawGlyph(DrawTarget target, PixelBox clip, const Vector2 corner[4], const Vector2 cell[4], char32_t code, bool bold,
               bool italic, const Color32 colour[4]) {
  const int width = CellSide(corner[0], corner[3]), height = CellSide(corner[0], corner[1]);
  const GlyphCell& glyph = GlyphCache::Get().Cell(code, width, height, bold, italic);
  TexelSource texels;
  texels.coverage = glyph.coverage.data();
  texels.width = glyph.width;
  texels.height = glyph.height;
  texels.maxX = glyph.width - 1;
  texels.maxY = glyph.height - 1;
  PixelQuad quad;
  for (int k = 0; k < 4; ++k) {
    quad.corner[k] = corner[k];
    quad.texel[k] = Vector2(cell[k].x * glyph.width, cell[k].y * glyph.height);
    quad.colour[k] = colour[k];
  }
  FillQuad(target, clip, quad, &texels);
}

void DrawLabelMesh(const TextInfo& info, const LocalToPixel& toPixel, float alpha, DrawTarget target, PixelBox clip) {
  if (info.meshInfo.empty() || !info.meshInfo[0].mesh) return;
  const Mesh& mesh = *info.meshInfo[0].mesh;
  const std::size_t quads = std::min({mesh.vertices.size(), mesh.uv.size(), mesh.colors32.size()}) / 4;
  if (quads == 0) return;
  // The uv names the character only modulo 256; the text info gives the whole code of each quad.
  std::vector<char32_t> codes(quads, 0);
  for (const CharacterInfo& c : info.characterInfo)
    if (c.isVisible && c.materialReferenceIndex == 0 && c.vertexIndex >= 0 &&
        static_cast<std::size_t>(c.vertexIndex / 4) < quads)
      codes[static_cast<std::size_t>(c.vertexIndex / 4)] = c.character;
  const float step = 1.0f / kAtlasCells;
  const uint8_t alphaByte = Color32::ToByte(alpha);
  for (std::size_t q = 0; q < quads; ++q) {
    const std::size_t v = q * 4;
    const Vector4 origin = mesh.uv[v];
    const int column = std::clamp(static_cast<int>(std::lround(origin.x / step)), 0, kAtlasCells - 1);
    const int row = std::clamp(static_cast<int>(std::lround(origin.y / step)), 0, kAtlasCells - 1);
    const char32_t cellCode = static_cast<char32_t>(row * kAtlasCells + column);
    const char32_t code = codes[q] % 256 == cellCode ? codes[q] : cellCode;
    if (IsBlank(code)) continue;
    Vector3 local[4];
    Vector2 pixel[4], cell[4];
    Color32 colour[4];
    for (int k = 0; k < 4; ++k) {
      local[k] = mesh.vertices[v + k];
      cell[k] = Vector2((mesh.uv[v + k].x - static_cast<float>(column) * step) / step,
                        (mesh.uv[v + k].y - static_cast<float>(row) * step) / step);
      colour[k] = mesh.colors32[v + k];
      if (alphaByte != 255) colour[k].a = static_cast<uint8_t>((colour[k].a * alphaByte + 127) / 255);
    }
    if (!Project(toPixel, local, pixel)) continue;
    const Vector2 style = v < mesh.uv2.size() ? mesh.uv2[v] : Vector2();
    DrawGlyph(target, clip, pixel, cell, code, style.x > 0.5f, style.y > 0.5f, colour);
  }
}

std::vector<PlainGlyph> LayOutPlainText(std::string_view utf8, float size, float lineHeight, Rect area, TextAnchor anchor) {
  std::vector<std::u32string> lines(1);
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c == U'\n') {
      lines.emplace_back();
    } else if (c != U'\r') {
      lines.back().push_back(c);
    }
  }
  const int a = static_cast<int>(anchor);
  const float across = static_cast<float>(a % 3) * 0.5f, down = static_cast<float>(a / 3) * 0.5f;
  const float blockHeight = static_cast<float>(lines.size()) * lineHeight;
  // The block's top edge: at the area's top, middle or bottom, less what the block needs there.
  float top = area.yMax() - (area.height - blockHeight) * down;
  if (area.height == 0) top = area.y + blockHeight * down;
  std::vector<PlainGlyph> out;
  for (const std::u32string& line : lines) {
    const float width = static_cast<float>(line.size()) * kAdvance * size;
    float x = area.x + (area.width - width) * across;
    const float baseline = top - lineHeight + (lineHeight - size) * 0.5f + 0.2f * size;
    for (char32_t c : line) {
      const float advance = kAdvance * size;
      if (!IsBlank(c)) {
        const float bottom = baseline - 0.2f * size, cellTop = baseline + 0.8f * size;
        out.push_back({c, {{x, bottom, 0}, {x, cellTop, 0}, {x + advance, cellTop, 0}, {x + advance, bottom, 0}}});
      }
      x += advance;
    }
    top -= lineHeight;
  }
  return out;
}

void DrawPlainGlyphs(const std::vector<PlainGlyph>& glyphs, const LocalToPixel& toPixel, Color32 colour,
                     DrawTarget target, PixelBox clip) {
  static const Vector2 kCell[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const Color32 colours[4] = {colour, colour, colour, colour};
  for (const PlainGlyph& glyph : glyphs) {
    Vector2 pixel[4];
    if (!Project(toPixel, glyph.corner, pixel)) continue;
    DrawGlyph(target, clip, pixel, kCell, glyph.code, false, false, colours);
  }
}

void RegisterWorldTextDrawing() { AddCameraDrawSource(&WorldTextSource); }

}  // namespace engine::detail
