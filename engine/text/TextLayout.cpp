#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kAdvance = 0.5f;
constexpr float kSpriteAdvance = 1.0f;
constexpr float kAscent = 0.8f;
constexpr float kDescent = 0.2f;
constexpr int kAtlasCells = 16;

bool IsZeroWidth(char32_t c) { return (c < 0x20 && c != '\t') || c == 0x200B || c == 0xFEFF; }

bool IsBreakSpace(char32_t c) {
  return c == ' ' || c == '\t' || (c >= 0x2000 && c <= 0x200B && c != 0x2007) || c == 0x3000;
}

bool IsWhitespace(char32_t c) {
  return c < 0x20 || c == ' ' || c == 0x7F || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000 ||
         c == 0xFEFF;
}

bool IsWordCharacter(const TextElement& e) {
  if (e.type == TextElementType::Sprite || IsWhitespace(e.code)) return false;
  char32_t c = e.code;
  if (c >= 0x80) return true;
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\'' || c == '-' ||
         c == '_';
}

constexpr float kMaxSize = 10000.0f;

// Font sizes from properties are taken within 0..10000; NaN counts as 0.
float SaneSize(float size) { return size > 0 ? std::min(size, kMaxSize) : 0.0f; }

float SizeOf(const TextElement& e, float fontSize) { return e.size > 0 ? e.size : fontSize; }

float AdvanceOf(const TextElement& e, float size) {
  if (e.type == TextElementType::Sprite) return kSpriteAdvance * size;
  return IsZeroWidth(e.code) ? 0.0f : kAdvance * size;
}

// Room for float noise when a measured width is fed back as the rectangle's width.
float Slack(float available) { return 1e-5f * std::max(1.0f, std::isfinite(available) ? available : 1.0f); }

uint8_t ScaleAlpha(uint8_t a, uint8_t labelAlpha) {
  return static_cast<uint8_t>((static_cast<int>(a) * labelAlpha + 127) / 255);
}

struct Area {
  float left, right, top, bottom;
  float width() const { return right - left; }
  float height() const { return top - bottom; }
};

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
    out.text.clear();
    for (int i = link.firstElement; i < link.firstElement + link.elementCount; ++i)
      AppendUtf8(out.text, elements[static_cast<std::size_t>(i)].code);
  }
  info.linkCount = static_cast<int>(info.linkInfo.size());
}

