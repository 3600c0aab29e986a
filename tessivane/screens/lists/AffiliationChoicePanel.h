#pragma once
// AffiliationChoicePanel: where the player looks at the five affiliation kinds one by one and joins
// one. It opens on an intro page; ShowChoices (wired by the scene) turns to the kind buttons. The
// choice request sends the kind, refreshes both stores behind the loading overlay and opens the
// follow-up popup whatever the server answered: the follow-up draws from the refreshed store, so a
// refused choice shows as no change. A transport failure is only logged.

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Prefab.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "tessivane/core/interface/PanelBase.h"
#include "tessivane/core/interface/PopupHost.h"

namespace tessivane::lists {

class AffiliationChoicePanel : public core::PanelBase {
 public:
  engine::Prefab afterChoicePopupPrefab;
  engine::Ref<core::PopupHost> popupHost;
  engine::Ref<engine::GameObject> introPage;
  engine::Ref<engine::GameObject> choicePage;
  engine::Ref<engine::Button> kindButton1;
  engine::Ref<engine::Button> kindButton2;
  engine::Ref<engine::Button> kindButton3;
  engine::Ref<engine::Button> kindButton4;
  engine::Ref<engine::Button> kindButton5;
  engine::Ref<engine::GameObject> kindHighlight1;
  engine::Ref<engine::GameObject> kindHighlight2;
  engine::Ref<engine::GameObject> kindHighlight3;
  engine::Ref<engine::GameObject> kindHighlight4;
  engine::Ref<engine::GameObject> kindHighlight5;
  engine::Ref<engine::GameObject> detailPanel;
  engine::Ref<engine::RichText> nameLabel;
  engine::Ref<engine::RichText> descriptionLabel;
  engine::Ref<engine::Button> chooseButton;
  engine::Ref<engine::GameObject> confirmBox;
  engine::Ref<engine::RichText> confirmLabel;
  engine::Ref<engine::Button> confirmYesButton;
  engine::Ref<engine::Button> confirmNoButton;
  std::optional<std::string> selectedKind;

  void Awake() override;
  void Show() override;

  void ShowChoices();
  void Select(const std::string& kind);
  void AskConfirm();
  // The kind's description; the empty text for a text that names no kind.
  static std::string Describe(const std::string& kind);
  engine::Task AffiliationChoiceRequest();

  ENGINE_MESSAGES(AffiliationChoicePanel, core::PanelBase, ENGINE_MESSAGE(ShowChoices), ENGINE_MESSAGE(AskConfirm))

 private:
  void Confirmed();
  bool requestInFlight_ = false;
};

}  // namespace tessivane::lists
