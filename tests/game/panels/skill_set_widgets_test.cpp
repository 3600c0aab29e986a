// The skill set popup's small components on their own: the filter button's looks, the list row's
// lock and add button, the set slot's empty state and the animation player's early end.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/UI.h"
#include "tessivane/battle/UnitActor.h"
#include "tessivane/core/data/InfoAsset.h"
#include "tessivane/screens/panels/SkillSetWidgets.h"
#include "tests/support/PlayerFixture.h"

namespace {

using namespace engine;
using tessivane::panels::OptionButton;
using tessivane::panels::SkillAnimationPlayer;
using tessivane::panels::SkillListEntry;
using tessivane::panels::SkillRow;
using tessivane::panels::SkillRowPtr;
using tessivane::panels::SkillSetSlot;

// These tests build each component on a bare GameObject, assign its public fields in code instead
// of loading a prefab, and then drive it through Setup, Bind or Play, button events and pointer
// handlers. Fields are filled in before the set-up call, because that call already shows and hides
// the objects they point to. Callbacks are lambdas that count or record into the test's locals, so
// a missing, doubled or wrongly addressed call shows up as a wrong number or list. Most checks
// read activeSelf, the object's own flag, which its parents do not influence.
GameObject* Child(const char* name, GameObject* parent) { return GameObject::Create(name, parent->transform()); }

Button* ChildButton(const char* name, GameObject* parent) { return Child(name, parent)->AddComponent<Button>(); }

class SkillSetWidgetsTest : public testing_support::PlayerTest {};

TEST_F(SkillSetWidgetsTest, FilterButtonKeepsItsSelectedLookUnderThePointer) {
  GameObject* object = GameObject::Create("Filter");
  object->AddComponent<Button>();
  auto* filter = object->AddComponent<OptionButton>();
  filter->normalMark = Child("Normal", object);
  filter->hoverMark = Child("Hover", object);
  filter->selectedMark = Child("Selected", object);
  std::vector<std::string> clicks;
  filter->Setup("gale", [&clicks](const std::string& value) { clicks.push_back(value); });
  // The test never assigns filter->button, so the component has to find the Button on its own
  // object by the end of Setup. A failed assertion stops here, before the null would be used.
  ASSERT_TRUE(filter->button);
  filter->button->onClick.Invoke();
  EXPECT_EQ(clicks, std::vector<std::string>{"gale"});

  // Comparing the three marks as one value demands exactly one active mark. A check of the
  // expected mark alone would miss a second one left on.
  struct Look {
    bool normal, hover, selected;
    bool operator==(const Look&) const = default;
  };
  auto look = [filter] {
    return Look{filter->normalMark->activeSelf(), filter->hoverMark->activeSelf(),
                filter->selectedMark->activeSelf()};
  };
  PointerEventData pointer(nullptr);
  EXPECT_EQ(look(), (Look{true, false, false}));
  // Selected is set before the pointer enters, so neither entering nor leaving may bring back the
  // hover or normal mark.
  filter->SetSelected(true);
  filter->OnPointerEnter(pointer);
  EXPECT_EQ(look(), (Look{false, false, true}));
  filter->OnPointerExit(pointer);
  EXPECT_EQ(look(), (Look{false, false, true}));
  filter->SetSelected(false);
  filter->OnPointerEnter(pointer);
  EXPECT_EQ(look(), (Look{false, true, false}));
  filter->OnPointerExit(pointer);
  EXPECT_EQ(look(), (Look{true, false, false}));
}

TEST_F(SkillSetWidgetsTest, ALockedRowNeverOffersItsAddButton) {
  GameObject* object = GameObject::Create("Entry");
  auto* entry = object->AddComponent<SkillListEntry>();
  entry->selectButton = object->AddComponent<Button>();
  entry->addButton = ChildButton("Add", object);
  entry->lockMark = Child("Lock", object);
  entry->hoverMark = Child("Hover", object);
  auto row = std::make_shared<SkillRow>();
  row->key = "k";
  int adds = 0;
  int selects = 0;
  // The second argument locks the row and the third says that adding is available. Both are true
  // here, so the lock has to win, and the later SetAddAvailable(true) must not undo it.
  entry->Setup(
      row, true, true, [&selects](const SkillRowPtr&) { ++selects; }, [&adds](const SkillRowPtr&) { ++adds; });
  EXPECT_TRUE(entry->lockMark->activeSelf());
  EXPECT_FALSE(entry->addButton->gameObject()->activeSelf());
  entry->SetAddAvailable(true);
  EXPECT_FALSE(entry->addButton->gameObject()->activeSelf());
  // The event is raised directly although the button is hidden, so the count of 0 shows that a
  // locked row passes no add click on. Selecting the same row still works.
  entry->addButton->onClick.Invoke();
  EXPECT_EQ(adds, 0);
  entry->selectButton->onClick.Invoke();
  EXPECT_EQ(selects, 1);
  EXPECT_FALSE(entry->hoverMark->activeSelf());
  PointerEventData pointer(nullptr);
  entry->OnPointerEnter(pointer);
  EXPECT_TRUE(entry->hoverMark->activeSelf());

  // Unlocked: the add button follows availability and reports the row.
  entry->Setup(
      row, false, false, [](const SkillRowPtr&) {}, [&adds](const SkillRowPtr& r) { adds += r->key == "k"; });
  // The same entry is set up a second time, so this also checks that no lock from the first Setup
  // remains: with it, the button would stay hidden after the next call.
  EXPECT_FALSE(entry->addButton->gameObject()->activeSelf());
  entry->SetAddAvailable(true);
  EXPECT_TRUE(entry->addButton->gameObject()->activeSelf());
  // adds is still 0 here and the lambda adds 1 only for the key "k", so a result of 1 proves both
  // the call and the row it carries.
  entry->OnAddClicked();
  EXPECT_EQ(adds, 1);
}

TEST_F(SkillSetWidgetsTest, RowCanvasesDrawOnTheListsSortingLayer) {
  SortingLayer::Add("Popups");
  GameObject* list = GameObject::Create("List");
  list->AddComponent<RectTransform>();
  list->AddComponent<Canvas>()->SetSortingLayerName("Popups");
  GameObject* object = GameObject::Create("Entry", list->transform());
  auto* entry = object->AddComponent<SkillListEntry>();
  // The badge and its canvas exist before Setup, which passes the list's layer on to canvases
  // below the row.
  GameObject* badge = Child("Badge", object);
  auto* inner = badge->AddComponent<Canvas>();
  badge->SetActive(false);  // inactive canvases too
  entry->Setup(
      std::make_shared<SkillRow>(), false, true, [](const SkillRowPtr&) {}, [](const SkillRowPtr&) {});
  EXPECT_TRUE(inner->overrideSorting);
  EXPECT_EQ(inner->sortingLayerName(), "Popups");
  // The list's canvas is where the layer name comes from. Setup must not turn on its override as
  // it does for canvases inside the row.
  EXPECT_FALSE(list->GetComponent<Canvas>()->overrideSorting);
}

TEST_F(SkillSetWidgetsTest, AnEmptySlotHasNoRemoveButtonAndIgnoresClicks) {
  GameObject* object = GameObject::Create("Slot");
  auto* slot = object->AddComponent<SkillSetSlot>();
  slot->slotButton = object->AddComponent<Button>();
  slot->removeButton = ChildButton("Remove", object);
  slot->iconRenderer = Child("Icon", object)->AddComponent<SpriteRenderer>();
  int clicks = 0;
  auto counter = [&clicks](const SkillRowPtr&) { ++clicks; };
  auto row = std::make_shared<SkillRow>();
  // Two identical set-ups in a row: if the second added its listener to the first one's, the
  // single click below would count 2.
  slot->Setup(row, nullptr, counter);
  slot->Setup(row, nullptr, counter);
  EXPECT_TRUE(slot->removeButton->gameObject()->activeSelf());
  slot->slotButton->onClick.Invoke();
  EXPECT_EQ(clicks, 1);  // repeated set-ups leave one listener

  // A null row empties the slot. The callback is still passed, so the count staying at 1 is due to
  // the missing row and not to a missing callback.
  slot->Setup(nullptr, nullptr, counter);
  EXPECT_FALSE(slot->removeButton->gameObject()->activeSelf());
  EXPECT_FALSE(slot->iconRenderer->sprite);
  slot->slotButton->onClick.Invoke();
  // Calling the handlers directly goes round the buttons, so each handler has to cope with the
  // null row itself.
  slot->OnSlotClicked();
  slot->OnRemoveClicked();
  EXPECT_EQ(clicks, 1);
}

TEST_F(SkillSetWidgetsTest, AnimationPlayerEndsAtOnceWithoutAnAnimationList) {
  GameObject* object = GameObject::Create("Player");
  auto* animation = object->AddComponent<SkillAnimationPlayer>();
  animation->target = GameObject::Create("Target");
  int finished = 0;
  animation->Bind([&finished] { ++finished; }, nullptr);
  // The target was created without a UnitActor, yet after Bind the actor is set and is the one
  // found on the target, so the player adds it itself.
  ASSERT_TRUE(animation->actor);
  EXPECT_EQ(animation->target->GetComponent<tessivane::battle::UnitActor>(), animation->actor.get());
  auto* empty = NewObject<tessivane::core::InfoAsset>();
  // No frame runs between Play and the check, so the finish callback has to come from inside Play,
  // both for an asset with nothing in it and for null.
  animation->Play(empty);
  EXPECT_EQ(finished, 1);
  animation->Play(nullptr);
  EXPECT_EQ(finished, 2);
}

}  // namespace
