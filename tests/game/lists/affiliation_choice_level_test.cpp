// The affiliation choice panel and the level panel with their requests, and the sandbox's rules for
// joining, leaving and levelling up, against the sandbox.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/platform/TextCase.h"
#include "tessivane/core/data/StoreProtocol.h"
#include "tessivane/screens/lists/AffiliationChoicePanel.h"
#include "tessivane/screens/lists/AffiliationCommon.h"
#include "tessivane/screens/lists/AffiliationLevelPanel.h"
#include "tessivane/screens/lists/AffiliationPanel.h"
#include "tessivane/screens/lists/AffiliationProtocol.h"
#include "tests/game/lists/AffiliationFixture.h"
#include "tests/support/SandboxFixture.h"

using namespace engine;
using namespace tessivane::core;
using namespace tessivane::lists;
using nlohmann::json;

namespace {

namespace wire = tessivane::lists::protocol;
const std::string kSession(testing_support::kFixtureSession);
const std::string kChoicePath(wire::kAffiliationChoicePath);
const std::string kLevelUpPath(wire::kAffiliationLevelUpPath);

// Sends the body exactly as given under a JSON content type, so it can also carry text that does
// not parse, as the unreadable case below needs.
sandbox::ScriptedReply JsonReply(std::string body) {
  return sandbox::ScriptedReply::Respond(sandbox::Reply::Text(std::move(body), "application/json"));
}

// Opens the choice panel from its prefab through the popup host, so its buttons are wired as on
// the real screen and the tests can click them instead of calling the handlers.
class AffiliationChoiceTest : public testing_support::AffiliationTest {
 protected:
  AffiliationChoicePanel* OpenChoice() {
    return popups.Open<AffiliationChoicePanel>(content::lists::kAffiliationChoicePanelPrefab);
  }
  // Reads the five marks in button order. Comparing the whole list proves both that the right mark
  // is on and that no other one was left on.
  static std::vector<bool> Highlights(const AffiliationChoicePanel& panel) {
    return {Shown(panel.kindHighlight1), Shown(panel.kindHighlight2), Shown(panel.kindHighlight3),
            Shown(panel.kindHighlight4), Shown(panel.kindHighlight5)};
  }
};

// Separates what a show resets from what it keeps: the page and the marks go back to the start,
// while selectedKind stays.
TEST_F(AffiliationChoiceTest, ShowStartsOnTheIntroWithNothingMarkedAndKeepsTheSelection) {
  SetAffiliation(nullptr, 0, 0);
  AffiliationChoicePanel* panel = OpenChoice();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Shown(panel->introPage));
  EXPECT_FALSE(Shown(panel->choicePage));
  EXPECT_FALSE(Shown(panel->detailPanel));
  EXPECT_FALSE(Shown(panel->confirmBox));
  EXPECT_EQ(Highlights(*panel), std::vector<bool>(5, false));

  panel->ShowChoices();
  EXPECT_FALSE(Shown(panel->introPage));
  EXPECT_TRUE(Shown(panel->choicePage));
  // The second button stands for "ember", the value that is expected to survive the second Show
  // below.
  panel->kindButton2->onClick.Invoke();
  panel->Show();
  EXPECT_TRUE(Shown(panel->introPage));
  EXPECT_EQ(Highlights(*panel), std::vector<bool>(5, false));
  EXPECT_EQ(panel->selectedKind, "ember") << "the selection outlives a show";
}

