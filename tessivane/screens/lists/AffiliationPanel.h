#pragma once
// AffiliationPanel: the affiliation overview popup. For a member it shows the affiliation level, the
// points, the emblem and the level art, with buttons to the level popup, to an extra popup and to a
// detail sub-panel from which the player confirms leaving; for a player without one (the none text)
// a reduced view with only the extra button. It redraws on every player-data change while enabled.
//
// Leaving reports on the notice label, never through the message popup; after a success both stores
// refresh behind the loading overlay and the follow-up popup opens.
//
// Choices where the design is silent:
// - Without a player-data store the panel shows the reduced view with 0 points.
// - A second confirmation while a request is in flight sends nothing (the overlay also blocks input).

#include <string>
#include <vector>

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

class AffiliationPanel : public core::PanelBase {
 public:
  engine::Prefab afterActionPopupPrefab;
  engine::Prefab levelPopupPrefab;
  engine::Prefab maxLevelPopupPrefab;
  engine::Prefab extraPopupPrefab;  // optional
  engine::Ref<core::PopupHost> popupHost;
  engine::Ref<engine::RichText> levelLabel;
  engine::Ref<engine::RichText> pointsLabel;
  engine::Ref<engine::Image> emblemImage;
  engine::Ref<engine::Button> levelButton;
  engine::Ref<engine::Button> extraButton;
  engine::Ref<engine::Button> detailButton;
  engine::Ref<engine::Button> closeButton;
  std::vector<engine::Ref<engine::Image>> levelArtImages;
  engine::Ref<engine::GameObject> detailPanel;
  engine::Ref<engine::Image> detailEmblemImage;
  engine::Ref<engine::Button> detailActionButton;
  engine::Ref<engine::GameObject> confirmBox;
  engine::Ref<engine::RichText> confirmLabel;
  engine::Ref<engine::RichText> noticeLabel;
  engine::Ref<engine::Button> confirmYesButton;
  engine::Ref<engine::Button> confirmNoButton;
  engine::Coroutine noticeRoutine;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Show() override;

  void Refresh();
  void SetLevelArt(int affiliationLevel);
  void OpenLevelPopup();
  void OpenExtraPopup();
  void ShowDetail();
  void AskConfirm();
  void ShowNotice(const std::string& text);
  engine::Task AffiliationActionRequest();
  bool requestInFlight() const { return requestInFlight_; }

  ENGINE_MESSAGES(AffiliationPanel, core::PanelBase, ENGINE_MESSAGE(Refresh), ENGINE_MESSAGE(OpenLevelPopup),
                  ENGINE_MESSAGE(OpenExtraPopup), ENGINE_MESSAGE(ShowDetail), ENGINE_MESSAGE(AskConfirm))

 private:
  engine::Task HideNoticeLater();
  void Confirmed();
  engine::Ref<core::PlayerDataStore> subscribedStore_;
  bool requestInFlight_ = false;
};

}  // namespace tessivane::lists
