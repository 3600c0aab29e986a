/*
 * Reads glyph metrics, kerning and coverage bitmaps from font files through FreeType, and works
 * out label boxes and line widths from them. Metrics are in ems, so one opened face serves every
 * text size; only Render works in pixels. PlayerFontFaces opens the regular and bold files once
 * per player, while Open shares each face process-wide by path. FaceFor picks between the two, and
 * BoxOf makes up for a missing bold face by widening the box.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "engine/assets/RecordAssets.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/World.h"
#include "engine/text/FontFiles.h"

namespace engine {

struct FontFace::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  double unitsPerEm = 1;
  // The face goes first: closing the library frees its faces too, so the other order would free
  // this one twice.
  ~Impl() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  FT_Face face = impl_->face;
  const double em = impl_->unitsPerEm;
  ascender_ = static_cast<float>(face->ascender / em);
  descender_ = static_cast<float>(face->descender / em);
  lineHeight_ = static_cast<float>(face->height / em);
  // Covers a font that states no line height: ascender 0.8 and descender -0.2 give 1.0.
  if (!(lineHeight_ > 0)) lineHeight_ = ascender_ - descender_;
  hasKerning_ = FT_HAS_KERNING(face);
  table_.resize(kTableSize);
  for (char32_t c = 0; c < kTableSize; ++c) table_[c] = Read(c);
  if (hasKerning_) {
    pairs_.assign(static_cast<std::size_t>(kPairSpan) * kPairSpan, 0.0f);
    for (char32_t a = 0; a < kPairSpan; ++a)
      for (char32_t b = 0; b < kPairSpan; ++b)
        pairs_[a * kPairSpan + b] = OtherKerning(a + kPairFirst, b + kPairFirst);
  }
}

FontFace::~FontFace() = default;

std::shared_ptr<const FontFace> FontFace::Open(const std::string& path, std::string& error) {
  // Font files do not change under a running player; a failure is tried again on the next ask.
  static std::map<std::string, std::shared_ptr<const FontFace>> opened;
  if (auto it = opened.find(path); it != opened.end()) return it->second;
  auto impl = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl->library) != 0) {
    error = "the font library did not start";
    return nullptr;
  }
  if (path.empty() || FT_New_Face(impl->library, path.c_str(), 0, &impl->face) != 0) {
    impl->face = nullptr;
    error = "the font file '" + path + "' could not be opened";
    return nullptr;
  }
  if (FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE) != 0 || !FT_IS_SCALABLE(impl->face) ||
      impl->face->units_per_EM == 0) {
    error = "the font file '" + path + "' has no scalable Unicode face";
    return nullptr;
  }
  // Must be set before the FontFace constructor runs, which divides by it; the check above has
  // ruled out 0.
  impl->unitsPerEm = impl->face->units_per_EM;
  std::shared_ptr<const FontFace> face(new FontFace(std::move(impl)));
  opened[path] = face;
  return face;
}

GlyphMetrics FontFace::Read(char32_t code) const {
  GlyphMetrics m;
  FT_Face face = impl_->face;
  const FT_UInt index = FT_Get_Char_Index(face, code);
  // Unscaled loading gives font units, so dividing by the em makes the values independent of size:
  // 1024 units of a 2048-unit em are 0.5.
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return m;
  const double em = impl_->unitsPerEm;
  const FT_Glyph_Metrics& g = face->glyph->metrics;
  m.advance = static_cast<float>(g.horiAdvance / em);
  if (g.width > 0) {
    m.inkLeft = static_cast<float>(g.horiBearingX / em);
    m.inkRight = static_cast<float>((g.horiBearingX + g.width) / em);
  }
  // Index 0 is the font's missing-glyph shape: its metrics are kept, so the text still takes up
  // room, but the code does not count as present.
  m.present = index != 0;
  return m;
}

const GlyphMetrics& FontFace::Other(char32_t code) const {
  auto it = other_.find(code);
  if (it != other_.end()) return it->second;
  return other_.emplace(code, Read(code)).first->second;
}

float FontFace::OtherKerning(char32_t left, char32_t right) const {
  // The subtraction is unsigned, so a code below kPairFirst wraps to a huge value and one
  // comparison checks both ends. Pairs inside the square skip the map, as the constructor stores
  // them in pairs_.
  const bool ascii = left - kPairFirst < kPairSpan && right - kPairFirst < kPairSpan;
  const uint64_t key = uint64_t{left} << 32 | right;
  if (!ascii)
    if (auto it = otherPairs_.find(key); it != otherPairs_.end()) return it->second;
  FT_Face face = impl_->face;
  FT_Vector kern{};
  float value = 0;
  if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_UNSCALED,
                     &kern) == 0)
    value = static_cast<float>(kern.x / impl_->unitsPerEm);
  if (!ascii) otherPairs_.emplace(key, value);
  return value;
}

// Sets the size on the shared face, which Read and OtherKerning do not notice because they ask for
// unscaled values. The coverage buffer needs width * height bytes, one per pixel. A glyph that is
// not an outline gives false.
bool FontFace::Render(char32_t code, double emX, double emY, double slant, double originX, double originY,
                      bool embolden, int width, int height, uint8_t* coverage) const {
  FT_Face face = impl_->face;
  if (!(emY > 0) || !(emX > 0)) return false;
  // 26.6 sizes: the outline comes out in pixels of emY per em, unhinted.
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(emY * 64)), 72, 72) != 0) return false;
  if (FT_Load_Char(face, code, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
      face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    return false;
  FT_Outline* outline = &face->glyph->outline;
  if (embolden) FT_Outline_Embolden(outline, static_cast<FT_Pos>(std::lround(emY * 2)));  // emY / 32 px
  const double sx = emX / emY;
  // The size above follows emY, so x becomes sx * (x + slant * y) and y stays: emX 20 and emY 16
  // give sx 1.25, which is 81920 in 16.16 form.
  FT_Matrix matrix{static_cast<FT_Fixed>(std::lround(sx * 0x10000)),
                   static_cast<FT_Fixed>(std::lround(slant * sx * 0x10000)), 0, 0x10000};
  FT_Outline_Transform(outline, &matrix);
  FT_Outline_Translate(outline, static_cast<FT_Pos>(std::lround(originX * 64)),
                       static_cast<FT_Pos>(std::lround(originY * 64)));
  // Straight into the buffer: the outline is in its pixels, y up, like its rows.
  FT_Bitmap target{};
  target.rows = static_cast<unsigned>(height);
  target.width = static_cast<unsigned>(width);
  target.pitch = -width;  // negative: the first row in memory is the bottom one
  target.buffer = coverage;
  target.num_grays = 256;
  target.pixel_mode = FT_PIXEL_MODE_GRAY;
  FT_Raster_Params params{};
  params.target = &target;
  params.flags = FT_RASTER_FLAG_AA;
  return FT_Outline_Render(impl_->library, outline, &params) == 0;
}

const FontFace* FaceFor(const FontFaceSet* faces, bool bold) {
  if (faces == nullptr) return nullptr;
  if (bold && faces->bold) return faces->bold.get();
  return faces->regular.get();
}

GlyphBox BoxOf(const FontFaceSet* faces, char32_t code, bool bold, bool italic) {
  const FontFace* face = FaceFor(faces, bold);
  if (face == nullptr) return {0.0f, 0.5f, -0.2f, 0.8f, 0.5f};
  const GlyphMetrics& g = face->Glyph(code);
  GlyphBox box;
  box.advance = g.advance;
  // Only a bold glyph taken from the regular face is widened; with a real bold face the two
  // pointers match and grow is 0.
  const float grow = bold && face != faces->bold.get() ? kSyntheticBoldAdvance : 0.0f;
  box.advance += grow;
  box.bottom = face->descender();
  box.top = face->ascender();
  // The advance cell, widened to the ink where it reaches past (with a little room for the rasteriser).
  box.left = std::min(0.0f, g.inkLeft - grow);
  box.right = std::max(box.advance, g.inkRight + grow);
  if (italic) {
    // The slant moves each edge in proportion to its height: a negative bottom pulls left
    // outwards, a positive top pushes right outwards.
    box.left += kItalicSlant * box.bottom;
    box.right += kItalicSlant * box.top;
  }
  return box;
}

float PlainLineWidth(const FontFaceSet* faces, std::u32string_view line, float size) {
  const FontFace* face = FaceFor(faces, false);
  float width = 0;
  char32_t previous = 0;
  for (char32_t c : line) {
    width += BoxOf(faces, c, false, false).advance;
    if (face != nullptr && previous != 0) width += face->Kerning(previous, c);
    previous = c;
  }
  // Widths add up in ems and are scaled once: advances 0.5 and 0.6 with kerning -0.1 at size 20
  // give 20.
  return width * size;
}

namespace detail {
namespace {

struct FontModule : WorldModule {
  bool opened = false;
  std::shared_ptr<const FontFaceSet> faces;
  std::string problem;
};

}  // namespace

std::shared_ptr<const FontFaceSet> PlayerFontFaces(std::string* problem) {
  FontModule& module = CurrentWorld().Module<FontModule>();
  if (!module.opened) {
    // Set before trying, so a failure is remembered with its message and this player does not
    // search again.
    module.opened = true;
    RegisterRecordAsset<FontFiles>("FontFiles");
    const FontFiles* files = Resources::Load<FontFiles>(FontFiles::kPath);
    if (files == nullptr) {
      module.problem = std::string("No font files setting at '") + FontFiles::kPath + "'";
    } else {
      auto set = std::make_shared<FontFaceSet>();
      set->regular = FontFace::Open(files->regular, module.problem);
      if (set->regular) {
        // A bold file that fails to open is not reported; bold text then uses the regular face.
        std::string ignored;
        if (!files->bold.empty()) set->bold = FontFace::Open(files->bold, ignored);
        module.faces = std::move(set);
      }
    }
    if (!module.problem.empty()) module.problem[0] = static_cast<char>(std::toupper(module.problem[0]));
  }
  if (problem != nullptr) *problem = module.problem;
  return module.faces;
}

}  // namespace detail
}  // namespace engine