TEST_F(AffiliationChoiceTest, EachKindButtonSelectsItsKindAndShowsItsNameAndDescription) {
  AffiliationChoicePanel* panel = OpenChoice();
  ASSERT_NE(panel, nullptr);
  panel->ShowChoices();
  // The order matters: the loop uses one index for the button, the kind, the mark and the
  // description, so these must line up with kAffiliationKinds and kAffiliationDescriptions.
  const Ref<Button> buttons[] = {panel->kindButton1, panel->kindButton2, panel->kindButton3, panel->kindButton4,
                                 panel->kindButton5};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i + 1);
    buttons[i]->onClick.Invoke();
    const std::string kind(kAffiliationKinds[static_cast<std::size_t>(i)]);
    EXPECT_EQ(panel->selectedKind, kind);
    std::vector<bool> expected(5, false);
    expected[static_cast<std::size_t>(i)] = true;
    EXPECT_EQ(Highlights(*panel), expected);
    EXPECT_TRUE(Shown(panel->detailPanel));
    EXPECT_EQ(panel->nameLabel->text(), TextCase::ToUpper(kind));
    EXPECT_EQ(panel->descriptionLabel->text(), kAffiliationDescriptions[i]);
  }
  // The loop leaves the fifth mark on, so five unlit marks here prove that an unknown kind clears
  // the old mark rather than leaving it.
  panel->Select("lake");
  EXPECT_EQ(Highlights(*panel), std::vector<bool>(5, false)) << "a text that names no kind marks none";
  EXPECT_EQ(panel->descriptionLabel->text(), "");
  // Kinds are matched with their case: "River" finds no description although "river" is a kind.
  EXPECT_EQ(AffiliationChoicePanel::Describe("River"), "");
}

TEST_F(AffiliationChoiceTest, ChooseDoesNothingBeforeASelectionAndCancelSendsNothing) {
  AffiliationChoicePanel* panel = OpenChoice();
  ASSERT_NE(panel, nullptr);
  panel->chooseButton->onClick.Invoke();
  EXPECT_FALSE(Shown(panel->confirmBox));
  // The empty text is set outright and AskConfirm is called directly, so the guard is shown to sit
  // in AskConfirm and not just in the button.
  panel->selectedKind = "";
  panel->AskConfirm();
  EXPECT_FALSE(Shown(panel->confirmBox));

  panel->Select("gale");
  panel->chooseButton->onClick.Invoke();
  EXPECT_TRUE(Shown(panel->confirmBox));
  EXPECT_EQ(panel->confirmLabel->text(), "Join GALE? You can leave again later.");
  panel->confirmNoButton->onClick.Invoke();
  EXPECT_FALSE(Shown(panel->confirmBox));
  // Lets any request that was sent by mistake reach the server before the record is checked for
  // being empty.
  Settle();
  EXPECT_TRUE(server->RequestsTo(kChoicePath).empty());
}

// Follows a join from the confirm button to the follow-up popup: the request goes out, both stores
// are fetched again, and then the affiliation panel opens with the new data.
TEST_F(AffiliationChoiceTest, AChoiceJoinsRefreshesTheStoresAndOpensTheAffiliationPanel) {
  SetAffiliation(nullptr, 0, 12);
  AffiliationChoicePanel* panel = OpenChoice();
  ASSERT_NE(panel, nullptr);
  panel->Select("stone");
  panel->AskConfirm();
  panel->confirmYesButton->onClick.Invoke();
  EXPECT_FALSE(Shown(panel->confirmBox));
  EXPECT_TRUE(Loading());
  // The follow-up opens last, so once its name is current the requests checked below have all been
  // made.
  ASSERT_TRUE(RunUntil([&] { return popups.CurrentName() == "AffiliationPanel(Clone)"; }));
  EXPECT_FALSE(Loading());
  EXPECT_EQ(FormsTo(kChoicePath), (std::vector<sandbox::Fields>{{{"session", kSession}, {"kind", "stone"}}}));
  const std::vector<std::string> paths = Paths();
  // Guards the iterator arithmetic below, since end() - 4 is undefined on a shorter list.
  ASSERT_GE(paths.size(), 4u);
  // Looks at the last four requests alone, because opening the scene may have made others before
  // them.
  EXPECT_EQ(std::vector<std::string>(paths.end() - 4, paths.end()),
            (std::vector<std::string>{kChoicePath, std::string(tessivane::core::protocol::kPlayerDataPath),
                                      std::string(tessivane::core::protocol::kKeyDetailsPath),
                                      std::string(tessivane::core::protocol::kItemDetailsPath)}));
  EXPECT_EQ(ServerPlayer()["counter"], (json{{"text", "stone"}, {"value", 0}}));
  // The server's record and the client's store are checked apart: the first shows that the join
  // was accepted, the second that the refresh brought it back.
  EXPECT_EQ(PlayerDataStore::Instance->counterText, "stone");
  auto* member = popups.host->currentPopup->GetComponent<tessivane::lists::AffiliationPanel>();
  ASSERT_NE(member, nullptr);
  // A fresh member starts at level 0, and seeing it here shows that the panel drew from the
  // refreshed store.
  EXPECT_EQ(member->levelLabel->text(), "0");
  EXPECT_TRUE(log.Contains(LogType::Debug, "Affiliation choice: reply: "));
}

