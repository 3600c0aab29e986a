#pragma once
// BattleDataLoader: carries a battle from the screen that chose it into the battle scene. A persistent
// singleton: it loads the stage's asset, starts the battle on the server through BattleApiClient,
// keeps the successful start reply and loads the battle scene (through the overlay, or directly when
// no overlay lives).
//
// NOTE: the kept reply is handed over once. The battle scene takes it with TakeLastReply, which
// empties lastReply, so entering the battle scene again without a new start finds no reply and sets
// up nothing instead of replaying the old battle. The stage asset stays until ClearState, for the
// background the battle reads during its set-up.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "tessivane/battle/BattleRecords.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/core/data/GameDataAssets.h"

namespace engine {
class Sprite;
}

namespace tessivane::battle {

using LoaderSuccess = std::function<void()>;
using LoaderError = std::function<void(const std::string& message)>;

class BattleDataLoader : public engine::MonoBehaviour {
 public:
  static inline engine::Ref<BattleDataLoader> Instance;

  // Loaded after a successful start when the caller names no scene.
  std::string defaultSceneName{kBattleScene};
  // Folder of the stage assets.
  std::string resourceFolder{kStageFolder};
  // The start reply for the battle scene; none until a start succeeds, after it is taken and after
  // ClearState.
  std::optional<BattleSetupReply> lastReply;
  std::string stageName;
  std::string requestMode;
  engine::Ref<core::KeyedDataAsset> stageAsset;

  void Awake() override;
  void OnDestroy() override;

  // Starts the battle `name` (a stage asset's name) with `id`; on success keeps the reply, calls
  // onSuccess and loads `sceneName` (defaultSceneName when empty). Failures go to onError. Returns the
  // start request's routine, which runs on BattleApiClient::Instance; empty when there is none (then
  // onError hears of it at once).
  engine::Coroutine LoadAndRequest(std::string name, int id, std::string sceneName, LoaderSuccess onSuccess,
                                   LoaderError onError);
  // The stage asset of that name in resourceFolder, or null (with warnings).
  core::KeyedDataAsset* LoadStageAsset(std::string_view name);
  // The stage's background, or null without a stage asset.
  engine::Sprite* BackgroundSprite() const;
  // The kept reply, emptied on the way out.
  std::optional<BattleSetupReply> TakeLastReply();
  void ClearState();
  // ClearState, then the return scene.
  void ReturnFromBattle();
  void LoadBattleScene();
  // Two modes the loader does not start: each names its mode, forgets the stage and tells onError.
  void RefuseRequestA(std::string name, int id, std::string sceneName, LoaderError onError);
  void RefuseRequestB(std::string name, int id, std::string sceneName, LoaderError onError);

  // What one LoadAndRequest waits with.
  struct ReplyClosure {
    engine::Ref<BattleDataLoader> loader;
    LoaderSuccess onSuccess;
    std::string sceneName;
    LoaderError onError;
  };
  void OnSetupReply(const ReplyClosure& closure, const BattleSetupReply& reply);
};

}  // namespace tessivane::battle
