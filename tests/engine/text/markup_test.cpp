/*
 * Checks how markup source turns into characters with styles, colours, sizes and links. Some tests
 * build a label and read its TextInfo, while others call ParseRichText directly to see the state
 * that tags leave on the parsed elements. The rule behind them is that a tag is either recognised
 * in full and vanishes, or its source stays as text. EscapeRichText is checked by running its
 * result through the same parser.
 */
#include "engine/text/Markup.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TextLabelTesting.h"

using namespace engine;
using testing_support::AllCharacters;
using testing_support::MakeLabel;

namespace {

struct MarkupCase {
  const char* source;
  const char* characters;
};

class MarkupCharacters : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupCharacters, TagsVanishAndAnythingElseIsText) {
  auto label = MakeLabel(GetParam().source);
  EXPECT_EQ(AllCharacters(label->textInfo()), GetParam().characters) << GetParam().source;
}

// A closing tag with nothing open still vanishes. In "<<b>>" the first bracket starts no tag and
// stays, while the bold tag after it is taken out, leaving "<>". The last two cases give one
// U+FFFD for each invalid byte. The literals around \xFF are split because a b directly after it
// would be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Table, MarkupCharacters,
    ::testing::Values(
        MarkupCase{"<b>bold</b> <i>it</i>", "bold it"}, MarkupCase{"<COLOR=RED>x</Color>", "x"},
        MarkupCase{"<color=\"#00FF00\">x</color>", "x"}, MarkupCase{"<color=#FF000080>x", "x"},
        MarkupCase{"<size=12>x</size><size=7.5>y", "xy"},
        MarkupCase{"<link=\"a b\">x</link><link=id>y</link>", "xy"}, MarkupCase{"</color></link></b>x", "x"},
        // malformed or unknown: shown as written
        MarkupCase{"<color=#12345>x", "<color=#12345>x"}, MarkupCase{"<color=teal>x", "<color=teal>x"},
        MarkupCase{"<color=\"red>x", "<color=\"red>x"}, MarkupCase{"<size=0>x", "<size=0>x"},
        MarkupCase{"<size=12%>x", "<size=12%>x"}, MarkupCase{"<size=99999>x", "<size=99999>x"},
        MarkupCase{"<link>x", "<link>x"}, MarkupCase{"<b=1>x", "<b=1>x"},
        MarkupCase{"<blink>x</blink>", "<blink>x</blink>"}, MarkupCase{"<sprite=0>", "<sprite=0>"},
        MarkupCase{"a < b > c", "a < b > c"}, MarkupCase{"<b", "<b"}, MarkupCase{"<<b>>", "<>"},
        // UTF-8 decoded; a bad byte becomes U+FFFD
        MarkupCase{"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        MarkupCase{"a\xFF"
                   "b",
                   "a\xEF\xBF\xBD"
                   "b"},
        MarkupCase{"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"}, MarkupCase{"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"}));

TEST(Markup, ATagWithoutACloseWithinTheWindowIsText) {
  // The tag is 307 bytes long up to its closing bracket, too far for the parser to accept it. The
  // source is ASCII, so its 308 bytes give 308 characters.
  std::string longTag = "<link=" + std::string(300, 'x') + ">y";
  auto label = MakeLabel(longTag);
  EXPECT_EQ(label->textInfo().characterCount, static_cast<int>(longTag.size()));
  EXPECT_EQ(label->textInfo().linkCount, 0);
}

TEST(Markup, CharactersKeepTheirByteOffsetInTheSource) {
  // Offsets count bytes, tags included: the bold part takes 0 to 7, the two-byte character 8 and
  // 9, and the 11-byte colour tag puts z at 21.
  auto label = MakeLabel("<b>a</b>\xC3\xA9<color=red>z");
  const TextInfo& info = label->textInfo();
  ASSERT_EQ(info.characterCount, 3);
  EXPECT_EQ(info.characterInfo[0].index, 3);
  EXPECT_EQ(info.characterInfo[1].index, 8);
  EXPECT_EQ(info.characterInfo[1].character, U'\u00E9');
  EXPECT_EQ(info.characterInfo[2].index, 21);
}