// Sets two kinds of failure side by side. A refusal is still an answer, so the panel goes on to
// the follow-up, while a lost connection ends the flow with a log line and leaves the choice panel
// open.
TEST_F(AffiliationChoiceTest, ARefusedChoiceStillOpensTheFollowUpAndATransportFailureOnlyLogs) {
  SetAffiliation("river", 4, 0);
  AffiliationChoicePanel* panel = OpenChoice();
  ASSERT_NE(panel, nullptr);
  panel->Select("shade");
  panel->AskConfirm();
  panel->confirmYesButton->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return popups.CurrentName() == "AffiliationPanel(Clone)"; }));
  EXPECT_EQ(ServerPlayer()["counter"], (json{{"text", "river"}, {"value", 4}})) << "a member cannot join another";

  panel = OpenChoice();
  ASSERT_NE(panel, nullptr);
  server->Script("POST", kChoicePath, sandbox::ScriptedReply::DropConnection());
  panel->Select("shade");
  panel->AskConfirm();
  // Counted just before the click, so an equal count afterwards proves that the failed request
  // started no refresh.
  const std::size_t fetches = server->RequestsTo(tessivane::core::protocol::kPlayerDataPath).size();
  log.Clear();
  panel->confirmYesButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(log.Contains(LogType::Error, "Affiliation choice: request failed: "));
  EXPECT_EQ(popups.CurrentName(), "AffiliationChoice(Clone)") << "nothing opened";
  EXPECT_EQ(PopupMessage(), "") << "nothing shown to the player";
  EXPECT_FALSE(Loading());
  EXPECT_EQ(server->RequestsTo(tessivane::core::protocol::kPlayerDataPath).size(), fetches) << "no refresh";
}

class AffiliationLevelTest : public testing_support::AffiliationTest {
 protected:
  AffiliationLevelPanel* OpenLevel() {
    return popups.Open<AffiliationLevelPanel>(content::lists::kAffiliationLevelPanelPrefab);
  }
};

// Walks the cost limits from both sides. At level 0 the next level costs 5, so 4 points hide the
// upgrade button and 5 show it; at level 4 the cost is 100 and 99 points fall short; at level 9
// exactly 800 are enough. Level -1 has no cost entry, so the button stays hidden although 50
// points are there.
TEST_F(AffiliationLevelTest, ShowsBothLevelsTheirBonusesAndTheCostAndOffersTheUpgradeWhenThePointsCoverIt) {
  struct Case {
    int level;
    int points;
    std::string cost;
    bool upgrade;
  };
  for (const Case& c : {Case{0, 4, "Cost: 5 points", false}, Case{0, 5, "Cost: 5 points", true},
                        Case{4, 99, "Cost: 100 points", false}, Case{9, 800, "Cost: 800 points", true},
                        Case{-1, 50, std::string(kAffiliationNoNextLevelText), false}}) {
    SCOPED_TRACE(std::to_string(c.level) + " with " + std::to_string(c.points));
    SetAffiliation("river", c.level, c.points);
    AffiliationLevelPanel* panel = OpenLevel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(popups.CurrentName(), "AffiliationLevel(Clone)");
    EXPECT_EQ(SpriteName(panel->emblemImage), "river");
    EXPECT_EQ(panel->nameLabel->text(), "RIVER AFFILIATION");
    EXPECT_EQ(panel->pointsLabel->text(), std::to_string(c.points) + " points");
    EXPECT_EQ(panel->levelLabel->text(), "Level " + std::to_string(c.level));
    EXPECT_EQ(panel->nextLevelLabel->text(), "Next: level " + std::to_string(c.level + 1));
    // The expected text comes from the same function the bonus table test pins down with literal
    // strings, so this checks which kind and levels the panel passes and not the format.
    EXPECT_EQ(panel->bonusLabel->text(), FormatAffiliationBonus("river", c.level));
    EXPECT_EQ(panel->nextBonusLabel->text(), FormatAffiliationBonus("river", c.level + 1));
    EXPECT_EQ(panel->costLabel->text(), c.cost);
    EXPECT_EQ(Shown(panel->upgradeButton), c.upgrade);
    panel->AskConfirm();
    // The question depends on the level and not on the points: with 99 points at level 4 the
    // button is hidden, yet a direct AskConfirm still shows the box.
    EXPECT_EQ(Shown(panel->confirmBox), c.level >= 0) << "no question without a cost for the next level";
  }
}

