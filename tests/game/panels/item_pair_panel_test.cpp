// The item pair panel: its status request and view, the item details read from the reply as a tree,
// and the claims, against the sandbox's item pair routes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/panels/PlayerActionPanels.h"
#include "sandbox/panels/PlayerActionEndpoints.h"
#include "tessivane/core/data/StoreProtocol.h"
#include "tessivane/core/widgets/ItemDescriptionText.h"
#include "tessivane/screens/panels/ItemPairPanel.h"
#include "tessivane/screens/panels/ItemPairProtocol.h"
#include "tessivane/screens/panels/ItemPairTexts.h"
#include "tests/game/panels/PlayerActionFixture.h"

using namespace engine;
using namespace tessivane::panels;
using nlohmann::json;
using player_action_testing::kSession;

namespace {

// Opens the item pair panel, lets its status request settle and compares the view with the reply,
// then claims items through the confirm box. Scripted answers fix odd or failing replies, while
// the other tests run against the sandbox's routes and read its documents. A script for the status
// must be in place before the panel opens, because opening sends that request. A claim takes two
// steps: asking stores a pending key, and the Yes button sends it.
const std::string kStatusPath(protocol::kItemPairStatusPath);
const std::string kClaimPath(protocol::kItemPairClaimPath);

class ItemPairPanelTest : public player_action_testing::PlayerActionPanelTest {
 protected:
  // Uses EXPECT because gtest's fatal assertions need a function returning void. Callers check the
  // pointer for null themselves.
  ItemPairPanel* OpenPanel() {
    auto* panel = popups.Open<ItemPairPanel>(content::panels::kItemPairPanelPrefab);
    EXPECT_TRUE(Settle());
    return panel;
  }
  // A missing image or text component gives an empty string, which then fails the caller's
  // comparison.
  static std::string Description(const Ref<Image>& image) {
    auto* text = image ? image->GetComponent<tessivane::core::ItemDescriptionText>() : nullptr;
    return text ? text->descriptionText : std::string();
  }
  // The box must already be closed right after Yes, before the reply is in, so that check stands
  // ahead of Settle.
  void Claim(ItemPairPanel* panel, const Ref<Button>& button) {
    button->onClick.Invoke();
    ASSERT_TRUE(Shown(panel->confirmBox));
    panel->confirmYesButton->onClick.Invoke();
    EXPECT_FALSE(Shown(panel->confirmBox));
    ASSERT_TRUE(Settle());
  }
};

TEST_F(ItemPairPanelTest, TheStatusDecidesMarksButtonsAndDoneMarks) {
  struct Case {
    const char* label;
    int status;
    bool firstClaimed, secondClaimed;
    bool firstButton, firstDone, secondButton, secondDone;
  };
  // The done marks follow the two flags directly. The second button needs the first item claimed
  // and the second not, so a second claim alone leaves it hidden. Eligibility changes the marks
  // but not the buttons: status 2 with nothing claimed still shows the first button.
  for (const Case& c : {
           Case{"nothing claimed", 1, false, false, true, false, false, false},
           Case{"the first claimed", 1, true, false, false, true, true, false},
           Case{"both claimed", 1, true, true, false, true, false, true},
           Case{"ineligible, nothing claimed", 2, false, false, true, false, false, false},
           Case{"the second alone", 1, false, true, true, false, false, true},
       }) {
    SCOPED_TRACE(c.label);
    // Without this, the script of the previous round could answer the new panel's request.
    server->ClearScripts();
    Answer(kStatusPath, json{{"success", true},
                             {"message", ""},
                             {"status", c.status},
                             {"firstClaimed", c.firstClaimed},
                             {"secondClaimed", c.secondClaimed}}
                            .dump());
    ItemPairPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    const bool eligible = c.status == 1;
    EXPECT_EQ(panel->eligible, eligible);
    EXPECT_EQ(Shown(panel->firstEligibleMark), eligible);
    EXPECT_EQ(Shown(panel->secondEligibleMark), eligible);
    EXPECT_EQ(Shown(panel->firstIneligibleMark), !eligible);
    EXPECT_EQ(Shown(panel->secondIneligibleMark), !eligible);
    EXPECT_EQ(Shown(panel->firstButton), c.firstButton);
    EXPECT_EQ(Shown(panel->firstDoneMark), c.firstDone);
    EXPECT_EQ(Shown(panel->secondButton), c.secondButton);
    EXPECT_EQ(Shown(panel->secondDoneMark), c.secondDone);
    EXPECT_FALSE(Shown(panel->confirmBox));
  }
  // Each round sent its own status request, and the last one carries the session and nothing else.
  EXPECT_EQ(FormsTo(kStatusPath).back(), (sandbox::Fields{{"session", kSession}}));
  EXPECT_FALSE(Loading()) << "the status request shows no overlay";
}

TEST_F(ItemPairPanelTest, PicturesAndDetailsComeFromTheAssetsAndTheReplysItemObject) {
  ItemPairPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->firstItem);
  ASSERT_TRUE(panel->secondItem);
  EXPECT_EQ(panel->firstImage->sprite(), panel->firstItem->icon.get());
  EXPECT_EQ(panel->secondImage->sprite(), panel->secondItem->icon.get());
  // The sandbox's records carry the names; the texts show them capitalised.
  EXPECT_NE(Description(panel->firstImage).find("Storm lantern"), std::string::npos)
      << Description(panel->firstImage);
  EXPECT_NE(Description(panel->secondImage).find("Brass compass"), std::string::npos);
  EXPECT_TRUE(panel->eligible) << "the fixture player is above the fixture's level";
}

