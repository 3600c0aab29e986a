// The way into the affiliation feature, the affiliation panel with its leave request and the info
// card, against the sandbox's affiliation routes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessivane/core/data/StoreProtocol.h"
#include "tessivane/screens/lists/AffiliationCommon.h"
#include "tessivane/screens/lists/AffiliationInfoPanel.h"
#include "tessivane/screens/lists/AffiliationOpener.h"
#include "tessivane/screens/lists/AffiliationPanel.h"
#include "tessivane/screens/lists/AffiliationProtocol.h"
#include "tests/game/lists/AffiliationFixture.h"
#include "tests/support/ShippedContent.h"

using namespace engine;
using namespace tessivane::core;
using namespace tessivane::lists;
using nlohmann::json;

namespace {

const std::string kSession(testing_support::kFixtureSession);
const std::string kLeavePath(tessivane::lists::protocol::kAffiliationActionPath);

// Each number is a fixed rate times the level: "river" has 2.5, 2 and 1, giving 7.5, 6 and 3 at
// level 3 and 25, 20 and 10 at level 10, with no trailing zero. Level 0 still fills the whole
// format with zeros. Kinds are matched with their case, so "RIVER" gives an empty text, as do the
// none text and an empty one.
TEST(AffiliationBonus, FillsEachKindsFormatWithItsArgumentsAndNothingForOtherTexts) {
  struct Case {
    std::string kind;
    int level;
    std::string text;
  };
  for (const Case& c : {
           Case{"river", 3, "+7.5% attack, +6 defence, +3 speed"},
           Case{"river", 10, "+25% attack, +20 defence, +10 speed"},
           Case{"ember", 1, "+2.5% skill power, +0.5% critical chance, +1 focus"},
           Case{"stone", 2, "+12 health, +2 defence, +2 regeneration"},
           Case{"gale", 3, "+6 attack, +15 health, +9 defence, +3 speed"},
           Case{"shade", 0, "+0% evasion, +0 speed, +0 critical damage"},
           Case{"RIVER", 3, ""},
           Case{std::string(kAffiliationNoneText), 3, ""},
           Case{"", 3, ""},
       }) {
    EXPECT_EQ(FormatAffiliationBonus(c.kind, c.level), c.text) << c.kind << " " << c.level;
  }
}

using ShippedAffiliationArtTest = testing_support::WithShippedContent<testing_support::PlayerTest>;

// Loads from the shipped content instead of sprites made by a fixture, so a picture missing from
// the content fails here by name.
TEST_F(ShippedAffiliationArtTest, EveryEmblemAndBothLevelArtsShip) {
  // An emblem is stored under its kind's own name, so the list of kinds doubles as the list of
  // picture keys.
  std::vector<std::string_view> names(kAffiliationKinds.begin(), kAffiliationKinds.end());
  for (std::string_view name : {kAffiliationDefaultEmblem, kAffiliationLowLevelArt, kAffiliationHighLevelArt})
    names.push_back(name);
  for (std::string_view name : names)
    EXPECT_NE(Resources::LoadKeyed<Sprite>(kAffiliationEmblemFolder, name), nullptr) << name;
}

// Places the opener prefab under the popup host's parent, so it sits in the same canvas as the
// popups it has to open.
class AffiliationOpenerTest : public testing_support::AffiliationTest {
 protected:
  AffiliationOpener* MakeOpener() { return BuildAffiliationOpenerObject()->GetComponent<AffiliationOpener>(); }
  GameObject* BuildAffiliationOpenerObject() {
    return Instantiate(Prefab(std::string(content::lists::kAffiliationOpenerPrefab)),
                       popups.host->popupParent.get());
  }
};

// The gate comes first: level 20 and the second stage are both needed, and membership does not
// help a player who misses either. Past the gate the counter's text decides, where any text that
// is not empty leads to the affiliation panel, "none" included, and an empty text or no record
// leads to the choice.
TEST_F(AffiliationOpenerTest, OpensByLevelStageAndAffiliationText) {
  struct Case {
    const char* label;
    int level;
    int stage;
    json counter;
    std::string popup;  // empty: the not-yet-available message instead
  };
  const std::string member = "AffiliationPanel(Clone)";
  const std::string choice = "AffiliationChoice(Clone)";
  for (const Case& c : {
           Case{"level 20, stage one", 20, 0, {{"text", "river"}, {"value", 1}}, ""},
           Case{"level 19, stage two", 19, 1, {{"text", "river"}, {"value", 1}}, ""},
           Case{"a member", 20, 1, {{"text", "river"}, {"value", 1}}, member},
           Case{"the none text counts", 31, 1, {{"text", "none"}, {"value", 0}}, member},
           Case{"an empty text", 20, 1, {{"text", ""}, {"value", 0}}, choice},
           Case{"no record", 20, 1, nullptr, choice},
       }) {
    SCOPED_TRACE(c.label);
    // Clears the popup and the message of the previous case, which could otherwise satisfy the
    // checks of this one.
    popups.host->Close();
    player->Frame();
    if (AppOverlay::Instance) AppOverlay::Instance->HideMessage();
    SetPlayer({{"level", c.level}, {"statusA", c.stage}, {"counter", c.counter}});
    AffiliationOpener* opener = MakeOpener();
    ASSERT_NE(opener, nullptr);
    opener->Open();
    player->Frame();
    EXPECT_EQ(popups.CurrentName(), c.popup);
    // One of the two outcomes is expected and the other ruled out: a case with a popup must show
    // no message, and a case without one must show the not-available text.
    EXPECT_EQ(PopupMessage(), c.popup.empty() ? std::string(kAffiliationNotAvailableText) : std::string());
  }
}

// Goes through the button's listener rather than calling Open, so it also covers the wiring in the
// prefab.
TEST_F(AffiliationOpenerTest, TheOpenerButtonOpensThroughTheScenesHost) {
  SetAffiliation("river", 2, 0);
  GameObject* button = BuildAffiliationOpenerObject();
  button->GetComponent<Button>()->onClick.Invoke();
  player->Frame();
  EXPECT_EQ(popups.CurrentName(), "AffiliationPanel(Clone)");
}

using AffiliationPanelTest = testing_support::AffiliationTest;

// Levels 9 and 10 stand on either side of the change: the art switches from low to high at 10, and
// the level button stays visible there but no longer reacts.
TEST_F(AffiliationPanelTest, AMemberSeesLevelPointsEmblemArtAndAllButtons) {
  struct Case {
    int level;
    std::string art;
    bool levelButtonLive;
  };
  for (const Case& c : {Case{4, "art_low", true}, Case{9, "art_low", true}, Case{10, "art_high", false}}) {
    SCOPED_TRACE(c.level);
    SetAffiliation("stone", c.level, 37);
    auto* panel = popups.Open<AffiliationPanel>(content::lists::kAffiliationPanelPrefab);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->levelLabel->text(), std::to_string(c.level));
    EXPECT_EQ(panel->pointsLabel->text(), "37 points");
    EXPECT_EQ(SpriteName(panel->emblemImage), "stone");
    // All the level art images show the same picture, so none may be left behind when the art
    // changes.
    for (const Ref<Image>& art : panel->levelArtImages) EXPECT_EQ(SpriteName(art), c.art);
    EXPECT_TRUE(Shown(panel->levelButton));
    EXPECT_TRUE(Shown(panel->detailButton));
    EXPECT_TRUE(Shown(panel->extraButton));
    EXPECT_EQ(panel->levelButton->IsInteractable(), c.levelButtonLive);
    EXPECT_FALSE(Shown(panel->detailPanel));
    EXPECT_FALSE(Shown(panel->confirmBox));
  }
}

