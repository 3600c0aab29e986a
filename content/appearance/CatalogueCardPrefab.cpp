#include "content/appearance/CatalogueCardPrefab.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/appearance/LayeredDisplayD.h"

namespace content::appearance {

using engine::Button;
using engine::CanvasRichText;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector2;
using tessivane::appearance::LayeredDisplayD;

namespace {

// Canvas units per world unit of the card.
constexpr float kCanvasScale = 0.01f;
const Vector2 kCardSize{2.0f, 3.0f};

SpriteRenderer* Renderer(const std::string& name, Transform* parent, int order) {
  auto* renderer = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
  renderer->sortingOrder = order;
  return renderer;
}

// A masked layer: the layer's object holds its renderer, animator and a mask that clips only the
// layer's own order.
void AnimatedLayer(const std::string& name, Transform* parent, int order, engine::Ref<GameObject>& object,
                   engine::Ref<SpriteRenderer>& renderer, engine::Ref<engine::Animator>& animator,
                   engine::Ref<engine::SpriteMask>& mask) {
  GameObject* layer = GameObject::Create(name, parent);
  object = layer;
  auto* drawn = Renderer("Sprite", layer->transform(), order);
  drawn->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
  renderer = drawn;
  animator = drawn->gameObject()->AddComponent<engine::Animator>();
  auto* clip = GameObject::Create("Mask", layer->transform())->AddComponent<engine::SpriteMask>();
  clip->isCustomRangeActive = true;
  clip->backSortingOrder = order - 1;
  clip->frontSortingOrder = order;
  mask = clip;
  layer->SetActive(false);
}

RectTransform* Centred(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
  auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return rect;
}

CanvasRichText* Label(const std::string& name, Transform* parent, Vector2 at, Vector2 size, float fontSize) {
  auto* label = Centred(name, parent, at, size)->gameObject()->AddComponent<CanvasRichText>();
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::TextAlignment::Center);
  return label;
}

// A button with its caption three times: shadow, outline and the caption itself.
Button* PriceButton(const std::string& name, Transform* parent, Vector2 at, Color colour,
                    std::vector<engine::Ref<engine::RichText>>& labels) {
  GameObject* object = Centred(name, parent, at, {90, 40})->gameObject();
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(colour);
  auto* button = object->AddComponent<Button>();
  button->targetGraphic = image;
  labels.clear();
  labels.push_back(Label("PriceShadow", object->transform(), {2, -2}, {90, 40}, 22));
  labels.push_back(Label("PriceOutline", object->transform(), {0, 0}, {90, 40}, 22));
  labels.push_back(Label("Price", object->transform(), {0, 0}, {90, 40}, 22));
  object->SetActive(false);
  return button;
}

}  // namespace

GameObject* BuildCatalogueCard(Transform* parent) {
  GameObject* root = GameObject::Create("CatalogueCard", parent);
  auto* collider = root->AddComponent<engine::BoxCollider2D>();
  collider->size = kCardSize;
  auto* card = root->AddComponent<LayeredDisplayD>();
  Transform* at = root->transform();

  card->iconRenderer = Renderer("Icon", at, kCardIconOrder);

  GameObject* spriteLayer = GameObject::Create("SpriteLayer", at);
  card->spriteLayerObject = spriteLayer;
  card->spriteLayerRenderer = Renderer("Sprite", spriteLayer->transform(), kCardSpriteLayerOrder);
  spriteLayer->SetActive(false);

  AnimatedLayer("AnimatedLayerA", at, kCardLayerAOrder, card->animatedLayerAObject, card->animatedLayerARenderer,
                card->animatedLayerAAnimator, card->animatedLayerAMask);
  AnimatedLayer("AnimatedLayerB", at, kCardLayerBOrder, card->animatedLayerBObject, card->animatedLayerBRenderer,
                card->animatedLayerBAnimator, card->animatedLayerBMask);

  // Parts 1 to 12 hang under the root part, so hiding the root hides the whole figure.
  SpriteRenderer* figureRoot = Renderer("Figure", at, kCardFigureOrder);
  card->figureRenderers[0] = figureRoot;
  for (int i = 1; i < LayeredDisplayD::kFigureParts; ++i)
    card->figureRenderers[i] =
        Renderer("FigurePart" + std::to_string(i), figureRoot->transform(), kCardFigureOrder + i);
  figureRoot->gameObject()->SetActive(false);

  GameObject* canvasObject = GameObject::Create("Canvas", at);
  auto* canvasRect = canvasObject->AddComponent<RectTransform>();
  canvasRect->SetSizeDelta({kCardSize.x / kCanvasScale, kCardSize.y / kCanvasScale});
  canvasObject->transform()->SetLocalScale({kCanvasScale, kCanvasScale, 1.0f});
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  canvas->overrideSorting = true;
  canvas->sortingOrder = kCardCanvasOrder;
  canvasObject->AddComponent<engine::GraphicRaycaster>();
  // Labels would otherwise take the pointer; the card's collider must get it, the buttons theirs.
  Transform* labels = Centred("Labels", canvasObject->transform(), {0, 0}, {200, 300})->transform();
  auto* group = labels->gameObject()->AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  card->levelLabel = Label("Level", labels, {-55, 130}, {90, 36}, 22);
  card->ownedCountLabel = Label("OwnedCount", labels, {55, 130}, {90, 36}, 22);
  card->ownedCountLabel->gameObject()->SetActive(false);

  GameObject* lock = Centred("Lock", labels, {0, 0}, {80, 80})->gameObject();
  lock->AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.1f, 0.7f});
  card->lockMarker = lock;
  lock->SetActive(false);

  card->buttonA = PriceButton("ButtonA", canvasObject->transform(), {-50, -125}, {0.85f, 0.7f, 0.2f, 1},
                              card->buttonALabels);
  card->buttonB = PriceButton("ButtonB", canvasObject->transform(), {50, -125}, {0.3f, 0.6f, 0.9f, 1},
                              card->buttonBLabels);
  return root;
}

void RegisterCatalogueCard() {
  engine::Prefab::Register(std::string(kCatalogueCardPrefab), BuildCatalogueCard);
}

}  // namespace content::appearance
