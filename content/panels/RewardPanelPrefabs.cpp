/*
 * Builds the prize wheel, the milestone calendar with its day cell, and the category release
 * panel, and registers the four as prefabs. Each panel builder makes a popup, puts the view on its
 * root and hands it the controls; where parts repeat, they go into lists whose shared index ties
 * one slot together. The calendar gets no finished cells, just the cell's prefab, a parent and a
 * table of positions. Marks for lit, claimed and selected are objects of their own that start
 * hidden. EntryCaption, defined here, works each frame to keep a card's name in step with its
 * entry.
 */
#include "content/panels/RewardPanelPrefabs.h"

#include <string>

#include "content/CanvasPieces.h"
#include "content/battle/BattlePrefabs.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/platform/TextCase.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/screens/panels/MilestoneRewardScreen.h"
#include "tessivane/screens/panels/MilestoneRewardTexts.h"
#include "tessivane/screens/panels/MultiSelectListPanel.h"
#include "tessivane/screens/panels/PrizeWheelPanel.h"
#include "tessivane/screens/panels/PrizeWheelTexts.h"

namespace content::panels {

using engine::Button;
using engine::CanvasRichText;
using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
namespace game = tessivane::panels;

namespace {

// The category's text is added straight to this, so it has to end in a slash: "default" gives
// Affiliation/Emblems/default.
constexpr std::string_view kCategoryIconFolder = "Affiliation/Emblems/";
constexpr std::string_view kEmptySlotCaption = "Empty";
constexpr std::string_view kRoundSpritePath = "Art/Sprites/Masks/round";

}  // namespace

GameObject* BuildPrizeWheelPanel(Transform* parent) {
  GameObject* root = nullptr;
  Transform* panel = PopupPanel("PrizeWheel", parent, {620, 560}, root);
  auto* view = root->AddComponent<game::PrizeWheelPanel>();
  view->closeButton = CaptionButton("Close", panel, {285, 255}, {40, 40}, palette::kPanelButton, "X");

  PlainLabel("Title", panel, {-80, 256}, {300, 36}, 26, "Prize wheel");
  // The face and the spokes belong to this transform, so turning it turns them together, while the
  // pointer is a child of the panel and stays still.
  Transform* wheel = CentredRect("Wheel", panel, {-80, 20}, {360, 360})->transform();
  auto* face = wheel->gameObject()->AddComponent<engine::Image>();
  face->SetColor({0.9f, 0.8f, 0.5f, 1});
  face->SetSprite(engine::Resources::Load<engine::Sprite>(kRoundSpritePath));
  for (int i = 0; i < game::kWheelSegmentCount; ++i) {
    Transform* spoke = CentredRect("Segment" + std::to_string(i), wheel, {0, 0}, {4, 360})->transform();
    spoke->gameObject()->AddComponent<engine::Image>()->SetColor({0.3f, 0.2f, 0.1f, 1});
    // One full turn is shared out evenly by index. With 8 segments, for example, the step would be
    // 45 degrees and spoke 2 would stand at 90. Writing 360.0f keeps the division in floating
    // point, so a count that does not divide 360 loses nothing to rounding down.
    spoke->SetLocalEulerAngles({0, 0, 360.0f / game::kWheelSegmentCount * static_cast<float>(i)});
  }
  view->wheel = wheel;
  ImageRect("Pointer", panel, {-80, 215}, {24, 36}, {0.9f, 0.2f, 0.2f, 1});

  view->spinButton = CaptionButton("Spin", panel, {-80, -215}, {180, 56}, palette::kConfirmButton, "Spin");
  view->spinsLabel = WrappedLabel("Spins", panel, {-80, -265}, {300, 36}, 22);
  // Emptied first, so that the list ends up with exactly kWheelMarkerSlots markers whatever it
  // held before.
  view->markers.clear();
  // The markers' track, so the one lit shows how far along it stands.
  PlainLabel("ProgressCaption", panel, {220, 225}, {140, 30}, 18, "Bonus");
  for (int i = 0; i < game::kWheelMarkerSlots; ++i)
    ImageRect("Track" + std::to_string(i), panel, {220, 180 - 60.0f * static_cast<float>(i)}, {40, 40},
              palette::kTab);
  // Each marker has the place and size of its track square and is made after it, so a lit one
  // covers the square. Slot 0 stands at 180 and each further one 60 lower, which puts slot 2 at
  // 60. The view gets the markers but not the track.
  for (int i = 0; i < game::kWheelMarkerSlots; ++i) {
    auto* marker = ImageRect("Marker" + std::to_string(i), panel, {220, 180 - 60.0f * static_cast<float>(i)},
                             {40, 40}, {0.95f, 0.75f, 0.2f, 1});
    view->markers.push_back(marker->gameObject());
    marker->gameObject()->SetActive(false);
  }

  GameObject* result = CentredRect("Result", panel, {0, 0}, {320, 200})->gameObject();
  result->AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.12f, 0.95f});
  view->resultPanel = result;
  view->revealAnimator = result->AddComponent<engine::Animator>();
  // Made before the icons and the amount, so it is drawn behind them.
  view->revealEffect =
      ImageRect("Burst", result->transform(), {0, 0}, {300, 180}, {1, 1, 0.8f, 0.6f})->gameObject();
  // The three icons lie on one spot beside a single amount label, so the view has to leave just
  // one of them showing.
  view->firstKindIcon = ImageRect("CoinsIcon", result->transform(), {-60, 20}, {64, 64}, {0.97f, 0.85f, 0.05f, 1});
  view->secondKindIcon = ImageRect("GemsIcon", result->transform(), {-60, 20}, {64, 64}, {0.09f, 0.98f, 1, 1});
  view->thirdKindIcon = ImageRect("TicketIcon", result->transform(), {-60, 20}, {64, 64}, {0.49f, 0.99f, 0.35f, 1});
  view->prizeAmountLabel = WrappedLabel("Amount", result->transform(), {50, 20}, {140, 60}, 36);
  // This line is a child of the panel and not of the result box, so hiding the box does not hide
  // it.
  view->afterResultObject = WrappedLabel("Again", panel, {-80, -170}, {300, 36}, 20, "Spin again!")->gameObject();
  view->afterResultObject->SetActive(false);
  return root;
}

