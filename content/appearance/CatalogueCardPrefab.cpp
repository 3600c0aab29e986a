#include "content/appearance/CatalogueCardPrefab.h"

#include <string>
#include <tuple>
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

const Vector2 kPriceSize{96, 48};
constexpr float kPriceCaption = 28;
// Large enough to read on a card the grid shrinks.
constexpr float kCornerCaption = 32;
// Darkens a card the player cannot have yet, leaving its picture readable beneath.
const Color kLockShade{0.05f, 0.05f, 0.08f, 0.6f};

// A button with its price three times: a drop shadow, an outline under the price, then the price.
Button* PriceButton(const std::string& name, Transform* parent, Vector2 at, Color colour,
                    std::vector<engine::Ref<engine::RichText>>& labels) {
  Button* button = PlainButton(name, parent, at, kPriceSize, colour);
  Transform* face = button->transform();
  labels.clear();
  for (const auto& [label, offset, tint] : {std::tuple{"PriceShadow", Vector2(2, -2), palette::kTextShadow},
                                            std::tuple{"PriceOutline", Vector2(0, 0), palette::kTextShadow},
                                            std::tuple{"Price", Vector2(0, 0), Color::white()}}) {
    engine::CanvasRichText* text = PlainLabel(label, face, offset, kPriceSize, kPriceCaption);
    text->SetColor(tint);
    labels.push_back(text);
  }
  button->gameObject()->SetActive(false);
  return button;
}

}  // namespace

GameObject* BuildCatalogueCard(Transform* parent) {
  GameObject* root = GameObject::Create("CatalogueCard", parent);
  auto* collider = root->AddComponent<engine::BoxCollider2D>();
  collider->size = kCardSize;
  auto* card = root->AddComponent<LayeredDisplayD>();
  // The card's figure fit keeps the figure between the level row and the prices.
  BuildLookParts(*card, root->transform());

  Transform* canvas = BuildCardCanvas(root->transform(), kCardSize, kLookCanvasOrder, true)->transform();
  // Labels would otherwise take the pointer; the card's collider must get it, the buttons theirs.
  Transform* labels = PassThroughGroup("Labels", canvas, {200, 300});
  card->levelLabel = PlainLabel("Level", labels, {-40, 122}, {116, 48}, kCornerCaption);
  card->ownedCountLabel = PlainLabel("OwnedCount", labels, {58, 122}, {76, 48}, kCornerCaption);
  ShrinkToFit(card->levelLabel.get(), kCornerCaption);
  ShrinkToFit(card->ownedCountLabel.get(), kCornerCaption);
  card->ownedCountLabel->gameObject()->SetActive(false);

  // A locked item's look is dimmed whole, between the level row and the prices.
  GameObject* lock = ImageRect("Lock", labels, {0, 0}, {200, 196}, kLockShade)->gameObject();
  card->lockMarker = lock;
  lock->SetActive(false);

  card->buttonA = PriceButton("ButtonA", canvas, {-50, -122}, palette::kGoldButton, card->buttonALabels);
  card->buttonB = PriceButton("ButtonB", canvas, {50, -122}, palette::kBlueButton, card->buttonBLabels);
  return root;
}

void RegisterCatalogueCard() { engine::Prefab::Register(std::string(kCatalogueCardPrefab), BuildCatalogueCard); }

}  // namespace content::appearance
