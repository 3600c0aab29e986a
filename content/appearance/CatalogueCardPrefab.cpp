#include "content/appearance/CatalogueCardPrefab.h"

#include <string>
#include <vector>

#include "content/appearance/LookParts.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/appearance/LayeredDisplayD.h"

namespace content::appearance {

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using tessivane::appearance::LayeredDisplayD;

namespace {

const Vector2 kCardSize{2.0f, 3.0f};

// A button with its caption three times: shadow, outline and the caption itself.
Button* PriceButton(const std::string& name, Transform* parent, Vector2 at, Color colour,
                    std::vector<engine::Ref<engine::RichText>>& labels) {
  GameObject* object = CentredRect(name, parent, at, {90, 40})->gameObject();
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(colour);
  auto* button = object->AddComponent<Button>();
  button->targetGraphic = image;
  labels.clear();
  labels.push_back(CardLabel("PriceShadow", object->transform(), {2, -2}, {90, 40}, 22));
  labels.push_back(CardLabel("PriceOutline", object->transform(), {0, 0}, {90, 40}, 22));
  labels.push_back(CardLabel("Price", object->transform(), {0, 0}, {90, 40}, 22));
  object->SetActive(false);
  return button;
}

}  // namespace

GameObject* BuildCatalogueCard(Transform* parent) {
  GameObject* root = GameObject::Create("CatalogueCard", parent);
  auto* collider = root->AddComponent<engine::BoxCollider2D>();
  collider->size = kCardSize;
  auto* card = root->AddComponent<LayeredDisplayD>();
  BuildLookParts(*card, root->transform());

  Transform* canvas = BuildCardCanvas(root->transform(), kCardSize, kLookCanvasOrder, true)->transform();
  // Labels would otherwise take the pointer; the card's collider must get it, the buttons theirs.
  Transform* labels = PassThroughGroup("Labels", canvas, {200, 300});
  card->levelLabel = CardLabel("Level", labels, {-55, 130}, {90, 36}, 22);
  card->ownedCountLabel = CardLabel("OwnedCount", labels, {55, 130}, {90, 36}, 22);
  card->ownedCountLabel->gameObject()->SetActive(false);

  GameObject* lock = CentredRect("Lock", labels, {0, 0}, {80, 80})->gameObject();
  lock->AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.1f, 0.7f});
  card->lockMarker = lock;
  lock->SetActive(false);

  card->buttonA = PriceButton("ButtonA", canvas, {-50, -125}, {0.85f, 0.7f, 0.2f, 1}, card->buttonALabels);
  card->buttonB = PriceButton("ButtonB", canvas, {50, -125}, {0.3f, 0.6f, 0.9f, 1}, card->buttonBLabels);
  return root;
}

void RegisterCatalogueCard() { engine::Prefab::Register(std::string(kCatalogueCardPrefab), BuildCatalogueCard); }

}  // namespace content::appearance
