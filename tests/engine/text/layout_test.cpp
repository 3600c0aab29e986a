/*
 * Checks the numbers that text layout produces: quad corners, line, word and link records,
 * colours, UVs, mesh counts and bounds. A typical test builds a label with MakeLabel, changes
 * settings where needed, calls ForceMeshUpdate, and compares the TextInfo from textInfo() with
 * values worked out by hand. The fixed metrics make that possible: a character is half its size
 * wide and its full size high, with the baseline 0.8 of the size below the top. Y grows upwards,
 * so text that starts at the top-left origin has y of 0 and below.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/TextLabelTesting.h"

using namespace engine;
using testing_support::LineTexts;
using testing_support::MakeLabel;

namespace {

struct QuadCase {
  int character;
  Vector3 bottomLeft;
  Vector3 topRight;
  float baseline;
};

// "a<size=20>B</size>c d": the line is as high as its largest character, which sets the baseline.
TEST(Layout, QuadsOfAKnownText) {
  // B at size 20 puts the baseline at -16 (0.8 x 20). The size 10 characters stand on the same
  // baseline, so their tops are at -16 + 8 = -8 and their bottoms at -16 - 2 = -18. They advance
  // by 5 and B by 10, which gives the x values.
  auto label = MakeLabel("a<size=20>B</size>c d");
  const TextInfo& info = label->textInfo();
  ASSERT_EQ(info.characterCount, 5);
  const QuadCase cases[] = {
      {0, {0, -18, 0}, {5, -8, 0}, -16},   {1, {5, -20, 0}, {15, 0, 0}, -16},
      {2, {15, -18, 0}, {20, -8, 0}, -16}, {3, {20, -18, 0}, {25, -8, 0}, -16},  // the space: laid out, not drawn
      {4, {25, -18, 0}, {30, -8, 0}, -16},
  };
  for (const QuadCase& c : cases) {
    const CharacterInfo& ch = info.characterInfo[c.character];
    EXPECT_EQ(ch.bottomLeft, c.bottomLeft) << c.character;
    EXPECT_EQ(ch.topRight, c.topRight) << c.character;
    EXPECT_EQ(ch.topLeft, Vector3(c.bottomLeft.x, c.topRight.y, 0)) << c.character;
    EXPECT_EQ(ch.bottomRight, Vector3(c.topRight.x, c.bottomLeft.y, 0)) << c.character;
    EXPECT_FLOAT_EQ(ch.baseLine, c.baseline) << c.character;
  }
  EXPECT_FALSE(info.characterInfo[3].isVisible);
  // -1 marks a character without a quad, so test for it before using vertexIndex on a mesh.
  EXPECT_EQ(info.characterInfo[3].vertexIndex, -1);
  // Drawn quads, in character order, BL TL TR BR.
  const MeshInfo& mesh = info.meshInfo[0];
  // Four drawn characters take four vertices each. The space takes none, so character 4 starts at
  // 12 and not at 16.
  ASSERT_EQ(mesh.vertexCount, 16);
  EXPECT_EQ(info.characterInfo[4].vertexIndex, 12);
  EXPECT_EQ(mesh.vertices[12], Vector3(25, -18, 0));
  EXPECT_EQ(mesh.vertices[13], Vector3(25, -8, 0));
  EXPECT_EQ(mesh.vertices[14], Vector3(30, -8, 0));
  EXPECT_EQ(mesh.vertices[15], Vector3(30, -18, 0));
  EXPECT_EQ(std::vector<int>(mesh.triangles.begin(), mesh.triangles.begin() + 6),
            (std::vector<int>{0, 1, 2, 2, 3, 0}));
  EXPECT_EQ(mesh.triangles.size(), 24u);
}

struct WrapCase {
  const char* text;
  float width;
  bool wrap;
  std::vector<std::string> lines;
};

// A word that does not fit moves to the next line whole, and one wider than a line is then split
// by character: "aa bbbbbbbb c" gives "aa ", six b's, then "bb c". Spaces at a line's end may hang
// past the width, as "aaaaaa " is 35 wide in 30. At width 0 a line still takes one character. A
// final break opens an empty line, while empty text has no line. With wrapping off, just the
// explicit breaks end a line.
class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksLines) {
  const WrapCase& c = GetParam();
  auto label = MakeLabel(c.text, 10, {c.width, 50});
  label->SetEnableWordWrapping(c.wrap);
  label->ForceMeshUpdate();
  EXPECT_EQ(LineTexts(label->textInfo()), c.lines) << c.text;
}

// Six characters fit in 30.
INSTANTIATE_TEST_SUITE_P(
    Table, Wrapping,
    ::testing::Values(WrapCase{"aaa bbb", 30, true, {"aaa ", "bbb"}},
                      WrapCase{"aaaaaa bbb", 30, true, {"aaaaaa ", "bbb"}},
                      WrapCase{"aaa    bbb", 30, true, {"aaa    ", "bbb"}},
                      WrapCase{"aaaaaaaa", 30, true, {"aaaaaa", "aa"}},
                      WrapCase{"aa bbbbbbbb c", 30, true, {"aa ", "bbbbbb", "bb c"}},
                      WrapCase{"a\n\nb", 30, true, {"a\n", "\n", "b"}}, WrapCase{"a\n", 30, true, {"a\n", ""}},
                      WrapCase{"", 30, true, {}}, WrapCase{"ab", 0, true, {"a", "b"}},
                      WrapCase{"aaaaaaaa bb", 30, false, {"aaaaaaaa bb"}},
                      WrapCase{"aaa\nbbbbbbbb", 30, false, {"aaa\n", "bbbbbbbb"}},
                      WrapCase{"<b>aaa</b> <color=red>bbb</color>", 30, true, {"aaa ", "bbb"}}));

TEST(Layout, LineRecords) {
  // Up to the break the text would be 40 wide, so it wraps at the space. Indices include the space
  // and the break: "aaa " is 0 to 3, "bbbb" with its break is 4 to 8, and "cc" starts at 9.
  auto label = MakeLabel("aaa bbbb\ncc", 10, {30, 50});
  const TextInfo& info = label->textInfo();
  ASSERT_EQ(info.lineCount, 3);
  const LineInfo& first = info.lineInfo[0];
  EXPECT_EQ(first.firstCharacterIndex, 0);
  EXPECT_EQ(first.lastCharacterIndex, 3);
  EXPECT_EQ(first.visibleCharacterCount, 3);
  EXPECT_FLOAT_EQ(first.width, 15);  // the hanging space does not count
  EXPECT_FLOAT_EQ(first.ascender, 0);
  EXPECT_FLOAT_EQ(first.baseline, -8);
  EXPECT_FLOAT_EQ(first.descender, -10);
  EXPECT_EQ(info.lineInfo[1].firstCharacterIndex, 4);
  EXPECT_EQ(info.lineInfo[1].lastCharacterIndex, 8);  // the break belongs to its line
  EXPECT_FLOAT_EQ(info.lineInfo[2].ascender, -20);
  EXPECT_EQ(info.characterInfo[9].lineNumber, 2);

  // The empty line after a final break names that break, so its indices are always valid.
  auto trailing = MakeLabel("ab\n");
  const LineInfo& last = trailing->textInfo().lineInfo[1];
  // First and last index are equal here, just as for a line of one character, so characterCount is
  // what tells an empty line apart.
  EXPECT_EQ(last.characterCount, 0);
  EXPECT_EQ(last.firstCharacterIndex, 2);
  EXPECT_EQ(last.lastCharacterIndex, 2);
}

struct AlignCase {
  TextAlignment alignment;
  Vector3 firstBottomLeft;
};

class Alignment : public ::testing::TestWithParam<AlignCase> {};

// "ab" (10 x 10) in a 100 x 40 rectangle whose origin is its top-left corner.
TEST_P(Alignment, PlacesTheText) {
  auto label = MakeLabel("ab", 10, {100, 40});
  label->SetAlignment(GetParam().alignment);
  label->ForceMeshUpdate();
  EXPECT_EQ(label->textInfo().characterInfo[0].bottomLeft, GetParam().firstBottomLeft)
      << static_cast<int>(GetParam().alignment);
}

// The free space is 90 across and 30 down. Centring takes half of it: x is 45, and a top at -15
// puts the bottom at -25. Right alignment takes all 90, and bottom alignment all 30, which gives
// -40.
INSTANTIATE_TEST_SUITE_P(
    Table, Alignment,
    ::testing::Values(AlignCase{TextAlignment::TopLeft, {0, -10, 0}}, AlignCase{TextAlignment::Top, {45, -10, 0}},
                      AlignCase{TextAlignment::TopRight, {90, -10, 0}}, AlignCase{TextAlignment::Left, {0, -25, 0}},
                      AlignCase{TextAlignment::Center, {45, -25, 0}}, AlignCase{TextAlignment::Right, {90, -25, 0}},
                      AlignCase{TextAlignment::BottomLeft, {0, -40, 0}},
                      AlignCase{TextAlignment::Bottom, {45, -40, 0}},
                      AlignCase{TextAlignment::BottomRight, {90, -40, 0}}));

// One alignment value holds a horizontal and a vertical part. Center with Bottom must combine to
// 1026, and 516 must split back into Right with Middle, so renumbering the enumerators breaks this
// test. No layout result is read, hence no rebuild.
TEST(Layout, AlignmentParts) {
  auto label = MakeLabel("x");
  label->SetHorizontalAlignment(HorizontalAlignment::Center);
  label->SetVerticalAlignment(VerticalAlignment::Bottom);
  EXPECT_EQ(static_cast<int>(label->alignment()), 1026);
  label->SetAlignment(static_cast<TextAlignment>(516));
  EXPECT_EQ(label->horizontalAlignment(), HorizontalAlignment::Right);
  EXPECT_EQ(label->verticalAlignment(), VerticalAlignment::Middle);
}

// The block is 20 high in 40, so its top is at -10. The lines are 20 and 10 wide in 100 and start
// at 40 and 45. Index 5 is the first b, because the break takes index 4.
TEST(Layout, EachLineAlignsOnItsOwnAndTheBlockCentres) {
  auto label = MakeLabel("aaaa\nbb", 10, {100, 40});
  label->SetAlignment(TextAlignment::Center);
  label->ForceMeshUpdate();
  const TextInfo& info = label->textInfo();
  EXPECT_EQ(info.characterInfo[0].topLeft, Vector3(40, -10, 0));
  EXPECT_EQ(info.characterInfo[5].bottomLeft, Vector3(45, -30, 0));
}

// The margins leave 100 - 4 - 6 = 90, room for 18 characters, and the other two wrap. The first
// top is at -3, so its bottom is at -13. Aligned bottom right, the text ends at 100 - 6 = 94 and
// -40 + 2 = -38.
TEST(Layout, MarginsShrinkTheTextArea) {
  auto label = MakeLabel(std::string(20, 'a'), 10, {100, 40});
  label->SetMargin({4, 3, 6, 2});  // left, top, right, bottom
  label->ForceMeshUpdate();
  const TextInfo& info = label->textInfo();
  EXPECT_EQ(info.characterInfo[0].bottomLeft, Vector3(4, -13, 0));
  ASSERT_EQ(info.lineCount, 2);
  EXPECT_EQ(info.lineInfo[0].characterCount, 18);

  label->SetText("ab");
  label->SetAlignment(TextAlignment::BottomRight);
  label->ForceMeshUpdate();
  EXPECT_EQ(label->textInfo().characterInfo[1].bottomRight, Vector3(94, -38, 0));
}

TEST(Layout, PivotMovesTheRectangleAroundTheOrigin) {
  auto label = MakeLabel("ab", 10, {100, 40}, {0.5f, 0.5f});
  EXPECT_EQ(label->textInfo().characterInfo[0].topLeft, Vector3(-50, 20, 0));
  EXPECT_FLOAT_EQ(label->rect().xMin(), -50);
  EXPECT_FLOAT_EQ(label->rect().yMax(), 20);
}

TEST(Layout, MaxVisibleCharactersLaysOutButHidesTheRest) {
  auto label = MakeLabel("ab cd");
  // The limit counts laid-out characters, the space included, so a, b and c are drawn and d is
  // not.
  label->SetMaxVisibleCharacters(4);
  label->ForceMeshUpdate();
  const TextInfo& info = label->textInfo();
  ASSERT_EQ(info.characterCount, 5);
  const bool visible[] = {true, true, false, true, false};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(info.characterInfo[i].isVisible, visible[i]) << i;
  EXPECT_EQ(info.characterInfo[4].bottomLeft, Vector3(20, -10, 0));
  EXPECT_EQ(info.characterInfo[4].vertexIndex, -1);
  EXPECT_EQ(info.meshInfo[0].vertexCount, 12);
  // bounds() covers the drawn quads and ends with c at 20, while textBounds() takes in the hidden
  // d and ends at 25.
  EXPECT_FLOAT_EQ(label->bounds().max().x, 20);
  EXPECT_FLOAT_EQ(label->textBounds().max().x, 25);

  label->SetMaxVisibleCharacters(0);
  label->ForceMeshUpdate();
  EXPECT_EQ(label->textInfo().meshInfo[0].vertexCount, 0);
  EXPECT_EQ(label->bounds(), Bounds{});
}

// Word and link indices refer to shown characters, so "you-all's" starts at 10 whatever tags stand
// before it. A hyphen or apostrophe between letters keeps a word whole, even with a closing tag in
// the middle.
TEST(Layout, WordsLinesAndLinksCountCharactersNotTags) {
  auto label = MakeLabel("<link=go>Hi</link> there, <b>you</b>-all's x<sprite=0>y!");
  const TextInfo& info = label->textInfo();
  EXPECT_EQ(testing_support::AllCharacters(info), "Hi there, you-all's x<sprite=0>y!");
  ASSERT_EQ(info.wordCount, 7);
  const WordInfo& you = info.wordInfo[2];
  EXPECT_EQ(info.GetWordText(2), "you-all's");
  EXPECT_EQ(you.firstCharacterIndex, 10);
  EXPECT_EQ(you.lastCharacterIndex, 18);
  EXPECT_EQ(you.characterCount, 9);
  EXPECT_EQ(info.GetWordText(0), "Hi");
  EXPECT_EQ(info.GetWordText(1), "there");
  // Punctuation separates words: the unknown tag shown as text gives "x", "sprite", "0", "y".
  EXPECT_EQ(info.GetWordText(3), "x");
  EXPECT_EQ(info.GetWordText(4), "sprite");
  EXPECT_EQ(info.GetWordText(6), "y");
  EXPECT_EQ(info.GetWordText(7), "");
  ASSERT_EQ(info.linkCount, 1);
  EXPECT_EQ(info.linkInfo[0].id, "go");
  EXPECT_EQ(info.linkInfo[0].text, "Hi");
  EXPECT_EQ(info.linkInfo[0].firstCharacterIndex, 0);
  EXPECT_EQ(info.linkInfo[0].characterCount, 2);
}

struct ColorCase {
  const char* text;
  Color labelColor;
  // Must name a drawn character, since its vertexIndex is used to index colors32.
  int character;
  Color32 expected;
};

class VertexColors : public ::testing::TestWithParam<ColorCase> {};

TEST_P(VertexColors, ComeFromTagsAndTheLabel) {
  const ColorCase& c = GetParam();
  auto label = MakeLabel(c.text);
  label->SetColor(c.labelColor);
  label->ForceMeshUpdate();
  const TextInfo& info = label->textInfo();
  const CharacterInfo& ch = info.characterInfo[c.character];
  EXPECT_EQ(ch.color, c.expected);
  const MeshInfo& mesh = info.meshInfo[ch.materialReferenceIndex];
  for (int k = 0; k < 4; ++k) EXPECT_EQ(mesh.colors32[ch.vertexIndex + k], c.expected) << c.text << k;
}

// A colour tag replaces the label's RGB, as the yellow case over a black label shows, and closing
// it returns to the enclosing colour. A channel of 0.5 is 127.5, rounded to 128. Alpha is
// multiplied: 128 x 0.5 = 64, and a label alpha of 0 gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, VertexColors,
    ::testing::Values(ColorCase{"ab", {1, 0.5f, 0, 1}, 1, {255, 128, 0, 255}},
                      ColorCase{"a<color=#FF000080>b", {1, 1, 1, 1}, 1, {255, 0, 0, 128}},
                      ColorCase{"a<color=green>b</color>c", {0, 0, 1, 1}, 2, {0, 0, 255, 255}},
                      ColorCase{"<color=red>a<color=blue>b</color>c", {1, 1, 1, 1}, 2, {255, 0, 0, 255}},
                      // a tag's alpha is scaled by the label's
                      ColorCase{"<color=#FF000080>b", {1, 1, 1, 0.5f}, 0, {255, 0, 0, 64}},
                      ColorCase{"<color=yellow>b", {0, 0, 0, 0}, 0, {255, 255, 0, 0}}));

// "coin" is found through the fallback list of icons. The font mesh holds x, y and z (12
// vertices), the coins mesh one sprite (4), and the icons mesh star and heart (8). vertexIndex
// counts within one mesh, so it has to be used together with materialReferenceIndex.
TEST(Layout, SpritesGoToTheirAssetsOwnMesh) {
  auto coins = std::make_shared<SpriteAsset>();
  coins->name = "coins";
  coins->sprites = {{"coin", U'\u00A2'}};
  auto icons = std::make_shared<SpriteAsset>();
  icons->name = "icons";
  icons->sprites = {{"heart", 0}, {"star", 0}};
  icons->fallbackSpriteAssets = {coins};

  auto label = MakeLabel("");
  label->SetSpriteAsset(icons);
  label->SetText("x<sprite name=\"coin\">y<sprite=1>z<sprite name=heart>");
  label->ForceMeshUpdate();
  const TextInfo& info = label->textInfo();
  ASSERT_EQ(info.characterCount, 6);
  EXPECT_EQ(info.spriteCount, 3);
  ASSERT_EQ(info.materialCount, 3);  // the font, then assets in order of first use
  EXPECT_EQ(info.meshInfo[0].vertexCount, 12);
  EXPECT_EQ(info.meshInfo[1].vertexCount, 4);
  EXPECT_EQ(info.meshInfo[2].vertexCount, 8);

  const CharacterInfo& coin = info.characterInfo[1];
  EXPECT_EQ(coin.elementType, TextElementType::Sprite);
  EXPECT_EQ(coin.character, U'\u00A2');
  EXPECT_EQ(coin.materialReferenceIndex, 1);
  EXPECT_EQ(coin.vertexIndex, 0);
  EXPECT_EQ(coin.bottomLeft, Vector3(5, -10, 0));
  EXPECT_EQ(coin.topRight, Vector3(15, 0, 0));  // a sprite advances a whole size
  EXPECT_EQ(coin.index, 1);
  const CharacterInfo& heart = info.characterInfo[5];
  // heart was given the code 0, so its character is U+FFFC, whereas coin reports its own U+00A2.
  EXPECT_EQ(heart.character, U'\uFFFC');
  EXPECT_EQ(heart.materialReferenceIndex, 2);
  EXPECT_EQ(heart.vertexIndex, 4);
  EXPECT_EQ(heart.spriteIndex, 0);
  EXPECT_EQ(info.meshInfo[2].colors32[4], Color32(255, 255, 255, 255));
  EXPECT_EQ(info.characterInfo[4].vertexIndex, 8);  // 'z' in the font mesh
}

TEST(Layout, UvCellsAndStyleChannel) {
  auto label = MakeLabel("A<b><i>A</i></b>");
  const MeshInfo& mesh = label->textInfo().meshInfo[0];
  // 'A' is 65: column 1, row 4 of the 16 x 16 cells.
  const float s = 1.0f / 16;
  EXPECT_EQ(mesh.uv0[0], Vector4(s, 4 * s, 0, 0));
  EXPECT_EQ(mesh.uv0[1], Vector4(s, 5 * s, 0, 0));
  EXPECT_EQ(mesh.uv0[2], Vector4(2 * s, 5 * s, 0, 0));
  EXPECT_EQ(mesh.uv0[3], Vector4(2 * s, 4 * s, 0, 0));
  EXPECT_EQ(mesh.uv2[0], Vector2(0, 0));
  // Vertex 4 opens the second quad, where bold and italic together set both components.
  EXPECT_EQ(mesh.uv2[4], Vector2(1, 1));
  EXPECT_EQ(label->textInfo().characterInfo[1].style, FontStyleBold | FontStyleItalic);
}

TEST(Layout, BoundsOfVisibleQuadsAndOfTheWholeText) {
  // Line heights of 10 and 20 give the minimum of -30. c at size 20 is 10 wide, the same as "ab",
  // so the drawn maximum is 10.
  auto label = MakeLabel("ab \n<size=20>c");
  EXPECT_EQ(label->bounds().min(), Vector3(0, -30, 0));
  EXPECT_EQ(label->bounds().max(), Vector3(10, 0, 0));
  EXPECT_EQ(label->textBounds().max(), Vector3(15, 0, 0));  // the trailing space counts here
  auto empty = MakeLabel("");
  EXPECT_EQ(empty->bounds(), Bounds{});
  EXPECT_EQ(empty->textInfo().materialCount, 1);
  EXPECT_EQ(empty->textInfo().lineCount, 0);
}

}  // namespace

struct CutCase {
  const char* name;
  TextOverflowMode mode;
  bool wrap;
  Vector2 size;
  const char* shown;  // the visible characters, in order
};

// Fixed metrics at size 10: characters 5 wide, lines 10 high.
TEST(Layout, OverflowModesCutWhatDoesNotFit) {
  // At width 22 four characters fit (20) and a fifth would reach 25. The ellipsis is 5 wide as
  // well, so d gives way to it. In the 20 x 20 box four characters fit a line and two lines fit
  // the height, so the third line is cut. A height of 4 is less than one line, yet that line
  // stays.
  const CutCase cases[] = {
      {"overflow keeps all", TextOverflowMode::Overflow, false, {22, 10}, "abcdefghijkl"},
      {"truncate at the right edge", TextOverflowMode::Truncate, false, {22, 10}, "abcd"},
      {"ellipsis makes room for itself", TextOverflowMode::Ellipsis, false, {22, 10}, "abc\u2026"},
      {"truncate below the box", TextOverflowMode::Truncate, true, {20, 20}, "abcdefgh"},
      {"ellipsis below the box", TextOverflowMode::Ellipsis, true, {20, 20}, "abcdefg\u2026"},
      {"the first line always shows", TextOverflowMode::Truncate, true, {20, 4}, "abcd"},
  };
  for (const CutCase& c : cases) {
    auto label = MakeLabel("abcdefgh ijkl", 10, c.size);
    label->SetEnableWordWrapping(c.wrap);
    label->SetOverflowMode(c.mode);
    label->ForceMeshUpdate();
    const TextInfo& info = label->textInfo();
    std::string shown;
    float right = 0;
    // Collecting by isVisible also skips the space, which is why the expected strings have none.
    for (const CharacterInfo& ch : info.characterInfo)
      if (ch.isVisible) {
        AppendUtf8(shown, ch.character);
        right = std::max(right, ch.topRight.x);
      }
    EXPECT_EQ(shown, c.shown) << c.name;
    // Overflow lets the text run past the box: 13 characters reach 65 in a width of 22. In the
    // other modes text may touch the edge, as 20 in 20 does.
    if (c.mode != TextOverflowMode::Overflow) {
      EXPECT_LE(right, c.size.x) << c.name;
    }
  }
}
