/*
 * Loads one page of mails from the server and turns it into rows, badge animations and page
 * buttons. Show and ChangePage set `page` and start LoadPage, which ends either in BuildRows or in
 * leaving for the expiry scene. BuildRows draws purely from `entries`, `page` and `pageCount`, so
 * LoadPage has to settle those before calling it. Running wobbles are kept in `badgeAnimations` by
 * row, so that they can be stopped before the row is destroyed.
 */
#include "tessivane/screens/panels/MailboxScreen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/json/JsonConvert.h"
#include "engine/json/JsonError.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/screens/panels/MailDetailPopup.h"
#include "tessivane/screens/panels/MailProtocol.h"
#include "tessivane/screens/panels/MailboxTexts.h"
#include "tessivane/screens/panels/PanelFormats.h"

namespace tessivane::panels {

using namespace engine;

namespace {

constexpr std::string_view kMailboxLabel = "Mailbox";
// Page indicator: page, then page count (the rank header's progress format).
constexpr std::string_view kMailPageFormat = "{} / {}";
constexpr std::string_view kMailboxNoSessionWarning = "Mailbox: no session; leaving for the sign-in.";
constexpr std::string_view kMailboxExpiredWarning = "Mailbox: the session has ended.";
constexpr std::string_view kMailboxTransportPrefix = "Mailbox: request failed: ";
constexpr std::string_view kMailboxUnreadablePrefix = "Mailbox: reply unreadable: ";
constexpr std::string_view kMailboxRefusedPrefix = "Mailbox: refused: ";
constexpr std::string_view kMailboxNoDetailError = "Mailbox: the detail popup has no MailDetailPopup.";
constexpr std::string_view kMailboxNoDetailText = "This mail cannot be opened.";
// Wobble of a badge that wants attention: degrees and angular speed of the tilt, depth and speed of
// the pulse.
constexpr float kBadgeTiltDegrees = 12.0f;
// Radians per second, since the product goes straight into std::sin: 18 gives about 2.9 swings a
// second, while the pulse's 3.5 takes about 1.8 seconds a cycle.
constexpr float kBadgeTiltSpeed = 18.0f;
// A fraction of the starting scale: the badge moves between 0.92 and 1.08 times its size.
constexpr float kBadgePulseDepth = 0.08f;
constexpr float kBadgePulseSpeed = 3.5f;

void Message(std::string_view text) { core::AppOverlay::ShowMessage(text, -1); }

// Gives null when the child or its label is missing, so BuildRows can leave out a part that the
// row prefab lacks.
RichText* ChildLabel(GameObject* row, std::string_view path) {
  Transform* child = row->transform()->Find(path);
  if (!IsAlive(child)) return nullptr;
  RichText* label = child->gameObject()->GetComponent<RichText>();
  return IsAlive(label) ? label : nullptr;
}

}  // namespace

// A host that is already assigned is kept; the search is only the fallback. The listeners added
// here are taken off again in OnDestroy with the same object and method.
void MailboxScreen::Awake() {
  PanelBase::Awake();
  if (!popupHost) popupHost = core::PopupHost::FindFirst();
  if (prevButton) prevButton->onClick.AddListener(this, &MailboxScreen::PreviousPage);
  if (nextButton) nextButton->onClick.AddListener(this, &MailboxScreen::NextPage);
}

void MailboxScreen::OnDestroy() {
  if (prevButton) prevButton->onClick.RemoveListener(this, &MailboxScreen::PreviousPage);
  if (nextButton) nextButton->onClick.RemoveListener(this, &MailboxScreen::NextPage);
}

void MailboxScreen::Show() {
  PanelBase::Show();
  page = 1;
  StartCoroutine(LoadPage());
}

// Clamps to 1..pageCount and sends a request only when the page really changes. On page 3 of 3 a
// delta of 1 gives 4, is clamped to 3, equals `page` and ends here.
void MailboxScreen::ChangePage(int delta) {
  int next = page + delta;
  if (next <= 0) {
    next = 1;
  } else if (next > pageCount) {
    next = pageCount;
  }
  if (next == page) return;
  page = next;
  StartCoroutine(LoadPage());
}

void MailboxScreen::ClosePopup() {
  if (popupHost) popupHost->Close();
}

std::string MailboxScreen::ListUrl() {
  const core::ApiConfig* config = core::ApiConfig::Instance();
  return (config != nullptr ? config->baseUrl : std::string()) + std::string(protocol::kMailListPath);
}

Task MailboxScreen::LoadPage() {
  // Tested before the request is built, so nothing is sent without a session.
  if (!core::SessionManager::HasSession()) {
    Debug::LogWarning(kMailboxNoSessionWarning, this);
    LoadExpiryScene();
    co_return;
  }
  core::RequestPolicy policy = core::QuietPolicy(kMailboxLabel);
  policy.checkReply = false;  // the reply is tested for the session-end text instead
  policy.reader = core::ReplyReader::Convert;
  policy.guarded = true;
  core::ServerRequest<MailPageReply> request(protocol::kMailListPath, policy);
  request.AddField(core::protocol::kPageField, page);
  // The request lives in this coroutine's frame, so it outlasts the wait and its outcome can be
  // read afterwards.
  Task send = request.Send();
  co_await std::move(send);

  switch (request.outcome()) {
    case core::RequestOutcome::Succeeded:
      break;
    case core::RequestOutcome::Unreadable: {
      std::string why = "unreadable";
      // The text is parsed a second time only to get the parser's message for the log; the result
      // is dropped.
      try {
        JsonConvert::DeserializeObject<MailPageReply>(request.replyText());
      } catch (const JsonError& error) {
        why = error.what();
      }
      Debug::LogError(std::string(kMailboxUnreadablePrefix) + why, this);
      entries.clear();
      Message(kMailboxUnreadableText);
      BuildRows();
      co_return;
    }
    default:  // not sent (the request logged why) or the transport failed
      if (request.outcome() == core::RequestOutcome::TransportFailed)
        Debug::LogError(std::string(kMailboxTransportPrefix) + request.error(), this);
      // With `entries` cleared first, BuildRows takes its empty branch, which removes the old rows
      // and hides both page buttons.
      entries.clear();
      Message(kMailboxLoadFailedText);
      BuildRows();
      co_return;
  }

  if (request.reply && request.reply->success) {
    MailPageReply& reply = *request.reply;
    // A successful reply without `entries` counts as an empty page.
    entries = reply.entries ? std::move(*reply.entries) : std::vector<MailEntry>();
    // Keeps ChangePage's upper bound at 1 or more. A reply with 0 pages would otherwise let the
    // next button clamp page 1 down to 0.
    pageCount = std::max(1, reply.totalPages);
    // The server's page number replaces the requested one.
    page = reply.page;
    BuildRows();
    co_return;
  }
  const std::string message = request.reply ? request.reply->message : std::string();
  // Has to come before the general refusal below, which would show the text as a message and keep
  // the player on this screen.
  if (request.reply && message == core::protocol::kSessionExpiredMessage) {
    Debug::LogWarning(kMailboxExpiredWarning, this);
    LoadExpiryScene();
    co_return;
  }
  entries.clear();
  Debug::LogWarning(std::string(kMailboxRefusedPrefix) + message, this);
  Message(message.empty() ? kMailboxLoadFailedText : std::string_view(message));
  BuildRows();
}

void MailboxScreen::BuildRows() {
  if (rowParent) {
    // The rows are collected before any is destroyed, so the index loop never runs over a child
    // list that is changing.
    std::vector<GameObject*> rows;
    for (int i = 0; i < rowParent->childCount(); ++i) rows.push_back(rowParent->GetChild(i)->gameObject());
    for (GameObject* row : rows) {
      StopRowBadge(row);
      Destroy(row);
    }
  }
  // No old key may survive: SetRowBadge would take a new row at a reused address for one that is
  // already animated and leave its badge still.
  badgeAnimations.clear();

  if (entries.empty()) {
    if (pageLabel) pageLabel->SetText(kMailboxEmptyText);
    if (prevButton) prevButton->gameObject()->SetActive(false);
    if (nextButton) nextButton->gameObject()->SetActive(false);
    return;
  }
  for (const MailEntry& mail : entries) {
    GameObject* row = Instantiate(rowPrefab, rowParent.get());
    if (row == nullptr) continue;  // logged by Instantiate
    if (RichText* title = ChildLabel(row, kMailRowTitlePath)) title->SetText(mail.title);
    if (RichText* date = ChildLabel(row, kMailRowDatePath)) date->SetText(FormatSentAt(mail.sentAt));
    SetRowBadge(row, !mail.read || !mail.claimed);
    // The listener captures the mail by value, because the next load replaces `entries` while this
    // row may still be clicked.
    if (Button* button = row->GetComponent<Button>())
      button->onClick.AddListener(this, [this, mail] { OpenDetail(mail); });
  }
  const std::string pageText = std::to_string(page);
  const std::string countText = std::to_string(pageCount);
  if (pageLabel) pageLabel->SetText(core::FillPlaceholders(kMailPageFormat, {pageText, countText}));
  if (prevButton) prevButton->gameObject()->SetActive(page > 1);
  if (nextButton) nextButton->gameObject()->SetActive(page < pageCount);
}

void MailboxScreen::SetRowBadge(GameObject* row, bool animate) {
  if (!IsAlive(row)) return;
  Transform* badge = row->transform()->Find(kMailRowBadgePath);
  if (!IsAlive(badge)) return;
  if (!animate) {
    // The wobble stops first and the pose is reset after it, since a stopped coroutine leaves the
    // badge at its last tilt and scale.
    StopRowBadge(row);
    badge->SetLocalRotation(Quaternion::identity());
    badge->SetLocalScale({1, 1, 1});
    return;
  }
  // A second wobble on the same badge would take a tilted pose as its start, and both would write
  // the transform every frame.
  if (badgeAnimations.contains(row)) return;
  badgeAnimations[row] = StartCoroutine(RowBadgeWobble(Ref<Transform>(badge), Ref<GameObject>(row)));
}

// Does nothing for a row without an entry, so BuildRows can call it for each child it finds.
void MailboxScreen::StopRowBadge(GameObject* row) {
  auto found = badgeAnimations.find(row);
  if (found == badgeAnimations.end()) return;
  if (found->second.running()) StopCoroutine(found->second);
  badgeAnimations.erase(found);
}

// Each frame's pose is computed from the starting pose and the total time, not from the previous
// frame, so no error builds up. Both references are tested again after each wait because the row
// can be destroyed in between.
Task MailboxScreen::RowBadgeWobble(Ref<Transform> badge, Ref<GameObject> row) {
  if (!badge || !row) co_return;
  const Quaternion startRotation = badge->localRotation();
  const Vector3 startScale = badge->localScale();
  float elapsed = 0;
  while (row && badge) {
    elapsed += Time::unscaledDeltaTime();
    // At 0.087 s the sine's argument is about 1.57, so the tilt reaches its full 12 degrees.
    const float angle = kBadgeTiltDegrees * std::sin(kBadgeTiltSpeed * elapsed);
    badge->SetLocalRotation(startRotation * Quaternion::AngleAxis(angle, {0, 0, 1}));
    const float s = 1 + kBadgePulseDepth * std::sin(kBadgePulseSpeed * elapsed);
    badge->SetLocalScale(startScale * s);
    co_await NextFrame{};
  }
}

void MailboxScreen::OpenDetail(const MailEntry& mail) {
  if (!popupHost) return;
  // The mail goes to the opened instance, not to the prefab, so Setup can only follow Open.
  Ref<GameObject> opened = popupHost->Open(detailPopupPrefab);
  if (!opened) return;
  MailDetailPopup* detail = opened->GetComponent<MailDetailPopup>();
  if (!IsAlive(detail)) {
    Debug::LogError(kMailboxNoDetailError, this);
    Message(kMailboxNoDetailText);
    return;
  }
  detail->Setup(mail);
}

std::string MailboxScreen::FormatSentAt(std::string_view text) { return FormatServerDate(text); }

// Without a session manager the default scene name is used, so the player can leave in that case
// too.
void MailboxScreen::LoadExpiryScene() {
  const auto& session = core::SessionManager::Instance;
  core::AppOverlay::LoadSceneOrDirect(session ? session->expiredScene : std::string(core::kExpiredSceneDefault));
}

}  // namespace tessivane::panels
