// Pictures of whole screens: canvases over and among sprites, images, groups and text from a real font.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Capture.h"
#include "engine/text/FontFace.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/RichText.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/support/RenderScene.h"
#include "tests/support/ResourceFolderTest.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/UiFixture.h"

namespace {

using namespace engine;
using testing_support::AddSprite;
using testing_support::SolidSprite;

// With the camera below, the world origin falls on pixel (160, 90), the middle of the screen.
// Expected pixels for sprites are worked out from there, those for canvas elements from the lower
// left corner.
constexpr int kWidth = 320, kHeight = 180;

using testing_support::Bluish;
using testing_support::Near;
using testing_support::Picture;
using testing_support::Reddish;
using testing_support::Screen;
using testing_support::Whitish;

const Color32 kBlack(0, 0, 0, 255), kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kWhite(255, 255, 255, 255), kYellow(255, 255, 0, 255);

// Draws whole screens at a small fixed size and probes their pixels. The root canvas has no
// scaler, so one canvas unit is one pixel and a rectangle's numbers can be used as pixel
// positions.
class ScreenDrawingTest : public testing_support::WithShippedContent<testing_support::UiTest> {
 protected:
  void SetUp() override {
    WithShippedContent::SetUp();
    Screen::SetResolution(kWidth, kHeight, false);
  }

  // The main camera drawing to the screen: orthographic, one world unit a pixel, black behind.
  Camera* ScreenCamera() {
    Camera* camera = testing_support::PixelCamera(kWidth, kHeight);
    // Without a target texture the camera draws to the screen, which is where the tests take their
    // pictures from.
    camera->targetTexture = nullptr;
    return camera;
  }

  CanvasRichText* MakeLabel(Transform* parent, float x, float y, float w, float h, const std::string& text,
                            float size) {
    auto* label = MakeRect("Label", parent, x, y, w, h)->gameObject()->AddComponent<CanvasRichText>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(TextAlignment::Center);
    // The mesh is built last, from the text, size and alignment just set, so a caller can read
    // character cells and vertices as soon as it has the label.
    label->ForceMeshUpdate();
    return label;
  }