// A player with the text "none" gets the panel without the level and detail buttons. The points
// still show, and the extra button is the way on to the choice panel.
TEST_F(AffiliationPanelTest, TheNoneTextShowsTheReducedView) {
  SetAffiliation("none", 0, 5);
  auto* panel = popups.Open<AffiliationPanel>(content::lists::kAffiliationPanelPrefab);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->levelLabel->text(), kAffiliationNoneLevelText);
  EXPECT_EQ(panel->pointsLabel->text(), "5 points");
  EXPECT_EQ(SpriteName(panel->emblemImage), "default");
  EXPECT_FALSE(Shown(panel->levelButton));
  EXPECT_FALSE(Shown(panel->detailButton));
  EXPECT_TRUE(Shown(panel->extraButton));
  panel->extraButton->onClick.Invoke();
  player->Frame();
  EXPECT_EQ(popups.CurrentName(), "AffiliationChoice(Clone)");
}

// The store change alone must redraw the panel, since no frame is run and nothing is opened again
// between the change and the check.
TEST_F(AffiliationPanelTest, RedrawsOnEveryStoreChangeWhileEnabled) {
  SetAffiliation("river", 2, 10);
  auto* panel = popups.Open<AffiliationPanel>(content::lists::kAffiliationPanelPrefab);
  ASSERT_NE(panel, nullptr);
  SetAffiliation("river", 3, 4);
  EXPECT_EQ(panel->levelLabel->text(), "3");
  EXPECT_EQ(panel->pointsLabel->text(), "4 points");
  // From here the panel must ignore the store, so the label keeps the 3 of the last change it
  // followed and not the 5 set next.
  panel->gameObject()->SetActive(false);
  SetAffiliation("river", 5, 1);
  EXPECT_EQ(panel->levelLabel->text(), "3") << "a disabled panel does not follow the store";
}

