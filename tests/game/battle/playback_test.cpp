#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/PlayConstants.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/battle/TurnConstants.h"
#include "tessivane/battle/UnitActorTexts.h"
#include "tests/support/BattleControllerProbe.h"
#include "tests/support/BattleFixture.h"

using Probe = tessivane::battle::BattleControllerProbe;

using namespace tessivane::battle;
using engine::AnimationClip;
using engine::AnimatorController;
using engine::GameObject;
using engine::Vector3;

namespace {

class PlaybackTest : public testing_support::BattleTest {
 protected:
  PlaybackTest() : BattleTest(testing_support::kEnteredBattle) {}

 protected:
  // A unit of its own whose attack clip lasts `attackLength`, with a hit event at `hitAt` when set.
  UnitActor* MakeAttacker(std::string_view key, float attackLength, std::optional<float> hitAt = std::nullopt) {
    GameObject* go = GameObject::Create("attacker");
    go->transform()->SetPosition({3, 0, 0});
    go->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(AttackController(attackLength, hitAt));
    auto* actor = go->AddComponent<UnitActor>();
    actor->Init(1, key);
    return actor;
  }
  // Idle and an attack clip of `attackLength`, with a hit event at `hitAt` when set.
  static AnimatorController* AttackController(float attackLength, std::optional<float> hitAt) {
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
    return controller;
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
  // Runs frames until the started sequence completes; the seconds that took.
  double SecondsToCompletion(double limit = 10.0) {
    const float start = engine::Time::time();
    while (completions_ == 0 && engine::Time::time() - start < limit) player->Frame();
    return engine::Time::time() - start;
  }
  // The player's turn, the texts cleared and the bars showing 100 hp and 10 energy; then the player's
  // attack, which the server answers with `reply`. Runs until the answer arrived.
  void PlayerActionAnsweredWith(const std::string& reply) {
    TurnToThePlayer();
    controller()->combatTexts->ReleaseAll();
    controller()->statusBars->SetHp(100);
    controller()->statusBars->SetEnergy(10);
    NextBattleReply(reply);
    controller()->OnAttack();
    ASSERT_TRUE(RunUntil([] { return engine::WebRequest::InFlightCount() == 0; }));
  }
  // An enemy definition that strikes from three points.
  static tessivane::core::BattleAsset* StrikePoints(Vector3 first, Vector3 second, Vector3 third) {
    auto* definition = engine::ScriptableObject::CreateInstance<tessivane::core::BattleAsset>();
    definition->strikePoint0 = first;
    definition->strikePoint1 = second;
    definition->strikePoint2 = third;
    return definition;
  }

 private:
  int completions_ = 0;
};

TEST_F(PlaybackTest, DamageIsSplitOverTheHitsWithTheRemainderOnTheLast) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  c->skillSequenceLimit = 1.0f;
  SmoothGauge& gauge = *c->PanelOf(kEnemySlotKey0);
  struct Case {
    int total, hits;
    std::vector<std::string> texts;
    std::vector<int> gauge;  // after each hit
  };
  for (const Case& test :
       {Case{7, 3, {"2", "2", "3"}, {25, 23, 20}}, Case{2, 3, {"2"}, {22, 22, 20}}, Case{5, 0, {"5"}, {20}}}) {
    SCOPED_TRACE(test.total);
    // The player's skill, whose list strikes `hits` times. Its clip raises no events of its own: the
    // test raises the hit events on the player's unit as a clip would.
    const std::string skill = "split_" + std::to_string(test.total) + "_" + std::to_string(test.hits);
    auto* step = engine::ScriptableObject::CreateInstance<tessivane::core::ClipEntry>();
    step->clip = engine::NewObject<AnimationClip>(skill, 30.0f, engine::WrapMode::Once);
    auto asset = std::make_unique<tessivane::core::InfoAsset>();
    asset->key = skill;
    asset->numberA = test.hits;
    asset->extra.emplace_back(step);
    engine::Resources::Add(std::string(kSkillSequencePath) + skill, std::move(asset));
    TurnToThePlayer();
    c->combatTexts->ReleaseAll();
    // The record holds the hp after the blow.
    NextBattleReply(R"({"success": true, "message": "", "word": "skill", "status": "ongoing",
        "enemyStates": [{"slotKey": "foe0", "hp": 20, "alive": true}],
        "result": {"word": "skill", "targetIndex": 0, "skillId": ")" +
                    skill + R"(", "damage": )" + std::to_string(test.total) + "}}");
    c->OnAttack();
    ASSERT_TRUE(RunUntil([c] { return c->Hits().Pending(); }));
    gauge.SetValue(20 + test.total);
    EXPECT_EQ(c->Hits().ShownHp(), 20 + test.total);
    GameObject* unit = c->PlayerActor()->gameObject();
    for (int expected : test.gauge) {
      unit->SendMessage(std::string(kHitEventName));
      EXPECT_EQ(gauge.current, expected);
    }
    unit->SendMessage(std::string(kHitEventName));  // a hit event past the armed hits deals nothing
    EXPECT_EQ(Texts(), test.texts);
    EXPECT_EQ(gauge.current, 20);
    ASSERT_TRUE(RunToTurnsEnd());
  }
}