// Four vertices per visible character, in each character's material.
void BuildMeshes(int materialCount, TextInfo& info) {
  info.materialCount = materialCount;
  info.meshInfo.resize(static_cast<std::size_t>(materialCount));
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
    const int v = static_cast<int>(m.vertices.size());
    c.vertexIndex = v;
    m.vertices.push_back(c.bottomLeft);
    m.vertices.push_back(c.topLeft);
    m.vertices.push_back(c.topRight);
    m.vertices.push_back(c.bottomRight);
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

void TextLayout::BreakLines(const ParsedText& text, float fontSize, float availableWidth) {
  lines_.clear();
  const std::vector<TextElement>& elements = text.elements;
  const int n = static_cast<int>(elements.size());
  const float limit = availableWidth + Slack(availableWidth);
  int start = 0;
  int lastSpace = -1;
  float x = 0;
  auto advanceAt = [&](int i) { return AdvanceOf(elements[i], SizeOf(elements[i], fontSize)); };

  for (int i = 0; i < n; ++i) {
    const TextElement& e = elements[i];
    float advance = advanceAt(i);
    if (e.type == TextElementType::Character && e.code == '\n') {
      lines_.push_back({start, i + 1});
      start = i + 1;
      x = 0;
      lastSpace = -1;
      continue;
    }
    if (e.type == TextElementType::Character && IsBreakSpace(e.code)) {
      x += advance;
      lastSpace = i;
      continue;
    }
    if (i > start && x + advance > limit) {
      if (lastSpace >= start) {
        lines_.push_back({start, lastSpace + 1});
        start = lastSpace + 1;
        x = 0;
        for (int j = start; j < i; ++j) x += advanceAt(j);
      }
      if (i > start && x + advance > limit) {
        lines_.push_back({start, i});
        start = i;
        x = 0;
      }
    }
    x += advance;
  }
  // After a final line break this is the empty last line.
  if (n > 0) lines_.push_back({start, n});

  float lastSize = fontSize;
  for (Line& line : lines_) {
    float size = 0;
    float pen = 0;
    for (int i = line.first; i < line.end; ++i) {
      const TextElement& e = elements[i];
      float s = SizeOf(e, fontSize);
      size = std::max(size, s);
      lastSize = s;
      pen += AdvanceOf(e, s);
      if (!(e.type == TextElementType::Character && IsWhitespace(e.code))) line.width = pen;
    }
    line.size = line.first == line.end ? lastSize : size;
  }
}

Vector2 TextLayout::Measure(const ParsedText& text, const TextLayoutSettings& settings, float width) {
  float horizontal = settings.margin.x + settings.margin.z;
  float available = settings.wordWrap ? width - horizontal : kUnlimited;
  BreakLines(text, SaneSize(settings.fontSize), available);
  float w = 0, h = 0;
  for (const Line& line : lines_) {
    w = std::max(w, line.width);
    h += line.size;
  }
  return {w + horizontal, h + settings.margin.y + settings.margin.w};
}

float TextLayout::ChooseAutoSize(const ParsedText& text, const TextLayoutSettings& settings, float availableWidth,
                                 float availableHeight) {
  float lo = SaneSize(settings.fontSizeMin);
  float hi = std::max(SaneSize(settings.fontSizeMax), lo);
  auto fits = [&](float size) {
    BreakLines(text, size, settings.wordWrap ? availableWidth : kUnlimited);
    float w = 0, h = 0;
    for (const Line& line : lines_) {
      w = std::max(w, line.width);
      h += line.size;
    }
    return w <= availableWidth + Slack(availableWidth) && h <= availableHeight + Slack(availableHeight);
  };
  if (fits(hi)) return hi;
  // Largest k in [0, steps] with lo + k fitting; k = 0 is the floor whatever happens.
  int steps = static_cast<int>(std::floor(hi - lo));
  if (lo + static_cast<float>(steps) >= hi) --steps;
  int best = 0;
  int a = 1, b = steps;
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

LayoutResult TextLayout::Layout(const ParsedText& text, const TextLayoutSettings& settings, TextInfo& info) {
  LayoutResult result;
  const Area area = TextArea(settings);
  float fontSize = SaneSize(settings.fontSize);
  if (settings.enableAutoSizing) fontSize = ChooseAutoSize(text, settings, area.width(), area.height());
  result.fontSizeUsed = fontSize;
  BreakLines(text, fontSize, settings.wordWrap ? area.width() : kUnlimited);

  const int materialCount = PlaceCharacters(text, settings, fontSize, info, result);
  CollectWords(text, info);
  CollectLinks(text, info);
  BuildMeshes(materialCount, info);
  return result;
}

// Characters line by line: cells, quads, colours and materials. Returns the number of materials.
int TextLayout::PlaceCharacters(const ParsedText& text, const TextLayoutSettings& settings, float fontSize,
                                TextInfo& info, LayoutResult& result) {
  const Area area = TextArea(settings);
  const std::vector<TextElement>& elements = text.elements;
  const int n = static_cast<int>(elements.size());
  const Color32 labelColor = Color32(settings.color);

  // Materials: the font, then sprite assets in order of first use.
  std::vector<const SpriteAsset*> materials{nullptr};
  auto materialOf = [&](const TextElement& e) {
    if (e.type != TextElementType::Sprite) return 0;
    auto it = std::find(materials.begin(), materials.end(), e.spriteAsset);
    if (it != materials.end()) return static_cast<int>(it - materials.begin());
    materials.push_back(e.spriteAsset);
    return static_cast<int>(materials.size() - 1);
  };

  info.characterCount = n;
  info.characterInfo.resize(static_cast<std::size_t>(n));
  info.spriteCount = 0;
  info.spaceCount = 0;
  info.lineCount = static_cast<int>(lines_.size());
  info.lineInfo.resize(lines_.size());

  float textHeight = 0;
  for (const Line& line : lines_) textHeight += line.size;
  const HorizontalAlignment horizontal = HorizontalPart(settings.alignment);
  const VerticalAlignment vertical = VerticalPart(settings.alignment);
  float lineTop = area.top;
  if (vertical == VerticalAlignment::Middle) lineTop = (area.top + area.bottom + textHeight) * 0.5f;
  if (vertical == VerticalAlignment::Bottom) lineTop = area.bottom + textHeight;

  bool anyVisible = false, anyCell = false;
  Vector3 visibleLo{kUnlimited, kUnlimited, kUnlimited}, visibleHi{-kUnlimited, -kUnlimited, -kUnlimited};
  Vector3 cellLo = visibleLo, cellHi = visibleHi;

  for (std::size_t l = 0; l < lines_.size(); ++l) {
    const Line& line = lines_[l];
    const float baseline = lineTop - kAscent * line.size;
    float x = area.left;
    if (horizontal == HorizontalAlignment::Center) x = area.left + (area.width() - line.width) * 0.5f;
    if (horizontal == HorizontalAlignment::Right) x = area.right - line.width;

    LineInfo& li = info.lineInfo[l];
    li = LineInfo{};
    li.firstCharacterIndex = line.first < line.end ? line.first : std::max(line.first - 1, 0);
    li.lastCharacterIndex = line.first < line.end ? line.end - 1 : li.firstCharacterIndex;
    li.characterCount = line.end - line.first;
    li.ascender = lineTop;
    li.baseline = baseline;
    li.descender = baseline - kDescent * line.size;
    li.lineHeight = line.size;
    li.width = line.width;

    for (int i = line.first; i < line.end; ++i) {
      const TextElement& e = elements[static_cast<std::size_t>(i)];
      CharacterInfo& c = info.characterInfo[static_cast<std::size_t>(i)];
      const float size = SizeOf(e, fontSize);
      const float advance = AdvanceOf(e, size);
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
      c.ascender = baseline + kAscent * size;
      c.descender = baseline - kDescent * size;
      c.bottomLeft = {x, c.descender, 0};
      c.topLeft = {x, c.ascender, 0};
      c.topRight = {x + advance, c.ascender, 0};
      c.bottomRight = {x + advance, c.descender, 0};
      c.materialReferenceIndex = materialOf(e);
      c.vertexIndex = -1;
      const bool glyph = sprite || !IsWhitespace(e.code);
      c.isVisible = glyph && i < settings.maxVisibleCharacters;
      if (sprite) ++info.spriteCount;
      if (!glyph && advance > 0) ++info.spaceCount;
      if (c.isVisible) ++li.visibleCharacterCount;
      Color32 color = e.hasColor ? Color32(e.color.r, e.color.g, e.color.b, ScaleAlpha(e.color.a, labelColor.a))
                                 : labelColor;
      if (sprite) color = {255, 255, 255, color.a};
      c.color = color;
      if (advance > 0) {
        anyCell = true;
        Extend(cellLo, cellHi, c.bottomLeft);
        Extend(cellLo, cellHi, c.topRight);
      }
      if (c.isVisible) {
        anyVisible = true;
        Extend(visibleLo, visibleHi, c.bottomLeft);
        Extend(visibleLo, visibleHi, c.topRight);
      }
      x += advance;
    }
    lineTop -= line.size;
  }

  if (anyVisible) result.bounds.SetMinMax(visibleLo, visibleHi);
  if (anyCell) result.textBounds.SetMinMax(cellLo, cellHi);
  return static_cast<int>(materials.size());
}

}  // namespace engine
