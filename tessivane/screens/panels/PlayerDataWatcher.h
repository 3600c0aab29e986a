#pragma once
// PlayerDataWatcher: three labels with the player's first, second and transferable balances. The store
// may appear and load after the scene starts, so the watcher waits for it frame by frame, then follows
// every PlayerDataStore.Changed while it is enabled.
//
// Choices where the design is silent:
// - Enabled while no store lives: nothing is attached then; the start routine attaches once it finds one.
// - The handler is removed from the store it was attached to, even when another store took its place.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/RichText.h"
#include "tessivane/core/data/PlayerDataStore.h"

namespace tessivane::panels {

class PlayerDataWatcher : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RichText> firstBalanceLabel;
  engine::Ref<engine::RichText> secondBalanceLabel;
  engine::Ref<engine::RichText> thirdBalanceLabel;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void Subscribe();
  void OnPlayerDataChanged();
  void Refresh();
  bool subscribed() const { return subscribed_; }

  ENGINE_MESSAGES(PlayerDataWatcher, engine::MonoBehaviour, ENGINE_MESSAGE(Refresh))

 private:
  engine::Task WaitForStoreRoutine();
  bool subscribed_ = false;
  engine::Ref<core::PlayerDataStore> subscribedStore_;
};

}  // namespace tessivane::panels
