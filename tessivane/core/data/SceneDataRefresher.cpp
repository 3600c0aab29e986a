/*
 * Loads a named scene or reloads the active one, by way of Load, which either goes straight to
 * LoadSceneNow or first awaits both stores' refreshes in RefreshAndLoad. A missing store is
 * skipped, so the scene still loads without it.
 */
#include "tessivane/core/data/SceneDataRefresher.h"

#include "engine/platform/Debug.h"
#include "engine/scene/SceneManager.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/DataTexts.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"

namespace tessivane::core {

using namespace engine;

void SceneDataRefresher::LoadTargetScene() {
  if (sceneName.empty()) {
    Debug::LogError(kSceneRefresherNoSceneText, this);
    return;
  }
  Load(sceneName);
}

void SceneDataRefresher::ReloadCurrentScene() { Load(SceneManager::GetActiveScene().name); }

void SceneDataRefresher::Load(const std::string& name) {
  if (refreshFirst) {
    StartCoroutine(RefreshAndLoad(name));
  } else {
    LoadSceneNow(name);
  }
}

// The name is taken by value because the coroutine outlives the caller's string:
// ReloadCurrentScene passes on the name of a scene object that may be gone before the refreshes
// end.
Task SceneDataRefresher::RefreshAndLoad(std::string name) {
  if (PlayerDataStore::Instance) {
    Task playerData = PlayerDataStore::Instance->RefreshRoutine();
    co_await std::move(playerData);
  }
  if (DataStore2::Instance) {
    Task details = DataStore2::Instance->RefreshRoutine();
    co_await std::move(details);
  }
  LoadSceneNow(name);
}

void SceneDataRefresher::LoadSceneNow(const std::string& name) {
  if (AppOverlay::Instance) {
    AppOverlay::Instance->LoadScene(name);
    return;
  }
  Debug::LogWarning(kSceneRefresherNoOverlayText, this);
  SceneManager::LoadScene(name);
}

}  // namespace tessivane::core