GameObject* BuildMilestoneDayCell(Transform* parent) {
  GameObject* cell = CentredRect("DayCell", parent, {0, 0}, {56, 56})->gameObject();
  cell->AddComponent<engine::Image>()->SetColor(palette::kTab);
  // The cell has no component that keeps references to its parts. The label and the mark are found
  // by the names given here, which is why these come from the game's own constants and must not be
  // replaced by other text.
  WrappedLabel(std::string(game::kMilestoneDayLabelPath), cell->transform(), {0, 0}, {56, 56}, 22);
  // A tick in the corner, clear of the day's number.
  GameObject* mark = ImageRect(std::string(game::kMilestoneDayMarkPath), cell->transform(), {20, -20}, {12, 12},
                               palette::kConfirmButton)
                         ->gameObject();
  mark->SetActive(false);
  return cell;
}

GameObject* BuildMilestoneRewardScreen(Transform* parent) {
  GameObject* root = nullptr;
  Transform* panel = PopupPanel("MilestoneRewards", parent, {900, 620}, root);
  auto* view = root->AddComponent<game::MilestoneRewardScreen>();
  view->dayCellPrefab = Prefab(std::string(kMilestoneDayCellPrefab));
  view->periodLabel = WrappedLabel("Period", panel, {-160, 270}, {520, 44}, 28);
  Button* close = CaptionButton("Close", panel, {425, 285}, {40, 40}, palette::kPanelButton, "X");
  // The view is given no reference to the close button, so the click is bound here.
  close->onClick.AddListener(view, &game::MilestoneRewardScreen::CloseScreen);

  // Seven columns of days, left to right, top to bottom.
  view->dayCellParent = CentredRect("Calendar", panel, {-160, -10}, {520, 460})->transform();
  // There are 31 places, enough for the longest month, counted from 0. day % 7 gives the column
  // and the integer division day / 7 the row: the last one, 30, falls in column 2 of row 4, at
  // {-65, -100}.
  for (int day = 0; day < 31; ++day) {
    const float x = -195.0f + 65.0f * static_cast<float>(day % 7);
    const float y = 180.0f - 70.0f * static_cast<float>(day / 7);
    view->dayCellPositions.push_back({x, y});
  }

  PlainLabel("MilestonesCaption", panel, {300, 262}, {200, 30}, 18, "Rewards by day");
  // Each pass pushes one entry to milestoneSlots, thresholdLabels, claimButtons and claimedMarks,
  // so an index means the same slot in all four. Leaving out a push for one slot would shift the
  // entries after it.
  for (int slot = 0; slot < game::kMilestoneSlotCount; ++slot) {
    // Slots are 76 tall and 85 apart, which leaves 9 between neighbours.
    const float y = 200.0f - 85.0f * static_cast<float>(slot);
    GameObject* slotRoot =
        CentredRect("Milestone" + std::to_string(slot), panel, {300, y}, {260, 76})->gameObject();
    slotRoot->AddComponent<engine::Image>()->SetColor(palette::kListRow);
    view->milestoneSlots.push_back(slotRoot);
    view->thresholdLabels.push_back(WrappedLabel("Threshold", slotRoot->transform(), {-80, 0}, {90, 60}, 26));
    Button* claim = CaptionButton("Claim", slotRoot->transform(), {60, 0}, {120, 50}, palette::kConfirmButton,
                                  "Claim");
    view->claimButtons.push_back(claim);
    // The stamp has the claim button's place and size and is made after it, so it covers the
    // button once it is shown. Its text is a child and appears along with it.
    engine::Image* stamp = ImageRect("Claimed", slotRoot->transform(), {60, 0}, {120, 50}, palette::kTab);
    PlainLabel("Text", stamp->transform(), {0, 0}, {110, 44}, 20, "Claimed");
    stamp->gameObject()->SetActive(false);
    view->claimedMarks.push_back(stamp);
  }
  return root;
}

