// The code redemption panel against the sandbox's redeem route and against literal replies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/panels/MenuWidgetPrefabs.h"
#include "sandbox/panels/CodeRedeemEndpoint.h"
#include "tessivane/appearance/LayeredDisplayE.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/data/StoreProtocol.h"
#include "tessivane/screens/panels/CodeRedeemPanel.h"
#include "tessivane/screens/panels/CodeRedeemProtocol.h"
#include "tessivane/screens/panels/CodeRedeemTexts.h"
#include "tests/game/panels/MenuWidgetsFixture.h"

using namespace engine;
using namespace tessivane::core;
using namespace tessivane::panels;
using nlohmann::json;
using tessivane::appearance::LayeredDisplayE;

namespace {

// Plays a player's part at the redemption panel: text goes into the input, the submit button is
// invoked, and the fixture runs until the exchange settles, after which popups, reward rows and
// the server's player record are compared. Some tests use the sandbox's own route; others script a
// reply on the same path to get shapes such as negative amounts or a dropped connection. The panel
// moves between an idle view and a result view, and the result view hides the button and locks the
// input. Tests that redeem again after a result therefore close it first.
const std::string kSession(testing_support::kFixtureSession);
const std::string kRedeemPath(tessivane::panels::protocol::kRedeemCodePath);
const std::string kPlayerDataPath(tessivane::core::protocol::kPlayerDataPath);

class CodeRedeemPanelTest : public testing_support::MenuWidgetsTest {
 protected:
  // The base set-up has to run first, because the popup host and the player used below come from
  // it. A fatal assertion here makes gtest skip the test body, so the tests use the panel without
  // a null check.
  void SetUp() override {
    MenuWidgetsTest::SetUp();
    panel = Instantiate<CodeRedeemPanel>(Prefab(std::string(content::panels::kCodeRedeemPanelPrefab)),
                                         popups.host->popupParent.get());
    ASSERT_NE(panel, nullptr);
    player->Frame();
  }
  // A failed assertion in here returns from this helper only, so the calling test goes on and may
  // report further failures.
  void Redeem(const std::string& typed) {
    panel->codeInput->SetText(typed);
    panel->submitButton->onClick.Invoke();
    ASSERT_TRUE(Settle());
  }
  // Answers the next redemption with this literal reply.
  void NextReply(const json& reply) {
    // The final 1 limits the script to one request, so each scripted reply pairs with one
    // redemption. Left out, as in the table of bad replies, the script stays until it is cleared.
    server->Script("POST", kRedeemPath, sandbox::ScriptedReply::Respond(sandbox::Reply::Json(reply)), 1);
  }
  // Gives one entry per child in sibling order, so a test's index is the display order and the
  // size is the child count.
  std::vector<LayeredDisplayE*> Rows() const {
    std::vector<LayeredDisplayE*> rows;
    Transform* parent = panel->rewardRowParent.get();
    for (int i = 0; i < parent->childCount(); ++i) {
      rows.push_back(parent->GetChild(i)->gameObject()->GetComponent<LayeredDisplayE>());
    }
    return rows;
  }
  // A missing label reads as empty text, so it fails a comparison instead of crashing the test.
  static std::string Amount(const LayeredDisplayE* row) { return row->amountLabel ? row->amountLabel->text() : ""; }
  // This is not simply the opposite of ShowingResult. A half-finished switch, such as an open
  // result with the submit button still visible, makes both of them false.
  bool Idle() const {
    return panel->submitButton->IsInteractable() && panel->codeInput->IsInteractable() &&
           Shown(panel->submitButton) && !Shown(panel->resultPanel);
  }
  bool ShowingResult() const {
    return Shown(panel->resultPanel) && !Shown(panel->submitButton) && !panel->codeInput->IsInteractable();
  }

