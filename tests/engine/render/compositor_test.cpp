/*
 * Renders small scenes into a texture and compares single pixels with colours worked out by hand.
 * The scenes are scaled to one world unit per pixel, so a sprite's edges can be read off as pixel
 * columns and rows. The tests go from blending and sorting through transforms, culling, clearing
 * and masks to perspective. The last part works below the camera, on quads and pixel buffers, and
 * compares two ways of drawing the same quads. Tests that loop over cases destroy their sprites
 * after each round, because whatever stays in the scene is drawn again.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/math/Random.h"
#include "engine/render/Compositor.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMask.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/RenderScene.h"

using namespace engine;
using namespace testing_support;

namespace {

// Also what a default clear leaves in the target, so it stands for "nothing drawn here"
// throughout.
const Color32 kBlack(0, 0, 0, 255);
const Color32 kRed(255, 0, 0, 255);
const Color32 kGreen(0, 255, 0, 255);
const Color32 kWhite(255, 255, 255, 255);

::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 1) {
  // The channels are taken as int, so the difference can go below zero instead of wrapping around.
  auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
      close(actual.a, expected.a))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not "
                                       << ::testing::PrintToString(expected);
}

// A 20 x 10 pixel view: pixel (x, y) shows world (x - 9.5, y - 4.5).
class CompositorTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    camera = PixelCamera(20, 10);
  }
  Color32 Pixel(int x, int y) { return camera->targetTexture->GetPixel32(x, y); }
  // Draws a new frame on each call. Use Pixel to look at several places in one frame, or at what
  // an earlier frame left behind.
  Color32 RenderedPixel(int x, int y) {
    camera->Render();
    return Pixel(x, y);
  }
  Camera* camera = nullptr;
};

TEST_F(CompositorTest, TintsAndBlendsOverlappingSprites) {
  // A covers world x -6..2 (pixels 4..11), B covers -2..6 (pixels 8..15); both y -3..3 (pixels 2..7).
  SpriteRenderer* a = AddSprite("A", SolidSprite(8, 6, Color32(200, 100, 50, 255)), {-2, 0, 0},
                                Color(0.5f, 1, 1, 1));
  SpriteRenderer* b = AddSprite("B", SolidSprite(8, 6, kWhite), {2, 0, 0}, Color(0, 0, 1, 0.5f));
  // Fixes B on top of A; the blended value at pixel 9 depends on which one is drawn last.
  b->sortingOrder = 1;
  camera->Render();

  EXPECT_TRUE(Near(Pixel(5, 5), Color32(100, 100, 50, 255)));  // A alone, texel times tint
  // Pixel 9 shows x -0.5, which both sprites cover. With B at half alpha, red is 0.5 x 100 = 50
  // and blue 0.5 x 255 + 0.5 x 50 = 152.5.
  EXPECT_TRUE(Near(Pixel(9, 5), Color32(50, 50, 153, 255)));   // half-transparent blue over A
  EXPECT_TRUE(Near(Pixel(14, 5), Color32(0, 0, 128, 255)));    // B alone over the background
  EXPECT_EQ(Pixel(1, 5), kBlack);
  EXPECT_EQ(Pixel(9, 8), kBlack);  // just above both
  EXPECT_EQ(Pixel(9, 1), kBlack);  // just below both
  EXPECT_TRUE(a->isVisible());
}

TEST_F(CompositorTest, BlendsStraightAlphaOntoATransparentTarget) {
  // With a background alpha of 0 its colour carries no weight, so none of it may show in the mix.
  camera->backgroundColor = Color::clear();
  AddSprite("Half red", SolidSprite(4, 4, Color32(255, 0, 0, 128)), {0, 0, 0});
  SpriteRenderer* top = AddSprite("Half blue", SolidSprite(4, 4, Color32(0, 0, 255, 128)), {0, 0, 0});
  // With both alphas at 0.502 the result's alpha is 0.502 + 0.502 x 0.498 = 0.752, or 192. Blue
  // weighs 0.502 / 0.752, which is 170 of 255, and red the remaining 85.
  top->sortingOrder = 1;
  // Alpha 128/255 over 128/255 gives about 192; the colour is the alpha-weighted mix, not darkened.
  EXPECT_TRUE(Near(RenderedPixel(10, 5), Color32(85, 0, 170, 192)));
}

TEST_F(CompositorTest, EveryPixelFollowsTheStraightAlphaFormula) {
  // Varied texels (alpha included) under a tint, over an opaque and over a translucent background:
  // rows are blended several pixels at a time, and every pixel must still match the formula.
  auto* texture = NewObject<Texture2D>(16, 8);
  // A fixed seed gives the same texels on each run, so a reported mismatch can be repeated.
  Random::InitState(3);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      texture->SetPixel(x, y,
                        Color32(static_cast<uint8_t>(Random::Range(0, 256)),
                                static_cast<uint8_t>(Random::Range(0, 256)),
                                static_cast<uint8_t>(Random::Range(0, 256)),
                                static_cast<uint8_t>(Random::Range(0, 256))));
  const Color tint(0.8f, 0.5f, 1.0f, 0.7f);
  for (const Color background : {Color(0.2f, 0.4f, 0.6f, 1.0f), Color(0.2f, 0.4f, 0.6f, 0.5f)}) {
    camera->backgroundColor = background;
    // The pivot is the lower left corner. At world (-8, -4) texel (0, 0) covers the pixel centre
    // (-7.5, -3.5), which is pixel (2, 1); hence the offsets in the comparison below.
    SpriteRenderer* r = AddSprite("Noise", Sprite::Create(texture, Rect(0, 0, 16, 8), {0, 0}, 1.0f), {-8, -4, 0},
                                  tint);
    camera->Render();
    // Rounded to bytes first, because the target holds the background in that form before the
    // sprite is blended onto it.
    const Color32 b(background);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) {
        const Color32 t = texture->GetPixel32(x, y);
        // The texel's alpha is scaled by the tint's 0.7. An opaque texel over the opaque
        // background gives sa 0.7 and outA 1, so each channel is 0.7 of the tinted texel plus 0.3
        // of the background.
        const double sa = t.a / 255.0 * 0.7, da = b.a / 255.0;
        const double outA = sa + da * (1 - sa);
        // The division is defined for every texel: both backgrounds have an alpha of about a half
        // or more, so outA stays above zero even where the texel is fully transparent.
        auto mix = [&](double s, double d) { return (s * sa + d * da * (1 - sa)) / outA; };
        const Color32 expected(static_cast<uint8_t>(std::lround(mix(t.r * 0.8, b.r))),
                               static_cast<uint8_t>(std::lround(mix(t.g * 0.5, b.g))),
                               static_cast<uint8_t>(std::lround(mix(t.b, b.b))),
                               static_cast<uint8_t>(std::lround(outA * 255)));
        ASSERT_TRUE(Near(Pixel(x + 2, y + 1), expected, 2))
            << "texel " << x << "," << y << " background alpha " << b.a;
      }
    // Otherwise the second background would be seen through two sprites. The texture stays and
    // serves both rounds.
    Object::DestroyImmediate(r->gameObject());
  }
}

TEST_F(CompositorTest, SortsByLayerThenOrderThenDistanceThenCreation) {
  // The order of these two calls matters: a layer added later lies in front of one added earlier.
  SortingLayer::Add("Back");
  SortingLayer::Add("Front");
  struct Case {
    const char* layerA;
    int orderA;
    // The camera looks along +z, so a larger z is farther away and loses when layer and order are
    // equal.
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    Color32 top;  // A is red, B green; A is made first
  };
  const Case cases[] = {
      {"Front", 0, 0, "Back", 5, 0, kRed},         // a later layer wins over a higher order
      {"Back", 0, 0, "Default", 9, 0, kRed},       // every added layer lies in front of Default
      {"Default", 2, 0, "Default", 1, 0, kRed},    // higher order on top
      {"Default", 0, 0, "Default", 1, 5, kGreen},  // order wins over distance
      {"Default", 0, 0, "Default", 0, 3, kRed},    // the farther one is drawn first
      {"Default", 0, 4, "Default", 0, 0, kGreen},
      {"Default", 0, 0, "Default", 0, 0, kGreen},  // a full tie: the later one on top
  };
  for (const Case& c : cases) {
    // A is created before B in every round, which is what the full tie in the last row depends on.
    SpriteRenderer* a = AddSprite("A", SolidSprite(4, 4, kRed), {0, 0, c.zA});
    SpriteRenderer* b = AddSprite("B", SolidSprite(4, 4, kGreen), {0, 0, c.zB});
    a->SetSortingLayerName(c.layerA);
    a->sortingOrder = c.orderA;
    b->SetSortingLayerName(c.layerB);
    b->sortingOrder = c.orderB;
    EXPECT_EQ(RenderedPixel(10, 5), c.top)
        << c.layerA << " " << c.orderA << " " << c.zA << " vs " << c.layerB << " " << c.orderB << " " << c.zB;
    Object::DestroyImmediate(a->gameObject());
    Object::DestroyImmediate(b->gameObject());
  }
}

TEST_F(CompositorTest, FollowsRotationScaleAndFlip) {
  // Texel 0 red, texel 1 green: a 2 x 1 sprite spanning world x -1..1.
  auto* texture = NewObject<Texture2D>(2, 1);
  texture->SetPixel(0, 0, Color::red());
  texture->SetPixel(1, 0, Color::green());
  // One texel per world unit with the pivot in the middle, so scaling, turning and flipping all
  // happen about the world origin.
  Sprite* sprite = Sprite::Create(texture, Rect(0, 0, 2, 1), {0.5f, 0.5f}, 1.0f);
  struct Case {
    float rotationZ;
    Vector3 scale;
    bool flipX;
    int x, y;
    Color32 expected;
  };
  // The scaled bar is 6 wide and 4 high. Turned by 90 degrees it is 4 wide and 6 high: pixel (9,
  // 2) is world (-0.5, -2.5), in the lower, red half, and pixel (8, 5) is (-1.5, 0.5), already in
  // the green one. Scaling must come before turning for these numbers to hold.
  const Case cases[] = {
      {0, {3, 4, 1}, false, 7, 5, kRed},     // world (-2.5, 0.5): left half
      {0, {3, 4, 1}, false, 12, 5, kGreen},  // (2.5, 0.5)
      {0, {3, 4, 1}, false, 13, 5, kBlack},  // (3.5, ..) past the scaled width of 6
      {0, {3, 4, 1}, false, 12, 7, kBlack},  // y 2.5: past the scaled height of 4
      {0, {3, 4, 1}, true, 7, 5, kGreen},    // mirrored about the pivot
      {90, {3, 4, 1}, false, 9, 2, kRed},    // local +x turns to world +y: red below
      {90, {3, 4, 1}, false, 9, 6, kGreen},
      {90, {3, 4, 1}, false, 12, 5, kBlack},  // x 2.5: the 4-unit height now lies along x
      {90, {3, 4, 1}, false, 8, 5, kGreen},
      {180, {3, 4, 1}, false, 7, 5, kGreen},
  };
  for (const Case& c : cases) {
    SpriteRenderer* r = AddSprite("Bar", sprite, {0, 0, 0});
    r->transform()->SetLocalEulerAngles({0, 0, c.rotationZ});
    r->transform()->SetLocalScale(c.scale);
    r->flipX = c.flipX;
    EXPECT_EQ(RenderedPixel(c.x, c.y), c.expected)
        << "rotation " << c.rotationZ << " flip " << c.flipX << " at " << c.x << "," << c.y;
    Object::DestroyImmediate(r->gameObject());
  }
}

TEST_F(CompositorTest, InheritsTheParentsTransform) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({5, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 1});
  SpriteRenderer* child = AddSprite("Child", SolidSprite(1, 1, kRed), {0, 0, 0});
  // With false the child keeps its local values and takes on the parent's scale: its centre goes
  // to 5 + 2 x 1 = 7 and its side from 1 to 2.
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->SetLocalPosition({1, 0, 0});  // world x 7, two units wide: 6..8
  camera->Render();
  EXPECT_EQ(Pixel(15, 5), kBlack);  // world 5.5 is left of 6
  EXPECT_EQ(Pixel(16, 5), kRed);
  EXPECT_EQ(Pixel(17, 4), kRed);
  EXPECT_EQ(Pixel(18, 5), kBlack);
  EXPECT_EQ(Pixel(16, 3), kBlack);  // world y -1.5
}

TEST_F(CompositorTest, DrawsOnlyWhatTheCameraSees) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; each gets the
    // renderer and the camera of the current round.
    void (*change)(SpriteRenderer&, Camera&);
  };
  // Each row spoils one condition of a sprite that would otherwise cover pixel (10, 5), so a red
  // pixel points at the check that did not work.
  const Case cases[] = {
      {"renderer disabled", [](SpriteRenderer& r, Camera&) { r.SetEnabled(false); }},
      {"object inactive", [](SpriteRenderer& r, Camera&) { r.gameObject()->SetActive(false); }},
      {"layer culled",
       [](SpriteRenderer& r, Camera& c) {
         r.gameObject()->layer = 5;
         // Clears bit 5 and leaves the other layers visible, so the object is skipped for its own
         // layer and not because the camera sees nothing.
         c.cullingMask = ~(1 << 5);
       }},
      {"no sprite", [](SpriteRenderer& r, Camera&) { r.sprite = nullptr; }},
      {"sprite destroyed", [](SpriteRenderer& r, Camera&) { Object::DestroyImmediate(r.sprite.get()); }},
      {"behind the camera",
       [](SpriteRenderer& r, Camera&) {
         // Farther back than the camera, which stands 10 units in front of the origin on the
         // negative side.
         r.transform()->SetPosition({0, 0, -20});
       }},
      {"beyond the far plane", [](SpriteRenderer& r, Camera& c) { c.farClipPlane = 5; }},
      {"off to the side",
       [](SpriteRenderer& r, Camera&) {
         r.transform()->SetPosition({40, 0, 0});
       }},
      {"fully transparent tint", [](SpriteRenderer& r, Camera&) { r.color = Color(1, 1, 1, 0); }},
  };
  for (const Case& c : cases) {
    SpriteRenderer* r = AddSprite("S", SolidSprite(4, 4, kRed), {0, 0, 0});
    // Earlier rows change the mask and the far plane. Both are put back before the change, or a
    // later row could come out black for the wrong reason.
    camera->cullingMask = -1;
    camera->farClipPlane = 1000;
    c.change(*r, *camera);
    EXPECT_EQ(RenderedPixel(10, 5), kBlack) << c.what;
    Object::DestroyImmediate(r->gameObject());
  }
  // The counterpart to the table: the same sprite left alone does show. It turns visible through
  // the render, not through being created.
  SpriteRenderer* seen = AddSprite("Seen", SolidSprite(4, 4, kRed), {0, 0, 0});
  EXPECT_FALSE(seen->isVisible());
  EXPECT_EQ(RenderedPixel(10, 5), kRed);
  EXPECT_TRUE(seen->isVisible());
}

TEST_F(CompositorTest, ClearsOnlyItsViewportAndOnlyWhenAsked) {
  AddSprite("Wide", SolidSprite(20, 10, kRed), {0, 0, 0});
  camera->Render();
  // The steps below depend on this red frame still being in the target; if it were missing,
  // "untouched" would prove nothing.
  ASSERT_EQ(Pixel(2, 5), kRed);
  Object::DestroyImmediate(GameObject::Find("Wide"));

  // Covers columns 10 to 19, so column 2 lies outside and column 15 inside.
  camera->rect = Rect(0.5f, 0, 0.5f, 1);  // right half only
  camera->Render();
  EXPECT_EQ(Pixel(2, 5), kRed);     // outside the viewport: untouched
  EXPECT_EQ(Pixel(15, 5), kBlack);  // cleared

  camera->rect = Rect(0, 0, 1, 1);
  // This mode leaves the colours alone. The viewport is the full target again, so only the flag
  // can keep the red at column 2.
  camera->clearFlags = CameraClearFlags::Depth;
  camera->Render();
  EXPECT_EQ(Pixel(2, 5), kRed);  // kept
}

class MaskTest : public CompositorTest {
 protected:
  // A 10 x 10 mask at the centre (pixels 5..14): its left half is opaque, its right half faint
  // (alpha 40, under the default cutoff of 0.2).
  SpriteMask* AddMask() {
    auto* texture = NewObject<Texture2D>(10, 10);
    // 40 / 255 is about 0.157: below the default cutoff of 0.2, but above the 0.1 that a later
    // test sets.
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) texture->SetPixel(x, y, Color32(255, 255, 255, x < 5 ? 255 : 40));
    GameObject* go = GameObject::Create("Mask");
    auto* mask = go->AddComponent<SpriteMask>();
    // Centred on the origin it spans -5..5, so the opaque half fills columns 5 to 9 and the faint
    // half columns 10 to 14.
    mask->sprite = Sprite::Create(texture, Rect(0, 0, 10, 10), {0.5f, 0.5f}, 1.0f);
    return mask;
  }
};

TEST_F(MaskTest, ClipsInsideOrOutsideTheCoveredShape) {
  struct Case {
    SpriteMaskInteraction interaction;
    // The expected colours at columns 3, 7 and 12, one for each region.
    Color32 outsideMask, opaquePart, faintPart;
  };
  const Case cases[] = {
      {SpriteMaskInteraction::None, kWhite, kWhite, kWhite},
      {SpriteMaskInteraction::VisibleInsideMask, kBlack, kWhite, kBlack},
      {SpriteMaskInteraction::VisibleOutsideMask, kWhite, kBlack, kWhite},
  };
  // One mask serves every row; it stays in the scene while the renderers come and go.
  AddMask();
  for (const Case& c : cases) {
    SpriteRenderer* r = AddSprite("Masked", SolidSprite(20, 10, kWhite), {0, 0, 0});
    r->maskInteraction = c.interaction;
    camera->Render();
    EXPECT_EQ(Pixel(3, 5), c.outsideMask) << static_cast<int>(c.interaction);
    EXPECT_EQ(Pixel(7, 5), c.opaquePart) << static_cast<int>(c.interaction);
    EXPECT_EQ(Pixel(12, 5), c.faintPart) << static_cast<int>(c.interaction);
    Object::DestroyImmediate(r->gameObject());
  }
}

TEST_F(MaskTest, ACustomRangeClipsOnlyRenderersWithinIt) {
  // The layer has to exist before its name is turned into an ID below.
  SortingLayer::Add("Rig");
  SpriteMask* mask = AddMask();
  // Switches on the bounds set next. Together they take in renderers on "Rig" with an order above
  // 0 and up to 999.
  mask->isCustomRangeActive = true;
  mask->frontSortingLayerID = SortingLayer::NameToID("Rig");
  mask->frontSortingOrder = 999;
  mask->backSortingLayerID = SortingLayer::NameToID("Rig");
  mask->backSortingOrder = 0;
  struct Case {
    const char* layer;
    int order;
    // True means that the mask applies, and the sprite then shows, because column 7 lies in the
    // opaque half and the renderer is visible inside. False gives black.
    bool clippedByMask;
  };
  const Case cases[] = {
      {"Rig", 0, false},                         // the back bound is exclusive
      {"Rig", 1, true},     {"Rig", 999, true},  // the front bound is inclusive
      {"Rig", 1000, false}, {"Default", 500, false},
  };
  for (const Case& c : cases) {
    SpriteRenderer* r = AddSprite("Masked", SolidSprite(20, 10, kWhite), {0, 0, 0});
    r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    r->SetSortingLayerName(c.layer);
    r->sortingOrder = c.order;
    // A mask that does not apply leaves nothing to be inside of.
    EXPECT_EQ(RenderedPixel(7, 5), c.clippedByMask ? kWhite : kBlack) << c.layer << " " << c.order;
    Object::DestroyImmediate(r->gameObject());
  }
}

TEST_F(MaskTest, ADisabledMaskCoversNothing) {
  SpriteMask* mask = AddMask();
  mask->alphaCutoff = 0.1f;  // now the faint half covers too
  SpriteRenderer* r = AddSprite("Masked", SolidSprite(20, 10, kWhite), {0, 0, 0});
  r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  EXPECT_EQ(RenderedPixel(12, 5), kWhite);
  mask->SetEnabled(false);
  // Looks at the opaque half, which the mask covered at either cutoff, so the black comes from
  // disabling it.
  EXPECT_EQ(RenderedPixel(7, 5), kBlack);
}

class PerspectiveTest : public PlayerTest {
 protected:
  // 90 degrees over 20 x 20 pixels: at distance 10 the view spans world -10..10.
  void SetUp() override {
    PlayerTest::SetUp();
    camera = PixelCamera(20, 20);
    // The pixel camera is built for a flat view; this turns it into a perspective one and keeps
    // its position and target.
    camera->orthographic = false;
    camera->fieldOfView = 90;
  }
  Color32 RenderedPixel(int x, int y) {
    camera->Render();
    return camera->targetTexture->GetPixel32(x, y);
  }
  Camera* camera = nullptr;
};

TEST_F(PerspectiveTest, ProjectsBySizeOverDistance) {
  AddSprite("Near", SolidSprite(10, 10, kRed), {0, 0, 0});  // world -5..5 at distance 10: pixels 5..14
  // At distance 10 one pixel is one unit. Column 4 shows x -5.5, just outside the sprite, and
  // column 5 shows -4.5, just inside.
  EXPECT_EQ(RenderedPixel(4, 10), kBlack);
  EXPECT_EQ(RenderedPixel(5, 10), kRed);
  EXPECT_EQ(RenderedPixel(14, 10), kRed);
  EXPECT_EQ(RenderedPixel(15, 10), kBlack);
}

TEST_F(PerspectiveTest, ATurnedSpriteEndsWhereTheCameraProjectsItsEdges) {
  SpriteRenderer* r = AddSprite("Turned", SolidSprite(12, 4, kRed), {0, 0, 0});
  // Turning moves the edges 6 x sin 50, about 4.6 units, nearer and farther, to distances of about
  // 5.4 and 14.6. They no longer project evenly about the centre, as they would if depth were
  // ignored.
  r->transform()->SetLocalEulerAngles({0, 50, 0});
  camera->Render();
  // The edges' projections, from the camera's own conversion; the compositor must agree to a pixel.
  const Vector3 left = camera->WorldToScreenPoint(r->transform()->TransformPoint({-6, 0, 0}));
  const Vector3 right = camera->WorldToScreenPoint(r->transform()->TransformPoint({6, 0, 0}));
  // The checks probe one pixel inside each edge, so the drawn span must be wide enough for both
  // probes to land on the sprite.
  ASSERT_LT(left.x + 2, right.x);
  const int y = 10;
  // One pixel of room on either side of an edge allows for rounding of the projected position.
  EXPECT_EQ(camera->targetTexture->GetPixel32(static_cast<int>(left.x) + 1, y), kRed);
  EXPECT_EQ(camera->targetTexture->GetPixel32(static_cast<int>(right.x) - 1, y), kRed);
  EXPECT_EQ(camera->targetTexture->GetPixel32(static_cast<int>(left.x) - 1, y), kBlack);
  EXPECT_EQ(camera->targetTexture->GetPixel32(static_cast<int>(right.x) + 1, y), kBlack);
}

TEST_F(PerspectiveTest, ASpriteThroughTheNearPlaneDrawsOnlyItsPartInFront) {
  // Turned almost edge-on and long enough to reach behind the camera.
  SpriteRenderer* r = AddSprite("Long", SolidSprite(100, 2, kRed), {0, 0, 0});
  // At 80 degrees each half of 50 units reaches about 49 in depth. The camera is 10 away, so one
  // end passes well behind it, where dividing by the distance would turn the picture over.
  r->transform()->SetLocalEulerAngles({0, 80, 0});
  camera->Render();
  int drawn = 0;
  // Counts along one row near the middle. The part in front must give some red, but not a full
  // row.
  for (int x = 0; x < 20; ++x) drawn += camera->targetTexture->GetPixel32(x, 10) == kRed ? 1 : 0;
  EXPECT_GT(drawn, 0);
  EXPECT_LT(drawn, 20);
  // Column 10 meets the sprite roughly 8 to 14 units ahead, where its half height of 1 is about
  // one pixel. Red in the top row would come from the part at or behind the camera.
  EXPECT_EQ(camera->targetTexture->GetPixel32(10, 19), kBlack);
}

::testing::AssertionResult SamePixels(const std::vector<Color32>& actual, const std::vector<Color32>& expected,
                                      int width) {
  int differing = 0;
  std::size_t first = 0;
  // Runs over the length of actual and reads expected at the same index, so both must have the
  // same size. The counter is raised only on a mismatch, which makes first the earliest one.
  for (std::size_t i = 0; i < actual.size(); ++i)
    if (actual[i] != expected[i] && differing++ == 0) first = i;
  if (differing == 0) return ::testing::AssertionSuccess();
  // The index is turned back into a position: with width 64, index 70 is reported as (6, 1).
  return ::testing::AssertionFailure() << differing << " pixels differ, first at (" << first % width << ", "
                                       << first / width << "): " << ::testing::PrintToString(actual[first])
                                       << " where " << ::testing::PrintToString(expected[first]);
}

// Quads kept and blended later give the very pixels FillQuad gives, in place or in drawing order.
struct KeptCase {
  const char* name;
  bool overlapping;  // quads drawn on top of one another (in place must refuse them)
  bool translucent;  // the target starts with see-through pixels
  bool turned;       // quads at an angle, with a colour per corner
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of KeptCase. It makes
// a failing case print its name instead of its raw bytes.
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptPixelsTest : public ::testing::TestWithParam<KeptCase> {};

// Builds one list of quads and sends it down two paths from the same background: straight through
// FillQuad, and through a PixelKeeper whose result is blended afterwards. The results must agree
// exactly, with no tolerance.
TEST_P(KeptPixelsTest, BlendLikeTheQuadsTheyKeep) {
  constexpr int kWidth = 64, kHeight = 40;
  const KeptCase& c = GetParam();
  // The seed is fixed, so a case works on the same pixels each time it is run.
  std::mt19937 random(11);
  auto byte = [&random] { return static_cast<uint8_t>(random() % 256); };
  std::vector<uint8_t> coverage(9 * 14);
  // About a third of the texels are forced to zero, so glyphs have real holes that must leave the
  // background alone.
  for (uint8_t& cover : coverage) cover = random() % 3 == 0 ? 0 : byte();
  std::vector<Color32> texture(8 * 8);
  for (Color32& t : texture) t = Color32(byte(), byte(), byte(), byte());
  // A source has either coverage or colours, and the other pointer is null. The last four numbers
  // run from the first to the last texel, so the 9 x 14 glyph ends at 8 and 13.
  detail::TexelSource glyph{nullptr, coverage.data(), 9, 14, 0, 0, 8, 13};
  detail::TexelSource image{texture.data(), nullptr, 8, 8, 0, 0, 7, 7};

  // A row of glyph cells side by side (or each across the last), then solid and textured quads.
  std::vector<std::pair<detail::PixelQuad, const detail::TexelSource*>> quads;
  for (int k = 0; k < 6; ++k) {
    // A step of 9 equals the cell's width, so neighbours share an edge and a pixel on it must go
    // to just one of them. A step of 5 makes each cell cover 4 columns of the next.
    const float x = 2.0f + k * (c.overlapping ? 5.0f : 9.0f), y = 3.0f;
    detail::PixelQuad q;
    const Vector2 corners[4] = {{x, y}, {x, y + 14}, {x + 9, y + 14}, {x + 9, y}};
    const Vector2 texels[4] = {{0, 0}, {0, 14}, {9, 14}, {9, 0}};
    for (int i = 0; i < 4; ++i) {
      q.corner[i] = corners[i];
      q.texel[i] = texels[i];
      // Different colours at the corners have to be blended across the quad; the plain cases use
      // one translucent colour throughout.
      q.colour[i] = c.turned ? Color32(byte(), byte(), byte(), byte()) : Color32(250, 200, 40, 230);
    }
    quads.push_back({q, &glyph});
  }
  for (int k = 0; k < 3; ++k) {
    detail::PixelQuad q;
    // These are 14 wide, so a step of 18 leaves gaps of 4 and a step of 6 overlaps by 8.
    const float x = 8.0f + k * (c.overlapping ? 6.0f : 18.0f), y = 22.0f;
    const Vector2 corners[4] = {{x, y}, {x, y + 12}, {x + 14, y + 12}, {x + 14, y}};
    const Vector2 texels[4] = {{0, 0}, {0, 8}, {8, 8}, {8, 0}};
    for (int i = 0; i < 4; ++i) {
      q.corner[i] = corners[i];
      q.texel[i] = texels[i];
      // The first quad is opaque and replaces what lies under it; the other two have an alpha of
      // 160 and must mix.
      q.colour[i] = k == 0 ? Color32(30, 60, 90, 255) : Color32(255, 255, 255, 160);
    }
    // Only the middle quad has a texture. A null source means a quad filled with its corner
    // colours alone.
    quads.push_back({q, k == 1 ? &image : nullptr});
  }
  if (c.turned)  // all about one point, so neighbours still share their edges
    for (auto& quad : quads)
      for (Vector2& p : quad.first.corner) {
        // Measured from (32, 20), which stays in place. The first corner (2, 3) goes to about
        // (8.6, -5.2), off the target, so the turned cases also test clipping. Corners that were
        // equal before get the same result.
        const Vector2 d(p.x - 32, p.y - 20);
        p = Vector2(32 + d.x * 0.95f - d.y * 0.3f, 20 + d.x * 0.3f + d.y * 0.95f);
      }

  std::vector<Color32> background(kWidth * kHeight);
  for (Color32& p : background) p = Color32(byte(), byte(), byte(), c.translucent ? byte() : 255);
  // Smaller than the target on every side, so a strip of background along each edge must survive.
  const detail::PixelBox clip{1, 2, kWidth - 3, kHeight - 1};
  std::vector<Color32> drawn = background;
  const detail::DrawTarget drawnTarget{drawn.data(), kWidth, kHeight};
  // Draws at once and in list order, which makes this the reference for both modes below.
  for (const auto& [q, texels] : quads) detail::FillQuad(drawnTarget, clip, q, texels);

  for (const bool drawingOrder : {false, true}) {
    SCOPED_TRACE(drawingOrder ? "in drawing order" : "in place");
    // Each mode starts from a new copy, since blending the first result would change what the
    // second one blends onto.
    std::vector<Color32> kept = background;
    // The target points into the vector's storage, so the vector must not be resized while the
    // target is in use.
    const detail::DrawTarget keptTarget{kept.data(), kWidth, kHeight};
    detail::PixelKeeper keeper(keptTarget, detail::PixelBox{0, 0, kWidth, kHeight}, drawingOrder);
    // The same clip, quads and order as in the reference. At this stage the keeper just records,
    // which the comparison after Finish confirms.
    for (const auto& [q, texels] : quads) keeper.Quad(clip, q, texels);
    detail::KeptPixels pixels;
    const bool finished = keeper.Finish(pixels);
    EXPECT_TRUE(SamePixels(kept, background, kWidth)) << "keeping blends nothing";
    // In place, a pixel covered twice is refused: Finish returns false and leaves no runs. There
    // is then nothing to blend, so the round ends here.
    if (!drawingOrder && c.overlapping) {
      EXPECT_FALSE(finished) << "quads on top of one another cannot be kept in place";
      EXPECT_TRUE(pixels.runs.empty());
      continue;
    }
    ASSERT_TRUE(finished);
    // The first step that changes the kept copy. With see-through pixels it also has to get the
    // alpha right, not just the colour.
    detail::BlendKept(keptTarget, pixels);
    EXPECT_TRUE(SamePixels(kept, drawn, kWidth));
  }
}

// The case names become part of the test names, where GoogleTest accepts letters, digits and
// underscores, hence no spaces. The last case puts overlap, a see-through target and turned quads
// together.
INSTANTIATE_TEST_SUITE_P(Cases, KeptPixelsTest,
                         ::testing::Values(KeptCase{"SideBySide", false, false, false},
                                           KeptCase{"SideBySideOverSeeThrough", false, true, false},
                                           KeptCase{"TurnedWithCornerColours", false, false, true},
                                           KeptCase{"OnTopOfOneAnother", true, false, false},
                                           KeptCase{"OnTopOfOneAnotherOverSeeThrough", true, true, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