namespace {

// Names the category its entry shows, or says the slot is empty.
class EntryCaption : public engine::MonoBehaviour {
 public:
  // MakeEntry sets this and the label after the component has been added, so LateUpdate does
  // nothing while either is unset.
  engine::Ref<game::MultiSelectEntry> entry;
  engine::Ref<engine::RichText> label;
  // Looks at the entry each frame, so the entry need not report its changes. LateUpdate comes
  // after the frame's Update calls, so a change made in one of those shows in the same frame.
  void LateUpdate() override {
    if (!entry || !label) return;
    // The category is read only when the entry holds one.
    const std::string text = entry->empty() ? std::string(kEmptySlotCaption)
                                            : engine::TextCase::UpperFirst(entry->entryCategory());
    // The text is set only when it differs, so an unchanged card costs one comparison and no new
    // layout of its label.
    if (label->text() != text) label->SetText(text);
  }
};

// Makes one card and connects its parts: the entry gets the frame, icon, marks and button, while
// the separate EntryCaption component gets the entry and the name label. No click is bound here.
game::MultiSelectEntry* MakeEntry(const std::string& name, Transform* parent, Vector2 at) {
  GameObject* object = CentredRect(name, parent, at, {130, 170})->gameObject();
  // The frame sprites are plain white: the card takes its colour from the image.
  auto* frame = object->AddComponent<engine::Image>();
  frame->SetColor(palette::kPanelButton);
  auto* entry = object->AddComponent<game::MultiSelectEntry>();
  entry->frameImage = frame;
  entry->iconImage = ImageRect("Icon", object->transform(), {0, 25}, {80, 80}, Color::white());
  CanvasRichText* caption = PlainLabel("Name", object->transform(), {0, -35}, {120, 30}, 20);
  ShrinkToFit(caption, 20);
  auto* naming = object->AddComponent<EntryCaption>();
  naming->entry = entry;
  naming->label = caption;
  entry->unselectedMark =
      ImageRect("Unselected", object->transform(), {0, -66}, {26, 26}, palette::kTab)->gameObject();
  entry->selectedMark =
      ImageRect("Selected", object->transform(), {0, -66}, {26, 26}, palette::kConfirmButton)->gameObject();
  // A new card starts out unselected. The two marks share one spot, and this one, made second,
  // would cover the other if it stayed on.
  entry->selectedMark->SetActive(false);
  auto* button = object->AddComponent<Button>();
  button->targetGraphic = frame;
  entry->button = button;
  return entry;
}

// The categories' emblems, the pictures the affiliation panels show for the same five kinds.
engine::Sprite* CategoryIcon(std::string_view category) {
  // The shipped emblem comes first; a null result falls through to the block below.
  if (auto* emblem = engine::Resources::Load<engine::Sprite>(std::string(kCategoryIconFolder) +
                                                             std::string(category)))
    return emblem;
  // Without the shipped files: a plain block of its own, so the categories still differ.
  return content::battle::BlockSprite("release_icon_" + std::string(category), 4, 4, 100.0f);
}

engine::Sprite* CategoryFrame(std::string_view category) {
  return content::battle::BlockSprite("release_frame_" + std::string(category), 4, 4, 100.0f);
}

}  // namespace

