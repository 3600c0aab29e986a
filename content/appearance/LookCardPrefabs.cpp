#include "content/appearance/LookCardPrefabs.h"

#include <string>

#include "content/appearance/LookParts.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/appearance/LayeredDisplayA.h"
#include "tessivane/appearance/LayeredDisplayB.h"
#include "tessivane/appearance/LayeredDisplayC.h"
#include "tessivane/appearance/LayeredDisplayE.h"
#include "tessivane/appearance/LayeredDisplayF.h"
#include "tessivane/appearance/RewardItemDisplay.h"

namespace content::appearance {

using engine::Button;
using engine::CanvasRichText;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using namespace tessivane::appearance;

namespace {

constexpr float kUnits = 1.0f / kCardCanvasScale;  // canvas units per world unit

// Button captions; the displays never change them.
constexpr const char* kEquipCaption = "Equip";
constexpr const char* kUseCaption = "Use";
constexpr const char* kActionCaption = "View";

// A root with its display and a collider the size of the card, for a Physics2DRaycaster.
template <class Display>
Display* ColliderRoot(const std::string& name, Transform* parent, Vector2 size) {
  GameObject* root = GameObject::Create(name, parent);
  root->AddComponent<engine::BoxCollider2D>()->size = size;
  return root->AddComponent<Display>();
}

// A button with its caption, hidden until its display shows it.
Button* HiddenButton(const std::string& name, Transform* parent, Vector2 at, Vector2 size, Color colour,
                     const std::string& caption) {
  Button* button = CaptionButton(name, parent, at, size, colour, caption, 20);
  button->gameObject()->SetActive(false);
  return button;
}

// A row's one label, bottom right on a canvas that takes no pointer: the row's collider does.
CanvasRichText* RowLabel(const std::string& name, Transform* root) {
  Transform* canvas = BuildCardCanvas(root, kLookRowSize, kLookCanvasOrder, false)->transform();
  Transform* labels = PassThroughGroup("Labels", canvas, kLookRowSize * kUnits);
  auto* label = PlainLabel(name, labels, {40, -60}, {70, 32}, 22);
  label->SetAlignment(engine::TextAlignment::Right);
  return label;
}

}  // namespace

GameObject* BuildItemCard(Transform* parent) {
  const Vector2 size = kLookCardSize * kUnits;
  GameObject* root = GameObject::Create("ItemCard", parent);
  auto* rect = root->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta(size);
  root->transform()->SetLocalScale({kCardCanvasScale, kCardCanvasScale, 1.0f});
  // The card's own canvas: its display turns the sorting override on and lifts it above the list.
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  canvas->sortingOrder = kLookCanvasOrder;
  root->AddComponent<engine::GraphicRaycaster>();
  auto* card = root->AddComponent<LayeredDisplayA>();

  // The look in world units inside the canvas's scaled space.
  Transform* look = GameObject::Create("Look", root->transform())->transform();
  look->SetLocalScale({kUnits, kUnits, 1.0f});
  BuildLookParts(*card, look);

  // Clear but a raycast target: it takes the pointer for the whole card and its clicks.
  GameObject* face = CentredRect("CardButton", root->transform(), {0, 0}, size)->gameObject();
  auto* faceImage = face->AddComponent<engine::Image>();
  faceImage->SetColor({0, 0, 0, 0});
  card->cardButton = face->AddComponent<Button>();
  card->cardButton->targetGraphic = faceImage;

  Transform* labels = PassThroughGroup("Labels", root->transform(), size);
  card->levelLabel = PlainLabel("Level", labels, {-55, 130}, {90, 36}, 22);
  card->countLabel = PlainLabel("Count", labels, {55, 130}, {90, 36}, 22);
  GameObject* lock = CentredRect("Lock", labels, {0, 0}, {80, 80})->gameObject();
  lock->AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.1f, 0.7f});
  card->lockMarker = lock;
  lock->SetActive(false);

  card->equipButton = HiddenButton("Equip", root->transform(), {-50, -125}, {90, 40}, palette::kGreenButton,
                                   kEquipCaption);
  card->useButton = HiddenButton("Use", root->transform(), {50, -125}, {90, 40}, palette::kBlueButton, kUseCaption);
  return root;
}

