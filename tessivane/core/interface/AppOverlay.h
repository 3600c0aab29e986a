#pragma once
// AppOverlay: the persistent interface layer every screen shares: the loading indicator, the message
// popup that hides itself, the loading screen behind which scenes load, and the level-up popup.
// The indicator keeps no count: one hide undoes any number of shows.

#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"
#include "engine/text/RichText.h"

namespace tessivane::core {

class AppOverlay : public engine::MonoBehaviour {
 public:
  static inline engine::Ref<AppOverlay> Instance;

  // Settings made in the scene.
  engine::Prefab sceneLoadingPrefab;
  engine::Prefab loadingPrefab;
  engine::Prefab valueRaisedPrefab;
  engine::Prefab messagePrefab;
  // Parent of all four (a persistent canvas).
  engine::Ref<engine::Transform> uiParent;
  float defaultMessageSeconds = 2.0f;
  int targetFrameRate = 60;

  // Run-time state: each instance is made on first use and then only shown and hidden.
  engine::Ref<engine::GameObject> sceneLoadingInstance;
  engine::Ref<engine::GameObject> loadingInstance;
  engine::Ref<engine::GameObject> messageInstance;
  engine::Ref<engine::RichText> messageText;
  engine::Coroutine hideRoutine;

  void Awake() override;

  void ShowLoading();
  void HideLoading();

  // Shows `text` for `seconds` (zero or less: defaultMessageSeconds) on the live overlay; without one
  // logs a warning (never the message).
  static void ShowMessage(std::string_view text, float seconds);
  void ShowMessageText(std::string_view text, float seconds);
  void HideMessage();
  void EnsureMessagePopup();

  // Loads the scene asynchronously behind the loading screen, on this persistent object.
  engine::Coroutine LoadScene(std::string sceneName);
  // Through the live overlay, or directly with the engine when there is none.
  static void LoadSceneOrDirect(std::string sceneName);
  engine::Task LoadSceneRoutine(std::string sceneName);

  // Level-up popup.
  engine::Task SubscribeWhenReady();
  void OnValueRaised(int oldValue, int newValue);
  static void ShowValueRaisedPopup();
  void SpawnValueRaisedPopup();

 private:
  engine::Task AutoHide(float seconds);
};

}  // namespace tessivane::core
