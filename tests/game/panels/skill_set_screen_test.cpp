// The skill set popup against the sandbox: its filters from the unlocked categories, the sorted and
// paged list, the detail area, adding and removing skills (each saving every set), switching sets,
// the preview and closing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/math/ColorUtility.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/battle/UnitActor.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/data/StoreProtocol.h"
#include "tessivane/screens/panels/SkillSetTexts.h"
#include "tests/game/panels/SkillSetFixture.h"

namespace {

using namespace skillset_testing;
using engine::LogType;
using nlohmann::json;
using tessivane::core::PlayerDataStore;
namespace panels = tessivane::panels;

class SkillSetScreenTest : public SkillSetTest {};

struct FilterCase {
  std::string listText;
  std::vector<bool> shown;  // buttons 1 .. 7
  std::string selected;
};

TEST_F(SkillSetScreenTest, FiltersFollowTheUnlockedCategories) {
  const std::vector<FilterCase> cases = {
      {R"(["ember","gale"])", {false, true, false, true, false, true, true}, "ember"},
      {"", {false, false, false, false, false, true, true}, "swift"},
      {R"(["Stone" , "RIVER"])", {true, false, true, false, false, true, true}, "river"},
      {R"([[""]])", {false, false, false, false, false, true, true}, "swift"},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.listText);
    Serve({}, {Set("A", {}), Set("B", {}), Set("C", {})}, "A", 10, c.listText);
    Open();
    ASSERT_NE(screen, nullptr);
    for (std::size_t i = 0; i < 7; ++i) {
      EXPECT_EQ(Shown(screen->filterButtons[i]), c.shown[i]) << "button " << i + 1;
      EXPECT_EQ(screen->filterButtons[i]->selected, screen->categories[i] == c.selected) << "button " << i + 1;
    }
    EXPECT_EQ(screen->currentCategory, c.selected);
    screen->Close();
    player->Frame();
    ASSERT_TRUE(Settle());
  }
}

TEST_F(SkillSetScreenTest, ListsOneCategorySortedByLevelAndPaged) {
  std::vector<json> skills;
  for (int i = 0; i < 23; ++i) skills.push_back(Skill("swift_" + std::to_string(i), "swift", 1));
  // Served in the order 5, 12 (a), 12 (b), 3.
  skills.push_back(Skill("g5", "guard", 5));
  skills.push_back(Skill("g12a", "guard", 12));
  skills.push_back(Skill("g12b", "guard", 12));
  skills.push_back(Skill("g3", "guard", 3));
  Serve(skills, {Set("A", {}), Set("B", {}), Set("C", {})}, "A");
  Open();

  EXPECT_EQ(screen->entries.size(), 10u);
  EXPECT_EQ(screen->pageLabel->text(), "1 / 3");
  EXPECT_FALSE(screen->prevButton->interactable());
  EXPECT_TRUE(screen->nextButton->interactable());
  screen->nextButton->onClick.Invoke();
  EXPECT_EQ(screen->pageLabel->text(), "2 / 3");
  EXPECT_EQ(screen->entries.size(), 10u);
  screen->NextPage();
  player->Frame();
  EXPECT_EQ(screen->pageLabel->text(), "3 / 3");
  EXPECT_EQ(screen->entries.size(), 3u);
  EXPECT_EQ(ListedKeys(), (std::vector<std::string>{"swift_20", "swift_21", "swift_22"}));
  EXPECT_FALSE(screen->nextButton->interactable());
  EXPECT_EQ(screen->currentCategory, "swift");
  // Only the live page's rows remain.
  EXPECT_EQ(screen->entryParent->childCount(), 3);

  // A new category starts at page 1; its rows are highest level first, ties in served order.
  screen->filterButtons[6]->button->onClick.Invoke();
  EXPECT_EQ(screen->page, 1);
  EXPECT_EQ(ListedKeys(), (std::vector<std::string>{"g12a", "g12b", "g5", "g3"}));
  EXPECT_EQ(screen->pageLabel->text(), "1 / 1");
  EXPECT_TRUE(Shown(screen->detailPanel));
  EXPECT_EQ(screen->selectedRow->key, "g12a");
  EXPECT_TRUE(screen->entries[0]->marked);
  EXPECT_FALSE(screen->entries[1]->marked);

  // A category without skills: page 1 of 1, no rows, no details.
  screen->OnFilterClicked("river");
  EXPECT_TRUE(screen->entries.empty());
  EXPECT_EQ(screen->pageLabel->text(), "1 / 1");
  EXPECT_FALSE(Shown(screen->detailPanel));
  EXPECT_EQ(screen->selectedRow, nullptr);
}

