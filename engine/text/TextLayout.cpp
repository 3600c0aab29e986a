/*
 * Turns parsed rich text into positioned characters, lines, words, links and mesh records. Prepare
 * caches each element's box and kerning in em units, so trying another font size only takes a new
 * run of BreakLines. Layout prepares, picks a size when auto-sizing, breaks the lines, cuts them
 * to the area and places the characters, and only then builds the meshes; Measure stops once the
 * lines are broken. The steps hand data on through lines_, em_ and materials_, which later calls
 * overwrite, so their order matters and one TextLayout cannot serve two calls at the same time.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kAtlasCells = 16;
constexpr char32_t kEllipsis = 0x2026;

// A tab is left out because EmBox gives it a space's advance.
bool IsZeroWidth(char32_t c) { return (c < 0x20 && c != '\t') || c == 0x200B || c == 0xFEFF; }

// Tells where a line may break. U+00A0 and U+2007 count as whitespace below but are missing here,
// so they give no place to break, while U+200B gives one without any width.
bool IsBreakSpace(char32_t c) {
  return c == ' ' || c == '\t' || (c >= 0x2000 && c <= 0x200B && c != 0x2007) || c == 0x3000;
}

// Characters that draw nothing: they get no visible quad and do not extend a line's width when
// they end it.
bool IsWhitespace(char32_t c) {
  return c < 0x20 || c == ' ' || c == 0x7F || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000 ||
         c == 0xFEFF;
}

bool IsWordCharacter(const TextElement& e) {
  if (e.type == TextElementType::Sprite || IsWhitespace(e.code)) return false;
  char32_t c = e.code;
  // Whitespace is already ruled out, so accented letters and CJK text form words, and so does
  // non-ASCII punctuation.
  if (c >= 0x80) return true;
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\'' || c == '-' ||
         c == '_';
}

constexpr float kMaxSize = 10000.0f;

// Font sizes from properties are taken within 0..10000; NaN counts as 0.
float SaneSize(float size) { return size > 0 ? std::min(size, kMaxSize) : 0.0f; }

// An element size of 0 or less means it has none of its own and follows the label. A positive one
// stays fixed while auto-sizing tries other sizes.
float SizeOf(const TextElement& e, float fontSize) { return e.size > 0 ? e.size : fontSize; }

// The line metrics in em units: of the regular face, or the fixed ones.
struct LineMetrics {
  float ascender = 0.8f, descender = -0.2f, lineHeight = 1.0f;
};

LineMetrics LineMetricsOf(const FontFaceSet* faces) {
  const FontFace* face = FaceFor(faces, false);
  if (face == nullptr) return {};
  return {face->ascender(), face->descender(), face->lineHeight()};
}

// An element's quad and advance in em units; a sprite is a square from the descender to the ascender.
GlyphBox EmBox(const TextElement& e, const FontFaceSet* faces, const LineMetrics& lm) {
  if (e.type == TextElementType::Sprite) {
    const float side = lm.ascender - lm.descender;
    return {0, side, lm.descender, lm.ascender, side};
  }
  if (IsZeroWidth(e.code)) return {0, 0, lm.descender, lm.ascender, 0};
  const char32_t code = e.code == '\t' ? U' ' : e.code;
  GlyphBox box = BoxOf(faces, code, (e.style & FontStyleBold) != 0, (e.style & FontStyleItalic) != 0);
  // Whitespace has no ink, so its box is cut back to the bare advance cell.
  if (IsWhitespace(e.code)) box.left = 0, box.right = box.advance;
  return box;
}

// Across a change of style or size, no single face or scale would fit the pair, so it gets no
// kerning.
bool Kerns(const TextElement& a, const TextElement& b) {
  return a.type == TextElementType::Character && b.type == TextElementType::Character && a.style == b.style &&
         a.size == b.size;
}

// Room for float noise when a measured width is fed back as the rectangle's width.
float Slack(float available) { return 1e-5f * std::max(1.0f, std::isfinite(available) ? available : 1.0f); }

// Adding 127 makes the division round to the nearest value: 128 and 128 give (16384 + 127) / 255 =
// 64. A label alpha of 255 leaves the other alpha unchanged.
uint8_t ScaleAlpha(uint8_t a, uint8_t labelAlpha) {
  return static_cast<uint8_t>((static_cast<int>(a) * labelAlpha + 127) / 255);
}

struct Area {
  float left, right, top, bottom;
  float width() const { return right - left; }
  float height() const { return top - bottom; }
};

// y grows upwards, so top is the larger value. A 200 x 50 rectangle with a centred pivot and
// margins of 10 gives left -90, right 90, top 15 and bottom -15. Margins larger than the rectangle
// make the width or height negative.
Area TextArea(const TextLayoutSettings& s) {
  float xMin = -s.pivot.x * s.rectSize.x;
  float yMin = -s.pivot.y * s.rectSize.y;
  return {xMin + s.margin.x, xMin + s.rectSize.x - s.margin.z, yMin + s.rectSize.y - s.margin.y, yMin + s.margin.w};
}

void Extend(Vector3& lo, Vector3& hi, Vector3 p) {
  lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
  hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
}

// Runs of word characters.
void CollectWords(const ParsedText& text, TextInfo& info) {
  const std::vector<TextElement>& elements = text.elements;
  const int n = static_cast<int>(elements.size());
  info.wordInfo.clear();
  for (int i = 0; i < n;) {
    if (!IsWordCharacter(elements[static_cast<std::size_t>(i)])) {
      ++i;
      continue;
    }
    int first = i;
    while (i < n && IsWordCharacter(elements[static_cast<std::size_t>(i)])) ++i;
    // The second value is the last index, inclusive: a word over elements 3 to 6 is stored as {3,
    // 6, 4}.
    info.wordInfo.push_back({first, i - 1, i - first});
  }
  info.wordCount = static_cast<int>(info.wordInfo.size());
}

// Each link's characters and the text they show.
void CollectLinks(const ParsedText& text, TextInfo& info) {
  const std::vector<TextElement>& elements = text.elements;
  info.linkInfo.resize(text.links.size());
  for (std::size_t k = 0; k < text.links.size(); ++k) {
    const ParsedLink& link = text.links[k];
    LinkInfo& out = info.linkInfo[k];
    out.id = link.id;
    out.firstCharacterIndex = link.firstElement;
    out.characterCount = link.elementCount;
    // Link records are reused between layouts, so the old text must go before the new one is
    // appended.
    out.text.clear();
    for (int i = link.firstElement; i < link.firstElement + link.elementCount; ++i)
      AppendUtf8(out.text, elements[static_cast<std::size_t>(i)].code);
  }
  info.linkCount = static_cast<int>(info.linkInfo.size());
}

// Four vertices per visible character, in each character's material.
void BuildMeshes(const std::vector<const SpriteAsset*>& materials, TextInfo& info) {
  const int materialCount = static_cast<int>(materials.size());
  info.materialCount = materialCount;
  info.meshInfo.resize(static_cast<std::size_t>(materialCount));
  for (std::size_t k = 0; k < materials.size(); ++k) info.meshInfo[k].spriteAsset = materials[k];
  // Records that survive the resize still hold the previous layout's quads. Clearing only the
  // arrays leaves each record's mesh in place.
  for (MeshInfo& m : info.meshInfo) {
    m.vertices.clear();
    m.uv0.clear();
    m.uv2.clear();
    m.colors32.clear();
    m.triangles.clear();
  }
  for (CharacterInfo& c : info.characterInfo) {
    if (!c.isVisible) continue;
    MeshInfo& m = info.meshInfo[static_cast<std::size_t>(c.materialReferenceIndex)];
    // Read before the four pushes, this is the index of the quad's first vertex, and the triangles
    // are offset by it. The third visible character of a material starts at 8.
    const int v = static_cast<int>(m.vertices.size());
    c.vertexIndex = v;
    m.vertices.push_back(c.bottomLeft);
    m.vertices.push_back(c.topLeft);
    m.vertices.push_back(c.topRight);
    m.vertices.push_back(c.bottomRight);
    // 'A' is 65, which is column 1 and row 4 of the atlas, so u0 is 0.0625 and v0 is 0.25. The
    // cast to unsigned keeps the cell within 0..255 even for a negative sprite index.
    const uint32_t cell = static_cast<uint32_t>(c.elementType == TextElementType::Sprite ? c.spriteIndex
                                                                                         : c.character) %
                          256;
    const float step = 1.0f / kAtlasCells;
    const float u0 = static_cast<float>(cell % kAtlasCells) * step;
    const float v0 = static_cast<float>(cell / kAtlasCells) * step;
    m.uv0.push_back({u0, v0, 0, 0});
    m.uv0.push_back({u0, v0 + step, 0, 0});
    m.uv0.push_back({u0 + step, v0 + step, 0, 0});
    m.uv0.push_back({u0 + step, v0, 0, 0});
    const Vector2 style{(c.style & FontStyleBold) ? 1.0f : 0.0f, (c.style & FontStyleItalic) ? 1.0f : 0.0f};
    for (int k = 0; k < 4; ++k) {
      m.uv2.push_back(style);
      m.colors32.push_back(c.color);
    }
    for (int k : {0, 1, 2, 2, 3, 0}) m.triangles.push_back(v + k);
  }
  for (MeshInfo& m : info.meshInfo) m.vertexCount = static_cast<int>(m.vertices.size());
}

}  // namespace

// Has to run before BreakLines, PenAt, CutToArea and PlaceCharacters, which read em_ and the line
// metrics. Nothing here depends on the label's font size, so one run serves all the sizes
// auto-sizing tries.
void TextLayout::Prepare(const ParsedText& text, const FontFaceSet* faces) {
  const LineMetrics lm = LineMetricsOf(faces);
  ascender_ = lm.ascender;
  descender_ = lm.descender;
  lineHeight_ = lm.lineHeight;
  const std::vector<TextElement>& elements = text.elements;
  em_.resize(elements.size());
  const FontFace* regular = FaceFor(faces, false);
  const FontFace* bold = FaceFor(faces, true);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const TextElement& e = elements[i];
    Em& out = em_[i];
    out.box = EmBox(e, faces, lm);
    // em_ is reused, so a value left from the previous text must be reset.
    out.kern = 0;
    if (i > 0 && Kerns(elements[i - 1], e)) {
      // Kerns has required equal styles, so this element's bold flag holds for its neighbour too.
      // The pair's kerning is stored on the second element.
      const FontFace* face = (e.style & FontStyleBold) != 0 ? bold : regular;
      if (face != nullptr) out.kern = face->Kerning(elements[i - 1].code, e.code);
    }
  }
}

// Greedy line breaking into ranges [first, end) that cover every element once, in order. An
// infinite width leaves only the explicit line breaks, and empty text gives no lines at all.
void TextLayout::BreakLines(const ParsedText& text, float fontSize, float availableWidth) {
  lines_.clear();
  brokeWord_ = false;
  const std::vector<TextElement>& elements = text.elements;
  const int n = static_cast<int>(elements.size());
  const float limit = availableWidth + Slack(availableWidth);
  int start = 0;
  int lastSpace = -1;
  float x = 0;
  auto sizeAt = [&](int i) { return SizeOf(elements[static_cast<std::size_t>(i)], fontSize); };
  // The pen's step onto element i (its kerning, none at a line's start) and past it.
  auto stepAt = [&](int i, int lineStart) {
    const Em& m = em_[static_cast<std::size_t>(i)];
    return ((i > lineStart ? m.kern : 0.0f) + m.box.advance) * sizeAt(i);
  };

  for (int i = 0; i < n; ++i) {
    const TextElement& e = elements[static_cast<std::size_t>(i)];
    if (e.type == TextElementType::Character && e.code == '\n') {
      // The line break belongs to the line it ends, so no element falls between two lines.
      lines_.push_back({start, i + 1});
      start = i + 1;
      x = 0;
      lastSpace = -1;
      continue;
    }
    float step = stepAt(i, start);
    if (e.type == TextElementType::Character && IsBreakSpace(e.code)) {
      // Spaces move the pen but skip the width test, so a run of them can pass the limit without
      // starting a line.
      x += step;
      lastSpace = i;
      continue;
    }
    // With 5 units per character and a limit of 30, "abc defg" reaches 30 at 'e', and 'f' would
    // make 35. The line {0, 4} is closed after the space, "de" is measured again as 10, and 'f'
    // brings the new line to 15.
    if (i > start && x + step > limit) {
      // After a wrap lastSpace is start - 1 and fails this test, so one space cannot end two
      // lines.
      if (lastSpace >= start) {
        lines_.push_back({start, lastSpace + 1});
        start = lastSpace + 1;
        x = 0;
        // The part of the word already passed moves to the new line. Its width is summed afresh
        // because its first element loses its kerning there.
        for (int j = start; j < i; ++j) x += stepAt(j, start);
        step = stepAt(i, start);
      }
      // Reached when the line has no space to break at, or when the moved word is too wide by
      // itself. Requiring i > start puts at least one element on each line, even when the
      // available width is zero or negative.
      if (i > start && x + step > limit) {
        brokeWord_ = true;
        lines_.push_back({start, i});
        start = i;
        x = 0;
        step = stepAt(i, start);
      }
    }
    x += step;
  }
  // After a final line break this is the empty last line.
  if (n > 0) lines_.push_back({start, n});

  float lastSize = fontSize;
  for (Line& line : lines_) {
    float size = 0;
    float pen = 0;
    for (int i = line.first; i < line.end; ++i) {
      const TextElement& e = elements[static_cast<std::size_t>(i)];
      const float s = sizeAt(i);
      size = std::max(size, s);
      lastSize = s;
      pen += stepAt(i, line.first);
      // The width follows the pen only at elements that show something, so inner spaces count and
      // trailing ones do not: at 5 units per character "a b" is 15 wide and "ab  " is 10.
      if (!(e.type == TextElementType::Character && IsWhitespace(e.code))) line.width = pen;
    }
    line.size = line.first == line.end ? lastSize : size;
    line.shown = line.end;
    line.ellipsis = -1;
  }
}

// Repeats the sum BreakLines makes for a line, up to `end`. The two and the pen in PlaceCharacters
// must treat kerning alike, or cut lines would be aligned by a wrong width.
float TextLayout::PenAt(const ParsedText& text, const Line& line, int end, float fontSize) const {
  float pen = 0;
  for (int i = line.first; i < end; ++i) {
    const Em& m = em_[static_cast<std::size_t>(i)];
    pen += ((i > line.first ? m.kern : 0.0f) + m.box.advance) *
           SizeOf(text.elements[static_cast<std::size_t>(i)], fontSize);
  }
  return pen;
}

float TextLayout::TextHeight(std::size_t lineCount) const {
  float h = 0;
  for (std::size_t l = 0; l < lineCount && l < lines_.size(); ++l) h += lines_[l].size * lineHeight_;
  return h;
}

// Works at the settings' fontSize even when auto-sizing is on, and takes no account of the
// overflow mode or maxVisibleCharacters. Empty text needs just the margins.
Vector2 TextLayout::Measure(const ParsedText& text, const TextLayoutSettings& settings, float width) {
  float horizontal = settings.margin.x + settings.margin.z;
  // The margins come off before breaking and are added back to the result, so the width returned
  // can be used directly as a rectangle width. Taking them from kUnlimited leaves it infinite.
  float available = settings.wordWrap ? width - horizontal : kUnlimited;
  Prepare(text, settings.faces);
  BreakLines(text, SaneSize(settings.fontSize), available);
  float w = 0;
  for (const Line& line : lines_) w = std::max(w, line.width);
  return {w + horizontal, TextHeight(lines_.size()) + settings.margin.y + settings.margin.w};
}

float TextLayout::ChooseAutoSize(const ParsedText& text, const TextLayoutSettings& settings, float availableWidth,
                                 float availableHeight) {
  float lo = SaneSize(settings.fontSizeMin);
  // A maximum below the minimum is raised to it, so the range is never negative.
  float hi = std::max(SaneSize(settings.fontSizeMax), lo);
  auto fits = [&](float size) {
    BreakLines(text, size, settings.wordWrap ? availableWidth : kUnlimited);
    float w = 0;
    for (const Line& line : lines_) w = std::max(w, line.width);
    const float h = TextHeight(lines_.size());
    // A size that fits only by breaking a word does not fit: a smaller one keeps the word whole.
    return !brokeWord_ && w <= availableWidth + Slack(availableWidth) &&
           h <= availableHeight + Slack(availableHeight);
  };
  // The maximum is tried by itself because it need not lie a whole number of steps above the
  // minimum.
  if (fits(hi)) return hi;
  // Largest k in [0, steps] with lo + k fitting; k = 0 is the floor whatever happens.
  int steps = static_cast<int>(std::floor(hi - lo));
  // The maximum has already failed, so a last step that lands on it is dropped: 18 to 72 gives 54
  // steps and keeps 53, while 18 to 20.5 keeps both 19 and 20.
  if (lo + static_cast<float>(steps) >= hi) --steps;
  int best = 0;
  int a = 1, b = steps;
  // Sizes up to best are taken to fit and those above b not to. For 53 candidates this takes at
  // most six trial layouts.
  while (a <= b) {
    int mid = a + (b - a) / 2;
    if (fits(lo + static_cast<float>(mid))) {
      best = mid;
      a = mid + 1;
    } else {
      b = mid - 1;
    }
  }
  return lo + static_cast<float>(best);
}

// Ellipsis and truncate: the lines past the area's height are hidden (the first line always shows), and
// a shown line wider than the area loses the characters past its right edge. An ellipsis takes the
// place of the first character cut, with room made for it.
std::size_t TextLayout::CutToArea(const ParsedText& text, const TextLayoutSettings& settings, float fontSize,
                                  float width, float height) {
  if (settings.overflowMode == TextOverflowMode::Overflow || lines_.empty()) return lines_.size();
  const bool ellipsis = settings.overflowMode == TextOverflowMode::Ellipsis;
  const std::vector<TextElement>& elements = text.elements;
  std::size_t kept = 1;
  while (kept < lines_.size() && TextHeight(kept + 1) <= height + Slack(height)) ++kept;
  const float limit = width + Slack(width);
  const GlyphBox dots = BoxOf(settings.faces, kEllipsis, false, false);

  for (std::size_t l = 0; l < kept; ++l) {
    Line& line = lines_[l];
    // When lines below are hidden, the last one kept gets an ellipsis even if it fits the width
    // itself.
    const bool lastCut = l + 1 == kept && kept < lines_.size();
    if (line.width <= limit && !(ellipsis && lastCut)) continue;
    // The widest start of the line that fits, with the ellipsis after it when there is one.
    const float room = ellipsis ? dots.advance * line.size : 0.0f;
    int shown = line.first;
    float pen = 0;
    // With a limit of 30, 5 units per character and an ellipsis of 5, "abcdefgh" passes at 'e' (25
    // + 5) and stops at 'f' (30 + 5). Five characters stay, the ellipsis starts at 25 and the line
    // becomes 30 wide.
    for (int i = line.first; i < line.end; ++i) {
      const TextElement& e = elements[static_cast<std::size_t>(i)];
      const Em& m = em_[static_cast<std::size_t>(i)];
      pen += ((i > line.first ? m.kern : 0.0f) + m.box.advance) * SizeOf(e, fontSize);
      if (e.type == TextElementType::Character && (IsWhitespace(e.code) || IsZeroWidth(e.code))) continue;
      if (pen + room > limit) break;
      shown = i + 1;
    }
    // A line break or the spaces after the last word shown are not worth keeping.
    line.shown = shown;
    line.width = PenAt(text, line, shown, fontSize);
    if (!ellipsis) continue;
    // The ellipsis has no element of its own, so it needs a record to take over: the first one cut
    // on this line or, when the whole line shows, the first of the hidden line below. With
    // neither, none is drawn.
    int host = shown < line.end ? shown : -1;
    if (host < 0 && l + 1 < lines_.size()) host = lines_[l + 1].first;
    if (host < 0 || host >= static_cast<int>(elements.size())) continue;
    line.ellipsis = host;
    // Taken before the room is added, so this is where the ellipsis starts, measured from the
    // line's left edge. The wider line.width then makes alignment count the ellipsis as part of
    // the line.
    line.ellipsisX = line.width;
    line.width += room;
  }
  // Hidden lines stay in lines_, so they still count in lineCount and their characters still get
  // records, only not visible ones.
  for (std::size_t l = kept; l < lines_.size(); ++l) lines_[l].shown = lines_[l].first;
  return kept;
}

LayoutResult TextLayout::Layout(const ParsedText& text, const TextLayoutSettings& settings, TextInfo& info) {
  LayoutResult result;
  const Area area = TextArea(settings);
  float fontSize = SaneSize(settings.fontSize);
  Prepare(text, settings.faces);
  if (settings.enableAutoSizing) fontSize = ChooseAutoSize(text, settings, area.width(), area.height());
  result.fontSizeUsed = fontSize;
  // Auto-sizing leaves behind the lines of the last size it tried, which may not be the size it
  // chose, so they are broken again here.
  BreakLines(text, fontSize, settings.wordWrap ? area.width() : kUnlimited);
  const std::size_t kept = CutToArea(text, settings, fontSize, area.width(), area.height());

  // This fills materials_ and the quads that BuildMeshes reads, so it must come first. Words and
  // links are taken from the parsed text instead: they include cut characters and know nothing of
  // an ellipsis.
  PlaceCharacters(text, settings, fontSize, kept, info, result);
  CollectWords(text, info);
  CollectLinks(text, info);
  BuildMeshes(materials_, info);
  return result;
}

// Characters line by line: cells, quads, colours and materials (into materials_).
void TextLayout::PlaceCharacters(const ParsedText& text, const TextLayoutSettings& settings, float fontSize,
                                 std::size_t keptLines, TextInfo& info, LayoutResult& result) {
  const Area area = TextArea(settings);
  const std::vector<TextElement>& elements = text.elements;
  const int n = static_cast<int>(elements.size());
  const Color32 labelColor = Color32(settings.color);

  // Materials: the font, then sprite assets in order of first use.
  std::vector<const SpriteAsset*>& materials = materials_;
  materials.assign(1, nullptr);
  auto materialOf = [&](const TextElement& e) {
    if (e.type != TextElementType::Sprite) return 0;
    auto it = std::find(materials.begin(), materials.end(), e.spriteAsset);
    if (it != materials.end()) return static_cast<int>(it - materials.begin());
    materials.push_back(e.spriteAsset);
    return static_cast<int>(materials.size() - 1);
  };

  // There is one record per parsed element, drawn or not, so index i means the same element in the
  // parse, in em_ and here.
  info.characterCount = n;
  info.characterInfo.resize(static_cast<std::size_t>(n));
  info.spriteCount = 0;
  info.spaceCount = 0;
  info.lineCount = static_cast<int>(lines_.size());
  info.lineInfo.resize(lines_.size());

  const float textHeight = TextHeight(keptLines);
  const HorizontalAlignment horizontal = HorizontalPart(settings.alignment);
  const VerticalAlignment vertical = VerticalPart(settings.alignment);
  float lineTop = area.top;
  // For an area from 25 down to -25 and a text height of 36 this gives 18, so the block ends at
  // -18. Text taller than the area sticks out equally at both ends.
  if (vertical == VerticalAlignment::Middle) lineTop = (area.top + area.bottom + textHeight) * 0.5f;
  if (vertical == VerticalAlignment::Bottom) lineTop = area.bottom + textHeight;

  bool anyVisible = false, anyCell = false;
  // The limits start inside out, so the first point replaces them. The two flags keep these
  // infinities out of the result when no point was added.
  Vector3 visibleLo{kUnlimited, kUnlimited, kUnlimited}, visibleHi{-kUnlimited, -kUnlimited, -kUnlimited};
  Vector3 cellLo = visibleLo, cellHi = visibleHi;
  auto extendVisible = [&](const CharacterInfo& c) {
    anyVisible = true;
    Extend(visibleLo, visibleHi, c.bottomLeft);
    Extend(visibleLo, visibleHi, c.topRight);
  };
  struct PendingEllipsis {
    int host;
    float x, baseline, size;
    int line;
  };
  // Ellipses wait until all lines are placed, because a host may sit on a later line, whose pass
  // would overwrite its record.
  std::vector<PendingEllipsis> ellipses;

  for (std::size_t l = 0; l < lines_.size(); ++l) {
    const Line& line = lines_[l];
    const float baseline = lineTop - ascender_ * line.size;
    float x = area.left;
    if (horizontal == HorizontalAlignment::Center) x = area.left + (area.width() - line.width) * 0.5f;
    if (horizontal == HorizontalAlignment::Right) x = area.right - line.width;
    if (line.ellipsis >= 0) ellipses.push_back({line.ellipsis, x + line.ellipsisX, baseline, line.size, int(l)});

    LineInfo& li = info.lineInfo[l];
    li = LineInfo{};
    // An empty line has no element to name, so it points at the line break before it, with a
    // character count of 0.
    li.firstCharacterIndex = line.first < line.end ? line.first : std::max(line.first - 1, 0);
    li.lastCharacterIndex = line.first < line.end ? line.end - 1 : li.firstCharacterIndex;
    li.characterCount = line.end - line.first;
    li.ascender = lineTop;
    li.baseline = baseline;
    li.descender = baseline + descender_ * line.size;
    li.lineHeight = lineHeight_ * line.size;
    li.width = line.width;

    for (int i = line.first; i < line.end; ++i) {
      const TextElement& e = elements[static_cast<std::size_t>(i)];
      const Em& m = em_[static_cast<std::size_t>(i)];
      CharacterInfo& c = info.characterInfo[static_cast<std::size_t>(i)];
      const float size = SizeOf(e, fontSize);
      // Kerning shifts the pen before the quad is placed, and a line's first element gets none, as
      // when the lines were broken.
      if (i > line.first) x += m.kern * size;
      const float advance = m.box.advance * size;
      const bool sprite = e.type == TextElementType::Sprite;
      c.character = e.code;
      c.elementType = e.type;
      c.index = e.sourceIndex;
      c.lineNumber = static_cast<int>(l);
      c.spriteIndex = e.spriteIndex;
      c.style = e.style;
      c.pointSize = size;
      c.xAdvance = advance;
      c.baseLine = baseline;
      c.ascender = baseline + ascender_ * size;
      c.descender = baseline + descender_ * size;
      const float x0 = x + m.box.left * size, x1 = x + m.box.right * size;
      const float y0 = baseline + m.box.bottom * size, y1 = baseline + m.box.top * size;
      c.bottomLeft = {x0, y0, 0};
      c.topLeft = {x0, y1, 0};
      c.topRight = {x1, y1, 0};
      c.bottomRight = {x1, y0, 0};
      c.materialReferenceIndex = materialOf(e);
      // -1 means no quad; BuildMeshes puts in the real index for visible characters.
      c.vertexIndex = -1;
      const bool glyph = sprite || !IsWhitespace(e.code);
      // maxVisibleCharacters is compared with the element index, so spaces and line breaks use it
      // up too. Characters hidden by it keep their positions, so raising the limit reveals text
      // without moving it.
      c.isVisible = glyph && i < settings.maxVisibleCharacters && i < line.shown;
      if (sprite) ++info.spriteCount;
      // Whitespace without an advance, such as a line break, is not counted as a space.
      if (!glyph && advance > 0) ++info.spaceCount;
      if (c.isVisible) ++li.visibleCharacterCount;
      Color32 color = e.hasColor ? Color32(e.color.r, e.color.g, e.color.b, ScaleAlpha(e.color.a, labelColor.a))
                                 : labelColor;
      if (sprite) color = {255, 255, 255, color.a};
      c.color = color;
      // The cell counts even past maxVisibleCharacters, unlike in the visible bounds, but not once
      // the overflow mode has cut it.
      if (advance > 0 && i < line.shown) {
        anyCell = true;
        Extend(cellLo, cellHi, Vector3{x, c.descender, 0});
        Extend(cellLo, cellHi, Vector3{x + advance, c.ascender, 0});
      }
      if (c.isVisible) extendVisible(c);
      x += advance;
    }
    lineTop -= lineHeight_ * line.size;
  }

  // Each ellipsis in its host's record, in the label's colour and plain style, on its line.
  for (const PendingEllipsis& p : ellipses) {
    CharacterInfo& c = info.characterInfo[static_cast<std::size_t>(p.host)];
    const GlyphBox box = BoxOf(settings.faces, kEllipsis, false, false);
    if (c.isVisible) --info.lineInfo[static_cast<std::size_t>(c.lineNumber)].visibleCharacterCount;
    // A sprite whose record is taken over is no longer shown as one, so it leaves the count.
    if (c.elementType == TextElementType::Sprite) --info.spriteCount;
    c.character = kEllipsis;
    c.elementType = TextElementType::Character;
    c.spriteIndex = -1;
    c.style = FontStyleNormal;
    c.materialReferenceIndex = 0;
    // The host may come from the line below, so its record is moved to the line that shows the
    // ellipsis. Its source index is left as it was.
    c.lineNumber = p.line;
    c.pointSize = p.size;
    c.xAdvance = box.advance * p.size;
    c.baseLine = p.baseline;
    c.ascender = p.baseline + ascender_ * p.size;
    c.descender = p.baseline + descender_ * p.size;
    c.bottomLeft = {p.x + box.left * p.size, p.baseline + box.bottom * p.size, 0};
    c.topLeft = {p.x + box.left * p.size, p.baseline + box.top * p.size, 0};
    c.topRight = {p.x + box.right * p.size, p.baseline + box.top * p.size, 0};
    c.bottomRight = {p.x + box.right * p.size, p.baseline + box.bottom * p.size, 0};
    c.color = labelColor;
    // The ellipsis obeys the limit by its host's index: a host at 10 stays hidden with a limit of
    // 10 and appears with 11.
    c.isVisible = p.host < settings.maxVisibleCharacters;
    if (!c.isVisible) continue;
    ++info.lineInfo[static_cast<std::size_t>(p.line)].visibleCharacterCount;
    extendVisible(c);
    anyCell = true;
    Extend(cellLo, cellHi, Vector3{p.x, c.descender, 0});
    Extend(cellLo, cellHi, Vector3{p.x + c.xAdvance, c.ascender, 0});
  }

  if (anyVisible) result.bounds.SetMinMax(visibleLo, visibleHi);
  if (anyCell) result.textBounds.SetMinMax(cellLo, cellHi);
}

}  // namespace engine
