// The battle field as a player reads it: each unit drawn apart from the others, the target marker
// over its own enemy alone, and the overlay's messages raised over the field only while it is up.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "sandbox/battle/BattleEndpoints.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tests/support/BattleFixture.h"

using namespace engine;
using namespace tessivane::battle;

namespace {

// The rig's two item layers: the companion beside the figure and the aura behind it.
bool IsItemLayer(const GameObject* object) { return object->name == "LayerA" || object->name == "LayerB"; }

bool Drawn(const SpriteRenderer* renderer) {
  return renderer->sprite && renderer->enabled() && renderer->gameObject()->activeInHierarchy();
}

// What the unit's figure covers on the field, without its item layers.
Bounds FigureBox(GameObject* unit) {
  Bounds box;
  bool any = false;
  for (SpriteRenderer* renderer : unit->GetComponentsInChildren<SpriteRenderer>()) {
    if (!Drawn(renderer) || IsItemLayer(renderer->gameObject())) continue;
    if (any) {
      box.Encapsulate(renderer->bounds());
    } else {
      box = renderer->bounds();
      any = true;
    }
  }
  EXPECT_TRUE(any) << unit->name << " draws nothing";
  return box;
}

// Overlapping by more than a sliver (touching edges are apart).
bool Overlap(const Bounds& a, const Bounds& b) {
  constexpr float kSliver = 0.02f;
  return a.min().x + kSliver < b.max().x && b.min().x + kSliver < a.max().x && a.min().y + kSliver < b.max().y &&
         b.min().y + kSliver < a.max().y;
}

std::string Describe(const Bounds& b) {
  return "(" + std::to_string(b.min().x) + ", " + std::to_string(b.min().y) + ") to (" + std::to_string(b.max().x) +
         ", " + std::to_string(b.max().y) + ")";
}

class FieldLayoutTest : public testing_support::BattleTest {
 protected:
  FieldLayoutTest() : BattleTest(testing_support::kEnteredBattle) {}