// A level panel has nothing to offer at level 10, so opening it must end with the info card in its
// place and no level panel left in the scene.
TEST_F(AffiliationLevelTest, AtTheHighestLevelOnlyTheMaxLevelPopupOpens) {
  SetAffiliation("ember", 10, 900);
  // Opens through the host itself and holds a Ref, because the panel is expected to be gone by the
  // time it is checked; the Ref then tests false.
  Ref<GameObject> opened = popups.host->Open(Prefab(std::string(content::lists::kAffiliationLevelPanelPrefab)));
  player->Frame();
  EXPECT_FALSE(opened) << "the level panel was closed";
  EXPECT_EQ(popups.CurrentName(), "AffiliationInfo(Clone)");
  EXPECT_EQ(FindObjectsOfType<AffiliationLevelPanel>().size(), 0u);
}

// Traces one paid level: 60 points at level 3 less the cost of 50 leave 10. The next cost is 100,
// so the redrawn panel hides the upgrade button again.
TEST_F(AffiliationLevelTest, ALevelUpPaysTheCostAndRedraws) {
  SetAffiliation("gale", 3, 60);
  AffiliationLevelPanel* panel = OpenLevel();
  ASSERT_NE(panel, nullptr);
  panel->upgradeButton->onClick.Invoke();
  EXPECT_TRUE(Shown(panel->confirmBox));
  EXPECT_EQ(panel->confirmLabel->text(), "Raise your affiliation to level 4 for 50 points?");
  panel->confirmYesButton->onClick.Invoke();
  EXPECT_FALSE(Shown(panel->confirmBox));
  EXPECT_TRUE(Loading());
  // The same panel stays open after an ordinary level-up, so there is no popup change to wait for
  // and the panel's own request flag marks the end.
  ASSERT_TRUE(RunUntil([&] { return !panel->requestInFlight(); }));
  EXPECT_FALSE(Loading());
  EXPECT_EQ(FormsTo(kLevelUpPath), (std::vector<sandbox::Fields>{{{"session", kSession}}}));
  EXPECT_EQ(ServerPlayer()["counter"], (json{{"text", "gale"}, {"value", 4}}));
  EXPECT_EQ(ServerPlayer()["statD"], 10);
  EXPECT_EQ(panel->levelLabel->text(), "Level 4");
  EXPECT_EQ(panel->pointsLabel->text(), "10 points");
  EXPECT_EQ(panel->costLabel->text(), "Cost: 100 points");
  EXPECT_FALSE(Shown(panel->upgradeButton));
}

