#pragma once
// BattleControllerProbe: the battle controller's inner steps and state, for the tests that still set
// a case up or check it from inside. Each use is a test yet to move onto the value types or the
// screen's public behaviour; new tests do not add to it.

#include <utility>

#include "engine/core/Ref.h"
#include "tessivane/battle/BattleController.h"

namespace tessivane::battle {

struct BattleControllerProbe {
  static BattleController* Of(BattleController* c) { return c; }
  static BattleController* Of(const engine::Ref<BattleController>& c) { return c.get(); }

#define BATTLE_PROBE_FIELD(name, member) \
  template <class C>                     \
  static auto& name(C&& c) {             \
    return Of(c)->member;                \
  }
#define BATTLE_PROBE_STEP(name)                    \
  template <class C, class... A>                   \
  static decltype(auto) name(C&& c, A&&... args) { \
    return Of(c)->name(std::forward<A>(args)...);  \
  }

  BATTLE_PROBE_FIELD(state, state_)
  BATTLE_PROBE_FIELD(playerData, roster_.playerData)
  BATTLE_PROBE_FIELD(enemies, roster_.enemies)
  BATTLE_PROBE_FIELD(allies, roster_.allies)
  BATTLE_PROBE_FIELD(playerHp, roster_.playerHp)
  BATTLE_PROBE_FIELD(playerEnergy, roster_.playerEnergy)
  BATTLE_PROBE_FIELD(selectedTarget, roster_.selectedTarget)
  BATTLE_PROBE_FIELD(enemyHpByKey, roster_.enemyHpByKey)
  BATTLE_PROBE_FIELD(allyActors, allyActors_)
  BATTLE_PROBE_FIELD(hits, hits_)
  BATTLE_PROBE_FIELD(clock, clock_)
  BATTLE_PROBE_FIELD(playerHpBefore, playerHpBefore_)
  BATTLE_PROBE_FIELD(turnReply, turnReply_)
  BATTLE_PROBE_FIELD(turnReplyIndex, turnReplyIndex_)
  BATTLE_PROBE_FIELD(turnFetchSerial, turnFetchSerial_)
  BATTLE_PROBE_FIELD(timeUpPending, timeUpPending_)

  BATTLE_PROBE_STEP(SelectTargetByKey)
  BATTLE_PROBE_STEP(EnsureTargetAlive)
  BATTLE_PROBE_STEP(RespawnAll)
  BATTLE_PROBE_STEP(ApplyHitOnEnemy)
  BATTLE_PROBE_STEP(ApplyTurnReplyStates)
  BATTLE_PROBE_STEP(ApplyEnemyStates)
  BATTLE_PROBE_STEP(RefreshAllyPanels)
  BATTLE_PROBE_STEP(ApplyActionReplyStates)
  BATTLE_PROBE_STEP(ApplyActionResults)
  BATTLE_PROBE_STEP(CreateEffectListRoutine)
  BATTLE_PROBE_STEP(PlayStatusTicks)
  BATTLE_PROBE_STEP(BeginPlayerTurn)
  BATTLE_PROBE_STEP(EndPlayerTurn)
  BATTLE_PROBE_STEP(PrepareHits)
  BATTLE_PROBE_STEP(OnHit)
  BATTLE_PROBE_STEP(PlayerAttackRoutine)
  BATTLE_PROBE_STEP(PlayerSkillRoutine)
  BATTLE_PROBE_STEP(PlayerEnergyRoutine)
  BATTLE_PROBE_STEP(PlayerStanceRoutine)
  BATTLE_PROBE_STEP(PlayerItemRoutine)
  BATTLE_PROBE_STEP(PlayerRetreatRoutine)
  BATTLE_PROBE_STEP(EnemyAttackRoutine)
  BATTLE_PROBE_STEP(AllyActionRoutine)
  BATTLE_PROBE_STEP(EnterBusyState)
  BATTLE_PROBE_STEP(StartTurnTimer)
  BATTLE_PROBE_STEP(ResumeTurnTimer)
  BATTLE_PROBE_STEP(Victory)
  BATTLE_PROBE_STEP(Defeat)
  BATTLE_PROBE_STEP(OnFinishReply)
  BATTLE_PROBE_STEP(ShowRewards)

#undef BATTLE_PROBE_FIELD
#undef BATTLE_PROBE_STEP

  template <class... A>
  static decltype(auto) LoadEnemyDefinition(A&&... args) {
    return BattleController::LoadEnemyDefinition(std::forward<A>(args)...);
  }
  template <class... A>
  static decltype(auto) DressUnit(A&&... args) {
    return BattleController::DressUnit(std::forward<A>(args)...);
  }
};

}  // namespace tessivane::battle
