/*
 * Builds the quantity picker as a prefab: a full-size dimmer with a panel that holds a summary, a
 * quantity between its step buttons, and two confirm buttons. The QuantityPickerPopup component on
 * the root receives the parts it works with, while fixed captions are left as plain children. Each
 * confirm button shows its total through three stacked labels, handed over as a list so that they
 * can be updated together.
 */
#include "content/lists/QuantityPickerPrefab.h"

#include <string>
#include <vector>

#include "content/CanvasPieces.h"
#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/screens/shared/QuantityPickerPopup.h"

namespace content::lists {

using engine::Button;
using engine::CanvasRichText;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using tessivane::lists::QuantityPickerPopup;

namespace {

// The total shows three times per button: the caption and the shadow and outline copies beneath it.
void TotalLabels(Button* button, std::vector<engine::Ref<engine::RichText>>& labels) {
  const char* names[] = {"TotalShadow", "TotalOutline", "Total"};
  // Leaves exactly three entries in the list, in drawing order, whatever it held before.
  labels.clear();
  for (const char* name : names) {
    // Only the shadow is shifted, two units right and two down; the other two lie exactly on each
    // other.
    const Vector2 offset = std::string(name) == "TotalShadow" ? Vector2{2, -2} : Vector2{0, 0};
    labels.push_back(PlainLabel(name, button->transform(), offset, {150, 40}, 24));
  }
}

}  // namespace

GameObject* BuildQuantityPicker(Transform* parent) {
  GameObject* object = GameObject::Create("QuantityPicker", parent);
  StretchedRect(object);
  object->AddComponent<engine::Canvas>();
  // Dims the screen beneath and takes its clicks while the popup is open.
  object->AddComponent<engine::Image>()->SetColor(palette::kDimmer);

  Transform* panel = CentredRect("Panel", object->transform(), {0, 0}, {420, 260})->transform();
  panel->gameObject()->AddComponent<engine::Image>()->SetColor(palette::kPopupPanel);

  auto* popup = object->AddComponent<QuantityPickerPopup>();
  popup->summaryLabel = PlainLabel("Summary", panel, {0, 90}, {340, 40}, 24);
  popup->closeButton = PlainButton("Close", panel, {185, 105}, {40, 40}, palette::kPanelButton);
  PlainLabel("Text", popup->closeButton->transform(), {0, 0}, {40, 40}, 24, "X");
  popup->decreaseButton = PlainButton("Decrease", panel, {-110, 20}, {60, 60}, palette::kPanelButton);
  PlainLabel("Text", popup->decreaseButton->transform(), {0, 0}, {60, 60}, 36, "-");
  popup->quantityLabel = PlainLabel("Quantity", panel, {0, 20}, {120, 60}, 36);
  popup->increaseButton = PlainButton("Increase", panel, {110, 20}, {60, 60}, palette::kPanelButton);
  PlainLabel("Text", popup->increaseButton->transform(), {0, 0}, {60, 60}, 36, "+");

  // The confirm buttons mirror each other at 100 either side of the centre. At 170 wide they leave
  // a gap of 30, from -15 to 15.
  popup->primaryButton = PlainButton("PrimaryConfirm", panel, {-100, -80}, {170, 60}, {0.85f, 0.7f, 0.2f, 1});
  // The labels become children of the button, so the button must be stored in the popup first.
  TotalLabels(popup->primaryButton.get(), popup->primaryTotalLabels);
  popup->secondaryButton = PlainButton("SecondaryConfirm", panel, {100, -80}, {170, 60}, {0.3f, 0.6f, 0.9f, 1});
  TotalLabels(popup->secondaryButton.get(), popup->secondaryTotalLabels);
  return object;
}

void RegisterQuantityPicker() { engine::Prefab::Register(std::string(kQuantityPickerPrefab), BuildQuantityPicker); }

}  // namespace content::lists
