/*
 * Lets the player pick a quantity of one item and reports the choice through Confirmed.
 * OpenWithKind starts a purchase (mode 0) and Open a sale (mode 1). Both call BeginOpening, set
 * the mode, kind and upper bound, and then call FinishOpening; that order matters because the last
 * step clamps, picks the buttons and fills the texts from those values. The step buttons go
 * through SetValue and the two action buttons through Confirm. openings_ counts the openings, so
 * Awake and Confirm can tell whether hiding is still right.
 */
#include "tessivane/screens/shared/QuantityPickerPopup.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/platform/TextCase.h"
#include "engine/platform/TextTools.h"
#include "tessivane/screens/shared/QuantityPickerTexts.h"

namespace tessivane::lists {

namespace {

// {0} the mode word, {1} the quantity, {2} the item's name.
constexpr std::string_view kQuantitySummaryFormat = "{0} {1} x {2}";
constexpr std::string_view kEmptyText = "";
constexpr int kPurchaseMaxQuantity = 99;

// Being constexpr, it lets the assertion below stop the build if a kind constant gains a capital,
// which a lower-cased kind could never equal.
constexpr bool HasNoCapitals(std::string_view text) {
  for (char c : text)
    if (c >= 'A' && c <= 'Z') return false;
  return true;
}
// A purchase lower-cases the kind it is given before comparing it with these.
static_assert(HasNoCapitals(kPrimaryKindText) && HasNoCapitals(kSecondaryKindText));

}  // namespace

QuantityPickerPopup::QuantityPickerPopup() : kind(kPrimaryKindText) {}

void QuantityPickerPopup::Awake() {
  Wire();
  // An opening may come before Awake; hiding then would close a popup that has just been shown.
  if (openings_ == 0) Hide();
}

void QuantityPickerPopup::Wire() {
  // The order is tied to the case numbers in the switch below: a button moved here needs its case
  // moved too.
  const engine::Ref<engine::Button> buttons[kWiredButtons] = {closeButton, decreaseButton, increaseButton,
                                                              primaryButton, secondaryButton};
  for (int i = 0; i < kWiredButtons; ++i) {
    engine::Button* button = buttons[i].get();
    // Wire runs in Awake and at each opening. The remembered pointer keeps a button from being
    // wired twice, while a button assigned later or replaced is still picked up.
    if (button == nullptr || wiredButtons_[i] == button) continue;
    wiredButtons_[i] = button;
    switch (i) {
      case 0:
        button->onClick.AddListener(this, [this] { Hide(); });
        break;
      case 1:
        button->onClick.AddListener(this, [this] { SetValue(quantity - 1); });
        break;
      case 2:
        button->onClick.AddListener(this, [this] { SetValue(quantity + 1); });
        break;
      case 3:
        button->onClick.AddListener(this, [this] { Confirm(std::string(kPrimaryKindText)); });
        break;
      default:
        button->onClick.AddListener(this, [this] { Confirm(std::string(kSecondaryKindText)); });
        break;
    }
  }
}

void QuantityPickerPopup::BeginOpening(const std::string& key, const std::string& name, int amount) {
  Wire();
  ++openings_;
  itemKey = key;
  displayName = name;
  minQuantity = 1;
  // A negative amount counts as 0.
  unitAmount = amount < 0 ? 0 : amount;
}

void QuantityPickerPopup::FinishOpening() {
  // The quantity restarts at 1 for each opening, and everything is filled in before the popup
  // becomes visible.
  SetValue(1);
  UpdateButtons();
  RefreshTexts();
  SetVisible(true);
}

void QuantityPickerPopup::OpenWithKind(const std::string& key, const std::string& name, const std::string& kindText,
                                       int amount) {
  BeginOpening(key, name, amount);
  mode = 0;
  kind = engine::TextCase::ToLower(kindText);
  maxQuantity = kPurchaseMaxQuantity;
  FinishOpening();
}

void QuantityPickerPopup::Open(const std::string& key, const std::string& name, int amount, int upperBound) {
  BeginOpening(key, name, amount);
  mode = 1;
  kind = std::string(kPrimaryKindText);
  // A bound of 0 or less becomes 1, so the range from minQuantity to maxQuantity is not empty.
  maxQuantity = upperBound >= 1 ? upperBound : 1;
  FinishOpening();
}

void QuantityPickerPopup::SetVisible(bool visible) {
  // Without a root object the popup switches its own object.
  engine::GameObject* target = root ? root.get() : gameObject();
  target->SetActive(visible);
}

void QuantityPickerPopup::Hide() { SetVisible(false); }

void QuantityPickerPopup::UpdateButtons() {
  const bool primaryLive = mode == 1 || kind == kPrimaryKindText;
  SetButton(primaryButton.get(), primaryLive);
  SetButton(secondaryButton.get(), !primaryLive);
}

void QuantityPickerPopup::SetButton(engine::Button* button, bool on) {
  if (!engine::IsAlive(button)) return;
  button->gameObject()->SetActive(on);
  button->SetInteractable(on);
}

// Clamps to the current bounds, so callers may pass a step beyond them: in a purchase 0 becomes 1
// and 100 becomes 99. The label, step buttons and totals are then updated to match.
void QuantityPickerPopup::SetValue(int value) {
  if (value < minQuantity) {
    quantity = minQuantity;
  } else if (value > maxQuantity) {
    quantity = maxQuantity;
  } else {
    quantity = value;
  }
  if (quantityLabel) quantityLabel->SetText(std::to_string(quantity));
  if (decreaseButton) decreaseButton->gameObject()->SetActive(quantity > minQuantity);
  if (increaseButton) {
    const bool canStep = quantity < maxQuantity;
    // A purchase keeps the button in view at the bound; a sale hides it.
    increaseButton->gameObject()->SetActive(mode == 0 || canStep);
    increaseButton->SetInteractable(canStep);
  }
  RefreshTexts();
}

void QuantityPickerPopup::RefreshTexts() {
  if (summaryLabel) {
    const std::string args[3] = {std::string(mode == 0 ? kPurchaseModeWord : kSaleModeWord),
                                 std::to_string(quantity), displayName.empty() ? itemKey : displayName};
    summaryLabel->SetText(engine::FillIndexed(kQuantitySummaryFormat, args));
  }
  const std::string total = std::to_string(Total());
  const std::string empty(kEmptyText);
  // The same rule as in UpdateButtons, so the total appears beside the button that is live. The
  // other labels are overwritten too, or they would keep the total of an earlier opening.
  const bool primaryShows = mode == 1 || kind == kPrimaryKindText;
  SetTexts(primaryTotalLabels, primaryShows ? total : empty);
  SetTexts(secondaryTotalLabels, primaryShows ? empty : total);
}

void QuantityPickerPopup::SetTexts(const std::vector<engine::Ref<engine::RichText>>& labels,
                                   const std::string& text) {
  for (const auto& label : labels)
    if (label) label->SetText(text);
}

void QuantityPickerPopup::Confirm(const std::string& pressedKind) {
  // A purchase answers only to the button of its own kind, and a sale only to the primary one.
  if (mode == 0 && pressedKind != kind) return;
  if (mode == 1 && pressedKind != kPrimaryKindText) return;
  const uint64_t confirmedOpening = openings_;
  // Copies: a handler may open the popup again.
  const std::string key = itemKey;
  const std::string confirmedKind = pressedKind;
  Confirmed.Invoke(mode, key, confirmedKind, quantity);
  // A handler that opens the popup again raises the count, for example from 3 to 4, and the new
  // opening stays visible. With the count unchanged the popup closes.
  if (openings_ == confirmedOpening) Hide();
}

}  // namespace tessivane::lists
