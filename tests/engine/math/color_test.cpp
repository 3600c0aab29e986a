/*
 * Checks colours with float channels against their byte form, their HSV form and their HTML text.
 * Color32 is the common ground: the parsing tests convert each result to it and compare bytes, and
 * the expected hex texts follow from the same rounding. The rounding tests therefore come first,
 * and a failure there can explain failures further down. Tests share no state, and nearly all of
 * them run a table of cases through one loop that prints the failing input.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/ColorUtility.h"
#include "tests/support/MathPrinters.h"

namespace engine {
namespace {

TEST(Color, ToColor32RoundsAndClamps) {
  struct Case {
    float channel;
    uint8_t byte;
  };
  // A channel is clamped to 0..1, multiplied by 255 and rounded to the nearest byte. So 0.5 gives
  // 127.5 and then 128, 0.002 gives 0.51 and then 1, and 0.001 gives 0.255 and then 0. NaN has no
  // place in the range and must give 0.
  const Case cases[] = {{0.0f, 0},
                        {1.0f, 255},
                        {0.5f, 128},
                        {0.2f, 51},
                        {0.498f, 127},
                        {0.001f, 0},
                        {0.002f, 1},
                        {0.999f, 255},
                        {0.997f, 254},
                        {-0.5f, 0},
                        {1.7f, 255},
                        {100.0f / 255.0f, 100},
                        {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    const Color32 converted = Color(c.channel, c.channel, c.channel, c.channel);
    EXPECT_EQ(converted, Color32(c.byte, c.byte, c.byte, c.byte)) << c.channel;
  }
}

TEST(Color, Color32ToColorDividesBy255AndRoundTrips) {
  const Color back = Color32(255, 0, 51, 128);
  EXPECT_EQ(back, Color(1.0f, 0.0f, 0.2f, 128.0f / 255.0f));
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  // All 256 bytes must survive the division by 255 and the rounding back.
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<uint8_t>(byte);
    const Color32 again = Color(Color32(b, b, b, b));
    ASSERT_EQ(again, Color32(b, b, b, b)) << byte;
  }
}

TEST(Color, NamedColoursArithmeticAndLerp) {
  // The named yellow is not pure red plus green; its bytes are FF EB 04, which the hex writing
  // test relies on.
  EXPECT_EQ(Color::yellow(), Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
  EXPECT_EQ(Color::grey(), Color::gray());
  EXPECT_EQ(Color::clear(), Color(0, 0, 0, 0));
  // Addition does not clamp, and it includes alpha: 1 + 1 gives 2.
  EXPECT_EQ(Color::red() + Color::blue(), Color(1, 0, 1, 2));
  EXPECT_EQ(Color::white() * Color(0.5f, 0.25f, 1, 0.5f), Color(0.5f, 0.25f, 1, 0.5f));
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  // Lerp limits its factor to 1, so 3 gives the end colour and nothing beyond it.
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
}

TEST(Color, HsvRoundTrip) {
  // The grey has no saturation and black has no brightness, so neither has a hue of its own, yet
  // both must come back unchanged.
  const Color cases[] = {Color::red(), {0.2f, 0.6f, 0.4f}, {0.9f, 0.1f, 0.7f}, {0.3f, 0.3f, 0.3f}, Color::black()};
  for (const Color& c : cases) {
    float h = 0, s = 0, v = 0;
    Color::RGBToHSV(c, h, s, v);
    EXPECT_EQ(Color::HSVToRGB(h, s, v), c) << ::testing::PrintToString(c);
  }
  EXPECT_EQ(Color::HSVToRGB(1.0f / 3.0f, 1, 1), Color::green());
  EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1), Color::red()) << "hue wraps";
}

TEST(ColorUtility, ParsesHexForms) {
  struct Case {
    const char* text;
    Color32 expected;
  };
  // In the short forms each digit is doubled: "#1a2" becomes 11 AA 22, and the fourth digit of
  // "#1A2B" gives alpha BB. Forms without alpha are opaque.
  const Case cases[] = {
      {"#F00", {255, 0, 0, 255}},           {"#f00", {255, 0, 0, 255}},
      {"#1a2", {0x11, 0xAA, 0x22, 255}},    {"#1A2B", {0x11, 0xAA, 0x22, 0xBB}},
      {"#FF8000", {255, 128, 0, 255}},      {"#ff8000", {255, 128, 0, 255}},
      {"#00000000", {0, 0, 0, 0}},          {"#12345678", {0x12, 0x34, 0x56, 0x78}},
      {"#aBcDeF", {0xAB, 0xCD, 0xEF, 255}},
  };
  for (const Case& c : cases) {
    Color out;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, out)) << c.text;
    EXPECT_EQ(Color32(out), c.expected) << c.text;
  }
}

TEST(ColorUtility, ParsesEveryNamedColourInAnyCase) {
  struct Case {
    const char* name;
    uint32_t rgb;
  };
  // These names follow the HTML text table and not the constants of Color: "green" is 008000 while
  // full green is "lime", and "yellow" is FFFF00 while Color::yellow() is FFEB04.
  const Case cases[] = {
      {"red", 0xFF0000},       {"cyan", 0x00FFFF},    {"blue", 0x0000FF},   {"darkblue", 0x0000A0},
      {"lightblue", 0xADD8E6}, {"purple", 0x800080},  {"yellow", 0xFFFF00}, {"lime", 0x00FF00},
      {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},   {"silver", 0xC0C0C0}, {"grey", 0x808080},
      {"black", 0x000000},     {"orange", 0xFFA500},  {"brown", 0xA52A2A},  {"maroon", 0x800000},
      {"green", 0x008000},     {"olive", 0x808000},   {"navy", 0x000080},   {"teal", 0x008080},
      {"aqua", 0x00FFFF},      {"magenta", 0xFF00FF},
  };
  for (const Case& c : cases) {
    // Each cast keeps the low eight bits. For FFA500, shifting by 8 leaves FFA5, and the cast
    // keeps A5 for green.
    const Color32 expected(static_cast<uint8_t>(c.rgb >> 16), static_cast<uint8_t>(c.rgb >> 8),
                           static_cast<uint8_t>(c.rgb), 255);
    std::string upper = c.name;
    // This shift is right for lowercase letters only, so names in the table must hold nothing
    // else.
    for (char& ch : upper) ch = static_cast<char>(ch - 'a' + 'A');
    for (const std::string& text : {std::string(c.name), upper}) {
      Color out;
      ASSERT_TRUE(ColorUtility::TryParseHtmlString(text, out)) << text;
      EXPECT_EQ(Color32(out), expected) << text;
    }
  }
  Color out;
  EXPECT_TRUE(ColorUtility::TryParseHtmlString("LightBlue", out));
}

TEST(ColorUtility, RejectsEverythingElseWithTransparentBlack) {
  // Only 3, 4, 6 or 8 digits are accepted, so 5, 7 and 9 fail. Spaces are not trimmed, "gray" is
  // unknown although "grey" is known, and a sign or a 0x prefix must not pass as digits.
  const char* cases[] = {"",        "#",       "F00",      "FF0000",   "#FF000", "#FF00000", "#FF0000000",
                         "#GG0000", "#12345z", " #FF0000", "#FF0000 ", "red ",   " red",     "#red",
                         "gray",    "darkred", "#-12",     "#0x1234",  "rouge",  "re d"};
  for (const char* text : cases) {
    // Starts as white so that an output left unwritten on failure would show up in the check for
    // transparent black.
    Color out = Color::white();
    EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, out)) << '"' << text << '"';
    EXPECT_EQ(out, Color(0, 0, 0, 0)) << '"' << text << '"';
  }
  // An embedded NUL is not a terminator.
  Color out = Color::white();
  // The explicit length keeps the NUL inside the view; without it the view would end before the
  // NUL and hold a valid colour.
  EXPECT_FALSE(ColorUtility::TryParseHtmlString(std::string_view("#F00\0", 5), out));
  EXPECT_FALSE(ColorUtility::TryParseHtmlString(std::string_view("red\0", 4), out));
}

TEST(ColorUtility, WritesUppercaseHexThroughColor32Rounding) {
  struct Case {
    Color color;
    const char* rgb;
    const char* rgba;
  };
  // The bytes follow the rounding above: 0.5 gives 80, 0.2 gives 33, and 0.0025 gives 0.6375 and
  // so 01. Values out of range clamp, so -1 gives 00 and 2 gives FF.
  const Case cases[] = {
      {Color::red(), "FF0000", "FF0000FF"},
      {Color(0.5f, 0.2f, 1.0f, 0.0f), "8033FF", "8033FF00"},
      {Color(0.999f, 0.001f, 0.0025f, 0.5f), "FF0001", "FF000180"},
      {Color(-1.0f, 2.0f, 0.0627451f, 1.0f), "00FF10", "00FF10FF"},
      {Color::yellow(), "FFEB04", "FFEB04FF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(c.color), c.rgb);
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(c.color), c.rgba);
    Color parsed;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(std::string("#") + c.rgba, parsed));
    // The parsed colour need not equal the original, since 0.999 was rounded to FF, but writing it
    // again must give the same text.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(parsed), c.rgba);
  }
}

}  // namespace
}  // namespace engine
