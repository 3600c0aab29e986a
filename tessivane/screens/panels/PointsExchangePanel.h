#pragma once
// PointsExchangePanel: shows the affiliation points and the gem balance and offers five fixed
// exchanges of points for gems. The player selects one, asks, confirms the question, and the request
// sends its index; after a success both stores refresh and nothing is selected any more. The labels
// follow every player-data change while the panel is enabled.
//
// Errors show in the confirmation box in place of the question.
//
// Choices where the design is silent:
// - A second confirmation while an exchange is in flight sends nothing.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/json/JsonRecord.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/PanelBase.h"

namespace tessivane::panels {

struct ExchangeReply {
  bool success = false;
  std::string message;
};
ENGINE_JSON_RECORD(ExchangeReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, core::protocol::kMessageMember))

class PointsExchangePanel : public core::PanelBase {
 public:
  engine::Ref<engine::RichText> pointsLabel;
  engine::Ref<engine::RichText> balanceLabel;
  engine::Ref<engine::RichText> confirmLabel;
  std::vector<engine::Ref<engine::Button>> optionButtons;
  std::vector<engine::Ref<engine::GameObject>> optionHighlights;
  engine::Ref<engine::GameObject> confirmBox;
  engine::Ref<engine::Button> askButton;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> confirmYesButton;
  engine::Ref<engine::Button> confirmNoButton;
  int32_t selectedIndex = -1;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Show() override;

  void Refresh();
  void Select(int index);
  void AskConfirm();
  engine::Task ExchangeRequest();
  bool requestInFlight() const { return requestInFlight_; }

  // The question for an exchange index; the empty parts for an index outside the five.
  static std::string Question(int index);

  ENGINE_MESSAGES(PointsExchangePanel, core::PanelBase, ENGINE_MESSAGE(Refresh), ENGINE_MESSAGE(AskConfirm))

 private:
  void Unselect();
  engine::Ref<core::PlayerDataStore> subscribedStore_;
  bool requestInFlight_ = false;
};

}  // namespace tessivane::panels
