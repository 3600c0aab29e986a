// The option request panel: its questions, the sixth offer that follows the special flag, and the
// buy request against the sandbox's offer route.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/panels/PlayerActionPanels.h"
#include "tessivane/core/data/StoreProtocol.h"
#include "tessivane/screens/panels/Constants.h"
#include "tessivane/screens/panels/OptionRequestPanel.h"
#include "tessivane/screens/panels/OptionRequestProtocol.h"
#include "tests/game/panels/PlayerActionFixture.h"

using namespace engine;
using namespace tessivane::panels;
using nlohmann::json;
using player_action_testing::kSession;

namespace {

const std::string kOptionPath(protocol::kOptionPath);

// The question is a static function of the offer, so no panel is needed. The first amount is the
// price in coins and the second the gems; the boolean picks the longer text. The offer's number
// does not appear: {100, 10, false, 1} gives "Pay 100 coins for 10 gems?".
TEST(OptionQuestion, PlainAndMarkedOffersBuildTheirQuestionFromTheirAmounts) {
  EXPECT_EQ(OptionRequestPanel::Question(PanelOption{100, 10, false, 1}), "Pay 100 coins for 10 gems?");
  EXPECT_EQ(OptionRequestPanel::Question(PanelOption{1000, 130, true, 4}),
            "Special offer! Extra gems included. Limited time. Pay only 1000 coins for 130 gems?");
}

class OptionRequestPanelTest : public player_action_testing::PlayerActionPanelTest {
 protected:
  OptionRequestPanel* OpenPanel() {
    return popups.Open<OptionRequestPanel>(content::panels::kOptionRequestPanelPrefab);
  }
};

TEST_F(OptionRequestPanelTest, WakingNumbersTheOffersAndEachButtonSelectsItsOwn) {
  // With flagA at 0 the sixth offer is on sale, so all six buttons can be tried.
  SetPlayer({{"flagA", 0}});
  OptionRequestPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  const PanelOption* options[] = {&panel->option1, &panel->option2, &panel->option3,
                                  &panel->option4, &panel->option5, &panel->option6};
  const Ref<Button>* buttons[] = {&panel->optionButton1, &panel->optionButton2, &panel->optionButton3,
                                  &panel->optionButton4, &panel->optionButton5, &panel->optionButton6};
  EXPECT_FALSE(Shown(panel->confirmBox));
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(options[i]->number, i + 1);
    (*buttons[i])->onClick.Invoke();
    // Compares addresses: the selection points at the panel's own option, so it is valid only
    // while the panel exists.
    EXPECT_EQ(panel->selectedOption, options[i]);
    EXPECT_EQ(panel->confirmLabel->text(), OptionRequestPanel::Question(*options[i]));
    EXPECT_TRUE(Shown(panel->confirmBox));
    panel->confirmNoButton->onClick.Invoke();
    EXPECT_FALSE(Shown(panel->confirmBox));
  }
  // Gives a stray request time to arrive before the next check claims there was none.
  Settle();
  EXPECT_TRUE(server->RequestsTo(kOptionPath).empty());
}

// A purchase sends the offer's number and no amounts, so the prefab and the server each keep their
// own copy of the prices. If one is changed alone, the panel would quote one price and the server
// charge another.
TEST_F(OptionRequestPanelTest, TheScenesAmountsAreTheServersPrices) {
  OptionRequestPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  const json offers = (*server->Document("panels_options"))["options"];
  const PanelOption* options[] = {&panel->option1, &panel->option2, &panel->option3,
                                  &panel->option4, &panel->option5, &panel->option6};
  // Checked first, because the loop below indexes all six entries.
  ASSERT_EQ(offers.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(offers[i]["number"], options[i]->number);
    EXPECT_EQ(offers[i]["price"], options[i]->firstAmount);
    EXPECT_EQ(offers[i]["amount"], options[i]->secondAmount);
  }
}

