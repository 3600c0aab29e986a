/*
 * Parses label markup in one forward pass over the bytes, producing a flat element list in which
 * each character or sprite carries its resolved style. Opening and closing tags only change the
 * parser's current state, and Emit copies that state into each new element. A tag that is refused
 * leaves the state alone, and its '<' is then decoded like any other character. Links are recorded
 * as element ranges, whose length is filled in when the link closes or the text ends.
 */
#include "engine/text/Markup.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/platform/TextTools.h"

namespace engine {
namespace {

// Counts the bytes after '<' in which '>' must appear, so a tag's body has at most 255.
constexpr std::size_t kMaxTagLength = 256;
constexpr float kMaxTagSize = 10000.0f;
// Ends the search when sprite assets name each other as fallbacks in a circle.
constexpr int kMaxFallbackDepth = 16;
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kObjectReplacement = 0xFFFC;

// Decodes one UTF-8 sequence at `pos`; rejects overlong forms, surrogates and values past U+10FFFF.
char32_t DecodeUtf8(std::string_view s, std::size_t& pos) {
  // The cast keeps bytes from 0x80 up from turning negative where char is signed, which would
  // break the comparisons below.
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b0 = byte(pos);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int length = 0;
  char32_t code = 0;
  // The smallest code that needs this length. C0 AF decodes to 0x2F, below 0x80, so it is refused
  // as overlong.
  char32_t minimum = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, code = b0 & 0x1F, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, code = b0 & 0x0F, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, code = b0 & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return kReplacement;
  }
  if (pos + length > s.size()) {
    // Every failure moves on by one byte only, so a valid character right after a broken sequence
    // is still decoded.
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    unsigned char b = byte(pos + i);
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return kReplacement;
    }
    // Each following byte adds six bits: E2 82 AC goes 2, then 130, then 8364, which is U+20AC.
    code = (code << 6) | (b & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += length;
  return code;
}

// Tags are spaced with plain spaces only.
std::string_view TrimSpaces(std::string_view s) { return Trim(s, " "); }

// A tag value: quoted (the quotes removed) or bare. Quotes must pair and close the value.
std::optional<std::string_view> Unquote(std::string_view v) {
  v = TrimSpaces(v);
  if (!v.empty() && (v.front() == '"' || v.front() == '\'')) {
    // A lone quote is both front and back, so the size check is what refuses it.
    if (v.size() < 2 || v.back() != v.front()) return std::nullopt;
    v = v.substr(1, v.size() - 2);
    if (v.find(v.front() == '"' ? '"' : '\'') != std::string_view::npos) return std::nullopt;
    return v;
  }
  if (v.find_first_of("\"'") != std::string_view::npos) return std::nullopt;
  return v;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = AsciiLower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<Color32> ParseColor(std::string_view v) {
  if (!v.empty() && v.front() == '#') {
    v.remove_prefix(1);
    // Both lengths are even, so reading v[i + 1] below stays in range. Six digits leave alpha at
    // 255.
    if (v.size() != 6 && v.size() != 8) return std::nullopt;
    uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < v.size(); i += 2) {
      int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      channels[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color32(channels[0], channels[1], channels[2], channels[3]);
  }
  struct Named {
    std::string_view name;
    Color32 color;
  };
  static constexpr Named kNames[] = {
      {"black", {0, 0, 0, 255}},       {"blue", {0, 0, 255, 255}},      {"green", {0, 255, 0, 255}},
      {"orange", {255, 128, 0, 255}},  {"purple", {160, 32, 240, 255}}, {"red", {255, 0, 0, 255}},
      {"white", {255, 255, 255, 255}}, {"yellow", {255, 255, 0, 255}},
  };
  for (const Named& n : kNames)
    if (EqualsIgnoreAsciiCase(v, n.name)) return n.color;
  return std::nullopt;
}

std::optional<int> ParseIndex(std::string_view v) {
  int value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  // Requiring the end refuses trailing characters such as "3x"; an empty value or an overflowing
  // number fails through `ec`.
  if (ec != std::errc() || end != v.data() + v.size() || value < 0) return std::nullopt;
  return value;
}

std::optional<float> ParseSize(std::string_view v) {
  float value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value, std::chars_format::fixed);
  // The fixed format stops at an exponent, so "1e3" is refused for its unread rest. Writing
  // !(value > 0) also refuses NaN.
  if (ec != std::errc() || end != v.data() + v.size() || !(value > 0) || value > kMaxTagSize) return std::nullopt;
  return value;
}

struct SpriteRef {
  const SpriteAsset* asset = nullptr;
  int index = -1;
};

// Searches depth first: the asset's own sprites, then each fallback with everything below it
// before the next one. The result names the asset that holds the sprite, since the index means
// nothing in another.
SpriteRef FindSpriteByName(const SpriteAsset* asset, std::string_view name, int depth) {
  if (asset == nullptr || depth > kMaxFallbackDepth) return {};
  for (std::size_t i = 0; i < asset->sprites.size(); ++i)
    if (asset->sprites[i].name == name) return {asset, static_cast<int>(i)};
  for (const auto& fallback : asset->fallbackSpriteAssets) {
    SpriteRef found = FindSpriteByName(fallback.get(), name, depth + 1);
    if (found.asset != nullptr) return found;
  }
  return {};
}

class Parser {
 public:
  Parser(std::string_view text, const SpriteAsset* sprites, ParsedText& out)
      : text_(text), sprites_(sprites), out_(out) {}

  void Run() {
    std::size_t pos = 0;
    while (pos < text_.size()) {
      // TryTag moves `pos` itself on success, so the loop starts over without emitting here.
      if (text_[pos] == '<' && TryTag(pos)) continue;
      std::size_t start = pos;
      char32_t code = DecodeUtf8(text_, pos);
      Emit(code, static_cast<int>(start));
    }
    // A link still open at the end needs its element count too.
    CloseLink();
  }

 private:
  // Applies the tag at `pos` and moves past it; false leaves it to be shown as text.
  bool TryTag(std::size_t& pos) {
    // NOTE: the bounded window keeps a text full of stray '<' linear to parse.
    std::string_view window = text_.substr(pos + 1, kMaxTagLength);
    std::size_t length = window.find('>');
    if (length == std::string_view::npos) return false;
    std::string_view body = window.substr(0, length);
    // For "a<b>c" the tag is at 1 and the length is 1, so `close` is 3 and parsing resumes at 4.
    std::size_t close = pos + 1 + length;
    if (!Apply(body, static_cast<int>(pos))) return false;
    pos = close + 1;
    return true;
  }

  // Each case checks everything before it changes state, because a false return shows the tag as
  // text and must leave no trace in the styling.
  bool Apply(std::string_view body, int sourceIndex) {
    if (!body.empty() && body.front() == '/') return ApplyClosing(body.substr(1));
    std::size_t nameEnd = 0;
    while (nameEnd < body.size() &&
           ((body[nameEnd] >= 'a' && body[nameEnd] <= 'z') || (body[nameEnd] >= 'A' && body[nameEnd] <= 'Z')))
      ++nameEnd;
    std::string_view name = body.substr(0, nameEnd);
    std::string_view rest = body.substr(nameEnd);
    bool hasValue = !rest.empty() && rest.front() == '=';
    std::optional<std::string_view> value;
    // Stays empty both without '=' and with bad quoting. ApplySprite therefore looks at `rest`
    // itself to tell the two apart.
    if (hasValue) value = Unquote(rest.substr(1));

    if (EqualsIgnoreAsciiCase(name, "b") || EqualsIgnoreAsciiCase(name, "i")) {
      // No space or value is allowed, so "<b >" is shown as text. Bold and italic are counted, so
      // nested pairs need as many closing tags.
      if (!rest.empty()) return false;
      (AsciiLower(name[0]) == 'b' ? bold_ : italic_)++;
      return true;
    }
    if (EqualsIgnoreAsciiCase(name, "color")) {
      if (!value) return false;
      std::optional<Color32> color = ParseColor(*value);
      if (!color) return false;
      colors_.push_back(*color);
      return true;
    }
    if (EqualsIgnoreAsciiCase(name, "size")) {
      if (!value) return false;
      std::optional<float> size = ParseSize(*value);
      if (!size) return false;
      sizes_.push_back(*size);
      return true;
    }
    if (EqualsIgnoreAsciiCase(name, "link")) {
      if (!value) return false;
      // Must run before openLink_ is replaced, or the earlier link would keep a count of 0. In
      // "<link=a>ab<link=b>c" the first covers elements 0 and 1, the second element 2.
      CloseLink();
      openLink_ = static_cast<int>(out_.links.size());
      out_.links.push_back({std::string(*value), static_cast<int>(out_.elements.size()), 0});
      return true;
    }
    if (EqualsIgnoreAsciiCase(name, "sprite")) return ApplySprite(rest, value, sourceIndex);
    if (EqualsIgnoreAsciiCase(name, "lt") && rest.empty()) {
      // Emitted directly, so this '<' can never begin a tag.
      Emit(U'<', sourceIndex);
      return true;
    }
    return false;
  }

  bool ApplySprite(std::string_view rest, std::optional<std::string_view> value, int sourceIndex) {
    SpriteRef ref;
    if (!rest.empty() && rest.front() == '=') {
      if (!value) return false;
      std::optional<int> index = ParseIndex(*value);
      // An index reaches only the label's own asset; fallbacks are searched by name alone.
      if (!index || sprites_ == nullptr || *index >= static_cast<int>(sprites_->sprites.size())) return false;
      ref = {sprites_, *index};
    } else {
      std::string_view attr = TrimSpaces(rest);
      if (rest.empty() || rest.front() != ' ' || attr.size() < 5 ||
          !EqualsIgnoreAsciiCase(attr.substr(0, 4), "name"))
        return false;
      // Trimming on both sides allows spaces around '=' here, unlike in the other tags.
      attr = TrimSpaces(attr.substr(4));
      if (attr.empty() || attr.front() != '=') return false;
      std::optional<std::string_view> name = Unquote(attr.substr(1));
      if (!name) return false;
      ref = FindSpriteByName(sprites_, *name, 0);
      if (ref.asset == nullptr) return false;
    }
    char32_t unicode = ref.asset->sprites[ref.index].unicode;
    Emit(unicode != 0 ? unicode : kObjectReplacement, sourceIndex);
    // Emit has already given the element the current style, colour and link; only the sprite
    // fields remain. The asset is a plain pointer, so it must outlive the parsed text.
    TextElement& e = out_.elements.back();
    e.type = TextElementType::Sprite;
    e.spriteAsset = ref.asset;
    e.spriteIndex = ref.index;
    return true;
  }

  // Returns true even with nothing open, which swallows the tag. The name must match exactly, so
  // "</b >" is shown as text.
  bool ApplyClosing(std::string_view name) {
    if (EqualsIgnoreAsciiCase(name, "b")) {
      if (bold_ > 0) --bold_;
    } else if (EqualsIgnoreAsciiCase(name, "i")) {
      if (italic_ > 0) --italic_;
    } else if (EqualsIgnoreAsciiCase(name, "color")) {
      if (!colors_.empty()) colors_.pop_back();
    } else if (EqualsIgnoreAsciiCase(name, "size")) {
      // Uncovers the enclosing size, or the label's own once the stack is empty.
      if (!sizes_.empty()) sizes_.pop_back();
    } else if (EqualsIgnoreAsciiCase(name, "link")) {
      CloseLink();
    } else {
      return false;
    }
    return true;
  }

  void Emit(char32_t code, int sourceIndex) {
    TextElement e;
    e.code = code;
    e.sourceIndex = sourceIndex;
    e.style = (bold_ > 0 ? FontStyleBold : 0) | (italic_ > 0 ? FontStyleItalic : 0);
    e.size = sizes_.empty() ? 0.0f : sizes_.back();
    if (!colors_.empty()) {
      e.hasColor = true;
      e.color = colors_.back();
    }
    e.linkIndex = openLink_;
    out_.elements.push_back(e);
  }

  void CloseLink() {
    if (openLink_ < 0) return;
    // Looked up by index, since a pointer into `links` would dangle when the vector grows.
    ParsedLink& link = out_.links[openLink_];
    link.elementCount = static_cast<int>(out_.elements.size()) - link.firstElement;
    openLink_ = -1;
  }

  std::string_view text_;
  const SpriteAsset* sprites_;
  ParsedText& out_;
  int bold_ = 0;
  int italic_ = 0;
  std::vector<Color32> colors_;
  std::vector<float> sizes_;
  int openLink_ = -1;
};

}  // namespace

void ParseRichText(std::string_view text, const SpriteAsset* spriteAsset, ParsedText& out) {
  out.Clear();
  // A fresh parser for each call keeps unclosed tags from styling the next text.
  Parser(text, spriteAsset, out).Run();
}

std::string EscapeRichText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    if (c == '<') {
      // Only '<' can begin a tag, so '>' may stay: "a<b>" becomes "a<lt>b>" and shows as "a<b>".
      // Escaping twice would show the "<lt>" itself.
      escaped += "<lt>";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace engine
