#pragma once
// AffiliationOpener: the way into the affiliation feature, a button target in a scene. Below the
// entry level or outside the second stage it says so; otherwise it opens the affiliation panel for a
// player who has an affiliation text (the none text counts) and the choice panel for one who has none.
// Without a player-data store the player counts as not yet able to join.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"
#include "tessivane/core/interface/PopupHost.h"

namespace tessivane::lists {

class AffiliationOpener : public engine::MonoBehaviour {
 public:
  engine::Prefab choicePanelPrefab;
  engine::Prefab memberPanelPrefab;
  engine::Ref<core::PopupHost> popupHost;  // the scene's first host when unset

  void Awake() override;
  void Open();

  ENGINE_MESSAGES(AffiliationOpener, engine::MonoBehaviour, ENGINE_MESSAGE(Open))
};

}  // namespace tessivane::lists
