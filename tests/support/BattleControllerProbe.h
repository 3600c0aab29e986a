#pragma once
// BattleControllerProbe: the battle controller's inner steps that no event, scene or reply reaches,
// for the few tests of them. Everything else a battle test sets up or checks goes through the
// controller's public behaviour; new tests do not add to this.
// - ResumeTurnTimer: no step of the battle calls it yet.
// - An enemy's strike with a striker and a target of the test's own: its strike points towards enemy
//   slots 1 and 2 are never played from a reply (an enemy strikes the player or an ally).
// - A routine's completion, counted: a second completion would end the same turn twice, which the
//   track absorbs, so only the routine's own callback shows that it runs exactly once.

#include <utility>

#include "engine/core/Ref.h"
#include "tessivane/battle/BattleController.h"

namespace tessivane::battle {

struct BattleControllerProbe {
  static BattleController* Of(BattleController* c) { return c; }
  static BattleController* Of(const engine::Ref<BattleController>& c) { return c.get(); }

#define BATTLE_PROBE_STEP(name)                    \
  template <class C, class... A>                   \
  static decltype(auto) name(C&& c, A&&... args) { \
    return Of(c)->name(std::forward<A>(args)...);  \
  }

  BATTLE_PROBE_STEP(ResumeTurnTimer)
  BATTLE_PROBE_STEP(PlayerItemRoutine)
  BATTLE_PROBE_STEP(EnemyAttackRoutine)

#undef BATTLE_PROBE_STEP
};

}  // namespace tessivane::battle
