#pragma once
// AffiliationLevelPanel: the current affiliation level and its bonus beside the next level's bonus
// and cost in affiliation points, with a level-up the player confirms when the points cover the
// cost. At the highest level it hands over to the max-level popup. Request failures show in the
// cost label until the next redraw.
//
// Choices where the design is silent:
// - A next level without a cost (a level below 0) shows kAffiliationNoNextLevelText in the cost
//   label and no upgrade button; a confirmation asked then does nothing.
// - While the level-up is in flight a redraw from the store does not hand over to the max-level
//   popup: that would destroy the panel between the two store refreshes and leave the second
//   undone. The request hands over itself once both are done.

#include <cstdint>
#include <map>

#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Prefab.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/PanelBase.h"
#include "tessivane/core/interface/PopupHost.h"

namespace tessivane::lists {

class AffiliationLevelPanel : public core::PanelBase {
 public:
  engine::Prefab maxLevelPopupPrefab;
  engine::Ref<core::PopupHost> popupHost;
  engine::Ref<engine::Image> emblemImage;
  engine::Ref<engine::RichText> nameLabel;
  engine::Ref<engine::RichText> pointsLabel;
  engine::Ref<engine::RichText> levelLabel;
  engine::Ref<engine::RichText> bonusLabel;
  engine::Ref<engine::RichText> nextLevelLabel;
  engine::Ref<engine::RichText> nextBonusLabel;
  engine::Ref<engine::RichText> costLabel;
  engine::Ref<engine::Button> upgradeButton;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::GameObject> confirmBox;
  engine::Ref<engine::RichText> confirmLabel;
  engine::Ref<engine::Button> confirmYesButton;
  engine::Ref<engine::Button> confirmNoButton;
  // Points to reach each level 1 to 10.
  std::map<int32_t, int32_t> levelCosts;

  AffiliationLevelPanel();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Show() override;

  void Refresh();
  void AskConfirm();
  engine::Task AffiliationLevelUpRequest();
  bool requestInFlight() const { return requestInFlight_; }

  ENGINE_MESSAGES(AffiliationLevelPanel, core::PanelBase, ENGINE_MESSAGE(Refresh), ENGINE_MESSAGE(AskConfirm))

 private:
  void Confirmed();
  void HandOver();
  engine::Ref<core::PlayerDataStore> subscribedStore_;
  bool requestInFlight_ = false;
};

}  // namespace tessivane::lists