// Enemies' strikes: the player's bar and the allies' panels fall to the hp the records hold after
// the blow.
TEST_F(PlaybackTest, HitsOnThePlayerAndTheAlliesMoveTheirOwnGauges) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  const auto strike = [this, c](const std::string& action) {
    c->combatTexts->ReleaseAll();
    Arrive(kEnemySlotKey0, R"({"success": true, "status": "ongoing", "turnSeconds": 30,
        "playerState": {"hp": 30, "energy": 5}, "actions": [)" +
                               action + "]}");
    ASSERT_TRUE(RunUntil([this] { return !Texts().empty(); }));
    ASSERT_TRUE(RunToTurnsEnd());
    Ready(kPlayerKey);  // the held reply is done with
  };
  c->statusBars->SetHp(100);
  strike(R"({"actorKey": "foe0", "word": "attack", "damage": 12, "critical": true})");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"12!"}));
  EXPECT_EQ(c->statusBars->hp, 30);

  const int allyHp = c->Roster().allies[0].hp;
  c->allyPanel0->SetValue(allyHp + 30);
  strike(R"({"actorKey": "foe0", "word": "attack", "damage": 10, "targetSide": "ally", "targetIndex": 0})");
  EXPECT_EQ(c->allyPanel0->current, allyHp);

  // A third ally shares the second ally's panel and its place for texts.
  Restage(R"({"success": true, "battleId": )" + std::to_string(c->BattleId()) +
          R"(, "player": {"name": "Hero", "level": 3, "stats": {"maxHp": 100, "maxEnergy": 60, "speed": 10},
              "hp": 100, "energy": 20},
            "enemies": [{"definitionId": "slime", "name": "Slime", "slotKey": "foe0", "stats": {"maxHp": 60}, "hp": 60}],
            "allies": [{"id": "a0", "name": "Ally", "stats": {"maxHp": 50, "speed": 9}, "hp": 40},
                       {"id": "a1", "name": "Ally", "stats": {"maxHp": 50, "speed": 9}, "hp": 40},
                       {"id": "a2", "name": "Ally", "stats": {"maxHp": 50, "speed": 9}, "hp": 25}]})");
  c->allyPanel1->SetValue(5);
  strike(R"({"actorKey": "foe0", "word": "attack", "damage": 10, "targetSide": "ally", "targetIndex": 2})");
  EXPECT_EQ(c->allyPanel1->current, 25);
  ASSERT_EQ(TextPlaces().size(), 1u);
  EXPECT_EQ(TextPlaces()[0].x, CombatTextManager::allyAnchor1.x);
}

