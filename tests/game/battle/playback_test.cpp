#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "tessivane/battle/TurnConstants.h"
#include "tests/game/battle/BattleFlowFixture.h"

using namespace tessivane::battle;
using battle_testing::BattleFlowTest;
using engine::AnimationClip;
using engine::AnimatorController;
using engine::GameObject;
using engine::Vector3;

namespace {

class PlaybackTest : public BattleFlowTest {
 protected:
  // A unit of its own whose attack clip lasts `attackLength`, with a hit event at `hitAt` when set.
  UnitActor* MakeAttacker(std::string_view key, float attackLength, std::optional<float> hitAt = std::nullopt) {
    auto* controller = engine::NewObject<AnimatorController>("attacker");
    controller->AddState(std::string(kIdleState),
                         engine::NewObject<AnimationClip>("idle_clip", 1.0f, engine::WrapMode::Loop));
    auto* attack = engine::NewObject<AnimationClip>("attack_clip", attackLength, engine::WrapMode::Once);
    if (hitAt) {
      engine::AnimationEvent hit;
      hit.time = *hitAt;
      hit.functionName = std::string(kHitEventName);
      attack->AddEvent(hit);
    }
    controller->AddState(std::string(kAttackState), attack);
    GameObject* go = GameObject::Create("attacker");
    go->transform()->SetPosition({3, 0, 0});
    go->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    auto* actor = go->AddComponent<UnitActor>();
    actor->Init(1, key);
    return actor;
  }
  // Runs frames until a text shows; the seconds that took.
  double SecondsToFirstText(double limit = 5.0) {
    const float start = engine::Time::time();
    while (Texts().empty() && engine::Time::time() - start < limit) player->Frame();
    return engine::Time::time() - start;
  }
  int& Completions() { return completions_; }
  BattleController::PlaybackDone Counting() {
    return [this] { ++completions_; };
  }

 private:
  int completions_ = 0;
};

TEST_F(PlaybackTest, DamageIsSplitOverTheHitsWithTheRemainderOnTheLast) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  UnitActor* foe = c->FindActor(kEnemySlotKey0);
  SmoothGauge& gauge = *c->panelByKey.at(std::string(kEnemySlotKey0));
  struct Case {
    int total, hits;
    std::vector<std::string> texts;
    std::vector<int> gauge;  // after each hit
  };
  for (const Case& test :
       {Case{7, 3, {"2", "2", "3"}, {25, 23, 20}}, Case{2, 3, {"2"}, {22, 22, 20}}, Case{5, 0, {"5"}, {20}}}) {
    SCOPED_TRACE(test.total);
    c->combatTexts->ReleaseAll();
    c->enemies[0].hp = 20;  // the record holds the hp after the blow
    gauge.SetValue(20 + test.total);
    c->PrepareHits(foe, test.total, false, false, test.hits);
    EXPECT_EQ(c->hitShownHp, 20 + test.total);
    for (int expected : test.gauge) {
      c->OnHit();
      EXPECT_EQ(gauge.current, expected);
    }
    c->OnHit();  // a hit event past the armed hits deals nothing
    EXPECT_EQ(Texts(), test.texts);
    EXPECT_EQ(gauge.current, 20);
  }
}

TEST_F(PlaybackTest, HitsOnThePlayerAndTheAlliesMoveTheirOwnGauges) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  c->playerHp = 30;
  c->PrepareHits(c->playerActor.get(), 12, true, false, 2);
  EXPECT_EQ(c->hitShownHp, 42);
  c->OnHit();
  EXPECT_EQ(c->statusBars->hp, 36);
  c->OnHit();
  EXPECT_EQ(c->statusBars->hp, 30);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"6!", "6!"}));

  // More damage than the rebuilt hp: the gauge stops at 0. The target's own hit leaves it alone.
  c->PrepareHits(c->playerActor.get(), 50, false, false, 1);
  c->hitShownHp = 20;
  c->OnHit();
  EXPECT_EQ(c->statusBars->hp, 0);

  c->allies[0].hp = 40;
  c->PrepareHits(c->FindActorByIndex(0), 10, false, false, 1);
  c->OnHit();
  EXPECT_EQ(c->allyPanel0->current, 40);

  // Ally 5 shares the second ally's panel and its place for texts.
  c->combatTexts->ReleaseAll();
  UnitActor* fifth = MakeAttacker("partner_5", 1.0f);
  c->allyPanel1->SetValue(30);
  c->PrepareHits(fifth, 10, false, false, 1);
  EXPECT_EQ(c->hitShownHp, 0);  // no such ally record
  c->OnHit();
  EXPECT_EQ(c->allyPanel1->current, 0);
  ASSERT_EQ(TextPlaces().size(), 1u);
  EXPECT_EQ(TextPlaces()[0].x, CombatTextManager::allyAnchor1.x);
}

TEST_F(PlaybackTest, AMissShowsTheMissAndMovesNoGauge) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  SmoothGauge& gauge = *c->panelByKey.at(std::string(kEnemySlotKey0));
  const int before = gauge.current;
  c->PrepareHits(c->FindActor(kEnemySlotKey0), 10, false, true, 1);
  c->OnHit();
  EXPECT_EQ(Texts(), (std::vector<std::string>{std::string(kMissWord)}));
  EXPECT_EQ(gauge.current, before);
  EXPECT_TRUE(c->FindActor(kEnemySlotKey0)->animator->GetCurrentAnimatorStateInfo(0).IsName(kGuardState));
}

