#pragma once
// StoreRefresher: a scene component that, when it starts, refreshes the player-data store and then
// the second data store. A missing store is a logged error and ends the refresh.

#include "engine/core/MonoBehaviour.h"
#include "engine/runtime/Coroutine.h"

namespace tessivane::core {

class StoreRefresher : public engine::MonoBehaviour {
 public:
  void Start() override { Begin(); }
  void Begin();
  engine::Task RefreshRoutine();
};

}  // namespace tessivane::core
