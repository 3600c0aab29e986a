/*
 * Assembles the skill set popup out of nested objects and hands the finished parts to the game
 * components that run it. Each builder creates an object, adds its components and writes
 * references to the children into the component's fields. The screen names its list row, and the
 * overview its icon, by prefab constant, so the names registered at the end must match those
 * handed out here. Canvases and sprites share one scale of sorting orders, 0 for ordinary icons up
 * to 61 for the overview's, and a new layer has to be fitted into that scale.
 */
#include "content/panels/SkillSetPrefabs.h"

#include <array>
#include <string>
#include <utility>

#include "content/CanvasPieces.h"
#include "content/lists/SkillShopScene.h"
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/panels/SkillSetOverviewScreen.h"
#include "tessivane/screens/panels/SkillSetScreen.h"
#include "tessivane/screens/panels/SkillSetWidgets.h"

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

// The set overview covers the screen's own sprites: it sorts above them, and its icons above it.
constexpr int kOverviewOrder = 60;
// Derived from the panel's order, 60 + 1 = 61, so that moving the panel up or down takes its icons
// along.
constexpr int kOverviewIconOrder = kOverviewOrder + 1;
// Lies between the slot icons at 0 and the overview at 60: the remove buttons show over their
// icons but stay beneath an open overview.
constexpr int kOverSlotIconOrder = 10;

// The default order 0 suits the list rows, the detail area and the slots. An icon on a canvas that
// sorts higher has to pass its own order or that canvas covers it.
engine::SpriteRenderer* IconRenderer(Transform* parent, Vector2 at, int sortingOrder = 0) {
  return IconSprite("Icon", parent, at, 40, sortingOrder);
}

// Changes just a first letter from a to z, which lies 32 above its capital: "attack" starts with
// 97, and 97 - 32 = 65 gives "Attack". Empty text, a leading digit or the first byte of a
// multi-byte character comes back as it was.
std::string Capitalised(std::string_view text) {
  std::string caption(text);
  if (!caption.empty() && caption[0] >= 'a' && caption[0] <= 'z') caption[0] = static_cast<char>(caption[0] - 32);
  return caption;
}

// The three marks have the button's full size and lie on one another, so switching between them
// does not move anything. They are all left active here, which leaves the choice of mark to the
// OptionButton that holds them.
game::OptionButton* Filter(Transform* parent, Vector2 at, std::string_view category) {
  const Vector2 size{96, 36};
  GameObject* object = CentredRect("Filter_" + std::string(category), parent, at, size)->gameObject();
  auto* image = object->AddComponent<engine::Image>();
  // Fully transparent, since it serves as the button's target graphic while the marks supply the
  // visible look.
  image->SetColor({0, 0, 0, 0});
  object->AddComponent<Button>()->targetGraphic = image;
  auto* filter = object->AddComponent<game::OptionButton>();
  filter->normalMark = ImageRect("Normal", object->transform(), {0, 0}, size, palette::kTab)->gameObject();
  filter->hoverMark = ImageRect("Hover", object->transform(), {0, 0}, size, palette::kTabHover)->gameObject();
  filter->selectedMark =
      ImageRect("Selected", object->transform(), {0, 0}, size, palette::kTabSelected)->gameObject();
  WrappedLabel("Caption", object->transform(), {0, 0}, size, 16, Capitalised(category));
  return filter;
}

