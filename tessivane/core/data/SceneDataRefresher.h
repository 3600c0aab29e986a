#pragma once
// SceneDataRefresher: for interface events wired in the scenes. It loads a scene (or reloads the
// active one), refreshing the player-data store and then the second store first unless told not to.
// The routine runs on this object, so it ends with it; the scene load is its last step.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/runtime/Coroutine.h"

namespace tessivane::core {

class SceneDataRefresher : public engine::MonoBehaviour {
 public:
  std::string sceneName;
  bool refreshFirst = true;

  void LoadTargetScene();
  void ReloadCurrentScene();
  engine::Task RefreshAndLoad(std::string name);
  // Through the overlay's loading screen; without an overlay, a warning and a direct load.
  void LoadSceneNow(const std::string& name);

  ENGINE_MESSAGES(SceneDataRefresher, MonoBehaviour, ENGINE_MESSAGE(LoadTargetScene),
                  ENGINE_MESSAGE(ReloadCurrentScene))

 private:
  void Load(const std::string& name);
};

}  // namespace tessivane::core
