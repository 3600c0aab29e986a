/*
 * Turns the choice of a stage into a server request and, once the reply succeeds, into a scene
 * change. LoadAndRequest records the stage, loads its asset and gives the client a callback;
 * OnSetupReply finishes the job when that callback runs. What the second half needs travels in a
 * ReplyClosure, while the stage name, mode, asset and last reply are fields that the battle scene
 * can read afterwards. The loading overlay is raised by the first half and lowered either by the
 * reply or by the exit without a client.
 */
#include "tessivane/battle/BattleDataLoader.h"
#include "tessivane/battle/BattleLoaderTexts.h"
#include "tessivane/battle/Constants.h"

#include <utility>

#include "engine/assets/Resources.h"
#include "engine/platform/Debug.h"
#include "engine/render/Sprite.h"
#include "tessivane/battle/BattleApiClient.h"
#include "tessivane/battle/BattleApiProtocol.h"
#include "tessivane/battle/Protocol.h"
#include "tessivane/core/Singleton.h"
#include "tessivane/core/interface/AppOverlay.h"

namespace tessivane::battle {

using core::AppOverlay;
using engine::Debug;

void BattleDataLoader::Awake() { core::ClaimSingleton(this, Instance, core::Lifetime::Persistent); }

void BattleDataLoader::OnDestroy() {
  // An instance that is not the registered one must leave the pointer alone, or its destruction
  // would unregister the live loader.
  if (Instance.get() == this) Instance = {};
}

engine::Coroutine BattleDataLoader::LoadAndRequest(std::string name, int id, std::string sceneName,
                                                   LoaderSuccess onSuccess, LoaderError onError) {
  // The empty third member is sceneName, filled below once the default has been considered.
  ReplyClosure closure{this, std::move(onSuccess), {}, std::move(onError)};
  stageName = name;
  requestMode = std::string(protocol::kStageMode);
  stageAsset = LoadStageAsset(name);
  // A missing asset does not stop the request: the battle still starts, and BackgroundSprite then
  // returns null.
  if (!stageAsset)
    Debug::LogWarning(std::string(kLoaderNoStageOpening) + name + std::string(kLoaderNoStageClosing));
  closure.sceneName = sceneName.empty() ? defaultSceneName : std::move(sceneName);
  if (AppOverlay::Instance) AppOverlay::Instance->ShowLoading();

  BattleApiClient* client = BattleApiClient::Instance.get();
  if (client == nullptr) {
    if (AppOverlay::Instance) AppOverlay::Instance->HideLoading();
    Debug::LogError(std::string(kLoaderNoClientText));
    if (closure.onError) closure.onError(std::string(kLoaderNoClientMessage));
    return {};
  }
  // The closure is captured by value because the reply can arrive after this call has returned;
  // its loader Ref is tested since the loader may have been destroyed by then.
  SetupCallback reply = [closure](const BattleSetupReply& setup) {
    if (closure.loader) closure.loader->OnSetupReply(closure, setup);
  };
  return client->StartCoroutine(client->StartBattleRoutine(requestMode, std::move(name), id, std::move(reply)));
}

core::KeyedDataAsset* BattleDataLoader::LoadStageAsset(std::string_view name) {
  const std::string path = resourceFolder + std::string(kResourceSeparator) + std::string(name);
  // The name comes from outside: it must stay one name inside the folder.
  core::KeyedDataAsset* asset = engine::Resources::LoadKeyed<core::KeyedDataAsset>(resourceFolder, name);
  if (asset != nullptr) {
    Debug::LogDebug(std::string(kLoaderStageLoadedPrefix) + path);
  } else {
    Debug::LogWarning(std::string(kLoaderStageMissingPrefix) + path);
  }
  return asset;
}

engine::Sprite* BattleDataLoader::BackgroundSprite() const {
  return stageAsset ? stageAsset->background.get() : nullptr;
}

std::optional<BattleSetupReply> BattleDataLoader::TakeLastReply() { return std::exchange(lastReply, std::nullopt); }

void BattleDataLoader::ClearState() {
  lastReply.reset();
  stageName.clear();
  requestMode.clear();
  stageAsset = {};
}

void BattleDataLoader::ReturnFromBattle() {
  // Cleared before the scene loads, so the next scene finds no leftover reply or stage.
  ClearState();
  AppOverlay::LoadSceneOrDirect(std::string(kBattleReturnScene));
}

void BattleDataLoader::LoadBattleScene() { AppOverlay::LoadSceneOrDirect(defaultSceneName); }

void BattleDataLoader::RefuseRequestA(std::string, int, std::string, LoaderError onError) {
  requestMode = std::string(kRefusedModeA);
  stageAsset = {};
  if (onError) onError(std::string(kRefusedMessageA));
}

void BattleDataLoader::RefuseRequestB(std::string, int, std::string, LoaderError onError) {
  requestMode = std::string(kRefusedModeB);
  stageAsset = {};
  if (onError) onError(std::string(kRefusedMessageB));
}

void BattleDataLoader::OnSetupReply(const ReplyClosure& closure, const BattleSetupReply& reply) {
  if (AppOverlay::Instance) AppOverlay::Instance->HideLoading();
  if (!reply.success) {
    Debug::LogError(std::string(kLoaderStartFailedPrefix) + reply.message);
    if (closure.onError) closure.onError(reply.message);
    return;
  }
  // Stored before onSuccess and the scene load, so both already find the reply in place. A failed
  // start returns above and leaves lastReply as it was.
  lastReply = reply;
  if (closure.onSuccess) closure.onSuccess();
  AppOverlay::LoadSceneOrDirect(closure.sceneName);
}

}  // namespace tessivane::battle
