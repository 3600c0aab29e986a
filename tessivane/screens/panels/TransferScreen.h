#pragma once
// TransferScreen: the player sends part of the transferable balance to another player named by a
// numeric id. It shows the balance and the past transfers, takes the recipient's id and the amount
// (at least the minimum) in two integer-only fields, asks the server who the recipient is, and after
// the player confirms the amount, name and id in a box, posts the transfer, refreshes the player data,
// shows the new balance and reloads the history.
//
// The server decides: it takes the sender from the session and checks the amount and the recipient
// again. Its refusals arrive as reply codes shown as fixed texts. `busy` keeps a second recipient or
// transfer request from starting while one runs.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Prefab.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichInputField.h"
#include "tessivane/core/interface/PanelBase.h"
#include "tessivane/core/interface/PopupHost.h"

namespace tessivane::panels {

class TransferScreen : public core::PanelBase {
 public:
  engine::Ref<engine::RichText> balanceLabel;
  engine::Ref<engine::RichInputField> recipientInput;
  engine::Ref<engine::RichInputField> amountInput;
  engine::Ref<engine::Button> submitButton;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::GameObject> confirmBox;
  engine::Ref<engine::RichText> confirmAmountLabel;
  engine::Ref<engine::RichText> confirmNameLabel;
  engine::Ref<engine::RichText> confirmIdLabel;
  engine::Ref<engine::Button> confirmButton;
  engine::Ref<engine::Button> cancelButton;
  engine::Ref<engine::Transform> historyParent;
  // A rich-text label on its root.
  engine::Prefab historyRowPrefab;
  engine::Ref<core::PopupHost> popupHost;
  std::string pendingName;
  int pendingRecipientId = 0;
  int pendingAmount = 0;
  bool busy = false;

  void Start() override;
  void OnDestroy() override;
  void Submit();
  void Confirm();
  engine::Task OpenRequest();
  engine::Task HistoryRequest();
  engine::Task RecipientRequest(int recipientId, int amount);
  engine::Task TransferRequest();
  static std::string FormatDate(std::string_view text);

  ENGINE_MESSAGES(TransferScreen, core::PanelBase, ENGINE_MESSAGE(Submit), ENGINE_MESSAGE(Confirm))

 private:
  void ClosePopupHost();
  void HideConfirmBox();
};

}  // namespace tessivane::panels
