#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tessivane/samples/text/CharacterJitter.h"
#include "tessivane/samples/text/CharacterZoom.h"
#include "tessivane/samples/text/Constants.h"
#include "tessivane/samples/text/LineShake.h"
#include "tessivane/samples/text/RandomCharacterTint.h"
#include "tessivane/samples/text/VertexEffect.h"
#include "tests/game/samples/EffectFixture.h"

using namespace engine;
using namespace tessivane::samples;
using samples_testing::EffectTest;
using samples_testing::QuadAt;

namespace {

class VertexEffects : public EffectTest {};

TEST_F(VertexEffects, JitterStaysWithinItsRangeOfTheLayoutHoweverLongItRuns) {
  WorldRichText* label = MakeLabel("Hello world");
  const std::vector<Vector3> layout = label->textInfo().meshInfo[0].vertices;
  auto* jitter = label->gameObject()->AddComponent<CharacterJitter>();
  jitter->tiltFactor = 2;
  jitter->offsetFactor = 4;

  float largestOffset = 0, largestTilt = 0;
  for (int step = 0; step < 40; ++step) {
    RunStep();
    for (int v : VisibleQuads(label)) {
      const auto before = QuadAt(layout, v), now = QuadAt(Drawn(label), v);
      // Each step starts from the layout: the shape is kept, and the move and the turn stay within
      // one step's range however many steps ran before.
      EXPECT_NEAR(now.Width(), before.Width(), 1e-4f);
      const Vector3 offset = now.Centre() - before.Centre();
      EXPECT_LE(std::abs(offset.x), 0.25f * 4 + 1e-4f);
      EXPECT_LE(std::abs(offset.y), 0.25f * 4 + 1e-4f);
      EXPECT_LE(std::abs(now.Angle()), 5.0f * 2 + 1e-3f);
      largestOffset = std::max({largestOffset, std::abs(offset.x), std::abs(offset.y)});
      largestTilt = std::max(largestTilt, std::abs(now.Angle()));
    }
  }
  // The factors widen the ranges.
  EXPECT_GT(largestOffset, 0.5f);
  EXPECT_GT(largestTilt, 6.0f);
}

struct ScaleCase {
  float spread;
  float low, high;
};

class LineShakeScales : public VertexEffects, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(LineShakeScales, ScaleEachCharacterWithinTheSpreadAndTiltEachLineAsOne) {
  const ScaleCase c = GetParam();
  WorldRichText* label = MakeLabel("The quick brown\nfox jumps over");
  const std::vector<Vector3> layout = label->textInfo().meshInfo[0].vertices;
  auto* shake = label->gameObject()->AddComponent<LineShake>();
  shake->scaleSpread = c.spread;
  shake->tiltFactor = 4;

