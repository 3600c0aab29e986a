/*
 * Turns button clicks into the menu's events, with `interactable` as the gate for the five action
 * handlers. Start wires the buttons and OnDestroy unwires them. Retreat takes a detour through the
 * confirmation panel when there is one, and both ways end in RetreatConfirmed. Switching the menu
 * off does not close an open panel; HideConfirm does that.
 */
#include "tessivane/battle/BattleActionMenu.h"

namespace tessivane::battle {

// The five action buttons must be set before this runs, as they are used unchecked; the panel and
// its two buttons are optional.
void BattleActionMenu::Start() {
  attackButton->onClick.AddListener(this, &BattleActionMenu::OnAttackButton);
  energyButton->onClick.AddListener(this, &BattleActionMenu::OnEnergyButton);
  stanceButton->onClick.AddListener(this, &BattleActionMenu::OnStanceButton);
  itemButton->onClick.AddListener(this, &BattleActionMenu::OnItemButton);
  retreatButton->onClick.AddListener(this, &BattleActionMenu::OnRetreatButton);
  if (!confirmPanel) return;
  confirmPanel->SetActive(false);
  if (confirmYesButton) confirmYesButton->onClick.AddListener(this, &BattleActionMenu::OnConfirmYes);
  if (confirmNoButton) confirmNoButton->onClick.AddListener(this, &BattleActionMenu::OnConfirmNo);
}

void BattleActionMenu::OnDestroy() {
  // The buttons may go first when the whole screen is torn down.
  if (attackButton) attackButton->onClick.RemoveListener(this, &BattleActionMenu::OnAttackButton);
  if (energyButton) energyButton->onClick.RemoveListener(this, &BattleActionMenu::OnEnergyButton);
  if (stanceButton) stanceButton->onClick.RemoveListener(this, &BattleActionMenu::OnStanceButton);
  if (itemButton) itemButton->onClick.RemoveListener(this, &BattleActionMenu::OnItemButton);
  if (retreatButton) retreatButton->onClick.RemoveListener(this, &BattleActionMenu::OnRetreatButton);
  if (confirmYesButton) confirmYesButton->onClick.RemoveListener(this, &BattleActionMenu::OnConfirmYes);
  if (confirmNoButton) confirmNoButton->onClick.RemoveListener(this, &BattleActionMenu::OnConfirmNo);
}

// The flag is kept besides the buttons' own state because the handlers are public and test it
// themselves.
void BattleActionMenu::SetInteractable(bool value) {
  interactable = value;
  attackButton->SetInteractable(value);
  energyButton->SetInteractable(value);
  stanceButton->SetInteractable(value);
  itemButton->SetInteractable(value);
  retreatButton->SetInteractable(value);
}

void BattleActionMenu::HideConfirm() {
  if (confirmPanel) confirmPanel->SetActive(false);
}

// Changes the button only, so a later SetInteractable(true) enables retreat again; call this after
// it.
void BattleActionMenu::DisableRetreat() { retreatButton->SetInteractable(false); }

void BattleActionMenu::OnAttackButton() {
  if (interactable) AttackClicked.Invoke();
}

void BattleActionMenu::OnEnergyButton() {
  if (interactable) EnergyClicked.Invoke();
}

void BattleActionMenu::OnStanceButton() {
  if (interactable) StanceClicked.Invoke();
}

void BattleActionMenu::OnItemButton() {
  if (interactable) ItemClicked.Invoke();
}

void BattleActionMenu::OnRetreatButton() {
  if (!interactable) return;
  if (confirmPanel) {
    // The event waits for OnConfirmYes; OnConfirmNo just closes the panel.
    confirmPanel->SetActive(true);
    return;
  }
  RetreatConfirmed.Invoke();
}

void BattleActionMenu::OnConfirmYes() {
  // Closed before the event, so listeners find the panel already hidden.
  HideConfirm();
  RetreatConfirmed.Invoke();
}

void BattleActionMenu::OnConfirmNo() { HideConfirm(); }

}  // namespace tessivane::battle