GameObject* BuildMultiSelectListPanel(Transform* parent) {
  GameObject* root = nullptr;
  Transform* panel = PopupPanel("CategoryRelease", parent, {560, 440}, root);
  auto* view = root->AddComponent<game::MultiSelectListPanel>();
  PlainLabel("Title", panel, {0, 180}, {400, 40}, 26, "Release categories");
  view->slot1 = MakeEntry("Slot1", panel, {-160, 50});
  view->slot2 = MakeEntry("Slot2", panel, {0, 50});
  view->slot3 = MakeEntry("Slot3", panel, {160, 50});
  // The loop below reads entries 0 to 4 of this table, so it must hold at least five.
  const auto& texts = tessivane::core::protocol::kSkillCategoryTexts;
  engine::Ref<engine::Sprite>* icons[] = {&view->categoryIcon1, &view->categoryIcon2, &view->categoryIcon3,
                                          &view->categoryIcon4, &view->categoryIcon5};
  engine::Ref<engine::Sprite>* frames[] = {&view->categoryFrame1, &view->categoryFrame2, &view->categoryFrame3,
                                           &view->categoryFrame4, &view->categoryFrame5};
  // Entry n fills the fields numbered n + 1: texts[0] goes to categoryIcon1 and categoryFrame1,
  // texts[4] to categoryIcon5 and categoryFrame5. Reordering the table therefore changes which
  // category each numbered field stands for.
  for (std::size_t n = 0; n < 5; ++n) {
    *icons[n] = CategoryIcon(texts[n]);
    *frames[n] = CategoryFrame(texts[n]);
  }
  // Takes the same route as the categories, so a plain block stands in here too if there is no
  // emblem called default.
  view->defaultSprite = CategoryIcon("default");
  WrappedLabel("ItemCaption", panel, {-60, -80}, {220, 36}, 20, "Release scrolls:");
  view->itemCountLabel = WrappedLabel("ItemCount", panel, {90, -80}, {80, 36}, 22);
  view->confirmButton = CaptionButton("Release", panel, {0, -150}, {200, 56}, palette::kConfirmButton, "Release");
  view->closeButton = CaptionButton("Close", panel, {255, 195}, {40, 40}, palette::kPanelButton, "X");

  // Made after the cards and buttons, so it is drawn over them when it opens.
  GameObject* dialog = CentredRect("ConfirmDialog", panel, {0, 0}, {380, 200})->gameObject();
  dialog->AddComponent<engine::Image>()->SetColor(palette::kMessageBox);
  WrappedLabel("Question", dialog->transform(), {0, 65}, {340, 36}, 20, "Release these categories?");
  view->confirmLabel = WrappedLabel("Selection", dialog->transform(), {0, 20}, {340, 50}, 24);
  view->confirmYesButton = CaptionButton("Yes", dialog->transform(), {-90, -60}, {150, 50}, palette::kConfirmButton,
                                         "Yes");
  view->confirmNoButton = CaptionButton("No", dialog->transform(), {90, -60}, {150, 50}, palette::kCancelButton,
                                        "No");
  view->confirmDialog = dialog;
  // The question, the selection and both buttons are children of the dialog, so this one call
  // hides them all.
  dialog->SetActive(false);
  return root;
}

void RegisterRewardPanelPrefabs() {
  Prefab::Register(std::string(kMultiSelectListPanelPrefab), BuildMultiSelectListPanel);
  Prefab::Register(std::string(kPrizeWheelPanelPrefab), BuildPrizeWheelPanel);
  Prefab::Register(std::string(kMilestoneRewardScreenPrefab), BuildMilestoneRewardScreen);
  // The calendar screen refers to the cell by this name, so the cell has to be registered along
  // with it.
  Prefab::Register(std::string(kMilestoneDayCellPrefab), BuildMilestoneDayCell);
}

}  // namespace content::panels