  float smallest = 2, largest = 0;
  for (int step = 0; step < 30; ++step) {
    RunStep();
    const TextInfo& info = label->textInfo();
    std::vector<float> lineAngles;
    for (int l = 0; l < info.lineCount; ++l) {
      const LineInfo& line = info.lineInfo[static_cast<std::size_t>(l)];
      float lineAngle = 0;
      bool first = true;
      for (int i = line.firstCharacterIndex; i <= line.lastCharacterIndex; ++i) {
        const CharacterInfo& ch = info.characterInfo[static_cast<std::size_t>(i)];
        if (!ch.isVisible) continue;
        const auto before = QuadAt(layout, ch.vertexIndex), now = QuadAt(Drawn(label), ch.vertexIndex);
        const float s = now.Width() / before.Width();
        smallest = std::min(smallest, s);
        largest = std::max(largest, s);
        EXPECT_GE(s, c.low - 1e-4f);
        EXPECT_LE(s, c.high + 1e-4f);
        // The shake's matrix carries one unit along each axis.
        EXPECT_NEAR(now.corner[0].z, before.corner[0].z + 1, 1e-4f);
        if (first) lineAngle = now.Angle();
        EXPECT_NEAR(now.Angle(), lineAngle, 1e-3f) << "line " << l << " character " << i;
        first = false;
      }
      EXPECT_LE(std::abs(lineAngle), 0.25f * 4 + 1e-3f);
      lineAngles.push_back(lineAngle);
    }
    ASSERT_EQ(lineAngles.size(), 2u);
    EXPECT_NE(lineAngles[0], lineAngles[1]);
    // The live positions are the layout's: the shake draws its own arrays.
    EXPECT_EQ(label->textInfo().meshInfo[0].vertices, layout);
  }
  EXPECT_LT(smallest, c.low + 0.002f);
  EXPECT_GT(largest, c.high - 0.002f);
}

INSTANTIATE_TEST_SUITE_P(Spreads, LineShakeScales,
                         ::testing::Values(ScaleCase{0, 0.995f, 1.005f}, ScaleCase{5, 0.99f, 1.01f}));

TEST_F(VertexEffects, PulseShakeScalesEachCharacterAboutItsOwnCentre) {
  WorldRichText* label = MakeLabel("pulse me\nand me");
  const std::vector<Vector3> layout = label->textInfo().meshInfo[0].vertices;
  label->gameObject()->AddComponent<PulseLineShake>();
  for (int step = 0; step < 20; ++step) {
    RunStep();
    const TextInfo& info = label->textInfo();
    for (int l = 0; l < info.lineCount; ++l) {
      const LineInfo& line = info.lineInfo[static_cast<std::size_t>(l)];
      std::vector<float> angles;
      for (int i = line.firstCharacterIndex; i <= line.lastCharacterIndex; ++i) {
        const CharacterInfo& ch = info.characterInfo[static_cast<std::size_t>(i)];
        if (!ch.isVisible) continue;
        const auto before = QuadAt(layout, ch.vertexIndex), now = QuadAt(Drawn(label), ch.vertexIndex);
        const float s = now.Width() / before.Width();
        EXPECT_GE(s, 0.95f - 1e-4f);
        EXPECT_LE(s, 1.05f + 1e-4f);
        angles.push_back(now.Angle());
      }
      ASSERT_FALSE(angles.empty());
      for (float a : angles) EXPECT_NEAR(a, angles.front(), 1e-3f);
      EXPECT_LE(std::abs(angles.front()), 0.25f + 1e-3f);
    }
  }
}

// The effects that listen for rebuilds, made on a label's object.
struct ListeningCase {
  const char* name;
  std::function<VertexEffect*(GameObject*)> add;
};

class ListeningEffects : public VertexEffects, public ::testing::WithParamInterface<ListeningCase> {};

TEST_P(ListeningEffects, RefreshAfterARebuildOfTheirOwnLabelOnly) {
  WorldRichText* label = MakeLabel("ab");
  WorldRichText* other = MakeLabel("other", "other");
  VertexEffect* effect = GetParam().add(label->gameObject());
  player->Frame();
  RunStep();
  EXPECT_FALSE(effect->textDirty);

  other->SetText("changed");
  player->Frame();
  EXPECT_FALSE(effect->textDirty);

  label->SetText("abcd");
  player->Frame();
  EXPECT_TRUE(effect->textDirty);
  RunStep();
  EXPECT_FALSE(effect->textDirty);
  // The step after the rebuild draws every character of the new text near its new place (the shakes
  // carry each character a unit or two along each axis).
  const TextInfo& info = label->textInfo();
  ASSERT_EQ(info.characterCount, 4);
  ASSERT_EQ(Drawn(label).size(), 16u);
  // Quads may be drawn in another order than the characters'.
  for (int i = 0; i < 4; ++i) {
    const CharacterInfo& ch = info.characterInfo[static_cast<std::size_t>(i)];
    const Vector3 laidOut = (ch.bottomLeft + ch.topRight) / 2;
    float nearest = 1e9f;
    for (int v = 0; v < 16; v += 4)
      nearest = std::min(nearest, Vector3::Distance(QuadAt(Drawn(label), v).Centre(), laidOut));
    EXPECT_LT(nearest, 4.0f) << i;
  }
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_P(ListeningEffects, ListenOnlyWhileEnabled) {
  WorldRichText* label = MakeLabel("ab");
  VertexEffect* effect = GetParam().add(label->gameObject());
  player->Frame();
  RunStep();
  effect->SetEnabled(false);
  label->SetText("abc");
  player->Frame();
  EXPECT_FALSE(effect->textDirty);
  effect->SetEnabled(true);
  label->SetText("abcd");
  player->Frame();
  EXPECT_TRUE(effect->textDirty);
}

TEST_P(ListeningEffects, WaitOnAnEmptyLabelAndPushNothingUntilItHasText) {
  WorldRichText* label = MakeLabel("");
  GetParam().add(label->gameObject());
  player->RunSeconds(1.0);
  EXPECT_TRUE(Drawn(label).empty());

  label->SetText("go");
  player->Frame();
  const std::vector<Vector3> layout = label->textInfo().meshInfo[0].vertices;
  ASSERT_EQ(layout.size(), 8u);
  // The empty label was looked at every quarter second: within one more the text moves.
  player->RunSeconds(0.26);
  EXPECT_NE(Drawn(label), layout);
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, ListeningEffects,
    ::testing::Values(
        ListeningCase{"Jitter",
                      [](GameObject* go) -> VertexEffect* { return go->AddComponent<CharacterJitter>(); }},
        ListeningCase{"LineShake", [](GameObject* go) -> VertexEffect* { return go->AddComponent<LineShake>(); }},
        ListeningCase{"PulseLineShake",
                      [](GameObject* go) -> VertexEffect* { return go->AddComponent<PulseLineShake>(); }},
        ListeningCase{"Zoom", [](GameObject* go) -> VertexEffect* { return go->AddComponent<CharacterZoom>(); }}),
    [](const ::testing::TestParamInfo<ListeningCase>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(VertexEffects, AnEffectWithoutALabelLogsAndDoesNothing) {
  GameObject::Create("bare")->AddComponent<CharacterJitter>();
  player->RunSeconds(0.5);
  EXPECT_TRUE(log.Contains(LogType::Error, "no rich-text label"));
}

// The colour of each quad as drawn.
std::vector<Color32> QuadColours(RichText* label) {
  std::vector<Color32> out;
  const std::vector<Color32>& colours = label->mesh().colors32;
  for (std::size_t v = 0; v + 3 < colours.size(); v += 4) {
    EXPECT_TRUE(colours[v] == colours[v + 1] && colours[v] == colours[v + 2] && colours[v] == colours[v + 3]);
    out.push_back(colours[v]);
  }
  return out;
}

TEST_F(VertexEffects, TintVisitsEveryCharacterInTurnSpendingAStepOnSpaces) {
  WorldRichText* label = MakeLabel("a b");
  const std::vector<Color32> plain = QuadColours(label);
  ASSERT_EQ(plain.size(), 2u);
  label->gameObject()->AddComponent<RandomCharacterTint>();

  // Which quad changed colour, and when.
  std::vector<std::pair<int, float>> changes;
  std::vector<Color32> last = plain;
  for (int frame = 0; frame < 40; ++frame) {
    player->Frame();
    const std::vector<Color32> now = QuadColours(label);
    for (int q = 0; q < 2; ++q)
      if (!(now[static_cast<std::size_t>(q)] == last[static_cast<std::size_t>(q)])) {
        changes.emplace_back(q, Time::time());
        const Color32 tint = now[static_cast<std::size_t>(q)];
        EXPECT_EQ(tint.a, 255);
        // Light enough to read on a dark background.
        EXPECT_GE(std::min({tint.r, tint.g, tint.b}), kRandomColourLowestChannel);
      }
    last = now;
  }
  ASSERT_GE(changes.size(), 4u);
  for (std::size_t i = 0; i + 1 < changes.size(); ++i) {
    EXPECT_NE(changes[i].first, changes[i + 1].first);
    // From "a" to "b" the space takes a step of its own; from "b" back to "a" there is none.
    const float gap = changes[i + 1].second - changes[i].second;
    EXPECT_NEAR(gap, changes[i].first == 0 ? 0.1f : 0.05f, 0.02f) << i;
  }
}

TEST_F(VertexEffects, TintCarriesOnWhenTheTextShrinksUnderIt) {
  WorldRichText* label = MakeLabel("abcdef");
  auto* tint = label->gameObject()->AddComponent<RandomCharacterTint>();
  ASSERT_TRUE(player->RunUntil([&] { return tint->current == 5; }, 200));
  label->SetText("ab");
  player->Frame();
  const std::vector<Color32> rebuilt = QuadColours(label);
  ASSERT_TRUE(player->RunUntil([&] { return tint->current != 5; }, 20));
  EXPECT_EQ(tint->current, 0);
  EXPECT_EQ(QuadColours(label), rebuilt);
  RunStep();
  EXPECT_EQ(tint->current, 1);
  EXPECT_NE(QuadColours(label), rebuilt);
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

}  // namespace
