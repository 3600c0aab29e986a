/*
 * Drives a MaterialEffect with pointer events and direct activation, and reads the outcome from
 * the element's scale and its material's properties. The fixture builds an element and runs one
 * frame so that Start can create the material; before that frame there is none. Handlers set
 * targets and may flip the switch at once, while scale and amount move as frames run, so the tests
 * call a handler, check the switch and then advance the player. A derived fixture repeats the
 * hover with a much longer frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tessivane/core/widgets/MaterialEffect.h"
#include "tessivane/core/widgets/WidgetTexts.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using namespace tessivane::core;

namespace {

class MaterialEffectTest : public testing_support::PlayerTest {
 protected:
  void SetUp() override {
    Shader::Register(std::string(kMaterialEffectShader));
    PlayerTest::SetUp();
    pointer = std::make_unique<PointerEventData>(nullptr);
  }
  MaterialEffect* Make(const std::string& colour = std::string(kMaterialEffectDefaultColour)) {
    GameObject* go = GameObject::Create("Element");
    go->AddComponent<RectTransform>();
    auto* effect = go->AddComponent<MaterialEffect>();
    // The graphic and the colour are set before the first frame because Start reads them; with no
    // graphic the effect logs an error and makes no material.
    effect->targetGraphic = go->AddComponent<Image>();
    effect->colourText = colour;
    player->RunFrames(1);  // Start
    return effect;
  }
  static float Switch(const MaterialEffect& e) { return e.material->GetFloat(MaterialEffect::SwitchProperty()); }
  static float Amount(const MaterialEffect& e) { return e.material->GetFloat(MaterialEffect::AmountProperty()); }
  static float Scale(const MaterialEffect& e) { return e.rect->localScale().x; }
  std::unique_ptr<PointerEventData> pointer;
};

TEST_F(MaterialEffectTest, HoverPulsesTowardTheHoverPairAndSnaps) {
  MaterialEffect* effect = Make();
  ASSERT_TRUE(effect->material);
  EXPECT_EQ(effect->targetGraphic->material.get(), effect->material.get());
  EXPECT_FLOAT_EQ(Switch(*effect), 0.0f);

  effect->OnPointerEnter(*pointer);
  EXPECT_FLOAT_EQ(Switch(*effect), 1.0f);
  player->RunFrames(1);  // t = 1/60 × 12 = 0.2
  // Scale goes from 1 towards 1.06 and amount from 0 towards 4, both by a fifth of the distance: 1
  // + 0.06 × 0.2 = 1.012 and 4 × 0.2 = 0.8.
  EXPECT_NEAR(Scale(*effect), 1.012f, 1e-5f);
  EXPECT_NEAR(Amount(*effect), 0.8f, 1e-5f);
  player->RunFrames(60);
  // A step of a fifth per frame would still leave the amount about 0.000005 short of 4 after 61
  // frames, so exact equality needs the snap.
  EXPECT_EQ(Scale(*effect), 1.06f);  // snapped exactly
  EXPECT_EQ(Amount(*effect), 4.0f);

  // Press and release while hovered: the pressed pair and back; the switch is not touched.
  effect->OnPointerDown(*pointer);
  player->RunFrames(60);
  EXPECT_EQ(Scale(*effect), 1.0f);
  EXPECT_EQ(Amount(*effect), 2.0f);
  EXPECT_FLOAT_EQ(Switch(*effect), 1.0f);
  effect->OnPointerUp(*pointer);
  player->RunFrames(60);
  EXPECT_EQ(Scale(*effect), 1.06f);
  EXPECT_EQ(Amount(*effect), 4.0f);

  // Leaving with a normal amount of 0 switches off at once while the amount fades.
  effect->OnPointerExit(*pointer);
  EXPECT_FLOAT_EQ(Switch(*effect), 0.0f);
  player->RunFrames(1);
  EXPECT_GT(Amount(*effect), 0.0f);
  player->RunFrames(60);
  EXPECT_EQ(Amount(*effect), 0.0f);
}

TEST_F(MaterialEffectTest, APositiveNormalAmountKeepsTheSwitchOn) {
  MaterialEffect* effect = Make();
  effect->normalAmount = 1.0f;
  effect->OnPointerEnter(*pointer);
  effect->OnPointerExit(*pointer);
  EXPECT_FLOAT_EQ(Switch(*effect), 1.0f);
}

class LongFrameTest : public MaterialEffectTest {
 protected:
  PlayerOptions Options() override {
    PlayerOptions options;
    // The step factor is 2.4 here and has to be capped at 1; uncapped, the scale would overshoot
    // to 1 + 0.06 × 2.4 = 1.144.
    options.frameSeconds = 0.2;  // 0.2 × 12 > 1
    return options;
  }
};

TEST_F(LongFrameTest, AFrameLongerThanTheStepJumpsToTheTargets) {
  MaterialEffect* effect = Make();
  effect->OnPointerEnter(*pointer);
  player->RunFrames(1);
  EXPECT_EQ(Scale(*effect), 1.06f);
  EXPECT_EQ(Amount(*effect), 4.0f);
}

TEST_F(MaterialEffectTest, ActivationBeforeStartChangesNothing) {
  GameObject* go = GameObject::Create("Element");
  go->AddComponent<RectTransform>();
  auto* effect = go->AddComponent<MaterialEffect>();
  effect->targetGraphic = go->AddComponent<Image>();
  // No frame has run yet, so there is no material and the call is ignored; the same call after the
  // frame takes effect.
  effect->Activate(3.0f);
  EXPECT_EQ(effect->targetAmount, 0.0f);
  player->RunFrames(1);
  effect->Activate(3.0f);
  EXPECT_EQ(effect->targetAmount, 3.0f);
  EXPECT_FLOAT_EQ(Switch(*effect), 1.0f);
  effect->Deactivate();
  EXPECT_EQ(effect->targetAmount, 0.0f);
  EXPECT_FLOAT_EQ(Switch(*effect), 0.0f);
}

TEST_F(MaterialEffectTest, ColourTextsThatCannotBeReadGiveYellowAtStartAndChangeNothingLater) {
  MaterialEffect* effect = Make("not a colour");
  const Color yellow = effect->material->GetColor(MaterialEffect::ColourProperty());
  EXPECT_NEAR(yellow.g, 0.92156863f, 1e-6f);
  EXPECT_NEAR(yellow.b, 0.015686275f, 1e-6f);
  effect->SetColourText("#00FF00");
  EXPECT_EQ(effect->material->GetColor(MaterialEffect::ColourProperty()), Color(0, 1, 0, 1));
  effect->SetColourText("#nope");
  EXPECT_EQ(effect->material->GetColor(MaterialEffect::ColourProperty()), Color(0, 1, 0, 1));
  // The field keeps the text it was given even though the material keeps the green set before.
  EXPECT_EQ(effect->colourText, "#nope");
}

TEST_F(MaterialEffectTest, NoTargetGraphicLogsOnceAndStaysInert) {
  auto* effect = GameObject::Create("Bare")->AddComponent<MaterialEffect>();
  player->RunFrames(1);
  EXPECT_EQ(log.Count(LogType::Error), 1);
  EXPECT_FALSE(effect->material);
  effect->OnPointerEnter(*pointer);
  player->RunFrames(5);
  effect->Activate(2.0f);
  EXPECT_EQ(effect->targetAmount, 4.0f);  // the hover target; no material to activate
}

}  // namespace