// Tells the base fixture to leave out the level art sprites, so that loading them fails while the
// emblems can still be found.
class AffiliationPanelWithoutArtTest : public testing_support::AffiliationTest {
 protected:
  bool AddsLevelArt() const override { return false; }
};

// Level 10 would normally switch the level button off. With the art missing the button keeps its
// earlier state, so the art and the button are updated together or not at all, while the emblem is
// drawn regardless.
TEST_F(AffiliationPanelWithoutArtTest, MissingLevelArtIsLoggedAndChangesNothing) {
  SetAffiliation("river", 10, 10);
  // Cleared after the store change, so the error found below must come from opening the panel.
  log.Clear();
  auto* panel = popups.Open<AffiliationPanel>(content::lists::kAffiliationPanelPrefab);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, std::string(kAffiliationArtMissingPrefix) + "art_high"));
  EXPECT_EQ(SpriteName(panel->levelArtImages[0]), "");
  EXPECT_TRUE(panel->levelButton->IsInteractable()) << "left as it was";
  EXPECT_EQ(SpriteName(panel->emblemImage), "river") << "the rest still draws";
}

TEST_F(AffiliationPanelTest, TheLevelButtonOpensTheLevelPanelBelowTenAndTheInfoCardAtTen) {
  for (const auto& [level, popup] :
       {std::pair{9, "AffiliationLevel(Clone)"}, std::pair{10, "AffiliationInfo(Clone)"}}) {
    SetAffiliation("river", level, 0);
    auto* panel = popups.Open<AffiliationPanel>(content::lists::kAffiliationPanelPrefab);
    ASSERT_NE(panel, nullptr);
    // Called directly because the level button does not react at level 10, where the info card is
    // still expected.
    panel->OpenLevelPopup();
    player->Frame();
    EXPECT_EQ(popups.CurrentName(), popup) << level;
  }
}

// The first notice would hide at 3 seconds. The second comes at 2 and hides at 5, so the label
// must still be there at 4 and be gone at 5.1. Without the restart, the first timer would already
// have hidden the second text by the check at 4.
TEST_F(AffiliationPanelTest, ANoticeStaysThreeSecondsAfterItsLastChange) {
  SetAffiliation("river", 2, 10);
  auto* panel = popups.Open<AffiliationPanel>(content::lists::kAffiliationPanelPrefab);
  ASSERT_NE(panel, nullptr);
  panel->ShowNotice("first");
  player->RunSeconds(2.0);
  panel->ShowNotice("second");
  player->RunSeconds(2.0);
  EXPECT_TRUE(Shown(panel->noticeLabel)) << "the first notice's hide was cancelled";
  EXPECT_EQ(panel->noticeLabel->text(), "second");
  player->RunSeconds(1.1);
  EXPECT_FALSE(Shown(panel->noticeLabel));
}

