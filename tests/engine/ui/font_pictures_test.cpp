// Pictures of text laid out with the shipped font (what is measured is what is drawn), of sliced and
// tiled images, canvas masks and inline sprites. Expected places come from the font's own metrics.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Utf8.h"
#include "engine/text/FontFace.h"
#include "engine/text/RichText.h"
#include "engine/ui/Mask.h"
#include "tests/support/RenderScene.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TextLabelTesting.h"
#include "tests/support/UiFixture.h"

namespace {

using namespace engine;
using testing_support::Near;
using testing_support::Picture;
using testing_support::Whitish;

// Rectangles are placed in canvas units and pixels are read at the same numbers, with y counted up
// from the bottom: an image at (10, 10) has its corner at pixel (10, 10), and row 11 belongs to
// its bottom edge.
constexpr int kWidth = 320, kHeight = 180;
const Color32 kBlack(0, 0, 0, 255), kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);

// The tests here lay out text or images on a canvas, then read the rendered pixels back through
// Draw. The faces member serves as the ruler: box sizes and expected glyph places are computed
// from it rather than written as pixel constants.
class FontPicturesTest : public testing_support::WithShippedContent<testing_support::UiTest> {
 protected:
  void SetUp() override {
    WithShippedContent::SetUp();
    Screen::SetResolution(kWidth, kHeight, false);
    faces = detail::PlayerFontFaces();
    // A fatal failure in SetUp makes googletest skip the test body, so Width and face() can
    // dereference faces without checking it.
    ASSERT_TRUE(faces) << "the shipped font files open";
  }

  // A left-aligned label filling (x, y, w, h) of the canvas.
  CanvasRichText* MakeLabel(float x, float y, float w, float h, const std::string& text, float size,
                            bool wrap = true) {
    auto* label = MakeRect("Label", root(), x, y, w, h)->gameObject()->AddComponent<CanvasRichText>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(TextAlignment::TopLeft);
    label->SetEnableWordWrapping(wrap);
    // Lays the text out at once, so that a test can read textInfo before anything is drawn. Tests
    // that change overflow, sizing or text afterwards have to call it again.
    label->ForceMeshUpdate();
    return label;
  }

  // Width of the text on one line at the given size. Tests build boxes from it and add a pixel, so
  // that rounding does not push an exact fit over the edge.
  float Width(const std::string& text, float size) const {
    return PlainLineWidth(faces.get(), detail::DecodeUtf8(text), size);
  }
  // Glyph metrics are fractions of the font size, so tests multiply them by the size in use, such
  // as lineHeight() * 24 for text of size 24.
  const FontFace& face() const { return *faces->regular; }

  // The canvases are rebuilt before the screen is read, so changes made since the last picture
  // show up in this one.
  static Picture Draw() {
    Canvas::ForceUpdateCanvases();
    return testing_support::Screen();
  }

  // The lit columns' extent, or {-1, -1} when nothing is lit.
  static std::pair<int, int> LitColumns(const Picture& p) {
    // Both ends are inclusive: ink covering columns 20 to 61 gives {20, 61}, and its right edge as
    // a coordinate is 62. Gaps between glyphs do not matter, because lo keeps the first lit column
    // and hi moves on to the last.
    int lo = -1, hi = -1;
    for (int x = 0; x < p.width; ++x)
      if (p.Count(x, 0, x + 1, p.height, Whitish) > 0) {
        if (lo < 0) lo = x;
        hi = x;
      }
    return {lo, hi};
  }
  static std::pair<int, int> LitRows(const Picture& p) {
    // Rows count upwards, so the first value is the bottom of the ink and the second its top.
    int lo = -1, hi = -1;
    for (int y = 0; y < p.height; ++y)
      if (p.Count(0, y, p.width, y + 1, Whitish) > 0) {
        if (lo < 0) lo = y;
        hi = y;
      }
    return {lo, hi};
  }

  std::shared_ptr<const FontFaceSet> faces;
};

