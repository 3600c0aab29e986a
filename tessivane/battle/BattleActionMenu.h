#pragma once
// BattleActionMenu: the battle's five action buttons. Each raises an event of the menu; the retreat
// asks first when the menu has a confirmation panel. The controller switches the menu on and off.

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace tessivane::battle {

class BattleActionMenu : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Button> attackButton;
  engine::Ref<engine::Button> energyButton;
  engine::Ref<engine::Button> stanceButton;
  engine::Ref<engine::Button> itemButton;
  engine::Ref<engine::Button> retreatButton;
  engine::Ref<engine::GameObject> confirmPanel;
  engine::Ref<engine::Button> confirmYesButton;
  engine::Ref<engine::Button> confirmNoButton;
  engine::Event<> AttackClicked;
  engine::Event<> EnergyClicked;
  engine::Event<> StanceClicked;
  engine::Event<> ItemClicked;
  engine::Event<> RetreatConfirmed;
  bool interactable = true;

  void Start() override;
  void OnDestroy() override;
  void SetInteractable(bool value);
  void HideConfirm();
  void DisableRetreat();

  void OnAttackButton();
  void OnEnergyButton();
  void OnStanceButton();
  void OnItemButton();
  void OnRetreatButton();
  void OnConfirmYes();
  void OnConfirmNo();
};

}  // namespace tessivane::battle
