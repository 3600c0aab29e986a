// The battle screen as a player sees it: bars as long as their values, combat texts sized for the
// field, strikes from before the target, and panels that leave the units and their texts free.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/battle/BattlePrefabs.h"
#include "content/battle/BattleScene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tessivane/battle/CombatText.h"
#include "tessivane/battle/PlayConstants.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/battle/TurnConstants.h"
#include "tests/support/BattleFixture.h"

using namespace engine;
using namespace tessivane::battle;

namespace {

// A rectangle on the screen, in pixels.
struct ScreenBox {
  float left, bottom, right, top;
  bool Overlaps(const ScreenBox& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
  bool Contains(Vector2 point) const {
    return point.x >= left && point.x <= right && point.y >= bottom && point.y <= top;
  }
};

ScreenBox BoxOf(const RectTransform* rect) {
  std::array<Vector3, 4> corners;
  rect->GetWorldCorners(corners);
  return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

ScreenBox BoxOf(const Bounds& bounds) {
  const Vector3 low = Camera::main()->WorldToScreenPoint(bounds.min());
  const Vector3 high = Camera::main()->WorldToScreenPoint(bounds.max());
  return {low.x, low.y, high.x, high.y};
}

float Width(const RectTransform* rect) {
  const ScreenBox box = BoxOf(rect);
  return box.right - box.left;
}

class BattleScreenTest : public testing_support::BattleTest {
 protected:
  BattleScreenTest() : BattleTest(testing_support::kEnteredBattle) {}

 protected:
  // How much of its bar a slider's fill covers.
  static float FillShare(const Slider& slider) {
    return Width(slider.fillRect.get()) / Width(dynamic_cast<const RectTransform*>(slider.transform()));
  }
  // The interface pieces that must leave the field's units free.
  std::vector<std::pair<std::string, const RectTransform*>> Panels() const {
    BattleController* c = controller();
    std::vector<std::pair<std::string, const RectTransform*>> panels;
    auto add = [&panels](const std::string& name, Component* part) {
      if (part != nullptr) panels.emplace_back(name, dynamic_cast<const RectTransform*>(part->transform()));
    };
    add("player bars", c->statusBars.get());
    add("track", c->actionTrack.get());
    add("action menu", c->actionMenu.get());
    add("skill bar", c->skillBar.get());
    add("turn panel", c->turnPanel->transform());
    for (std::string_view key : {kEnemySlotKey0, kEnemySlotKey1, kEnemySlotKey2})
      add(std::string(key), c->PanelOf(key));
    add("ally panel 0", c->allyPanel0.get());
    add("ally panel 1", c->allyPanel1.get());
    return panels;
  }
};

TEST_F(BattleScreenTest, EveryBarIsAsLongAsItsValue) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  std::vector<SmoothGauge*> gauges;
  for (std::string_view key : {kEnemySlotKey0, kEnemySlotKey1, kEnemySlotKey2}) gauges.push_back(c->PanelOf(key));
  gauges.push_back(c->allyPanel0.get());
  gauges.push_back(c->allyPanel1.get());
  // Each bar at a share of its own maximum: full, empty (a fallen unit), a third (20 of 60), half.
  for (float wanted : {1.0f, 0.0f, 1.0f / 3.0f, 0.5f}) {
    SCOPED_TRACE(wanted);
    const auto valueFor = [wanted](int max) { return static_cast<int>(std::lround(wanted * max)); };
    const auto shareOf = [&valueFor](int max) { return max > 0 ? valueFor(max) / static_cast<float>(max) : 0.0f; };
    c->statusBars->SetHpImmediate(valueFor(c->statusBars->maxHp));
    c->statusBars->SetEnergyValue(valueFor(c->statusBars->maxEnergy));
    for (SmoothGauge* gauge : gauges) gauge->SetValueImmediate(valueFor(gauge->max));
    player->RunSeconds(3.0);  // whatever glides has arrived
    EXPECT_NEAR(FillShare(*c->statusBars->hpSlider), shareOf(c->statusBars->maxHp), 0.01);
    EXPECT_NEAR(FillShare(*c->statusBars->energySlider), shareOf(c->statusBars->maxEnergy), 0.01);
    for (SmoothGauge* gauge : gauges)
      EXPECT_NEAR(FillShare(*gauge->slider), shareOf(gauge->max), 0.01) << gauge->gameObject()->name;
  }
}

// A line of combat text is a small part of the field's height, even grown to its largest.
TEST_F(BattleScreenTest, CombatTextsAreSizedForTheField) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  const float fieldHeight = 2.0f * Camera::main()->orthographicSize;
  c->combatTexts->ShowDamage(CombatTextManager::enemyAnchor0, 21, true);
  c->combatTexts->ShowKindAmount(CombatTextManager::playerAnchor, kCostLabel, 5);
  ASSERT_EQ(c->combatTexts->activeTexts.size(), 2u);
  float largest = 0.0f;
  for (int frame = 0; frame < 120; ++frame) {
    for (const auto& text : c->combatTexts->activeTexts)
      if (text) largest = std::max(largest, text->label->fontSize() * text->transform()->lossyScale().y);
    player->Frame();
  }
  EXPECT_LE(largest, fieldHeight / 6.0f);
  EXPECT_GE(content::battle::kCombatTextSize * kCompactTextScale, fieldHeight / 30.0f);
}

// The player and the allies strike from just before the target's slot, with any companion's
// variant.
TEST_F(BattleScreenTest, StrikesStartJustBeforeTheirTarget) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  for (int variant = 0; variant <= static_cast<int>(kAttackVariantStates.size()); ++variant) {
    for (const auto& [key, unit] : c->EnemyUnits()) {
      SCOPED_TRACE(key + " with variant " + std::to_string(variant));
      const std::optional<Vector3> from = c->FindAttackPosition(variant, key);
      ASSERT_TRUE(from.has_value());
      const Vector3 target = unit->transform()->position();
      EXPECT_GT(target.x - from->x, 1.0f);
      EXPECT_LT(target.x - from->x, 3.0f);
      EXPECT_NEAR(from->y, target.y, 0.5f);
    }
  }
}

