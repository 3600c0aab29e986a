// The skill set overview inside the skill set popup against the sandbox: three sets of eight icons
// with their tooltips, switching the current set, and renaming a set with its checks and replies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/TooltipManager.h"
#include "tessivane/screens/panels/SkillSetOverviewScreen.h"
#include "tessivane/screens/panels/SkillSetTexts.h"
#include "tests/game/panels/SkillSetFixture.h"

namespace {

using namespace skillset_testing;
using nlohmann::json;
using tessivane::core::PlayerDataStore;
using tessivane::panels::SkillSetOverviewScreen;
using tessivane::panels::TooltipEntry;
namespace panels = tessivane::panels;

// Drives the overview through its buttons and follows each action into the widgets, the popup that
// hosts it, the PlayerDataStore and the sandbox's player document. OpenOverview serves the skills
// and sets, opens the popup and presses its info button, and has to run before anything touches
// the overview pointer. Selecting and renaming send requests, so the tests call Settle before they
// read the outcome. Rename tests also script server replies to reach the failure paths.
class SkillSetOverviewTest : public SkillSetTest {
 protected:
  // Sets up three kinds of key: "a", "b" and "c" have an asset and a served skill, "unlisted" has
  // only an asset, and a key such as "missing" has neither. Only "a" gets distinct numbers (2, 5,
  // 6, 7), so a swapped tooltip line would show.
  void OpenOverview(const std::vector<json>& sets, const std::string& current) {
    AddAsset("a");
    AddAsset("b");
    AddAsset("c");
    AddAsset("unlisted");
    Serve({Skill("a", "swift", 2, 5, 6, 7), Skill("b", "guard", 1), Skill("c", "swift", 1)}, sets, current);
    Open();
    ASSERT_NE(screen, nullptr);
    screen->infoButton->onClick.Invoke();
    overview = screen->infoPanel->GetComponent<SkillSetOverviewScreen>();
    ASSERT_NE(overview, nullptr);
    ASSERT_TRUE(Shown(screen->infoPanel));
  }
  // Child order is slot order, so the entry at index 1 stands for the second key of the set.
  std::vector<TooltipEntry*> Icons(const engine::Ref<engine::Transform>& row) const {
    std::vector<TooltipEntry*> icons;
    for (int i = 0; i < row->childCount(); ++i) icons.push_back(row->GetChild(i)->GetComponent<TooltipEntry>());
    return icons;
  }
  // Reduces a row to one flag per slot, so that a single comparison covers both which slots are
  // filled and where they sit.
  static std::vector<bool> Filled(const std::vector<TooltipEntry*>& icons) {
    std::vector<bool> filled;
    for (TooltipEntry* icon : icons) filled.push_back(icon->hasAsset);
    return filled;
  }
  // Takes the zero-based set index. The text goes in after opening because the input starts with
  // the set's present name. Reopening each time lets a test call this again while the panel is
  // still up after a refusal.
  void Rename(int index, const std::string& name) {
    overview->OpenRename(index);
    overview->nameInput->SetText(name);
    overview->confirmButton->onClick.Invoke();
    ASSERT_TRUE(Settle());
  }

