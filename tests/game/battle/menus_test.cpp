/*
 * Checks the action menu and the skill bar on hand-built UI objects, without a battle. The
 * fixtures assemble each component on an inactive object, activate it, run one frame and subscribe
 * to its events; tests then press buttons and compare what was raised with what was expected.
 * Press stands for a click and respects a switched-off button, while direct calls to the handlers
 * test the component's own guard behind it. Skill slots report to the bar, which passes a click on
 * through SkillClicked only while it is switched on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "tessivane/battle/BattleActionMenu.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/battle/SkillBar.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using namespace tessivane::battle;

namespace {

class MenusTest : public testing_support::UiTest {
 protected:
  Button* MakeButton(const char* name, Transform* parent) {
    // The image sits on the same object as the button, so the skill bar fixture can fetch it as
    // the slot's icon with GetComponent.
    Image* image = MakeImage(name, parent, 0, 0, 50, 20);
    return image->gameObject()->AddComponent<Button>();
  }
  static void Press(Button* button) {
    // onClick.Invoke would run the listeners whatever the button's state, so the check a real
    // click goes through is made here.
    if (button->interactable()) button->onClick.Invoke();
  }
};

// --- action menu ---

class ActionMenuTest : public MenusTest {
 protected:
  // Call it once per test: a second call would append five more counters, and the fixed indexes
  // would no longer fit the new menu.
  void Build(bool withConfirmation) {
    GameObject* go = GameObject::Create("Menu", root());
    // Kept inactive while the fields are filled, so that the menu does not start without its
    // buttons.
    go->SetActive(false);
    menu = go->AddComponent<BattleActionMenu>();
    menu->attackButton = MakeButton("Attack", go->transform());
    menu->energyButton = MakeButton("Energy", go->transform());
    menu->stanceButton = MakeButton("Stance", go->transform());
    menu->itemButton = MakeButton("Item", go->transform());
    menu->retreatButton = MakeButton("Retreat", go->transform());
    if (withConfirmation) {
      menu->confirmPanel = GameObject::Create("Confirm", go->transform());
      menu->confirmYesButton = MakeButton("Yes", menu->confirmPanel->transform());
      menu->confirmNoButton = MakeButton("No", menu->confirmPanel->transform());
    }
    go->SetActive(true);
    player->Frame();  // Start adds the listeners
    // The order fixes the meaning of the counters: 0 attack, 1 energy, 2 stance, 3 item, 4
    // retreat. The list compiles only while the five events share one type.
    for (auto* event : {&menu->AttackClicked, &menu->EnergyClicked, &menu->StanceClicked, &menu->ItemClicked,
                        &menu->RetreatConfirmed}) {
      const int index = static_cast<int>(events.size());
      events.push_back(0);
      // The index is captured by value; a reference to the element would dangle when push_back
      // moves the vector's storage.
      event->Add([this, index] { ++events[static_cast<std::size_t>(index)]; });
    }
  }
  BattleActionMenu* menu = nullptr;
  std::vector<int> events;
};

TEST_F(ActionMenuTest, EachButtonRaisesItsEventOnlyWhileSwitchedOn) {
  Build(false);
  EXPECT_TRUE(menu->interactable);
  for (Button* b : {menu->attackButton.get(), menu->energyButton.get(), menu->stanceButton.get(),
                    menu->itemButton.get(), menu->retreatButton.get()})
    Press(b);
  EXPECT_EQ(events, (std::vector<int>{1, 1, 1, 1, 1}));  // no confirmation: retreat at once
  menu->SetInteractable(false);
  EXPECT_FALSE(menu->attackButton->interactable());
  menu->OnAttackButton();  // even a click that gets through raises nothing
  menu->OnRetreatButton();
  EXPECT_EQ(events, (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST_F(ActionMenuTest, RetreatAsksFirstWithAConfirmationPanel) {
  Build(true);
  // Build leaves the panel as created, so it is the menu itself that hid it on starting.
  EXPECT_FALSE(menu->confirmPanel->activeSelf());
  Press(menu->retreatButton.get());
  EXPECT_TRUE(menu->confirmPanel->activeSelf());
  EXPECT_EQ(events[4], 0);
  Press(menu->confirmNoButton.get());
  EXPECT_FALSE(menu->confirmPanel->activeSelf());
  // "No" closes the panel without raising anything, and the menu can ask again.
  EXPECT_EQ(events[4], 0);
  Press(menu->retreatButton.get());
  menu->SetInteractable(false);  // the open panel stays, and yes still counts
  EXPECT_TRUE(menu->confirmPanel->activeSelf());
  Press(menu->confirmYesButton.get());
  EXPECT_FALSE(menu->confirmPanel->activeSelf());
  EXPECT_EQ(events[4], 1);
}

TEST_F(ActionMenuTest, EventsWithoutSubscribersAndDestructionAreHarmless) {
  Build(true);
  // Removes the counter as well, leaving an event that is raised with nobody listening.
  menu->AttackClicked.Clear();
  Press(menu->attackButton.get());
  // Fetched beforehand, because menu is gone after the next call. Just the component is destroyed;
  // the button lives on a child object and can still be pressed.
  Button* attack = menu->attackButton.get();
  Object::DestroyImmediate(menu);  // its listeners go with it
  Press(attack);
  SUCCEED();
}

// --- skill bar ---

SkillData Skill(const std::string& id, int cost, int cooldown = 0) {
  // The cooldown is the number of turns still to wait: a skill given 2 here starts out cooling
  // down in its slot.
  SkillData s;
  s.skillId = id;
  s.energyCost = cost;
  s.cooldown = cooldown;
  return s;
}

class SkillBarTest : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    GameObject* go = GameObject::Create("SkillBar", root());
    // As with the menu, the slots are wired before the bar becomes active.
    go->SetActive(false);
    bar = go->AddComponent<SkillBar>();
    for (int i = 0; i < SkillBar::kSlots; ++i) {
      Button* button = MakeButton("Slot", go->transform());
      auto* slot = button->gameObject()->AddComponent<SkillSlot>();
      slot->button = button;
      slot->iconImage = button->GetComponent<Image>();
      slot->cooldownOverlay = MakeImage("Cooling", button->transform(), 0, 0, 50, 20);
      slot->cooldownLabel =
          MakeRect("Turns", button->transform(), 0, 0, 50, 20)->gameObject()->AddComponent<CanvasRichText>();
      // The test writes slotFields, but Slot reads slots, which the bar has ready once it is
      // active and the frame has run.
      bar->slotFields[static_cast<std::size_t>(i)] = slot;
    }
    go->SetActive(true);
    player->Frame();
    bar->SkillClicked.Add(
        [this](int index, const SkillData& s) { clicked.push_back(std::to_string(index) + s.skillId); });
  }
  SkillSlot* Slot(int i) const { return bar->slots[static_cast<std::size_t>(i)].get(); }

  SkillBar* bar = nullptr;
  std::vector<std::string> clicked;
};

TEST_F(SkillBarTest, TheFirstEightSkillsFillTheSlotsInOrder) {
  std::vector<SkillData> skills;
  // Two more skills than the test expects to fit, so s8 and s9 find no slot and GetSkill(8) gives
  // null, as does a negative index.
  for (int i = 0; i < 10; ++i) skills.push_back(Skill("s" + std::to_string(i), 1));
  bar->SetSkills(skills);
  for (int i = 0; i < SkillBar::kSlots; ++i) {
    EXPECT_EQ(Slot(i)->SlotIndex(), i);
    EXPECT_EQ(bar->GetSkill(i)->skillId, "s" + std::to_string(i));
  }
  EXPECT_EQ(bar->GetSkill(8), nullptr);
  EXPECT_EQ(bar->GetSkill(-1), nullptr);
  // None of these ids has an asset; the bar warns about that but still fills the slots.
  EXPECT_TRUE(log.Contains(LogType::Warning, kSkillAssetMissingPrefix));
  // A shorter list empties the slots left over, taking away their icon colour and switching off
  // their buttons.
  bar->SetSkills({Skill("only", 1)});
  EXPECT_TRUE(Slot(1)->IsEmpty());
  EXPECT_EQ(Slot(1)->iconImage->color(), Slot(1)->emptyColour);
  EXPECT_FALSE(Slot(1)->button->interactable());
}

TEST_F(SkillBarTest, CooldownsShowTheirTurnsAndTickAway) {
  bar->SetSkills({Skill("fire", 1, 2)});
  SkillSlot* slot = Slot(0);
  EXPECT_TRUE(slot->IsOnCooldown());
  EXPECT_TRUE(slot->cooldownOverlay->gameObject()->activeSelf());
  EXPECT_EQ(std::string(slot->cooldownLabel->text()), "2");
  Press(slot->button.get());
  // Called past the button, to show that a cooling slot refuses by itself too.
  slot->OnClick();
  EXPECT_TRUE(clicked.empty());
  slot->TickCooldown();
  // The second tick takes the cooldown from 1 to 0, which hides overlay and label and makes the
  // slot clickable again.
  slot->TickCooldown();
  EXPECT_FALSE(slot->IsOnCooldown());
  EXPECT_FALSE(slot->cooldownOverlay->gameObject()->activeSelf());
  EXPECT_FALSE(slot->cooldownLabel->gameObject()->activeSelf());
  EXPECT_TRUE(slot->button->interactable());
  Press(slot->button.get());
  EXPECT_EQ(clicked, (std::vector<std::string>{"0fire"}));
}

TEST_F(SkillBarTest, AffordabilityDimsAndBlocksButKeepsCoolingSlots) {
  bar->SetSkills({Skill("cheap", 5), Skill("dear", 6), Skill("cooling", 1, 3)});
  bar->SetAllInteractable(true);  // the turn begins: the cooling slot's button goes off
  // A cost equal to the energy is affordable: with 5 left, "cheap" at 5 stays bright while "dear"
  // at 6 is dimmed and blocked.
  bar->RefreshAffordability(5);
  EXPECT_EQ(Slot(0)->iconImage->color(), Color::white());
  EXPECT_EQ(Slot(1)->iconImage->color(), kSkillDimColour);
  EXPECT_EQ(Slot(2)->iconImage->color(), Color::white());  // cooling slots are left as they are
  EXPECT_FALSE(Slot(2)->button->interactable());
  Press(Slot(1)->button.get());
  EXPECT_TRUE(clicked.empty());
  bar->RefreshAffordability(6);
  EXPECT_EQ(Slot(1)->iconImage->color(), Color::white());
  Press(Slot(1)->button.get());
  EXPECT_EQ(clicked, (std::vector<std::string>{"1dear"}));
}

TEST_F(SkillBarTest, ABarSwitchedOffKeepsSlotClicksToItself) {
  bar->SetSkills({Skill("fire", 1)});
  int slotClicks = 0;
  // A second listener on the slot itself tells apart a click the slot swallowed from one the bar
  // did not pass on.
  Slot(0)->Clicked.Add([&](int, const SkillData&) { ++slotClicks; });
  bar->SetAllInteractable(false);
  EXPECT_FALSE(Slot(0)->button->interactable());
  // The slot still raises its own event, so slotClicks becomes 1, but the switched-off bar does
  // not forward it.
  Slot(0)->OnClick();
  EXPECT_EQ(slotClicks, 1);
  EXPECT_TRUE(clicked.empty());
  bar->SetAllInteractable(true);
  Press(Slot(0)->button.get());
  EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(SkillBarTest, CooldownRepliesApplyByPosition) {
  bar->SetSkills({Skill("a", 1), Skill("b", 1)});
  // The ids in the reply are ignored: slot 0 holds "a" yet takes the 4 listed first under "b". The
  // -2 for slot 1 is raised to 0.
  bar->ApplyCooldowns({Skill("b", 1, 4), Skill("a", 1, -2)});
  EXPECT_EQ(Slot(0)->cooldownTurns, 4);
  EXPECT_EQ(Slot(1)->cooldownTurns, 0);
  // By id this time, so it reaches slot 1, where "b" sits. The tick below then lowers 4 to 3 and 2
  // to 1.
  bar->SetCooldownById("b", 2);
  EXPECT_EQ(Slot(1)->cooldownTurns, 2);
  bar->TickCooldowns();
  EXPECT_EQ(Slot(0)->cooldownTurns, 3);
  EXPECT_EQ(Slot(1)->cooldownTurns, 1);
  bar->ResetCooldowns();
  EXPECT_FALSE(Slot(0)->IsOnCooldown());
  bar->SetLocked(true);
  EXPECT_FALSE(Slot(0)->button->interactable());
  // Unlocking switches the button back on here because the reset has already cleared the cooldown.
  bar->SetLocked(false);
  EXPECT_TRUE(Slot(0)->button->interactable());
}

TEST_F(SkillBarTest, SkillAssetsAreCachedOnceFoundAndLookedUpAgainWhenMissing) {
  auto asset = std::make_unique<tessivane::core::InfoAsset>();
  asset->displayName = "Fire Bolt";
  asset->description = "Hot.";
  Resources::Add(std::string(kSkillFolder) + "/fire", std::move(asset));
  EXPECT_NE(bar->LoadSkillAsset("fire"), nullptr);
  EXPECT_EQ(bar->assetCache.count("fire"), 1u);
  log.Clear();
  bar->LoadSkillAsset("ghost");
  bar->LoadSkillAsset("ghost");
  // A failed lookup is not remembered, so an asset that turns up later can still be found.
  EXPECT_EQ(bar->assetCache.count("ghost"), 0u);
  SkillData fire = Skill("fire", 3);
  fire.skillText = "Burns";
  fire.costsHp = true;
  bar->SetSkills({fire});
  const std::string tooltip = Slot(0)->TooltipText();
  // rfind with position 0 matches only at the very start, so the tooltip must open with the
  // asset's display name rather than the skill id.
  EXPECT_EQ(tooltip.rfind("<b>Fire Bolt</b>", 0), 0u) << tooltip;
  EXPECT_NE(tooltip.find("Energy: 3"), std::string::npos);
  EXPECT_NE(tooltip.find(kSkillHpNote), std::string::npos);
  EXPECT_NE(tooltip.find("Hot."), std::string::npos);
}

}  // namespace
