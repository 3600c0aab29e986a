#include "content/panels/ItemPanelPrefabs.h"

#include <string>

#include "content/CanvasPieces.h"
#include "content/appearance/CharacterRigPrefab.h"
#include "content/appearance/LookCardPrefabs.h"
#include "content/appearance/LookParts.h"
#include "engine/Engine.h"
#include "engine/platform/TextCase.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/appearance/LayeredDisplayC.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/widgets/ItemDescriptionText.h"
#include "tessivane/screens/panels/CategoryItemsScreen.h"
#include "tessivane/screens/panels/OutfitSetPanel.h"
#include "tessivane/screens/panels/ToggleWidget.h"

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

// Sprites draw over the panel, so a box that must cover them sorts above them.
constexpr int kAboveSpritesOrder = 60;

// A tab: the button's image takes the pointer; the three state looks sit beneath its caption, which
// shrinks rather than breaks a word.
game::ToggleWidget* MakeTab(const std::string& name, Transform* parent, Vector2 at, const std::string& caption) {
  const Vector2 size{104, 44};
  Button* button = PlainButton(name, parent, at, size, {0, 0, 0, 0});
  Transform* tab = button->transform();
  auto* widget = button->gameObject()->AddComponent<game::ToggleWidget>();
  widget->normalState = ImageRect("Normal", tab, {0, 0}, size, palette::kTab)->gameObject();
  widget->hoverState = ImageRect("Hover", tab, {0, 0}, size, palette::kTabHover)->gameObject();
  widget->selectedState = ImageRect("Selected", tab, {0, 0}, size, palette::kTabSelected)->gameObject();
  CanvasRichText* label = PlainLabel("Text", tab, {0, 0}, size - 2 * kCaptionMargin, 18, caption);
  label->SetEnableWordWrapping(false);  // a label wraps unless told not to
  ShrinkToFit(label, 18);
  return widget;
}

// Gives `box` a canvas of its own that sorts above the sprites, with the raycaster its buttons need.
void AboveSprites(GameObject* box) {
  auto* canvas = box->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = kAboveSpritesOrder;
  box->AddComponent<engine::GraphicRaycaster>();
}

// Shows on its label what the description component would show on hover, so the panel tells what the
// set is without a pointer over it.
class DescriptionMirror : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RichText> label;
  void LateUpdate() override {
    auto* source = GetComponent<tessivane::core::ItemDescriptionText>();
    if (source == nullptr || !label || source->descriptionText == shown) return;
    shown = source->descriptionText;
    label->SetText(shown);
  }

 private:
  std::string shown;
};

// Lays the item cards of a page out five to a row, each frame, so that a page built anew finds its
// place; the cards are canvases of their own, sized for the world, so they are scaled to the panel.
class ItemCardGrid : public engine::MonoBehaviour {
 public:
  void LateUpdate() override {
    constexpr int kColumns = 5;
    constexpr float kCardScale = 0.55f;
    const engine::Vector3 origin{-340, 175, 0};
    const Vector2 step{170, -175};
    for (int i = 0; i < transform()->childCount(); ++i) {
      Transform* card = transform()->GetChild(i);
      const auto column = static_cast<float>(i % kColumns);
      const auto row = static_cast<float>(i / kColumns);
      card->SetLocalPosition(origin + engine::Vector3(step.x * column, step.y * row, 0));
      card->SetLocalScale({kCardScale, kCardScale, 1});
    }
  }
};

}  // namespace

GameObject* BuildCategoryItemsScreen(Transform* parent) {
  GameObject* root = nullptr;
  // Wide enough that the preview character stands in its left column, clear of the cards.
  Transform* panel = PopupPanel("CategoryItemsScreen", parent, {1300, 760}, root);
  auto* view = root->AddComponent<game::CategoryItemsScreen>();
  view->cardPrefab = Prefab(std::string(appearance::kItemCardPrefab));
  view->characterPrefab = Prefab(std::string(appearance::kCharacterRigPrefab));

  engine::Ref<game::ToggleWidget>* tabs[] = {&view->categoryToggle1, &view->categoryToggle2, &view->categoryToggle3,
                                             &view->categoryToggle4, &view->categoryToggle5, &view->categoryToggle6,
                                             &view->categoryToggle7};
  for (int i = 0; i < 7; ++i) {
    const std::string caption = engine::TextCase::UpperFirst(tessivane::core::protocol::kCategoryTexts[i]);
    *tabs[i] = MakeTab("Tab" + std::to_string(i + 1), panel, {-300.0f + 112.0f * static_cast<float>(i), 310},
                       caption);
  }
  view->colourToggle = MakeTab("TabColour", panel, {500, 310}, "Colour");

  const Vector2 area{900, 540};
  GameObject* cards = CentredRect("Cards", panel, {150, 0}, area)->gameObject();
  cards->AddComponent<ItemCardGrid>();
  view->cardsArea = cards;
  GameObject* swatches = CentredRect("Swatches", panel, {150, 0}, area)->gameObject();
  view->colourArea = swatches;
  int index = 0;
  for (const Color& colour : kItemsSwatchColours) {
    const float x = -250.0f + 100.0f * static_cast<float>(index);
    view->swatchButtons.emplace_back(
        PlainButton("Swatch" + std::to_string(index + 1), swatches->transform(), {x, 0}, {80, 80}, colour));
    ++index;
  }
  swatches->SetActive(false);

  view->prevButton = CaptionButton("Prev", panel, {-70, -320}, {60, 44}, palette::kPanelButton, "<", 20);
  view->nextButton = CaptionButton("Next", panel, {370, -320}, {60, 44}, palette::kPanelButton, ">", 20);
  view->pageLabel = WrappedLabel("Page", panel, {150, -320}, {300, 44}, 22);
  view->saveButton = CaptionButton("Save", panel, {-530, 310}, {160, 50}, palette::kPanelButton, "Save", 20);
  view->flagOnObject = WrappedLabel("FlagOn", panel, {-530, 250}, {160, 30}, 18, "Special")->gameObject();
  view->flagOffObject = WrappedLabel("FlagOff", panel, {-530, 250}, {160, 30}, 18, "")->gameObject();
  return root;
}

