/*
 * Drives an action time track on a test canvas to check how icons gain progress, who becomes ready
 * and how a turn ends. Rebuild sets speeds and leaves the track stopped, Resume lets frames add
 * progress, and an icon that reaches the full value is announced through OnReady and held in
 * `pendingKey`. The track then stands still until AfterTurn clears that key and starts it again.
 * Several tests write progress or the pending key directly, to reach a state without running the
 * frames before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessivane/battle/ActionTimeTrack.h"
#include "tessivane/battle/Protocol.h"
#include "tests/game/battle/FrameStep.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using namespace tessivane::battle;

namespace {

// The stats have to be given a value before the speed can be written through them.
EnemyUnitData Enemy(std::string_view slot, int speed) {
  EnemyUnitData e;
  e.slotKey = std::string(slot);
  e.stats = UnitStats{};
  e.stats->speed = speed;
  return e;
}

AllyUnitData Ally(int speed) {
  AllyUnitData a;
  a.stats = AllyStats{};
  a.stats->speed = speed;
  return a;
}

// A track with all six icons on a canvas; frames of 0.1 s, so speed s gains s x 0.5 a frame.
class TrackTest : public battle_testing::WithFrameStep<testing_support::UiTest, 100> {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the track and its icons are placed under the canvas
    // root it provides.
    WithFrameStep::SetUp();
    track = GameObject::Create("Track", root())->AddComponent<ActionTimeTrack>();
    auto icon = [this](const char* name) {
      Image* image = MakeImage(name, track->transform(), 0, 0, 40, 40);
      return image->gameObject()->GetComponent<RectTransform>();
    };
    track->playerIcon = icon("Player");
    track->enemyIcon0 = icon("Enemy0");
    track->enemyIcon1 = icon("Enemy1");
    track->enemyIcon2 = icon("Enemy2");
    track->allyIcon0 = icon("Ally0");
    track->allyIcon1 = icon("Ally1");
    // Keeps the announcements in order, so the tests can check both who was ready and how often.
    track->OnReady.Add([this](const std::string& key) { ready.push_back(key); });
  }
  // The key must be one of the six on the track, since the result of Find is used unchecked.
  float X(std::string_view key) { return track->Find(key)->rect->anchoredPosition().x; }

  ActionTimeTrack* track = nullptr;
  std::vector<std::string> ready;
};

TEST_F(TrackTest, RebuildOrdersIconsAndMarksAbsentSlotsInactive) {
  // Enemy 1 has an icon; "elsewhere" has none and must neither add an entry nor take over another
  // slot.
  std::vector<EnemyUnitData> enemies = {Enemy(kEnemySlotKey1, 7), Enemy("elsewhere", 99)};
  track->Rebuild(0, &enemies);
  std::vector<std::string> keys;
  for (const TrackIcon& icon : track->icons) keys.push_back(icon.key);
  // The order is fixed by the track, whatever the enemy list holds; ties are later settled by it.
  EXPECT_EQ(keys, (std::vector<std::string>{std::string(kPlayerKey), std::string(kEnemySlotKey0),
                                            std::string(kEnemySlotKey1), std::string(kEnemySlotKey2),
                                            std::string(kAllyKey0), std::string(kAllyKey1)}));
  EXPECT_EQ(track->Find(kPlayerKey)->speed, 1);  // speed 0 counts as 1
  EXPECT_TRUE(track->Find(kEnemySlotKey1)->active);
  EXPECT_EQ(track->Find(kEnemySlotKey1)->speed, 7);
  EXPECT_FALSE(track->Find(kEnemySlotKey0)->active);
  EXPECT_FALSE(track->enemyIcon0->gameObject()->activeSelf());
  EXPECT_FALSE(track->Find(kAllyKey0)->active);
  // Rebuild alone does not start the track; Resume has to follow.
  EXPECT_FALSE(track->running);
  EXPECT_EQ(track->Find(kEnemySlotKey0)->image->color(), track->inactiveColour);
}

TEST_F(TrackTest, IconsAdvanceBySpeedAndTheFastestBecomesReady) {
  std::vector<EnemyUnitData> enemies = {Enemy(kEnemySlotKey0, 20)};
  track->Rebuild(10, &enemies);
  track->Resume();
  player->Frame();
  // Player: 10 x 5 x 0.1 = 5 of 200 -> 2.5 % of 1100.
  EXPECT_NEAR(X(kPlayerKey), 27.5f, 1e-3f);
  // Enemy: 20 x 5 x 0.1 = 10 of 200 -> 5 % of 1100.
  EXPECT_NEAR(X(kEnemySlotKey0), 55.0f, 1e-3f);
  player->RunFrames(19);  // the enemy reaches 200 in its 20th frame
  ASSERT_EQ(ready, (std::vector<std::string>{std::string(kEnemySlotKey0)}));
  EXPECT_EQ(track->pendingKey, kEnemySlotKey0);
  EXPECT_FALSE(track->running);
  EXPECT_FLOAT_EQ(X(kEnemySlotKey0), track->barWidth);
  // After 20 frames the player stands at 100 of 200, well short of ready, so any movement during
  // the enemy's turn would be visible.
  const float playerX = X(kPlayerKey);
  track->Resume();  // nothing moves while a turn is pending
  player->RunFrames(5);
  EXPECT_FLOAT_EQ(X(kPlayerKey), playerX);
  track->AfterTurn(kEnemySlotKey0);
  EXPECT_FLOAT_EQ(track->Find(kEnemySlotKey0)->progress, 0.0f);
  EXPECT_TRUE(track->running);
}

TEST_F(TrackTest, TiesGoToTheEarlierIconAndTheOtherFollowsAfterTheTurn) {
  // Slot 2 is listed first on purpose: the icon order has to decide the tie, not the order of the
  // list.
  std::vector<EnemyUnitData> enemies = {Enemy(kEnemySlotKey2, 10), Enemy(kEnemySlotKey0, 10)};
  track->Rebuild(10, &enemies);
  track->Resume();
  // Speed 10 gains 5 a frame, so all three icons reach 200 together in frame 40, yet only one may
  // be announced.
  player->RunFrames(40);
  ASSERT_EQ(ready.size(), 1u);
  EXPECT_EQ(ready[0], kPlayerKey);  // player, then enemy slot 0, 1, 2
  track->AfterTurn(kPlayerKey);
  // One frame is enough, since the enemies kept their full progress while the player's turn was
  // pending.
  player->Frame();
  ASSERT_EQ(ready.size(), 2u);
  EXPECT_EQ(ready[1], kEnemySlotKey0);
  track->AfterTurn(kEnemySlotKey0);
  player->Frame();
  ASSERT_EQ(ready.size(), 3u);
  EXPECT_EQ(ready[2], kEnemySlotKey2);
}

TEST_F(TrackTest, MoreProgressWinsWithinOneFrame) {
  std::vector<EnemyUnitData> enemies = {Enemy(kEnemySlotKey0, 30)};
  track->Rebuild(21, &enemies);
  track->Find(kPlayerKey)->progress = 195.0f;
  track->Find(kEnemySlotKey0)->progress = 190.0f;
  // 195 + 21 x 0.5 = 205.5 and 190 + 30 x 0.5 = 205, so both pass 200 in the same frame. The enemy
  // is faster, but the player is further on and goes first.
  track->Resume();
  player->Frame();  // player 205.5, enemy 205
  ASSERT_EQ(ready, (std::vector<std::string>{std::string(kPlayerKey)}));
  track->AfterTurn(kPlayerKey);
  player->Frame();
  // The enemy kept its 205 through the player's turn and is announced in the next frame.
  EXPECT_EQ(ready.back(), kEnemySlotKey0);
}

TEST_F(TrackTest, AfterTurnResetsOrCarriesTheOverflow) {
  struct Case {
    bool resetOnTurn;
    float expected;
  };
  // From 230 of 200, a reset gives 0 and carrying over gives 230 - 200 = 30. No frame runs in
  // between, so the values are exact.
  for (Case c : {Case{true, 0.0f}, Case{false, 30.0f}}) {
    // A null enemy list is accepted and stands for no enemies.
    track->Rebuild(10, nullptr);
    track->resetOnTurn = c.resetOnTurn;
    track->Find(kPlayerKey)->progress = 230.0f;
    track->pendingKey = std::string(kPlayerKey);
    track->AfterTurn(kPlayerKey);
    EXPECT_FLOAT_EQ(track->Find(kPlayerKey)->progress, c.expected) << c.resetOnTurn;
    EXPECT_TRUE(track->pendingKey.empty());
  }
}

TEST_F(TrackTest, AKeyNotOnTheTrackStillEndsThePendingTurn) {
  track->Rebuild(10, nullptr);
  track->pendingKey = std::string(kPlayerKey);
  // An unknown key is only warned about; if the turn stayed pending, no icon would move again.
  track->AfterTurn("nobody");
  EXPECT_TRUE(track->pendingKey.empty());
  EXPECT_TRUE(track->running);
  EXPECT_TRUE(log.Contains(LogType::Warning, "not on the track"));
  // An empty key changes nothing.
  track->pendingKey = std::string(kPlayerKey);
  // Set to the opposite of what AfterTurn leaves behind, so any effect of the empty key would
  // show.
  track->running = false;
  track->AfterTurn("");
  EXPECT_EQ(track->pendingKey, kPlayerKey);
  EXPECT_FALSE(track->running);
}

TEST_F(TrackTest, OnlyTwoAlliesAppearAndAZeroFullValuePlacesAtTheStart) {
  // The middle ally's speed of 0 counts as 1, as it does for the player, and the third has no icon
  // to go to.
  std::vector<AllyUnitData> allies = {Ally(4), Ally(0), Ally(9)};
  track->Rebuild(10, nullptr);
  track->ShowAllies(&allies);
  EXPECT_TRUE(track->Find(kAllyKey0)->active);
  EXPECT_EQ(track->Find(kAllyKey0)->speed, 4);
  EXPECT_EQ(track->Find(kAllyKey1)->speed, 1);
  EXPECT_TRUE(track->allyIcon1->gameObject()->activeSelf());
  EXPECT_EQ(track->Find(std::string(kAllyKeyPrefix) + "2"), nullptr);

  // An icon's place is its progress divided by this value, so zero needs a case of its own: 50 of
  // 0 is expected at x = 0.
  track->fullValue = 0.0f;
  track->Find(kPlayerKey)->progress = 50.0f;
  track->Resume();
  track->running = false;  // no frame: only the placement matters
  std::vector<TrackStateEntry> states = {{"", std::string(kPlayerKey), 50.0f, true}};
  track->ApplyStateList(&states);
  EXPECT_FLOAT_EQ(X(kPlayerKey), 0.0f);
}

TEST_F(TrackTest, StateListsSetProgressAndActivity) {
  std::vector<EnemyUnitData> enemies = {Enemy(kEnemySlotKey2, 5)};
  track->Rebuild(10, &enemies);
  // The first entry is found by its id alone, with no side given; the second by its side and id
  // together.
  std::vector<TrackStateEntry> states = {{std::string(kEnemyIdPrefix) + "2", "", 150.0f, true},
                                         {std::string(kAllyKey1), std::string(protocol::kAllySide), 25.0f, false}};
  track->ApplyStateList(&states);
  // State lists give percentages of the full value 200, capped at full: 150 % would be 300 and
  // becomes 200, while 25 % becomes 50.
  EXPECT_FLOAT_EQ(track->Find(kEnemySlotKey2)->progress, 200.0f);
  EXPECT_FLOAT_EQ(track->Find(kAllyKey1)->progress, 50.0f);
  EXPECT_FALSE(track->allyIcon1->gameObject()->activeSelf());
  // A null list must be accepted without a crash.
  track->ApplyStateList(nullptr);
}

TEST(TrackKeys, KeyForTranslatesServerIds) {
  struct Case {
    std::string id, side;
    // A view is enough here, because the keys are constants and literals that outlive the cases.
    std::string_view key;
  };
  const std::string enemyId(kEnemyIdPrefix);
  // The player's side wins over any id, and the ally side passes its id through, even one without
  // an icon. Without a side, an ally key stays as it is and the enemy prefix with 1 or 2 gives
  // that slot; an empty id, a number out of range, a word or another spelling falls back to slot
  // 0.
  for (const Case& c :
       {Case{"x", std::string(kPlayerKey), kPlayerKey},
        Case{"partner_7", std::string(protocol::kAllySide), "partner_7"}, Case{"", "", kEnemySlotKey0},
        Case{std::string(kAllyKey1), "", kAllyKey1}, Case{enemyId + "1", "", kEnemySlotKey1},
        Case{enemyId + "2", "", kEnemySlotKey2}, Case{enemyId + "7", "", kEnemySlotKey0},
        Case{enemyId + "two", "", kEnemySlotKey0}, Case{"ENEMY_2", "", kEnemySlotKey0}})
    EXPECT_EQ(ActionTimeTrack::KeyFor(c.id, c.side), c.key) << c.id << " / " << c.side;
}

TEST_F(TrackTest, HiddenIconsStopAndPortraitsShowWithTheirAspect) {
  std::vector<EnemyUnitData> enemies = {Enemy(kEnemySlotKey0, 50)};
  track->Rebuild(1, &enemies);
  track->HideIcon(kEnemySlotKey0);
  track->Resume();
  // At speed 50 the enemy would gain 25 a frame and be ready in frame 8, so ten frames would
  // reveal a hidden icon that still moves. The player gains only 0.5 a frame and cannot be ready.
  player->RunFrames(10);
  EXPECT_TRUE(ready.empty());
  EXPECT_FALSE(track->enemyIcon0->gameObject()->activeSelf());

  auto* texture = NewObject<Texture2D>(4, 4);
  Sprite* portrait = Sprite::Create(texture, Rect(0, 0, 4, 4), {0.5f, 0.5f});
  track->SetIconSprite(kPlayerKey, portrait);
  EXPECT_EQ(track->Find(kPlayerKey)->image->sprite().get(), portrait);
  EXPECT_TRUE(track->Find(kPlayerKey)->image->preserveAspect);
  // A null sprite is ignored, so a missing portrait does not wipe the one already shown.
  track->SetIconSprite(kPlayerKey, nullptr);
  EXPECT_EQ(track->Find(kPlayerKey)->image->sprite().get(), portrait);
}

}  // namespace
