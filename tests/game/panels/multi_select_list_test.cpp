// The multi-select list panel (category release): the held-category text, the slots, selection and
// confirmation, and the release request against the sandbox with its refusals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/panels/RewardPanelPrefabs.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/screens/panels/CategoryReleaseProtocol.h"
#include "tessivane/screens/panels/CategoryReleaseTexts.h"
#include "tessivane/screens/panels/MultiSelectListPanel.h"
#include "tests/game/panels/RewardPanelsFixture.h"

using namespace engine;
using namespace tessivane::panels;
using nlohmann::json;

namespace {

const std::string kReleasePathText(protocol::kReleasePath);

// The parser is more lenient than JSON: brackets and quotes are dropped wherever the cases place
// them, so a bare word and a nested list both work. In the first case the parts are a, B and an
// empty one; B is lowered and the empty part goes, which leaves {"a", "b"}.
TEST(HeldCategories, AreTrimmedUnquotedLowerCasedAndEmptyPartsDropped) {
  using List = std::vector<std::string>;
  struct Case {
    std::string text;
    List held;
  };
  for (const Case& c : {
           Case{R"([ "a",  "B" , ""])", List{"a", "b"}},
           Case{"", List{}},
           Case{"[]", List{}},
           Case{R"([["stone"]])", List{"stone"}},
           Case{R"(["river","ember","stone","gale"])", List{"river", "ember", "stone", "gale"}},
           Case{"shade", List{"shade"}},
           Case{"[ , ,]", List{}},
       }) {
    EXPECT_EQ(ParseHeldCategories(c.text), c.held) << c.text;
  }
}

class MultiSelectListTest : public reward_panels_testing::RewardPanelsTest {
 protected:
  // A negative item count leaves the item's entry out altogether, while 0 writes an entry with
  // amount 0. The panel has to cope with both. The store alone changes here; a panel that is
  // already open needs Fill to show it.
  void SetHeld(const std::string& listText, int flag, int items) {
    // Created as an array explicitly, because a default json value is null and would be stored as
    // null when no entry is added.
    json list = json::array();
    if (items >= 0) list.push_back({{"key", protocol::kReleaseItemKey}, {"amount", items}});
    SetPlayer({{"listText", listText}, {"flagA", flag}, {"categoryList5", list}});
  }
  MultiSelectListPanel* OpenPanel() {
    return popups.Open<MultiSelectListPanel>(content::panels::kMultiSelectListPanelPrefab);
  }
  // Reads the category each slot holds, not the text drawn on its card, and gives "-" for an empty
  // slot. Slot order is kept.
  static std::vector<std::string> Shown3(const MultiSelectListPanel& panel) {
    std::vector<std::string> shown;
    for (const Ref<MultiSelectEntry>* slot : {&panel.slot1, &panel.slot2, &panel.slot3})
      shown.push_back((*slot)->empty() ? "-" : (*slot)->entryCategory());
    return shown;
  }
};

TEST_F(MultiSelectListTest, FillsTheSlotsWithTheirCategoriesArtAndTheItemCount) {
  // "Gale" is given with a capital and is expected back as "gale", so the held text goes through
  // the same lower-casing as the parser's cases.
  SetHeld(R"(["stone", "Gale"])", 0, 2);
  MultiSelectListPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Shown3(*panel), (std::vector<std::string>{"stone", "gale", "-"}));
  // Categories 3 and 4 (their fields are declared in the order 1, 2, 4, 3, 5).
  EXPECT_EQ(panel->slot1->iconImage->sprite(), panel->categoryIcon3);
  EXPECT_EQ(panel->slot1->frameImage->sprite(), panel->categoryFrame3);
  EXPECT_EQ(panel->slot2->iconImage->sprite(), panel->categoryIcon4);
  EXPECT_EQ(panel->slot2->frameImage->sprite(), panel->categoryFrame4);
  EXPECT_EQ(panel->slot3->iconImage->sprite(), panel->defaultSprite);
  EXPECT_EQ(panel->slot3->frameImage->sprite(), panel->defaultSprite);
  // Guards the comparisons above: if both fields held the same sprite, a swap of categories 3 and
  // 4 would go unnoticed.
  EXPECT_NE(panel->categoryIcon3, panel->categoryIcon4);
  // Each card names what it shows.
  player->Frame();
  std::vector<std::string> names;
  for (const Ref<MultiSelectEntry>* slot : {&panel->slot1, &panel->slot2, &panel->slot3})
    names.push_back((*slot)->transform()->Find("Name")->gameObject()->GetComponent<RichText>()->text());
  // The card capitalises the name for display although the slot holds it in lower case.
  EXPECT_EQ(names, (std::vector<std::string>{"Stone", "Gale", "Empty"}));
  EXPECT_EQ(panel->itemCountLabel->text(), "2");
  EXPECT_FALSE(Shown(panel->confirmButton));
  EXPECT_FALSE(Shown(panel->confirmDialog));
  EXPECT_TRUE(Shown(panel->slot1->unselectedMark));
  EXPECT_FALSE(Shown(panel->slot1->selectedMark));