GameObject* BuildPreviewCard(Transform* parent) {
  auto* card = ColliderRoot<LayeredDisplayC>("PreviewCard", parent, kLookCardSize);
  BuildLookParts(*card, card->transform());
  return card->gameObject();
}

GameObject* BuildPlayerCard(Transform* parent) {
  GameObject* root = GameObject::Create("PlayerCard", parent);
  auto* card = root->AddComponent<LayeredDisplayF>();
  Transform* figure = GameObject::Create("Look", root->transform())->transform();
  // The figure stands more than twice the card's height: shrunk and lowered, it keeps on the card's
  // left, beside the name.
  figure->SetLocalPosition({-1.4f, -0.45f, 0.0f});
  figure->SetLocalScale({0.4f, 0.4f, 1.0f});
  // Display F never shows or hides the root; it draws into a figure that is always there.
  BuildFigureParts(card->figureRenderers, figure, false);

  Transform* canvas = BuildCardCanvas(root->transform(), kPlayerCardSize, kLookCanvasOrder, true)->transform();
  Transform* labels = PassThroughGroup("Labels", canvas, kPlayerCardSize * kUnits);
  card->nameLabel = PlainLabel("Name", labels, {10, 35}, {200, 40}, 26);
  card->levelLabel = PlainLabel("Level", labels, {10, -20}, {200, 36}, 22);
  card->badgeImage = CentredRect("Badge", labels, {-70, 0}, {50, 50})->gameObject()->AddComponent<engine::Image>();
  GameObject* flagOff = CentredRect("FlagOff", labels, {140, 50}, {24, 24})->gameObject();
  flagOff->AddComponent<engine::Image>()->SetColor({0.5f, 0.5f, 0.5f, 1});
  card->flagOffObject = flagOff;
  GameObject* flagOn = CentredRect("FlagOn", labels, {140, 50}, {24, 24})->gameObject();
  flagOn->AddComponent<engine::Image>()->SetColor({0.3f, 0.8f, 0.3f, 1});
  card->flagOnObject = flagOn;
  flagOn->SetActive(false);
  card->actionButton = HiddenButton("Action", canvas, {140, -30}, {90, 40}, palette::kBlueButton, kActionCaption);
  return root;
}

GameObject* BuildListRow(Transform* parent) {
  auto* row = ColliderRoot<LayeredDisplayE>("ListRow", parent, kLookRowSize);
  BuildLookParts(*row, row->transform(), kRowFigureFit);
  row->amountLabel = RowLabel("Amount", row->transform());
  return row->gameObject();
}

GameObject* BuildItemRow(Transform* parent) {
  auto* row = ColliderRoot<LayeredDisplayB>("ItemRow", parent, kLookRowSize);
  BuildLookParts(*row, row->transform(), kRowFigureFit);
  row->countLabel = RowLabel("Count", row->transform());
  return row->gameObject();
}

GameObject* BuildRewardCard(Transform* parent) {
  auto* card = ColliderRoot<RewardItemDisplay>("RewardCard", parent, kLookRowSize);
  BuildLookParts(*card, card->transform(), kRowFigureFit);
  card->amountLabel = RowLabel("Amount", card->transform());
  return card->gameObject();
}

void RegisterLookCards() {
  engine::Prefab::Register(std::string(kItemCardPrefab), BuildItemCard);
  engine::Prefab::Register(std::string(kPreviewCardPrefab), BuildPreviewCard);
  engine::Prefab::Register(std::string(kPlayerCardPrefab), BuildPlayerCard);
  engine::Prefab::Register(std::string(kListRowPrefab), BuildListRow);
  engine::Prefab::Register(std::string(kItemRowPrefab), BuildItemRow);
  engine::Prefab::Register(std::string(kRewardCardPrefab), BuildRewardCard);
}

}  // namespace content::appearance