TEST_F(PlaybackTest, AMissShowsTheMissAndMovesNoGauge) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  const int before = c->statusBars->hp;
  Arrive(kEnemySlotKey0, R"({"success": true, "status": "ongoing", "turnSeconds": 30,
      "actions": [{"actorKey": "foe0", "word": "attack", "damage": 10, "missed": true}]})");
  ASSERT_TRUE(RunUntil([this] { return !Texts().empty(); }));
  EXPECT_EQ(Texts(), (std::vector<std::string>{std::string(kMissWord)}));
  EXPECT_EQ(c->statusBars->hp, before);
  EXPECT_TRUE(c->PlayerActor()->animator->GetCurrentAnimatorStateInfo(0).IsName(kGuardState));
  ASSERT_TRUE(RunToTurnsEnd());
  EXPECT_EQ(c->statusBars->hp, before);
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
    // The enemy on the field, so its clip's hit event reaches the battle.
    UnitActor* attacker = c->FindActor(kEnemySlotKey0);
    ASSERT_NE(attacker, nullptr);
    attacker->animator->SetRuntimeAnimatorController(AttackController(test.clip, test.event));
    const Vector3 home = attacker->transform()->position();
    // Its strike on the player, timed from the frame the turn reply arrived in.
    NextBattleReply(R"({"success": true, "status": "ongoing", "turnSeconds": 30,
        "actions": [{"actorKey": "foe0", "word": "attack", "damage": 9}]})");
    Ready(kEnemySlotKey0);
    ASSERT_TRUE(RunUntil([c] { return c->HoldsTurnReply(); }));
    EXPECT_NEAR(SecondsToFirstText(), test.expected, 0.04);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"9"}));
    ASSERT_TRUE(RunToTurnsEnd());
    EXPECT_EQ(attacker->transform()->position(), home);
    Ready(kPlayerKey);  // the held reply is done with
  }
}

TEST_F(PlaybackTest, TheFirstAttackPositionSetOfAnIdWins) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  c->attackPositions.clear();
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
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kFullStage)) << startError;
  BattleController* c = controller();
  const int before = c->Roster().playerHp;
  ASSERT_GT(before, 25);
  c->combatTexts->ReleaseAll();
  // The server answers the player's action with a skill that cost 10 hp; a counter took 15 more.
  NextBattleReply(R"({"success": true, "message": "", "word": "skill", "status": "ongoing",
      "playerState": {"hp": )" +
                  std::to_string(before - 25) +
                  R"(, "energy": 0},
      "result": {"word": "skill", "damage": 8, "skillId": "no_such_skill", "hpCost": 10, "targetIndex": 0}})");
  c->OnAttack();
  ASSERT_TRUE(RunUntil([this] { return !Texts().empty(); }));
  EXPECT_EQ(c->statusBars->hp, before - 10);
  EXPECT_EQ(Texts()[0], std::string(kCostLabel) + " 10");
  // Without its sequence the skill still shows its damage, and the turn passes on.
  ASSERT_TRUE(RunUntil([this] { return Texts().back() == "8"; }));
  ASSERT_TRUE(RunUntil([c] { return c->actionTrack->running; }));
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

  c->skillSequenceLimit = 2.0f;
  TurnToThePlayer();
  const float start = engine::Time::time();
  // The player's action answered with the skill; its playback ends the player's turn.
  AttackAnsweredWith(R"({"success": true, "message": "", "word": "skill", "status": "ongoing",
      "result": {"word": "skill", "skillId": "endless", "damage": 6, "targetIndex": 0}})");
  ASSERT_TRUE(RunUntil([c] { return !c->actionTrack->HasPendingKey(); }, 600));
  EXPECT_GE(engine::Time::time() - start, 2.0f);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "endless"));
  EXPECT_FALSE(c->PlayerActor()->IsPlayingList());
  EXPECT_EQ(Texts().front(), "6");  // the armed hit is still dealt
  EXPECT_EQ(c->State(), BattleState::Busy);
}

TEST_F(PlaybackTest, ASequenceCompletesOnceEvenWhenAStepFails) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  c->statusBars = nullptr;
  c->StartCoroutine(
      Probe::PlayerItemRoutine(c, c->PlayerActor(), Read<ActionReply>(R"({"success": true})"), Counting()));
  ASSERT_TRUE(RunUntil([this] { return Completions() > 0; }));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, kPlaybackErrorPrefix));
  player->RunSeconds(1.0);
  EXPECT_EQ(Completions(), 1);
}

