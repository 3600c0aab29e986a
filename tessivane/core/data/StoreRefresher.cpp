#include "tessivane/core/data/StoreRefresher.h"

#include "engine/platform/Debug.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"

namespace tessivane::core {

using namespace engine;

void StoreRefresher::Begin() {
  Debug::Log(kStoreRefresherStartText, this);
  StartCoroutine(RefreshRoutine());
}

Task StoreRefresher::RefreshRoutine() {
  if (!PlayerDataStore::Instance) {
    Debug::LogError(kStoreRefresherNoPlayerStoreText, this);
    co_return;
  }
  Task playerData = PlayerDataStore::Instance->RefreshRoutine();
  co_await std::move(playerData);
  if (!DataStore2::Instance) {
    Debug::LogError(kStoreRefresherNoSecondStoreText, this);
    co_return;
  }
  Task details = DataStore2::Instance->RefreshRoutine();
  co_await std::move(details);
}

}  // namespace tessivane::core