GameObject* BuildOutfitSetCard(Transform* parent) {
  GameObject* root = GameObject::Create("OutfitSetCard", parent);
  // The look is in world units; the card is drawn in the panel's.
  root->transform()->SetLocalScale({kOutfitCardScale, kOutfitCardScale, 1});
  ImageRect("Face", root->transform(), {0, 0}, appearance::kLookCardSize, palette::kPanelButton)->raycastTarget =
      false;
  auto* card = root->AddComponent<tessivane::appearance::LayeredDisplayC>();
  appearance::BuildLookParts(*card, root->transform());
  return root;
}

GameObject* BuildOutfitSetPanel(Transform* parent) {
  GameObject* root = nullptr;
  // The two preview characters stand in the panel's left half; the cards and the text take the right.
  const Vector2 size{1400, 760};
  Transform* panel = PopupPanel("OutfitSetPanel", parent, size, root);
  auto* view = root->AddComponent<game::OutfitSetPanel>();
  view->entryPrefab = Prefab(std::string(kOutfitSetCardPrefab));
  view->characterPrefab = Prefab(std::string(appearance::kCharacterRigPrefab));
  // The card positions count from the panel's lower left corner.
  auto* entries = CentredRect("Entries", panel, {0, 0}, size);
  entries->SetPivot({0, 0});
  entries->SetAnchoredPosition(size * -0.5f);
  view->entryParent = entries;
  for (int i = 0; i < 4; ++i)
    view->entryPositions[static_cast<std::size_t>(i)] = {840.0f + 155.0f * static_cast<float>(i), 510, 0};
  PlainLabel("Title", panel, {0, 340}, {400, 44}, 28, "Outfit set");
  CanvasRichText* description = WrappedLabel("Description", panel, {372, -100}, {620, 170}, 20);
  ShrinkToFit(description, 20);
  view->descriptionObject = description->gameObject();
  description->gameObject()->AddComponent<DescriptionMirror>()->label = description;
  view->closeButton = CaptionButton("Close", panel, {670, 350}, {40, 40}, palette::kPanelButton, "X", 20);
  view->acquireButton = CaptionButton("Acquire", panel, {372, -290}, {240, 56}, palette::kConfirmButton,
                                      "Get the set", 20);
  view->ownedObject = WrappedLabel("Owned", panel, {372, -290}, {240, 56}, 24, "Owned")->gameObject();

  GameObject* dialog = CentredRect("ConfirmDialog", panel, {0, 0}, {380, 200})->gameObject();
  AboveSprites(dialog);
  dialog->AddComponent<engine::Image>()->SetColor(palette::kMessageBox);
  WrappedLabel("Question", dialog->transform(), {0, 40}, {340, 90}, 22, "Get this outfit set?");
  view->confirmYesButton = CaptionButton("Yes", dialog->transform(), {-90, -60}, {150, 50}, palette::kConfirmButton,
                                         "Yes", 20);
  view->confirmNoButton = CaptionButton("No", dialog->transform(), {90, -60}, {150, 50}, palette::kCancelButton,
                                        "No", 20);
  view->confirmDialog = dialog;
  return root;
}

void RegisterItemPanelPrefabs() {
  Prefab::Register(std::string(kCategoryItemsScreenPrefab), BuildCategoryItemsScreen);
  Prefab::Register(std::string(kOutfitSetPanelPrefab), BuildOutfitSetPanel);
  Prefab::Register(std::string(kOutfitSetCardPrefab), BuildOutfitSetCard);
}

}  // namespace content::panels