TEST_F(FontPicturesTest, KerningMovesTheDrawnGlyphsAsItMovesThePen) {
  const float kern = face().Kerning('A', 'V');
  // Without a negative kern for this pair the later checks would pass whether or not kerning is
  // applied.
  ASSERT_LT(kern, 0.0f) << "the shipped face kerns A and V";
  CanvasRichText* label = MakeLabel(20, 40, 280, 100, "AV", 60, false);
  const TextInfo& info = label->textInfo();
  const float advanceA = face().Glyph('A').advance;
  // The kern is added once, between the two advances, and the sum is scaled by the size of 60. The
  // laid-out line and the preferred width must agree on it.
  EXPECT_NEAR(info.lineInfo[0].width, (advanceA + kern + face().Glyph('V').advance) * 60, 1e-3);
  EXPECT_NEAR(label->preferredWidth(), info.lineInfo[0].width, 1e-3);

  // The V's right edge is where the kerned pen puts it, not |kern| x 60 pixels further.
  const auto [left, right] = LitColumns(Draw());
  const float expected = 20 + (advanceA + kern + face().Glyph('V').inkRight) * 60;
  // LitColumns gives the last lit column, so one is added to get the edge. The tolerance of 1.5
  // allows for soft glyph edges, yet still notices a missing kern: one of -0.05, for example,
  // would shift the V by 3 pixels.
  EXPECT_NEAR(right + 1, expected, 1.5);
  EXPECT_NEAR(left, 20 + face().Glyph('A').inkLeft * 60, 1.5);
}

struct WrapCase {
  const char* text;
  const char* widest;  // the box is this wide, plus a pixel
  // A line broken after a word keeps the space at its end, which is why the cases expect "Costumes
  // " and "Edit ".
  std::vector<std::string> lines;
};

class WrapPicturesTest : public FontPicturesTest, public testing::WithParamInterface<WrapCase> {};

TEST_P(WrapPicturesTest, BreaksBetweenWordsAndSplitsOnlyAWordWiderThanItsBox) {
  const WrapCase& c = GetParam();
  const float boxWidth = Width(c.widest, 24) + 1;
  CanvasRichText* label = MakeLabel(10, 10, boxWidth, 160, c.text, 24);
  EXPECT_EQ(testing_support::LineTexts(label->textInfo()), c.lines);

  const Picture p = Draw();
  const auto [left, right] = LitColumns(p);
  // One pixel of slack to the left of the box at 10, for the soft edge of a glyph.
  EXPECT_GE(left, 9);
  EXPECT_LE(right, 10 + boxWidth) << "nothing is drawn past the box";
  const auto [bottom, top] = LitRows(p);
  // The ink must span more than the distance between the first and last baselines. Two lines have
  // to cover more than one line height, which fails if the second line is laid out but not drawn.
  EXPECT_GT(top - bottom, face().lineHeight() * 24 * (static_cast<float>(c.lines.size()) - 1))
      << "one line of glyphs per laid-out line";
}

// The first two boxes fit the longer word, so the break falls at the space. In the third,
// "Profile" has no space to break at and its box only fits "Profil", so the word itself is split.
INSTANTIATE_TEST_SUITE_P(Captions, WrapPicturesTest,
                         testing::Values(WrapCase{"Costumes Companions", "Companions", {"Costumes ", "Companions"}},
                                         WrapCase{"Edit Profile", "Profile", {"Edit ", "Profile"}},
                                         WrapCase{"Profile", "Profil", {"Profil", "e"}}));

TEST_F(FontPicturesTest, EllipsisEndsWhatFitsAndNothingIsDrawnPastTheBox) {
  // The escaped bytes are the UTF-8 form of the ellipsis, U+2026. The box has room for exactly the
  // first word and that character, plus a pixel.
  const float boxWidth = Width("Profile", 24) + Width("\xE2\x80\xA6", 24) + 1;
  CanvasRichText* label = MakeLabel(10, 100, boxWidth, 40, "Profile settings", 24, false);
  label->SetOverflowMode(TextOverflowMode::Ellipsis);
  label->ForceMeshUpdate();
  const TextInfo& info = label->textInfo();
  // The seven letters hold indices 0 to 6, and the ellipsis takes index 7, where the space stood.
  EXPECT_EQ(info.GetCharacters(0, 8), "Profile\xE2\x80\xA6");
  for (int i = 0; i < info.characterCount; ++i)
    EXPECT_EQ(info.characterInfo[static_cast<std::size_t>(i)].isVisible, i <= 7) << i;
  // The pen position after the ellipsis, not just its ink, must stay inside the label's rectangle.
  EXPECT_LE(info.characterInfo[7].topLeft.x + info.characterInfo[7].xAdvance, label->rect().xMax() + 1e-3f);

  const Picture p = Draw();
  const auto [left, right] = LitColumns(p);
  EXPECT_LE(right, 10 + boxWidth);
  // Looks only at the strip between the end of "Profile" and the right edge of the box, so lit
  // pixels there can come from nothing but the ellipsis.
  EXPECT_GT(p.Count(static_cast<int>(10 + Width("Profile", 24)), 100, static_cast<int>(10 + boxWidth), 140,
                    Whitish),
            0)
      << "the dots are drawn";
}

