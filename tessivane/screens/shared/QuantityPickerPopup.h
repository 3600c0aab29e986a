#pragma once
// QuantityPickerPopup: the popup in which the player chooses how many pieces of one item to trade,
// between 1 and an upper bound, and confirms with one of two kinds of amount (the two currencies).
// The total (amount per piece × quantity, in 64 bits) shows under the live confirm button. A valid
// confirmation raises Confirmed and hides the popup; the opener sends its own request.
//
// Mode 0 (OpenWithKind, a purchase): only the button of the given kind is live; 1 to 99 pieces.
// Mode 1 (Open, a sale): the primary kind; 1 to the given bound (at least 1).
//
// Edge cases:
// - The buttons are wired at wake-up and again at every opening (each button once), so a popup whose
//   object starts inactive, or whose buttons are set after it woke, works too. Wake-up hides the popup
//   only when nothing opened it yet.
// - Every step sets the increase button's interactable flag with its visibility, in both modes, so a
//   purchase that reached 99 cannot leave a later sale's increase button dead.
// - A Confirmed handler that opens the popup again keeps it open: the hide after the event applies
//   only to the opening that was confirmed.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"

namespace tessivane::lists {

class QuantityPickerPopup : public engine::MonoBehaviour {
 public:
  // Scene references; any may be unset.
  engine::Ref<engine::GameObject> root;  // shown and hidden; this object when unset or destroyed
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::RichText> summaryLabel;
  engine::Ref<engine::Button> decreaseButton;
  engine::Ref<engine::Button> increaseButton;
  engine::Ref<engine::RichText> quantityLabel;
  engine::Ref<engine::Button> primaryButton;
  std::vector<engine::Ref<engine::RichText>> primaryTotalLabels = std::vector<engine::Ref<engine::RichText>>(3);
  engine::Ref<engine::Button> secondaryButton;
  std::vector<engine::Ref<engine::RichText>> secondaryTotalLabels = std::vector<engine::Ref<engine::RichText>>(3);

  // (mode, item key, kind, quantity), on a valid confirmation.
  engine::Event<int, const std::string&, const std::string&, int> Confirmed;

  // State of the current opening.
  int mode = 0;
  std::string itemKey;
  std::string displayName;
  std::string kind;
  int quantity = 1;
  int minQuantity = 1;
  int maxQuantity = 99;
  int unitAmount = 0;

  QuantityPickerPopup();
  void Awake() override;

  // Mode 0: the kind is lower-cased; 1 to 99 pieces; a negative amount counts as 0.
  void OpenWithKind(const std::string& itemKey, const std::string& displayName, const std::string& kind,
                    int unitAmount);
  // Mode 1: the primary kind; 1 to `upperBound` pieces (1 when it is below 1).
  void Open(const std::string& itemKey, const std::string& displayName, int unitAmount, int upperBound);

  void SetVisible(bool visible);
  void Hide();
  // Which confirm button is live, applied to both.
  void UpdateButtons();
  // Shows or hides the button and makes it interactable or not, together.
  static void SetButton(engine::Button* button, bool on);
  // Clamps into [minQuantity, maxQuantity] and redraws.
  void SetValue(int value);
  void RefreshTexts();
  static void SetTexts(const std::vector<engine::Ref<engine::RichText>>& labels, const std::string& text);
  // Raises Confirmed and hides when `kind` fits the mode; otherwise does nothing.
  void Confirm(const std::string& kind);

  // unitAmount × quantity without overflow.
  int64_t Total() const { return static_cast<int64_t>(unitAmount) * quantity; }

  ENGINE_MESSAGES(QuantityPickerPopup, engine::MonoBehaviour, ENGINE_MESSAGE(Hide))

 private:
  void Wire();
  void BeginOpening(const std::string& itemKey, const std::string& displayName, int unitAmount);
  void FinishOpening();

  // The buttons given listeners so far (close, decrease, increase, primary, secondary): a button set
  // after wake-up is wired at the next opening, and none twice.
  static constexpr int kWiredButtons = 5;
  engine::Ref<engine::Button> wiredButtons_[kWiredButtons];
  // Counts openings, so a confirmation hides only the opening it confirmed.
  uint64_t openings_ = 0;
};

}  // namespace tessivane::lists
