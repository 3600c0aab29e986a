/*
 * Holds a label's text and layout settings and turns them into geometry on request. Setters store
 * a new value and raise havePropertiesChanged_; a new text or sprite asset also marks the parse
 * stale, so the markup is parsed once, at the next rebuild or measurement. ForceMeshUpdate runs
 * the parse through layout_ into textInfo_, then copies those records into the meshes. Measuring
 * shares the parse and layout_ but leaves textInfo_ alone.
 */
#include "engine/text/TextLabel.h"

#include <string>

#include "engine/platform/Debug.h"

namespace engine {

TextInfo TextLabel::MakeEmptyInfo() {
  TextInfo info;
  info.Clear();
  return info;
}

void TextLabel::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  parseStale_ = true;
  havePropertiesChanged_ = true;
}

void TextLabel::SetRect(Vector2 size, Vector2 pivot) {
  Change(settings_.rectSize, size);
  Change(settings_.pivot, pivot);
}

Rect TextLabel::rect() const {
  // The default 200 x 50 rectangle with pivot (0.5, 0.5) gives {-100, -25, 200, 50}.
  return {-settings_.pivot.x * settings_.rectSize.x, -settings_.pivot.y * settings_.rectSize.y,
          settings_.rectSize.x, settings_.rectSize.y};
}

void TextLabel::SetSpriteAsset(std::shared_ptr<const SpriteAsset> asset) {
  if (asset == spriteAsset_) return;
  spriteAsset_ = std::move(asset);
  parseStale_ = true;
  havePropertiesChanged_ = true;
}

void TextLabel::SetFaces(std::shared_ptr<const FontFaceSet> faces) {
  if (faces == faces_) return;
  faces_ = std::move(faces);
  // The settings hold a bare pointer, so it must follow faces_ on each change. The parse does not
  // use the faces and stays valid.
  settings_.faces = faces_.get();
  havePropertiesChanged_ = true;
}

const ParsedText& TextLabel::Parsed() {
  if (parseStale_) {
    ParseRichText(text_, spriteAsset_.get(), parsed_);
    parseStale_ = false;
  }
  return parsed_;
}

void TextLabel::ForceMeshUpdate() {
  LayoutResult result = layout_.Layout(Parsed(), settings_, textInfo_);
  fontSizeUsed_ = result.fontSizeUsed;
  bounds_ = result.bounds;
  textBounds_ = result.textBounds;
  UpdateVertexData(VertexDataUpdateFlags::All);
  havePropertiesChanged_ = false;
}

void TextLabel::UpdateVertexData(VertexDataUpdateFlags flags) {
  for (MeshInfo& m : textInfo_.meshInfo) {
    Mesh& mesh = *m.mesh;
    if (HasFlag(flags, VertexDataUpdateFlags::Vertices)) {
      // Triangles index into the vertices, so the two are replaced together.
      mesh.vertices = m.vertices;
      mesh.triangles = m.triangles;
    }
    if (HasFlag(flags, VertexDataUpdateFlags::Uv0)) mesh.uv = m.uv0;
    if (HasFlag(flags, VertexDataUpdateFlags::Uv2)) mesh.uv2 = m.uv2;
    if (HasFlag(flags, VertexDataUpdateFlags::Colors32)) mesh.colors32 = m.colors32;
  }
}

void TextLabel::UpdateGeometry(const Mesh& mesh, int index) {
  if (index < 0 || index >= static_cast<int>(textInfo_.meshInfo.size())) {
    Debug::LogError("UpdateGeometry: no material " + std::to_string(index) + " (the label has " +
                    std::to_string(textInfo_.meshInfo.size()) + ")");
    return;
  }
  Mesh& target = *textInfo_.meshInfo[static_cast<std::size_t>(index)].mesh;
  // Arrays copied in here last until UpdateVertexData next writes them.
  if (&target != &mesh) target = mesh;
}

// NOTE: the size text needs does not depend on the height offered: it wraps to the width alone.
Vector2 TextLabel::GetPreferredValues(float width, float /*height*/) {
  return layout_.Measure(Parsed(), settings_, width);
}

float TextLabel::preferredWidth() { return GetPreferredValues(kUnlimited, kUnlimited).x; }

float TextLabel::preferredHeight() { return GetPreferredValues(settings_.rectSize.x, kUnlimited).y; }

}  // namespace engine