  CodeRedeemPanel* panel = nullptr;
};

TEST_F(CodeRedeemPanelTest, ACodeOfSpacesAsksForACodeAndSendsNothing) {
  // The inputs cover nothing, spaces only, and a tab with a newline, so trimming has to handle
  // more than the space character. Hiding the popup in each round keeps the previous round's text
  // from passing the check.
  for (const char* typed : {"", "   ", "\t \n"}) {
    HideMessage();
    Redeem(typed);
    EXPECT_EQ(PopupMessage(), kRedeemEnterCodeText);
  }
  EXPECT_TRUE(server->RequestsTo(kRedeemPath).empty());
  EXPECT_TRUE(Idle());
}

TEST_F(CodeRedeemPanelTest, AGoodCodeGrantsItsRewardsRefreshesBothStoresAndListsTheRows) {
  const json before = ServerPlayer();
  // Clearing makes the path list below start at the redemption, so index 1 is the request that
  // directly follows it.
  server->ClearRequests();
  Redeem("  WELCOME-2026 ");
  // The surrounding spaces are gone from the sent code. Comparing the whole list also proves that
  // exactly one redemption went out, with no other fields.
  EXPECT_EQ(FormsTo(kRedeemPath),
            (std::vector<sandbox::Fields>{{{"session", kSession}, {"code", "WELCOME-2026"}}}));
  const std::vector<std::string> paths = Paths();
  // A lower bound guards the index below without fixing how many requests follow the refresh.
  ASSERT_GE(paths.size(), 2u);
  EXPECT_EQ(paths[1], kPlayerDataPath);

  const json after = ServerPlayer();
  EXPECT_EQ(after["statA"], before["statA"].get<int>() + 100);
  EXPECT_EQ(after["statB"], before["statB"]);
  EXPECT_EQ(after["statC"], before["statC"].get<int>() + 5);
  // The expected value comes from the server's earlier record, so this passes only once the
  // client's store holds the new balance.
  EXPECT_EQ(PlayerDataStore::Instance->statA, before["statA"].get<int>() + 100);
  EXPECT_EQ(PlayerDataStore::Instance->GetCategoryValue("costume", "costume_silk"), 1);

  EXPECT_TRUE(ShowingResult());
  // While the result is open no popup appears; the success text is held back and shown when the
  // result closes.
  EXPECT_EQ(PopupMessage(), "");
  const std::vector<LayeredDisplayE*> rows = Rows();
  // Three grants give three rows: 100 for statA, 5 for statC and one costume. The unchanged statB
  // has no row.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(Amount(rows[0]), "x100");
  EXPECT_EQ(Amount(rows[1]), "x5");
  EXPECT_EQ(Amount(rows[2]), "x1");
  EXPECT_NE(rows[2]->tooltipText.find("Required level: 3"), std::string::npos) << rows[2]->tooltipText;
  ASSERT_TRUE(panel->looksByKey.contains("costume_silk"));

  panel->closeButton->onClick.Invoke();
  EXPECT_EQ(PopupMessage(), kRedeemedText);
  EXPECT_EQ(panel->codeInput->text(), "");
  EXPECT_TRUE(Idle());
  // An emptied message keeps a later close from repeating the popup.
  EXPECT_EQ(panel->pendingMessage, "");
}

TEST_F(CodeRedeemPanelTest, TheSandboxRefusesUnknownUsedAndExpiredCodesAndThePanelSaysWhich) {
  // Redeeming this code once, successfully, is what makes it a used code for the first case below.
  Redeem("GEMS-FIVE");
  ASSERT_TRUE(ShowingResult());
  panel->CloseResult();
  struct Case {
    std::string code;
    std::string_view text;
  };
  // The lower-case spelling of a used code counts as unknown, so codes are matched with their
  // case. An overlong code gets the same answer. These refusals share one session, so a longer
  // list could run into the failed-attempt limit and change the text.
  for (const Case& c : {Case{"GEMS-FIVE", kCodeUsedText}, Case{"HARVEST-2019", kCodeExpiredText},
                        Case{"NOT-A-CODE", kCodeUnknownText}, Case{"gems-five", kCodeUnknownText},
                        Case{std::string(200, 'A'), kCodeUnknownText}}) {
    SCOPED_TRACE(c.code);
    HideMessage();
    const int gems = ServerPlayer()["statB"].get<int>();
    Redeem(c.code);
    EXPECT_EQ(PopupMessage(), c.text);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(ServerPlayer()["statB"], gems);
  }
}

TEST_F(CodeRedeemPanelTest, APlayerWhoKeepsGuessingIsStoppedEvenForAGoodCode) {
  // The guesses differ from one another and reach the limit exactly, so the valid code that
  // follows is the first attempt to be blocked.
  for (int i = 0; i < sandbox::kMaxFailedCodeAttempts; ++i) Redeem("GUESS-" + std::to_string(i));
  HideMessage();
  const int coins = ServerPlayer()["statA"].get<int>();
  Redeem("WELCOME-2026");
  EXPECT_EQ(PopupMessage(), "too many wrong codes; try again later");
  EXPECT_EQ(ServerPlayer()["statA"], coins);
  EXPECT_TRUE(Idle());
}

TEST_F(CodeRedeemPanelTest, RefusalsAndBadRepliesReturnThePanelToIdleWithTheirText) {
  struct Case {
    const char* label;
    sandbox::ScriptedReply script;
    std::string popup;
  };
  const auto respond = [](const json& reply) {
    return sandbox::ScriptedReply::Respond(sandbox::Reply::Json(reply));
  };
  // In the first case the expired marker stands earlier in the message, yet the unknown text wins,
  // so the panel's own precedence decides, not the position. The second shows that a marker is
  // found inside longer text. Failures split in two: a dropped connection or status 500 gives the
  // request text, while a delivered body that is empty, HTML or null gives the no-reply text.
  for (const Case& c : {
           Case{"markers one and three",
                respond({{"success", false}, {"message", "CODE_EXPIRED and CODE_UNKNOWN"}}),
                std::string(kCodeUnknownText)},
           Case{"marker two", respond({{"success", false}, {"message", "oh: CODE_USED"}}),
                std::string(kCodeUsedText)},
           Case{"a message of its own", respond({{"success", false}, {"message", "maintenance"}}), "maintenance"},
           Case{"no message", respond({{"success", false}}), std::string(kRedeemFailureText)},
           Case{"a null message", respond({{"success", false}, {"message", nullptr}}),
                std::string(kRedeemFailureText)},
           Case{"a dropped connection", sandbox::ScriptedReply::DropConnection(),
                std::string(kRedeemRequestFailedText)},
           Case{"a server error", sandbox::ScriptedReply::Respond(sandbox::Reply::Status(500, "down")),
                std::string(kRedeemRequestFailedText)},
           Case{"an empty reply", sandbox::ScriptedReply::Respond(sandbox::Reply::Text("")),
                std::string(kRedeemNoReplyText)},
           Case{"text that is no reply", sandbox::ScriptedReply::Respond(sandbox::Reply::Text("<html>")),
                std::string(kRedeemNoReplyText)},
           Case{"null", sandbox::ScriptedReply::Respond(sandbox::Reply::Text("null")),
                std::string(kRedeemNoReplyText)},
       }) {
    SCOPED_TRACE(c.label);
    HideMessage();
    // Every call: a client may try a dropped connection again.
    server->ClearScripts();
    server->Script("POST", kRedeemPath, c.script);
    Redeem("ANY-CODE");
    EXPECT_EQ(PopupMessage(), c.popup);
    EXPECT_TRUE(Idle());
    EXPECT_FALSE(Loading());
  }
}

TEST_F(CodeRedeemPanelTest, RowsFollowTheAmountsKeysAndTheLastLookOfAKey) {
  // Traced through: the currencies 0 and -3 give no row, and 5 gives x5. The costume with an empty
  // key is dropped despite its amount of 9, then the aura gives x2 and the coins x7. Currencies
  // come before items, and items keep the reply's order.
  NextReply({{"success", true},
             {"message", "ok"},
             {"rewards",
              {{"currencies", {{"first", 0}, {"second", 5}, {"third", -3}}},
               {"items",
                {{{"kind", "costume"}, {"key", ""}, {"amount", 9}},
                 {{"kind", "aura"}, {"key", "aura_ember"}, {"amount", 2}},
                 {{"kind", "currency"}, {"key", "coins"}, {"amount", 7}}}}}},
             {"looks",
              {{{"key", "aura_ember"}, {"title", "aura"}, {"firstValue", 4}, {"partName", "ember"}},
               {{"key", ""}, {"title", "ignored"}},
               {{"key", "aura_ember"}, {"title", "aura"}, {"firstValue", 8}, {"partName", "ember"}}}}});
  Redeem("ANY-CODE");
  ASSERT_TRUE(ShowingResult());
  const std::vector<LayeredDisplayE*> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(Amount(rows[0]), "x5");
  EXPECT_EQ(Amount(rows[1]), "x2");
  EXPECT_NE(rows[1]->tooltipText.find("Required level: 8"), std::string::npos) << rows[1]->tooltipText;
  EXPECT_EQ(Amount(rows[2]), "x7");
  // The look with the empty key is skipped and the two for aura_ember share one entry, where the
  // later level 8 replaces 4.
  EXPECT_EQ(panel->looksByKey.size(), 1u);

  // The next result replaces the rows.
  panel->CloseResult();
  NextReply({{"success", true}, {"rewards", {{"currencies", {{"first", 1}}}}}});
  Redeem("ANY-CODE");
  player->Frame();
  EXPECT_EQ(Rows().size(), 1u);
  // This reply has no looks, so an entry left from the previous result would show up here.
  EXPECT_TRUE(panel->looksByKey.empty());
}

TEST_F(CodeRedeemPanelTest, ASuccessWithoutRewardsSaysSoAtOnceAndAgainOnClose) {
  NextReply({{"success", true}, {"message", "ok"}});
  Redeem("ANY-CODE");
  EXPECT_EQ(PopupMessage(), kRedeemedText);
  EXPECT_TRUE(Idle());
  HideMessage();
  // The reply had no rewards, so no result view opened and the held message is still there. The
  // first close shows it again and uses it up.
  panel->CloseResult();
  EXPECT_EQ(PopupMessage(), kRedeemedText);
  HideMessage();
  panel->codeInput->SetText("typed");
  // With no message left the close is silent, but it still empties the input.
  panel->CloseResult();
  EXPECT_EQ(PopupMessage(), "");
  EXPECT_EQ(panel->codeInput->text(), "");
}

TEST_F(CodeRedeemPanelTest, TheSandboxsExpiredReplyLeavesForTheSignInSceneWithoutAPopup) {
  SignIn("unknown-session");
  Redeem("WELCOME-2026");
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name == tessivane::core::kHomeScene; }));
  EXPECT_EQ(PopupMessage(), "");
  // The warning marks the path where the expiry is recognised in the raw reply text; the next test
  // takes the other path and expects no warning.
  EXPECT_TRUE(log.Contains(LogType::Warning, kRedeemExpiredWarning));
}

TEST_F(CodeRedeemPanelTest, TheMarkerAsTheMessageLeavesForTheSignInSceneToo) {
  // Escaped, so only the record's message holds the marker, not the reply text.
  server->Script("POST", kRedeemPath,
                 sandbox::ScriptedReply::Respond(
                     sandbox::Reply::Text(R"({"success":false,"message":"Session\u0020expired"})",
                                          "application/json")),
                 1);
  Redeem("WELCOME-2026");
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name == tessivane::core::kHomeScene; }));
  EXPECT_EQ(PopupMessage(), "");
  EXPECT_FALSE(log.Contains(LogType::Warning, kRedeemExpiredWarning));
}

TEST_F(CodeRedeemPanelTest, WithoutASessionNothingIsSentAndThePanelLeaves) {
  // The session goes away after the panel was created, so its absence is met only on submitting.
  SessionManager::Instance->ClearSession();
  Redeem("WELCOME-2026");
  EXPECT_TRUE(server->RequestsTo(kRedeemPath).empty());
  EXPECT_TRUE(log.Contains(LogType::Error, kRedeemNoSessionError));
  EXPECT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name == tessivane::core::kHomeScene; }));
}

}  // namespace
