// The battle controller's target choice.

#include <array>
#include <string_view>

#include "tessivane/battle/BattleController.h"

namespace tessivane::battle {

int BattleController::IndexOfEnemy(std::string_view slotKey) const {
  for (std::size_t i = 0; i < enemies.size(); ++i)
    if (enemies[i].slotKey == slotKey) return static_cast<int>(i);
  return -1;
}

void BattleController::HideTargetMarkers() {
  for (const engine::Ref<engine::GameObject>* marker : {&targetMarker0, &targetMarker1, &targetMarker2})
    if (*marker) (*marker)->SetActive(false);
}

void BattleController::ShowTargetMarker() {
  HideTargetMarkers();
  if (selectedTarget < 0 || selectedTarget >= static_cast<int>(enemies.size()) || state != BattleState::PlayerTurn)
    return;
  const std::string& slot = enemies[static_cast<std::size_t>(selectedTarget)].slotKey;
  const engine::Ref<engine::GameObject>& marker = slot == kEnemySlotKey1   ? targetMarker1
                                                  : slot == kEnemySlotKey2 ? targetMarker2
                                                  : slot == kEnemySlotKey0 ? targetMarker0
                                                                           : engine::Ref<engine::GameObject>();
  if (marker) marker->SetActive(true);
}

void BattleController::SelectDefaultTarget() {
  selectedTarget = -1;
  for (std::string_view key : {kEnemySlotKey0, kEnemySlotKey1, kEnemySlotKey2}) {
    const int i = IndexOfEnemy(key);
    if (i >= 0 && enemies[static_cast<std::size_t>(i)].hp > 0) {
      selectedTarget = i;
      break;
    }
  }
  for (std::size_t i = 0; selectedTarget < 0 && i < enemies.size(); ++i)
    if (enemies[i].hp > 0) selectedTarget = static_cast<int>(i);
  ShowTargetMarker();
}

}  // namespace tessivane::battle
