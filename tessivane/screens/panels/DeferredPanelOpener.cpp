/*
 * Waits in a coroutine until the player data store exists and has loaded, then decides on the
 * popup and the indicator.
 */
#include "tessivane/screens/panels/DeferredPanelOpener.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/screens/panels/PlayerDataWatcherTexts.h"

namespace tessivane::panels {

using namespace engine;
using core::PlayerDataStore;

void DeferredPanelOpener::Start() { StartCoroutine(OpenWhenLoadedRoutine()); }

Task DeferredPanelOpener::OpenWhenLoadedRoutine() {
  if (!popupHost) popupHost = core::PopupHost::FindFirst();
  while (!PlayerDataStore::Instance || !PlayerDataStore::Instance->isLoaded) co_await NextFrame();
  // Taken only after the wait, and no await follows, so both decisions read the same store state.
  const PlayerDataStore& store = *PlayerDataStore::Instance;
  if (store.firstVisitFlag == 0) {
    if (popupHost) {
      popupHost->Open(popupPrefab);
    } else {
      Debug::LogWarning(kOpenerNoHostText, this);
    }
  }
  if (indicator) indicator->gameObject()->SetActive(store.flagA == 1);
}

}  // namespace tessivane::panels