TEST_F(FontPicturesTest, TruncateHidesTheLinesBelowTheBox) {
  const float lineHeight = face().lineHeight() * 24;
  // The width forces one word to a line, and the height holds two of the three lines.
  CanvasRichText* label = MakeLabel(10, 60, Width("three", 24) + 1, 2 * lineHeight + 1, "one two three", 24);
  label->SetOverflowMode(TextOverflowMode::Truncate);
  label->ForceMeshUpdate();
  const TextInfo& info = label->textInfo();
  ASSERT_EQ(info.lineCount, 3);
  // A truncated line keeps its entry in the layout and only loses its visible characters. The
  // count of 3 for the line above it is "two" without its space.
  EXPECT_EQ(info.lineInfo[2].visibleCharacterCount, 0);
  EXPECT_EQ(info.lineInfo[1].visibleCharacterCount, 3);

  const auto [bottom, top] = LitRows(Draw());
  // The text starts at the top of the box, so a third line would be drawn below y = 60.
  EXPECT_GE(bottom, 59) << "nothing below the box";

  // The checks below read info again after this new layout, so they count on textInfo() returning
  // a reference to the label's live data, not a copy.
  label->SetOverflowMode(TextOverflowMode::Ellipsis);
  label->ForceMeshUpdate();
  int lastVisible = -1;
  for (int i = 0; i < info.characterCount; ++i)
    if (info.characterInfo[static_cast<std::size_t>(i)].isVisible) lastVisible = i;
  // Stops the test before -1 is cast to an index.
  ASSERT_GE(lastVisible, 0);
  EXPECT_EQ(info.characterInfo[static_cast<std::size_t>(lastVisible)].character, U'\u2026');
  // Line numbers start at 0, so 1 is the second line.
  EXPECT_EQ(info.characterInfo[static_cast<std::size_t>(lastVisible)].lineNumber, 1) << "the last line shown";
}

TEST_F(FontPicturesTest, AutoSizeTakesTheLargestSizeThatFits) {
  CanvasRichText* label = MakeLabel(10, 10, 150, 100, "Companions", 36, false);
  label->SetEnableAutoSizing(true);
  label->SetFontSizeMin(10);
  label->SetFontSizeMax(60);
  label->ForceMeshUpdate();
  const float used = label->fontSizeUsed();
  EXPECT_LE(Width("Companions", used), 150.0f);
  // This holds only while the chosen size is below the maximum of 60. A box wide enough for the
  // word at the maximum would make the check fail.
  EXPECT_GT(Width("Companions", used + 1), 150.0f) << "one size larger would not fit";

  const auto [left, right] = LitColumns(Draw());
  EXPECT_GE(left, 9);
  EXPECT_LE(right, 160);
  EXPECT_GT(right - left, 120) << "the word fills most of the box";
}

TEST_F(FontPicturesTest, InlineSpritesAreDrawnFromTheSheet) {
  auto* sheet = NewObject<Texture2D>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) sheet->SetPixel(x, y, x < 4 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
  sheet->Apply();
  auto asset = std::make_shared<SpriteAsset>();
  asset->spriteSheet = sheet;
  asset->sprites = {{"red", 0, Rect(0, 0, 4, 8)}, {"blue", 0, Rect(4, 0, 4, 8)}};
  // The label starts empty so that the sprite asset is in place before text with sprite tags is
  // set.
  CanvasRichText* label = MakeLabel(10, 60, 300, 100, "", 40, false);
  label->SetSpriteAsset(asset);
  // One sprite is named by index and the other by name. Each tag becomes a single character, so
  // "a" is 0, the red sprite 1 and the blue sprite 2.
  label->SetText("a<sprite=0><sprite name=\"blue\">");
  label->ForceMeshUpdate();

  const Picture p = Draw();
  for (const auto& entry : {std::pair{1, kRed}, std::pair{2, kBlue}}) {
    const int index = entry.first;
    const Color32 colour = entry.second;
    const CharacterInfo& c = label->textInfo().characterInfo[static_cast<std::size_t>(index)];
    const Matrix4x4 m = label->transform()->localToWorldMatrix();
    const Vector3 lo = m.MultiplyPoint3x4(c.bottomLeft), hi = m.MultiplyPoint3x4(c.topRight);
    // The corners are pulled in by about a pixel, which leaves out columns and rows where the
    // sprite's edge blends with the background. A left edge at 30.4 starts the count at 31.
    const int x0 = static_cast<int>(lo.x) + 1, y0 = static_cast<int>(lo.y) + 1, x1 = static_cast<int>(hi.x) - 1,
              y1 = static_cast<int>(hi.y) - 1;
    const int area = (x1 - x0) * (y1 - y0);
    // An empty area would make the comparison below true with no pixel checked.
    ASSERT_GT(area, 100);
    EXPECT_EQ(p.Count(x0, y0, x1, y1, [colour](Color32 pixel) { return Near(pixel, colour); }), area) << index;
  }
}

