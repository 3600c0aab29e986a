/*
 * Reads HTML colour texts into colours and writes colours back as hex digits. A leading '#' sends
 * the text to the hex parser, and other text is looked up in the name table. Both directions go
 * through Color32, so a colour written and read again keeps only 8 bits per channel.
 */
#include "engine/math/ColorUtility.h"

#include <array>
#include <cstdint>
#include <optional>

#include "engine/platform/TextTools.h"

namespace engine {

namespace {

struct NamedColour {
  std::string_view name;
  Color32 value;
};

// These differ from Color's constants of the same name: "green" here is half intensity, with
// "lime" the full one, and "yellow" is pure (255, 255, 0). Names must stay unique, as the lookup
// runs to the end and a later match would win.
constexpr std::array<NamedColour, 22> kNamedColours{{
    {"red", {0xFF, 0x00, 0x00, 0xFF}},       {"cyan", {0x00, 0xFF, 0xFF, 0xFF}},
    {"blue", {0x00, 0x00, 0xFF, 0xFF}},      {"darkblue", {0x00, 0x00, 0xA0, 0xFF}},
    {"lightblue", {0xAD, 0xD8, 0xE6, 0xFF}}, {"purple", {0x80, 0x00, 0x80, 0xFF}},
    {"yellow", {0xFF, 0xFF, 0x00, 0xFF}},    {"lime", {0x00, 0xFF, 0x00, 0xFF}},
    {"fuchsia", {0xFF, 0x00, 0xFF, 0xFF}},   {"white", {0xFF, 0xFF, 0xFF, 0xFF}},
    {"silver", {0xC0, 0xC0, 0xC0, 0xFF}},    {"grey", {0x80, 0x80, 0x80, 0xFF}},
    {"black", {0x00, 0x00, 0x00, 0xFF}},     {"orange", {0xFF, 0xA5, 0x00, 0xFF}},
    {"brown", {0xA5, 0x2A, 0x2A, 0xFF}},     {"maroon", {0x80, 0x00, 0x00, 0xFF}},
    {"green", {0x00, 0x80, 0x00, 0xFF}},     {"olive", {0x80, 0x80, 0x00, 0xFF}},
    {"navy", {0x00, 0x00, 0x80, 0xFF}},      {"teal", {0x00, 0x80, 0x80, 0xFF}},
    {"aqua", {0x00, 0xFF, 0xFF, 0xFF}},      {"magenta", {0xFF, 0x00, 0xFF, 0xFF}},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Digits after '#': 3 or 4 short digits (each doubled), or 6 or 8 long ones; alpha defaults to opaque.
std::optional<Color32> ParseHex(std::string_view digits) {
  const std::size_t n = digits.size();
  // Checking the length first keeps the digit indexes below within the text.
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  const bool isShort = n <= 4;
  const std::size_t channels = isShort ? n : n / 2;
  std::array<uint8_t, 4> value{0, 0, 0, 0xFF};
  for (std::size_t i = 0; i < channels; ++i) {
    // The short form reads the same digit as high and low, so "F80" becomes FF, 88, 00.
    const int high = HexDigit(digits[isShort ? i : 2 * i]);
    const int low = HexDigit(digits[isShort ? i : 2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    value[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return Color32(value[0], value[1], value[2], value[3]);
}

void AppendHex(std::string& out, uint8_t byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out.push_back(kDigits[byte >> 4]);
  out.push_back(kDigits[byte & 0x0F]);
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
  std::optional<Color32> parsed;
  if (!text.empty() && text.front() == '#') {
    parsed = ParseHex(text.substr(1));
  } else {
    for (const NamedColour& named : kNamedColours)
      if (EqualsIgnoreAsciiCase(text, named.name)) parsed = named.value;
  }
  out = parsed ? Color(*parsed) : Color(0.0f, 0.0f, 0.0f, 0.0f);
  return parsed.has_value();
}

std::string ColorUtility::ToHtmlStringRGB(Color color) {
  // The conversion clamps and rounds each channel: 0.5 scales to 127.5, rounds to 128 and prints
  // as "80".
  const Color32 c = color;
  std::string out;
  out.reserve(6);
  AppendHex(out, c.r);
  AppendHex(out, c.g);
  AppendHex(out, c.b);
  return out;
}

std::string ColorUtility::ToHtmlStringRGBA(Color color) {
  const Color32 c = color;
  std::string out = ToHtmlStringRGB(color);
  AppendHex(out, c.a);
  return out;
}

}  // namespace engine
