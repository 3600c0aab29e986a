/*
 * Drives the battle gauges and the tooltip icon on bare UI objects, with no battle running. The
 * fixture makes sliders and labels by hand and wires them into the components' public fields; a
 * test then calls Setup, changes a value and reads back sliders, labels and fields. Values that
 * jump are checked straight after the setter, gliding ones after stepping frames, so the expected
 * numbers depend on the frame length. Setup has to come before the setters, because it supplies
 * the maximum they clamp to.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/battle/UnitGauges.h"
#include "tests/game/battle/FrameStep.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using namespace tessivane::battle;

namespace {

// Frames of 0.1 s.
class GaugesTest : public battle_testing::WithFrameStep<testing_support::UiTest, 100> {
 protected:
  Slider* MakeSlider(const char* name) {
    return MakeRect(name, root(), 0, 0, 100, 10)->gameObject()->AddComponent<Slider>();
  }
  CanvasRichText* MakeLabel(const char* name) {
    return MakeRect(name, root(), 0, 0, 100, 20)->gameObject()->AddComponent<CanvasRichText>();
  }
  // The sliders get no range here: the maximum of 100 that the tests read back comes from Setup.
  UnitStatusBars* MakeBars() {
    auto* bars = GameObject::Create("Bars", root())->AddComponent<UnitStatusBars>();
    bars->hpTrailSlider = MakeSlider("Trail");
    bars->hpSlider = MakeSlider("Hp");
    bars->hpLabel = MakeLabel("HpText");
    bars->energySlider = MakeSlider("Energy");
    bars->energyLabel = MakeLabel("EnergyText");
    bars->nameLabel = MakeLabel("Name");
    bars->levelLabel = MakeLabel("Level");
    return bars;
  }
  static PlayerUnitData Player(int maxHp, int hp, int maxEnergy, int energy) {
    PlayerUnitData p;
    p.name = "Ayla";
    p.level = 7;
    // Filled by position: the two maxima come first, and no check in these tests reads the last
    // two numbers.
    p.stats = PlayerStats{maxHp, maxEnergy, 0, 10};
    p.hp = hp;
    p.energy = energy;
    return p;
  }
  static std::string Text(const Ref<RichText>& label) { return std::string(label->text()); }
};

TEST_F(GaugesTest, SetupShowsThePlayersValuesAndTheControllersFollowUpBringsTheTrail) {
  UnitStatusBars* bars = MakeBars();
  bars->Setup(Player(100, 80, 50, 20));
  EXPECT_TRUE(bars->ready);
  EXPECT_FLOAT_EQ(bars->hpSlider->maxValue(), 100.0f);
  EXPECT_FLOAT_EQ(bars->hpSlider->value(), 80.0f);
  EXPECT_EQ(Text(bars->hpLabel), "80 / 100");
  EXPECT_EQ(Text(bars->energyLabel), "20 / 50");
  EXPECT_EQ(Text(bars->nameLabel), "Ayla");
  EXPECT_EQ(Text(bars->levelLabel), "Lv. 7");
  // SetHpImmediate puts the trail on 80 without a frame being run, where SetHp would leave it to
  // glide.
  bars->SetHpImmediate(80);
  EXPECT_FLOAT_EQ(bars->hpTrailSlider->value(), 80.0f);
}

TEST_F(GaugesTest, AHitShowsAtOnceAndTheTrailGlidesDown) {
  UnitStatusBars* bars = MakeBars();
  bars->Setup(Player(100, 100, 50, 50));
  bars->SetHpImmediate(100);
  bars->SetHp(60);
  EXPECT_EQ(Text(bars->hpLabel), "60 / 100");
  EXPECT_FLOAT_EQ(bars->hpSlider->value(), 60.0f);
  EXPECT_FLOAT_EQ(bars->hpTrailSlider->value(), 100.0f);
  player->Frame();  // 0.1 s x 100 x 2.5 = 25
  EXPECT_NEAR(bars->hpTrailSlider->value(), 75.0f, 1e-3f);
  // Another step of 25 would carry the trail from 75 to 50, past the health of 60, so it stops at
  // 60 in the first of these frames and rests there for the other two.
  player->RunFrames(3);
  EXPECT_FLOAT_EQ(bars->hpTrailSlider->value(), 60.0f);  // never past the health
}

TEST_F(GaugesTest, SettersClampAndZeroHealthDropsTheTrail) {
  UnitStatusBars* bars = MakeBars();
  bars->Setup(Player(100, 100, 50, 50));
  // Clamped to 0, and at zero health the trail drops within the call: no frame runs before the
  // check.
  bars->SetHp(-5);
  EXPECT_EQ(bars->hp, 0);
  EXPECT_FLOAT_EQ(bars->hpTrailSlider->value(), 0.0f);
  bars->SetHp(500);
  EXPECT_EQ(bars->hp, 100);
  bars->SetEnergy(99);
  EXPECT_EQ(Text(bars->energyLabel), "50 / 50");
  // Here energy jumps to 0 while energyShown glides, and the label follows energyShown: 50 becomes
  // 10 after one frame, and the next step of 40 is cut off at 0.
  bars->SetEnergyValue(-3);
  EXPECT_EQ(bars->energy, 0);
  player->Frame();  // 0.1 x 50 x 8 = 40 a frame
  EXPECT_NEAR(bars->energyShown, 10.0f, 1e-3f);
  EXPECT_EQ(Text(bars->energyLabel), "10 / 50");
  player->Frame();
  EXPECT_FLOAT_EQ(bars->energyShown, 0.0f);
}

TEST_F(GaugesTest, FractionsOfAZeroMaximumAreZero) {
  UnitStatusBars* bars = MakeBars();
  // Both values are 10 over a maximum of 0, so a plain division would divide by zero.
  bars->Setup(Player(0, 10, 0, 10));
  EXPECT_FLOAT_EQ(bars->HpFraction(), 0.0f);
  EXPECT_FLOAT_EQ(bars->EnergyFraction(), 0.0f);
}

TEST_F(GaugesTest, PanelsSetUpGlideAndHide) {
  auto* gauge = GameObject::Create("Panel", root())->AddComponent<SmoothGauge>();
  gauge->slider = MakeSlider("PanelBar");
  gauge->nameLabel = MakeLabel("PanelName");
  gauge->levelLabel = MakeLabel("PanelLevel");
  EnemyUnitData unit;
  unit.definitionId = "slime";
  unit.name = "Slime";
  unit.slotKey = std::string(kEnemySlotKey2);
  unit.level = 3;
  unit.stats = UnitStats{};
  unit.stats->maxHp = 40;
  unit.hp = 40;
  gauge->Setup(unit);
  EXPECT_TRUE(gauge->IsShown());
  // The index is taken from the slot key; an unknown key, as further down, gives 0.
  EXPECT_EQ(gauge->slotIndex, 2);
  EXPECT_EQ(gauge->UnitId(), "slime");
  EXPECT_EQ(Text(gauge->levelLabel), "Lv. 3");
  // current falls at once, so IsAlive is already false while the slider still travels from 40 over
  // 20 to 0.
  gauge->SetValue(-10);
  EXPECT_EQ(gauge->current, 0);
  EXPECT_FALSE(gauge->IsAlive());
  player->Frame();  // 0.1 x 40 x 5 = 20
  EXPECT_NEAR(gauge->slider->value(), 20.0f, 1e-3f);
  player->Frame();
  EXPECT_FLOAT_EQ(gauge->slider->value(), 0.0f);
  // Clamped to the maximum of 40 and placed without a frame.
  gauge->SetValueImmediate(99);
  EXPECT_FLOAT_EQ(gauge->slider->value(), 40.0f);
  gauge->Hide();
  EXPECT_FALSE(gauge->gameObject()->activeSelf());
  EXPECT_EQ(Text(gauge->levelLabel), "");

  unit.slotKey = "elsewhere";
  // Without a slider Setup logs an error but still runs far enough to replace the slot index, 2
  // becoming 0.
  gauge->slider = nullptr;
  gauge->Setup(unit);
  EXPECT_EQ(gauge->slotIndex, 0);
  EXPECT_TRUE(log.Contains(LogType::Error, "has no slider"));
}

TEST_F(GaugesTest, TooltipIconsDescribeTheirAsset) {
  auto* asset = ScriptableObject::CreateInstance<tessivane::core::InfoAsset>();
  EXPECT_EQ(TooltipIcon::BuildDescription(*asset), std::string(kTooltipSeparator));
  asset->displayName = "Ember";
  asset->description = "Burns.";
  EXPECT_EQ(TooltipIcon::BuildDescription(*asset), "<b>Ember</b>\n\nBurns.");

  auto* icon = GameObject::Create("Icon")->AddComponent<TooltipIcon>();
  icon->Setup("");
  EXPECT_TRUE(log.Contains(LogType::Warning, kTooltipIconNoKeyWarning));
  icon->Setup("../escape");
  icon->Setup("missing");
  EXPECT_TRUE(log.Contains(LogType::Warning, std::string(kTooltipIconNoAssetPrefix) + "missing"));
  EXPECT_TRUE(icon->description.empty());
  auto stored = std::make_unique<tessivane::core::InfoAsset>();
  stored->displayName = "Ember";
  // The move hands the asset over to Resources, so stored is empty from here on. It is filed under
  // the skill folder, which is why Setup gets the bare name.
  Resources::Add(std::string(kSkillFolder) + "/ember", std::move(stored));
  icon->Setup("ember");
  // A name alone ends in one line break; with a description, as above, two stand between them.
  EXPECT_EQ(icon->description, "<b>Ember</b>\n");
}

}  // namespace