// Covers the last step, from 9 to 10, where 800 points pay the cost exactly and leave 0. The level
// panel is replaced by the info card instead of redrawing.
TEST_F(AffiliationLevelTest, ReachingTheHighestLevelHandsOverAfterBothStoresRefreshed) {
  SetAffiliation("gale", 9, 800);
  AffiliationLevelPanel* panel = OpenLevel();
  ASSERT_NE(panel, nullptr);
  panel->AskConfirm();
  EXPECT_EQ(panel->confirmLabel->text(), "Raise your affiliation to level 10 for 800 points?");
  panel->confirmYesButton->onClick.Invoke();
  // The level panel is destroyed by the hand-over, so its pointer must not be used after this
  // wait.
  ASSERT_TRUE(RunUntil([&] { return popups.CurrentName() == "AffiliationInfo(Clone)"; }));
  EXPECT_FALSE(Loading());
  EXPECT_EQ(ServerPlayer()["counter"], (json{{"text", "gale"}, {"value", 10}}));
  EXPECT_EQ(ServerPlayer()["statD"], 0);
  // The player data changed first, then the second store refreshed; only then the hand-over.
  const std::vector<std::string> paths = Paths();
  ASSERT_GE(paths.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(paths.end() - 4, paths.end()),
            (std::vector<std::string>{kLevelUpPath, std::string(tessivane::core::protocol::kPlayerDataPath),
                                      std::string(tessivane::core::protocol::kKeyDetailsPath),
                                      std::string(tessivane::core::protocol::kItemDetailsPath)}));
  EXPECT_EQ(FindObjectsOfType<AffiliationLevelPanel>().size(), 0u);
}

