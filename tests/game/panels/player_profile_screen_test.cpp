// The player profile screen against the sandbox: what it reads of the player-data store, the badge of
// each rank title, the character it makes and destroys, and the statistics request with its replies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/panels/ProfilePrefabs.h"
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "sandbox/panels/ProfileEndpoints.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/request/RequestTexts.h"
#include "tessivane/screens/lists/AffiliationRules.h"
#include "tessivane/screens/panels/PlayerProfileScreen.h"
#include "tessivane/screens/panels/ProfileProtocol.h"
#include "tessivane/screens/panels/ProfileScreenTexts.h"
#include "tessivane/screens/panels/ProfileTexts.h"
#include "tests/game/panels/ProfileFixture.h"

namespace {

using engine::LogType;
using nlohmann::json;
using tessivane::panels::PlayerProfileScreen;
namespace core = tessivane::core;
namespace panels = tessivane::panels;

const std::string kStatsPath(panels::protocol::kProfileStatsPath);

// Most tests open the screen and read its labels after the statistics reply has arrived. Others
// change the store and call a single method of the open screen again, which tests that step
// without a new request.
class PlayerProfileScreenTest : public profile_testing::ProfileServicesTest {
 protected:
  // Settles before returning, so the statistics exchange is finished and the labels can be read at
  // once. A scripted reply therefore has to be in place before this call.
  PlayerProfileScreen* Open() {
    engine::Ref<engine::GameObject> opened = popups.host->Open(
        engine::Prefab(std::string(content::panels::kPlayerProfileScreenPrefab)));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(Settle());
    return opened ? opened->GetComponent<PlayerProfileScreen>() : nullptr;
  }
  void ScriptStats(const std::string& body) {
    server->Script("POST", kStatsPath,
                   sandbox::ScriptedReply::Respond(sandbox::Reply::Text(body, "application/json")));
  }
  // Three counts and then four rates: battles, wins, losses, win rate, loss rate, skill rate and
  // item rate. Expected lists must keep this order.
  static std::vector<std::string> StatLabels(const PlayerProfileScreen& screen) {
    return {Text(screen.countLabel1), Text(screen.countLabel2), Text(screen.countLabel3), Text(screen.rateLabel1),
            Text(screen.rateLabel2),  Text(screen.rateLabel3),  Text(screen.rateLabel4)};
  }
  // The dash is what the seven labels hold before any statistics are written to them, so finding
  // it again means that the reply changed nothing.
  static std::vector<std::string> Unchanged() { return {"-", "-", "-", "-", "-", "-", "-"}; }
};

TEST_F(PlayerProfileScreenTest, ShowFillsTheProfileAndTheServersStatistics) {
  // Chosen so that the label needs a thousands separator and the bar a fraction: 12345 of 20000 is
  // 0.61725.
  SetPlayer({{"levelProgress", 12345}, {"levelProgressTarget", 20000}});
  PlayerProfileScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Text(screen->nameLabel), "Orla");
  EXPECT_EQ(Text(screen->idLabel), "ID: 1001");
  EXPECT_EQ(Text(screen->levelLabel), "7");
  EXPECT_EQ(Text(screen->expLabel), "12,345");
  EXPECT_FLOAT_EQ(screen->expBar->value(), 12345.0f / 20000.0f);
  // The fixture player is in the second stage, first branch.
  EXPECT_EQ(SpriteName(screen->badgeImage->sprite()), core::kStatusText4);
  EXPECT_TRUE(Shown(screen->specialOnObject));
  EXPECT_FALSE(Shown(screen->specialOffObject));
  EXPECT_FALSE(Shown(screen->affiliationPrompt));  // level 7

  // The server's rule: win and loss rates are shares of the battles.
  EXPECT_EQ(StatLabels(*screen),
            (std::vector<std::string>{"1240", "930", "310", "75.0%", "25.0%", "62.5%", "18.4%"}));
  // One request per showing, which names the player by the session alone.
  const std::vector<sandbox::Fields> forms = FormsTo(kStatsPath);
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0], (sandbox::Fields{{std::string(core::protocol::kSessionField),
                                        std::string(testing_support::kFixtureSession)}}));
}

