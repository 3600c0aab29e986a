#pragma once
// Text into pixels: a label's font mesh as it stands (after any vertex-data update), and the fixed-metric
// plain text of the legacy label and the world text mesh. Each glyph is drawn from the glyph cache
// into the quad its layout gave it. World labels and text meshes draw among a camera's sprites by
// their renderer's sorting. Engine-internal.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Compositor.h"
#include "engine/text/TextAnchor.h"
#include "engine/text/TextInfo.h"

namespace engine::detail {

// A point of the text's local space in target pixels; false when it cannot be placed.
using LocalToPixel = std::function<bool(Vector3 local, Vector2& pixel)>;

// One glyph into the quad `corner` (bottom-left, top-left, top-right, bottom-right, target pixels);
// `cell` holds each corner's place in the glyph's cell, 0..1 on each axis.
void DrawGlyph(DrawTarget target, PixelBox clip, const Vector2 corner[4], const Vector2 cell[4], char32_t code, bool bold,
               bool italic, const Color32 colour[4]);

// The font material's mesh of a label, its alpha scaled by `alpha`.
void DrawLabelMesh(const TextInfo& info, const LocalToPixel& toPixel, float alpha, DrawTarget target, PixelBox clip);

struct PlainGlyph {
  char32_t code;
  // Bottom-left, top-left, top-right, bottom-right in local units.
  Vector3 corner[4];
};

// Plain text by the fixed metrics (advance 0.5 size, line `lineHeight`), lines split at '\n', placed
// in `area` by `anchor`. Spaces take room but give no glyph.
std::vector<PlainGlyph> LayOutPlainText(std::string_view utf8, float size, float lineHeight, Rect area, TextAnchor anchor);

// Draws plain glyphs in one colour.
void DrawPlainGlyphs(const std::vector<PlainGlyph>& glyphs, const LocalToPixel& toPixel, Color32 colour,
                     DrawTarget target, PixelBox clip);

// Adds the camera draw source of world labels and text meshes (once).
void RegisterWorldTextDrawing();

}  // namespace engine::detail
