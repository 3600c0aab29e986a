/*
 * Sends a typed code to the server and turns the answer into reward rows. Submit checks the input
 * and the session, switches the controls off and starts RedeemCodeRequest, which sorts the reply
 * into failure, expired session or success. On success it refreshes the stores, fills looksByKey
 * and then calls ShowRewards, because AddRewardRow looks up an item's look there. pendingMessage
 * carries the success text to CloseResult, which also brings the controls back.
 */
#include "tessivane/screens/panels/CodeRedeemPanel.h"

#include <utility>

#include "engine/platform/CharClass.h"
#include "engine/platform/Debug.h"
#include "tessivane/appearance/LayeredDisplayE.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/screens/panels/CodeRedeemProtocol.h"
#include "tessivane/screens/panels/CodeRedeemTexts.h"

namespace tessivane::panels {

using namespace engine;

namespace {

constexpr std::string_view kRedeemLabel = "CodeRedeemPanel";
constexpr std::string_view kRedeemNoSubmitError =
    "CodeRedeemPanel: the submit button is not set; the panel is off.";
constexpr std::string_view kRedeemNoCloseError =
    "CodeRedeemPanel: the close button is not set; results cannot close.";
constexpr std::string_view kRedeemNoInputError = "CodeRedeemPanel: the code input is not set.";
constexpr std::string_view kRedeemNoSessionServiceError = "CodeRedeemPanel: no session service; back to sign-in.";
constexpr std::string_view kRedeemEmptyReplyError = "CodeRedeemPanel: the reply is empty.";
constexpr std::string_view kRedeemUnreadableError = "CodeRedeemPanel: the reply cannot be read.";
constexpr std::string_view kRedeemNoRecordError = "CodeRedeemPanel: the reply holds no record.";
constexpr std::string_view kRedeemRefusedPrefix = "CodeRedeemPanel: refused: ";
constexpr std::string_view kRedeemNoRewardsWarning = "CodeRedeemPanel: redeemed, but the reply lists no rewards.";
constexpr std::string_view kRedeemDiagnosticPrefix = "CodeRedeemPanel: response ";
constexpr std::string_view kRedeemNoRowPrefabError = "CodeRedeemPanel: the reward row prefab is not set.";
constexpr std::string_view kRedeemNoRowParentError = "CodeRedeemPanel: the reward row parent is not set.";
constexpr std::string_view kRedeemNoDisplayError = "CodeRedeemPanel: the reward row has no display.";
constexpr std::string_view kRedeemRowsPrefix = "CodeRedeemPanel: reward rows added: ";

struct FailureWording {
  std::string_view marker;
  std::string_view text;
};
// Searched from the top, so the earliest entry wins if a message holds two markers.
constexpr FailureWording kFailureWordings[] = {
    {protocol::kCodeUnknownMarker, kCodeUnknownText},
    {protocol::kCodeUsedMarker, kCodeUsedText},
    {protocol::kCodeExpiredMarker, kCodeExpiredText},
};

// An empty message gives the general failure text, a known marker anywhere in it gives that
// entry's text, and anything else is shown as the server sent it. For example, "error CODE_USED"
// becomes "You have already used this code."
std::string RefusalText(const std::string& message) {
  if (message.empty()) return std::string(kRedeemFailureText);
  for (const FailureWording& wording : kFailureWordings)
    if (message.find(wording.marker) != std::string::npos) return std::string(wording.text);
  return message;
}

}  // namespace

// Without a submit button it stops before any listener is added or the result panel is hidden; the
// other references may be unset and are skipped.
void CodeRedeemPanel::Start() {
  if (!submitButton) {
    Debug::LogError(kRedeemNoSubmitError, this);
    return;
  }
  if (!closeButton) Debug::LogError(kRedeemNoCloseError, this);
  submitButton->onClick.AddListener(this, &CodeRedeemPanel::Submit);
  if (closeButton) closeButton->onClick.AddListener(this, &CodeRedeemPanel::CloseResult);
  if (resultPanel) resultPanel->SetActive(false);
  submitButton->SetInteractable(true);
  if (codeInput) codeInput->SetInteractable(true);
}

void CodeRedeemPanel::SetControlsInteractable(bool interactable) {
  if (submitButton) submitButton->SetInteractable(interactable);
  if (codeInput) codeInput->SetInteractable(interactable);
}

void CodeRedeemPanel::Submit() {
  if (!codeInput) {
    Debug::LogError(kRedeemNoInputError, this);
    return;
  }
  // Outer whitespace is dropped before the check, so a code of blanks counts as empty and " AB12 "
  // is sent as "AB12".
  std::string code = CharClass::Trim(codeInput->text());
  if (code.empty()) {
    ShowMessage(std::string(kRedeemEnterCodeText));
    return;
  }
  if (!core::SessionManager::Instance) {
    Debug::LogError(kRedeemNoSessionServiceError, this);
    ReturnToLogin();
    return;
  }
  if (core::SessionManager::Instance->sessionValue.empty()) {
    Debug::LogError(kRedeemNoSessionError, this);
    ReturnToLogin();
    return;
  }
  // Off before the request starts, so a second click cannot send the code again while the first is
  // under way.
  SetControlsInteractable(false);
  StartCoroutine(RedeemCodeRequest(std::move(code)));
}

void CodeRedeemPanel::ShowMessage(const std::string& text) { core::AppOverlay::ShowMessage(text, -1); }

// Falls back to the default scene name when the session service is missing, which is one of the
// cases in which Submit calls it.
void CodeRedeemPanel::ReturnToLogin() {
  const auto& session = core::SessionManager::Instance;
  core::AppOverlay::LoadSceneOrDirect(session ? session->expiredScene : std::string(core::kExpiredSceneDefault));
}

// Takes the code by value because the coroutine outlives Submit's local string. A path that stays
// on this panel must switch the controls back on or open the result; a path that leaves for
// another scene keeps them off.
Task CodeRedeemPanel::RedeemCodeRequest(std::string code) {
  core::RequestPolicy policy = core::ScreenPolicy(kRedeemLabel);
  policy.checkReply = false;  // the marker is checked here
  policy.reader = core::ReplyReader::Convert;
  policy.guarded = true;
  policy.requireSuccess = false;
  core::ServerRequest<RedeemCodeReply> request(protocol::kRedeemCodePath, policy);
  request.AddField(protocol::kCodeField, code);
  Task send = request.Send();
  co_await std::move(send);
  Debug::Log(std::string(kRedeemDiagnosticPrefix) + std::to_string(request.responseCode()) + " " +
                 core::ToString(request.outcome()),
             this);

  const auto failed = [this](std::string_view text) {
    ShowMessage(std::string(text));
    SetControlsInteractable(true);
  };
  switch (request.outcome()) {
    case core::RequestOutcome::TransportFailed:  // logged with the request's error text
      failed(kRedeemRequestFailedText);
      co_return;
    case core::RequestOutcome::NotSent:  // logged
      failed(kRedeemRequestFailedText);
      co_return;
    default:
      break;
  }
  const std::string& text = request.replyText();
  if (text.empty()) {
    Debug::LogError(kRedeemEmptyReplyError, this);
    failed(kRedeemNoReplyText);
    co_return;
  }
  // Must come before the unreadable check: an answer that does not parse but contains the marker
  // still has to lead to the expired scene.
  if (text.find(core::kSessionExpiredMessage) != std::string::npos) {
    Debug::LogWarning(kRedeemExpiredWarning, this);
    ReturnToLogin();
    co_return;
  }
  if (request.outcome() == core::RequestOutcome::Unreadable) {
    Debug::LogError(kRedeemUnreadableError, this);
    failed(kRedeemNoReplyText);
    co_return;
  }
  if (!request.reply) {
    Debug::LogError(kRedeemNoRecordError, this);
    failed(kRedeemNoReplyText);
    co_return;
  }
  RedeemCodeReply reply = std::move(*request.reply);
  // Catches a marker that the raw search misses, such as one written with JSON escapes that
  // matches only once decoded.
  if (reply.message == core::kSessionExpiredMessage) {
    ReturnToLogin();
    co_return;
  }
  if (!reply.success) {
    Debug::LogWarning(std::string(kRedeemRefusedPrefix) + reply.message, this);
    failed(RefusalText(reply.message));
    co_return;
  }

  Task refresh = core::RefreshStores(std::string(kRedeemLabel));
  co_await std::move(refresh);
  pendingMessage = std::string(kRedeemedText);
  // Looks from an earlier code must not dress the rows of this one. Entries without a key are
  // skipped, and for a repeated key the last look wins.
  looksByKey.clear();
  if (reply.looks) {
    for (appearance::RewardLook& look : *reply.looks)
      if (!look.key.empty()) looksByKey.insert_or_assign(look.key, std::move(look));
  }
  // With rewards, the submit button is hidden and the input stays off until CloseResult; without
  // them no result opens, so the controls return at once.
  if (reply.rewards) {
    ShowRewards(*reply.rewards);
    if (resultPanel) resultPanel->SetActive(true);
    if (submitButton) submitButton->gameObject()->SetActive(false);
    if (codeInput) codeInput->SetInteractable(false);
  } else {
    Debug::LogWarning(kRedeemNoRewardsWarning, this);
    ShowMessage(std::string(kRedeemedText));
    SetControlsInteractable(true);
  }
}

// Rebuilds the list from scratch: old rows go first, then currencies are added in fixed order,
// then items in reply order. Without a prefab or parent it logs and leaves existing rows alone.
void CodeRedeemPanel::ShowRewards(const RewardBundle& bundle) {
  if (!rewardRowPrefab || !rewardRowParent) {
    if (!rewardRowPrefab) Debug::LogError(kRedeemNoRowPrefabError, this);
    if (!rewardRowParent) Debug::LogError(kRedeemNoRowParentError, this);
    return;
  }
  // Counts down so that removing a child does not shift the index of one still to be visited.
  for (int i = rewardRowParent->childCount() - 1; i >= 0; --i)
    Object::Destroy(rewardRowParent->GetChild(i)->gameObject());
  int added = 0;
  if (bundle.currencies) {
    const CurrencyAmounts& amounts = *bundle.currencies;
    const std::pair<std::string_view, int32_t> currencies[] = {{protocol::kFirstCurrencyKey, amounts.first},
                                                               {protocol::kSecondCurrencyKey, amounts.second},
                                                               {protocol::kThirdCurrencyKey, amounts.third}};
    // Amounts of 100, 0 and 5 give two rows, for the first and third currency.
    for (const auto& [key, amount] : currencies) {
      if (amount <= 0) continue;
      AddRewardRow(protocol::kCurrencyKindText, key, amount);
      ++added;
    }
  }
  if (bundle.items) {
    for (const RewardRow& row : *bundle.items) {
      // Only the key is tested; an item with amount 0 still gets a row.
      if (row.key.empty()) continue;
      AddRewardRow(row.kind, row.key, row.amount);
      ++added;
    }
  }
  Debug::Log(std::string(kRedeemRowsPrefix) + std::to_string(added), this);
}

void CodeRedeemPanel::AddRewardRow(std::string_view kind, std::string_view key, int amount) {
  GameObject* row = Instantiate(rewardRowPrefab, rewardRowParent.get());
  auto* display = row != nullptr ? row->GetComponent<appearance::LayeredDisplayE>() : nullptr;
  if (display == nullptr) {
    Debug::LogError(kRedeemNoDisplayError, this);
    return;
  }
  if (kind == protocol::kCurrencyKindText) {
    display->ShowItem(key, amount);
    return;
  }
  // A missing look is passed as null. The pointer refers into looksByKey and is valid only until
  // the next successful code clears the map.
  const auto look = looksByKey.find(key);
  display->ApplyLook(kind, key, amount, look != looksByKey.end() ? &look->second : nullptr);
}

void CodeRedeemPanel::CloseResult() {
  if (resultPanel) resultPanel->SetActive(false);
  if (submitButton) {
    submitButton->gameObject()->SetActive(true);
    submitButton->SetInteractable(true);
  }
  if (codeInput) {
    codeInput->SetInteractable(true);
    codeInput->SetText("");
  }
  // Clearing the text after showing it keeps a later close from repeating it.
  if (!pendingMessage.empty()) {
    ShowMessage(pendingMessage);
    pendingMessage.clear();
  }
}

}  // namespace tessivane::panels