// The values differ from each other, so two members read in the wrong order would show. Rates are
// rounded to one decimal, 66.66 to 66.7% and 33.34 to 33.3%, and a rate sent as a whole number,
// such as 0 or 100, is accepted too.
TEST_F(PlayerProfileScreenTest, ReadsTheStatisticsUnderTheirWireNames) {
  ScriptStats(R"({"success": true, "message": "", "stats": {"battles": 3, "wins": 2, "losses": 1,
                  "winRate": 66.66, "lossRate": 33.34, "skillRate": 0, "itemRate": 100}})");
  PlayerProfileScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(StatLabels(*screen), (std::vector<std::string>{"3", "2", "1", "66.7%", "33.3%", "0.0%", "100.0%"}));
}

TEST_F(PlayerProfileScreenTest, FailedStatisticsAreLoggedAndChangeNoLabel) {
  struct Case {
    const char* name;
    std::string body;
    std::string logged;
  };
  // A refusal logs the server's message and an unreadable body logs a fixed prefix. The last reply
  // is valid JSON with 9 battles but has no success member, so it counts as failed and the 9 is
  // not shown.
  const std::vector<Case> cases = {
      {"refused", R"({"success": false, "message": "Statistics are resting."})", "Statistics are resting."},
      {"unreadable", "<html>busy</html>", std::string(core::kLogUnreadablePrefix)},
      {"no success", R"({"stats": {"battles": 9}})", std::string(panels::kProfileStatsLabel)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->ClearScripts();
    ScriptStats(c.body);
    // Emptied for each case, so that the error found below belongs to this case's reply.
    log.Clear();
    PlayerProfileScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(StatLabels(*screen), Unchanged());
    EXPECT_TRUE(log.Contains(LogType::Error, c.logged));
    EXPECT_EQ(Text(screen->nameLabel), "Orla");  // the store's part is there all the same
  }
}

TEST_F(PlayerProfileScreenTest, ADeadServerIsLoggedAndChangesNoLabel) {
  server->Script("POST", kStatsPath, sandbox::ScriptedReply::DropConnection());
  PlayerProfileScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(StatLabels(*screen), Unchanged());
  EXPECT_TRUE(log.Contains(LogType::Error, std::string(core::kLogTransportPrefix)));
}

// With no record for the player the server answers with zeros and not with a failure. The labels
// change from dashes to numbers, and the rates are 0.0% although there are no battles to divide
// by.
TEST_F(PlayerProfileScreenTest, APlayerWithoutRecordedBattlesGetsZeros) {
  server->SetDocument(sandbox::kPanelsProfileStats, json::object());
  PlayerProfileScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(StatLabels(*screen), (std::vector<std::string>{"0", "0", "0", "0.0%", "0.0%", "0.0%", "0.0%"}));
}

TEST_F(PlayerProfileScreenTest, PromptFlagObjectsAndBarFollowTheStore) {
  struct Case {
    const char* name;
    int level, stage, special, progress, progressMax;
    std::string affiliation;
    bool prompt, specialOn;
    float bar;
  };
  // The prompt needs level 20, stage 1 and an empty affiliation text. Level 19 is one short, level
  // 25 at stage 0 fails on the stage, and the none text counts as a choice already made. A special
  // flag of 2 counts as off, just like 0.
  const std::vector<Case> cases = {
      {"level 19", 19, 1, 0, 50, 100, "", false, false, 0.5f},
      {"level 20 may choose", 20, 1, 1, 0, 100, "", true, true, 0.0f},
      {"an affiliation", 20, 1, 0, 0, 100, "river", false, false, 0.0f},
      {"the none text", 30, 1, 0, 0, 100, std::string(tessivane::lists::kAffiliationNoneText), false, false, 0.0f},
      {"stage one", 25, 0, 2, 0, 100, "", false, false, 0.0f},
      {"nothing needed", 20, 1, 1, 40, 0, "", true, true, 0.0f},
      {"over the need: the bar stops at its end", 5, 0, 0, 150, 100, "", false, false, 1.0f},
  };
  PlayerProfileScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().level = c.level;
    store().statusA = c.stage;
    store().flagA = c.special;
    store().levelProgress = c.progress;
    store().levelProgressTarget = c.progressMax;
    store().counterText = c.affiliation;
    // Fills the labels again from the changed store, so one open screen serves all the cases.
    screen->FillProfile();
    EXPECT_EQ(Shown(screen->affiliationPrompt), c.prompt);
    EXPECT_EQ(Shown(screen->specialOnObject), c.specialOn);
    EXPECT_EQ(Shown(screen->specialOffObject), !c.specialOn);
    EXPECT_FLOAT_EQ(screen->expBar->value(), c.bar);
  }
  // The screen hands the bar the unclamped share; the bar keeps to its range.
  EXPECT_FLOAT_EQ(PlayerProfileScreen::ExpBarValue(150, 100), 1.5f);
  // A target of 0 gives an empty bar instead of a division by zero.
  EXPECT_FLOAT_EQ(PlayerProfileScreen::ExpBarValue(150, 0), 0.0f);
}

