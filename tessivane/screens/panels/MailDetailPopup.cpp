/*
 * Shows one mail with its attachments and runs the claim, delete and mark-read requests for it.
 * Setup stores the mail in entry, indexes its looks, builds the attachment clones and wires the
 * buttons; an unread mail is reported as read at once. Each request first needs a session, then
 * checks whether the reply says that the session ended, and only then reads the result. Claim and
 * delete block their button while they run and show the loading overlay through a hold object.
 */
#include "tessivane/screens/panels/MailDetailPopup.h"

#include <string>
#include <utility>

#include "engine/json/JsonError.h"
#include "engine/json/JsonUtility.h"
#include "engine/platform/Debug.h"
#include "tessivane/appearance/LayeredDisplayB.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/interface/RequestGuards.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/screens/panels/MailDetailTexts.h"
#include "tessivane/screens/panels/MailProtocol.h"
#include "tessivane/screens/panels/MailboxScreen.h"
#include "tessivane/screens/panels/PanelFormats.h"
#include "tessivane/screens/panels/Protocol.h"

namespace tessivane::panels {

using namespace engine;

namespace {

constexpr std::string_view kMailLookKeySeparator = ":";
constexpr std::string_view kMailNoDisplayError = "Mail: the attachment prefab has no LayeredDisplayB.";
constexpr std::string_view kMailNoBackWarning = "Mail: no popup to go back to.";
constexpr std::string_view kMailNoBackText = "Closed the mail.";
constexpr std::string_view kMailDeletedText = "Mail deleted.";

void Message(std::string_view text) { core::AppOverlay::ShowMessage(text, -1); }

// Without a config the result is just the path.
std::string Url(std::string_view path) {
  const core::ApiConfig* config = core::ApiConfig::Instance();
  return (config != nullptr ? config->baseUrl : std::string()) + std::string(path);
}

void SetInteractable(const Ref<Button>& button, bool interactable) {
  if (button) button->SetInteractable(interactable);
}

// The policy of the three mail requests: the caller gates, shows the overlay, tests the session end
// and reports.
core::RequestPolicy MailPolicy(std::string_view label) {
  core::RequestPolicy policy = core::QuietPolicy(label);
  policy.overlay = core::OverlayUse::None;
  policy.checkReply = false;
  policy.guarded = true;
  policy.logAddress = false;
  policy.logReply = false;
  return policy;
}

// True when a reply came back, even one that could not be read. The callers therefore look for the
// session end first and test for Unreadable separately.
bool Completed(core::RequestOutcome outcome) {
  return outcome != core::RequestOutcome::NotSent && outcome != core::RequestOutcome::TransportFailed &&
         outcome != core::RequestOutcome::Pending;
}

}  // namespace

void MailDetailPopup::Show() {
  PanelBase::Show();
  // A host that is already set is kept. GoBack needs one to close this popup and open the previous
  // one.
  if (!popupHost) popupHost = core::PopupHost::FindFirst();
}

// Setup stores looks and AddAttachment finds them under this same key, so both must build it here:
// kind "hat" and key "h1" give "hat:h1".
std::string MailDetailPopup::LookKey(std::string_view kind, std::string_view key) {
  return std::string(kind) + std::string(kMailLookKeySeparator) + std::string(key);
}

void MailDetailPopup::Setup(const MailEntry& mail) {
  // Stored before BuildAttachments, which reads the claimed flag from it. Claim and Delete later
  // take the mail's id from it.
  entry = mail;
  if (titleLabel) titleLabel->SetText(mail.title);
  if (sentAtLabel) sentAtLabel->SetText(FormatSentAt(mail.sentAt));
  if (bodyLabel) bodyLabel->SetText(mail.body);
  // Hidden up front because BuildAttachments returns early for a mail without attachments and then
  // never touches this button.
  if (claimButton) claimButton->gameObject()->SetActive(false);
  // Looks of an earlier mail must go, and the new ones must be in place before the attachments are
  // built. Two looks with the same category and key leave the later one.
  lookIndex.clear();
  if (mail.itemLooks)
    for (const ItemLook& look : *mail.itemLooks) lookIndex[LookKey(look.category, look.key)] = look;
  BuildAttachments(mail.attachments);
  if (claimButton) {
    // Setup can run again for another mail; without the removal each run would add a handler and
    // one click would send several requests.
    claimButton->onClick.RemoveAllListeners();
    claimButton->onClick.AddListener(this, &MailDetailPopup::Claim);
  }
  if (deleteButton) {
    deleteButton->onClick.RemoveAllListeners();
    deleteButton->onClick.AddListener(this, &MailDetailPopup::Delete);
  }
  if (backButton) {
    backButton->onClick.RemoveAllListeners();
    backButton->onClick.AddListener(this, &MailDetailPopup::GoBack);
  }
  if (!mail.read) StartCoroutine(MarkReadRequest(mail.id));
}

void MailDetailPopup::BuildAttachments(const std::optional<MailAttachments>& attachments) {
  // Clones of the mail shown before are destroyed first, so attachments do not pile up over
  // repeated calls.
  for (const Ref<GameObject>& spawned : spawnedAttachments)
    if (spawned) Destroy(spawned.get());
  spawnedAttachments.clear();
  if (!attachments) {
    if (attachmentRow) attachmentRow->SetActive(false);
    return;
  }
  bool shown = false;
  if (attachments->currencies) {
    const MailCurrencies& c = *attachments->currencies;
    const int amounts[3] = {c.first, c.second, c.third};
    for (std::size_t i = 0; i < 3; ++i) {
      // Zero and negative amounts get no clone: amounts of 50, 0 and 3 show the first and third
      // currency.
      if (amounts[i] <= 0) continue;
      AddAttachment(protocol::kRewardCurrencyKind, protocol::kRewardCurrencyKeys[i], amounts[i]);
      shown = true;
    }
  }
  if (attachments->items) {
    for (const MailItem& item : *attachments->items) {
      AddAttachment(item.kind, item.key, item.amount);
      shown = true;
    }
  }
  if (attachmentRow) attachmentRow->SetActive(shown);
  // Claiming is offered only when something is attached and the mail is not claimed yet.
  if (claimButton) claimButton->gameObject()->SetActive(shown && !(entry && entry->claimed));
}

void MailDetailPopup::AddAttachment(std::string_view kind, std::string_view key, int amount) {
  GameObject* clone = Instantiate(attachmentPrefab, attachmentRow ? attachmentRow->transform() : nullptr);
  if (clone == nullptr) return;  // logged by Instantiate
  // Recorded before the display is checked, so that a clone without one is still destroyed by the
  // next build.
  spawnedAttachments.emplace_back(clone);
  auto* display = clone->GetComponent<appearance::LayeredDisplayB>();
  if (!IsAlive(display)) {
    Debug::LogError(kMailNoDisplayError, this);
    return;
  }
  if (kind == protocol::kRewardCurrencyKind) {
    display->ShowItem(key, amount);
    return;
  }
  // A missing look is allowed and goes on as a null pointer. Currencies never get this far, as
  // they are shown by key and amount alone.
  auto look = lookIndex.find(LookKey(kind, key));
  display->ApplyLook(kind, key, amount, look != lookIndex.end() ? &look->second : nullptr);
}

void MailDetailPopup::Claim() {
  if (entry) StartCoroutine(ClaimRequest(entry->id));
}

void MailDetailPopup::Delete() {
  if (entry) StartCoroutine(DeleteRequest(entry->id));
}

void MailDetailPopup::GoBack() {
  // This popup is closed before the previous one is opened through the same host. Without a back
  // prefab the player gets a short text instead.
  if (popupHost) popupHost->Close();
  if (backPopupPrefab && popupHost) {
    popupHost->Open(backPopupPrefab);
    return;
  }
  Debug::LogWarning(kMailNoBackWarning, this);
  Message(kMailNoBackText);
}

std::string MailDetailPopup::MarkReadUrl() { return Url(protocol::kMailReadPath); }
std::string MailDetailPopup::ClaimUrl() { return Url(protocol::kMailClaimPath); }
std::string MailDetailPopup::DeleteUrl() { return Url(protocol::kMailDeletePath); }

bool MailDetailPopup::HandleSessionEnd(std::string_view text) {
  // The cheap text search spares most replies the parse. A hit is not enough, since the phrase
  // could stand elsewhere in the reply: the message member must equal it exactly. Unreadable JSON
  // counts as no session end, so the caller goes on with its own error handling.
  if (text.empty() || text.find(core::protocol::kSessionExpiredMessage) == std::string_view::npos) return false;
  std::optional<MailActionReply> reply;
  try {
    reply = JsonUtility::FromJson<MailActionReply>(text);
  } catch (const JsonError&) {
    return false;
  }
  if (!reply || reply->message != core::protocol::kSessionExpiredMessage) return false;
  LoadExpiryScene();
  return true;
}

void MailDetailPopup::LoadExpiryScene() { MailboxScreen::LoadExpiryScene(); }

std::string MailDetailPopup::FormatSentAt(std::string_view text) { return FormatServerDate(text); }

Task MailDetailPopup::ClaimRequest(int id) {
  if (!core::SessionManager::HasSession()) {
    LoadExpiryScene();
    co_return;
  }
  core::LoadingIndicatorHold loading;
  SetInteractable(claimButton, false);
  Message(kMailClaimingText);
  core::ServerRequest<MailActionReply> request(protocol::kMailClaimPath, MailPolicy("Mail claim"));
  request.AddField(protocol::kMailIdField, id);
  Task send = request.Send();
  co_await std::move(send);

  // Shared by the exits without a usable reply: the overlay goes first, then the button is given
  // back for another try.
  const auto failed = [&] {
    loading.Release();
    Message(kMailClaimFailedText);
    SetInteractable(claimButton, true);
  };
  if (!Completed(request.outcome())) {
    failed();
    co_return;
  }
  if (HandleSessionEnd(request.replyText())) co_return;
  if (request.outcome() == core::RequestOutcome::Unreadable || !request.reply) {
    failed();
    co_return;
  }
  const MailActionReply& reply = *request.reply;
  if (reply.success) {
    // The popup may have been set up with another mail during the request, so the flag is set only
    // if the ids still match.
    if (entry && entry->id == id) entry->claimed = true;
    if (claimButton) claimButton->gameObject()->SetActive(false);
    Message(kMailClaimedText);
    // The refreshes are awaited one after the other, and the overlay stays up until both are done.
    if (core::PlayerDataStore::Instance) {
      Task refresh = core::PlayerDataStore::Instance->RefreshRoutine();
      co_await std::move(refresh);
    }
    if (core::DataStore2::Instance) {
      Task refresh = core::DataStore2::Instance->RefreshRoutine();
      co_await std::move(refresh);
    }
    co_return;  // the hold hides the overlay
  }
  loading.Release();
  if (reply.message == core::protocol::kSessionExpiredMessage) {
    LoadExpiryScene();
    co_return;
  }
  Message(std::string(kMailClaimRefusedPrefix) +
          (reply.message.empty() ? std::string(kMailClaimRefusedFallback) : reply.message));
  SetInteractable(claimButton, true);
}

Task MailDetailPopup::DeleteRequest(int id) {
  if (!core::SessionManager::HasSession()) {
    LoadExpiryScene();
    co_return;
  }
  SetInteractable(deleteButton, false);
  // The results are kept outside the block below because the request ends with it. Closing the
  // block also drops the loading hold, so the overlay is released before any message, scene change
  // or GoBack.
  std::optional<MailActionReply> reply;
  core::RequestOutcome outcome = core::RequestOutcome::Pending;
  std::string replyText;
  {
    core::LoadingIndicatorHold loading;
    core::ServerRequest<MailActionReply> request(protocol::kMailDeletePath, MailPolicy("Mail delete"));
    request.AddField(protocol::kMailIdField, id);
    Task send = request.Send();
    co_await std::move(send);
    outcome = request.outcome();
    replyText = request.replyText();
    reply = std::move(request.reply);
  }
  SetInteractable(deleteButton, true);
  if (!Completed(outcome)) {
    Message(kMailDeleteFailedText);
    co_return;
  }
  if (HandleSessionEnd(replyText)) co_return;
  if (outcome == core::RequestOutcome::Unreadable || !reply) {
    Message(kMailDeleteFailedText);
    co_return;
  }
  if (reply->message == core::protocol::kSessionExpiredMessage) {
    LoadExpiryScene();
    co_return;
  }
  // Success leaves the popup through GoBack; a refusal keeps it open with the button usable again.
  // An empty server message is replaced by a fixed text in both cases.
  if (reply->success) {
    Message(reply->message.empty() ? kMailDeletedText : std::string_view(reply->message));
    GoBack();
    co_return;
  }
  Message(reply->message.empty() ? kMailDeleteFailedText : std::string_view(reply->message));
}

Task MailDetailPopup::MarkReadRequest(int id) {
  if (!core::SessionManager::HasSession()) {
    LoadExpiryScene();
    co_return;
  }
  core::ServerRequest<MailActionReply> request(protocol::kMailReadPath, MailPolicy("Mail read"));
  request.AddField(protocol::kMailIdField, id);
  Task send = request.Send();
  co_await std::move(send);
  // Runs in the background without overlay or messages: a failed mark-read is not shown to the
  // player, and only an ended session has an effect.
  if (Completed(request.outcome())) HandleSessionEnd(request.replyText());
}

}  // namespace tessivane::panels