TEST_F(ItemPairPanelTest, AnUnreadableOrMissingDetailPartLeavesTheTextsAndTheStatusStillApplies) {
  // The outer braces are left off so that a case can append another member before closing the
  // object.
  const std::string base = R"("success":true,"message":"","status":1,"firstClaimed":true,"secondClaimed":false)";
  struct Case {
    const char* label;
    std::string body;
    bool warned;
  };
  // An absent item object and one spelled Items both count as missing and raise no warning. Only
  // an entry of the wrong kind does. In all three cases the flags still apply, giving the first
  // done mark and the second button.
  for (const Case& c :
       {Case{"no item object", "{" + base + "}", false},
        Case{"the item object under another case", "{" + base + R"(,"Items":{}})", false},
        Case{"an entry of the wrong kind", "{" + base + R"(,"items":{"pair_lantern":"oops"}})", true}}) {
    SCOPED_TRACE(c.label);
    server->ClearScripts();
    // The log is emptied in each round, so a warning counts only for the case that caused it.
    log.Clear();
    Answer(kStatusPath, c.body);
    ItemPairPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    // The expected text is built by the same function with no record, so the test holds without
    // knowing the asset's wording.
    const std::string withoutRecord = tessivane::core::ItemDescriptionText::BuildText(*panel->firstItem, nullptr);
    EXPECT_EQ(Description(panel->firstImage), withoutRecord);
    EXPECT_EQ(log.Contains(LogType::Warning, kItemPairDetailsWarning), c.warned);
    EXPECT_TRUE(Shown(panel->firstDoneMark));
    EXPECT_TRUE(Shown(panel->secondButton));
  }
}

TEST_F(ItemPairPanelTest, ClaimingBothInTurnUpdatesTheServerAndTheView) {
  ItemPairPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Shown(panel->firstButton));
  ASSERT_FALSE(Shown(panel->secondButton));
  // Counted after opening, so that only fetches caused by the claims make up the difference of
  // two.
  const std::size_t fetchesBefore = server->RequestsTo(tessivane::core::protocol::kPlayerDataPath).size();

  panel->firstButton->onClick.Invoke();
  EXPECT_EQ(panel->confirmLabel->text(), "Claim Storm Lantern now?");
  panel->confirmYesButton->onClick.Invoke();
  // This has to be checked before Settle, while the reply is still outstanding.
  EXPECT_FALSE(panel->firstButton->IsInteractable()) << "disabled while the claim is in flight";
  ASSERT_TRUE(Settle());
  EXPECT_EQ(PopupMessage(), "The item is yours.");
  EXPECT_TRUE(panel->firstClaimed);
  EXPECT_FALSE(Shown(panel->firstButton));
  EXPECT_TRUE(Shown(panel->firstDoneMark));
  EXPECT_TRUE(Shown(panel->secondButton));
  EXPECT_TRUE(panel->secondButton->IsInteractable());

  Claim(panel, panel->secondButton);
  EXPECT_TRUE(Shown(panel->secondDoneMark));
  EXPECT_FALSE(Shown(panel->secondButton));
  // Comparing the full list proves the order as well as the number of claims: the lantern, then
  // the compass, once each.
  EXPECT_EQ(FormsTo(kClaimPath), (std::vector<sandbox::Fields>{{{"session", kSession}, {"item", "pair_lantern"}},
                                                               {{"session", kSession}, {"item", "pair_compass"}}}));
  // Both stores fetch again after each claim, without the panel waiting.
  EXPECT_EQ(server->RequestsTo(tessivane::core::protocol::kPlayerDataPath).size(), fetchesBefore + 2);
  const json items = ServerPlayer()["categoryList5"];
  // The whole entry is matched, so an item granted twice, with amount 2, would not be found.
  EXPECT_NE(std::find(items.begin(), items.end(), json{{"key", "pair_lantern"}, {"amount", 1}}), items.end());
  EXPECT_NE(std::find(items.begin(), items.end(), json{{"key", "pair_compass"}, {"amount", 1}}), items.end());

  // A second claim of a claimed item is refused by the server.
  panel->AskConfirm(protocol::kItemPairFirstKey);
  panel->confirmYesButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(PopupMessage(), "You have already claimed this item.");
  // Two accepted claims and the refused one make three: the panel does send the repeat and leaves
  // the refusal to the server.
  EXPECT_EQ(server->RequestsTo(kClaimPath).size(), 3u);

  // A panel opened afterwards reads both claims from the server.
  ItemPairPanel* again = OpenPanel();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(Shown(again->firstDoneMark));
  EXPECT_TRUE(Shown(again->secondDoneMark));
}