TEST_F(PlayerProfileScreenTest, EachRankTitleShowsItsBadge) {
  struct Case {
    int stage, branch, finalStage, finalBranch;
    std::string_view badge;
  };
  // A final stage of 1 decides first: its branch picks the badge, whatever the first stage is, as
  // the first and the last case show. Without it, stage 1 picks by its own branch, and stage 0
  // gives kStatusText3.
  const std::vector<Case> cases = {
      {1, 1, 1, 1, core::kStatusText2}, {1, 1, 1, 2, core::kStatusText1}, {1, 1, 0, 0, core::kStatusText4},
      {1, 2, 0, 0, core::kStatusText5}, {0, 1, 0, 0, core::kStatusText3}, {0, 1, 1, 1, core::kStatusText2},
  };
  PlayerProfileScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.badge));
    store().statusA = c.stage;
    store().statusB = c.branch;
    store().statusC = c.finalStage;
    store().statusD = c.finalBranch;
    screen->ShowBadge();
    EXPECT_EQ(SpriteName(screen->badgeImage->sprite()), c.badge);
  }
  // A title that is not known falls back to the badge of stage 0, so the image is never left
  // without a choice.
  EXPECT_EQ(PlayerProfileScreen::BadgeForTitle("some other title"), core::kStatusText3);
}

TEST_F(PlayerProfileScreenTest, MakesTheDressedCharacterAndDestroysItOnClose) {
  PlayerProfileScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->character);
  engine::GameObject* character = screen->character.get();
  // Kept beside the raw pointer because the reference turns false when the character is destroyed,
  // which is checked after the second showing.
  const engine::Ref<engine::GameObject> first = screen->character;
  // The character stands at the top of the scene and not under the screen. Destroying the screen
  // does not take it along by itself, so the screen has to destroy it explicitly.
  EXPECT_EQ(character->transform()->parent(), nullptr);
  // At the prefab's place for it.
  EXPECT_EQ(character->transform()->position(),
            engine::Vector3(screen->characterPosition.x, screen->characterPosition.y, 0.0f));
  // Width and height are reduced to 0.9 while the depth keeps its full scale.
  EXPECT_EQ(character->transform()->localScale(), engine::Vector3(0.9f, 0.9f, 1.0f));
  ASSERT_TRUE(screen->characterRig);
  EXPECT_EQ(screen->characterRig->variantText, "north");
  EXPECT_EQ(screen->characterRig->outfitKey1, "costume_linen");
  EXPECT_EQ(screen->characterRig->outfitKey4, "aura_ember");

  // Showing again replaces the character rather than leaving one behind.
  screen->Show();
  EXPECT_TRUE(Settle());
  // The old character must be gone before the new one is looked at; otherwise two would stand in
  // the same place.
  EXPECT_FALSE(first);
  engine::Ref<engine::GameObject> second = screen->character;
  ASSERT_TRUE(second);
  // One request from opening the screen and one from showing it again.
  EXPECT_EQ(FormsTo(kStatsPath).size(), 2u);

  engine::Ref<engine::GameObject> root = screen->gameObject();
  popups.host->Close();
  // Lets the destruction of the screen and its character take effect before the references are
  // read.
  player->Frame();
  EXPECT_FALSE(second);
  EXPECT_FALSE(root);
}

