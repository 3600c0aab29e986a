#pragma once
// GatedPopupLauncher: a scene object (typically a button) that opens one popup through the scene's
// popup host and is shown only while the player data's feature flag is 1. It decides once: at start
// when the store has loaded, otherwise at the store's next change; later changes move nothing.
// Not the core's PopupLauncher, which is always shown and also closes.
//
// Choice where the design is silent: without a player-data store at start the launcher stays hidden
// (with a warning).

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/PopupHost.h"

namespace tessivane::panels {

class GatedPopupLauncher : public engine::MonoBehaviour {
 public:
  engine::Prefab popupPrefab;
  engine::Ref<core::PopupHost> popupHost;  // the scene's first host when unset

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnPlayerDataChanged();
  void OpenPopup();

  ENGINE_MESSAGES(GatedPopupLauncher, engine::MonoBehaviour, ENGINE_MESSAGE(OpenPopup))

 private:
  void ShowByFlag();
  engine::Ref<core::PlayerDataStore> subscribedStore_;
};

}  // namespace tessivane::panels