  // A character's layout cell in screen pixels (the canvas's world space is the screen's).
  static void CellBox(const CanvasRichText* label, int index, int box[4]) {
    // The index counts characters that are laid out, not those of the source string: in a label
    // starting with a colour tag, index 0 is the first letter after the tag. It must lie within
    // the text. Two opposite corners are enough only while the label is not turned.
    const CharacterInfo& c = label->textInfo().characterInfo[static_cast<std::size_t>(index)];
    const Matrix4x4 m = label->transform()->localToWorldMatrix();
    const Vector3 lo = m.MultiplyPoint3x4(c.bottomLeft), hi = m.MultiplyPoint3x4(c.topRight);
    box[0] = static_cast<int>(lo.x), box[1] = static_cast<int>(lo.y);
    box[2] = static_cast<int>(hi.x), box[3] = static_cast<int>(hi.y);
  }
};

TEST_F(ScreenDrawingTest, ButtonLabelOverAPanelOnAnOverlayAboveASprite) {
  ScreenCamera();
  AddSprite("Sprite", SolidSprite(100, 100, kRed), {0, 0, 0});  // pixels 110..210 x 40..140
  Image* panel = MakeImage("Panel", root(), 140, 60, 120, 60);
  panel->SetColor(Color(0, 0, 1, 1));
  Image* button = MakeImage("Button", panel->transform(), 10, 10, 60, 40);  // pixels 150..210 x 70..110
  button->SetColor(Color(0, 1, 0, 1));
  MakeLabel(button->transform(), 0, 0, 60, 40, "H", 36);
  Canvas::ForceUpdateCanvases();

  const Picture p = Screen();
  EXPECT_TRUE(Near(p.At(5, 5), kBlack));
  EXPECT_TRUE(Near(p.At(115, 45), kRed)) << "the sprite where nothing covers it";
  EXPECT_TRUE(Near(p.At(145, 65), kBlue)) << "the panel over the sprite";
  EXPECT_TRUE(Near(p.At(255, 115), kBlue)) << "the panel beyond the sprite";
  EXPECT_TRUE(Near(p.At(152, 72), kGreen)) << "the button over the panel, away from its label";
  // The glyph: white strokes on the button, within its cell (centred, 18 x 36 pixels).
  EXPECT_GT(p.Count(171, 72, 189, 108, Whitish), 60);
  // The cell is half as wide as the font size: 18 pixels around x 180, so 171 to 189. The strip
  // counted here stops at 168, three pixels short of it.
  EXPECT_EQ(p.Count(150, 70, 168, 110, Whitish), 0) << "nothing of the glyph outside its cell";
}

TEST_F(ScreenDrawingTest, TextColourFollowsColourTagsAndVertexChanges) {
  // Just the first letter is tagged, so one label gives both a red glyph and white ones to
  // compare.
  CanvasRichText* label = MakeLabel(root(), 20, 20, 200, 60, "<color=#FF0000>H</color>HH", 40);
  Canvas::ForceUpdateCanvases();
  int first[4], second[4], third[4];
  CellBox(label, 0, first);
  CellBox(label, 1, second);
  CellBox(label, 2, third);

  Picture p = Screen();
  EXPECT_GT(p.Count(first[0], first[1], first[2], first[3], Reddish), 60) << "the tagged glyph is red";
  EXPECT_EQ(p.Count(first[0], first[1], first[2], first[3], Whitish), 0);
  EXPECT_GT(p.Count(second[0], second[1], second[2], second[3], Whitish), 60)
      << "the others keep the label's white";

  // A script recolours the second glyph and moves the third up by 60 pixels, then uploads the mesh.
  MeshInfo& mesh = label->textInfo().meshInfo[0];
  // A glyph owns four vertices in a row starting at its vertexIndex, and positions and colours are
  // parallel arrays with the same index.
  const int secondVertex = label->textInfo().characterInfo[1].vertexIndex;
  const int thirdVertex = label->textInfo().characterInfo[2].vertexIndex;
  for (int k = 0; k < 4; ++k) {
    mesh.colors32[static_cast<std::size_t>(secondVertex + k)] = Color32(0, 0, 255, 255);
    mesh.vertices[static_cast<std::size_t>(thirdVertex + k)].y += 60;
  }
  // No canvas update follows, so this upload alone has to bring the edited vertices into the next
  // picture.
  label->UpdateVertexData();

  p = Screen();
  EXPECT_GT(p.Count(second[0], second[1], second[2], second[3], Bluish), 60) << "the recoloured glyph";
  // The shift of 60 is more than the 40 pixel height of the cell, so the old and new places do not
  // overlap and can be counted separately.
  EXPECT_EQ(p.Count(third[0], third[1], third[2], third[3], Whitish), 0) << "the moved glyph left its cell";
  EXPECT_GT(p.Count(third[0], third[1] + 60, third[2], third[3] + 60, Whitish), 60) << "and shows where it went";
}

// The expected grey is a white image over black scaled by the resulting alpha: 0.5 * 255 gives
// 128, and 0.5 * 0.5 * 255 gives 64. With ignoreParentGroups the holder's 0.5 drops out and 128
// comes back.
struct GroupCase {
  const char* name;
  float parentAlpha;
  float ownAlpha;
  bool ignoreParentGroups;
  int expectedGrey;
};

class CanvasGroupAlphaTest : public ScreenDrawingTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(CanvasGroupAlphaTest, ScalesWhatIsDrawnBelowIt) {
  const GroupCase& c = GetParam();
  RectTransform* holder = MakeRect("Holder", root(), 0, 0, 100, 100);
  holder->gameObject()->AddComponent<CanvasGroup>()->alpha = c.parentAlpha;
  Image* image = MakeImage("Image", holder, 10, 10, 50, 50);
  // This group sits on the image's own object, which shows that a group also acts on the object
  // that carries it, not just on its children.
  auto* own = image->gameObject()->AddComponent<CanvasGroup>();
  own->alpha = c.ownAlpha;
  own->ignoreParentGroups = c.ignoreParentGroups;
  Canvas::ForceUpdateCanvases();

