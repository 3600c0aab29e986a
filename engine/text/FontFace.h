#pragma once
// FontFace: one font file's metrics and outlines through FreeType. Metrics are in em units (multiply by
// the font size), read once per glyph or pair and kept in tables, so laying text out asks FreeType
// nothing after a character's first use. Faces are opened once per process and file and used from the
// main thread only.
//
// FontFaceSet is what a label lays out and draws with: the regular face and, when set, the bold one.
// GlyphBox is the box a character's quad spans, shared by layout (which places it) and the glyph cache
// (which draws the glyph into it), so what is measured is what is drawn.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct GlyphMetrics {
  float advance = 0;
  // The ink's horizontal extent from the pen (both 0 for a glyph without ink).
  float inkLeft = 0, inkRight = 0;
  bool present = false;  // false: the face has no glyph for the code (drawn as its missing glyph)
};

class FontFace {
 public:
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The face of the file at `path`, opened on first use; nullptr with `error` set when it cannot be.
  static std::shared_ptr<const FontFace> Open(const std::string& path, std::string& error);

  // Above the baseline (positive), below it (negative), and baseline to baseline.
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }
  float lineHeight() const { return lineHeight_; }
  bool hasKerning() const { return hasKerning_; }

  const GlyphMetrics& Glyph(char32_t code) const {
    if (code < kTableSize) return table_[code];
    return Other(code);
  }
  // The adjustment of the pen between `left` and `right` (usually negative).
  float Kerning(char32_t left, char32_t right) const {
    if (!hasKerning_) return 0;
    if (left - kPairFirst < kPairSpan && right - kPairFirst < kPairSpan)
      return pairs_[(left - kPairFirst) * kPairSpan + (right - kPairFirst)];
    return OtherKerning(left, right);
  }

  // Draws `code` into a width x height coverage buffer (bottom row first): the outline scaled by
  // emX, emY pixels per em, sheared by `slant` (x += slant * y) and its origin moved to (originX,
  // originY) pixels; `embolden` thickens it by emY / 32. False when the face cannot draw it.
  bool Render(char32_t code, double emX, double emY, double slant, double originX, double originY, bool embolden,
              int width, int height, uint8_t* coverage) const;

 private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl);
  GlyphMetrics Read(char32_t code) const;
  const GlyphMetrics& Other(char32_t code) const;
  float OtherKerning(char32_t left, char32_t right) const;

  static constexpr char32_t kTableSize = 0x250;                   // Latin, Latin-1 and Latin Extended A and B
  static constexpr char32_t kPairFirst = 0x20, kPairSpan = 0x60;  // printable ASCII

  std::unique_ptr<Impl> impl_;
  float ascender_ = 0.8f, descender_ = -0.2f, lineHeight_ = 1.0f;
  bool hasKerning_ = false;
  std::vector<GlyphMetrics> table_;
  std::vector<float> pairs_;
  mutable std::unordered_map<char32_t, GlyphMetrics> other_;
  mutable std::unordered_map<uint64_t, float> otherPairs_;
};

struct FontFaceSet {
  std::shared_ptr<const FontFace> regular;
  std::shared_ptr<const FontFace> bold;  // may be null: bold text thickens the regular face
};

// A character's quad in em units from the pen on the baseline, and its advance.
struct GlyphBox {
  float left = 0, right = 0, bottom = 0, top = 0;
  float advance = 0;
};

// Italic text leans by this much of its height.
constexpr float kItalicSlant = 0.2f;
// A thickened regular face gains this much advance per em.
constexpr float kSyntheticBoldAdvance = 1.0f / 32;

// The face a style draws with; nullptr without faces.
const FontFace* FaceFor(const FontFaceSet* faces, bool bold);
// `faces` null gives the fixed metrics: advance 0.5, the cell 0..0.5 by -0.2..0.8.
GlyphBox BoxOf(const FontFaceSet* faces, char32_t code, bool bold, bool italic);

// The width of one line of plain text (no markup) at `size`: advances and kerning.
float PlainLineWidth(const FontFaceSet* faces, std::u32string_view line, float size);

namespace detail {
// The faces the current player's font files setting names, opened once per player; nullptr (and
// `problem`, when asked, saying why) without a setting or when the regular face cannot be opened.
std::shared_ptr<const FontFaceSet> PlayerFontFaces(std::string* problem = nullptr);
}  // namespace detail

}  // namespace engine