TEST(Markup, StylesNestAndCloseInOrder) {
  ParsedText parsed;
  ParseRichText("<color=red>a<color=blue><b>b</b></color>c</color>d<size=20>e</size>f", nullptr, parsed);
  ASSERT_EQ(parsed.elements.size(), 6u);
  const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  EXPECT_EQ(parsed.elements[0].color, red);
  EXPECT_EQ(parsed.elements[1].color, blue);
  EXPECT_EQ(parsed.elements[1].style, FontStyleBold);
  EXPECT_EQ(parsed.elements[2].color, red);
  EXPECT_EQ(parsed.elements[2].style, FontStyleNormal);
  EXPECT_FALSE(parsed.elements[3].hasColor);
  EXPECT_EQ(parsed.elements[4].size, 20.0f);
  // A size of 0 means that no open tag sets one, in the way hasColor does for colour.
  EXPECT_EQ(parsed.elements[5].size, 0.0f);
}

TEST(Markup, ANewLinkEndsTheOpenOne) {
  auto label = MakeLabel("<link=a>xy<link=b>z</link>w");
  const TextInfo& info = label->textInfo();
  ASSERT_EQ(info.linkCount, 2);
  EXPECT_EQ(info.linkInfo[0].id, "a");
  EXPECT_EQ(info.linkInfo[0].text, "xy");
  EXPECT_EQ(info.linkInfo[1].id, "b");
  // Link positions count shown characters, so z is at 2. w comes after the close and is in neither
  // link.
  EXPECT_EQ(info.linkInfo[1].firstCharacterIndex, 2);
  EXPECT_EQ(info.linkInfo[1].characterCount, 1);
}

TEST(Markup, AnUnclosedLinkRunsToTheEnd) {
  // A quoted empty id still makes a link, unlike a link tag without a value, which stays text.
  auto label = MakeLabel("a<link=\"\">bc");
  ASSERT_EQ(label->textInfo().linkCount, 1);
  EXPECT_EQ(label->textInfo().linkInfo[0].id, "");
  EXPECT_EQ(label->textInfo().linkInfo[0].text, "bc");
}

// Whatever another player wrote shows as written and styles nothing, even inside the client's markup.
TEST(Markup, EscapedTextIsShownAsWrittenAndTakesNoEffect) {
  const Color32 client{0, 0, 255, 255};
  for (const std::string written :
       {"<color=red>mine</color>", "<size=400>BIG", "</color></b>", "<link=x>click</link>", "<b>a</b> < b <lt>",
        "<color=#00000000>hidden", "<<b>>", "plain"}) {
    SCOPED_TRACE(written);
    ParsedText parsed;
    ParseRichText("<color=blue><b>" + EscapeRichText(written) + "</b></color>!", nullptr, parsed);
    // The inputs are ASCII, so a byte gives one element, plus one for the "!". A part taken as a
    // tag would make the count too small.
    ASSERT_EQ(parsed.elements.size(), written.size() + 1);
    std::string shown;
    for (std::size_t i = 0; i < written.size(); ++i) {
      const TextElement& e = parsed.elements[i];
      shown += static_cast<char>(e.code);
      EXPECT_EQ(e.style, FontStyleBold);
      EXPECT_EQ(e.color, client);
      EXPECT_EQ(e.size, 0.0f);
      EXPECT_EQ(e.linkIndex, -1);
    }
    EXPECT_EQ(shown, written);
    EXPECT_TRUE(parsed.links.empty());
    EXPECT_FALSE(parsed.elements.back().hasColor);  // the client's own tags still close
    EXPECT_EQ(parsed.elements.back().style, FontStyleNormal);
  }
}

}  // namespace