// Panels, track and menus on the screen, clear of every unit's figure and of the texts rising over
// the units.
TEST_F(BattleScreenTest, ThePanelsLeaveTheUnitsAndTheirTextsFree) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  player->Frame();
  const ScreenBox screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  std::vector<std::pair<std::string, GameObject*>> units = {{"player", c->PlayerUnit()}};
  for (const auto& [key, unit] : c->EnemyUnits()) units.emplace_back(key, unit.get());
  for (const auto& [index, unit] : c->AllyUnits()) units.emplace_back("ally " + std::to_string(index), unit.get());
  ASSERT_EQ(units.size(), 6u);
  const std::vector<Vector3> anchors = {CombatTextManager::playerAnchor, CombatTextManager::allyAnchor0,
                                        CombatTextManager::allyAnchor1,  CombatTextManager::enemyAnchor0,
                                        CombatTextManager::enemyAnchor1, CombatTextManager::enemyAnchor2};
  for (const auto& [name, rect] : Panels()) {
    SCOPED_TRACE(name);
    const ScreenBox panel = BoxOf(rect);
    EXPECT_GE(panel.left, screen.left);
    EXPECT_LE(panel.right, screen.right);
    EXPECT_GE(panel.bottom, screen.bottom);
    EXPECT_LE(panel.top, screen.top);
    for (const auto& [unitName, unit] : units) {
      for (SpriteRenderer* renderer : unit->GetComponentsInChildren<SpriteRenderer>()) {
        if (!renderer->enabled() || !renderer->gameObject()->activeInHierarchy() || !renderer->sprite) continue;
        EXPECT_FALSE(panel.Overlaps(BoxOf(renderer->bounds())))
            << unitName << " / " << renderer->gameObject()->name;
      }
    }
    // Where a text starts and where it has risen to.
    for (const Vector3& anchor : anchors)
      for (float rise : {0.0f, CombatText::compactRise}) {
        const Vector3 at = Camera::main()->WorldToScreenPoint(anchor + Vector3(0, rise, 0));
        EXPECT_FALSE(panel.Contains(Vector2(at.x, at.y))) << anchor.x << ", " << anchor.y << " + " << rise;
      }
  }
}

}  // namespace