TEST_F(PlaybackTest, AnAllysEffectsOnADeadTargetKeepOnlyThoseOnAllies) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  Arrive(kAllyKey0, R"({"success": true, "status": "ongoing", "turnSeconds": 30, "actions": [
      {"allyKey": "partner_0", "allyIndex": 0, "word": "attack", "damage": 500, "targetKey": "foe0",
       "targetDefeated": true, "effects": [
        {"kind": "burn", "type": "counted", "label": "Burn", "targetKey": "enemy_0"},
        {"kind": "regen", "type": "flagged", "label": "Regen", "positive": true, "targetKey": "partner_0"}]}]})");
  ASSERT_TRUE(RunToTurnsEnd());
  EXPECT_TRUE(c->FindActor(kEnemySlotKey0)->isDead);
  const std::vector<std::string> texts = Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Regen"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Burn"), 0);
}

// What follows the player's hit: the counter on the player, the energy gained and the heal, in that
// order, each setting its bar from the already updated record.
TEST_F(PlaybackTest, ThePlayersFollowUpsShowInOrderAndSetTheirBars) {
  struct Case {
    const char* name;
    const char* result;
    std::vector<std::string> texts;  // after the hit's own text
  };
  const std::vector<Case> cases = {
      {"counter", R"("countered": true, "counterDamage": 7)", {std::string(kCounterLabel) + " 7"}},
      {"a counter of 0 shows nothing", R"("countered": true, "counterDamage": 0)", {}},
      {"energy", R"("energyGained": 5)", {"+5 EN"}},
      {"heal", R"("healAmount": 12)", {"+12 HP"}},
      {"all three",
       R"("countered": true, "counterDamage": 3, "energyGained": 4, "healAmount": 2)",
       {std::string(kCounterLabel) + " 3", "+4 EN", "+2 HP"}},
  };
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  // The records the bars are set from, as the reply handlers left them.
  Arrive(kPlayerKey, R"({"success": true, "status": "ongoing", "turnSeconds": 30, "actions": [],
      "playerState": {"hp": 61, "energy": 27}})");
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string json = std::string(R"({"success": true, "message": "", "word": "attack", "status": "ongoing",
        "result": {"word": "attack", "targetIndex": 0, "damage": 9, )") +
                             test.result + "}}";
    const ActionReply reply = Read<ActionReply>(json);
    PlayerActionAnsweredWith(json);
    ASSERT_TRUE(RunToTurnsEnd());
    std::vector<std::string> expected = {"9"};
    expected.insert(expected.end(), test.texts.begin(), test.texts.end());
    EXPECT_EQ(Texts(), expected);
    const bool hpShown = reply.result->counterDamage >= 1 || reply.result->healAmount > 0;
    EXPECT_EQ(c->statusBars->hp, hpShown ? 61 : 100);
    EXPECT_EQ(c->statusBars->energy, reply.result->energyGained > 0 ? 27 : 10);
    if (!test.texts.empty() && test.texts[0].starts_with(kCounterLabel)) {
      EXPECT_EQ(TextPlaces()[1].x, CombatTextManager::GetAnchor(kPlayerKey).x);
    }
  }
}

// A skill that hits its user shows the damage over the player, leaves the target alone and shows no
// counter or heal; with or without its animation list.
TEST_F(PlaybackTest, ASelfHitSkillHurtsThePlayerOnly) {
  auto* step = engine::ScriptableObject::CreateInstance<tessivane::core::ClipEntry>();
  step->clip = engine::NewObject<AnimationClip>("endless_self", 30.0f, engine::WrapMode::Once);
  auto asset = std::make_unique<tessivane::core::InfoAsset>();
  asset->key = "self_listed";
  asset->extra.emplace_back(step);
  engine::Resources::Add(std::string(kSkillSequencePath) + "self_listed", std::move(asset));
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  c->skillSequenceLimit = 0.5f;
  Arrive(kPlayerKey, R"({"success": true, "status": "ongoing", "turnSeconds": 30, "actions": [],
      "playerState": {"hp": 52, "energy": 27}})");
  SmoothGauge& gauge = *c->PanelOf(kEnemySlotKey0);
  for (const char* skill : {"no_such_skill", "self_listed"}) {
    SCOPED_TRACE(skill);
    const int enemyShown = gauge.current;
    PlayerActionAnsweredWith(std::string(R"({"success": true, "message": "", "word": "skill", "status": "ongoing",
        "result": {"word": "skill", "targetIndex": 0, "skillId": ")") +
                             skill + R"(", "damage": 8, "selfHit": true, "countered": true, "counterDamage": 5,
        "healAmount": 4}})");
    ASSERT_TRUE(RunToTurnsEnd());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"8"}));
    EXPECT_EQ(TextPlaces()[0].x, UnitActor::AnchorOf(c->PlayerActor()).x);
    EXPECT_EQ(c->statusBars->hp, 52);
    EXPECT_EQ(gauge.current, enemyShown);
  }
}

