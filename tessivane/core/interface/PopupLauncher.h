#pragma once
// PopupLauncher: a button's way to a popup. It finds the scene's popup host once, when it wakes (a
// host set in the scene stays), and forwards open and close to it.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"
#include "tessivane/core/interface/PopupHost.h"

namespace tessivane::core {

class PopupLauncher : public engine::MonoBehaviour {
 public:
  engine::Prefab popupPrefab;
  engine::Ref<PopupHost> host;

  void Awake() override;
  // The new popup, or none (also, with an error in the log, when the host is gone).
  engine::Ref<engine::GameObject> Open();
  void Close();

  ENGINE_MESSAGES(PopupLauncher, MonoBehaviour, ENGINE_MESSAGE(Open), ENGINE_MESSAGE(Close))
};

}  // namespace tessivane::core
