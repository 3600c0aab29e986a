/*
 * Keeps its own game object hidden until loaded player data shows flagB at 1, and opens a popup
 * through the host on request. Start decides at once when the store is loaded; otherwise the first
 * Changed event decides and the subscription ends there.
 */
#include "tessivane/screens/panels/GatedPopupLauncher.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "tessivane/screens/panels/SingleRequestTexts.h"

namespace tessivane::panels {

using namespace engine;

namespace {

constexpr std::string_view kGatedLauncherNoHostError = "GatedPopupLauncher: no popup host to open the popup with.";

}  // namespace
using core::PlayerDataStore;

void GatedPopupLauncher::Awake() {
  if (!popupHost) popupHost = core::PopupHost::FindFirst();
}

void GatedPopupLauncher::Start() {
  // Hidden first, so the object also stays hidden when there is no store.
  gameObject()->SetActive(false);
  const Ref<PlayerDataStore>& store = PlayerDataStore::Instance;
  if (!store) {
    Debug::LogWarning(kGatedLauncherNoStoreWarning, this);
    return;
  }
  if (store->isLoaded) {
    ShowByFlag();
    return;
  }
  // The store is remembered so that the listener is later removed from the same one, even if
  // Instance has changed.
  subscribedStore_ = store;
  subscribedStore_->Changed.Add(this, &GatedPopupLauncher::OnPlayerDataChanged);
}

void GatedPopupLauncher::OnDestroy() {
  if (subscribedStore_) subscribedStore_->Changed.Remove(this, &GatedPopupLauncher::OnPlayerDataChanged);
  subscribedStore_.reset();
}

void GatedPopupLauncher::OnPlayerDataChanged() {
  if (subscribedStore_) subscribedStore_->Changed.Remove(this, &GatedPopupLauncher::OnPlayerDataChanged);
  subscribedStore_.reset();
  ShowByFlag();
}

void GatedPopupLauncher::ShowByFlag() {
  const Ref<PlayerDataStore>& store = PlayerDataStore::Instance;
  gameObject()->SetActive(store && store->flagB == 1);
}

void GatedPopupLauncher::OpenPopup() {
  if (!popupHost) {
    Debug::LogError(kGatedLauncherNoHostError, this);
    return;
  }
  popupHost->Open(popupPrefab);
}

}  // namespace tessivane::panels