TEST_F(PlaybackTest, AnEnemysCounteredStrikeShowsTheCounterOverItAndSetsItsGauge) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  const std::string key(kEnemySlotKey0);
  UnitActor* attacker = c->FindActor(key);
  ASSERT_NE(attacker, nullptr);
  c->statusBars->SetHp(100);
  // The records hold what the strike and the counter left: the player's hp and the enemy's.
  Arrive(kEnemySlotKey0, R"({"success": true, "status": "ongoing", "turnSeconds": 30,
      "playerState": {"hp": 70, "energy": 5}, "enemyStates": [{"slotKey": "foe0", "hp": 33, "alive": true}],
      "actions": [{"actorKey": "foe0", "word": "attack", "damage": 9, "countered": true, "counterDamage": 4}]})");
  ASSERT_TRUE(RunToTurnsEnd());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"9", std::string(kCounterLabel) + " 4"}));
  EXPECT_EQ(TextPlaces()[1].x, UnitActor::AnchorOf(attacker).x);
  EXPECT_EQ(c->PanelOf(key)->current, 33);
  EXPECT_EQ(c->statusBars->hp, 70);
}

// Strikers step to where they strike from while the hit lands, and are back where they stood after.
TEST_F(PlaybackTest, StrikersStrikeFromTheirPointsAndComeBack) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  struct Case {
    const char* name;
    std::string_view targetKey;
    Vector3 expected;
  };
  const Vector3 first{1, 1, 0}, second{2, 2, 0}, third{3, 3, 0};
  const Vector3 home{3, 0, 0};
  for (const Case& test : {Case{"the player", kPlayerKey, first}, Case{"slot 1", kEnemySlotKey1, second},
                           Case{"slot 2", kEnemySlotKey2, third}}) {
    SCOPED_TRACE(test.name);
    c->combatTexts->ReleaseAll();
    Completions() = 0;
    UnitActor* attacker = MakeAttacker(kEnemySlotKey0, 1.0f, 0.25f);
    attacker->SetDefinition(StrikePoints(first, second, third));
    UnitActor* target = MakeAttacker(test.targetKey, 1.0f);
    c->StartCoroutine(Probe::EnemyAttackRoutine(c, attacker, target, 9, false, false, Counting()));
    SecondsToFirstText();
    EXPECT_EQ(attacker->transform()->position(), test.expected);
    SecondsToCompletion();
    EXPECT_EQ(attacker->transform()->position(), home);
    engine::Object::Destroy(attacker->gameObject());
    engine::Object::Destroy(target->gameObject());
  }
  // A zero point means: strike from where it stands.
  Completions() = 0;
  UnitActor* attacker = MakeAttacker(kEnemySlotKey0, 1.0f, 0.25f);
  attacker->SetDefinition(StrikePoints(Vector3::zero(), second, third));
  c->StartCoroutine(Probe::EnemyAttackRoutine(c, attacker, c->PlayerActor(), 9, false, false, Counting()));
  SecondsToFirstText();
  EXPECT_EQ(attacker->transform()->position(), home);

  // The player (and an ally) steps to the attack position of its companion's variant for the target's
  // slot. Its attack clip raises no finished event that would send it home anyway.
  c->combatTexts->ReleaseAll();
  SecondsToCompletion();
  UnitActor* hero = c->PlayerActor();
  ASSERT_TRUE(hero->slotThreeItem);
  hero->animator->SetRuntimeAnimatorController(AttackController(1.0f, 0.25f));
  hero->bodyObject = nullptr;  // its pose is then no position to go back to
  const Vector3 heroHome = hero->transform()->position();
  c->attackPositions = {{hero->slotThreeItem->attackKind, {5, 0, 0}, {6, 1, 0}, {6, -1, 0}}};
  TurnToThePlayer();
  c->combatTexts->ReleaseAll();
  NextBattleReply(R"({"success": true, "message": "", "word": "attack", "status": "ongoing",
      "result": {"word": "attack", "damage": 3, "targetIndex": )" +
                  std::to_string(c->Roster().IndexOfEnemy(kEnemySlotKey1)) + "}}");
  c->OnAttack();
  // Frames alone do not wait for the server: 5 s of them can pass before a loaded machine answers.
  ASSERT_TRUE(RunUntil([] { return engine::WebRequest::InFlightCount() == 0; }));
  SecondsToFirstText();
  EXPECT_EQ(hero->transform()->position(), (Vector3{6, 1, 0}));
  ASSERT_TRUE(RunToTurnsEnd());
  EXPECT_EQ(hero->transform()->position(), heroHome);
}

