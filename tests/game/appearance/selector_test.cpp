/*
 * Drives the name and level selector, the tint swatches and the pair picker directly, then reads
 * back labels, arrows, markers, the log and the rig. Fixtures register assets and fill in
 * component fields first; player->Frame() then runs Start, which wires the buttons, so a test that
 * goes through onClick needs that frame. Selector and swatch picker can share one CharacterRig,
 * and changing the name must keep the tint and the other way round. The pair picker uses no rig
 * but needs the overlay, where a refused pick shows its message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/appearance/CharacterRigPrefab.h"
#include "content/core/ServicesScene.h"
#include "engine/text/RichText.h"
#include "engine/ui/Image.h"
#include "tessivane/appearance/AppearanceSelector.h"
#include "tessivane/appearance/AppearanceSelectorTexts.h"
#include "tessivane/appearance/PairPicker.h"
#include "tessivane/appearance/PairPickerTexts.h"
#include "tessivane/appearance/TintSwatchPicker.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/screens/lists/SelectionPanel.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/RenderScene.h"

using namespace engine;
using tessivane::appearance::AppearanceSelector;
using tessivane::appearance::CharacterRig;
using tessivane::appearance::PairEntry;
using tessivane::appearance::PairPicker;
using tessivane::appearance::TintSwatchPicker;
using tessivane::lists::SelectionPanel;
namespace core = tessivane::core;
namespace looks = tessivane::appearance;

namespace {

Button* MakeButton(const std::string& name, Transform* parent = nullptr) {
  return GameObject::Create(name, parent)->AddComponent<Button>();
}

// A preview rig and the selector's assets: figures body_1 … body_5 (each with its own part-1 sprite)
// and the three fixed items.
class SelectorTest : public testing_support::PlayerTest {
 protected:
  // The assets are in Resources before a test makes its selector. AddsFigure and AddsCostume are
  // asked here, after construction, so the overrides of a derived fixture take effect.
  void SetUp() override {
    PlayerTest::SetUp();
    rig = content::appearance::BuildCharacterRig(nullptr)->GetComponent<CharacterRig>();
    for (int i = 1; i <= 5; ++i) {
      if (!AddsFigure(i)) {
        // A skipped figure still takes a null slot, so figureSprites[i - 1] stays the sprite of
        // body_i.
        figureSprites.push_back(nullptr);
        continue;
      }
      auto figure = std::make_unique<core::FigureAsset>();
      figure->key = "body_" + std::to_string(i);
      figure->pair1First = core::LookPart{Sprite1x1()};
      figure->pair1Second = figure->pair1First;
      // The raw pointer is taken before the asset moves into Resources, because figure is null
      // afterwards.
      figureSprites.push_back(figure->pair1First->sprite.get());
      Resources::Add("Looks/Body/body_" + std::to_string(i), std::move(figure));
    }
    if (!AddsCostume()) return;
    auto costume = std::make_unique<core::VariantSpriteAsset>();
    costume->key = "costume_linen";
    costume->OnEnable();
    Resources::Add("Looks/Costume/costume_linen", std::move(costume));
  }

  virtual bool AddsFigure(int) const { return true; }
  virtual bool AddsCostume() const { return true; }
  static Sprite* Sprite1x1() { return testing_support::SolidSprite(1, 1, Color32(255, 255, 255, 255)); }

  // A selector with its four arrows and two labels; Start has not run yet.
  AppearanceSelector* MakeSelector() {
    // The names, the name index and the level keep the component's own defaults, and the tests
    // rely on them: the first name is classic and the level is 0.
    GameObject* object = GameObject::Create("Selector");
    auto* selector = object->AddComponent<AppearanceSelector>();
    selector->prevNameButton = MakeButton("PrevName", object->transform());
    selector->nextNameButton = MakeButton("NextName", object->transform());
    selector->prevLevelButton = MakeButton("PrevLevel", object->transform());
    selector->nextLevelButton = MakeButton("NextLevel", object->transform());
    selector->nameLabel = GameObject::Create("Name", object->transform())->AddComponent<CanvasRichText>();
    selector->levelLabel = GameObject::Create("Level", object->transform())->AddComponent<CanvasRichText>();
    return selector;
  }

  // A step that is not possible hides the whole arrow object, so its active flag is what the tests
  // look at.
  static bool Shown(const Ref<Button>& button) { return button->gameObject()->activeSelf(); }

  CharacterRig* rig = nullptr;
  std::vector<Sprite*> figureSprites;
};

// The default names are classic at index 0 and north at index 1, so a single step already reaches
// the upper end.
TEST_F(SelectorTest, NameArrowsClampAtBothEndsAndShowOnlyPossibleSteps) {
  AppearanceSelector* selector = MakeSelector();
  player->Frame();  // Start wires the arrows
  selector->SetRig(rig);
  EXPECT_EQ(selector->nameLabel->text(), "classic");
  EXPECT_FALSE(Shown(selector->prevNameButton));
  EXPECT_TRUE(Shown(selector->nextNameButton));

  selector->nextNameButton->onClick.Invoke();
  EXPECT_EQ(selector->SelectedName(), "north");
  EXPECT_EQ(rig->variantText, "north");
  EXPECT_TRUE(Shown(selector->prevNameButton));
  EXPECT_FALSE(Shown(selector->nextNameButton));

  // Steps beyond an end are ignored and do not wrap: next at index 1 stays at 1, and two steps
  // back give 0 and again 0.
  selector->NextName();
  EXPECT_EQ(selector->nameIndex, 1);
  selector->PreviousName();
  selector->PreviousName();
  EXPECT_EQ(selector->nameIndex, 0);
  // After the name steps the rig still wears the three fixed items.
  EXPECT_EQ(rig->outfitKey1, "costume_linen");
  EXPECT_EQ(rig->outfitKey3, "companion_fox");
  EXPECT_EQ(rig->outfitKey4, "aura_ember");
}

TEST_F(SelectorTest, LevelArrowsStopAtFiveOfFiveAndDressThatFigure) {
  AppearanceSelector* selector = MakeSelector();
  player->Frame();
  EXPECT_EQ(selector->figureAssets.size(), 5u);
  selector->SetRig(rig);
  // The label counts from 1 while Level() counts from 0, so level 0 reads "1 / 5" and level 4
  // reads "5 / 5".
  EXPECT_EQ(selector->levelLabel->text(), "1 / 5");
  EXPECT_EQ(rig->figureRenderers[1]->sprite.get(), figureSprites[0]);

  // The level goes 1, 2, 3, 4 and the last two clicks change nothing. Invoke raises the event
  // without asking whether the arrow is shown, so the limit has to hold in the step itself, not
  // only in the hidden button.
  for (int i = 0; i < 6; ++i) selector->nextLevelButton->onClick.Invoke();
  EXPECT_EQ(selector->Level(), 4);
  EXPECT_EQ(selector->levelLabel->text(), "5 / 5");
  EXPECT_FALSE(Shown(selector->nextLevelButton));
  EXPECT_TRUE(Shown(selector->prevLevelButton));
  EXPECT_EQ(selector->FigureKey(), "body_5");
  EXPECT_EQ(rig->figureRenderers[1]->sprite.get(), figureSprites[4]);

  for (int i = 0; i < 6; ++i) selector->PreviousLevel();
  EXPECT_EQ(selector->Level(), 0);
  EXPECT_FALSE(Shown(selector->prevLevelButton));
}

TEST_F(SelectorTest, ChangingTheNameKeepsTheRigsTint) {
  AppearanceSelector* selector = MakeSelector();
  // The colour is on the rig before the selector gets it, so both SetRig and the new outfit from
  // NextName have to leave it alone.
  rig->SetPartColour("classic", Color::red());
  selector->SetRig(rig);
  selector->NextName();
  EXPECT_EQ(rig->GetTint(), Color::red());
  EXPECT_EQ(rig->figureRenderers[1]->color, Color::red());
}

TEST_F(SelectorTest, WithoutAPreviewItStillUpdatesLabelsAndArrows) {
  AppearanceSelector* selector = MakeSelector();
  // No frame has run, so the arrows have no listeners yet and the steps are called directly. The
  // label already knows the total of 5, which therefore does not depend on Start.
  selector->NextName();
  selector->NextLevel();
  EXPECT_EQ(selector->nameLabel->text(), "north");
  EXPECT_EQ(selector->levelLabel->text(), "2 / 5");
  EXPECT_TRUE(Shown(selector->prevLevelButton));
}

TEST_F(SelectorTest, AnEmptyNamesListIsLoggedAndChoosesNoName) {
  AppearanceSelector* selector = MakeSelector();
  selector->names.clear();
  // Index 3 lies outside an empty list. The selector has to bring it back to 0, answer with an
  // empty name, hide both arrows and leave the rig on its first variant.
  selector->nameIndex = 3;
  selector->SetRig(rig);
  selector->NextName();
  selector->PreviousName();
  EXPECT_EQ(selector->SelectedName(), "");
  EXPECT_EQ(selector->nameIndex, 0);
  EXPECT_FALSE(Shown(selector->prevNameButton));
  EXPECT_FALSE(Shown(selector->nextNameButton));
  EXPECT_TRUE(rig->VariantIsFirst());
  EXPECT_TRUE(log.Contains(LogType::Warning, looks::kSelectorNoNamesText));
}

// Leaves out figure 3 and the costume, so Start meets a gap in the middle of the figure numbers,
// not at their end.
class SelectorMissingAssetsTest : public SelectorTest {
 protected:
  bool AddsFigure(int i) const override { return i != 3; }
  bool AddsCostume() const override { return false; }
};

TEST_F(SelectorMissingAssetsTest, MissingAssetsAtStartAreLoggedAndSkipped) {
  AppearanceSelector* selector = MakeSelector();
  player->Frame();
  // Loading goes on after the gap: figures 1, 2, 4 and 5 make four. The warning carries the number
  // of the figure that was not found.
  EXPECT_EQ(selector->figureAssets.size(), 4u);
  EXPECT_TRUE(log.Contains(LogType::Warning, std::string(looks::kSelectorNoFigureAssetText) + "3"));
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

// --- tint swatches ---

class SwatchTest : public SelectorTest {
 protected:
  // Swatches of the given colours; a missing colour makes a swatch without an Image.
  TintSwatchPicker* MakePicker(const std::vector<std::optional<Color>>& colours) {
    GameObject* object = GameObject::Create("Swatches");
    auto* picker = object->AddComponent<TintSwatchPicker>();
    for (std::size_t i = 0; i < colours.size(); ++i) {
      Button* swatch = MakeButton("Swatch" + std::to_string(i), object->transform());
      // The Image holds the swatch's colour; without one the picker has nothing to read a tint
      // from.
      if (colours[i]) swatch->gameObject()->AddComponent<Image>()->SetColor(*colours[i]);
      picker->swatches.emplace_back(swatch);
    }
    return picker;
  }
  SelectionPanel* MakePanel() { return GameObject::Create("Panel")->AddComponent<SelectionPanel>(); }
};

TEST_F(SwatchTest, StartTintsWithTheFirstSwatchAndReportsPureRedAsItsHtmlText) {
  // The picker is not handed this panel but finds it itself, so the panel has to exist before the
  // frame that runs Start.
  SelectionPanel* panel = MakePanel();
  TintSwatchPicker* picker = MakePicker({Color::red(), Color::blue()});
  // The rig wears body_1 before Start, so the first tint meets a dressed figure.
  rig->ApplyOutfit("", "body_1", "", "");
  picker->rig = rig;
  player->Frame();
  EXPECT_EQ(picker->selectionPanel.get(), panel);
  // The text has two hex digits each for red, green and blue and no alpha: full red with no green
  // or blue gives FF, 00, 00.
  EXPECT_EQ(panel->selectedColour, "#FF0000");
  EXPECT_TRUE(log.Contains("#FF0000"));
  EXPECT_EQ(rig->figureRenderers[1]->color, Color::red());

  picker->swatches[1]->onClick.Invoke();
  EXPECT_EQ(panel->selectedColour, "#0000FF");
  EXPECT_EQ(rig->GetTint(), Color::blue());
}

TEST_F(SwatchTest, ChangingTheTintKeepsTheNamesVariant) {
  AppearanceSelector* selector = MakeSelector();
  TintSwatchPicker* picker = MakePicker({Color::red(), Color::green()});
  player->Frame();
  selector->SetRig(rig);
  selector->NextName();
  // The picker gets the rig only after Start, so SetRig applies the first swatch's red; the click
  // then replaces it with green.
  picker->SetRig(rig);
  picker->OnSwatchClicked(picker->swatches[1].get());
  EXPECT_EQ(rig->variantText, "north");
  EXPECT_EQ(rig->figureRenderers[1]->color, Color::green());
}

TEST_F(SwatchTest, SetRigTintsWithoutReporting) {
  SelectionPanel* panel = MakePanel();
  TintSwatchPicker* picker = MakePicker({Color::green()});
  player->Frame();
  // Start has already reported the green swatch, so a marker text is written over that report. A
  // report from SetRig would replace the marker and show up here.
  panel->selectedColour = "unchanged";
  picker->SetRig(rig);
  EXPECT_EQ(rig->GetTint(), Color::green());
  EXPECT_EQ(panel->selectedColour, "unchanged");
}

// Start and SetRig both use the first swatch, so the missing Image is met three times: at Start,
// in SetRig and in the click. Each time neither the tint nor the panel changes.
TEST_F(SwatchTest, SwatchesWithoutAnImageAreIgnoredWithAWarning) {
  SelectionPanel* panel = MakePanel();
  TintSwatchPicker* picker = MakePicker({std::nullopt, Color::red()});
  picker->rig = rig;
  player->Frame();
  picker->SetRig(rig);
  picker->swatches[0]->onClick.Invoke();
  EXPECT_EQ(panel->selectedColour, "#FFFFFF");  // the panel's default: nothing was reported
  EXPECT_EQ(rig->GetTint(), Color::white());
  EXPECT_GE(log.Count(LogType::Warning), 1);
  EXPECT_EQ(log.Count(LogType::Exception), 0);

  // A swatch without an Image does not disable its neighbours.
  picker->swatches[1]->onClick.Invoke();
  EXPECT_EQ(panel->selectedColour, "#FF0000");
}

TEST_F(SwatchTest, WithoutAPanelItTintsAndWithoutARigItReports) {
  TintSwatchPicker* lonePicker = MakePicker({Color::red()});
  lonePicker->rig = rig;
  player->Frame();
  EXPECT_EQ(rig->GetTint(), Color::red());

  // The panel is made after the first picker's Start, which therefore tinted with nowhere to
  // report to. The second picker finds the panel but has no rig, so its Start only reports.
  SelectionPanel* panel = MakePanel();
  TintSwatchPicker* rigless = MakePicker({Color::blue()});
  player->Frame();
  EXPECT_EQ(panel->selectedColour, "#0000FF");
  EXPECT_FALSE(rigless->rig);
}

// --- the pair picker ---

class PairPickerTest : public testing_support::PlayerTest {
 protected:
  // The overlay has to stand before a pick is refused, since Message() reads from
  // AppOverlay::Instance. The entries are filled before the frame because Start wires the ones it
  // finds.
  void SetUp() override {
    PlayerTest::SetUp();
    content::RegisterAll();
    content::core::BuildOverlay();
    GameObject* object = GameObject::Create("Kinds");
    picker = object->AddComponent<PairPicker>();
    for (const char* name : {"a", "b", "c"}) {
      Button* button = MakeButton(std::string("Entry_") + name, object->transform());
      Transform* marker = GameObject::Create(std::string("Marker_") + name, button->transform())->transform();
      picker->entries.push_back({button, marker, name});
    }
    player->Frame();  // Start wires the entries and hides the markers
  }
  void Click(int entry) { picker->entries[entry].button->onClick.Invoke(); }
  bool Marked(int entry) const { return picker->entries[entry].marker->gameObject()->activeSelf(); }
  // Gives an empty string while the message object does not exist or is inactive, so text left in
  // a hidden message does not count as shown.
  std::string Message() const {
    auto* overlay = core::AppOverlay::Instance.get();
    return overlay->messageInstance && overlay->messageInstance->activeSelf() ? overlay->messageText->text() : "";
  }
  PairPicker* picker = nullptr;
};

// A click on an unpicked entry picks it while fewer than two are chosen; a click on a picked entry
// takes it back. A refused click changes neither the selection nor the marker.
TEST_F(PairPickerTest, AThirdPickIsRefusedWithAMessageUntilOneIsUnpicked) {
  EXPECT_FALSE(Marked(0));
  Click(0);
  Click(1);
  Click(2);
  EXPECT_EQ(Message(), looks::kPairPickerLimitText);
  EXPECT_EQ(picker->GetSelected(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(Marked(0));
  EXPECT_TRUE(Marked(1));
  EXPECT_FALSE(Marked(2));

  Click(0);
  Click(2);
  EXPECT_FALSE(Marked(0));
  EXPECT_TRUE(Marked(2));
  // Taking back a leaves b, which moves up to first place, and c joins behind it.
  EXPECT_EQ(picker->First(), "b");
  EXPECT_EQ(picker->Second(), "c");
}

TEST_F(PairPickerTest, FirstAndSecondAreEmptyUntilPicked) {
  EXPECT_EQ(picker->First(), "");
  // Places follow the order of picking, not the order of the entries: the entry at index 1 becomes
  // the first pick.
  Click(1);
  EXPECT_EQ(picker->First(), "b");
  EXPECT_EQ(picker->Second(), "");
  std::vector<std::string> copy = picker->GetSelected();
  copy.push_back("x");
  EXPECT_EQ(picker->selected.size(), 1u);
}

}  // namespace
