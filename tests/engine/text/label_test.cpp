/*
 * Checks number formatting, change tracking, preferred sizes and automatic font sizing of text
 * labels. Setters only mark a label as changed; ForceMeshUpdate lays it out, clears the mark and
 * fills the text info that the layout tests read. The expected sizes rest on the test font, whose
 * characters are half as wide as the font size and whose lines are as high as it. Tables of cases
 * drive most tests, each case with a new label so that no state carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/text/TextFormat.h"
#include "tests/support/TextLabelTesting.h"

using namespace engine;
using testing_support::LineTexts;
using testing_support::MakeLabel;

namespace {

struct FormatCase {
  const char* format;
  std::vector<float> args;
  const char* expected;
};

class NumericFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumericFormat, WritesTheNumbersIntoTheFormat) {
  EXPECT_EQ(FormatNumbers(GetParam().format, GetParam().args), GetParam().expected) << GetParam().format;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// The number before the colon picks the argument and the one after it sets the decimals. Rounding
// comes before the sign, so -0.001 with two decimals is "0.00", and -2.25 with one decimal goes to
// the even digit, "-2.2". A placeholder that is malformed, asks for too many decimals or names a
// missing argument stays as it was written.
INSTANTIATE_TEST_SUITE_P(
    Table, NumericFormat,
    ::testing::Values(FormatCase{"{0}", {5}, "5"}, FormatCase{"{0}", {1.5f}, "1.5"},
                      FormatCase{"{0}", {0.1f}, "0.1"}, FormatCase{"{0}", {1000000}, "1000000"},
                      FormatCase{"{0:2}", {8.333333f}, "8.33"}, FormatCase{"{0:2}", {120}, "120.00"},
                      FormatCase{"{0:0}", {2.7f}, "3"}, FormatCase{"{0:2}", {-0.001f}, "0.00"},
                      FormatCase{"{0}", {-0.0f}, "0"}, FormatCase{"{0:1}", {-2.25f}, "-2.2"},
                      FormatCase{"{1} FPS {0:1} MS", {8.333333f, 120}, "120 FPS 8.3 MS"},
                      FormatCase{"{0}{0}", {7}, "77"}, FormatCase{"{7}", {0, 1, 2, 3, 4, 5, 6, 7}, "7"},
                      FormatCase{"<color=#FF0000>{0}</color>", {3}, "<color=#FF0000>3</color>"},
                      FormatCase{"{0} {1} {2}", {kNaN, kInf, -kInf}, "NaN Infinity -Infinity"},
                      // kept as text
                      FormatCase{"{2}", {1, 2}, "{2}"}, FormatCase{"{0", {1}, "{0"},
                      FormatCase{"{0:}", {1}, "{0:}"}, FormatCase{"{0:16}", {1}, "{0:16}"},
                      FormatCase{"{0:123}", {1}, "{0:123}"}, FormatCase{"{x}", {1}, "{x}"},
                      FormatCase{"{12}", {1, 2}, "{12}"}, FormatCase{"}{", {1}, "}{"}));

TEST(Label, NumericSetTextSetsTheFormattedText) {
  auto label = MakeLabel("");
  label->SetText("{0:1} fps, {1} ms", 59.94, 16);
  EXPECT_EQ(label->text(), "59.9 fps, 16 ms");
  EXPECT_TRUE(label->havePropertiesChanged());
  // Clears the mark left by the first SetText; without it, the check after the second call could
  // not tell whether that call had set it.
  label->ForceMeshUpdate();
  label->SetText("{0:1} fps, {1} ms", 59.94f, 16);
  EXPECT_FALSE(label->havePropertiesChanged());  // the same text: nothing to rebuild
}

struct PropertyCase {
  const char* name;
  // Sets the value that MakeLabel already gives, so these cases must follow its defaults: size 10,
  // a 200 by 50 rectangle and the pivot at the top left.
  std::function<void(TextLabel&)> sameValue;
  std::function<void(TextLabel&)> newValue;
};

TEST(Label, PropertiesMarkTheLabelOnlyWhenTheyChange) {
  const PropertyCase cases[] = {
      {"text", [](TextLabel& l) { l.SetText("x"); }, [](TextLabel& l) { l.SetText("y"); }},
      {"color",
       [](TextLabel& l) {
         l.SetColor({1, 1, 1, 1});
       },
       [](TextLabel& l) {
         l.SetColor({1, 0, 0, 1});
       }},
      {"fontSize", [](TextLabel& l) { l.SetFontSize(10); }, [](TextLabel& l) { l.SetFontSize(11); }},
      {"alignment", [](TextLabel& l) { l.SetAlignment(TextAlignment::TopLeft); },
       [](TextLabel& l) { l.SetVerticalAlignment(VerticalAlignment::Bottom); }},
      {"wrapping", [](TextLabel& l) { l.SetTextWrappingMode(TextWrappingMode::Normal); },
       [](TextLabel& l) { l.SetEnableWordWrapping(false); }},
      {"margin",
       [](TextLabel& l) {
         l.SetMargin({0, 0, 0, 0});
       },
       [](TextLabel& l) {
         l.SetMargin({1, 0, 0, 0});
       }},
      {"maxVisible", [](TextLabel& l) { l.SetMaxVisibleCharacters(99999); },
       [](TextLabel& l) { l.SetMaxVisibleCharacters(3); }},
      {"rect",
       [](TextLabel& l) {
         l.SetRect({200, 50}, {0, 1});
       },
       [](TextLabel& l) {
         l.SetRect({201, 50}, {0, 1});
       }},
      {"autoSize", [](TextLabel& l) { l.SetEnableAutoSizing(false); },
       [](TextLabel& l) { l.SetEnableAutoSizing(true); }},
      {"sizeMax", [](TextLabel& l) { l.SetFontSizeMax(72); }, [](TextLabel& l) { l.SetFontSizeMax(60); }},
      {"sprites", [](TextLabel& l) { l.SetSpriteAsset(nullptr); },
       [](TextLabel& l) { l.SetSpriteAsset(std::make_shared<SpriteAsset>()); }},
  };
  for (const PropertyCase& c : cases) {
    auto label = MakeLabel("x");
    ASSERT_FALSE(label->havePropertiesChanged());
    // The unchanged value has to come first, since a mark set by newValue would stay until the
    // next layout and hide the result.
    c.sameValue(*label);
    EXPECT_FALSE(label->havePropertiesChanged()) << c.name;
    c.newValue(*label);
    EXPECT_TRUE(label->havePropertiesChanged()) << c.name;
  }
}

TEST(Label, PreferredValues) {
  auto label = MakeLabel("aaaa bb", 10, {33, 50});
  // Left 1, top 3, right 2 and bottom 4 add 3 to each width and 7 to each height below. The seven
  // characters are 35 wide, which does not fit in 33 - 3 = 30, so the text wraps to two lines of
  // 10.
  label->SetMargin({1, 3, 2, 4});
  EXPECT_FLOAT_EQ(label->preferredWidth(), 35 + 3);         // unwrapped
  EXPECT_FLOAT_EQ(label->preferredHeight(), 20 + 7);        // wrapped within 33 - 3
  EXPECT_EQ(label->GetPreferredValues(), Vector2(38, 17));  // unlimited room: one line
  // 13 less the margins leaves 10, room for two characters. The long word breaks in two, which
  // makes three lines: 30 + 7 high.
  EXPECT_EQ(label->GetPreferredValues(13, 0), Vector2(13, 37));
  label->SetEnableWordWrapping(false);
  EXPECT_FLOAT_EQ(label->preferredHeight(), 17);

  struct Case {
    const char* text;
    Vector2 size;
  };
  // A closing line break counts as a line of its own, and the tallest character sets the height of
  // its line: a at 10 and b at 20 give 5 + 10 wide and 20 high. Trailing spaces add no width.
  const Case cases[] = {
      {"", {0, 0}}, {"a\nbbb", {15, 20}}, {"a\n", {5, 20}}, {"a<size=20>b", {15, 20}}, {"ab   ", {10, 10}}};
  for (const Case& c : cases) EXPECT_EQ(MakeLabel(c.text)->GetPreferredValues(), c.size) << c.text;
}

// A label sized to its own preferred width must lay out on one line again, whatever the float noise.
TEST(Label, PreferredWidthFedBackDoesNotWrap) {
  // These sizes have no exact float value, so the summed character widths carry rounding errors.
  for (float size : {13.7f, 9.1f, 17.3f, 23.45f}) {
    auto label = MakeLabel("hello there, my good friend", size, {1000, 50});
    label->SetMargin({8, 0, 8, 0});
    const float width = label->preferredWidth();
    label->SetRect({width, 0}, {0, 1});
    label->ForceMeshUpdate();
    EXPECT_EQ(label->textInfo().lineCount, 1) << size;
    // Bounds the tolerance from the other side: a hundredth of a unit too narrow must still wrap,
    // so the slack that absorbs rounding has to stay below that.
    label->SetRect({width - 0.01f, 0}, {0, 1});
    label->ForceMeshUpdate();
    EXPECT_EQ(label->textInfo().lineCount, 2) << size;
  }
}

struct AutoSizeCase {
  const char* text;
  Vector2 rect;
  bool wrap;
  float min, max;
  float expected;
};

class AutoSize : public ::testing::TestWithParam<AutoSizeCase> {};

TEST_P(AutoSize, TakesTheLargestSizeThatFits) {
  const AutoSizeCase& c = GetParam();
  // The size of 36 given here is replaced once auto sizing is on; the result comes from the bounds
  // and the rectangle.
  auto label = MakeLabel(c.text, 36, c.rect);
  label->SetEnableWordWrapping(c.wrap);
  label->SetEnableAutoSizing(true);
  label->SetFontSizeMin(c.min);
  label->SetFontSizeMax(c.max);
  label->ForceMeshUpdate();
  EXPECT_FLOAT_EQ(label->fontSizeUsed(), c.expected) << c.text;
  // An empty text has no first character to look at, only the size used.
  if (label->textInfo().characterCount > 0) {
    EXPECT_FLOAT_EQ(label->textInfo().characterInfo[0].pointSize, c.expected) << c.text;
  }
}

// Ten characters at size 20 are 100 wide and 20 high and just fill the first rectangle. Seven
// would fit up to 100 / 3.5 = 28.57, which is taken as 28.5. The minimum holds even where the text
// then overflows, as with 30, and an empty text takes the maximum. Wrapped, "aaaa aaaa" stops at
// 20 because two lines then fill the height of 40.
INSTANTIATE_TEST_SUITE_P(Table, AutoSize,
                         ::testing::Values(AutoSizeCase{"aaaaaaaaaa", {100, 20}, false, 5, 40, 20},
                                           AutoSizeCase{"aaaaaaaaaa", {100, 15}, false, 5, 40, 15},
                                           AutoSizeCase{"aaaaaaaaaa", {100, 20}, false, 30, 40, 30},
                                           AutoSizeCase{"a", {100, 50}, false, 5, 40, 40},
                                           AutoSizeCase{"a", {100, 50}, false, 5, 12.5f, 12.5f},
                                           AutoSizeCase{"aaaaaaa", {100, 50}, false, 5.5f, 40, 28.5f},
                                           AutoSizeCase{"aaaa aaaa", {50, 40}, true, 5, 40, 20},
                                           // shrinking keeps a word whole rather than breaking it
                                           AutoSizeCase{"aaaaaaaaaa", {50, 40}, true, 5, 40, 10},
                                           AutoSizeCase{"aaaaaaaaaa", {50, 40}, true, 12, 40, 12},
                                           AutoSizeCase{"a\na\na\na", {100, 40}, true, 5, 40, 10},
                                           AutoSizeCase{"", {100, 40}, true, 5, 40, 40},
                                           // nonsense bounds are taken within 0..10000
                                           AutoSizeCase{"aaaa", {100, 20}, false, kNaN, 1e30f, 20},
                                           AutoSizeCase{"aaaa", {100, 20}, false, -5, -1, 0}));

// A word too wide even at the smallest size: cut by the overflow mode on its one line when wrapping is
// off, broken as wrapping breaks words when it is on.
TEST(Label, AutoSizedWordTooWideAtTheSmallestSize) {
  // At size 12 the width of 50 holds 50 / 6 = 8 whole characters. Without wrapping, the one line
  // keeps all ten and truncation hides the last two; with wrapping, the two move to a second line
  // and all ten show, as 24 fits in the height of 40.
  const struct {
    bool wrap;
    std::vector<std::string> lines;
  } cases[] = {{false, {"aaaaaaaaaa"}}, {true, {"aaaaaaaa", "aa"}}};
  for (const auto& c : cases) {
    auto label = MakeLabel("aaaaaaaaaa", 36, {50, 40});
    label->SetEnableWordWrapping(c.wrap);
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(12);  // 6 a character: 8 fit
    label->SetFontSizeMax(40);
    label->SetOverflowMode(TextOverflowMode::Truncate);
    label->ForceMeshUpdate();
    const TextInfo& info = label->textInfo();
    EXPECT_FLOAT_EQ(label->fontSizeUsed(), 12) << c.wrap;
    EXPECT_EQ(LineTexts(info), c.lines) << c.wrap;
    int shown = 0;
    // Hidden characters stay in the text info, so the visible ones have to be counted by their
    // flag; characterCount would give ten in both cases.
    for (int i = 0; i < info.characterCount; ++i) shown += info.characterInfo[i].isVisible ? 1 : 0;
    EXPECT_EQ(shown, c.wrap ? 10 : 8) << c.wrap;
  }
}

TEST(Label, NonsenseFontSizesLayOutAtZero) {
  for (float size : {kNaN, -3.0f}) {
    auto label = MakeLabel("ab", size);
    EXPECT_FLOAT_EQ(label->fontSizeUsed(), 0) << size;
    // The second character is checked because at size 0 the first has no width, so this one also
    // starts at the origin.
    EXPECT_EQ(label->textInfo().characterInfo[1].bottomLeft, Vector3(0, 0, 0)) << size;
  }
  // Sizes are limited at the upper end too, to the same 10000 as the auto-size bounds.
  EXPECT_FLOAT_EQ(MakeLabel("ab", 1e9f)->fontSizeUsed(), 10000);
}

}  // namespace