  // Null until OpenOverview has run. The component belongs to the popup's info panel and is not
  // owned here.
  SkillSetOverviewScreen* overview = nullptr;
};

TEST_F(SkillSetOverviewTest, ShowsThreeSetsOfEightIconsWithTooltips) {
  // Nine keys, one more than a row has slots.
  std::vector<std::string> many = {"a", "b", "c", "a", "b", "c", "a", "b", "c"};
  OpenOverview({Set("One", {"a", "", "unlisted"}), Set("Two", many), Set("Three", {"missing"}), Set("Four", {})},
               "Two");
  EXPECT_EQ(overview->set1Label->text(), "One");
  EXPECT_EQ(overview->set3Label->text(), "Three");
  EXPECT_TRUE(Shown(overview->set1SelectButton));
  EXPECT_FALSE(Shown(overview->set2SelectButton));
  EXPECT_FALSE(Shown(overview->renamePanel));

  const auto one = Icons(overview->set1Row);
  ASSERT_EQ(one.size(), 8u);
  // The empty key keeps its place instead of closing the gap, so slots 0 and 2 are filled.
  // "unlisted" counts as filled because its asset is enough.
  EXPECT_EQ(Filled(one), (std::vector<bool>{true, false, true, false, false, false, false, false}));
  // The ninth key is dropped and adds no further icon.
  EXPECT_EQ(Filled(Icons(overview->set2Row)), std::vector<bool>(8, true));
  EXPECT_EQ(Filled(Icons(overview->set3Row)), std::vector<bool>(8, false));
  // Three rows of eight, blank slots included. The fourth served set adds none.
  EXPECT_EQ(overview->spawnedIcons.size(), 24u);
  EXPECT_EQ(one[0]->iconRenderer->sprite->name, "icon_a");

  // A listed skill's tooltip and one the screen does not list (shown from its asset alone).
  EXPECT_EQ(one[0]->BuildText(),
            "<b>Name of a</b>\n<i>swift</i>\nLevel: 2\nPower: 5\nTurns: 6\nCooldown: 7\nAbout a");
  EXPECT_EQ(one[2]->iconRenderer->sprite->name, "icon_unlisted");
  // Without a served skill there are no player values to show, so the text falls back to the
  // standby category, level 1 and zeros, while name and description come from the asset.
  EXPECT_EQ(one[2]->BuildText(), "<b>Name of unlisted</b>\n<i>" + std::string(panels::kSkillSetStandbyCategory) +
                                     "</i>\nLevel: 1\nPower: 0\nTurns: 0\nCooldown: 0\nAbout unlisted");
  EXPECT_EQ(one[1]->BuildText(), "");

  // Hiding the overview takes its icons.
  overview->closeButton->onClick.Invoke();
  // The checks wait for a frame to run, so icons removed at the end of a frame are gone from the
  // row too.
  player->Frame();
  EXPECT_FALSE(Shown(screen->infoPanel));
  EXPECT_TRUE(overview->spawnedIcons.empty());
  EXPECT_EQ(overview->set1Row->childCount(), 0);
}

TEST_F(SkillSetOverviewTest, TooltipShowsWhilePointedAt) {
  OpenOverview({Set("One", {"a"}), Set("Two", {}), Set("Three", {})}, "One");
  auto* tooltip = tessivane::core::TooltipManager::Instance.get();
  ASSERT_NE(tooltip, nullptr);
  const auto icons = Icons(overview->set1Row);
  engine::PointerEventData pointer(nullptr);
  // Set "One" holds a single key, so index 1 is a blank slot. It is entered first, while no other
  // icon has opened the tooltip.
  icons[1]->OnPointerEnter(pointer);
  EXPECT_FALSE(tooltip->tooltipRoot->activeSelf());
  icons[0]->OnPointerEnter(pointer);
  EXPECT_TRUE(tooltip->tooltipRoot->activeSelf());
  EXPECT_EQ(tooltip->tooltipLabel->text(), icons[0]->BuildText());
  icons[0]->OnPointerExit(pointer);
  EXPECT_FALSE(tooltip->tooltipRoot->activeSelf());
}

TEST_F(SkillSetOverviewTest, FewerThanThreeSetsShowNothing) {
  // Two sets are one short, and then even set "One" with its valid key gets neither label nor
  // icons.
  OpenOverview({Set("One", {"a"}), Set("Two", {})}, "One");
  EXPECT_TRUE(overview->spawnedIcons.empty());
  EXPECT_EQ(overview->set1Label->text(), "");
}

TEST_F(SkillSetOverviewTest, SelectingASetMakesItCurrentOnTheScreenAndTheServer) {
  OpenOverview({Set("One", {"a"}), Set("Two", {"b", "c"}), Set("Three", {})}, "One");
  EXPECT_FALSE(Shown(overview->set1SelectButton));
  overview->set2SelectButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Shown(overview->set1SelectButton));
  EXPECT_FALSE(Shown(overview->set2SelectButton));
  EXPECT_EQ(screen->currentSetName, "Two");
  // The popup's working keys switch along with the name. Adding a skill works on these keys, so
  // stale ones would put the old set's skills under the new name.
  EXPECT_EQ(screen->setSkillKeys, (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(PopupMessage(), panels::kSkillSetSelectedMessage);
  EXPECT_EQ(ServerPlayer()["selectedGroupName"], "Two");
}

TEST_F(SkillSetOverviewTest, RenameChecksTheNameBeforeSending) {
  OpenOverview({Set("One", {}), Set("Two", {}), Set("Three", {})}, "One");
  overview->set2RenameButton->onClick.Invoke();
  EXPECT_TRUE(Shown(overview->renamePanel));
  // The index counts from 0, so the second set is 1. It goes back to -1 when the panel closes.
  EXPECT_EQ(overview->editIndex, 1);
  EXPECT_EQ(overview->nameInput->text(), "Two");
  // The fixture player has the special flag.
  ASSERT_EQ(PlayerDataStore::Instance->flagA, 1);
  EXPECT_EQ(overview->renameNote->text(), "Lv. 1");

  Rename(1, "ElevenChars");
  EXPECT_EQ(PopupMessage(), panels::kSkillSetNameTooLongMessage);
  // Four spaces are within the length limit but trim to nothing, so the message is the one for an
  // empty name.
  Rename(1, "    ");
  EXPECT_EQ(PopupMessage(), panels::kSkillSetNameEmptyMessage);
  // Both names were turned down on the client: the rename route received no request.
  EXPECT_TRUE(server->RequestsTo(kRenamePath).empty());
  EXPECT_TRUE(Shown(overview->renamePanel));

  overview->cancelButton->onClick.Invoke();
  EXPECT_FALSE(Shown(overview->renamePanel));
  EXPECT_EQ(overview->editIndex, -1);
}

TEST_F(SkillSetOverviewTest, RenamingTheCurrentSetRenamesItEverywhere) {
  OpenOverview({Set("One", {"a"}), Set("Two", {}), Set("Three", {})}, "One");
  Rename(0, "  Fire  ");
  const auto forms = FormsTo(kRenamePath);
  ASSERT_EQ(forms.size(), 1u);
  // The name is trimmed before it is sent, and the old name tells the server which set is meant.
  // The comparison covers the order of the fields as well.
  EXPECT_EQ(forms[0], (sandbox::Fields{{"session", std::string(testing_support::kFixtureSession)},
                                       {"oldName", "One"},
                                       {"newName", "Fire"}}));
  EXPECT_EQ(PopupMessage(), panels::kSkillSetRenamedMessage);
  EXPECT_EQ(overview->set1Label->text(), "Fire");
  EXPECT_EQ((*PlayerDataStore::Instance->keyGroups)[0].name, "Fire");
  EXPECT_EQ(screen->currentSetName, "Fire");
  EXPECT_EQ(PlayerDataStore::Instance->selectedGroupName, "Fire");
  EXPECT_FALSE(Shown(overview->renamePanel));
  EXPECT_EQ(overview->editIndex, -1);
  EXPECT_TRUE(overview->confirmButton->interactable());
  // The select-set request followed.
  ASSERT_EQ(FormsTo(kSelectPath).size(), 1u);
  EXPECT_EQ(ServerPlayer()["keyGroups"][0]["name"], "Fire");
  // The rename has to reach the server before the selection, because the select route refuses a
  // name that no set has.
  EXPECT_EQ(ServerPlayer()["selectedGroupName"], "Fire");
}

TEST_F(SkillSetOverviewTest, ARefusedOrFailedRenameKeepsThePanelAndTheName) {
  OpenOverview({Set("One", {}), Set("Two", {}), Set("Three", {})}, "One");
  Rename(1, "Three");
  // For a name held by another set the rename route answers with the code "name_taken"; the player
  // sees the panel's own text instead.
  EXPECT_EQ(PopupMessage(), panels::kSkillSetNameTakenMessage);
  EXPECT_TRUE(Shown(overview->renamePanel));
  EXPECT_EQ(overview->set2Label->text(), "Two");
  // Label and store change only after the server has accepted, so a refusal leaves nothing to
  // undo.
  EXPECT_EQ((*PlayerDataStore::Instance->keyGroups)[1].name, "Two");

  // Another refusal shows the server's message as sent.
  server->Script("POST", std::string(kRenamePath),
                 sandbox::ScriptedReply::Respond(
                     sandbox::Reply::Json({{"success", false}, {"message", "not now"}})),
                 1);
  Rename(1, "Later");
  EXPECT_EQ(PopupMessage(), "not now");

  server->Script("POST", std::string(kRenamePath), sandbox::ScriptedReply::Respond(sandbox::Reply::Status(500)), 1);
  // The earlier attempts changed nothing, so index 1 is still "Two" and the same new name can be
  // tried again.
  Rename(1, "Later");
  EXPECT_EQ(PopupMessage(), panels::kSkillSetRenameFailedMessage);
  EXPECT_TRUE(Shown(overview->renamePanel));
  EXPECT_TRUE(overview->confirmButton->interactable());
  EXPECT_EQ(ServerPlayer()["keyGroups"][1]["name"], "Two");

  // A reply that is not JSON ends the rename with the engine's error, an empty one with a logged
  // error; either way the panel stays usable.
  server->Script("POST", std::string(kRenamePath),
                 sandbox::ScriptedReply::Respond(sandbox::Reply::Text("<html>busy</html>")), 1);
  Rename(1, "Later");
  EXPECT_TRUE(log.Contains(engine::LogType::Exception, ""));
  server->Script("POST", std::string(kRenamePath), sandbox::ScriptedReply::Respond(sandbox::Reply::Text("")), 1);
  Rename(1, "Later");
  EXPECT_TRUE(log.Contains(engine::LogType::Error, panels::kSkillSetRenameUnreadableLog));
  EXPECT_TRUE(Shown(overview->renamePanel));
  // The button must come back on the exception path as well. If it were enabled again only after a
  // parsed reply, the player could not retry.
  EXPECT_TRUE(overview->confirmButton->interactable());
  EXPECT_EQ(overview->set2Label->text(), "Two");
}

}  // namespace