  // Four categories meet three slots, so the last one, "gale", is not shown. Without an item entry
  // the count reads "0".
  SetHeld(R"(["river","ember","stone","gale"])", 1, -1);
  panel->Fill();
  EXPECT_EQ(Shown3(*panel), (std::vector<std::string>{"river", "ember", "stone"}));
  EXPECT_EQ(panel->itemCountLabel->text(), "0");

  SetHeld("", 0, 5);
  panel->Fill();
  EXPECT_EQ(Shown3(*panel), (std::vector<std::string>{"-", "-", "-"}));
  EXPECT_EQ(panel->itemCountLabel->text(), "5");
  // A text that is none of the five categories shows the default art.
  SetHeld(R"(["swift"])", 0, 0);
  panel->Fill();
  EXPECT_EQ(panel->slot1->iconImage->sprite(), panel->defaultSprite);
}

// The selection keeps the order of the clicks, not of the slots. Clicking 2 and 1 gives gale,
// stone; a second click on 2 removes gale; a click on 3 appends shade, so the dialog reads "stone,
// shade".
TEST_F(MultiSelectListTest, SelectionFollowsTheClicksAndTheDialogNamesIt) {
  SetHeld(R"(["stone","gale","shade"])", 0, 3);
  MultiSelectListPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  panel->slot2->button->onClick.Invoke();
  panel->slot1->button->onClick.Invoke();
  EXPECT_EQ(panel->selection, (std::vector<std::string>{"gale", "stone"}));
  panel->slot2->button->onClick.Invoke();
  EXPECT_EQ(panel->selection, (std::vector<std::string>{"stone"}));
  EXPECT_TRUE(Shown(panel->confirmButton));
  EXPECT_TRUE(panel->slot1->selected());
  EXPECT_TRUE(Shown(panel->slot1->selectedMark));
  EXPECT_FALSE(Shown(panel->slot2->selectedMark));
  panel->slot3->button->onClick.Invoke();
  panel->confirmButton->onClick.Invoke();
  EXPECT_TRUE(Shown(panel->confirmDialog));
  EXPECT_EQ(panel->confirmLabel->text(), "stone, shade");
  // Declining closes the dialog but keeps the selection, which is why slots 1 and 3 must each be
  // clicked again to empty it.
  panel->confirmNoButton->onClick.Invoke();
  EXPECT_FALSE(Shown(panel->confirmDialog));
  panel->slot1->button->onClick.Invoke();
  panel->slot3->button->onClick.Invoke();
  EXPECT_FALSE(Shown(panel->confirmButton));
  // The confirm button is hidden by now, so the handler is called directly: it must itself refuse
  // to open the dialog for an empty selection.
  panel->OnConfirmClicked();
  EXPECT_FALSE(Shown(panel->confirmDialog));
  // Opening and declining the dialog must not reach the server.
  EXPECT_TRUE(server->RequestsTo(kReleasePathText).empty());
}

// The lock message needs exactly this state: two categories held and flagA at 0. With one category
// held the third slot is just as empty, but a click on it stays silent.
TEST_F(MultiSelectListTest, TheEmptyThirdSlotIsLockedOnlyForTwoCategoriesWithoutTheFlag) {
  struct Case {
    std::string held;
    int flag;
    bool locked;
  };
  for (const Case& c : {Case{R"(["stone","gale"])", 0, true}, Case{R"(["stone","gale"])", 1, false},
                        Case{R"(["stone"])", 0, false}}) {
    SCOPED_TRACE(c.held + " " + std::to_string(c.flag));
    // The overlay is shared between the cases. A message left from the locked case would make the
    // silent ones fail.
    tessivane::core::AppOverlay::Instance->HideMessage();
    SetHeld(c.held, c.flag, 0);
    MultiSelectListPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    panel->slot3->button->onClick.Invoke();
    EXPECT_EQ(PopupMessage(), c.locked ? std::string(kReleaseSlotLockedText) : std::string());
    // An empty slot cannot be selected, whether it is locked or not.
    EXPECT_TRUE(panel->selection.empty());
  }
}