class AffiliationLeaveTest : public testing_support::AffiliationTest {
 protected:
  // Clicks through the detail, the leave button and the confirm box, and returns with the request
  // just started. The emblem and the question are checked against "ember", so callers must set
  // that affiliation first. It returns null when the panel does not open, since a fatal assertion
  // cannot be used in a function that returns a value.
  AffiliationPanel* OpenAndConfirm() {
    auto* panel = popups.Open<AffiliationPanel>(content::lists::kAffiliationPanelPrefab);
    if (panel == nullptr) return nullptr;
    panel->detailButton->onClick.Invoke();
    EXPECT_TRUE(Shown(panel->detailPanel));
    EXPECT_EQ(SpriteName(panel->detailEmblemImage), "ember");
    panel->detailActionButton->onClick.Invoke();
    EXPECT_TRUE(Shown(panel->confirmBox));
    EXPECT_EQ(panel->confirmLabel->text(), "Leave EMBER? Your affiliation level is lost.");
    panel->confirmYesButton->onClick.Invoke();
    EXPECT_FALSE(Shown(panel->confirmBox));
    return panel;
  }
};

// Saying no closes the detail panel along with the box, so the player is back on the plain panel.
TEST_F(AffiliationLeaveTest, CancelHidesTheBoxAndTheDetailAndSendsNothing) {
  SetAffiliation("ember", 3, 20);
  auto* panel = popups.Open<AffiliationPanel>(content::lists::kAffiliationPanelPrefab);
  ASSERT_NE(panel, nullptr);
  panel->ShowDetail();
  panel->detailActionButton->onClick.Invoke();
  panel->confirmNoButton->onClick.Invoke();
  EXPECT_FALSE(Shown(panel->confirmBox));
  EXPECT_FALSE(Shown(panel->detailPanel));
  // Gives a request sent by mistake time to be recorded, so that the empty list means something.
  Settle();
  EXPECT_TRUE(server->RequestsTo(kLeavePath).empty());
}

TEST_F(AffiliationLeaveTest, LeavingRefreshesBothStoresAndThenOpensTheFollowUp) {
  SetAffiliation("ember", 3, 20);
  AffiliationPanel* panel = OpenAndConfirm();
  ASSERT_NE(panel, nullptr);
  // The loading cover is up as soon as the click returns, before any answer could have been
  // handled.
  EXPECT_TRUE(Loading());
  // After leaving, the choice panel comes next although the stored text is now "none", a text for
  // which the opener would show the affiliation panel.
  ASSERT_TRUE(RunUntil([&] { return popups.CurrentName() == "AffiliationChoice(Clone)"; }));
  EXPECT_FALSE(Loading());
  EXPECT_EQ(FormsTo(kLeavePath), (std::vector<sandbox::Fields>{{{"session", kSession}}}));
  // The leave, then the player data, then the second store, before the follow-up opened.
  const std::vector<std::string> paths = Paths();
  ASSERT_GE(paths.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(paths.end() - 4, paths.end()),
            (std::vector<std::string>{kLeavePath, std::string(tessivane::core::protocol::kPlayerDataPath),
                                      std::string(tessivane::core::protocol::kKeyDetailsPath),
                                      std::string(tessivane::core::protocol::kItemDetailsPath)}));
  // Leaving writes the text "none" with level 0 rather than removing the counter, so the lost
  // level cannot come back by joining again.
  EXPECT_EQ(ServerPlayer()["counter"], (json{{"text", "none"}, {"value", 0}}));
  EXPECT_EQ(ServerPlayer()["statD"], 20) << "the points stay";
  EXPECT_EQ(PlayerDataStore::Instance->counterText, "none");
}

