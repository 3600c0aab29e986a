/*
 * Runs a transfer in two steps: a recipient look-up fills a confirmation box, and confirming that
 * box posts the transfer. Start wires the buttons and starts OpenRequest, which loads the balance
 * and then the history. Submit checks the inputs and starts RecipientRequest, which keeps its
 * result in pendingName, pendingRecipientId and pendingAmount. Confirm starts TransferRequest,
 * which sends those fields and not the inputs, so what the player saw in the box is what is
 * posted. Both requests hold busy while they run, so the buttons cannot change the pending fields
 * under a running transfer.
 */
#include "tessivane/screens/panels/TransferScreen.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/JsonError.h"
#include "engine/platform/TextTools.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/screens/panels/PanelFormats.h"
#include "tessivane/screens/panels/TransferProtocol.h"
#include "tessivane/screens/panels/TransferRecords.h"
#include "tessivane/screens/panels/TransferTexts.h"

namespace tessivane::panels {

using namespace engine;

namespace {

constexpr std::string_view kTransferIdPrefix = "ID: ";
constexpr std::string_view kTransferOpenErrorPrefix = "Connection failed: ";
// The confirmation's amount line: A + amount + B.
constexpr std::string_view kTransferConfirmTextA = "Send ";
// Ends without a space because the name goes into a label of its own; an amount shown as 250 gives
// "Send 250 tokens to". kTransferDoneTextD does end with one, since the name follows it in the
// same string.
constexpr std::string_view kTransferConfirmTextB = " tokens to";
// The success message: C + amount + D + name.
constexpr std::string_view kTransferDoneTextC = "Sent ";
constexpr std::string_view kTransferDoneTextD = " tokens to ";
// History row: date, 1, name, 2, id, 3, amount, 4.
constexpr std::string_view kTransferHistorySeparator1 = "  ";
constexpr std::string_view kTransferHistorySeparator2 = " (";
constexpr std::string_view kTransferHistorySeparator3 = ")  ";
constexpr std::string_view kTransferHistorySeparator4 = "";
// Follows the success message once the store has the new balance.
constexpr std::string_view kTransferNewBalanceText = ". Your balance is now ";

void Message(std::string_view text) { core::AppOverlay::ShowMessage(text, -1); }

// A whole 32-bit number, blanks around it and a sign allowed; none for anything else.
std::optional<int> ParseWhole(std::string_view text) {
  // from_chars skips no blanks and takes a minus but no plus, so both are dealt with first: " +250
  // " becomes "250".
  text = engine::Trim(text, " \t");
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  // Reaching the end matters as much as the error code: "12a" parses as 12 but stops at the "a",
  // and 2147483648 is out of range for an int. Both give none.
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

// The policy of the four requests: no overlay, no gate, the reply check, nothing logged or shown.
core::RequestPolicy TransferPolicy(std::string_view label) {
  core::RequestPolicy policy = core::QuietPolicy(label);
  policy.overlay = core::OverlayUse::None;
  policy.checkReply = false;  // Checked() below, which ends quietly on a text it cannot read
  policy.guarded = true;
  policy.logAddress = false;
  policy.logReply = false;
  return policy;
}

// Clears the flag however the routine ends (a reply the check cannot read ends it early).
struct BusyScope {
  bool& flag;
  explicit BusyScope(bool& busy) : flag(busy) { flag = true; }
  ~BusyScope() { flag = false; }
  // Not copyable, because a copy's destructor would clear the flag while the first scope still
  // needs it set.
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

// The request completed and the reply check passed. A reply the check cannot read ends the request
// as a failure, without the check's error leaving the routine.
bool Checked(const core::ServerRequestBase& request) {
  // These outcomes leave no reply worth checking. Other outcomes go on to the session's check, so
  // a true result does not promise a parsed reply; callers still test request.reply before using
  // it.
  if (request.outcome() == core::RequestOutcome::NotSent ||
      request.outcome() == core::RequestOutcome::TransportFailed)
    return false;
  // Without a session manager the reply cannot be checked, which counts as a failure.
  const auto& session = core::SessionManager::Instance;
  if (!session) return false;
  try {
    return session->CheckReply(request.replyText());
  } catch (const JsonError&) {
    return false;
  }
}

}  // namespace

// The confirmation box is hidden before the opening request starts, so it stays out of view until
// a recipient has been found. Each widget is optional: a missing one is skipped and the rest still
// work.
void TransferScreen::Start() {
  popupHost = core::PopupHost::FindFirst();
  if (submitButton) submitButton->onClick.AddListener(this, &TransferScreen::Submit);
  if (closeButton) closeButton->onClick.AddListener(this, &TransferScreen::ClosePopupHost);
  if (confirmButton) confirmButton->onClick.AddListener(this, &TransferScreen::Confirm);
  if (cancelButton) cancelButton->onClick.AddListener(this, &TransferScreen::HideConfirmBox);
  if (recipientInput) recipientInput->SetContentType(RichInputField::ContentType::IntegerNumber);
  if (amountInput) amountInput->SetContentType(RichInputField::ContentType::IntegerNumber);
  HideConfirmBox();
  StartCoroutine(OpenRequest());
}

// Each pair of target and method matches one added in Start; a listener added there needs its
// removal here.
void TransferScreen::OnDestroy() {
  if (submitButton) submitButton->onClick.RemoveListener(this, &TransferScreen::Submit);
  if (closeButton) closeButton->onClick.RemoveListener(this, &TransferScreen::ClosePopupHost);
  if (confirmButton) confirmButton->onClick.RemoveListener(this, &TransferScreen::Confirm);
  if (cancelButton) cancelButton->onClick.RemoveListener(this, &TransferScreen::HideConfirmBox);
}

void TransferScreen::ClosePopupHost() {
  if (popupHost) popupHost->Close();
}

void TransferScreen::HideConfirmBox() {
  if (confirmBox) confirmBox->SetActive(false);
}

std::string TransferScreen::FormatDate(std::string_view text) { return FormatServerDate(text); }

void TransferScreen::Submit() {
  if (busy) return;
  // A missing input field reads as empty text, so it ends in the same prompt as a blank one. The
  // recipient is asked for before the amount, and only one message is shown per press.
  const std::string recipientText = recipientInput ? recipientInput->text() : std::string();
  if (recipientText.empty()) {
    Message(kTransferEnterRecipientText);
    return;
  }
  const std::string amountText = amountInput ? amountInput->text() : std::string();
  if (amountText.empty()) {
    Message(kTransferEnterAmountText);
    return;
  }
  const std::optional<int> recipient = ParseWhole(recipientText);
  const std::optional<int> amount = ParseWhole(amountText);
  // Text that is not a whole 32-bit number ends the press without a message.
  if (!recipient || !amount) return;
  // The minimum itself is accepted: 100 goes on, while 99, 0 and negative amounts stop here.
  if (*amount < protocol::kTransferMinimum) {
    Message(kTransferBelowMinimumText);
    return;
  }
  StartCoroutine(RecipientRequest(*recipient, *amount));
}

void TransferScreen::Confirm() {
  // Tested before the box is hidden, so a press that is ignored leaves the box as it was.
  if (busy) return;
  HideConfirmBox();
  StartCoroutine(TransferRequest());
}

Task TransferScreen::OpenRequest() {
  // The server's address and its raw reply are no news to a player: the balance label shows what the
  // reply means.
  core::ServerRequest<TransferOpenReply> request(protocol::kTransferOpenPath, TransferPolicy("Transfer open"));
  Task send = request.Send();
  co_await std::move(send);
  // Handled ahead of Checked, which also returns false for a transport failure but says nothing
  // about it.
  if (request.outcome() == core::RequestOutcome::TransportFailed) {
    Message(std::string(kTransferOpenErrorPrefix) + request.error());
    co_return;
  }
  // An unreadable reply ends here quietly. Without this test it could fall through to the lines
  // below, which report a failed opening and close the popup host; those are meant for a reply
  // that does not report success.
  if (!Checked(request) || request.outcome() == core::RequestOutcome::Unreadable) co_return;
  if (request.reply && request.reply->success) {
    if (balanceLabel) balanceLabel->SetText(FormatAmount(request.reply->balance));
    Task history = HistoryRequest();
    co_await std::move(history);
    co_return;
  }
  Message(kTransferOpenFailedText);
  ClosePopupHost();
}

// Replaces the shown history with the server's current rows. The old rows are removed before the
// request is sent, so a failed request leaves the list empty and not out of date. Both OpenRequest
// and TransferRequest await it.
Task TransferScreen::HistoryRequest() {
  if (historyParent) {
    // The children are gathered first and destroyed afterwards, so the index loop does not depend
    // on when a destroyed row leaves its parent.
    std::vector<GameObject*> rows;
    for (int i = 0; i < historyParent->childCount(); ++i) rows.push_back(historyParent->GetChild(i)->gameObject());
    for (GameObject* row : rows) Destroy(row);
  }
  core::ServerRequest<TransferHistoryReply> request(protocol::kTransferHistoryPath,
                                                    TransferPolicy("Transfer history"));
  Task send = request.Send();
  co_await std::move(send);
  if (!Checked(request) || !request.reply || !request.reply->success) co_return;
  for (const TransferHistoryRow& row : request.reply->rows) {
    GameObject* clone = Instantiate(historyRowPrefab, historyParent.get());
    if (clone == nullptr) co_return;  // logged by Instantiate
    clone->SetActive(true);
    RichText* label = clone->GetComponent<RichText>();
    // A clone without a label stays in the list unfilled, and the loop goes on with the next row.
    if (!IsAlive(label)) continue;
    // A row for player Kim with id 42 reads as the date, two spaces, "Kim (42)", two spaces and
    // the formatted amount.
    label->SetText(FormatDate(row.date) + std::string(kTransferHistorySeparator1) + row.playerName +
                   std::string(kTransferHistorySeparator2) + std::to_string(row.playerId) +
                   std::string(kTransferHistorySeparator3) + FormatAmount(row.amount) +
                   std::string(kTransferHistorySeparator4));
  }
}

// Looks up the recipient and, if found, opens the confirmation box. The scope clears busy at each
// exit, which is what lets Confirm start the transfer once the box is open.
Task TransferScreen::RecipientRequest(int recipientId, int amount) {
  BusyScope scope(busy);
  core::ServerRequest<RecipientReply> request(protocol::kTransferRecipientPath,
                                              TransferPolicy("Transfer recipient"));
  request.AddField(protocol::kTransferRecipientField, recipientId);
  Task send = request.Send();
  co_await std::move(send);
  if (!Checked(request)) co_return;
  if (request.reply && request.reply->success) {
    const RecipientReply& reply = *request.reply;
    pendingName = reply.recipientName;
    // The id comes from the reply and not from the parameter, so the id shown and later posted is
    // the one the server answered with. The amount is the value parsed in Submit.
    pendingRecipientId = reply.recipientId;
    pendingAmount = amount;
    if (confirmAmountLabel)
      confirmAmountLabel->SetText(std::string(kTransferConfirmTextA) + FormatAmount(amount) +
                                  std::string(kTransferConfirmTextB));
    if (confirmNameLabel) confirmNameLabel->SetText(pendingName);
    if (confirmIdLabel)
      confirmIdLabel->SetText(std::string(kTransferIdPrefix) + std::to_string(pendingRecipientId));
    if (confirmBox) {
      confirmBox->SetActive(true);
      if (Canvas* canvas = confirmBox->GetComponentInChildren<Canvas>(true)) {
        // With its own sorting the box's canvas is placed by the layer and order set here.
        canvas->overrideSorting = true;
        canvas->SetSortingLayerName(std::string(kTransferSortingLayer));
        canvas->sortingOrder = 1;
      }
    }
    co_return;
  }
  // A missing reply gives an empty code, which matches none of the known ones and ends in the
  // general failure text.
  const std::string message = request.reply ? request.reply->message : std::string();
  if (message == protocol::kTransferUnknownPlayerCode) {
    Message(kTransferUnknownPlayerText);
  } else if (message == protocol::kRecipientSelfCode) {
    Message(kTransferRecipientSelfText);
  } else {
    Message(kTransferRecipientFailedText);
  }
}

// Posts the pending recipient and amount. busy stays set through the store refresh and the history
// reload, because both are awaited inside this routine; Submit and Confirm do nothing until they
// are done.
Task TransferScreen::TransferRequest() {
  BusyScope scope(busy);
  core::ServerRequest<TransferReply> request(protocol::kTransferSendPath, TransferPolicy("Transfer send"));
  request.AddField(protocol::kTransferRecipientField, pendingRecipientId);
  request.AddField(protocol::kTransferAmountField, pendingAmount);
  Task send = request.Send();
  co_await std::move(send);
  if (!Checked(request)) co_return;
  if (request.reply && request.reply->success) {
    const std::string done = std::string(kTransferDoneTextC) + FormatAmount(pendingAmount) +
                             std::string(kTransferDoneTextD) + pendingName;
    Message(done);
    // Success is reported before this refresh, so the player does not wait for it to learn that
    // the transfer went through. The later message repeats the text with the balance added.
    if (core::PlayerDataStore::Instance) {
      Task refresh = core::PlayerDataStore::Instance->RefreshRoutine();
      co_await std::move(refresh);
    }
    // Tested again because the store may have gone while the routine was suspended. The balance is
    // read from the store, not worked out by subtracting pendingAmount.
    if (core::PlayerDataStore::Instance) {
      const std::string balance = FormatAmount(core::PlayerDataStore::Instance->statC);
      if (balanceLabel) balanceLabel->SetText(balance);
      // The player is told what the transfer left, not only what it sent.
      Message(done + std::string(kTransferNewBalanceText) + balance);
    }
    // The inputs are emptied only after a success; a refused transfer leaves them for the player
    // to correct.
    if (recipientInput) recipientInput->SetText("");
    if (amountInput) amountInput->SetText("");
    Task history = HistoryRequest();
    co_await std::move(history);
    co_return;
  }
  const std::string message = request.reply ? request.reply->message : std::string();
  if (message == protocol::kTransferBalanceCode) {
    Message(kTransferBalanceText);
  } else if (message == protocol::kTransferMinimumCode) {
    Message(kTransferBelowMinimumText);
  } else if (message == protocol::kTransferUnknownPlayerCode) {
    Message(kTransferUnknownPlayerText);
  } else if (message == protocol::kTransferSelfCode) {
    Message(kTransferSelfText);
  } else {
    Message(kTransferFailedText);
  }
}

}  // namespace tessivane::panels
