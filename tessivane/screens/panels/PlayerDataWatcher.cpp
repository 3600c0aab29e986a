#include "tessivane/screens/panels/PlayerDataWatcher.h"

#include <string>

#include "engine/platform/Debug.h"
#include "tessivane/screens/panels/PlayerDataWatcherTexts.h"

namespace tessivane::panels {

using namespace engine;

namespace {

constexpr std::string_view kWatcherStartText = "PlayerDataWatcher: started; waiting for the player data.";
constexpr std::string_view kWatcherNotLoadedText = "PlayerDataWatcher: waiting for the player data to load.";
constexpr std::string_view kWatcherNoStoreError = "PlayerDataWatcher: no player-data store; nothing drawn.";
// Followed by the three balances, separated by kWatcherValueSeparator.
constexpr std::string_view kWatcherValuesPrefix = "PlayerDataWatcher: balances ";
constexpr std::string_view kWatcherValueSeparator = " / ";

}  // namespace
using core::PlayerDataStore;

void PlayerDataWatcher::Start() {
  Debug::Log(kWatcherStartText, this);
  StartCoroutine(WaitForStoreRoutine());
}

void PlayerDataWatcher::OnEnable() { Subscribe(); }

void PlayerDataWatcher::OnDisable() {
  if (!subscribed_) return;
  if (subscribedStore_) subscribedStore_->Changed.Remove(this, &PlayerDataWatcher::OnPlayerDataChanged);
  subscribedStore_.reset();
  subscribed_ = false;
}

void PlayerDataWatcher::Subscribe() {
  if (subscribed_ || !PlayerDataStore::Instance) return;
  subscribedStore_ = PlayerDataStore::Instance;
  subscribedStore_->Changed.Add(this, &PlayerDataWatcher::OnPlayerDataChanged);
  subscribed_ = true;
}

void PlayerDataWatcher::OnPlayerDataChanged() { Refresh(); }

void PlayerDataWatcher::Refresh() {
  if (!firstBalanceLabel || !secondBalanceLabel || !thirdBalanceLabel) {
    Debug::LogError(kWatcherNoLabelsError, this);
    return;
  }
  const Ref<PlayerDataStore>& store = PlayerDataStore::Instance;
  if (!store) {
    Debug::LogError(kWatcherNoStoreError, this);
    return;
  }
  firstBalanceLabel->SetText(std::to_string(store->statA));
  secondBalanceLabel->SetText(std::to_string(store->statB));
  thirdBalanceLabel->SetText(std::to_string(store->statC));
  const std::string separator(kWatcherValueSeparator);
  Debug::Log(std::string(kWatcherValuesPrefix) + std::to_string(store->statA) + separator +
                 std::to_string(store->statB) + separator + std::to_string(store->statC),
             this);
}

Task PlayerDataWatcher::WaitForStoreRoutine() {
  while (!PlayerDataStore::Instance) {
    Debug::Log(kWatcherNoStoreText, this);
    co_await NextFrame();
  }
  Subscribe();
  // The store may go away while the watcher waits; it then waits for the next one.
  while (!PlayerDataStore::Instance || !PlayerDataStore::Instance->isLoaded) {
    Debug::Log(kWatcherNotLoadedText, this);
    co_await NextFrame();
  }
  Refresh();
}

}  // namespace tessivane::panels
