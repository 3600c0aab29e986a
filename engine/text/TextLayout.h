#pragma once
// The layout of labels, and the mesh records it produces.
//
// Metrics come from the settings' faces (FontFace.h), in em units times the element's size (the label's
// font size or a <size> tag): each character advances by its glyph's advance plus the kerning with the
// character before it on its line (same style and size); line breaks, carriage returns, other control
// characters and zero-width spaces advance 0, a tab as a space. A character's quad is its glyph box
// (BoxOf): the advance cell from the face's descender to its ascender, widened to the glyph's ink. A
// sprite is a square from the descender to the ascender. A line is the face's line height times its
// largest element's size, its baseline the ascender below its top; lines stack without gaps. The empty
// line after a final "\n" counts, with the size of that break. Without faces the fixed metrics stand
// in: advance 0.5 s, ascender 0.8 s, descender -0.2 s, line height 1.0 s.
//
// Wrapping (when on) breaks after the last space before the word that does not fit; a word wider than
// the line breaks before the character that does not fit; a line always takes at least one element.
// Spaces never wrap: they hang past the right edge and do not count in a line's width.
//
// Coordinates are the label's local space: the rectangle spans -pivot * size .. (1 - pivot) * size, the
// margins (left, top, right, bottom) move its edges inwards. Alignment places each line within the
// margins horizontally and the block of lines vertically. Text that does not fit overflows, unless the
// overflow mode cuts it: Truncate hides the lines below the area (the first line always shows) and the
// characters of a line past its right edge; Ellipsis does the same and puts "\u2026" after the last
// character shown, in the record of the first character cut.
//
// Auto-size searches the font sizes min, min + 1, ... (and max itself) for the largest whose layout
// fits the area within the margins without breaking a word, by binary search (fit is taken to shrink
// with size); none fitting gives min, laid out as wrapping and the overflow mode say. <size> tags stay
// absolute.
//
// Words are runs of letters, digits, ' - _ and any non-ASCII character that is not a space (no Unicode
// category table); sprites, whitespace and other ASCII punctuation separate words.
//
// Mesh records: one per material, 0 the font, then each sprite asset in order of first use (visible or
// not). Four vertices per visible character, BL TL TR BR, triangles (0 1 2) (2 3 0). uv0 x,y is the
// character's cell on a notional 16 x 16 atlas (code mod 256; a sprite's index), z,w 0; uv2 is
// (bold, italic) as 0 or 1. Vertex colours: the label colour, or a <color> tag's colour with its alpha
// scaled by the label's alpha; sprites are white with that alpha.

#include <cstddef>
#include <limits>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/text/FontFace.h"
#include "engine/text/Markup.h"
#include "engine/text/TextInfo.h"
#include "engine/text/TextMath.h"
#include "engine/text/TextTypes.h"

namespace engine {

struct TextLayoutSettings {
  float fontSize = 36;
  Color color{1, 1, 1, 1};
  TextAlignment alignment = TextAlignment::TopLeft;
  bool wordWrap = true;
  // left, top, right, bottom
  Vector4 margin;
  int maxVisibleCharacters = 99999;
  bool enableAutoSizing = false;
  float fontSizeMin = 18;
  float fontSizeMax = 72;
  Vector2 rectSize{200, 50};
  Vector2 pivot{0.5f, 0.5f};
  TextOverflowMode overflowMode = TextOverflowMode::Overflow;
  // Null: the fixed metrics.
  const FontFaceSet* faces = nullptr;
};

struct LayoutResult {
  float fontSizeUsed = 0;
  // Of the visible quads.
  Bounds bounds;
  // Of every laid-out character cell, visible or not.
  Bounds textBounds;
};

constexpr float kUnlimited = std::numeric_limits<float>::infinity();

class TextLayout {
 public:
  // Lays `text` out into `info` (its storage reused; mesh objects kept).
  LayoutResult Layout(const ParsedText& text, const TextLayoutSettings& settings, TextInfo& info);
  // Width and height the text needs, margins included, wrapping within `width` (kUnlimited: none),
  // at the settings' font size.
  Vector2 Measure(const ParsedText& text, const TextLayoutSettings& settings, float width);

 private:
  struct Line {
    int first = 0;
    int end = 0;  // exclusive
    float width = 0;
    float size = 0;
    int shown = 0;      // characters from here on are cut
    int ellipsis = -1;  // the record the line's ellipsis takes
    float ellipsisX = 0;
  };
  // Per element, in em units.
  struct Em {
    GlyphBox box;
    float kern = 0;  // before the element, when it follows another on its line
  };
  void Prepare(const ParsedText& text, const FontFaceSet* faces);
  void BreakLines(const ParsedText& text, float fontSize, float availableWidth);
  float PenAt(const ParsedText& text, const Line& line, int end, float fontSize) const;
  float TextHeight(std::size_t lineCount) const;
  std::size_t CutToArea(const ParsedText& text, const TextLayoutSettings& settings, float fontSize, float width,
                        float height);
  void PlaceCharacters(const ParsedText& text, const TextLayoutSettings& settings, float fontSize,
                       std::size_t keptLines, TextInfo& info, LayoutResult& result);
  float ChooseAutoSize(const ParsedText& text, const TextLayoutSettings& settings, float availableWidth,
                       float availableHeight);

  std::vector<Line> lines_;
  std::vector<Em> em_;
  std::vector<const SpriteAsset*> materials_;
  bool brokeWord_ = false;  // the last BreakLines broke a line inside a word
  float ascender_ = 0.8f, descender_ = -0.2f, lineHeight_ = 1.0f;
};

}  // namespace engine
