/*
 * Checks the item list popup inside a real battle screen that has reached the player's turn. Stock
 * writes the player's items and their catalogue entries, Open brings up the popup through the
 * controller, and the tests read its rows, page label and buttons. Choosing a row runs back
 * through the controller, which sends an action to the server, and the last test inspects the
 * commands sent. Stock must run before Open, so that the list is built from the test's items.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/battle/BattlePlayPrefabs.h"
#include "tessivane/battle/BattleApiProtocol.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/PagedListPanel.h"
#include "tessivane/battle/PlayConstants.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tests/support/BattleFixture.h"

using namespace engine;
using namespace tessivane::battle;
namespace core = tessivane::core;

namespace {

class ItemListTest : public testing_support::BattleTest {
 protected:
  ItemListTest() : BattleTest(testing_support::kEnteredBattle) {}

 protected:
  // The player's item list and the catalogue entries behind it, built here; every key gets a picture.
  struct Item {
    // The tests fill these members by position, so their order matters: {"item_high", 1, "use", 9}
    // is key, count, use type and required level.
    std::string key;
    int count = 1;
    std::string useType = "use";
    int requiredLevel = 1;
    std::string kind{kItemCategory};
    bool picture = true;
  };
  // Both lists are cleared first, so a call replaces the earlier stock. The two are matched by
  // key: the count lives in the player's list; level, use type and category live in the catalogue.
  void Stock(const std::vector<Item>& stock) {
    auto* owned = core::PlayerDataStore::Instance->GetCategoryList(kItemCategory);
    owned->clear();
    auto& catalogue = core::DataStore2::Instance->itemDetails;
    catalogue.clear();
    for (const Item& item : stock) {
      owned->push_back(core::CategoryEntry{item.key, item.count});
      core::ItemDetail detail;
      detail.key = item.key;
      detail.category = item.kind;
      detail.numberA = item.requiredLevel;
      detail.textA = item.useType;
      catalogue.push_back(detail);
      // Pictures are added once per key and not removed by a later Stock, so picture = false has
      // an effect only for a key that had none before.
      if (item.picture && !Resources::LoadKeyed<core::SpriteItemAsset3>(kItemVisualFolder, item.key))
        Resources::Add(std::string(kItemVisualPath) + item.key, std::make_unique<core::SpriteItemAsset3>());
    }
  }
  PagedListPanel* Open() {
    controller()->OnItemMenu();
    // Null when the current popup is missing or of another type, so callers assert on the result
    // before using it.
    auto* panel = dynamic_cast<PagedListPanel*>(controller()->popupHost->currentPopup.get());
    player->Frame();
    return panel;
  }
  static std::vector<Item> Numbered(int count) {
    std::vector<Item> items;
    for (int i = 0; i < count; ++i) items.push_back({"item_n" + std::to_string(i)});
    return items;
  }
  void SetUp() override {
    BattleTest::SetUp();
    ASSERT_TRUE(ReachPlayerTurn(sandbox::kOneEnemyStage)) << startError;
    // Level 5 lies between the required levels used below: 1 is met, 9 is not. If the assertion
    // above fails, this is skipped and so is the test body.
    core::PlayerDataStore::Instance->level = 5;
  }
};

TEST_F(ItemListTest, ItemsArePagedTenToAPage) {
  struct Case {
    int items;
    int pages;
    std::string label;
    std::size_t firstPageRows;
  };
  // An empty list still counts as one page; ten items just fill a page, and the eleventh opens a
  // second.
  for (const Case& test : {Case{0, 1, "1 / 1", 0}, Case{10, 1, "1 / 1", 10}, Case{11, 2, "1 / 2", 10}}) {
    SCOPED_TRACE(test.items);
    Stock(Numbered(test.items));
    PagedListPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->pageCount, test.pages);
    EXPECT_EQ(panel->pageLabel->text(), test.label);
    EXPECT_EQ(panel->entries.size(), test.firstPageRows);
    EXPECT_FALSE(panel->prevButton->IsInteractable());
    EXPECT_EQ(panel->nextButton->IsInteractable(), test.pages > 1);
    // On the first page this changes nothing: the index stays 0 and does not turn negative.
    panel->PreviousPage();
    EXPECT_EQ(panel->pageIndex, 0);
    if (test.pages > 1) {
      panel->NextPage();
      // The second call finds no further page, so the index stays at 1. That page holds the one
      // item left, item_n10, as numbering starts at 0.
      panel->NextPage();
      EXPECT_EQ(panel->pageIndex, 1);
      EXPECT_EQ(panel->entries.size(), 1u);
      EXPECT_EQ(panel->entries[0]->key, "item_n10");
      EXPECT_EQ(panel->pageLabel->text(), "2 / 2");
      EXPECT_TRUE(panel->prevButton->IsInteractable());
      EXPECT_FALSE(panel->nextButton->IsInteractable());
    }
    panel->OnCloseClicked();
    // Lets the closed popup go before the next case restocks and opens a new one.
    player->Frame();
  }
}

TEST_F(ItemListTest, RowsShowCountLevelLockAndUseAndUnfitItemsAreLeftOut) {
  // Four of the eight get rows, in stock order. Left out are the excluded use type, the count of
  // 0, the foreign category and the item without a picture.
  Stock({{"item_one", 1},
         {"item_two", 2},
         {"item_high", 1, "use", 9},
         {"item_show", 1, "look"},
         {"item_kept", 1, std::string(kExcludedUseType)},
         {"item_none", 0},
         {"item_costume", 1, "use", 1, "costume"},
         {"item_unseen", 1, "use", 1, std::string(kItemCategory), false}});
  PagedListPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  // Fatal on purpose, as the rows are indexed up to 3 next.
  ASSERT_EQ(panel->entries.size(), 4u);
  ListEntry* one = panel->entries[0].get();
  ListEntry* two = panel->entries[1].get();
  ListEntry* high = panel->entries[2].get();
  ListEntry* show = panel->entries[3].get();
  EXPECT_EQ(one->countLabel->text(), "");
  EXPECT_EQ(two->countLabel->text(), "x2");
  EXPECT_EQ(high->levelLabel->text(), "Lv. 9");
  EXPECT_FALSE(one->lockMark->activeSelf());
  EXPECT_TRUE(one->useButton->IsInteractable());
  EXPECT_TRUE(high->lockMark->activeSelf());
  // A level too low keeps the button visible but off; a use type of "look" hides it altogether.
  EXPECT_FALSE(high->useButton->IsInteractable());
  EXPECT_TRUE(high->useButton->gameObject()->activeSelf());
  EXPECT_FALSE(show->useButton->gameObject()->activeSelf());
}

TEST_F(ItemListTest, ChoosingAnItemClosesTheListAndSendsTheItemAction) {
  Stock({{"item_tonic", 3}});
  BattleController* c = controller();
  PagedListPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  // This reference turns false once the object is destroyed, which is how the test sees the list
  // close. The raw panel pointer must not be used after that.
  Ref<GameObject> list(panel->gameObject());
  panel->entries[0]->useButton->onClick.Invoke();
  player->Frame();
  EXPECT_FALSE(list);
  EXPECT_EQ(c->State(), BattleState::Busy);
  EXPECT_EQ(c->ChosenItemKey(), "item_tonic");
  EXPECT_EQ(Popup(), kItemNotice);
  ASSERT_TRUE(Settle());
  const auto actions = Commands(protocol::kActionCommand);
  ASSERT_FALSE(actions.empty());
  EXPECT_EQ(Field(actions.back(), protocol::kActionField), std::string(protocol::kItemWord));
  EXPECT_EQ(Field(actions.back(), protocol::kItemField), "item_tonic");

  // Outside the player's turn the list still closes, and nothing is sent.
  ASSERT_TRUE(RunUntil([c] { return c->State() == BattleState::PlayerTurn; }, 6000));
  panel = Open();
  ASSERT_NE(panel, nullptr);
  list = panel->gameObject();
  // The list has to be open before the attack starts, so that the choice reaches a controller
  // already in Busy.
  c->OnAttack();  // the battle is busy with another action
  ASSERT_TRUE(Settle());
  ASSERT_EQ(c->State(), BattleState::Busy);
  // Counted after settling, so the attack's own command is part of the baseline.
  const std::size_t sent = Commands(protocol::kActionCommand).size();
  panel->OnEntryClicked("item_tonic");
  player->Frame();
  EXPECT_FALSE(list);
  // Gives a command sent by mistake the time to show up in the count.
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Commands(protocol::kActionCommand).size(), sent);
}

}  // namespace