// Returns the component rather than its object, because the caller still has to set
// skillSetScreen, the link back to the screen, before the overview is first shown.
game::SkillSetOverviewScreen* Overview(Transform* parent) {
  GameObject* root = CentredRect("SetOverview", parent, {0, 0}, {860, 540})->gameObject();
  root->AddComponent<engine::Image>()->SetColor(palette::kPanel);
  // A canvas of its own lets the panel leave its parent's sorting and take order 60. The raycaster
  // added with it serves the buttons on this nested canvas.
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = kOverviewOrder;
  root->AddComponent<engine::GraphicRaycaster>();
  // Wakes when the info button first shows it, with its references set.
  root->SetActive(false);
  auto* overview = root->AddComponent<game::SkillSetOverviewScreen>();
  Transform* at = root->transform();
  WrappedLabel("Title", at, {0, 240}, {400, 36}, 24, "Skill sets");
  overview->closeButton = CaptionButton("Close", at, {400, 240}, {40, 40}, palette::kPanelButton, "X", 18);
  // Pointers to the separately named fields let one loop fill all three sets. The four arrays must
  // keep the same order, as index 0 stands for set 1 in each.
  std::array<engine::Ref<engine::RichText>*, 3> labels = {&overview->set1Label, &overview->set2Label,
                                                          &overview->set3Label};
  std::array<engine::Ref<Transform>*, 3> rows = {&overview->set1Row, &overview->set2Row, &overview->set3Row};
  std::array<engine::Ref<Button>*, 3> selects = {&overview->set1SelectButton, &overview->set2SelectButton,
                                                 &overview->set3SelectButton};
  std::array<engine::Ref<Button>*, 3> renames = {&overview->set1RenameButton, &overview->set2RenameButton,
                                                 &overview->set3RenameButton};
  for (int i = 0; i < 3; ++i) {
    // The sets stand at y = 150, 20 and -110. Within a set the two buttons are 40 apart and 34
    // high, which leaves 6 between them.
    const float y = 150.0f - 130.0f * static_cast<float>(i);
    *labels[i] = WrappedLabel("SetName", at, {-330, y}, {160, 40}, 20);
    // Room for a full set: eight icons of 48 with seven gaps of 8 take 440 of the 480. The layout
    // leaves the icons' own sizes alone.
    GameObject* row = CentredRect("SetIcons", at, {20, y}, {480, 48})->gameObject();
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 8;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    *rows[i] = row->transform();
    *selects[i] = CaptionButton("Use", at, {330, y + 20}, {110, 34}, palette::kConfirmButton, "Use", 18);
    *renames[i] = CaptionButton("Rename", at, {330, y - 20}, {110, 34}, palette::kPanelButton, "Rename", 18);
  }
  overview->iconPrefab = Prefab(std::string(kSkillSetIconPrefab));

  // The rename box is a child of the overview, so it hides with it. It is switched off once its
  // children are in place and stays off until the game code shows it.
  GameObject* rename = CentredRect("RenamePanel", at, {0, 0}, {420, 240})->gameObject();
  rename->AddComponent<engine::Image>()->SetColor(palette::kDialogBox);
  Transform* box = rename->transform();
  WrappedLabel("Title", box, {0, 90}, {380, 30}, 20, "New name");
  overview->nameInput = InputField("NameInput", box, {0, 40}, {320, 44}, "", 20);
  overview->renameNote = WrappedLabel("Note", box, {0, -10}, {380, 30}, 16);
  overview->confirmButton = CaptionButton("Confirm", box, {-80, -80}, {140, 44}, palette::kConfirmButton, "Rename",
                                          18);
  overview->cancelButton = CaptionButton("Cancel", box, {80, -80}, {140, 44}, palette::kCancelButton, "Cancel", 18);
  rename->SetActive(false);
  overview->renamePanel = rename;
  return overview;
}

}  // namespace

// The whole row is the select button, with the add button as a second, smaller target at its right
// end.
GameObject* BuildSkillListEntry(Transform* parent) {
  GameObject* root = CentredRect("SkillListEntry", parent, {0, 0}, {400, 44})->gameObject();
  auto* image = root->AddComponent<engine::Image>();
  image->SetColor(palette::kListRow);
  auto* entry = root->AddComponent<game::SkillListEntry>();
  auto* select = root->AddComponent<Button>();
  select->targetGraphic = image;
  entry->selectButton = select;
  entry->hoverMark = ImageRect("Hover", root->transform(), {0, 0}, {400, 44}, {1, 1, 1, 0.1f})->gameObject();
  // A bar along the left edge: centred at -196 and 8 wide, it covers -200 to -192 of a row
  // reaching from -200 to 200.
  entry->selectedMark =
      ImageRect("Selected", root->transform(), {-196, 0}, {8, 44}, {0.85f, 0.68f, 0.25f, 1})->gameObject();
  entry->iconRenderer = IconRenderer(root->transform(), {-170, 0});
  entry->nameLabel = WrappedLabel("Name", root->transform(), {-40, 0}, {200, 40}, 18);
  entry->levelLabel = WrappedLabel("Level", root->transform(), {90, 0}, {80, 40}, 16);
  // The lock and the add button share the place at x = 165, so one can stand in for the other
  // without shifting the row.
  entry->lockMark = ImageRect("Lock", root->transform(), {165, 0}, {36, 36}, {0.5f, 0.5f, 0.5f, 1})->gameObject();
  entry->addButton = CaptionButton("Add", root->transform(), {165, 0}, {50, 36}, palette::kConfirmButton, "+", 18);
  return root;
}