// Runs the failures of a leave and checks that each puts its text on the notice, takes the loading
// cover away and keeps the panel open.
TEST_F(AffiliationLeaveTest, FailuresShowOnTheNoticeAndOpenNothing) {
  struct Case {
    const char* label;
    std::optional<sandbox::ScriptedReply> script;  // none: the server's own refusal
    std::string notice;
    std::string errorLog;  // empty: no error expected
  };
  // The order of precedence shows in the table: the not_member code beats the message, the message
  // is used for another code, and a fixed text fills in when there is none. A null body parses but
  // holds no record, so it is reported as unreadable without an error in the log.
  const std::vector<Case> cases = {
      {"the server's not-member refusal", std::nullopt, std::string(kAffiliationNotMemberText), ""},
      {"the special code wins over the message",
       sandbox::ScriptedReply::Respond(sandbox::Reply::Text(
           R"({"success":false,"message":"Come back later","code":"not_member"})", "application/json")),
       std::string(kAffiliationNotMemberText), ""},
      {"another code shows the message",
       sandbox::ScriptedReply::Respond(sandbox::Reply::Text(
           R"({"success":false,"message":"Come back later","code":"busy"})", "application/json")),
       "Come back later", ""},
      {"no message",
       sandbox::ScriptedReply::Respond(sandbox::Reply::Text(R"({"success":false})", "application/json")),
       std::string(kAffiliationFailedText), ""},
      {"unreadable", sandbox::ScriptedReply::Respond(sandbox::Reply::Text("<html>oops</html>", "text/html")),
       std::string(kAffiliationUnreadableText), "Affiliation leave: reply unreadable: "},
      {"no record", sandbox::ScriptedReply::Respond(sandbox::Reply::Text("null", "application/json")),
       std::string(kAffiliationUnreadableText), ""},
      {"dropped connection", sandbox::ScriptedReply::DropConnection(), std::string(kAffiliationRequestFailedText),
       "Affiliation leave: request failed: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    server->ClearScripts();
    // Without a script the server must refuse by itself, which it does for "none". The scripted
    // cases start as a member, and the scripted reply decides the outcome.
    SetAffiliation(c.script ? json("ember") : json("none"), 3, 20);
    if (c.script) server->Script("POST", kLeavePath, *c.script);
    auto* panel = popups.Open<AffiliationPanel>(content::lists::kAffiliationPanelPrefab);
    ASSERT_NE(panel, nullptr);
    log.Clear();
    // Goes straight to the question, because with "none" the detail button is hidden.
    panel->AskConfirm();
    panel->confirmYesButton->onClick.Invoke();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(panel->noticeLabel->text(), c.notice);
    EXPECT_TRUE(Shown(panel->noticeLabel));
    EXPECT_FALSE(Loading());
    EXPECT_EQ(popups.CurrentName(), "AffiliationPanel(Clone)") << "nothing else opened";
    if (!c.errorLog.empty()) {
      EXPECT_TRUE(log.Contains(LogType::Error, c.errorLog));
    }
    // The request flag must drop on the failure paths too, not just after a successful leave.
    EXPECT_FALSE(panel->requestInFlight());
  }
}

// The card ignores the player's own level: at level 6 it still shows the level 10 bonus, where the
// "ember" rates of 2.5, 0.5 and 1 give 25, 5 and 10.
TEST_F(AffiliationPanelTest, TheInfoCardShowsTheEmblemTheNameAndTheBonusAtTheHighestLevel) {
  SetAffiliation("ember", 6, 0);
  auto* card = popups.Open<AffiliationInfoPanel>(content::lists::kAffiliationInfoPanelPrefab);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(SpriteName(card->emblemImage), "ember");
  EXPECT_EQ(card->nameLabel->text(), "EMBER AFFILIATION");
  EXPECT_EQ(card->bonusLabel->text(), "+25% skill power, +5% critical chance, +10 focus");
  // Taken before the close, because the card pointer must not be used once its object is
  // destroyed; the Ref can still be asked and then tests false.
  Ref<GameObject> object = card->gameObject();
  card->closeButton->onClick.Invoke();
  player->Frame();
  EXPECT_FALSE(object);
}

}  // namespace