// A sprite of 8 x 8 texels, a border of 2 in red around a green middle, 100 texels a unit (one texel
// a canvas unit).
Sprite* FramedSprite() {
  auto* texture = NewObject<Texture2D>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // Columns and rows 0, 1, 6 and 7 are red, leaving a green middle of 4 x 4 texels that
      // matches the border passed to Sprite::Create.
      const bool edge = x < 2 || x >= 6 || y < 2 || y >= 6;
      texture->SetPixel(x, y, edge ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1));
    }
  texture->Apply();
  return Sprite::Create(texture, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 100, Vector4(2, 2, 2, 2));
}

TEST_F(FontPicturesTest, SlicedImageKeepsItsBorderAtItsSize) {
  // Covers columns 10 to 89. With the border kept at 2 pixels, red fills 10 and 11, green 12 to
  // 87, and red 88 and 89.
  Image* sliced = MakeImage("Sliced", root(), 10, 10, 80, 40);
  sliced->SetSprite(FramedSprite());
  sliced->type = Image::Type::Sliced;
  Image* simple = MakeImage("Simple", root(), 110, 10, 80, 40);
  simple->SetSprite(FramedSprite());
  // A rectangle smaller than the border: the border shrinks to share it.
  Image* small = MakeImage("Small", root(), 210, 10, 2, 40);
  // The two side borders need 4 pixels and the rectangle has 2, so each shrinks to 1 and no green
  // is left between them.
  small->SetSprite(FramedSprite());
  small->type = Image::Type::Sliced;

  const Picture p = Draw();
  EXPECT_TRUE(Near(p.At(10, 10), kRed)) << "corner";
  EXPECT_TRUE(Near(p.At(11, 30), kRed)) << "left edge, two pixels wide";
  EXPECT_TRUE(Near(p.At(12, 30), kGreen)) << "the middle starts after the border";
  EXPECT_TRUE(Near(p.At(50, 11), kRed)) << "bottom edge";
  EXPECT_TRUE(Near(p.At(50, 30), kGreen));
  EXPECT_TRUE(Near(p.At(87, 30), kGreen));
  EXPECT_TRUE(Near(p.At(88, 30), kRed)) << "right edge";
  EXPECT_TRUE(Near(p.At(50, 48), kRed)) << "top edge";
  // Eight texels over 80 pixels make each texel 10 wide, so the border reaches from 110 to 129. A
  // sliced image would already be green at 115.
  EXPECT_TRUE(Near(p.At(115, 30), kRed)) << "a simple image stretches its border with it";
  EXPECT_TRUE(Near(p.At(210, 30), kRed));
  EXPECT_TRUE(Near(p.At(211, 30), kRed));
  EXPECT_TRUE(Near(p.At(212, 30), kBlack));
}

TEST_F(FontPicturesTest, TiledImageRepeatsItsSpriteAtItsSize) {
  // 4 x 4 texels: two columns red, two blue.
  auto* texture = NewObject<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, x < 2 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
  texture->Apply();
  // Eighteen columns hold four whole tiles and the red half of a fifth; eight rows hold two tiles.
  Image* tiled = MakeImage("Tiled", root(), 10, 10, 18, 8);
  tiled->SetSprite(Sprite::Create(texture, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 100));
  tiled->type = Image::Type::Tiled;

  const Picture p = Draw();
  // Rows 10 and 13 are the ends of the lower tile, 14 and 17 those of the upper one, so a seam or
  // a shifted second row would show.
  for (int x = 0; x < 18; ++x)
    for (int y : {10, 13, 14, 17}) EXPECT_TRUE(Near(p.At(10 + x, y), x % 4 < 2 ? kRed : kBlue)) << x << ", " << y;
  EXPECT_TRUE(Near(p.At(28, 12), kBlack)) << "the last tile is cut at the rectangle";
  EXPECT_TRUE(Near(p.At(12, 18), kBlack));

  // With a border, the border is kept and the middle tiled between.
  Image* framed = MakeImage("Framed", root(), 100, 10, 20, 12);
  framed->SetSprite(FramedSprite());
  framed->type = Image::Type::Tiled;
  const Picture q = Draw();
  // Row 15 lies in the middle band, between the bottom and top borders. The 16 columns inside the
  // border take four repeats of the 4-texel green middle.
  for (int x = 0; x < 20; ++x) EXPECT_TRUE(Near(q.At(100 + x, 15), x < 2 || x >= 18 ? kRed : kGreen)) << x;
  EXPECT_TRUE(Near(q.At(110, 11), kRed)) << "the bottom border";
}