TEST_F(MultiSelectListTest, AReleaseIsSentAndThePanelFillsAgainFromTheRefreshedStore) {
  SetHeld(R"(["stone","gale"])", 0, 3);
  MultiSelectListPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  panel->Show();  // a second show must not wire a second request
  panel->slot2->button->onClick.Invoke();
  panel->slot1->button->onClick.Invoke();
  panel->confirmButton->onClick.Invoke();
  panel->confirmYesButton->onClick.Invoke();
  EXPECT_TRUE(Loading());
  // The button is blocked for as long as the request runs, so a second click cannot release twice;
  // it must come back once the transfer ends.
  EXPECT_FALSE(panel->confirmYesButton->IsInteractable());
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(Loading());
  EXPECT_TRUE(panel->confirmYesButton->IsInteractable());
  const auto forms = FormsTo(kReleasePathText);
  ASSERT_EQ(forms.size(), 1u);
  ASSERT_EQ(forms[0].size(), 2u);
  EXPECT_EQ(forms[0][0].second, testing_support::kFixtureSession);
  // Slot 2 was clicked first, so the field lists gale before stone, joined by a comma without a
  // space.
  EXPECT_EQ(forms[0][1], (std::pair<std::string, std::string>(protocol::kReleaseCategoriesField, "gale,stone")));
  EXPECT_EQ(PopupMessage(), kReleaseSucceededText);
  EXPECT_EQ(ServerPlayer()["listText"], "[]");
  // Each released category costs one item: 3 held minus 2 released leaves 1.
  EXPECT_EQ(ServerPlayer()["categoryList5"][0]["amount"], 1);
  // The test does not call Fill here; the panel has to redraw itself from the refreshed store
  // after a success.
  EXPECT_EQ(Shown3(*panel), (std::vector<std::string>{"-", "-", "-"}));
  EXPECT_TRUE(panel->selection.empty());
  EXPECT_FALSE(Shown(panel->confirmDialog));
  EXPECT_FALSE(Shown(panel->confirmButton));
  EXPECT_EQ(panel->itemCountLabel->text(), "1");
}

// All four cases use one open dialog. This works because each failure must leave the dialog, the
// selection and the button ready for the next attempt, so a case that closed it would also break
// those after it.
TEST_F(MultiSelectListTest, RefusalsAndFailuresKeepTheDialogAndTheSelection) {
  SetHeld(R"(["stone","gale"])", 0, 1);
  MultiSelectListPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  panel->slot1->button->onClick.Invoke();
  panel->slot2->button->onClick.Invoke();
  panel->confirmButton->onClick.Invoke();
  struct Case {
    const char* label;
    // Run just before the click to prepare the answer for that one request; an empty function
    // leaves the answer to the sandbox's route.
    std::function<void()> script;
    std::string popup;
  };
  for (const Case& c : {
           // Two categories need two items and the player has 1, so the route refuses by itself.
           Case{"one scroll for two", [] {}, std::string(kReleaseNoItemText)},
           Case{"the marker in a literal reply",
                [&] { ScriptReply(kReleasePathText, R"({"success":false,"message":"release:no-item"})"); },
                std::string(kReleaseNoItemText)},
           Case{"the server's own words",
                [&] { ScriptReply(kReleasePathText, R"({"success":false,"message":"Not today."})"); },
                "Not today."},
           Case{"a transport failure",
                [&] {
                  server->Script("POST", kReleasePathText,
                                 sandbox::ScriptedReply::Respond(sandbox::Reply::Status(500)), 1);
                },
                std::string(kReleaseRequestFailedText)},
       }) {
    SCOPED_TRACE(c.label);
    tessivane::core::AppOverlay::Instance->HideMessage();
    c.script();
    panel->confirmYesButton->onClick.Invoke();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(PopupMessage(), c.popup);
    EXPECT_TRUE(Shown(panel->confirmDialog));
    EXPECT_TRUE(panel->confirmYesButton->IsInteractable());
    EXPECT_EQ(panel->selection, (std::vector<std::string>{"stone", "gale"}));
    EXPECT_FALSE(Loading());
  }
  // The text must be exactly the one set at the start, so no refused attempt rewrote the list.
  EXPECT_EQ(ServerPlayer()["listText"], R"(["stone","gale"])");
  EXPECT_EQ(ServerPlayer()["categoryList5"][0]["amount"], 1);
}

TEST_F(MultiSelectListTest, TheServerRefusesCategoriesThePlayerDoesNotHold) {
  // Five items cover every attempt below, even the doubled stone, so a refusal cannot be due to a
  // lack of items.
  SetHeld(R"(["stone"])", 0, 5);
  MultiSelectListPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  for (const char* chosen : {"gale", "stone,stone", "swift", ""}) {
    SCOPED_TRACE(chosen);
    tessivane::core::AppOverlay::Instance->HideMessage();
    // Written straight into the selection, because the panel has a slot for stone alone and clicks
    // could not produce these lists. The empty text becomes "[]", which parses to an empty
    // selection.
    panel->selection = ParseHeldCategories(std::string("[") + chosen + "]");
    panel->OnConfirmClicked();
    // Invoked without checking that the dialog opened: for the empty selection OnConfirmClicked
    // leaves it closed.
    panel->confirmYesButton->onClick.Invoke();
    ASSERT_TRUE(Settle());
    // The cases may end with different messages or none, so the check is just that success is not
    // reported; the record below proves that nothing was taken.
    EXPECT_NE(PopupMessage(), kReleaseSucceededText);
  }
  EXPECT_EQ(ServerPlayer()["listText"], R"(["stone"])");
  EXPECT_EQ(ServerPlayer()["categoryList5"][0]["amount"], 5);
}

}  // namespace
