/*
 * Runs the shared interface layer: it makes popups and loading screens from prefabs on demand,
 * runs message timers and scene loads as coroutines on itself, and listens to the player-data
 * store for level rises. The static entry points go through Instance and handle its absence, while
 * the other methods act on the object they are called on.
 */
#include "tessivane/core/interface/AppOverlay.h"

#include <memory>

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/QualitySettings.h"
#include "engine/scene/SceneManager.h"
#include "tessivane/core/Singleton.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/InterfaceTexts.h"

namespace tessivane::core {

namespace {

constexpr std::string_view kNoSceneLoadError = "Overlay: cannot load the scene ";

}  // namespace

using engine::Debug;

void AppOverlay::Awake() {
  // An overlay that fails the claim stops here; a second subscription to ValueRaised would show
  // two popups for one level rise.
  if (!ClaimSingleton(this, Instance)) return;
  engine::Application::targetFrameRate = targetFrameRate;
  engine::QualitySettings::vSyncCount = 1;
  StartCoroutine(SubscribeWhenReady());
}

void AppOverlay::ShowLoading() {
  if (!loadingInstance) loadingInstance = engine::Instantiate(loadingPrefab, uiParent.get());
  if (loadingInstance) loadingInstance->SetActive(true);
}

void AppOverlay::HideLoading() {
  if (loadingInstance) loadingInstance->SetActive(false);
}

void AppOverlay::ShowMessage(std::string_view text, float seconds) {
  if (!Instance) {
    Debug::LogWarning(kNoOverlayWarning);
    return;
  }
  Instance->ShowMessageText(text, seconds);
}

void AppOverlay::ShowMessageText(std::string_view text, float seconds) {
  EnsureMessagePopup();
  if (!messageInstance) return;
  if (messageText) messageText->SetText(text);
  messageInstance->SetActive(true);
  // The earlier timer has to be stopped or it would hide the new text early: with 2-second
  // messages shown at 0 s and 1 s, the popup would vanish at 2 s instead of 3 s.
  if (hideRoutine) StopCoroutine(hideRoutine);
  hideRoutine = StartCoroutine(AutoHide(seconds > 0 ? seconds : defaultMessageSeconds));
}

void AppOverlay::HideMessage() {
  if (hideRoutine) {
    StopCoroutine(hideRoutine);
    hideRoutine = {};
  }
  if (messageInstance) messageInstance->SetActive(false);
}

void AppOverlay::EnsureMessagePopup() {
  if (messageInstance) return;
  if (!messagePrefab) {
    Debug::LogError(kNoMessagePrefabError);
    return;
  }
  if (!uiParent) {
    Debug::LogError(kNoMessageParentError);
    return;
  }
  messageInstance = engine::Instantiate(messagePrefab, uiParent.get());
  if (!messageInstance) return;
  messageText = messageInstance->GetComponentInChildren<engine::RichText>(true);
  // Hidden at once, so the popup does not appear before ShowMessageText has set its text.
  messageInstance->SetActive(false);
}

engine::Task AppOverlay::AutoHide(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (messageInstance) messageInstance->SetActive(false);
  // Drops the handle of the routine that is ending, so a later ShowMessageText or HideMessage does
  // not try to stop it.
  hideRoutine = {};
}

engine::Coroutine AppOverlay::LoadScene(std::string sceneName) {
  return StartCoroutine(LoadSceneRoutine(std::move(sceneName)));
}

void AppOverlay::LoadSceneOrDirect(std::string sceneName) {
  if (Instance) {
    Instance->LoadScene(std::move(sceneName));
  } else {
    engine::SceneManager::LoadScene(sceneName);
  }
}

engine::Task AppOverlay::LoadSceneRoutine(std::string sceneName) {
  if (!sceneLoadingInstance) sceneLoadingInstance = engine::Instantiate(sceneLoadingPrefab, uiParent.get());
  if (sceneLoadingInstance) sceneLoadingInstance->SetActive(true);
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(sceneName);
  if (!load) {
    // NOTE: an unknown scene would otherwise leave the loading screen up for good.
    Debug::LogError(std::string(kNoSceneLoadError) + sceneName);
    if (sceneLoadingInstance) sceneLoadingInstance->SetActive(false);
    co_return;
  }
  // Activation is held back until progress reaches 0.9 and a further 0.2 seconds have passed. The
  // loading screen then stays up until isDone, so it covers the switch itself.
  load->allowSceneActivation = false;
  while (load->progress() < 0.9f) co_await engine::NextFrame{};
  co_await engine::WaitForSeconds(0.2f);
  load->allowSceneActivation = true;
  while (!load->isDone()) co_await engine::NextFrame{};
  if (sceneLoadingInstance) sceneLoadingInstance->SetActive(false);
}

// The overlay can wake before the store exists, and subscribing straight from Awake would then go
// through an empty Instance.
engine::Task AppOverlay::SubscribeWhenReady() {
  auto storeExists = [] { return static_cast<bool>(PlayerDataStore::Instance); };
  co_await engine::WaitUntil(storeExists);
  PlayerDataStore::Instance->ValueRaised.Add(this, &AppOverlay::OnValueRaised);
}

void AppOverlay::OnValueRaised(int oldValue, int newValue) {
  Debug::Log(std::string(kLevelRaisedPrefix) + std::to_string(oldValue) + " -> " + std::to_string(newValue));
  ShowValueRaisedPopup();
}

void AppOverlay::ShowValueRaisedPopup() {
  if (!Instance || !Instance->valueRaisedPrefab) {
    Debug::LogWarning(kNoLevelPopupWarning);
    return;
  }
  Instance->SpawnValueRaisedPopup();
}

// Makes a new popup on each call and keeps no reference to it, unlike the loading and message
// instances, which are reused.
void AppOverlay::SpawnValueRaisedPopup() {
  if (engine::GameObject* popup = engine::Instantiate(valueRaisedPrefab, uiParent.get())) popup->SetActive(true);
}

}  // namespace tessivane::core