// The player's other actions: what each shows, when, and when it hands the turn back.
TEST_F(PlaybackTest, ThePlayersPoseItemAndRetreatRoutinesKeepTheirTimes) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  Arrive(kPlayerKey, R"({"success": true, "status": "ongoing", "turnSeconds": 30, "actions": [],
      "playerState": {"hp": 44, "energy": 23}})");
  const float itemClip = c->PlayerActor()->GetClipLength(UnitActionType::Item);
  const float retreatClip = c->PlayerActor()->GetClipLength(UnitActionType::Retreat);
  struct Case {
    const char* name;
    std::function<void()> act;
    std::string reply;
    std::vector<std::string> texts;
    double textAt;  // seconds from the answer to the first text; negative: none
    double doneAt;
  };
  const std::string answer = R"({"success": true, "message": "", "status": "ongoing", )";
  const std::vector<Case> cases = {
      {"energy",
       [c] { c->OnEnergyAction(); },
       answer + R"("word": "energy", "result": {"word": "energy", "energyAmount": 6}})",
       {"+6 EN"},
       0.3,
       0.8},
      {"stance",
       [c] { c->OnStanceAction(); },
       answer + R"("word": "stance", "result": {"word": "stance"}})",
       {std::string(kStanceLabel)},
       0.3,
       0.8},
      {"item",
       [c] { c->UseItem("item_tonic"); },
       answer + R"("word": "item", "result": {"word": "item"}})",
       {},
       -1.0,
       itemClip + 0.3},
      {"retreat",
       [c] { c->OnRetreat(); },
       R"({"success": true, "message": "", "result": "retreat"})",
       {},
       -1.0,
       retreatClip},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    TurnToThePlayer();
    c->combatTexts->ReleaseAll();
    c->statusBars->SetHp(100);
    c->statusBars->SetEnergy(10);
    NextBattleReply(test.reply);
    test.act();
    ASSERT_TRUE(RunUntil([] { return engine::WebRequest::InFlightCount() == 0; }));
    const float start = engine::Time::time();
    if (test.textAt >= 0) {
      EXPECT_NEAR(SecondsToFirstText(), test.textAt, 0.04);
    }
    // Played: the turn passes on, or after the retreat the result panel shows.
    const bool retreat = test.name == std::string("retreat");
    ASSERT_TRUE(RunUntil(
        [c, retreat] { return retreat ? c->resultPanel->activeSelf() : !c->actionTrack->HasPendingKey(); }));
    EXPECT_NEAR(engine::Time::time() - start, test.doneAt, 0.04);
    EXPECT_EQ(Texts(), test.texts);
    if (test.name == std::string("energy") || test.name == std::string("item")) {
      EXPECT_EQ(c->statusBars->energy, 23);
    }
    if (test.name == std::string("item")) {
      EXPECT_EQ(c->statusBars->hp, 44);
    }
  }
  // The retreat took the player off the field.
  player->Frame();
  EXPECT_FALSE(c->PlayerActor());
}

}  // namespace
