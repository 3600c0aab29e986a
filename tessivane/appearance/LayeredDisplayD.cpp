/*
 * Fills a catalogue card from one entry and turns clicks on it into events. Show stores a copy of
 * the entry, the mode and the lock state, and the click handlers read only those, so they act on
 * the item shown last. The mode decides both which buttons are drawn and which event button A
 * raises.
 */
#include "tessivane/appearance/LayeredDisplayD.h"

#include <algorithm>

#include "tessivane/appearance/Constants.h"
#include "tessivane/core/TextFormat.h"

namespace tessivane::appearance {

void LayeredDisplayD::Show(const CatalogueEntry* shown, int showMode) {
  ResetLook();
  // Set before anything else is decided, because IsCatalogueMode reads it for the lock and for the
  // choice of buttons.
  mode = showMode;
  if (shown == nullptr) {
    entry.reset();
    locked = false;
    if (levelLabel) levelLabel->SetText("");
    if (ownedCountLabel) {
      ownedCountLabel->gameObject()->SetActive(false);
      ownedCountLabel->SetText("");
    }
    if (lockMarker) lockMarker->SetActive(false);
    SetButtonShown(buttonA, false);
    SetButtonShown(buttonB, false);
    SetLabels(buttonALabels, "");
    SetLabels(buttonBLabels, "");
    tooltipText.clear();
    return;
  }
  // A copy, so later clicks do not depend on the caller's entry still existing.
  entry = *shown;
  // The lock counts only in catalogue mode: an entry with locked 1 shown in mode 1 is treated as
  // unlocked.
  locked = IsCatalogueMode() && shown->locked == 1;

  // A required level of 0 or below is shown as 1.
  if (levelLabel) levelLabel->SetText(core::FillPlaceholder(kCardLevelFormat, std::max(shown->requiredLevel, 1)));
  if (ownedCountLabel) {
    const int owned = std::max(shown->ownedCount, 0);
    ownedCountLabel->gameObject()->SetActive(owned > 0);
    ownedCountLabel->SetText(owned > 0 ? core::FillPlaceholder(kCardCountFormat, owned) : std::string());
  }
  if (lockMarker) lockMarker->SetActive(locked);

  ShowIconByKey(shown->category, shown->iconKey);
  ApplyLook(shown->category, shown->key);

  if (IsCatalogueMode())
    ShowPriceButtons(*shown);
  else
    ShowSaleButton(*shown);
  tooltipText = BuildTooltipText(*shown);
}

// Reads the locked member, so Show must set it first. Both buttons carry the same price: 250 with
// both currencies enabled shows 250 on each.
void LayeredDisplayD::ShowPriceButtons(const CatalogueEntry& shown) {
  const bool showA = !locked && shown.currencyAEnabled == 1;
  const bool showB = !locked && shown.currencyBEnabled == 1;
  const std::string price = std::to_string(shown.purchasePrice);
  SetButtonShown(buttonA, showA);
  SetLabels(buttonALabels, showA ? price : std::string());
  SetButtonShown(buttonB, showB);
  SetLabels(buttonBLabels, showB ? price : std::string());
}

void LayeredDisplayD::ShowSaleButton(const CatalogueEntry& shown) {
  // A sale needs both a price and stock: a sale price of 40 with 0 owned hides the button.
  const bool showA = shown.salePrice > 0 && shown.ownedCount > 0;
  SetButtonShown(buttonA, showA);
  SetLabels(buttonALabels, showA ? std::to_string(shown.salePrice) : std::string());
  // A reused card may still show button B from catalogue mode, so it is hidden here explicitly.
  SetButtonShown(buttonB, false);
  SetLabels(buttonBLabels, "");
}

void LayeredDisplayD::SetButtonShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (!button) return;
  button->gameObject()->SetActive(shown);
  button->SetInteractable(shown);
}

void LayeredDisplayD::SetLabels(const std::vector<engine::Ref<engine::RichText>>& labels, std::string_view text) {
  for (const auto& label : labels)
    if (label) label->SetText(text);
}

// Each call adds listeners without removing earlier ones, so a second call would raise every event
// twice per click.
void LayeredDisplayD::WireButtons() {
  if (buttonA) buttonA->onClick.AddListener(this, &LayeredDisplayD::OnButtonA);
  if (buttonB) buttonB->onClick.AddListener(this, &LayeredDisplayD::OnButtonB);
}

void LayeredDisplayD::OnButtonA() {
  if (!entry) return;
  if (IsCatalogueMode())
    PurchaseRequested.Invoke(entry->key, std::string(kCurrencyCodeA));
  else
    SaleRequested.Invoke(entry->key);
}

void LayeredDisplayD::OnButtonB() {
  if (!entry || !IsCatalogueMode()) return;
  PurchaseRequested.Invoke(entry->key, std::string(kCurrencyCodeB));
}

void LayeredDisplayD::OnClicked() {
  if (!entry || locked) return;
  const auto category = MatchCategory(entry->category);
  if (category && LookCatalog::IsWearable(*category)) PreviewRequested.Invoke(entry->category, entry->key);
}

}  // namespace tessivane::appearance