// Runs the failures of a level-up through one path and checks that each ends with a text in the
// cost label, the loading cover gone and the level unchanged on the panel and the server.
TEST_F(AffiliationLevelTest, FailuresShowInTheCostLabelAndLeaveTheLevelAsItWas) {
  struct Case {
    const char* label;
    std::optional<sandbox::ScriptedReply> script;  // none: the server's own refusal
    std::string costText;
    bool errorLogged;
  };
  // A body of null parses, so it counts as a refusal without a message and logs nothing; the
  // cut-off object does not parse and is the one case that logs. The leave request in the
  // affiliation panel differs here and reports null as unreadable.
  const std::vector<Case> cases = {
      {"not enough points", std::nullopt, "not enough affiliation points", false},
      {"refused without a message", JsonReply(R"({"success":false})"), std::string(kAffiliationFailedText), false},
      {"no record", JsonReply("null"), std::string(kAffiliationFailedText), false},
      {"unreadable", JsonReply("{\"success\":"), std::string(kAffiliationUnreadableText), true},
      {"dropped connection", sandbox::ScriptedReply::DropConnection(), std::string(kAffiliationRequestFailedText),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Drops the reply scripted for the previous case, so a case without a script is answered by
    // the server's own rules.
    server->ClearScripts();
    // 24 points are too few at level 2, which is what makes the server refuse in the case without
    // a script.
    SetAffiliation("stone", 2, 24);
    if (c.script) server->Script("POST", kLevelUpPath, *c.script);
    AffiliationLevelPanel* panel = OpenLevel();
    ASSERT_NE(panel, nullptr);
    log.Clear();
    // Called directly because the upgrade button is hidden while the points fall short.
    panel->AskConfirm();
    panel->confirmYesButton->onClick.Invoke();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(panel->costLabel->text(), c.costText);
    EXPECT_EQ(panel->levelLabel->text(), "Level 2");
    EXPECT_FALSE(Loading());
    EXPECT_EQ(log.Contains(LogType::Error, "Affiliation level-up: reply unreadable: "), c.errorLogged);
    EXPECT_FALSE(log.Contains(LogType::Error, "Affiliation level-up: request failed")) << "never logged";
    EXPECT_EQ(ServerPlayer()["counter"], (json{{"text", "stone"}, {"value", 2}}));
  }
}

// The server's rules, posted directly with the fixture player's session.
class AffiliationServerTest : public testing_support::AffiliationTest {
 protected:
  // Sends the session ahead of the given fields and waits for the answer. A failed transfer gives
  // a JSON null, and a body that does not parse gives a discarded value, because parsing runs with
  // exceptions switched off.
  json Post(std::string_view path, const sandbox::Fields& fields = {}) {
    WebForm form;
    form.AddField("session", kSession);
    for (const auto& [name, value] : fields) form.AddField(name, value);
    WebRequest request = WebRequest::Post(server->BaseUrl() + std::string(path), form);
    request.SendWebRequest();
    if (!testing_support::RunToCompletion(request)) return nullptr;
    return json::parse(request.downloadHandler()->text(), nullptr, false);
  }
};

// Breaks one rule per case and keeps the related conditions met, so the message shows which rule
// refused. Level 19 is tried in the second stage and level 30 in the first; the level-up at level
// 10 has 900 points, so a lack of points cannot be the reason.
TEST_F(AffiliationServerTest, RefusesWhatTheRulesDoNotAllowAndChangesNothing) {
  struct Case {
    const char* label;
    json player;  // members set on the fixture player
    std::string path;
    sandbox::Fields fields;
    std::string message;
    std::string code;
  };
  const json counter = {{"text", "river"}, {"value", 2}};
  // The text "none" counts as having no affiliation, just like a null counter: with it, joining
  // "River" fails on the unknown kind and not on membership.
  const json none = {{"text", "none"}, {"value", 0}};
  const std::string leave(wire::kAffiliationActionPath);
  for (const Case& c : {
           Case{"join below level 20",
                {{"level", 19}, {"statusA", 1}, {"counter", nullptr}},
                kChoicePath,
                {{"kind", "river"}},
                "affiliations open at level 20 in the second stage",
                ""},
           Case{"join in stage one",
                {{"level", 30}, {"statusA", 0}, {"counter", nullptr}},
                kChoicePath,
                {{"kind", "river"}},
                "affiliations open at level 20 in the second stage",
                ""},
           Case{"join as a member",
                {{"level", 30}, {"statusA", 1}, {"counter", counter}},
                kChoicePath,
                {{"kind", "ember"}},
                "already in an affiliation",
                ""},
           Case{"join an unknown kind",
                {{"level", 30}, {"statusA", 1}, {"counter", none}},
                kChoicePath,
                {{"kind", "River"}},
                "no such affiliation",
                ""},
           Case{"join without a kind",
                {{"level", 30}, {"statusA", 1}, {"counter", nullptr}},
                kChoicePath,
                {},
                "no such affiliation",
                ""},
           Case{"leave without one", {{"counter", none}}, leave, {}, "not in an affiliation", "not_member"},
           Case{"level up without one",
                {{"counter", nullptr}, {"statD", 900}},
                kLevelUpPath,
                {},
                "not in an affiliation",
                ""},
           Case{"level up at the highest level",
                {{"counter", {{"text", "river"}, {"value", 10}}}, {"statD", 900}},
                kLevelUpPath,
                {},
                "the affiliation is at its highest level",
                ""},
           Case{"level up short of points",
                {{"counter", counter}, {"statD", 24}},
                kLevelUpPath,
                {},
                "not enough affiliation points",
                ""},
       }) {
    SCOPED_TRACE(c.label);
    SetPlayer(c.player);
    // Taken after the case's members are set, so the comparison at the end covers the whole record
    // and would catch a partial change.
    const json before = ServerPlayer();
    const json reply = Post(c.path, c.fields);
    EXPECT_EQ(reply["success"], false);
    EXPECT_EQ(reply["message"], c.message);
    // A reply without a code reads as empty here, so an empty code in the table accepts either
    // form. Leaving without an affiliation is the one case that expects a code.
    EXPECT_EQ(reply.value("code", std::string()), c.code);
    EXPECT_EQ(ServerPlayer(), before);
  }
}

// Builds its own form because Post would add the valid fixture session. The join is sent without a
// kind and still gets the session message, so the session is checked before the fields.
TEST_F(AffiliationServerTest, EveryRouteWantsAKnownSession) {
  for (const std::string& path : {kChoicePath, kLevelUpPath, std::string(wire::kAffiliationActionPath)}) {
    WebForm form;
    form.AddField("session", "sandbox-session-unknown");
    WebRequest request = WebRequest::Post(server->BaseUrl() + path, form);
    request.SendWebRequest();
    ASSERT_TRUE(testing_support::RunToCompletion(request));
    const json reply = json::parse(request.downloadHandler()->text(), nullptr, false);
    EXPECT_EQ(reply["message"], tessivane::core::protocol::kSessionExpiredMessage) << path;
  }
}

}  // namespace
