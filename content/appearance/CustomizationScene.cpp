#include "content/appearance/CustomizationScene.h"

#include <string>

#include "content/CanvasPieces.h"
#include "content/appearance/CatalogueCardPrefab.h"
#include "content/appearance/CharacterRigPrefab.h"
#include "content/core/ServicesScene.h"
#include "content/lists/QuantityPickerPrefab.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/appearance/CustomizationScreen.h"
#include "tessivane/appearance/LayeredDisplayD.h"
#include "tessivane/appearance/TabButton.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/system/AspectLetterbox.h"
#include "tessivane/screens/shared/QuantityPickerPopup.h"

namespace content::appearance {

using namespace engine;
using tessivane::appearance::CustomizationScreen;
using tessivane::appearance::LayeredDisplayD;
using tessivane::appearance::TabButton;

namespace {

std::string Name(std::string_view text) { return std::string(text); }

// Cards in a grid of five columns; the pool fills three rows.
constexpr int kGridColumns = 5;
constexpr float kCardScale = 0.7f;
// Below the two rows of tabs, above the page buttons.
const Vector3 kGridOrigin{-7.4f, 0.55f, 0.0f};
const Vector2 kGridStep{1.55f, -2.25f};

RectTransform* UiRect(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
  auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

CanvasRichText* Label(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                      std::string_view text) {
  auto* label = UiRect(name, parent, position, size)->gameObject()->AddComponent<CanvasRichText>();
  label->SetAlignment(TextAlignment::Center);
  label->SetText(text);
  return label;
}

// A look of a tab: a coloured plate under the caption that takes no pointer rays itself.
GameObject* TabLook(const std::string& name, Transform* parent, Vector2 size, Color colour) {
  GameObject* look = UiRect(name, parent, Vector2::zero(), size)->gameObject();
  auto* image = look->AddComponent<Image>();
  image->SetColor(colour);
  image->raycastTarget = false;
  return look;
}

TabButton* Tab(const std::string& name, Transform* parent, Vector2 position, std::string_view caption) {
  const Vector2 size(130, 44);
  GameObject* object = UiRect(name, parent, position, size)->gameObject();
  // The transparent plate takes the pointer for the whole tab.
  object->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0));
  auto* tab = object->AddComponent<TabButton>();
  tab->normalObject = TabLook("Normal", object->transform(), size, Color(0.25f, 0.27f, 0.32f, 1));
  tab->hoverObject = TabLook("Hover", object->transform(), size, Color(0.38f, 0.41f, 0.48f, 1));
  tab->selectedObject = TabLook("Selected", object->transform(), size, Color(0.85f, 0.68f, 0.25f, 1));
  CanvasRichText* label = Label("Caption", object->transform(), Vector2::zero(), size, caption);
  ShrinkToFit(label, label->fontSize());
  return tab;
}

Button* PageButton(const std::string& name, Transform* parent, Vector2 position, std::string_view caption) {
  GameObject* object = UiRect(name, parent, position, Vector2(80, 44))->gameObject();
  auto* image = object->AddComponent<Image>();
  image->SetColor(Color(0.25f, 0.27f, 0.32f, 1));
  auto* button = object->AddComponent<Button>();
  button->targetGraphic = image;
  Label("Caption", object->transform(), Vector2::zero(), Vector2(80, 44), caption);
  return button;
}

// Lays its children out in the card grid when it starts, after the screen made its pool.
class CardGrid : public MonoBehaviour {
 public:
  void Start() override {
    for (int i = 0; i < transform()->childCount(); ++i) {
      Transform* card = transform()->GetChild(i);
      const int column = i % kGridColumns;
      const int row = i / kGridColumns;
      card->SetLocalPosition(kGridOrigin + Vector3(kGridStep.x * column, kGridStep.y * row, 0.0f));
      card->SetLocalScale(Vector3(kCardScale, kCardScale, 1.0f));
    }
  }
};

void BuildCustomization() {
  // Run alone (tests, --scene), the scene brings the services; after the start scene they live on.
  if (!tessivane::core::AppOverlay::Instance) core::BuildServices();

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographic = true;
  // In front of the cards, so pointer rays meet them.
  cameraObject->transform()->SetPosition(Vector3(0.0f, 0.0f, -10.0f));
  cameraObject->AddComponent<tessivane::core::AspectLetterbox>();
  // The cards are world objects with colliders.
  cameraObject->AddComponent<Physics2DRaycaster>();

  GameObject* canvasObject = GameObject::Create("CustomizationCanvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<GraphicRaycaster>();
  Transform* ui = canvasObject->transform();
  Label("Title", ui, Vector2(0, 320), Vector2(400, 40), "Wardrobe");

  GameObject* screenObject = GameObject::Create(Name(kCustomizationScreenName));
  // The screen wakes once its references are set.
  screenObject->SetActive(false);
  auto* screen = screenObject->AddComponent<CustomizationScreen>();

  const float tabsY = 260;
  screen->variantSpriteTab = Tab("CostumeTab", ui, Vector2(-420, tabsY), "Costumes");
  screen->animatedATab = Tab("CompanionTab", ui, Vector2(-280, tabsY), "Companions");
  screen->animatedBTab = Tab("AuraTab", ui, Vector2(-140, tabsY), "Auras");
  screen->figureTab = Tab("BodyTab", ui, Vector2(0, tabsY), "Bodies");
  screen->sprite3Tab = Tab("ItemTab", ui, Vector2(140, tabsY), "Items");
  screen->sprite1Tab = Tab("EmblemTab", ui, Vector2(280, tabsY), "Emblems");
  screen->sprite2Tab = Tab("BannerTab", ui, Vector2(420, tabsY), "Banners");
  screen->catalogueModeTab = Tab("CatalogueTab", ui, Vector2(-70, 205), "Shop");
  screen->ownedModeTab = Tab("OwnedTab", ui, Vector2(70, 205), "Owned");
  screen->previousPageButton = PageButton("PreviousPage", ui, Vector2(-400, -320), "<");
  screen->pageLabel = Label("PageLabel", ui, Vector2(-300, -320), Vector2(120, 44), "");
  screen->nextPageButton = PageButton("NextPage", ui, Vector2(-200, -320), ">");

  GameObject* grid = GameObject::Create(Name(kCardGridName));
  grid->AddComponent<CardGrid>();
  screen->entryParent = grid->transform();
  screen->entryPrefab = Prefab(Name(kCatalogueCardPrefab));
  screen->previewPrefab = Prefab(Name(kCharacterRigPrefab));

  // The picker is placed over everything and hides itself when it wakes.
  if (GameObject* picker = Instantiate(Prefab(Name(lists::kQuantityPickerPrefab)), ui))
    screen->quantityPicker = picker->GetComponent<tessivane::lists::QuantityPickerPopup>();

  SignedOutNotice(ui);
  screenObject->SetActive(true);
}

}  // namespace

void RegisterCustomizationScene() { SceneManager::RegisterScene(Name(kCustomizationScene), BuildCustomization); }

}  // namespace content::appearance
