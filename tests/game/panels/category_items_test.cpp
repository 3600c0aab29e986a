// The item category screen: its tabs, paging, card order and buttons over the player's held items,
// the equip and colour requests against the sandbox's item routes, and its tab widget.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/panels/ItemPanelPrefabs.h"
#include "engine/Engine.h"
#include "engine/json/JsonConvert.h"
#include "engine/ui/UI.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/appearance/LayeredDisplayA.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/data/StoreProtocol.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/interface/PopupHost.h"
#include "tessivane/screens/panels/CategoryItemsProtocol.h"
#include "tessivane/screens/panels/CategoryItemsScreen.h"
#include "tessivane/screens/panels/CategoryItemsTexts.h"
#include "tessivane/screens/panels/ItemCategoryRecords.h"
#include "tessivane/screens/panels/ToggleWidget.h"
#include "tests/support/CoreServicesFixture.h"
#include "tests/support/FixturePlayer.h"
#include "tests/support/PopupScreen.h"

using namespace engine;
using namespace tessivane::core;
using namespace tessivane::panels;
using nlohmann::json;
using tessivane::appearance::ItemCard;
using tessivane::appearance::LayeredDisplayA;

namespace {

// Held as a std::string so it can stand as a value in the expected sandbox::Fields of the form
// checks below.
const std::string kSession(testing_support::kFixtureSession);
const std::string kEquipPath(tessivane::panels::protocol::kEquipItemPath);

// Sets just the id and the required level, the two card members the sort cases need; the rest keep
// their defaults.
ItemCard Card(std::string id, int level) {
  ItemCard card;
  card.itemId = std::move(id);
  card.requiredLevel = level;
  return card;
}

// Keeps the order of the cards, so one comparison against a list of ids checks both which cards
// are present and how they are sorted.
std::vector<std::string> Ids(const std::vector<ItemCard>& cards) {
  std::vector<std::string> ids;
  for (const ItemCard& card : cards) ids.push_back(card.itemId);
  return ids;
}

// The input lists "b" before "a" at the same level 10, so keeping the input order on a tie would
// fail: the ids have to decide. Level 20 puts "c" ahead of both. Naming "a" as worn lifts it over
// "c" although its level is lower, and a worn id that is not among the cards changes nothing.
TEST(CategoryItemsSort, OrdersByLevelDescendingThenIdAndPutsTheWornItemFirst) {
  const std::vector<ItemCard> cards = {Card("b", 10), Card("a", 10), Card("c", 20)};
  EXPECT_EQ(Ids(CategoryItemsScreen::SortCards(cards, "")), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(Ids(CategoryItemsScreen::SortCards(cards, "a")), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(Ids(CategoryItemsScreen::SortCards(cards, "missing")), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_TRUE(CategoryItemsScreen::SortCards({}, "a").empty());
}

// Six hex digits carry no alpha, so the parsed red must come out with alpha 1. Text that can't be
// parsed, the empty string included, gives white instead of an error.
TEST(CategoryItemsColour, ParsesHtmlColoursAndFallsBackToOpaqueWhite) {
  EXPECT_EQ(CategoryItemsScreen::ParseColour("#FF0000"), Color(1, 0, 0, 1));
  EXPECT_EQ(CategoryItemsScreen::ParseColour("not a colour"), Color::white());
  EXPECT_EQ(CategoryItemsScreen::ParseColour(""), Color::white());
}

TEST(CategoryItemsRecords, EquipReplyReadsItsMembersByName) {
  const auto reply = JsonConvert::DeserializeObject<EquipReply>(R"({"success": true, "message": "equipped"})");
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->success);
  EXPECT_EQ(reply->message, "equipped");
}

// Adds nothing to PlayerTest; the tab widget needs neither services nor a signed-in player, so
// these checks skip the sandbox set-up.
class CategoryTabToggleTest : public testing_support::PlayerTest {};

TEST_F(CategoryTabToggleTest, ShowsOneStateAndReportsItsKeyOnClick) {
  GameObject* object = GameObject::Create("Tab");
  object->AddComponent<RectTransform>();
  auto* button = object->AddComponent<Button>();
  auto* tab = object->AddComponent<ToggleWidget>();
  tab->normalState = GameObject::Create("Normal", object->transform());
  tab->hoverState = GameObject::Create("Hover", object->transform());
  tab->selectedState = GameObject::Create("Selected", object->transform());
  std::vector<std::string> clicks;
  tab->Setup("aura", [&](const std::string& key, ToggleWidget* widget) {
    EXPECT_EQ(widget, tab);
    clicks.push_back(key);
  });
  // Writes to the same list as the first handler, so a listener left over from the first call
  // would show up as a second entry after the single click at the end.
  tab->Setup("aura", [&](const std::string& key, ToggleWidget*) { clicks.push_back(key); });
  // Joins one letter for each active state object. Comparing with "N" therefore also proves that
  // the hover and selected objects are hidden; two shown at once would read "NH", for example.
  auto states = [&] {
    return std::string(tab->normalState->activeSelf() ? "N" : "") + (tab->hoverState->activeSelf() ? "H" : "") +
           (tab->selectedState->activeSelf() ? "S" : "");
  };
  EXPECT_EQ(states(), "N");
  // The pointer handlers are called directly with this event, so the test needs no canvas, camera
  // or real pointer position.
  PointerEventData event(nullptr);
  tab->OnPointerEnter(event);
  EXPECT_EQ(states(), "H");
  tab->OnPointerExit(event);
  EXPECT_EQ(states(), "N");
  tab->Select();
  tab->OnPointerEnter(event);
  EXPECT_EQ(states(), "S");  // a selected tab ignores the pointer
  // The pointer entered while the tab was selected and has not left since, yet deselecting must
  // lead to the normal state, not to hover.
  tab->Deselect();
  EXPECT_EQ(states(), "N");
  button->onClick.Invoke();
  EXPECT_EQ(clicks, std::vector<std::string>{"aura"});  // set up twice, one listener
}

// The fixture player (level 7, wearing costume_linen) with a screen open through the popup host.
class CategoryItemsTest : public testing_support::CoreServicesTest {
 protected:
  // The order matters: services and sign-in come before the popup host, and the item details are
  // on the server before SetPlayer runs, because SetPlayer is what fetches both stores. Details
  // written after it would not be in the second store until another fetch.
  void SetUp() override {
    CoreServicesTest::SetUp();
    BuildServices();
    SignIn();
    popups.Build(*player);
    // Two more costumes: one within the player's level, one above it.
    json details = *server->Document(sandbox::kCoreDetails);
    details["items"]["costume_silk"] = {{"key", "costume_silk"},
                                        {"category", "costume"},
                                        {"numberA", 5},
                                        {"colourName", "blue"}};
    details["items"]["costume_royal"] = {{"key", "costume_royal"},
                                         {"category", "costume"},
                                         {"numberA", 30},
                                         {"colourName", "gold"}};
    // The edits above were made on a copy of the document; this call is what hands them to the
    // server.
    server->SetDocument(sandbox::kCoreDetails, details);
    // Three costumes are held with amount 1. The fourth has amount 0, so the list on the server is
    // one longer than the three cards the screen should show.
    SetPlayer({{"categoryList1", json::array({{{"key", "costume_linen"}, {"amount", 1}},
                                              {{"key", "costume_silk"}, {"amount", 1}},
                                              {{"key", "costume_royal"}, {"amount", 1}},
                                              {{"key", "costume_worn_out"}, {"amount", 0}}})}});
  }

  // Both stores fetched again: the screen reads the second store's details too.
  void SetPlayer(const json& members) {
    // Patches the server first and fetches afterwards, so the stores get the new members by the
    // same route as in play. A failed ASSERT returns from this helper only; the calling test still
    // goes on to its next line.
    testing_support::PatchFixturePlayer(*server, members);
    PlayerDataStore::Instance->Fetch();
    DataStore2::Instance->Fetch();
    ASSERT_TRUE(RunUntil([] { return PlayerDataStore::Instance->isLoaded && DataStore2::Instance->isLoaded; }));
    ASSERT_TRUE(Settle());
  }
  json ServerPlayer() const { return testing_support::FixturePlayer(*server); }

  // Uses EXPECT because ASSERT can't be used in a function that returns a value. The null result
  // lets the caller stop with its own ASSERT_NE before it touches the screen.
  CategoryItemsScreen* Open() {
    Ref<GameObject> opened = popups.host->Open(Prefab(std::string(content::panels::kCategoryItemsScreenPrefab)));
    EXPECT_TRUE(opened);
    if (!opened) return nullptr;
    screen = opened->GetComponent<CategoryItemsScreen>();
    EXPECT_TRUE(Settle());
    return screen.get();
  }

  // Dead references are skipped, so a position in the result matches the same position in
  // spawnedCards only while every card of the page is alive and has a display.
  std::vector<LayeredDisplayA*> CardDisplays() const {
    std::vector<LayeredDisplayA*> displays;
    for (const Ref<GameObject>& card : screen->spawnedCards)
      if (card) displays.push_back(card->GetComponentInChildren<LayeredDisplayA>(true));
    return displays;
  }
  static bool Shown(const Ref<Button>& button) { return button && button->gameObject()->activeSelf(); }
  // Returns an empty string when no popup is showing, so comparing with a non-empty text checks
  // that the message is visible as well as what it says.
  static std::string PopupMessage() {
    const auto& overlay = AppOverlay::Instance;
    if (!overlay || !overlay->messageInstance || !overlay->messageInstance->activeSelf()) return {};
    return overlay->messageText ? overlay->messageText->text() : std::string();
  }

  testing_support::PopupScreen popups;
  // A Ref and not a raw pointer, because the tests wait for the screen to close: it tests false
  // once the object is destroyed, where a raw pointer would dangle.
  Ref<CategoryItemsScreen> screen;
};

TEST_F(CategoryItemsTest, StartsOnTheFirstCategoryWithTheWornItemFirstAndHeldOnesOnly) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(screen->currentCategory, "costume");
  EXPECT_EQ(screen->playerLevel, 7);
  EXPECT_EQ(screen->lookColour, "#C08040");
  // The count-0 entry is left out; the worn linen costume leads the level order.
  EXPECT_EQ(Ids(screen->cards), (std::vector<std::string>{"costume_linen", "costume_royal", "costume_silk"}));
  ASSERT_EQ(screen->spawnedCards.size(), 3u);
  EXPECT_EQ(screen->pageLabel->text(), "Page 1 / 1");
  EXPECT_FALSE(Shown(screen->prevButton));
  EXPECT_FALSE(Shown(screen->nextButton));
  EXPECT_TRUE(screen->flagOnObject->activeSelf());  // the fixture player's special flag is set
  EXPECT_FALSE(screen->flagOffObject->activeSelf());
  EXPECT_TRUE(screen->categoryToggle1->isSelected);
  ASSERT_TRUE(screen->characterRig);
  EXPECT_EQ(screen->characterRig->outfitKey1, "costume_linen");

  // Equip is offered only for the wearable item that is neither worn nor above the player's level.
  const std::vector<LayeredDisplayA*> displays = CardDisplays();
  // The displays follow the card order linen, royal, silk. At player level 7, royal (30) is out of
  // reach and silk (5) is allowed, so the button belongs on the last one alone.
  ASSERT_EQ(displays.size(), 3u);
  EXPECT_FALSE(Shown(displays[0]->equipButton));  // worn
  EXPECT_FALSE(Shown(displays[1]->equipButton));  // level 30
  EXPECT_TRUE(Shown(displays[2]->equipButton));
  // The shipped prefab lays the page's cards out side by side.
  player->Frame();
  EXPECT_NE(screen->spawnedCards[0]->transform()->localPosition(),
            screen->spawnedCards[1]->transform()->localPosition());
}

// 16 items split into 15 and 1. Exactly 15 must not produce an empty second page, and an empty
// category still reads "Page 1 / 1" instead of counting zero pages.
TEST_F(CategoryItemsTest, PagesFifteenCardsAndShowsThePageButtonsOnlyWithTwoPages) {
  struct Case {
    int items;
    std::string label;
    bool next;
    size_t firstPageCards;
  };
  for (const Case& c :
       {Case{16, "Page 1 / 2", true, 15}, Case{15, "Page 1 / 1", false, 15}, Case{0, "Page 1 / 1", false, 0}}) {
    json held = json::array();
    for (int i = 0; i < c.items; ++i) held.push_back({{"key", "item_" + std::to_string(100 + i)}, {"amount", 1}});
    // Has to come before Open, so that the screen of each round is built from this round's list.
    // The sixth list feeds the "emblem" tab chosen below.
    SetPlayer({{"categoryList6", held}});
    ASSERT_NE(Open(), nullptr);
    screen->categoryToggle6->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(screen->currentCategory, "emblem");
    EXPECT_EQ(screen->pageLabel->text(), c.label) << c.items;
    EXPECT_EQ(screen->spawnedCards.size(), c.firstPageCards) << c.items;
    EXPECT_FALSE(Shown(screen->prevButton)) << c.items;
    EXPECT_EQ(Shown(screen->nextButton), c.next) << c.items;
    if (c.next) {
      screen->nextButton->onClick.Invoke();
      EXPECT_EQ(screen->pageLabel->text(), "Page 2 / 2");
      EXPECT_EQ(screen->spawnedCards.size(), 1u);
      EXPECT_TRUE(Shown(screen->prevButton));
      EXPECT_FALSE(Shown(screen->nextButton));
      screen->NextPage();  // past the last page: nothing
      // The page index counts from zero while the label counts from one: index 1 is "Page 2 / 2".
      EXPECT_EQ(screen->page, 1);
    }
  }
}

// The lookup gives an empty string for a category that can't be worn. IsWorn needs the id and the
// category to agree, so "body_tall" is worn as a body but not as a costume, and an item of a
// category without a worn slot is never worn.
TEST_F(CategoryItemsTest, WornItemLookupIgnoresLetterCaseAndKnowsOnlyWearableCategories) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(screen->WornItemFor("COSTUME"), "costume_linen");
  EXPECT_EQ(screen->WornItemFor("Companion"), "companion_fox");
  EXPECT_EQ(screen->WornItemFor("aura"), "aura_ember");
  EXPECT_EQ(screen->WornItemFor("body"), "body_tall");
  EXPECT_EQ(screen->WornItemFor("item"), "");
  EXPECT_TRUE(screen->IsWorn("body_tall", "Body"));
  EXPECT_FALSE(screen->IsWorn("body_tall", "costume"));
  EXPECT_FALSE(screen->IsWorn("item_tonic", "item"));
}

TEST_F(CategoryItemsTest, EquipPostsTheItemAndItsTypeThenReloadsWithTheNewItemWorn) {
  ASSERT_NE(Open(), nullptr);
  CardDisplays()[2]->equipButton->onClick.Invoke();
  // The wait ends when silk leads the list, which happens only after the request, the reload and
  // the new sort. The check for an empty list comes first because the condition runs while the
  // cards may be in the middle of being rebuilt.
  ASSERT_TRUE(RunUntil([&] { return !screen->cards.empty() && screen->cards[0].itemId == "costume_silk"; }));
  ASSERT_TRUE(Settle());
  const std::vector<sandbox::Fields> forms = FormsTo(kEquipPath);
  ASSERT_EQ(forms.size(), 1u);
  // Compares the whole form, so a missing, changed or additional field fails the test.
  EXPECT_EQ(forms[0], (sandbox::Fields{{std::string(tessivane::core::protocol::kSessionField), kSession},
                                       {std::string(tessivane::panels::protocol::kEquipItemField), "costume_silk"},
                                       {std::string(tessivane::panels::protocol::kEquipTypeField), "costume"}}));
  EXPECT_EQ(ServerPlayer()["outfit1"], "costume_silk");
  EXPECT_EQ(PlayerDataStore::Instance->outfit1, "costume_silk");
  EXPECT_EQ(PopupMessage(), std::string(kItemsEquippedText));
  // Silk now leads as the worn item, and linen, no longer worn, falls back to its place by level
  // behind royal.
  EXPECT_EQ(Ids(screen->cards), (std::vector<std::string>{"costume_silk", "costume_royal", "costume_linen"}));
  EXPECT_EQ(screen->characterRig->outfitKey1, "costume_silk");
}

TEST_F(CategoryItemsTest, ARefusedEquipShowsTheServersMessageAndKeepsTheWornItem) {
  ASSERT_NE(Open(), nullptr);
  // Called directly because the screen hides the equip button on this card. That way the request
  // goes out and the server's own level check has to answer it.
  screen->Equip(screen->cards[1]);  // level 30: the server refuses
  ASSERT_TRUE(Settle());
  EXPECT_EQ(PopupMessage(), "your level is too low for this item");
  EXPECT_EQ(ServerPlayer()["outfit1"], "costume_linen");
  EXPECT_EQ(screen->wornOutfit->category1Item, "costume_linen");
}

TEST_F(CategoryItemsTest, SavingAChosenSwatchPostsTheColourUpdatesTheStoreAndCloses) {
  ASSERT_NE(Open(), nullptr);
  screen->colourToggle->GetComponent<Button>()->onClick.Invoke();
  EXPECT_FALSE(screen->cardsArea->activeSelf());
  EXPECT_TRUE(screen->colourArea->activeSelf());
  EXPECT_EQ(screen->spawnedCards.size(), 3u);  // the page stays built
  // Choosing a swatch only sets chosenColour. The single form counted after the save shows that
  // the click itself posts nothing.
  screen->swatchButtons[4]->onClick.Invoke();
  const std::string expected = "#99CCFF";
  EXPECT_EQ(screen->chosenColour, expected);
  // 0x99 is 153, and 153 / 255 = 0.6; 0xCC is 204, giving 0.8; 0xFF gives 1.
  EXPECT_EQ(CategoryItemsScreen::ParseColour(screen->chosenColour), Color(0.6f, 0.8f, 1.0f, 1.0f));
  // Taken while the screen is alive, since its members can't be reached once it has closed.
  Ref<GameObject> character = screen->character;
  // The set-up has already fetched the player, so the test compares against this count: one more
  // request means the save reloaded exactly once.
  const size_t fetchesBefore = server->RequestsTo(tessivane::core::protocol::kPlayerDataPath).size();
  screen->saveButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  const std::vector<sandbox::Fields> forms = FormsTo(kEquipPath);
  ASSERT_EQ(forms.size(), 1u);
  // A colour travels over the equip route: its text takes the place of the item id, and the type
  // field carries the colour category.
  EXPECT_EQ(forms[0], (sandbox::Fields{{std::string(tessivane::core::protocol::kSessionField), kSession},
                                       {std::string(tessivane::panels::protocol::kEquipItemField), expected},
                                       {std::string(tessivane::panels::protocol::kEquipTypeField),
                                        std::string(tessivane::panels::protocol::kItemsColourCategory)}}));
  EXPECT_EQ(ServerPlayer()["colourText"], expected);
  EXPECT_EQ(PlayerDataStore::Instance->colourText, expected);
  ASSERT_TRUE(RunUntil([&] { return !screen; }));  // closed
  EXPECT_FALSE(character);                         // with its preview
  EXPECT_EQ(server->RequestsTo(tessivane::core::protocol::kPlayerDataPath).size(), fetchesBefore + 1);
}

// With no colour chosen there is nothing to post, but the save button still takes the reload and
// close steps.
TEST_F(CategoryItemsTest, SavingWithoutASwatchOnlyReloadsAndCloses) {
  ASSERT_NE(Open(), nullptr);
  const size_t fetchesBefore = server->RequestsTo(tessivane::core::protocol::kPlayerDataPath).size();
  screen->saveButton->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return !screen; }));
  EXPECT_TRUE(FormsTo(kEquipPath).empty());
  EXPECT_EQ(server->RequestsTo(tessivane::core::protocol::kPlayerDataPath).size(), fetchesBefore + 1);
}