TEST_F(SkillSetScreenTest, DetailsShowTheAssetOrTheBareKey) {
  AddAsset("with_asset");
  AddAsset("still", true, 0);
  Serve({Skill("with_asset", "swift", 4, 11, 22, 33), Skill("no_asset", "swift", 3), Skill("still", "swift", 2)},
        {Set("A", {}), Set("B", {}), Set("C", {})}, "A");
  Open();
  EXPECT_TRUE(log.Contains(LogType::Warning, std::string(panels::kSkillSetAssetMissingLog) + "no_asset"));
  ASSERT_EQ(ListedKeys(), (std::vector<std::string>{"with_asset", "no_asset", "still"}));

  EXPECT_EQ(screen->nameLabel->text(), "Name of with_asset");
  EXPECT_EQ(screen->descriptionLabel->text(), "About with_asset");
  EXPECT_EQ(screen->levelLabel->text(), "4");
  EXPECT_EQ(screen->value1Label->text(), "11");
  EXPECT_EQ(screen->value2Label->text(), "22");
  EXPECT_EQ(screen->value3Label->text(), "33");
  EXPECT_TRUE(screen->iconImage->enabled());
  EXPECT_TRUE(screen->previewButton->interactable());
  EXPECT_EQ(screen->categoryIconRenderer->sprite.get(), screen->categoryIcons[5].get());

  // No asset: the key as name, no icon, nothing to preview; the row shows the key too.
  screen->entries[1]->selectButton->onClick.Invoke();
  EXPECT_EQ(screen->nameLabel->text(), "no_asset");
  EXPECT_EQ(screen->descriptionLabel->text(), "");
  EXPECT_FALSE(screen->iconImage->enabled());
  EXPECT_FALSE(screen->previewButton->interactable());
  EXPECT_EQ(screen->entries[1]->nameLabel->text(), "no_asset");
  EXPECT_FALSE(screen->entries[1]->iconRenderer->sprite);
  EXPECT_TRUE(screen->entries[1]->marked);
  EXPECT_FALSE(screen->entries[0]->marked);

  // An asset whose animation list is empty cannot be previewed.
  screen->SelectRow(screen->entries[2]->row);
  EXPECT_FALSE(screen->previewButton->interactable());
  screen->PreviewSelected();
  EXPECT_FALSE(screen->previewCharacter);
}

// A skill bought in the shop is shown by its name even when the shop was not opened this run.
TEST_F(SkillSetScreenTest, AShopSkillShowsItsNameBeforeTheShopIsOpened) {
  Serve({Skill("skill_blaze", "swift", 4)}, {Set("A", {}), Set("B", {}), Set("C", {})}, "A");
  Open();
  ASSERT_EQ(ListedKeys(), (std::vector<std::string>{"skill_blaze"}));
  EXPECT_EQ(screen->entries[0]->nameLabel->text(), "Blaze");
}

