#pragma once
// DeferredPanelOpener: once the player data has first loaded, opens its popup through the scene's
// popup host when the store says the popup is still due (firstVisitFlag 0), and shows its indicator
// exactly while the store's special flag is 1. It decides once per start; later changes move nothing.
//
// Choices where the design is silent:
// - No indicator set: only the popup step runs.
// - No popup host in the scene: a warning is logged and no popup opens; the indicator still follows.

#include "engine/core/Component.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Prefab.h"
#include "tessivane/core/interface/PopupHost.h"

namespace tessivane::panels {

class DeferredPanelOpener : public engine::MonoBehaviour {
 public:
  engine::Prefab popupPrefab;
  engine::Ref<core::PopupHost> popupHost;  // the scene's first host when unset
  engine::Ref<engine::Component> indicator;

  void Start() override;

 private:
  engine::Task OpenWhenLoadedRoutine();
};

}  // namespace tessivane::panels