TEST_F(CategoryItemsTest, ARefusedColourStillReloadsAndCloses) {
  ASSERT_NE(Open(), nullptr);
  // Starts the routine by hand to send a text of the test's choosing in place of a swatch colour.
  // The refusal must not end the routine early: the reload brings back the old colour and the
  // screen still closes.
  screen->StartCoroutine(screen->SaveColourAndCloseRoutine("#12345"));  // not six digits: refused
  ASSERT_TRUE(Settle());
  EXPECT_EQ(PopupMessage(), "not a colour");
  EXPECT_EQ(PlayerDataStore::Instance->colourText, "#C08040");
  EXPECT_TRUE(RunUntil([&] { return !screen; }));
}

TEST_F(CategoryItemsTest, AColourReplyThatIsNoRecordStillEndsInReloadAndClose) {
  // Replaces the route's handler with one that answers in HTML and leaves the documents alone, so
  // the reply can't be read as a record and the stored colour stays as it was.
  server->Route("POST", kEquipPath, [](const sandbox::Request&, sandbox::Documents&) {
    return sandbox::Reply::Text("<html>busy</html>", "text/html");
  });
  ASSERT_NE(Open(), nullptr);
  screen->swatchButtons[0]->onClick.Invoke();
  const size_t fetchesBefore = server->RequestsTo(tessivane::core::protocol::kPlayerDataPath).size();
  screen->saveButton->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return !screen; }));
  // One form means the unreadable reply is not answered with a second attempt, and the reload that
  // follows must still happen once.
  EXPECT_EQ(FormsTo(kEquipPath).size(), 1u);
  EXPECT_EQ(server->RequestsTo(tessivane::core::protocol::kPlayerDataPath).size(), fetchesBefore + 1);
  EXPECT_EQ(PlayerDataStore::Instance->colourText, "#C08040");
}

}  // namespace
