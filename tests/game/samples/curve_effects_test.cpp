#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "tessivane/samples/text/CharacterZoom.h"
#include "tessivane/samples/text/CurveBender.h"
#include "tests/game/samples/EffectFixture.h"
#include "tests/support/RenderScene.h"

using namespace engine;
using namespace tessivane::samples;
using samples_testing::EffectTest;
using samples_testing::Quad;
using samples_testing::QuadAt;

namespace {

class CurveEffects : public EffectTest {};

TEST_F(CurveEffects, ZoomDrawsLargerCharactersLastAndKeepsEachOnesLook) {
  WorldRichText* label = MakeLabel("<color=#FF0000>a</color>b<color=#00FF00>c</color>d<b>e</b>fg");
  const MeshVertexData layout = label->textInfo().CopyMeshInfoVertexData()[0];
  const std::vector<int> quads = VisibleQuads(label);
  ASSERT_EQ(quads.size(), 7u);
  label->gameObject()->AddComponent<CharacterZoom>();

  bool reordered = false;
  for (int step = 0; step < 20; ++step) {
    RunStep();
    const Mesh& drawn = label->mesh();
    float previousWidth = 0;
    for (std::size_t q = 0; q < quads.size(); ++q) {
      const int at = static_cast<int>(q) * 4;
      const Quad now = QuadAt(drawn.vertices, at);
      // A zoom keeps a character's centre, which tells which character the quad holds.
      int source = -1;
      for (int v : quads)
        if (Vector3::Distance(QuadAt(layout.vertices, v).Centre(), now.Centre()) < 1e-3f) source = v;
      ASSERT_GE(source, 0) << "quad " << q << " is no character's";
      if (source != at) reordered = true;
      const float s = now.Width() / QuadAt(layout.vertices, source).Width();
      EXPECT_GE(s, 1.0f - 1e-4f);
      EXPECT_LE(s, 1.5f + 1e-4f);
      EXPECT_GE(now.Width(), previousWidth - 1e-4f) << "larger characters draw later";
      previousWidth = now.Width();
      for (int k = 0; k < 4; ++k) {
        const auto from = static_cast<std::size_t>(source + k), to = static_cast<std::size_t>(at + k);
        EXPECT_EQ(drawn.uv[to], layout.uv0[from]);
        EXPECT_EQ(drawn.uv2[to], layout.uv2[from]);
        EXPECT_EQ(drawn.colors32[to], layout.colors32[from]);
      }
    }
  }
  EXPECT_TRUE(reordered);
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(CurveEffects, CompareScalesOrdersByTheScaleList) {
  auto* zoom = MakeLabel("x")->gameObject()->AddComponent<CharacterZoom>();
  zoom->scales = {1.2f, 1.1f, 1.2f};
  EXPECT_GT(zoom->CompareScales(0, 1), 0);
  EXPECT_LT(zoom->CompareScales(1, 2), 0);
  EXPECT_EQ(zoom->CompareScales(0, 2), 0);
}

// Where the point laid out at (x, y) of a bent quad went: a bend moves a character rigidly.
Vector3 Follow(const Quad& before, const Quad& after, Vector3 point) {
  const float turn = after.Angle() * 0.017453292f;
  const Vector3 d = point - before.corner[0];
  return after.corner[0] +
         Vector3(d.x * std::cos(turn) - d.y * std::sin(turn), d.x * std::sin(turn) + d.y * std::cos(turn), 0);
}

struct BendCase {
  const char* text;
  int character;
  // Lift of the character's middle on its baseline, with the default curve and height.
  float lift;
};

class DefaultBends : public CurveEffects, public ::testing::WithParamInterface<BendCase> {};

TEST_P(DefaultBends, LiftCharactersToTheCurveAndTurnThemWithIt) {
  const BendCase c = GetParam();
  WorldRichText* label = MakeLabel(c.text);
  const std::vector<Vector3> layout = label->textInfo().meshInfo[0].vertices;
  const CharacterInfo ch = label->textInfo().characterInfo[static_cast<std::size_t>(c.character)];
  label->gameObject()->AddComponent<CurveBender>();
  player->RunFrames(3);

  const Quad before = QuadAt(layout, ch.vertexIndex), after = QuadAt(Drawn(label), ch.vertexIndex);
  const Vector3 anchor((before.corner[0].x + before.corner[2].x) / 2, ch.baseLine, 0);
  const Vector3 moved = Follow(before, after, anchor);
  EXPECT_NEAR(moved.x, anchor.x, 1e-3f);
  EXPECT_NEAR(moved.y, anchor.y + c.lift, 1e-3f);
  EXPECT_NEAR(after.Width(), before.Width(), 1e-3f);
  if (c.lift == 0 || c.lift == 20) {
    // On a peak or a trough the curve is level (within what the slope's finite step gives).
    const float level = std::remainder(after.Angle(), 360.0f);
    EXPECT_NEAR(level, 0, 0.5f);
  }
}

// With characters 5 wide, the middles of "abcdef" lie at 1/12, 3/12 ... 11/12 of its width and
// those of "abcde" at 1/10 ... 9/10.
INSTANTIATE_TEST_SUITE_P(
    Curve, DefaultBends,
    ::testing::Values(BendCase{"abcdef", 1, 20}, BendCase{"abcdef", 4, 20}, BendCase{"abcde", 2, 0},
                      BendCase{"abcdef", 0, CurveBendEffect::DefaultCurve().Evaluate(1 / 12.0f) * 10}));

TEST_F(CurveEffects, APartLiftedCharacterTurnsWithTheSlope) {
  WorldRichText* label = MakeLabel("abcdef");
  const std::vector<Vector3> layout = label->textInfo().meshInfo[0].vertices;
  label->gameObject()->AddComponent<CurveBender>();
  player->RunFrames(3);
  // Rising towards the first hump, falling after it.
  EXPECT_GT(std::remainder(QuadAt(Drawn(label), 0).Angle(), 360.0f), 1.0f);
  EXPECT_LT(std::remainder(QuadAt(Drawn(label), 8).Angle(), 360.0f), -1.0f);
}

TEST_F(CurveEffects, ShearBenderSlantsEachCharacterByItsHeight) {
  WorldRichText* label = MakeLabel("abcde");
  const std::vector<Vector3> layout = label->textInfo().meshInfo[0].vertices;
  const CharacterInfo ch = label->textInfo().characterInfo[2];
  auto* bender = label->gameObject()->AddComponent<CurveShearBender>();
  bender->slantPercent = 10;
  player->RunFrames(3);
  // The middle character sits on a trough of the curve: only the slant moves it (but for the slight
  // turn the slope's finite step gives).
  const Quad before = QuadAt(layout, ch.vertexIndex), after = QuadAt(Drawn(label), ch.vertexIndex);
  const float top = (ch.topRight.y - ch.baseLine) * 0.1f, bottom = (ch.baseLine - ch.bottomRight.y) * 0.1f;
  const float shift[4] = {-bottom, top, top, -bottom};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(after.corner[k].x, before.corner[k].x + shift[k], 0.05f) << k;
    EXPECT_NEAR(after.corner[k].y, before.corner[k].y, 0.05f) << k;
  }
}

TEST_F(CurveEffects, BendersRebuildOnlyForTheChangesTheyWatch) {
  WorldRichText* label = MakeLabel("abcdef");
  auto* bender = label->gameObject()->AddComponent<CurveShearBender>();
  player->RunFrames(3);
  EXPECT_FLOAT_EQ(bender->bendHeight, 10);
  const std::vector<Vector3> first = Drawn(label);

  // The first and third keys alone are not watched.
  bender->bendCurve.MoveKey(0, Keyframe(0, 3));
  bender->bendCurve.MoveKey(2, Keyframe(0.5f, 1));
  player->RunFrames(5);
  EXPECT_EQ(Drawn(label), first);

  // Each watched change builds the shape anew, with every edit of the curve so far.
  bender->bendHeight = 12;
  player->RunFrames(2);
  const std::vector<Vector3> second = Drawn(label);
  EXPECT_NE(second, first);
  const float lifted = QuadAt(second, 4).corner[0].y - QuadAt(first, 4).corner[0].y;
  EXPECT_NEAR(lifted, 2 * (12 - 10), 1e-2f);

  bender->slantPercent = 5;
  player->RunFrames(2);
  EXPECT_NE(Drawn(label), second);
  const std::vector<Vector3> third = Drawn(label);
  label->SetText("abcdefg");
  player->RunFrames(2);
  EXPECT_EQ(Drawn(label).size(), 28u);
  EXPECT_NE(QuadAt(Drawn(label), 4).corner[0], label->textInfo().characterInfo[1].bottomLeft);
}

TEST_F(CurveEffects, ABenderBendsTheLabelAgainAfterARebuildItSleptThrough) {
  WorldRichText* label = MakeLabel("abcdef");
  label->gameObject()->AddComponent<CurveBender>();
  player->RunFrames(3);
  // A rebuild between two looks clears the label's changed flag before the bender sees it.
  label->SetText("abcdefgh");
  label->ForceMeshUpdate();
  ASSERT_FALSE(label->havePropertiesChanged());
  const std::vector<Vector3> straight = Drawn(label);
  player->RunFrames(4);
  EXPECT_NE(Drawn(label), straight);
}

TEST_F(CurveEffects, BendersLeaveEmptyAndBlankLabelsAlone) {
  for (const char* text : {"", "   "}) {
    WorldRichText* label = MakeLabel(text, text);
    const std::vector<Vector3> layout = Drawn(label);
    label->gameObject()->AddComponent<CurveShearBender>();
    player->RunFrames(5);
    EXPECT_EQ(Drawn(label), layout) << "'" << text << "'";
  }
  EXPECT_EQ(log.Count(LogType::Error), 0);
  EXPECT_EQ(log.Count(LogType::Warning), 0);
}

}  // namespace

namespace {

// The highest pixel row with any ink in the camera's picture, or -1.
int HighestInkRow(Camera* camera) {
  camera->Render();
  RenderTexture* picture = camera->targetTexture.get();
  for (int y = picture->height() - 1; y >= 0; --y)
    for (int x = 0; x < picture->width(); ++x) {
      const Color32 c = picture->GetPixel32(x, y);
      if (c.r > 64 || c.g > 64 || c.b > 64) return y;
    }
  return -1;
}

TEST_F(CurveEffects, TheBentTextIsDrawnLiftedOntoTheCurve) {
  Camera* camera = testing_support::PixelCamera(200, 100);
  WorldRichText* label = MakeLabel("abcdef");
  label->SetFontSize(20);
  label->ForceMeshUpdate();
  const int straight = HighestInkRow(camera);
  ASSERT_GT(straight, 50);
  label->gameObject()->AddComponent<CurveBender>();
  player->RunFrames(3);
  // The humps lift their characters by twenty units: twenty pixels.
  EXPECT_GT(HighestInkRow(camera), straight + 15);
}

}  // namespace
