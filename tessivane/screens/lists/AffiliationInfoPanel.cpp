/*
 * Fills the card from a new store snapshot on each Show or direct Redraw; it does not subscribe to
 * store changes.
 */
#include "tessivane/screens/lists/AffiliationInfoPanel.h"

#include <string>

#include "engine/platform/TextCase.h"
#include "tessivane/screens/lists/AffiliationCommon.h"
#include "tessivane/screens/lists/AffiliationRules.h"
#include "tessivane/screens/lists/AffiliationTexts.h"

namespace tessivane::lists {

void AffiliationInfoPanel::Awake() {
  PanelBase::Awake();
  if (closeButton) closeButton->onClick.AddListener(this, [this] { Close(); });
}

void AffiliationInfoPanel::Show() {
  PanelBase::Show();
  Redraw();
}

void AffiliationInfoPanel::Redraw() {
  const AffiliationState state = ReadAffiliationState();
  // The result is ignored: when no sprite loads, the image keeps what it showed before.
  SetAffiliationSprite(emblemImage, state.kind);
  if (nameLabel) nameLabel->SetText(engine::TextCase::ToUpper(state.kind) + std::string(kAffiliationNameSuffix));
  // Uses the highest level instead of state.level, so members of one kind see the same bonus
  // whatever their level.
  if (bonusLabel) bonusLabel->SetText(FormatAffiliationBonus(state.kind, kAffiliationMaxLevel));
}

}  // namespace tessivane::lists
