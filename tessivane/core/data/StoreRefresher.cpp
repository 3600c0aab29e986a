/*
 * Refreshes the two data stores one after the other when the component starts, with Begin
 * launching the routine and RefreshRoutine awaiting each store in turn.
 */
#include "tessivane/core/data/StoreRefresher.h"

#include "engine/platform/Debug.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/DataTexts.h"
#include "tessivane/core/data/PlayerDataStore.h"

namespace tessivane::core {

using namespace engine;

namespace {

// Store refresher and scene data refresher.
constexpr std::string_view kStoreRefresherStartText = "StoreRefresher: refreshing the player data stores.";

}  // namespace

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
  // Tested after the first await, not at the top, so a missing second store does not keep the
  // player data from being refreshed, and one created meanwhile is still found.
  if (!DataStore2::Instance) {
    Debug::LogError(kStoreRefresherNoSecondStoreText, this);
    co_return;
  }
  Task details = DataStore2::Instance->RefreshRoutine();
  co_await std::move(details);
}

}  // namespace tessivane::core
