/*
 * Creates the sprite objects a look card draws with and stores them in the fields of the caller's
 * display. BuildLookParts drives the sprite side: it makes the icon and sprite layer itself, then
 * calls AnimatedLayer twice and BuildFigureParts once, and finally fits the figure to the card.
 * The canvas helpers work apart from it and give a card its labels and buttons. The parts' place
 * in the stack comes from their sorting orders, not from the order of creation.
 */
#include "content/appearance/LookParts.h"

#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/appearance/LayeredDisplay.h"

namespace content::appearance {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector2;
using tessivane::appearance::LayeredDisplay;

// The header only forward-declares LayeredDisplay and so repeats the part count. This stops the
// build if the two counts drift apart, since figureRenderers is filled through the header's array
// type.
static_assert(kLookFigureParts == LayeredDisplay::kFigureParts);

namespace {

SpriteRenderer* Renderer(const std::string& name, Transform* parent, int order) {
  auto* renderer = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
  renderer->sortingOrder = order;
  return renderer;
}

// The layer's object holds its renderer, the animator beside it, and a mask that clips only the
// layer's own order, so one layer's mask never cuts into another.
void AnimatedLayer(const std::string& name, Transform* parent, int order, engine::Ref<GameObject>& object,
                   engine::Ref<SpriteRenderer>& renderer, engine::Ref<engine::Animator>& animator,
                   engine::Ref<engine::SpriteMask>& mask) {
  GameObject* layer = GameObject::Create(name, parent);
  object = layer;
  auto* drawn = Renderer("Sprite", layer->transform(), order);
  // The sprite shows only where its mask covers it, the reverse of the character rig's layers,
  // which draw outside theirs.
  drawn->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
  renderer = drawn;
  animator = drawn->gameObject()->AddComponent<engine::Animator>();
  auto* clip = GameObject::Create("Mask", layer->transform())->AddComponent<engine::SpriteMask>();
  clip->isCustomRangeActive = true;
  // Layer B at order 5 gets the range 4 to 5 and layer A at 40 gets 39 to 40, so neither reaches
  // the figure's 10 to 22 or the sprite layer at 30.
  clip->backSortingOrder = order - 1;
  clip->frontSortingOrder = order;
  mask = clip;
  // Sprite, animator and mask all hang under this object, so switching it alone shows or hides the
  // whole layer.
  layer->SetActive(false);
}

}  // namespace

SpriteRenderer* BuildFigureParts(FigureRenderers& renderers, Transform* parent, bool hidden) {
  SpriteRenderer* root = Renderer("Figure", parent, kLookFigureOrder);
  renderers[0] = root;
  for (int i = 1; i < kLookFigureParts; ++i)
    renderers[i] = Renderer("FigurePart" + std::to_string(i), root->transform(), kLookFigureOrder + i);
  if (hidden) root->gameObject()->SetActive(false);
  return root;
}

void BuildLookParts(LayeredDisplay& display, Transform* parent, const FigureFit& fit) {
  display.iconRenderer = Renderer("Icon", parent, kLookIconOrder);

  GameObject* spriteLayer = GameObject::Create("SpriteLayer", parent);
  display.spriteLayerObject = spriteLayer;
  display.spriteLayerRenderer = Renderer("Sprite", spriteLayer->transform(), kLookSpriteLayerOrder);
  spriteLayer->SetActive(false);

  AnimatedLayer("AnimatedLayerA", parent, kLookLayerAOrder, display.animatedLayerAObject,
                display.animatedLayerARenderer, display.animatedLayerAAnimator, display.animatedLayerAMask);
  AnimatedLayer("AnimatedLayerB", parent, kLookLayerBOrder, display.animatedLayerBObject,
                display.animatedLayerBRenderer, display.animatedLayerBAnimator, display.animatedLayerBMask);

  Transform* figure = BuildFigureParts(display.figureRenderers, parent, true)->transform();
  // Parts 1 to 12 are children of part 0, so moving and scaling it fits the whole figure. At the
  // row scale of 0.36, a figure of about 3.8 units comes out near 1.37, inside the 1.6 tile.
  figure->SetLocalPosition(fit.at);
  figure->SetLocalScale({fit.scale, fit.scale, 1.0f});
}

engine::Canvas* BuildCardCanvas(Transform* parent, Vector2 worldSize, int sortingOrder, bool raycaster) {
  GameObject* object = GameObject::Create("Canvas", parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  // Dividing by the scale cancels the scaling below: 1.6 world units become 160 canvas units,
  // drawn at 0.01 each.
  rect->SetSizeDelta({worldSize.x / kCardCanvasScale, worldSize.y / kCardCanvasScale});
  object->transform()->SetLocalScale({kCardCanvasScale, kCardCanvasScale, 1.0f});
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  // Without the override, a canvas nested in another would take its parent's sorting and ignore
  // the order set next.
  canvas->overrideSorting = true;
  canvas->sortingOrder = sortingOrder;
  if (raycaster) object->AddComponent<engine::GraphicRaycaster>();
  return canvas;
}

engine::CanvasRichText* CardLabel(const std::string& name, Transform* parent, Vector2 at, Vector2 size,
                                  float fontSize) {
  return PlainLabel(name, parent, at, size, fontSize);
}

Transform* PassThroughGroup(const std::string& name, Transform* parent, Vector2 size) {
  Transform* group = CentredRect(name, parent, {0, 0}, size)->transform();
  // The setting reaches everything below the group, so a button placed in it would get no clicks;
  // buttons belong directly on the canvas.
  group->gameObject()->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  return group;
}

}  // namespace content::appearance
