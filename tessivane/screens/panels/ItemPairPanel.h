#pragma once
// ItemPairPanel: offers two fixed items, each with its picture and hover text. The server says whether
// the player is eligible and what was claimed; the first item is claimed first, the second only after
// it, each after a confirmation. The status is asked for when the panel starts.
//
// Choices where the design is silent:
// - Confirming without a pending item sends nothing.
// - A reply that holds no record is a logged error and a popup; the view is redrawn from the flags
//   it had, so the buttons come back.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/json/JsonRecord.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/data/InfoAsset.h"
#include "tessivane/core/interface/PanelBase.h"
#include "tessivane/screens/panels/ItemPairProtocol.h"

namespace tessivane::panels {

// The reply also holds the item details under protocol::kItemPairDetailsMember (read as a tree).
struct ItemPairStatusReply {
  bool success = false;
  std::string message;
  int32_t status = 0;
  bool firstClaimed = false;
  bool secondClaimed = false;
};
ENGINE_JSON_RECORD(ItemPairStatusReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, core::protocol::kMessageMember),
                   ENGINE_JSON_FIELD(status, protocol::kItemPairStatusMember),
                   ENGINE_JSON_FIELD(firstClaimed, protocol::kItemPairFirstClaimedMember),
                   ENGINE_JSON_FIELD(secondClaimed, protocol::kItemPairSecondClaimedMember))

struct ItemPairClaimReply {
  bool success = false;
  std::string message;
  bool firstClaimed = false;
  bool secondClaimed = false;
};
ENGINE_JSON_RECORD(ItemPairClaimReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, core::protocol::kMessageMember),
                   ENGINE_JSON_FIELD(firstClaimed, protocol::kItemPairFirstClaimedMember),
                   ENGINE_JSON_FIELD(secondClaimed, protocol::kItemPairSecondClaimedMember))

class ItemPairPanel : public core::PanelBase {
 public:
  engine::Ref<engine::Component> firstEligibleMark;
  engine::Ref<engine::Component> firstIneligibleMark;
  engine::Ref<engine::Button> firstButton;
  engine::Ref<engine::GameObject> firstDoneMark;
  engine::Ref<engine::Image> firstImage;
  engine::Ref<engine::Component> secondEligibleMark;
  engine::Ref<engine::Component> secondIneligibleMark;
  engine::Ref<engine::Button> secondButton;
  engine::Ref<engine::GameObject> secondDoneMark;
  engine::Ref<engine::Image> secondImage;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::GameObject> confirmBox;
  engine::Ref<engine::RichText> confirmLabel;
  engine::Ref<engine::Button> confirmYesButton;
  engine::Ref<engine::Button> confirmNoButton;
  std::optional<std::string> pendingKey;
  bool eligible = false;
  bool firstClaimed = false;
  bool secondClaimed = false;
  engine::Ref<core::InfoAsset> firstItem;
  engine::Ref<core::InfoAsset> secondItem;

  void Start() override;

  void LoadItems();
  void UpdateView();
  void ShowItemDetails(const std::string& replyText);
  void AskConfirm(std::string_view key);
  void StartStatusRequest();
  engine::Task ItemPairStatusRequest();
  engine::Task ItemPairClaimRequest(std::string key);

  ENGINE_MESSAGES(ItemPairPanel, core::PanelBase, ENGINE_MESSAGE(LoadItems), ENGINE_MESSAGE(UpdateView),
                  ENGINE_MESSAGE(StartStatusRequest))
};

}  // namespace tessivane::panels
