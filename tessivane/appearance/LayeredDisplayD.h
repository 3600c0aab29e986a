#pragma once
// LayeredDisplayD: the customisation screen's catalogue card. It shows one CatalogueEntry (icon,
// look, required level, owned count, lock marker) with two purchase buttons in catalogue mode (mode 0)
// or one sale button in owned mode (any other mode), raises an event when a button or the card is
// clicked, and shows the entry's tooltip while the pointer is over it.
//
// Pointer enter, exit and click reach the card through the engine's UI pointer handlers: the card
// prefab gives the root a 2D collider, which the camera's Physics2DRaycaster hits, and hits on the
// card's labels bubble up to it; a hit on a button stays with the button. The buttons are wired in
// Start, which the engine runs once per card.
//
// Show with no entry resets the card to blank (no labels, no buttons, no lock, no tooltip) and leaves
// the clicks inert.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "tessivane/appearance/LayeredDisplay.h"

namespace tessivane::appearance {

class LayeredDisplayD : public LayeredDisplay,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerClickHandler {
 public:
  static constexpr int kCatalogueMode = 0;

  engine::Ref<engine::GameObject> lockMarker;
  engine::Ref<engine::RichText> ownedCountLabel;
  engine::Ref<engine::RichText> levelLabel;
  engine::Ref<engine::Button> buttonA;
  std::vector<engine::Ref<engine::RichText>> buttonALabels = std::vector<engine::Ref<engine::RichText>>(3);
  engine::Ref<engine::Button> buttonB;
  std::vector<engine::Ref<engine::RichText>> buttonBLabels = std::vector<engine::Ref<engine::RichText>>(3);

  // (item key, currency code): button A (currency A) or B (currency B) in catalogue mode.
  engine::Event<const std::string&, const std::string&> PurchaseRequested;
  // (item key): button A in owned mode.
  engine::Event<const std::string&> SaleRequested;
  // (category, item key): a click on an unlocked card of a wearable item.
  engine::Event<const std::string&, const std::string&> PreviewRequested;

  // What the last Show set.
  std::optional<CatalogueEntry> entry;
  int mode = kCatalogueMode;
  bool locked = false;

  void Start() override { WireButtons(); }

  void Show(const CatalogueEntry& shown, int showMode) { Show(&shown, showMode); }
  void Show(const CatalogueEntry* shown, int showMode);

  void ShowPriceButtons(const CatalogueEntry& shown);
  void ShowSaleButton(const CatalogueEntry& shown);
  static void SetButtonShown(const engine::Ref<engine::Button>& button, bool shown);
  static void SetLabels(const std::vector<engine::Ref<engine::RichText>>& labels, std::string_view text);

  // Adds OnButtonA and OnButtonB as click listeners of the buttons that exist.
  void WireButtons();
  void OnButtonA();
  void OnButtonB();
  void OnClicked();

  void OnPointerEnter(engine::PointerEventData& eventData) override { ShowTooltip(); }
  void OnPointerExit(engine::PointerEventData& eventData) override { HideTooltip(); }
  void OnPointerClick(engine::PointerEventData& eventData) override { OnClicked(); }

  bool IsCatalogueMode() const { return mode == kCatalogueMode; }

  ENGINE_MESSAGES(LayeredDisplayD, engine::MonoBehaviour, ENGINE_MESSAGE(OnButtonA), ENGINE_MESSAGE(OnButtonB),
                  ENGINE_MESSAGE(OnClicked), ENGINE_MESSAGE(ShowTooltip), ENGINE_MESSAGE(HideTooltip))
};

}  // namespace tessivane::appearance