TEST_F(OptionRequestPanelTest, BuyingTheSixthOfferRefreshesTheStoresClosesTheBoxAndHidesIt) {
  // The balances make the trade readable afterwards: 300 to 250 coins and 5 to 20 gems, so the
  // sixth offer costs 50 and gives 15.
  SetPlayer({{"flagA", 0}, {"statA", 300}, {"statB", 5}});
  OptionRequestPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Shown(panel->optionButton6));
  // Opening the panel or preparing the player may already have fetched, so the refresh is measured
  // as a difference from this count.
  const std::size_t fetchesBefore = server->RequestsTo(tessivane::core::protocol::kPlayerDataPath).size();
  panel->optionButton6->onClick.Invoke();
  panel->confirmYesButton->onClick.Invoke();
  EXPECT_TRUE(panel->busy);
  EXPECT_FALSE(panel->confirmYesButton->IsInteractable());
  EXPECT_TRUE(Loading());
  // Waits for the busy flag alone, so the overlay, the button and the box must already be settled
  // at the moment it drops.
  ASSERT_TRUE(RunUntil([&] { return !panel->busy; }));
  EXPECT_FALSE(Loading());
  EXPECT_TRUE(panel->confirmYesButton->IsInteractable());
  EXPECT_FALSE(Shown(panel->confirmBox));
  EXPECT_FALSE(Shown(panel->optionButton6)) << "the flag the purchase set hides it";
  EXPECT_EQ(FormsTo(kOptionPath), (std::vector<sandbox::Fields>{{{"session", kSession}, {"option", "6"}}}));
  EXPECT_EQ(server->RequestsTo(tessivane::core::protocol::kPlayerDataPath).size(), fetchesBefore + 1);
  // Read from the client's store and not from the sandbox, which proves that the refresh arrived.
  EXPECT_EQ(tessivane::core::PlayerDataStore::Instance->statA, 250);
  EXPECT_EQ(tessivane::core::PlayerDataStore::Instance->statB, 20);
  EXPECT_EQ(PopupMessage(), "") << "the message popup is not used";
}

TEST_F(OptionRequestPanelTest, TheSpecialFlagHidesTheSixthOfferAtStartAndTheServerRefusesIt) {
  SetPlayer({{"flagA", 1}, {"statA", 300}});
  OptionRequestPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(Shown(panel->optionButton6));
  EXPECT_TRUE(Shown(panel->optionButton5));
  // The button is hidden, so the offer is selected directly to get a request out. With 300 coins
  // the price is covered, which leaves the taken offer as the reason for the refusal.
  panel->Select(panel->option6);
  panel->confirmYesButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  // The box shows a fixed prefix followed by the server's own message.
  EXPECT_EQ(panel->confirmLabel->text(), "The purchase failed: This offer was already taken.");
  EXPECT_EQ(ServerPlayer()["statA"], 300);
}

TEST_F(OptionRequestPanelTest, TheThirdOfferSendsThreeAndASecondConfirmWhileBusySendsNothing) {
  OptionRequestPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  panel->Select(panel->option3);
  panel->confirmYesButton->onClick.Invoke();
  // Called directly, since the blocked button could hide a missing guard: StartRequest must itself
  // return while a request is running. One form in the list below proves it.
  panel->StartRequest();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FormsTo(kOptionPath), (std::vector<sandbox::Fields>{{{"session", kSession}, {"option", "3"}}}));
}

TEST_F(OptionRequestPanelTest, FailuresShowInTheBoxWhichStaysOpen) {
  struct Case {
    const char* label;
    // Empty means that no script is set and the sandbox's route answers.
    std::optional<sandbox::ScriptedReply> script;  // none: the server's own refusal
    std::string text;
    bool logged = false;
  };
  const std::vector<Case> cases = {
      {"the server's refusal", std::nullopt, "The purchase failed: Not enough coins."},
      {"a literal refusal",
       sandbox::ScriptedReply::Respond(
           sandbox::Reply::Text(R"({"success":false,"message":"Sold out"})", "application/json")),
       "The purchase failed: Sold out"},
      // The reply check refuses it before the panel reads it: the routine ends, the engine logs why.
      {"not a reply", sandbox::ScriptedReply::Respond(sandbox::Reply::Text("null", "application/json")),
       "Pay 250 coins for 28 gems?", true},
      {"a dropped connection", sandbox::ScriptedReply::DropConnection(), std::string(kPanelConnectionFailureText)},
  };
  // Without coins no offer can be bought, so the unscripted case is refused by the route and the
  // balance must still be 0 at the end.
  SetPlayer({{"statA", 0}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A script set without a count would otherwise go on answering in the next case.
    server->ClearScripts();
    if (c.script) server->Script("POST", kOptionPath, *c.script);
    OptionRequestPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    // Cleared after the panel has opened, so that just the request's own entries are counted.
    log.Clear();
    panel->Select(panel->option2);
    panel->confirmYesButton->onClick.Invoke();
    ASSERT_TRUE(Settle());
    // For the unreadable reply this is still the second offer's question: the routine ended before
    // it could write a failure text, yet the flag, the button and the overlay must be reset all
    // the same.
    EXPECT_EQ(panel->confirmLabel->text(), c.text);
    EXPECT_TRUE(Shown(panel->confirmBox));
    EXPECT_FALSE(panel->busy);
    EXPECT_TRUE(panel->confirmYesButton->IsInteractable());
    EXPECT_FALSE(Loading());
    // Errors and exceptions are added up first and then compared with 0, so the check also fails
    // when an ordinary refusal logs something.
    EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Exception) > 0, c.logged);
    panel->Select(panel->option1);
    EXPECT_EQ(panel->confirmLabel->text(), "Pay 100 coins for 10 gems?") << "selecting again rewrites it";
  }
  EXPECT_EQ(ServerPlayer()["statA"], 0);
}

}  // namespace