TEST_F(ItemPairPanelTest, CancelSendsNothing) {
  ItemPairPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  panel->firstButton->onClick.Invoke();
  panel->confirmNoButton->onClick.Invoke();
  EXPECT_FALSE(Shown(panel->confirmBox));
  EXPECT_FALSE(panel->pendingKey);
  // Yes is pressed although the box is closed. Cancelling cleared the pending key, so there is
  // nothing left to send.
  panel->confirmYesButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(server->RequestsTo(kClaimPath).empty());
}

TEST_F(ItemPairPanelTest, ARefusedClaimShowsItsMessageKeepsTheFlagsAndGivesTheButtonsBack) {
  ItemPairPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  // The refusal carries both flags as true on purpose: the panel must ignore them when success is
  // false, or it would mark unclaimed items as done.
  Answer(kClaimPath, R"({"success":false,"message":"Not today","firstClaimed":true,"secondClaimed":true})");
  Claim(panel, panel->firstButton);
  EXPECT_EQ(PopupMessage(), "Not today");
  EXPECT_FALSE(panel->firstClaimed);
  EXPECT_FALSE(panel->secondClaimed);
  EXPECT_TRUE(Shown(panel->firstButton));
  EXPECT_TRUE(panel->firstButton->IsInteractable());
  EXPECT_FALSE(Shown(panel->secondButton));
}

TEST_F(ItemPairPanelTest, TheServerRefusesTheSecondBeforeTheFirstAndAnIneligiblePlayer) {
  ItemPairPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  // The second button is not shown before the first claim, so this goes round the view to reach
  // the server's own rule on order.
  panel->AskConfirm(protocol::kItemPairSecondKey);
  panel->confirmYesButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(PopupMessage(), "Claim the first item first.");
  EXPECT_FALSE(panel->secondClaimed);

  // The level is lowered before another panel opens, because eligibility comes from the status
  // reply fetched on opening.
  SetPlayer({{"level", 2}});
  ItemPairPanel* low = OpenPanel();
  ASSERT_NE(low, nullptr);
  EXPECT_FALSE(low->eligible);
  EXPECT_TRUE(Shown(low->firstIneligibleMark));
  low->AskConfirm(protocol::kItemPairFirstKey);
  low->confirmYesButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(PopupMessage(), "You cannot claim these items yet.");
  // Neither refused claim left a trace, so the stored claims are still an empty object.
  EXPECT_EQ((*server->Document(sandbox::kPanelsItemPair))["claims"], json::object());
}

TEST_F(ItemPairPanelTest, TransportFailuresAreLoggedWithTheAddressAndShowTheConnectionText) {
  server->Script("POST", kStatusPath, sandbox::ScriptedReply::DropConnection());
  ItemPairPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(PopupMessage(), kItemPairConnectionText);
  EXPECT_TRUE(log.Contains(LogType::Error, server->BaseUrl() + kStatusPath));
  EXPECT_TRUE(Shown(panel->firstButton)) << "left as the scene has it";

  // The claim failure shows the same text as the status failure, so the old popup must go first or
  // the next check would prove nothing.
  ClearPopup();
  server->Script("POST", kClaimPath, sandbox::ScriptedReply::DropConnection());
  Claim(panel, panel->firstButton);
  EXPECT_EQ(PopupMessage(), kItemPairConnectionText);
  EXPECT_TRUE(panel->firstButton->IsInteractable());
}

TEST_F(ItemPairPanelTest, AStatusRefusalShowsItsMessage) {
  // The refusal also carries status 1 and a claimed flag; both must be ignored, so the panel stays
  // ineligible with nothing claimed.
  Answer(kStatusPath, R"({"success":false,"message":"Come back tomorrow","status":1,"firstClaimed":true})");
  ItemPairPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(PopupMessage(), "Come back tomorrow");
  EXPECT_FALSE(panel->firstClaimed);
  EXPECT_FALSE(panel->eligible);
}

}  // namespace