TEST_F(PlaybackTest, TheHitLandsOnTheClipsEventElseAtTheFallbackTime) {
  struct Case {
    float clip;
    std::optional<float> event;
    double expected;
  };
  for (const Case& test : {Case{0.3f, std::nullopt, 0.3}, Case{2.0f, std::nullopt, 1.2}, Case{1.0f, 0.25f, 0.25}}) {
    SCOPED_TRACE(test.clip);
    BattleController* c = controller() ? controller() : Enter();
    ASSERT_NE(c, nullptr);
    c->combatTexts->ReleaseAll();
    Completions() = 0;
    UnitActor* attacker = MakeAttacker(kEnemySlotKey0, test.clip, test.event);
    c->playerHp = 100;
    c->StartCoroutine(c->EnemyAttackRoutine(attacker, c->playerActor, 9, false, false, Counting()));
    EXPECT_NEAR(SecondsToFirstText(), test.expected, 0.04);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"9"}));
    ASSERT_TRUE(RunUntil([this] { return Completions() > 0; }));
    player->RunSeconds(1.0);
    EXPECT_EQ(Completions(), 1);
    EXPECT_EQ(attacker->transform()->position(), (Vector3{3, 0, 0}));
    engine::Object::Destroy(attacker->gameObject());
  }
}

TEST_F(PlaybackTest, TheFirstAttackPositionSetOfAnIdWins) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->FindAttackPosition(1, kEnemySlotKey0));
  c->attackPositions = {{1, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}},
                        {1, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}},
                        {2, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}}};
  EXPECT_EQ(c->FindAttackPosition(1, kEnemySlotKey0), (Vector3{1, 0, 0}));
  EXPECT_EQ(c->FindAttackPosition(1, kEnemySlotKey1), (Vector3{1, 1, 0}));
  EXPECT_EQ(c->FindAttackPosition(2, kEnemySlotKey2), (Vector3{2, 2, 0}));
  EXPECT_EQ(c->FindAttackPosition(2, kPlayerKey), (Vector3{2, 0, 0}));
  EXPECT_FALSE(c->FindAttackPosition(3, kEnemySlotKey0));
}

TEST_F(PlaybackTest, ASkillsHpCostShowsFromTheHpBeforeTheReply) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  c->playerHpBefore = 50;
  c->playerHp = 40;
  const ActionReply reply = Read<ActionReply>(R"({"success": true, "word": "skill",
      "result": {"word": "skill", "damage": 8, "skillId": "no_such_skill", "hpCost": 10}})");
  c->StartCoroutine(c->PlayerSkillRoutine(c->playerActor, c->FindActor(kEnemySlotKey0), "no_such_skill", 8, false,
                                          reply, Counting()));
  EXPECT_EQ(c->statusBars->hp, 40);
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts()[0], std::string(kCostLabel) + " 10");
  ASSERT_TRUE(RunUntil([this] { return Completions() > 0; }));
  EXPECT_EQ(Texts().back(), "8");  // without its sequence the skill still shows its damage
}

TEST_F(PlaybackTest, ASkillWhoseAnimationNeverEndsIsGivenUpAfterItsLimit) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  // A step whose clip never raises the finished event.
  auto* step = engine::ScriptableObject::CreateInstance<tessivane::core::ClipEntry>();
  step->clip = engine::NewObject<AnimationClip>("endless", 30.0f, engine::WrapMode::Once);
  auto asset = std::make_unique<tessivane::core::InfoAsset>();
  asset->key = "endless";
  asset->extra.emplace_back(step);
  engine::Resources::Add(std::string(kSkillSequencePath) + "endless", std::move(asset));

  const ActionReply reply = Read<ActionReply>(R"({"success": true, "result": {"word": "skill", "damage": 6}})");
  c->skillSequenceLimit = 2.0f;
  const float start = engine::Time::time();
  c->StartCoroutine(
      c->PlayerSkillRoutine(c->playerActor, c->FindActor(kEnemySlotKey0), "endless", 6, false, reply, Counting()));
  ASSERT_TRUE(RunUntil([this] { return Completions() > 0; }, 600));
  EXPECT_GE(engine::Time::time() - start, 2.0f);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "endless"));
  EXPECT_FALSE(c->playerActor->IsPlayingList());
  EXPECT_EQ(Texts().front(), "6");  // the armed hit is still dealt
  player->RunSeconds(1.0);
  EXPECT_EQ(Completions(), 1);
}

TEST_F(PlaybackTest, ASequenceCompletesOnceEvenWhenAStepFails) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  c->statusBars = nullptr;
  c->StartCoroutine(c->PlayerItemRoutine(c->playerActor, Read<ActionReply>(R"({"success": true})"), Counting()));
  ASSERT_TRUE(RunUntil([this] { return Completions() > 0; }));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, kPlaybackErrorPrefix));
  player->RunSeconds(1.0);
  EXPECT_EQ(Completions(), 1);
}

TEST_F(PlaybackTest, AnAllysEffectsOnADeadTargetKeepOnlyThoseOnAllies) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  const TurnAction action = Read<TurnAction>(R"({"allyKey": "partner_0", "allyIndex": 0, "word": "attack",
      "damage": 500, "targetKey": "foe0", "targetDefeated": true, "effects": [
        {"kind": "burn", "type": "counted", "label": "Burn", "targetKey": "enemy_0"},
        {"kind": "regen", "type": "flagged", "label": "Regen", "positive": true, "targetKey": "partner_0"}]})");
  c->StartCoroutine(c->AllyActionRoutine(c->FindActorByIndex(0), 0, action, Counting()));
  ASSERT_TRUE(RunUntil([this] { return Completions() > 0; }));
  EXPECT_TRUE(c->FindActor(kEnemySlotKey0)->isDead);
  const std::vector<std::string> texts = Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Regen"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Burn"), 0);
}

}  // namespace
