/*
 * Shows one roster entry and one name tab by switching child objects on and off, and reports
 * clicks to the panel. Neither widget selects itself on a click: the panel is told, and a call to
 * SetSelected changes the look.
 */
#include "tessivane/core/widgets/RosterWidgets.h"

#include <string>

#include "tessivane/core/Constants.h"
#include "tessivane/core/widgets/WidgetTexts.h"

namespace tessivane::core {

using namespace engine;

namespace {
// An unset object is skipped, so a widget may lack some of its parts.
void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void SpriteSwapToggle::Setup(const SkillOffer& offer, InfoAsset* asset, RosterPanelBase* owner) {
  entry = offer;
  infoAsset = asset;
  panel = owner;
  if (icon) icon->sprite = infoAsset ? infoAsset->icon : Ref<Sprite>();
  if (nameLabel) nameLabel->SetText(infoAsset ? infoAsset->displayName : std::string());
  if (numberLabel) numberLabel->SetText(std::to_string(entry.requiredLevel));
  if (statusLabel) statusLabel->SetText(std::to_string(entry.price));

  // An owned entry shows only the special object; the price text is set but its label is hidden.
  if (entry.status == 1) {
    Show(stateObjectA, false);
    Show(stateObjectB, false);
    Show(specialObject, true);
    if (statusLabel) statusLabel->gameObject()->SetActive(false);
  } else {
    Show(specialObject, false);
    if (statusLabel) statusLabel->gameObject()->SetActive(true);
    // There are two looks only: a kind other than kCurrencyCodeA, even an unknown one, gets the
    // second object and colour.
    const bool primary = entry.currencyKind == kCurrencyCodeA;
    Show(stateObjectA, primary);
    Show(stateObjectB, !primary);
    if (statusLabel) statusLabel->SetColor(primary ? firstColour : secondColour);
  }
  // Clears what an earlier entry left on when a view is set up again.
  Show(hoverObject, false);
  Show(selectedMarker, false);
}

void SpriteSwapToggle::SetSelected(bool selected) { Show(selectedMarker, selected); }

void SpriteSwapToggle::OnPointerEnter(PointerEventData&) { Show(hoverObject, true); }
void SpriteSwapToggle::OnPointerExit(PointerEventData&) { Show(hoverObject, false); }

void SpriteSwapToggle::OnPointerClick(PointerEventData&) {
  if (panel) panel->ShowSubPanel(this, entry, infoAsset.get());
}

void RosterNameTab::Init(RosterPanelBase* panel) {
  owner = panel;
  Show(normalObject, true);
  Show(hoverObject, false);
  selected = name == kRosterDefaultTabName;
  // The normal object stays shown for the selected tab too until the selection next changes.
  Show(selectedObject, selected);
}

void RosterNameTab::SetSelected(bool value) {
  selected = value;
  Show(selectedObject, selected);
  // Hidden here because OnPointerExit ignores a selected tab and would leave the hover object
  // showing.
  Show(hoverObject, false);
  Show(normalObject, !selected);
}

void RosterNameTab::OnPointerEnter(PointerEventData&) {
  if (!selected) Show(hoverObject, true);
}

void RosterNameTab::OnPointerExit(PointerEventData&) {
  if (!selected) Show(hoverObject, false);
}

void RosterNameTab::OnPointerClick(PointerEventData&) {
  if (!selected && owner) owner->SelectByName(name);
}

}  // namespace tessivane::core