TEST_F(PlayerProfileScreenTest, WithoutACharacterPrefabItLogsAndShowsNone) {
  PlayerProfileScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  screen->Close();
  player->Frame();
  screen = Open();
  ASSERT_NE(screen, nullptr);
  // A name that is not registered, set once the opened screen already has its character.
  // SpawnCharacter is then called directly.
  screen->characterPrefab = engine::Prefab("Panels/NoSuchCharacter");
  engine::Ref<engine::GameObject> before = screen->character;
  screen->SpawnCharacter();
  EXPECT_TRUE(log.Contains(LogType::Error, panels::kProfileNoCharacterPrefabError));
  // The check for the prefab comes before the old character is removed, so a failed attempt leaves
  // the present one standing.
  EXPECT_EQ(screen->character.get(), before.get());
}

TEST_F(PlayerProfileScreenTest, SceneWiringOperations) {
  PlayerProfileScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  screen->ShowSpecialFlag(1);
  EXPECT_TRUE(Shown(screen->specialOnObject));
  screen->ShowSpecialFlag(2);
  EXPECT_FALSE(Shown(screen->specialOnObject));
  EXPECT_TRUE(Shown(screen->specialOffObject));
  // Level and stage now allow the prompt, so the text passed in decides alone: empty shows it and
  // "stone" hides it.
  store().level = 20;
  store().statusA = 1;
  screen->UpdateAffiliationPrompt("");
  EXPECT_TRUE(Shown(screen->affiliationPrompt));
  screen->UpdateAffiliationPrompt("stone");
  EXPECT_FALSE(Shown(screen->affiliationPrompt));

  engine::GameObject* child = engine::GameObject::Create("Sprite", screen->transform());
  auto* renderer = child->AddComponent<engine::SpriteRenderer>();
  renderer->sortingOrder = 5;
  engine::GameObject* hidden = engine::GameObject::Create("Hidden", screen->transform());
  auto* hiddenRenderer = hidden->AddComponent<engine::SpriteRenderer>();
  // Switched off before the orders are raised, to show that inactive children are passed over.
  hidden->SetActive(false);
  screen->RaiseSortingOrders();
  // 1000 is added to the order the renderer had, 5, so the drawing order among the children is
  // kept. The hidden one stays at its default of 0.
  EXPECT_EQ(renderer->sortingOrder, 1005);
  EXPECT_EQ(hiddenRenderer->sortingOrder, 0);
}

// Commas start at four digits and the minus sign is not counted as one, so -1000 gives "-1,000".
// INT32_MIN is tested because its positive counterpart does not fit into 32 bits, so simply
// negating it would overflow. A rate that is not a number is shown as 0.0%.
TEST(ProfileTexts, GroupedNumbersAndRates) {
  EXPECT_EQ(panels::FormatGroupedNumber(0), "0");
  EXPECT_EQ(panels::FormatGroupedNumber(999), "999");
  EXPECT_EQ(panels::FormatGroupedNumber(1000), "1,000");
  EXPECT_EQ(panels::FormatGroupedNumber(1234567), "1,234,567");
  EXPECT_EQ(panels::FormatGroupedNumber(-1000), "-1,000");
  EXPECT_EQ(panels::FormatGroupedNumber(INT32_MIN), "-2,147,483,648");
  EXPECT_EQ(panels::FormatRate(52.5f), "52.5%");
  EXPECT_EQ(panels::FormatRate(std::numeric_limits<float>::quiet_NaN()), "0.0%");
}

}  // namespace
