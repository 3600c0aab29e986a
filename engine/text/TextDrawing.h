#pragma once
// Text into pixels: a label's font mesh as it stands (after any vertex-data update), and the plain text of the
// legacy label and the world text mesh. Each glyph is drawn from the glyph cache into the quad its layout gave it.
// World labels and text meshes draw among a camera's sprites by their renderer's sorting. Engine-internal.

#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Compositor.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextAnchor.h"
#include "engine/text/TextInfo.h"

namespace engine {
class TextMesh;
}

namespace engine::detail {

// Where a text's local points land in target pixels: through its object's matrix into the world, then
// through a camera or, with none (screen-space overlays), world units being the target's pixels.
struct TextPlacement {
  Matrix4x4 toWorld;
  const CameraView* view = nullptr;

  // False when the point cannot be placed.
  bool ToPixel(Vector3 local, Vector2& pixel) const;
};

// The font material's mesh of a label, its alpha scaled by `alpha`. Drawn from the glyph cache's kept
// pixels while the mesh, the characters and the placement stay as they were.
void DrawLabelMesh(const TextInfo& info, const TextPlacement& placement, float alpha, DrawTarget target,
                   PixelBox clip);

struct PlainGlyph {
  char32_t code;
  // Bottom-left, top-left, top-right, bottom-right in local units.
  Vector3 corner[4];
};

// Plain text measured with `faces` (null: the fixed metrics), lines `lineHeight` apart split at '\n',
// placed in `area` by `anchor`. Spaces take room but give no glyph.
std::vector<PlainGlyph> LayOutPlainText(std::string_view utf8, float size, float lineHeight, Rect area,
                                        TextAnchor anchor, const FontFaceSet* faces);

// Draws the plain glyphs of `text` (the component they are kept for) in one colour.
void DrawPlainGlyphs(const void* text, const std::vector<PlainGlyph>& glyphs, const TextPlacement& placement,
                     Color32 colour, DrawTarget target, PixelBox clip);

// Adds the camera draw source of world labels and text meshes (once).
void RegisterWorldTextDrawing();

// Text meshes draw once awake: a camera walks these rather than every object of the scenes.
void AddAwakeTextMesh(TextMesh* mesh);

}  // namespace engine::detail