  const Picture p = Screen();
  const int grey = c.expectedGrey;
  EXPECT_TRUE(Near(p.At(30, 30), Color32(static_cast<uint8_t>(grey), static_cast<uint8_t>(grey),
                                         static_cast<uint8_t>(grey), 255)))
      << int(p.At(30, 30).r);
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Groups, CanvasGroupAlphaTest,
                         ::testing::Values(GroupCase{"Own", 1.0f, 0.5f, false, 128},
                                           GroupCase{"Multiplied", 0.5f, 0.5f, false, 64},
                                           GroupCase{"IgnoringParents", 0.5f, 0.5f, true, 128},
                                           GroupCase{"Hidden", 0.0f, 1.0f, false, 0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ScreenDrawingTest, OverlayCanvasesDrawBySortingOrder) {
  struct Case {
    int redOrder, greenOrder;
    Color32 expected;
  };
  // The red canvas is made first in each case, so the first case, where red still wins, shows that
  // the order number decides and not the order of creation. The third case puts a negative order
  // below 0.
  for (const Case& c : {Case{5, 1, kRed}, Case{1, 5, kGreen}, Case{-3, 0, kGreen}}) {
    Canvas* red = MakeCanvas("Red", c.redOrder);
    Canvas* green = MakeCanvas("Green", c.greenOrder);
    MakeImage("RedImage", red->transform(), 0, 0, 100, 100)->SetColor(Color(1, 0, 0, 1));
    MakeImage("GreenImage", green->transform(), 50, 50, 100, 100)->SetColor(Color(0, 1, 0, 1));
    Canvas::ForceUpdateCanvases();
    const Picture p = Screen();
    // The images cover 0 to 100 and 50 to 150 on both axes, so (75, 75) lies in both, while the
    // next two probes each touch one alone.
    EXPECT_TRUE(Near(p.At(75, 75), c.expected)) << c.redOrder << " against " << c.greenOrder;
    EXPECT_TRUE(Near(p.At(25, 25), kRed));
    EXPECT_TRUE(Near(p.At(125, 125), kGreen));
    // The canvases go at once; left alive, they would be drawn into the pictures of the following
    // cases too.
    Object::DestroyImmediate(red->gameObject());
    Object::DestroyImmediate(green->gameObject());
  }
}

// A camera's clear colour usually carries alpha 0 (the default does); on the screen that alpha means
// nothing, and what is drawn half transparent over it must blend with the colour, not replace it.
TEST_F(ScreenDrawingTest, HalfTransparentDrawingBlendsWithTheClearColour) {
  Camera* camera = ScreenCamera();
  camera->backgroundColor = Color(0.1921569f, 0.3019608f, 0.4745098f, 0.0f);           // #314D79, alpha 0
  AddSprite("Veil", SolidSprite(40, 40, kWhite), {-100, 0, 0}, Color(1, 1, 1, 0.5f));  // pixels 40..80
  // The sprite covers y 70 to 110 and this image y 0 to 90. A probe at (60, 100) therefore meets
  // the sprite alone and one at (60, 80) meets both.
  Image* dimmer = MakeImage("Dimmer", root(), 0, 0, kWidth, kHeight / 2.0f);           // the lower half
  dimmer->SetColor(Color(0, 0, 0, 0.5f));
  Canvas::ForceUpdateCanvases();

  const Picture p = Screen();
  // The colour is (49, 77, 121) in decimal. Half black over it gives about (25, 39, 61), half
  // white (152, 166, 188), and half black over that (76, 83, 94), which are the hexadecimal values
  // below.
  const Color32 blue(0x31, 0x4D, 0x79, 255);
  EXPECT_TRUE(Near(p.At(200, 150), blue)) << "the clear colour where nothing is drawn";
  EXPECT_TRUE(Near(p.At(200, 40), Color32(0x19, 0x27, 0x3D, 255))) << "a half black dimmer halves the blue";
  EXPECT_TRUE(Near(p.At(60, 100), Color32(0x98, 0xA6, 0xBC, 255))) << "a half white sprite over the blue";
  EXPECT_TRUE(Near(p.At(60, 80), Color32(0x4C, 0x53, 0x5E, 255))) << "the dimmer over the sprite";
}

TEST_F(ScreenDrawingTest, WorldCanvasSortsAmongSpritesByDistance) {
  Camera* camera = ScreenCamera();
  GameObject* canvasObject = GameObject::Create("WorldCanvas");
  auto* rect = canvasObject->AddComponent<RectTransform>();
  // This local canvas hides the fixture's member of the same name, so the settings that follow do
  // not touch the overlay canvas.
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::WorldSpace);
  canvas->worldCamera = camera;
  rect->SetSizeDelta({60, 60});
  // A larger z is farther from the camera, so the plate at 5 belongs between the sprites at 0 and
  // 8. Its 60 units cover pixels 130 to 190 across.
  rect->SetPosition({0, 0, 5});
  Image* image = MakeImage("Plate", rect, 0, 0, 60, 60);
  image->SetColor(Color(1, 1, 0, 1));
  AddSprite("Near", SolidSprite(20, 20, kRed), {0, 0, 0});    // in front of the canvas
  AddSprite("Far", SolidSprite(20, 20, kBlue), {-30, 0, 8});  // behind it, half covered
  Canvas::ForceUpdateCanvases();

  const Picture p = Screen();
  const int cx = kWidth / 2, cy = kHeight / 2;
  EXPECT_TRUE(Near(p.At(cx, cy), kRed)) << "the nearer sprite over the canvas";
  EXPECT_TRUE(Near(p.At(cx + 20, cy), kYellow)) << "the canvas beside it";
  // The far sprite spans x 120 to 140 and the canvas starts at 130. The probe at 135 is in their
  // overlap, the next one at 125 is on the sprite alone.
  EXPECT_TRUE(Near(p.At(cx - 25, cy), kYellow)) << "the canvas over the farther sprite";
  EXPECT_TRUE(Near(p.At(cx - 35, cy), kBlue)) << "the farther sprite beyond the canvas";
}

TEST_F(ScreenDrawingTest, ImageShowsItsSpriteTintedAndFilled) {
  // A sprite, left half red and right half white, shown tinted green and filled to its left half.
  auto* texture = NewObject<Texture2D>(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, x < 2 ? Color(1, 0, 0, 1) : Color(1, 1, 1, 1));
  // The pixels set above reach the drawn texture through Apply.
  texture->Apply();
  // The 4 texels are stretched over 80 pixels, 20 each, so the colours meet at x 40. The probes at
  // 10 and 70 stay well away from that seam, where filtering could mix them.
  Sprite* sprite = Sprite::Create(texture, Rect(0, 0, 4, 2), {0.5f, 0.5f}, 1);
  Image* whole = MakeImage("Whole", root(), 0, 0, 80, 40);
  whole->SetSprite(sprite);
  whole->SetColor(Color(0, 1, 0, 1));  // tint: red * green is black, white * green is green
  Image* filled = MakeImage("Filled", root(), 100, 0, 80, 40);
  filled->SetSprite(sprite);
  filled->type = Image::Type::Filled;
  // Half of the 80 pixels are drawn, x 100 to 140. The sprite is cut there and not squeezed, so
  // its white half does not appear.
  filled->SetFillAmount(0.5f);
  Canvas::ForceUpdateCanvases();

  const Picture p = Screen();
  EXPECT_TRUE(Near(p.At(10, 20), kBlack));
  EXPECT_TRUE(Near(p.At(70, 20), kGreen));
  EXPECT_TRUE(Near(p.At(110, 20), kRed)) << "the filled half shows the sprite's left";
  EXPECT_TRUE(Near(p.At(170, 20), kBlack)) << "the rest is not drawn";
}

TEST_F(ScreenDrawingTest, RadialFillSweepsFromItsOrigin) {
  // A quarter of a full turn, clockwise from the top: the top-right quarter only.
  Image* dial = MakeImage("Dial", root(), 0, 0, 100, 100);
  dial->type = Image::Type::Filled;
  dial->fillMethod = Image::FillMethod::Radial360;
  dial->fillOrigin = 2;
  // A quarter of 360 degrees runs from the top to the right, which leaves x 50 to 100 and y 50 to
  // 100. No sprite is set, so the image is plain white.
  dial->SetFillAmount(0.25f);
  Canvas::ForceUpdateCanvases();

  const Picture p = Screen();
  EXPECT_TRUE(Near(p.At(75, 75), kWhite)) << "top right";
  EXPECT_TRUE(Near(p.At(25, 75), kBlack)) << "top left";
  EXPECT_TRUE(Near(p.At(75, 25), kBlack)) << "bottom right";
  EXPECT_TRUE(Near(p.At(25, 25), kBlack)) << "bottom left";
}

TEST_F(ScreenDrawingTest, WorldLabelsAndTextMeshesDrawAmongSprites) {
  ScreenCamera();
  AddSprite("Backdrop", SolidSprite(200, 100, kBlue), {0, 0, 5});
  // It covers x -60 to -30, the first one and a half of the label's glyphs. Its z of -1 puts it in
  // front of the label, which stays at 0, while the backdrop at 5 is behind both.
  AddSprite("Front", SolidSprite(30, 100, kRed), {-45, 0, -1});  // over the label's left part
  GameObject* labelObject = GameObject::Create("WorldLabel");
  auto* label = labelObject->AddComponent<WorldRichText>();
  label->SetRect({120, 40}, {0.5f, 0.5f});
  label->SetFontSize(40);
  label->SetAlignment(TextAlignment::Center);
  label->SetText("HHHHHH");  // six 20-pixel cells, x -60 .. 60
  label->ForceMeshUpdate();
  GameObject* meshObject = GameObject::Create("TextMesh");
  meshObject->transform()->SetPosition({-60, -40, 0});
  auto* mesh = meshObject->AddComponent<TextMesh>();
  mesh->text = "HH";
  mesh->fontSize = 20;
  mesh->characterSize = 10;  // 20 units a line
  mesh->color = Color(0, 1, 0, 1);

  const Picture p = Screen();
  const int cx = kWidth / 2, cy = kHeight / 2;
  EXPECT_GT(p.Count(cx - 30, cy - 20, cx + 60, cy + 20, Whitish), 150) << "the label over the backdrop";
  EXPECT_EQ(p.Count(cx - 60, cy - 20, cx - 30, cy + 20, Whitish), 0) << "the nearer sprite hides its left";
  // The text hangs down and to the right from (-60, -40): two cells of 10 by 20 units. The test
  // for green with little red leaves out the white label and the blue backdrop.
  EXPECT_GT(p.Count(cx - 60, cy - 60, cx - 40, cy - 40, [](Color32 c) { return c.g > 120 && c.r < 60; }), 20)
      << "the text mesh below it, in its colour";
}

// A camera finds text meshes without walking the scenes: one made on an inactive object, shown,
// hidden, shown again and destroyed draws exactly while it is active and alive.
TEST_F(ScreenDrawingTest, TextMeshesDrawWhileActiveAndAlive) {
  ScreenCamera();
  GameObject* parent = GameObject::Create("Holder");
  // The holder is switched off before the mesh object is put under it and gets its component, so
  // the component begins its life on an inactive object.
  parent->SetActive(false);
  GameObject* meshObject = GameObject::Create("TextMesh");
  meshObject->transform()->SetParent(parent->transform());
  meshObject->transform()->SetPosition({-60, -40, 0});
  auto* mesh = meshObject->AddComponent<TextMesh>();
  mesh->text = "HH";
  mesh->fontSize = 20;
  mesh->characterSize = 10;
  mesh->color = Color(0, 1, 0, 1);
  const int cx = kWidth / 2, cy = kHeight / 2;
  // A new picture is taken on each call, so each count reflects the state at that moment, with no
  // frame run in between.
  auto green = [&] {
    return Screen().Count(cx - 60, cy - 60, cx - 40, cy - 40, [](Color32 c) { return c.g > 120 && c.r < 60; });
  };

  EXPECT_EQ(green(), 0) << "never woken";
  parent->SetActive(true);
  EXPECT_GT(green(), 20) << "shown";
  meshObject->SetActive(false);
  EXPECT_EQ(green(), 0) << "hidden";
  meshObject->SetActive(true);
  EXPECT_GT(green(), 20) << "shown again";
  Object::DestroyImmediate(meshObject);
  EXPECT_EQ(green(), 0) << "destroyed";
}

TEST_F(ScreenDrawingTest, LegacyTextIsPlacedByItsAlignment) {
  // Two glyphs in a 100 x 40 rectangle at (20, 20): centred on x 70, as wide as the font makes them.
  auto* text = MakeRect("Text", root(), 20, 20, 100, 40)->gameObject()->AddComponent<Text>();
  text->SetText("HH");
  text->SetFontSize(20);
  text->alignment = TextAnchor::MiddleCenter;
  text->SetColor(Color(1, 1, 1, 1));
  Canvas::ForceUpdateCanvases();

  // The width is measured with the font that the player draws with, so the limits hold for any
  // font. They are rounded outwards and widened by one pixel to leave room for softened glyph
  // edges.
  const float half = PlainLineWidth(detail::PlayerFontFaces().get(), U"HH", 20) / 2;
  const int left = static_cast<int>(std::floor(70 - half)) - 1, right = static_cast<int>(std::ceil(70 + half)) + 1;
  const Picture p = Screen();
  EXPECT_GT(p.Count(left, 30, right, 50, Whitish), 40);
  EXPECT_EQ(p.Count(20, 20, left, 60, Whitish), 0) << "nothing left of the centred line";
  EXPECT_EQ(p.Count(right, 20, 120, 60, Whitish), 0) << "nothing right of it";
}

// The glyph cache keeps each text's pixels as drawn; a frame after any change to what a text shows
// must be the frame drawn with the cache emptied, and a frame after none must use what was kept.
struct TextScene {
  Camera* camera;
  // Parent of the label, the overlapping label and the legacy text; its alpha does not reach the
  // world label or the text mesh.
  CanvasGroup* group;
  CanvasRichText* label;        // glyphs side by side
  CanvasRichText* overlapping;  // a script has pushed its first glyph into the second's cell
  WorldRichText* worldLabel;
  TextMesh* textMesh;
  Text* legacy;
};

struct TextChange {
  const char* name;
  // This is a plain function pointer, so the lambdas in the list below can capture nothing and
  // work only through the scene they are given.
  void (*change)(TextScene&);
};

void PrintTo(const TextChange& c, std::ostream* os) { *os << c.name; }

// Shifts the four vertices of the first character, and recolours them unless the colour has alpha
// 0, which stands for keeping the old one. The label must already have its mesh, as the vertices
// are edited in place and then uploaded.
void MoveGlyph(CanvasRichText* label, Vector3 by, Color32 colour) {
  MeshInfo& mesh = label->textInfo().meshInfo[0];
  const auto first = static_cast<std::size_t>(label->textInfo().characterInfo[0].vertexIndex);
  for (std::size_t k = first; k < first + 4; ++k) {
    mesh.vertices[k] += by;
    if (colour.a != 0) mesh.colors32[k] = colour;
  }
  label->UpdateVertexData();
}

class KeptTextTest : public ScreenDrawingTest, public ::testing::WithParamInterface<TextChange> {
 protected:
  // Builds five texts of three kinds, on the canvas and in the world, over an opaque backdrop as
  // large as the screen. The canvas update at the end settles the layout before the first picture.
  TextScene Build() {
    TextScene scene{};
    scene.camera = ScreenCamera();
    AddSprite("Backdrop", SolidSprite(kWidth, kHeight, Color32(40, 60, 90, 255)), {0, 0, 5});
    RectTransform* holder = MakeRect("Holder", root(), 0, 0, kWidth, kHeight);
    scene.group = holder->gameObject()->AddComponent<CanvasGroup>();
    scene.label = MakeLabel(holder, 10, 120, 300, 50, "<color=#FF8000>Kept</color> <b>glyphs</b>", 30);
    scene.overlapping = MakeLabel(holder, 10, 80, 300, 40, "<i>WW slanted</i>", 30);
    // Moving the first W by 8 units pushes it into the cell of the second, so the pixels of the
    // two glyphs overlap. MakeLabel has already built the mesh that this edits.
    MoveGlyph(scene.overlapping, {8, 0, 0}, Color32(0, 0, 0, 0));
    GameObject* worldObject = GameObject::Create("WorldLabel");
    worldObject->transform()->SetPosition({60, -40, 0});
    scene.worldLabel = worldObject->AddComponent<WorldRichText>();
    scene.worldLabel->SetRect({120, 40}, {0.5f, 0.5f});
    scene.worldLabel->SetFontSize(30);
    scene.worldLabel->SetText("World");
    scene.worldLabel->ForceMeshUpdate();
    GameObject* meshObject = GameObject::Create("TextMesh");
    meshObject->transform()->SetPosition({-150, -60, 0});
    scene.textMesh = meshObject->AddComponent<TextMesh>();
    scene.textMesh->text = "Mesh";
    scene.textMesh->fontSize = 20;
    scene.textMesh->characterSize = 10;
    scene.textMesh->color = Color(0, 1, 0, 1);
    scene.legacy = MakeRect("Legacy", holder, 10, 10, 150, 30)->gameObject()->AddComponent<Text>();
    scene.legacy->SetText("Legacy");
    scene.legacy->SetFontSize(20);
    Canvas::ForceUpdateCanvases();
    return scene;
  }
};

TEST_P(KeptTextTest, AChangeIsDrawnAsWithAnEmptyCache) {
  TextScene scene = Build();
  detail::GlyphCache& cache = detail::GlyphCache::Get();
  const Picture before = Screen();
  // The first picture has filled the cache by now. The counter is read before the second picture,
  // so any text drawn anew there would show as a higher number.
  const std::size_t keptAnew = cache.textsKeptAnew();
  EXPECT_GE(cache.keptTexts(), 5u);
  EXPECT_TRUE(Screen().pixels == before.pixels);
  EXPECT_EQ(cache.textsKeptAnew(), keptAnew) << "with nothing changed, every text is drawn from what was kept";

  GetParam().change(scene);
  Canvas::ForceUpdateCanvases();
  const Picture after = Screen();
  // Without this check a change that shows nothing would pass the comparison below without testing
  // the cache.
  EXPECT_FALSE(after.pixels == before.pixels) << "the change shows";
  // The same scene is drawn once more with nothing kept. Had the picture before used stale pixels
  // for the changed text, the two would differ.
  cache.Clear();
  const Picture fresh = Screen();
  EXPECT_EQ(fresh.width, after.width);
  EXPECT_TRUE(fresh.pixels == after.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptTextTest,
    ::testing::Values(
        TextChange{"TextEdited",
                   [](TextScene& s) {
                     // The string loses its colour tag and gains a word, so both the glyphs and
                     // their colours change.
                     s.label->SetText("Kept <b>glyphs</b> anew");
                     s.label->ForceMeshUpdate();
                   }},
        TextChange{"LetterSharingAnAtlasCell",  // U+014B sits where K does, 256 codes on
                   [](TextScene& s) {
                     // The two bytes are U+014B in UTF-8, and 0x14B - 0x100 = 0x4B is K, the
                     // letter it replaces. The literal is split after them because the e of
                     // \"ept\" is a hexadecimal digit and would be read as part of the escape.
                     s.label->SetText(
                         "<color=#FF8000>\xC5\x8B"
                         "ept</color> <b>glyphs</b>");
                     s.label->ForceMeshUpdate();
                   }},
        TextChange{"VertexMoved",
                   [](TextScene& s) {
                     MoveGlyph(s.label, {3, 2, 0}, Color32(0, 0, 0, 0));
                   }},
        TextChange{"VertexRecoloured", [](TextScene& s) { MoveGlyph(s.label, {}, Color32(0, 255, 255, 255)); }},
        TextChange{"MeshEditedWithoutAnUpload",
                   [](TextScene& s) {
                     // The vertices are changed in place and UpdateVertexData is not called, so
                     // the cache has to notice the edit from the mesh itself.
                     for (int k = 0; k < 4; ++k) s.label->mesh().vertices[static_cast<std::size_t>(k)].y += 5;
                   }},
        TextChange{"OverlappingGlyphMoved",
                   [](TextScene& s) {
                     // The overlapping glyph slides down within its neighbour's cell, so the
                     // shared pixels have to be worked out again for both glyphs.
                     MoveGlyph(s.overlapping, {0, -4, 0}, Color32(0, 0, 0, 0));
                   }},
        TextChange{"LabelMoved",
                   [](TextScene& s) {
                     s.label->rectTransform()->SetAnchoredPosition(s.label->rectTransform()->anchoredPosition() +
                                                                   Vector2(7, 3));
                   }},
        TextChange{"GroupFaded", [](TextScene& s) { s.group->alpha = 0.5f; }},
        TextChange{"CameraMoved",
                   [](TextScene& s) {
                     // Moving the camera shifts the world label and the text mesh on the screen,
                     // while the overlay texts keep their places.
                     s.camera->transform()->SetPosition({12, 5, -10});
                   }},
        TextChange{"WorldLabelTurned",
                   [](TextScene& s) {
                     // A turn of 15 degrees changes the glyph pixels themselves, so shifting kept
                     // ones would not do.
                     s.worldLabel->transform()->SetLocalEulerAngles({0, 0, 15});
                   }},
        TextChange{"TextMeshRecoloured", [](TextScene& s) { s.textMesh->color = Color(1, 0, 0, 1); }},
        TextChange{"LegacyTextEdited", [](TextScene& s) { s.legacy->SetText("Changed"); }},
        TextChange{"ScreenResized", [](TextScene&) { Screen::SetResolution(kWidth + 40, kHeight, false); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

class MissingFontTest : public testing_support::ResourceFolderTest {};

TEST_F(MissingFontTest, DrawsBoxesAfterOneWarning) {
  // The settings file has to be written before Start, so that the player begins with a font name
  // that leads to no file.
  Write("Config/Fonts.json", R"({"type": "FontFiles", "fields": {"regular": "no-such-font.ttf"}})");
  Start();
  Screen::SetResolution(kWidth, kHeight, false);
  // This fixture is not the one with a ready canvas, so the canvas and its label are put together
  // by hand.
  GameObject* go = GameObject::Create("Canvas");
  go->AddComponent<RectTransform>();
  go->AddComponent<Canvas>();
  GameObject* labelObject = GameObject::Create("Label", go->transform());
  auto* rect = labelObject->AddComponent<RectTransform>();
  rect->SetSizeDelta({200, 60});
  auto* label = labelObject->AddComponent<CanvasRichText>();
  label->SetText("ab");
  label->SetFontSize(40);
  label->ForceMeshUpdate();
  Canvas::ForceUpdateCanvases();

  const Picture first = Screen();
  const Picture second = Screen();
  // Two pictures of two letters still give a single warning, so it is reported neither for each
  // frame nor for each glyph.
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  EXPECT_TRUE(log.Contains(LogType::Warning, "no-such-font.ttf"));
  EXPECT_GT(first.Count(0, 0, kWidth, kHeight, Whitish), 100) << "the boxes";
  // The sizes are compared first because this form of std::equal gets no end for the second range
  // and relies on it being at least as long as the first.
  EXPECT_EQ(first.pixels.size(), second.pixels.size());
  EXPECT_TRUE(std::equal(first.pixels.begin(), first.pixels.end(), second.pixels.begin(),
                         [](Color32 a, Color32 b) { return a == b; }));
}

}  // namespace