  // The full stage's six units, named, once their animators show their first frames.
  std::vector<std::pair<std::string, GameObject*>> Units() {
    player->Frame();
    BattleController* c = controller();
    std::vector<std::pair<std::string, GameObject*>> units = {{"player", c->PlayerUnit()}};
    for (const auto& [slot, unit] : c->EnemyUnits()) units.emplace_back(slot, unit.get());
    for (const auto& [index, unit] : c->AllyUnits())
      units.emplace_back("ally " + std::to_string(index), unit.get());
    return units;
  }
};

TEST_F(FieldLayoutTest, EveryFigureAndCompanionStandsClearOfTheOtherUnits) {
  ASSERT_TRUE(EnterBattle(sandbox::kFullStage)) << startError;
  const auto units = Units();
  ASSERT_EQ(units.size(), 6u);
  for (std::size_t i = 0; i < units.size(); ++i)
    for (std::size_t j = i + 1; j < units.size(); ++j)
      EXPECT_FALSE(Overlap(FigureBox(units[i].second), FigureBox(units[j].second)))
          << units[i].first << " " << Describe(FigureBox(units[i].second)) << " and " << units[j].first << " "
          << Describe(FigureBox(units[j].second));

  // A companion keeps beside its own keeper, never over another unit.
  int companions = 0;
  for (const auto& [name, unit] : units)
    for (SpriteRenderer* renderer : unit->GetComponentsInChildren<SpriteRenderer>()) {
      if (renderer->gameObject()->name != "LayerA" || !Drawn(renderer)) continue;
      ++companions;
      for (const auto& [otherName, other] : units) {
        if (other == unit) continue;
        EXPECT_FALSE(Overlap(renderer->bounds(), FigureBox(other)))
            << name << "'s companion " << Describe(renderer->bounds()) << " over " << otherName;
      }
    }
  EXPECT_GE(companions, 1) << "the full stage dresses a unit with a companion";
}

TEST_F(FieldLayoutTest, EachTargetMarkerPointsDownAtItsOwnEnemyAlone) {
  ASSERT_TRUE(EnterBattle(sandbox::kFullStage)) << startError;
  const auto units = Units();
  BattleController* c = controller();
  const std::pair<std::string, GameObject*> markers[] = {{std::string(kEnemySlotKey0), c->targetMarker0.get()},
                                                         {std::string(kEnemySlotKey1), c->targetMarker1.get()},
                                                         {std::string(kEnemySlotKey2), c->targetMarker2.get()}};
  for (const auto& [slot, marker] : markers) {
    SCOPED_TRACE(slot);
    ASSERT_NE(marker, nullptr);
    auto* renderer = marker->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(renderer != nullptr && renderer->sprite);
    const Bounds mark = renderer->bounds();
    const Bounds enemy = FigureBox(c->EnemyUnits().find(slot)->second.get());
    // Just over the enemy's head, within its width.
    EXPECT_GE(mark.min().y, enemy.max().y - 0.05f) << Describe(mark) << " over " << Describe(enemy);
    EXPECT_LE(mark.min().y, enemy.max().y + 0.5f) << Describe(mark) << " over " << Describe(enemy);
    EXPECT_GT(mark.center.x, enemy.min().x);
    EXPECT_LT(mark.center.x, enemy.max().x);
    for (const auto& [name, unit] : units) EXPECT_FALSE(Overlap(mark, FigureBox(unit))) << "over " << name;
  }
}

// The rewards are world cards: they must stand where the field's camera draws them, in the result
// panel's band, and go with the panel.
TEST_F(FieldLayoutTest, TheWonBattlesRewardsShowInsideTheResultPanel) {
  ASSERT_TRUE(EnterBattle(sandbox::kFullStage)) << startError;
  BattleController* c = controller();
  ASSERT_TRUE(RunUntil(
      [c] {
        if (c->State() == BattleState::PlayerTurn) c->OnAttack();
        return c->HasEnded() && c->resultPanel->activeSelf() && c->rewardContainer->childCount() > 0;
      },
      60000));
  player->RunFrames(2);
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  std::array<Vector3, 4> corners;
  c->resultPanel->GetComponent<RectTransform>()->GetWorldCorners(corners);  // the screen's pixels
  int drawn = 0;
  for (SpriteRenderer* renderer : c->rewardContainer->gameObject()->GetComponentsInChildren<SpriteRenderer>()) {
    if (!Drawn(renderer)) continue;
    ++drawn;
    const Vector3 low = camera->WorldToScreenPoint(renderer->bounds().min());
    const Vector3 high = camera->WorldToScreenPoint(renderer->bounds().max());
    EXPECT_GE(low.x, corners[0].x);
    EXPECT_GE(low.y, corners[0].y);
    EXPECT_LE(high.x, corners[2].x);
    EXPECT_LE(high.y, corners[2].y);
    EXPECT_GE(high.x - low.x, 32.0f) << "a reward too small to see";
  }
  EXPECT_GE(drawn, 1);

  c->resultPanel->SetActive(false);
  EXPECT_FALSE(c->rewardContainer->gameObject()->activeInHierarchy());
}

TEST_F(FieldLayoutTest, MessagesRiseOverTheFieldOnlyWhileTheBattleIsUp) {
  auto* overlay = tessivane::core::AppOverlay::Instance.get();
  ASSERT_NE(overlay, nullptr);
  overlay->EnsureMessagePopup();
  ASSERT_TRUE(overlay->messageInstance);
  auto* box = overlay->messageInstance->GetComponent<RectTransform>();
  ASSERT_NE(box, nullptr);
  const Vector2 home = box->anchoredPosition();

  ASSERT_TRUE(EnterBattle(sandbox::kFullStage)) << startError;
  // Above the heads of the units striking in the middle (under a unit, 108 pixels, over it) and below
  // the turn timer.
  EXPECT_GE(box->anchoredPosition().y - box->sizeDelta().y / 2, 160.0f);
  EXPECT_LE(box->anchoredPosition().y + box->sizeDelta().y / 2, 330.0f);

  SceneManager::LoadScene(std::string(testing_support::kExpiredTestScene));
  player->RunFrames(2);
  EXPECT_EQ(box->anchoredPosition(), home);
}

}  // namespace