TEST_F(SkillSetScreenTest, AddingAndRemovingSavesEverySetAndKeepsEightAtMost) {
  std::vector<json> skills;
  std::vector<std::string> seven;
  for (int i = 0; i < 9; ++i) skills.push_back(Skill("s" + std::to_string(i), "swift", 1));
  skills.push_back(Skill("locked", "swift", 30));
  for (int i = 0; i < 7; ++i) seven.push_back("s" + std::to_string(i));
  Serve(skills, {Set("A", {"s8"}), Set("B", seven), Set("C", {})}, "B", 10);
  Open();
  ASSERT_EQ(screen->setSkillKeys, seven);
  // The locked row is listed first (highest level) with its lock and never an add button.
  ASSERT_EQ(screen->entries[0]->row->key, "locked");
  EXPECT_TRUE(Shown(screen->entries[0]->lockMark));
  EXPECT_FALSE(Shown(screen->entries[0]->addButton));
  EXPECT_TRUE(Shown(screen->entries[8]->addButton));   // s7
  EXPECT_FALSE(Shown(screen->entries[1]->addButton));  // s0 is in the set
  EXPECT_TRUE(Shown(screen->setSlots[6]->removeButton));
  EXPECT_FALSE(Shown(screen->setSlots[7]->removeButton));

  // The eighth key: saved at once, slots and add buttons follow.
  screen->entries[8]->addButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  ASSERT_EQ(screen->setSkillKeys.size(), 8u);
  EXPECT_EQ(StoreKeys(1).back(), "s7");
  EXPECT_TRUE(Shown(screen->setSlots[7]->removeButton));
  for (const auto& entry : screen->entries) EXPECT_FALSE(Shown(entry->addButton)) << entry->row->key;
  const auto forms = FormsTo(kSavePath);
  ASSERT_EQ(forms.size(), 1u);
  ASSERT_EQ(forms[0].size(), 2u);
  EXPECT_EQ(forms[0][0], (std::pair<std::string, std::string>{"session", testing_support::kFixtureSession}));
  EXPECT_EQ(forms[0][1].first, "sets");
  std::vector<std::string> eight = seven;
  eight.push_back("s7");
  EXPECT_EQ(json::parse(forms[0][1].second), json::parse(R"([{"name":"A","keys":["s8"]},{"name":"B","keys":)" +
                                                         json(eight).dump() + R"(},{"name":"C","keys":[]}])"));
  EXPECT_EQ(ServerPlayer()["keyGroups"][1]["keys"], json(eight));
  EXPECT_EQ(PopupMessage(), panels::kSkillSetSavedMessage);

  // A ninth, a key already held or a locked skill: nothing changes, nothing is sent.
  server->ClearRequests();
  screen->AddToSet(screen->FindRow("s8"));
  screen->AddToSet(screen->FindRow("s0"));
  screen->AddToSet(screen->FindRow("locked"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(screen->setSkillKeys, eight);
  EXPECT_TRUE(server->Requests().empty());

  // Removing through a slot shows the add buttons again for rows neither locked nor in the set.
  screen->setSlots[0]->removeButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(screen->setSkillKeys.front(), "s1");
  EXPECT_EQ(screen->setSkillKeys.size(), 7u);
  EXPECT_FALSE(Shown(screen->setSlots[7]->removeButton));
  EXPECT_FALSE(Shown(screen->entries[0]->addButton));  // locked
  EXPECT_TRUE(Shown(screen->entries[1]->addButton));   // s0, removed
  EXPECT_TRUE(Shown(screen->entries[9]->addButton));   // s8, in set A only
  EXPECT_FALSE(Shown(screen->entries[2]->addButton));  // s1
  EXPECT_EQ(FormsTo(kSavePath).size(), 1u);
  EXPECT_EQ(ServerPlayer()["keyGroups"][1]["keys"].size(), 7u);
}

TEST_F(SkillSetScreenTest, ARefusedSaveIsLoggedNotReportedAsSaved) {
  Serve({Skill("s0", "swift", 1), Skill("s1", "swift", 1)}, {Set("A", {}), Set("B", {}), Set("C", {})}, "A");
  Open();
  // The server no longer knows the skill as owned.
  testing_support::PatchFixturePlayer(*server, {{"keyList", json::array({"s0"})}});
  screen->AddToSet(screen->FindRow("s1"));
  ASSERT_TRUE(Settle());
  EXPECT_NE(PopupMessage(), panels::kSkillSetSavedMessage);
  EXPECT_TRUE(log.Contains(LogType::Error, "not owned"));
  EXPECT_EQ(ServerPlayer()["keyGroups"][0]["keys"], json::array());
  // Not rolled back locally.
  EXPECT_EQ(screen->setSkillKeys, (std::vector<std::string>{"s1"}));

  // A dead server: an error in the log with the request's error text, no popup.
  server->Script("POST", std::string(kSavePath), sandbox::ScriptedReply::Respond(sandbox::Reply::Status(500)), 1);
  screen->AddToSet(screen->FindRow("s0"));
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(log.Contains(LogType::Error, "SkillSetScreen save: request failed"));
}

TEST_F(SkillSetScreenTest, SelectingASetSwitchesTheSlotsAndTellsTheServer) {
  Serve({Skill("s0", "swift", 1), Skill("s1", "swift", 1), Skill("s2", "swift", 1)},
        {Set("A", {"s0"}), Set("B", {"s1", "s2", "gone"}), Set("C", {})}, "A");
  Open();
  EXPECT_EQ(screen->currentSetName, "A");
  screen->SelectSet("B");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(screen->setSkillKeys, (std::vector<std::string>{"s1", "s2", "gone"}));
  EXPECT_EQ(PlayerDataStore::Instance->selectedGroupName, "B");
  EXPECT_EQ(ServerPlayer()["selectedGroupName"], "B");
  const auto forms = FormsTo(kSelectPath);
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0],
            (sandbox::Fields{{"session", std::string(testing_support::kFixtureSession)}, {"setName", "B"}}));
  // A key without a row fills its slot as an empty one.
  EXPECT_TRUE(Shown(screen->setSlots[1]->removeButton));
  EXPECT_FALSE(Shown(screen->setSlots[2]->removeButton));
  EXPECT_FALSE(screen->setSlots[2]->row);

  // Clicking a slot shows its skill and unmarks the list.
  screen->setSlots[0]->slotButton->onClick.Invoke();
  EXPECT_EQ(screen->selectedRow->key, "s1");
  for (const auto& entry : screen->entries) EXPECT_FALSE(entry->marked);

  // An unknown name changes the current name but keeps the working keys.
  screen->SelectSet("Nope");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(screen->currentSetName, "Nope");
  EXPECT_EQ(screen->setSkillKeys, (std::vector<std::string>{"s1", "s2", "gone"}));
  EXPECT_EQ(ServerPlayer()["selectedGroupName"], "B");
}

