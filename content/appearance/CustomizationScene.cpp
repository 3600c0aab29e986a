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

// The screen in canvas pixels; the world shows 108 of them a unit (the camera's ten units over 1080).
constexpr float kPixelsPerUnit = 108;
// Tabs and grid share the content's edges, so the columns line up under the tabs.
constexpr float kContentLeft = -625;
constexpr float kTitleY = 330;
constexpr float kCategoryTabsY = 270;
constexpr float kModeTabsY = 215;
constexpr float kGridTop = 180;
const Vector2 kTabSize{170, 44};
constexpr float kTabStep = 180;
// One size for every tab: the longest caption, "Companions", fits it.
constexpr float kTabCaptionSize = 22;
const Vector2 kPageButtonSize{80, 44};

// Cards in a grid of five columns; the pool fills three rows below the tabs.
constexpr int kGridColumns = 5;
constexpr float kCardScale = 0.62f;
constexpr float kCardWidth = 2.0f * kCardScale, kCardHeight = 3.0f * kCardScale;  // world units
constexpr float kGridStepX = 1.45f, kGridStepY = -2.0f;
const Vector3 kGridOrigin{kContentLeft / kPixelsPerUnit + kCardWidth / 2,
                          kGridTop / kPixelsPerUnit - kCardHeight / 2, 0.0f};
constexpr float kGridRight = kContentLeft + ((kGridColumns - 1) * kGridStepX + kCardWidth) * kPixelsPerUnit;
// The preview stands right of the grid, its figure level with the grid's middle row.
const Vector3 kPreviewPosition{3.6f, -2.75f, 0.0f};
const Vector3 kPreviewScale{1.1f, 1.1f, 1.0f};

// A look of a tab: a coloured plate under the caption that takes no pointer rays itself.
GameObject* TabLook(const std::string& name, Transform* parent, Color colour) {
  Image* image = ImageRect(name, parent, Vector2::zero(), kTabSize, colour);
  image->raycastTarget = false;
  return image->gameObject();
}

TabButton* Tab(const std::string& name, Transform* parent, Vector2 position, const std::string& caption) {
  GameObject* object = CentredRect(name, parent, position, kTabSize)->gameObject();
  // The transparent plate takes the pointer for the whole tab.
  object->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0));
  auto* tab = object->AddComponent<TabButton>();
  tab->normalObject = TabLook("Normal", object->transform(), palette::kMenuButton);
  tab->hoverObject = TabLook("Hover", object->transform(), palette::kTabHover);
  tab->selectedObject = TabLook("Selected", object->transform(), palette::kTabSelected);
  PlainLabel("Caption", object->transform(), Vector2::zero(), kTabSize, kTabCaptionSize, caption);
  return tab;
}

float TabX(int index) { return kContentLeft + kTabSize.x / 2 + kTabStep * static_cast<float>(index); }

// Lays its children out in the card grid when it starts, after the screen made its pool.
class CardGrid : public MonoBehaviour {
 public:
  void Start() override {
    for (int i = 0; i < transform()->childCount(); ++i) {
      Transform* card = transform()->GetChild(i);
      const int column = i % kGridColumns;
      const int row = i / kGridColumns;
      card->SetLocalPosition(kGridOrigin + Vector3(kGridStepX * static_cast<float>(column),
                                                   kGridStepY * static_cast<float>(row), 0.0f));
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
  PlainLabel("Title", ui, Vector2(0, kTitleY), Vector2(400, 48), 36, "Wardrobe");

  GameObject* screenObject = GameObject::Create(Name(kCustomizationScreenName));
  // The screen wakes once its references are set.
  screenObject->SetActive(false);
  auto* screen = screenObject->AddComponent<CustomizationScreen>();

  const float y = kCategoryTabsY;
  screen->variantSpriteTab = Tab("CostumeTab", ui, Vector2(TabX(0), y), "Costumes");
  screen->animatedATab = Tab("CompanionTab", ui, Vector2(TabX(1), y), "Companions");
  screen->animatedBTab = Tab("AuraTab", ui, Vector2(TabX(2), y), "Auras");
  screen->figureTab = Tab("BodyTab", ui, Vector2(TabX(3), y), "Bodies");
  screen->sprite3Tab = Tab("ItemTab", ui, Vector2(TabX(4), y), "Items");
  screen->sprite1Tab = Tab("EmblemTab", ui, Vector2(TabX(5), y), "Emblems");
  screen->sprite2Tab = Tab("BannerTab", ui, Vector2(TabX(6), y), "Banners");
  screen->catalogueModeTab = Tab("CatalogueTab", ui, Vector2(TabX(0), kModeTabsY), "Shop");
  screen->ownedModeTab = Tab("OwnedTab", ui, Vector2(TabX(1), kModeTabsY), "Owned");

  // The pager ends at the grid's right edge, on the row of the mode tabs.
  const float nextX = kGridRight - kPageButtonSize.x / 2;
  screen->nextPageButton = CaptionButton("NextPage", ui, Vector2(nextX, kModeTabsY), kPageButtonSize,
                                         palette::kMenuButton, ">", 26);
  screen->pageLabel = PlainLabel("PageLabel", ui, Vector2(nextX - 100, kModeTabsY), Vector2(120, 44), 26);
  screen->previousPageButton = CaptionButton("PreviousPage", ui, Vector2(nextX - 200, kModeTabsY), kPageButtonSize,
                                             palette::kMenuButton, "<", 26);
  screen->previewPosition = kPreviewPosition;
  screen->previewScale = kPreviewScale;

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
