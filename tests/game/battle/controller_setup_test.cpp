/*
 * Checks how the battle controller turns a start reply into a standing scene: units, visuals,
 * panels, status bars, track icons and portraits. Some tests enter a sandbox stage, so that the
 * reply comes through the start request; others load the battle scene without a reply and pass
 * hand-written JSON to Setup. Setup may be called again on the same controller, and several tests
 * rely on it replacing the earlier units instead of adding to them. The rest cover entering the
 * scene twice, a second controller and the resync after a pause.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json/JsonUtility.h"
#include "engine/physics/Collider2D.h"
#include "sandbox/battle/BattleEndpoints.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/battle/BattleApiProtocol.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/PlayConstants.h"
#include "tessivane/battle/PortraitCapture.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tests/support/BattleFixture.h"

using namespace engine;
using namespace tessivane::battle;

namespace {

class ControllerSetupTest : public testing_support::BattleTest {
 protected:
  ControllerSetupTest() : BattleTest(testing_support::kEnteredBattle) {}
};

// Loads the definition by its id from the resource folder, so that expected positions come from
// the asset's own placement and not from numbers copied into the tests.
tessivane::core::BattleAsset* EnemyDefinition(std::string_view id) {
  return Resources::LoadKeyed<tessivane::core::BattleAsset>(kEnemyDefinitionFolder, id);
}

// Returns void because ASSERT_NE needs it. A missing rig ends only this helper, with a failure
// recorded, and the calling test goes on.
void ExpectDressedAs(GameObject* unit, const std::string& slot1, const std::string& slot2, const std::string& slot3,
                     const std::string& slot4) {
  auto* rig = unit->GetComponent<tessivane::appearance::CharacterRig>();
  ASSERT_NE(rig, nullptr) << unit->name;
  EXPECT_EQ(rig->outfitKey1, slot1) << unit->name;
  EXPECT_EQ(rig->outfitKey2, slot2);
  EXPECT_EQ(rig->outfitKey3, slot3);
  EXPECT_EQ(rig->outfitKey4, slot4);
}

TEST_F(ControllerSetupTest, TheOneEnemyStageStandsUpFromTheStartReply) {
  ASSERT_TRUE(EnterBattle(sandbox::kOneEnemyStage)) << startError;
  BattleController* c = controller();
  EXPECT_GT(c->BattleId(), 0);
  ASSERT_TRUE(c->Roster().playerData);
  EXPECT_EQ(c->Roster().playerData->name, "Orla");

  // The player's unit, dressed in the signed-in player's looks, with its hidden visual.
  ASSERT_TRUE(c->PlayerUnit());
  // The unit and its visual have separate spawn points; the visual waits at its own one, switched
  // off.
  EXPECT_EQ(c->PlayerUnit()->transform()->position(), BattleController::SpawnPoint0);
  EXPECT_EQ(c->PlayerActor()->key, kPlayerKey);
  ExpectDressedAs(c->PlayerUnit(), "costume_linen", "body_tall", "companion_fox", "aura_ember");
  ASSERT_TRUE(c->PlayerVisual());
  EXPECT_FALSE(c->PlayerVisual()->activeSelf());
  EXPECT_EQ(c->PlayerVisual()->transform()->position(), BattleController::SpawnPoint3);

  // The enemy in slot 0, tappable, with its panel; the other panels hidden.
  ASSERT_EQ(c->EnemyUnits().size(), 1u);
  GameObject* slime = c->EnemyUnit(kEnemySlotKey0);
  ASSERT_NE(slime, nullptr);
  EXPECT_EQ(c->FindActor(kEnemySlotKey0)->key, kEnemySlotKey0);
  // The enemy's place comes from its definition, while the player and allies stand at the
  // controller's fixed spawn points.
  EXPECT_EQ(slime->transform()->position(), EnemyDefinition("slime")->placementSlot0->position);
  EXPECT_NE(slime->GetComponent<Collider2D>(), nullptr);
  EXPECT_TRUE(c->enemyPanel0->IsShown());
  EXPECT_EQ(std::string(c->enemyPanel0->nameLabel->text()), "Slime");
  EXPECT_FALSE(c->enemyPanel1->IsShown());
  EXPECT_FALSE(c->allyPanel0->gameObject()->activeSelf());
  EXPECT_TRUE(c->AllyUnits().empty());

  // Bars, skill bar and track, switched off until the first turn.
  EXPECT_EQ(c->statusBars->hp, c->Roster().playerHp);
  EXPECT_GT(c->statusBars->maxHp, 0);
  EXPECT_FALSE(c->skillBar->GetSkill(0) == nullptr);
  EXPECT_FALSE(c->skillBar->interactable);
  EXPECT_FALSE(c->actionMenu->interactable);
  // The track already runs although the skill bar and the action menu take no input yet. Its icons
  // exist for empty slots too and are marked inactive, so Find on slot 1 gives an icon here and
  // not null.
  EXPECT_TRUE(c->actionTrack->running);
  EXPECT_TRUE(c->actionTrack->Find(kEnemySlotKey0)->active);
  EXPECT_FALSE(c->actionTrack->Find(kEnemySlotKey1)->active);
  EXPECT_EQ(c->Roster().selectedTarget, 0);

  // The player's portrait on the track.
  Sprite* portrait = c->actionTrack->Find(kPlayerKey)->image->sprite().get();
  ASSERT_NE(portrait, nullptr);
  EXPECT_FLOAT_EQ(portrait->rect().width, 68.0f);
  EXPECT_FLOAT_EQ(portrait->rect().height, 140.0f);

  // The start request's form, as the server received it.
  const auto forms = FormsTo(protocol::kBattleEndpointPath);
  ASSERT_FALSE(forms.empty());
  // The first field of the first form posted to the battle endpoint carries the command, so its
  // value alone shows that the start request came before other battle commands.
  EXPECT_EQ(forms[0].front().second, protocol::kStartCommand);
}

TEST_F(ControllerSetupTest, TheFullStageStandsThreeEnemiesAndTwoDressedAllies) {
  ASSERT_TRUE(EnterBattle(sandbox::kFullStage)) << startError;
  BattleController* c = controller();
  ASSERT_EQ(c->Roster().enemies.size(), 3u);
  ASSERT_EQ(c->Roster().allies.size(), 2u);
  // The slot keys in panel order, as strings for the look-ups and messages in the loop.
  const std::string slots[3] = {std::string(kEnemySlotKey0), std::string(kEnemySlotKey1),
                                std::string(kEnemySlotKey2)};
  for (int i = 0; i < 3; ++i) {
    const std::string& slot = slots[i];
    ASSERT_TRUE(c->EnemyUnits().count(slot)) << slot;
    EXPECT_TRUE(c->EnemyVisual(slot));
    EXPECT_FALSE(c->EnemyVisual(slot)->activeSelf());
    EXPECT_TRUE(c->actionTrack->Find(slot)->active);
    EXPECT_NE(c->actionTrack->Find(slot)->image->sprite().get(), nullptr);
  }
  for (SmoothGauge* panel :
       {c->enemyPanel0.get(), c->enemyPanel1.get(), c->enemyPanel2.get(), c->allyPanel0.get(), c->allyPanel1.get()})
    EXPECT_TRUE(panel->IsShown()) << panel->gameObject()->name;
  // Panels follow the order of the roster: allies[0] is shown in allyPanel0 and allies[1] in
  // allyPanel1.
  EXPECT_EQ(c->allyPanel0->UnitId(), c->Roster().allies[0].id);
  EXPECT_EQ(c->allyPanel1->UnitId(), c->Roster().allies[1].id);

  EXPECT_EQ(c->AllyUnit(0)->transform()->position(), BattleController::SpawnPoint1);
  EXPECT_EQ(c->AllyUnit(1)->transform()->position(), BattleController::SpawnPoint2);
  for (int i = 0; i < 2; ++i) {
    const AllyUnitData& ally = c->Roster().allies[static_cast<std::size_t>(i)];
    // An ally's key is the prefix followed by its index in the roster, and the track finds its
    // icon by that same key.
    EXPECT_EQ(c->FindActorByIndex(i)->key, std::string(kAllyKeyPrefix) + std::to_string(i));
    ExpectDressedAs(c->AllyUnit(i), ally.outfitSlot1, ally.outfitSlot2, ally.outfitSlot3, ally.outfitSlot4);
    EXPECT_FALSE(c->AllyVisual(i)->activeSelf());
    const TrackIcon* icon = c->actionTrack->Find(std::string(kAllyKeyPrefix) + std::to_string(i));
    EXPECT_TRUE(icon->active);
    EXPECT_NE(icon->image->sprite().get(), nullptr);
  }
}

TEST_F(ControllerSetupTest, TheSceneEnteredAgainDoesNotReplayTheBattle) {
  ASSERT_TRUE(EnterBattle(sandbox::kOneEnemyStage)) << startError;
  const int first = controller()->BattleId();
  // Loads the scene directly, with no new start request. The first battle's reply was used up by
  // the first entry, so the new controller stays NotSetUp and logs a warning.
  SceneManager::LoadScene(std::string(kBattleScene));
  player->RunFrames(3);
  ASSERT_TRUE(controller());
  EXPECT_NE(controller()->BattleId(), first);
  EXPECT_EQ(controller()->State(), BattleState::NotSetUp);
  EXPECT_TRUE(log.Contains(LogType::Warning, kNoStartReplyWarning));
}

TEST_F(ControllerSetupTest, SettingUpAgainLeavesOneSetOfUnitsAndFreesOldPortraits) {
  ASSERT_TRUE(EnterBattle(sandbox::kFullStage)) << startError;
  BattleController* c = controller();
  // Counted after the first set-up. The reply below has the same three enemies and two allies, so
  // an equal count later means that each new set of portraits replaced the old one.
  const int portraits = PortraitCapture::Instance->HeldPortraits();
  const BattleSetupReply again = Read<BattleSetupReply>(
      R"({"success": true, "battleId": 5, "player": {"name": "Hero", "level": 3,
          "stats": {"maxHp": 100, "maxEnergy": 60, "speed": 10}, "hp": 100, "energy": 20},
        "enemies": [
          {"definitionId": "slime", "name": "Slime", "slotKey": "foe0", "stats": {"maxHp": 60}, "hp": 60},
          {"definitionId": "slime", "name": "Slime", "slotKey": "foe1", "stats": {"maxHp": 60}, "hp": 60},
          {"definitionId": "slime", "name": "Slime", "slotKey": "foe2", "stats": {"maxHp": 60}, "hp": 60}],
        "allies": [{"id": "a0", "name": "Ally", "stats": {"maxHp": 50, "speed": 9}, "hp": 40},
                   {"id": "a1", "name": "Ally", "stats": {"maxHp": 50, "speed": 9}, "hp": 40}]})");
  c->Setup(again);
  c->Setup(again);
  // Lets the destruction of the replaced units take effect; before that they could still be found
  // and counted.
  player->Frame();
  EXPECT_EQ(PortraitCapture::Instance->HeldPortraits(), portraits);
  EXPECT_EQ(static_cast<int>(FindObjectsOfType<UnitActor>().size()), 1 + 3 + 2);
}

// Set-up from replies written out in the records' member names.
TEST_F(ControllerSetupTest, ARepliesMissingAlliesOddSlotsAndAThirdAllyAreSetUpSoundly) {
  // No start reply is waiting here, so the controller wakes without a battle and the test can call
  // Setup itself.
  SceneManager::LoadScene(std::string(kBattleScene));
  player->RunFrames(2);
  BattleController* c = controller();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->State(), BattleState::NotSetUp);
  // A fragment, not a whole object: both replies below splice it in after their battleId. Its 90
  // maxHp and speed of 12 are the values looked for on the bars and the track.
  const std::string playerJson =
      R"("player": {"name": "Vin", "colourKey": "north", "colourHtml": "#FF0000", "outfitSlot2": "",
         "outfitSlot1": "", "outfitSlot3": "", "outfitSlot4": "", "level": 3,
         "stats": {"maxHp": 90, "maxEnergy": 40, "power": 1, "speed": 12}, "hp": 70, "energy": 10,
         "skills": [{"skillId": "skill_spark", "energyCost": 15, "cooldown": 1}], "statuses": []})";
  // The reply has no "allies" member at all, which must read as an empty list, and its enemy names
  // a slot that matches no panel.
  auto noAllies = JsonUtility::FromJson<BattleSetupReply>(
      R"({"success": true, "message": "", "battleId": 77, )" + playerJson +
      R"(, "enemies": [{"definitionId": "slime", "name": "Slime", "slotKey": "elsewhere", "level": 1,
                        "stats": {"maxHp": 30, "speed": 4}, "hp": 30}]})");
  ASSERT_TRUE(noAllies);
  c->Setup(*noAllies);
  EXPECT_EQ(c->BattleId(), 77);
  EXPECT_EQ(c->State(), BattleState::Busy);
  EXPECT_TRUE(c->Roster().allies.empty());
  EXPECT_FALSE(c->enemyPanel0->IsShown());  // a slot key none of the three gets no panel
  // Placed by slot 0's placement.
  EXPECT_EQ(c->EnemyUnit("elsewhere")->transform()->position(), EnemyDefinition("slime")->placementSlot0->position);
  EXPECT_EQ(c->statusBars->maxHp, 90);
  EXPECT_EQ(c->actionTrack->Find(kPlayerKey)->speed, 12);

  const std::string ally = R"({"id": "a{}", "name": "Ally {}", "colourKey": "", "colourHtml": "", "outfitSlot2": "",
      "outfitSlot1": "", "outfitSlot3": "", "outfitSlot4": "", "level": 2, "stats": {"maxHp": 50, "speed": 9},
      "hp": 40, "energy": 5})";
  auto allyText = [&](int i) {
    std::string text = ally;
    // Replaces each "{}" until none is left, so allyText(2) gives the id "a2" and the name "Ally
    // 2". It ends because the inserted digits hold no braces.
    for (std::size_t at; (at = text.find("{}")) != std::string::npos;) text.replace(at, 2, std::to_string(i));
    return text;
  };
  auto threeAllies = JsonUtility::FromJson<BattleSetupReply>(R"({"success": true, "battleId": 78, )" + playerJson +
                                                             R"(, "enemies": [], "allies": [)" + allyText(0) + "," +
                                                             allyText(1) + "," + allyText(2) + "]}");
  ASSERT_TRUE(threeAllies);
  c->Setup(*threeAllies);
  ASSERT_EQ(c->AllyUnits().size(), 3u);
  // The player and three allies. The enemy from the set-up before is gone, as this reply lists
  // none.
  ASSERT_EQ(c->Actors().size(), 1u + 3u);
  // There are places for two allies, so the third shares SpawnPoint2 with the second. It also
  // takes over the second panel, but gets no icon on the track.
  EXPECT_EQ(c->AllyUnit(2)->transform()->position(), BattleController::SpawnPoint2);
  EXPECT_EQ(c->FindActorByIndex(2)->key, std::string(kAllyKeyPrefix) + "2");
  EXPECT_EQ(c->allyPanel1->UnitId(), "a2");  // the last one shown
  EXPECT_EQ(c->allyPanel0->current, 40);
  EXPECT_EQ(c->actionTrack->Find(kAllyKey1)->speed, 9);
  EXPECT_EQ(c->actionTrack->Find(std::string(kAllyKeyPrefix) + "2"), nullptr);

  auto refused = JsonUtility::FromJson<BattleSetupReply>(R"({"success": false, "message": "no battle"})");
  c->Setup(*refused);
  EXPECT_TRUE(log.Contains(LogType::Error, std::string(kSetupFailedPrefix) + "no battle"));
  // A refused reply logs its message and leaves the battle already set up in place, here number
  // 78.
  EXPECT_EQ(c->BattleId(), 78);
}

TEST_F(ControllerSetupTest, ASecondControllerGoesAndPauseOrFocusAskForAResync) {
  SceneManager::LoadScene(std::string(kBattleScene));
  player->RunFrames(2);
  BattleController* c = controller();
  // Held as a Ref so that it tests false once the second controller has removed its object.
  Ref<GameObject> second = GameObject::Create("Second");
  second->AddComponent<BattleController>();
  player->Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(controller(), c);
  // The callbacks are called directly, as the platform would. Losing focus or going into a pause
  // asks for nothing; coming back from the pause sets the flag, and the next frame clears it.
  c->OnApplicationFocus(false);
  EXPECT_FALSE(c->ResyncPending());
  c->OnApplicationPause(true);
  EXPECT_FALSE(c->ResyncPending());
  c->OnApplicationPause(false);
  EXPECT_TRUE(c->ResyncPending());
  player->Frame();
  EXPECT_FALSE(c->ResyncPending());
}

}  // namespace