// Its sprite takes order 61, because at the default 0 the overview's canvas at 60 would cover it.
GameObject* BuildSkillSetIcon(Transform* parent) {
  GameObject* root = CentredRect("SkillSetIcon", parent, {0, 0}, {48, 48})->gameObject();
  root->AddComponent<engine::Image>()->SetColor({0.25f, 0.25f, 0.3f, 1});
  auto* entry = root->AddComponent<game::TooltipEntry>();
  entry->iconRenderer = IconRenderer(root->transform(), {0, 0}, kOverviewIconOrder);
  return root;
}

GameObject* BuildSkillSetScreen(Transform* parent) {
  // The shop's skills may be held before the shop was ever opened: their names and icons come first.
  lists::AddShopSkillAssets();
  // Anchors at opposite corners with no size of its own stretch the root over its whole parent, so
  // the dimmer image covers everything behind the panel.
  GameObject* root = GameObject::Create("SkillSetScreen", parent);
  auto* rect = root->AddComponent<RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  root->AddComponent<engine::Canvas>();
  root->AddComponent<engine::GraphicRaycaster>();
  root->AddComponent<engine::Image>()->SetColor(palette::kDimmer);
  Transform* panel = CentredRect("Panel", root->transform(), {0, 0}, {900, 600})->transform();
  panel->gameObject()->AddComponent<engine::Image>()->SetColor(palette::kPopupPanel);
  auto* screen = root->AddComponent<game::SkillSetScreen>();

  WrappedLabel("Title", panel, {0, 270}, {400, 36}, 26, "Skill set");
  screen->closeButton = CaptionButton("Close", panel, {425, 275}, {40, 40}, palette::kPanelButton, "X", 18);
  screen->infoButton = CaptionButton("Sets", panel, {330, 275}, {110, 40}, palette::kPanelButton, "Sets", 18);
  screen->popupButton = CaptionButton("More", panel, {210, 275}, {110, 40}, palette::kPanelButton, "More", 18);

  const auto& texts = tessivane::core::protocol::kSkillCategoryTexts;
  // A row that closes up round the filters of categories the player has not unlocked.
  GameObject* filters = CentredRect("Filters", panel, {0, 220}, {860, 36})->gameObject();
  // The layout group places the filters, which is why each is built at {0, 0}. Up to eight fit the
  // row: 8 x 96 plus 7 gaps of 8 is 824 of 860.
  auto* row = filters->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 8;
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  for (std::size_t i = 0; i < texts.size(); ++i)
    screen->filterButtons[i] = Filter(filters->transform(), {0, 0}, texts[i]);

  // Below the filters, above the page buttons.
  GameObject* list = CentredRect("Entries", panel, {-220, -30}, {400, 420})->gameObject();
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 2;
  layout->childControlHeight = false;
  layout->childForceExpandHeight = false;
  screen->entryParent = list->transform();
  screen->entryPrefab = Prefab(std::string(kSkillListEntryPrefab));
  screen->prevButton = CaptionButton("Prev", panel, {-330, -265}, {80, 36}, palette::kPanelButton, "<", 18);
  screen->nextButton = CaptionButton("Next", panel, {-110, -265}, {80, 36}, palette::kPanelButton, ">", 18);
  screen->pageLabel = WrappedLabel("Page", panel, {-220, -265}, {120, 36}, 18);

  GameObject* detail = CentredRect("Detail", panel, {220, 60}, {420, 300})->gameObject();
  detail->AddComponent<engine::Image>()->SetColor(palette::kInsetPanel);
  // Positions below are measured from the middle of the detail area, not from the panel's.
  Transform* d = detail->transform();
  screen->detailPanel = detail;
  screen->categoryIconRenderer = IconRenderer(d, {-170, 110});
  screen->iconImage =
      CentredRect("SkillIcon", d, {-110, 110}, {56, 56})->gameObject()->AddComponent<engine::Image>();
  screen->nameLabel = WrappedLabel("Name", d, {60, 115}, {260, 36}, 22);
  // What each number under them is, as the skill shop names them.
  const std::array<std::pair<const char*, float>, 4> captions{
      {{"Level", -150.0f}, {"Power", -50.0f}, {"Effect", 50.0f}, {"Turns", 150.0f}}};
  for (const auto& [caption, x] : captions)
    PlainLabel(std::string(caption) + "Caption", d, {x, 75}, {90, 24}, 14, caption);
  // Each number stands 25 below its caption at the same x, so value1 reads as Power, value2 as
  // Effect and value3 as Turns. Reordering the captions means reordering these too.
  screen->levelLabel = WrappedLabel("Level", d, {-150, 50}, {90, 30}, 16);
  screen->value1Label = WrappedLabel("Value1", d, {-50, 50}, {90, 30}, 16);
  screen->value2Label = WrappedLabel("Value2", d, {50, 50}, {90, 30}, 16);
  screen->value3Label = WrappedLabel("Value3", d, {150, 50}, {90, 30}, 16);
  screen->descriptionLabel = WrappedLabel("Description", d, {0, -30}, {380, 110}, 16);
  screen->previewButton = CaptionButton("Preview", d, {0, -120}, {140, 40}, palette::kPanelButton, "Preview", 18);

  // The slots of the current set.
  for (int i = 0; i < 8; ++i) {
    // Slots are 48 wide at a step of 52: the first is centred at 30, the last at 394, ending at
    // 418 inside the panel's half width of 450.
    const Vector2 at{30.0f + 52.0f * static_cast<float>(i), -170};
    GameObject* slotObject = CentredRect("Slot", panel, at, {48, 48})->gameObject();
    auto* slotImage = slotObject->AddComponent<engine::Image>();
    slotImage->SetColor({0.25f, 0.25f, 0.3f, 1});
    auto* slot = slotObject->AddComponent<game::SkillSetSlot>();
    slot->slotButton = slotObject->AddComponent<Button>();
    slot->slotButton->targetGraphic = slotImage;
    slot->iconRenderer = IconRenderer(slotObject->transform(), {0, 0});
    // Sits on the slot's upper right corner, reaching 6 beyond it: 16 + 14 = 30 against the slot's
    // 24.
    slot->removeButton = CaptionButton("Remove", slotObject->transform(), {16, 16}, {28, 28},
                                       palette::kCancelButton, "x", 16);
    // Over the slot's icon, a sprite that would hide it.
    auto* removeCanvas = slot->removeButton->gameObject()->AddComponent<engine::Canvas>();
    removeCanvas->overrideSorting = true;
    removeCanvas->sortingOrder = kOverSlotIconOrder;
    slot->removeButton->gameObject()->AddComponent<engine::GraphicRaycaster>();
    // Starts hidden, so an untouched slot shows its icon alone.
    slot->removeButton->gameObject()->SetActive(false);
    // Appended from left to right, so the index in setSlots is the slot's place in the row.
    screen->setSlots.emplace_back(slot);
  }

  // As large as the panel, so it covers the whole of it while shown.
  GameObject* preview = CentredRect("PreviewPanel", panel, {0, 0}, {900, 600})->gameObject();
  preview->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.3f});
  preview->SetActive(false);
  screen->previewPanel = preview;
  screen->previewCharacterPrefab = Prefab(std::string(tessivane::battle::kUnitPrefab));
  screen->previewVisualPrefab = Prefab(std::string(tessivane::battle::kUnitVisualPrefab));

  // The two refer to each other: the overview gets the screen it belongs to, and the screen gets
  // the overview's object, still inactive, to show as its information panel.
  game::SkillSetOverviewScreen* overview = Overview(panel);
  overview->skillSetScreen = screen;
  screen->infoPanel = overview->gameObject();
  return root;
}

// Has to run before anything asks for these prefabs by name, the screen's own rows and the
// overview's icons included.
void RegisterSkillSetPrefabs() {
  Prefab::Register(std::string(kSkillSetScreenPrefab), BuildSkillSetScreen);
  Prefab::Register(std::string(kSkillListEntryPrefab), BuildSkillListEntry);
  Prefab::Register(std::string(kSkillSetIconPrefab), BuildSkillSetIcon);
}

}  // namespace content::panels