TEST_F(SkillSetScreenTest, PreviewDressesTheCharacterEvenForALockedSkill) {
  AddAsset("big");
  Serve({Skill("big", "swift", 50)}, {Set("A", {}), Set("B", {}), Set("C", {})}, "A", 10);
  Open();
  ASSERT_TRUE(screen->entries[0]->locked);
  ASSERT_TRUE(screen->previewButton->interactable());
  screen->previewButton->onClick.Invoke();
  ASSERT_TRUE(screen->previewCharacter);
  EXPECT_TRUE(Shown(screen->previewPanel));
  EXPECT_EQ(screen->previewCharacter->transform()->parent(), nullptr);
  auto* actor = screen->previewCharacter->GetComponent<tessivane::battle::UnitActor>();
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(actor->homePosition, engine::Vector3(-4.5f, 0, 0));
  EXPECT_EQ(actor->visual.get(), screen->previewVisual.get());
  auto* rig = screen->previewCharacter->GetComponent<tessivane::appearance::CharacterRig>();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->variantText, PlayerDataStore::Instance->variantText);
  engine::Color skin;
  ASSERT_TRUE(engine::ColorUtility::TryParseHtmlString(PlayerDataStore::Instance->colourText, skin));
  EXPECT_EQ(rig->tint, skin);

  // A second preview replaces the first.
  const engine::Ref<engine::GameObject> first = screen->previewCharacter;
  screen->PreviewSelected();
  player->Frame();
  EXPECT_FALSE(first);
  EXPECT_TRUE(screen->previewCharacter);
  screen->OnPreviewDone();
  player->Frame();
  EXPECT_FALSE(screen->previewCharacter);
  EXPECT_FALSE(Shown(screen->previewPanel));
}

TEST_F(SkillSetScreenTest, WaitsForTheSecondStoreBeforeListing) {
  Serve({Skill("s0", "swift", 1)}, {Set("A", {"s0"}), Set("B", {}), Set("C", {})}, "A");
  tessivane::core::DataStore2::Instance->isLoaded = false;
  tessivane::core::DataStore2::Instance->keyDetails.clear();
  Open();
  EXPECT_EQ(server->RequestsTo(tessivane::core::protocol::kKeyDetailsPath).size(), 1u);
  EXPECT_EQ(ListedKeys(), std::vector<std::string>{"s0"});
  EXPECT_EQ(screen->setSlots[0]->row, screen->FindRow("s0"));
  const auto& overlay = tessivane::core::AppOverlay::Instance;
  EXPECT_FALSE(overlay->loadingInstance && overlay->loadingInstance->activeSelf());
}

TEST_F(SkillSetScreenTest, ClosingReloadsBothStoresAndDestroysThePanel) {
  Serve({Skill("s0", "swift", 1)}, {Set("A", {}), Set("B", {}), Set("C", {})}, "A");
  Open();
  const engine::Ref<tessivane::panels::SkillSetScreen> panel(screen);
  screen->closeButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(panel);
  bool playerFetch = false;
  bool detailFetch = false;
  for (const std::string& path : Paths()) {
    playerFetch = playerFetch || path == tessivane::core::protocol::kPlayerDataPath;
    detailFetch = detailFetch || path == tessivane::core::protocol::kKeyDetailsPath;
  }
  EXPECT_TRUE(playerFetch);
  EXPECT_TRUE(detailFetch);
}

}  // namespace