TEST_F(FontPicturesTest, RectMaskClipsWhatIsUnderIt) {
  RectTransform* clip = MakeRect("Clip", root(), 50, 50, 60, 40);
  clip->gameObject()->AddComponent<RectMask2D>();
  // Placed relative to the mask, it spans 10 to 209 on screen and so overlaps the mask's 50 to 109
  // on both sides.
  Image* inside = MakeImage("Inside", clip, -40, -40, 200, 200);
  inside->SetColor(Color(0, 1, 0, 1));
  Image* beside = MakeImage("Beside", root(), 200, 50, 20, 20);
  beside->SetColor(Color(0, 0, 1, 1));

  const Picture p = Draw();
  EXPECT_TRUE(Near(p.At(50, 50), kGreen));
  EXPECT_TRUE(Near(p.At(109, 89), kGreen));
  EXPECT_TRUE(Near(p.At(49, 60), kBlack)) << "left of the mask";
  EXPECT_TRUE(Near(p.At(110, 60), kBlack)) << "right of the mask";
  EXPECT_TRUE(Near(p.At(60, 90), kBlack)) << "above the mask";
  EXPECT_TRUE(Near(p.At(205, 55), kBlue)) << "what is not under the mask is not clipped";

  // What the mask hides takes no pointer.
  EXPECT_TRUE(detail::PassesRaycastFilters(inside, {60, 60}, nullptr));
  // The point (150, 60) is inside the image's own rectangle, so only the mask can refuse it.
  EXPECT_FALSE(detail::PassesRaycastFilters(inside, {150, 60}, nullptr));
}

TEST_F(FontPicturesTest, MaskShowsWhatIsUnderItOnlyWhereItsImageDraws) {
  // The mask's sprite: its left half opaque, its right half clear.
  auto* texture = NewObject<Texture2D>(2, 1);
  texture->SetPixel(0, 0, Color(1, 1, 1, 1));
  texture->SetPixel(1, 0, Color(1, 1, 1, 0));
  texture->Apply();
  // The two texels stretch over 100 pixels, so the image is opaque from 20 to 69 and clear from 70
  // to 119. The points read at 30 and 90 keep well away from that boundary.
  Image* shape = MakeImage("Shape", root(), 20, 20, 100, 50);
  shape->SetSprite(Sprite::Create(texture, Rect(0, 0, 2, 1), {0.5f, 0.5f}, 100));
  Mask* mask = shape->gameObject()->AddComponent<Mask>();
  // The image still shapes the mask but is not drawn itself, otherwise white would be expected
  // behind the child.
  mask->showMaskGraphic = false;
  Image* under = MakeImage("Under", shape->transform(), -10, -10, 200, 100);
  under->SetColor(Color(0, 1, 0, 1));

  Picture p = Draw();
  EXPECT_TRUE(Near(p.At(30, 40), kGreen)) << "under the opaque half";
  EXPECT_TRUE(Near(p.At(90, 40), kBlack)) << "under the clear half";
  EXPECT_TRUE(Near(p.At(15, 40), kBlack)) << "outside the mask";

  // Shown, the graphic draws under its children; a disabled mask masks nothing.
  mask->showMaskGraphic = true;
  under->SetColor(Color(0, 1, 0, 0.5f));
  p = Draw();
  // Half-transparent green over the white graphic: red and blue are 0.5 x 0 + 0.5 x 255, about
  // 128, and green stays 255.
  EXPECT_TRUE(Near(p.At(30, 40), Color32(128, 255, 128, 255), 3));
  mask->SetEnabled(false);
  p = Draw();
  // With the mask off the child shows in full. At 90 the shape is clear and at 15 there is no
  // shape, so the half-transparent green lies on black both times.
  EXPECT_TRUE(Near(p.At(90, 40), Color32(0, 128, 0, 255), 3));
  EXPECT_TRUE(Near(p.At(15, 40), Color32(0, 128, 0, 255), 3));
}

}  // namespace
