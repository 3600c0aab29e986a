#include "content/panels/ItemPanelPrefabs.h"

#include <string>

#include "content/CanvasPieces.h"
#include "content/appearance/CharacterRigPrefab.h"
#include "content/appearance/LookCardPrefabs.h"
#include "engine/Engine.h"
#include "engine/platform/TextCase.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/panels/CategoryItemsScreen.h"
#include "tessivane/screens/panels/OutfitSetPanel.h"
#include "tessivane/screens/panels/Protocol.h"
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

const Color kButtonColour{0.35f, 0.35f, 0.45f, 1};
const Color kTabColour{0.25f, 0.25f, 0.32f, 1};
const Color kTabHoverColour{0.4f, 0.4f, 0.5f, 1};
const Color kTabSelectedColour{0.55f, 0.45f, 0.2f, 1};

// A tab: the button's image takes the pointer; the three state looks sit beneath its caption.
game::ToggleWidget* MakeTab(const std::string& name, Transform* parent, Vector2 at, const std::string& caption) {
  const Vector2 size{96, 44};
  Button* button = PlainButton(name, parent, at, size, {0, 0, 0, 0});
  Transform* tab = button->transform();
  auto* widget = button->gameObject()->AddComponent<game::ToggleWidget>();
  widget->normalState = ImageRect("Normal", tab, {0, 0}, size, kTabColour)->gameObject();
  widget->hoverState = ImageRect("Hover", tab, {0, 0}, size, kTabHoverColour)->gameObject();
  widget->selectedState = ImageRect("Selected", tab, {0, 0}, size, kTabSelectedColour)->gameObject();
  WrappedLabel("Text", tab, {0, 0}, size, 18, caption);
  return widget;
}

// Lays the item cards of a page out five to a row, each frame, so that a page built anew finds its
// place; the cards are canvases of their own, sized for the world, so they are scaled to the panel.
class ItemCardGrid : public engine::MonoBehaviour {
 public:
  void LateUpdate() override {
    constexpr int kColumns = 5;
    constexpr float kCardScale = 0.45f;
    const engine::Vector3 origin{-300, 150, 0};
    const Vector2 step{150, -150};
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
  Transform* panel = PopupPanel("CategoryItemsScreen", parent, {1000, 640}, root);
  auto* view = root->AddComponent<game::CategoryItemsScreen>();
  view->cardPrefab = Prefab(std::string(appearance::kItemCardPrefab));
  view->characterPrefab = Prefab(std::string(appearance::kCharacterRigPrefab));

  engine::Ref<game::ToggleWidget>* tabs[] = {&view->categoryToggle1, &view->categoryToggle2, &view->categoryToggle3,
                                             &view->categoryToggle4, &view->categoryToggle5, &view->categoryToggle6,
                                             &view->categoryToggle7};
  for (int i = 0; i < 7; ++i) {
    const std::string caption = engine::TextCase::UpperFirst(tessivane::core::protocol::kCategoryTexts[i]);
    *tabs[i] = MakeTab("Tab" + std::to_string(i + 1), panel, {-300.0f + 104.0f * static_cast<float>(i), 280},
                       caption);
  }
  view->colourToggle = MakeTab("TabColour", panel, {432, 280}, "Colour");

  GameObject* cards = CentredRect("Cards", panel, {100, 10}, {760, 460})->gameObject();
  cards->AddComponent<ItemCardGrid>();
  view->cardsArea = cards;
  GameObject* swatches = CentredRect("Swatches", panel, {100, 10}, {760, 460})->gameObject();
  view->colourArea = swatches;
  int index = 0;
  for (const Color& colour : kItemsSwatchColours) {
    const float x = -250.0f + 100.0f * static_cast<float>(index);
    view->swatchButtons.emplace_back(
        PlainButton("Swatch" + std::to_string(index + 1), swatches->transform(), {x, 0}, {80, 80}, colour));
    ++index;
  }
  swatches->SetActive(false);

  view->prevButton = CaptionButton("Prev", panel, {-120, -270}, {60, 44}, kButtonColour, "<", 20);
  view->nextButton = CaptionButton("Next", panel, {320, -270}, {60, 44}, kButtonColour, ">", 20);
  view->pageLabel = WrappedLabel("Page", panel, {100, -270}, {300, 44}, 22);
  view->saveButton = CaptionButton("Save", panel, {-400, -270}, {160, 50}, kButtonColour, "Save", 20);
  view->flagOnObject = WrappedLabel("FlagOn", panel, {-400, 220}, {160, 30}, 18, "Special")->gameObject();
  view->flagOffObject = WrappedLabel("FlagOff", panel, {-400, 220}, {160, 30}, 18, "")->gameObject();
  return root;
}

GameObject* BuildOutfitSetPanel(Transform* parent) {
  GameObject* root = nullptr;
  Transform* panel = PopupPanel("OutfitSetPanel", parent, {1100, 600}, root);
  auto* view = root->AddComponent<game::OutfitSetPanel>();
  view->entryPrefab = Prefab(std::string(appearance::kPreviewCardPrefab));
  view->characterPrefab = Prefab(std::string(appearance::kCharacterRigPrefab));
  // The card positions count from the panel's lower left corner.
  auto* entries = CentredRect("Entries", panel, {0, 0}, {1100, 600});
  entries->SetPivot({0, 0});
  entries->SetAnchoredPosition({-550, -300});
  view->entryParent = entries;
  view->descriptionObject = WrappedLabel("Description", panel, {250, -60}, {520, 160}, 20)->gameObject();
  view->closeButton = CaptionButton("Close", panel, {525, 275}, {40, 40}, kButtonColour, "X", 20);
  view->acquireButton = CaptionButton("Acquire", panel, {250, -220}, {220, 56}, kButtonColour, "Get the set", 20);
  view->ownedObject = WrappedLabel("Owned", panel, {250, -220}, {220, 56}, 24, "Owned")->gameObject();

  GameObject* dialog = CentredRect("ConfirmDialog", panel, {0, 0}, {380, 200})->gameObject();
  dialog->AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.12f, 1});
  WrappedLabel("Question", dialog->transform(), {0, 40}, {340, 90}, 22, "Get this outfit set?");
  view->confirmYesButton = CaptionButton("Yes", dialog->transform(), {-90, -60}, {150, 50}, kButtonColour, "Yes",
                                         20);
  view->confirmNoButton = CaptionButton("No", dialog->transform(), {90, -60}, {150, 50}, kButtonColour, "No", 20);
  view->confirmDialog = dialog;
  return root;
}

void RegisterItemPanelPrefabs() {
  Prefab::Register(std::string(kCategoryItemsScreenPrefab), BuildCategoryItemsScreen);
  Prefab::Register(std::string(kOutfitSetPanelPrefab), BuildOutfitSetPanel);
}

}  // namespace content::panels
