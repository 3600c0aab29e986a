/*
 * Keeps the open conversation windows and the unread counts, and carries the feed's requests to
 * the server. AddRow clones a window, which then calls back into Fetch, MarkRead and Send; each of
 * them starts a routine that owns its request until the end and passes the outcome to Deliver. A
 * separate loop asks for the unread counts, and ApplyUnread sets them against the open windows
 * before listeners are told. FeedRows holds the windows in reusable slots, so its ids come in slot
 * order.
 */
#include "tessivane/core/services/FeedService.h"

#include <string_view>
#include <utility>

#include "engine/platform/Debug.h"
#include "engine/platform/TextTools.h"
#include "engine/runtime/Coroutine.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/Singleton.h"
#include "tessivane/core/request/CallbackRequest.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/core/services/FeedProtocol.h"
#include "tessivane/core/services/ServiceTexts.h"

namespace tessivane::core {

namespace {

constexpr std::string_view kFeedPageLabel = "Feed page";
constexpr std::string_view kFeedReadLabel = "Feed read";
constexpr std::string_view kFeedSendLabel = "Feed send";
constexpr std::string_view kFeedUnreadLabel = "Feed unread";
// {0} the request's outcome, {1} the HTTP status, {2} the error text, {3} the address.
constexpr std::string_view kFeedPageResultFormat = "Feed page: result {0}, HTTP {1}, error '{2}', {3}";
constexpr std::string_view kFeedReplySizeSuffix = " bytes";
constexpr std::string_view kFeedNoWindowPrefabError = "Feed: the window prefab is not set or not registered.";

}  // namespace

using engine::Debug;

// --- FeedRows ---

const engine::Ref<FeedScreen>* FeedRows::Find(int32_t peerId) const {
  // The result points into the slot list, so it must not be kept across an Insert, which may move
  // the list. A row can be found although its window is already destroyed; callers test the Ref as
  // well.
  for (const Slot& slot : slots_)
    if (slot.used && slot.peerId == peerId) return &slot.window;
  return nullptr;
}

void FeedRows::Insert(int32_t peerId, engine::Ref<FeedScreen> window) {
  for (Slot& slot : slots_) {
    if (slot.used && slot.peerId == peerId) {
      // A peer has one slot at most: inserting it again replaces the window and leaves the count
      // alone.
      slot.window = std::move(window);
      return;
    }
  }
  Slot entry{peerId, std::move(window), true};
  // The slot freed last is filled first, and the list grows only when none is free. After opening
  // A, B, C and removing A, a new D takes the first slot, and PeerIds gives D, B, C.
  if (freed_.empty()) {
    slots_.push_back(std::move(entry));
  } else {
    slots_[freed_.back()] = std::move(entry);
    freed_.pop_back();
  }
  ++count_;
}

std::optional<engine::Ref<FeedScreen>> FeedRows::Erase(int32_t peerId) {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (!slot.used || slot.peerId != peerId) continue;
    engine::Ref<FeedScreen> window = std::move(slot.window);
    // The slot is reset but stays in the list, so the indexes held in freed_ remain valid.
    slot = Slot{};
    freed_.push_back(i);
    --count_;
    return window;
  }
  return std::nullopt;
}

std::vector<int32_t> FeedRows::PeerIds() const {
  std::vector<int32_t> ids;
  for (const Slot& slot : slots_)
    if (slot.used) ids.push_back(slot.peerId);
  return ids;
}

// --- FeedService ---

namespace {

template <class Reply, class Callback>
void Deliver(const Callback& callback, CallbackOutcome outcome, const ServerRequest<Reply>& request) {
  // A silent outcome ends without a call. Reply passes the record, and any other outcome passes
  // null, so callbacks have to test the pointer.
  if (!callback || outcome == CallbackOutcome::Silent) return;
  // The record belongs to the request, a local of the calling routine, so a callback must copy
  // what it wants to keep.
  callback(outcome == CallbackOutcome::Reply ? &*request.reply : nullptr);
}

}  // namespace

// The claim has to be made before Start, which polls only in the copy that Instance points to.
void FeedService::Awake() { ClaimSingleton(this, Instance, Lifetime::PersistentRoot); }

void FeedService::Start() {
  // A second copy is already on its way out.
  if (Instance.get() == this) StartPolling();
}

void FeedService::OnDestroy() { StopPolling(); }

void FeedService::AddRow(int32_t peerId, std::string peerName) {
  if (const engine::Ref<FeedScreen>* open = rows.Find(peerId)) {
    if (*open) {
      (*open)->ShowTextEntry();
      return;
    }
    // The row is left over from a window that was destroyed without RemoveRow. It is dropped so
    // that it does not count towards the limit below.
    rows.Erase(peerId);
  }
  // Room is made before the new window is added: with a limit of 3 and three rows open, one goes
  // and the new one becomes the third.
  if (static_cast<int32_t>(rows.size()) >= maxOpenRows) EvictFirstRow();

  engine::GameObject* clone = engine::Instantiate(windowPrefab, windowParent.get());
  if (clone == nullptr) {
    Debug::LogError(kFeedNoWindowPrefabError, this);
    return;
  }
  FeedScreen* window = clone->GetComponent<FeedScreen>();
  // The component may sit on the clone itself or on one of its children.
  if (window == nullptr) window = clone->GetComponentInChildren<FeedScreen>(true);
  if (window == nullptr) {
    Debug::LogError(kFeedNoFeedScreenError, this);
    engine::Object::Destroy(clone);
    return;
  }
  window->ShowEntry(peerId, std::move(peerName));
  // Reached only once the window exists, so a failed clone leaves no row behind.
  rows.Insert(peerId, window);

  if (auto count = unreadCounts.find(peerId); count != unreadCounts.end()) {
    // The window opens expanded and has just sent its read notice, so the count goes to 0 here
    // without waiting for the next unread poll.
    count->second = 0;
    UnreadChanged.Invoke(unreadCounts);
  }
}

void FeedService::RemoveRow(int32_t peerId) {
  // The row is taken out before its window is destroyed, so a lookup from here on no longer finds
  // it. An unknown peer changes nothing.
  std::optional<engine::Ref<FeedScreen>> window = rows.Erase(peerId);
  if (window && *window) engine::Object::Destroy((*window)->gameObject());
}

void FeedService::ClearRows() {
  // PeerIds returns a copy, so rows can be removed while the loop runs over it.
  for (int32_t peerId : rows.PeerIds()) RemoveRow(peerId);
}

void FeedService::EvictFirstRow() {
  const std::vector<int32_t> peers = rows.PeerIds();
  // The front is the lowest used slot, in the order that Insert describes.
  if (!peers.empty()) RemoveRow(peers.front());
}

bool FeedService::HasRow(int32_t peerId) const { return rows.Contains(peerId); }

int32_t FeedService::GetUnread(int32_t peerId) const {
  auto count = unreadCounts.find(peerId);
  return count == unreadCounts.end() ? 0 : count->second;
}

void FeedService::Fetch(int32_t peerId, int32_t afterId, int32_t beforeId, FeedPageCallback callback) {
  // The routine takes its arguments by value because it goes on after this call has returned.
  StartCoroutine(FetchRoutine(peerId, afterId, beforeId, std::move(callback)));
}

void FeedService::MarkRead(int32_t peerId, FeedEmptyCallback callback) {
  StartCoroutine(MarkReadRoutine(peerId, std::move(callback)));
}

void FeedService::Send(int32_t peerId, std::string text, FeedSendCallback callback) {
  StartCoroutine(SendRoutine(peerId, std::move(text), std::move(callback)));
}

void FeedService::FetchUnread(FeedUnreadCallback callback) {
  StartCoroutine(FetchUnreadRoutine(std::move(callback)));
}

engine::Task FeedService::FetchRoutine(int32_t peerId, int32_t afterId, int32_t beforeId,
                                       FeedPageCallback callback) {
  ServerRequest<FeedPageReply> request(protocol::kFeedPagePath, ServicePolicy(kFeedPageLabel));
  request.AddField(protocol::kPeerIdField, peerId);
  // An id of 0 means no bound, and its field is left out. Polls set afterId, older pages set
  // beforeId, and the opening page sets neither.
  if (afterId > 0) request.AddField(protocol::kAfterIdField, afterId);
  if (beforeId > 0) request.AddField(protocol::kBeforeIdField, beforeId);
  // At every completion, before anything can end the request, so the lines are there whatever follows.
  request.onCompleted = [](const ServerRequestBase& done, std::string_view downloaded) {
    Debug::Log(engine::FillIndexed(kFeedPageResultFormat,
                                   {engine::ToString(done.result()), std::to_string(done.responseCode()),
                                    done.error(), done.url()}));
    // Only the size of the reply is logged, since its body holds the players' private entries.
    Debug::Log(std::string(kFeedPageReplyPrefix) + std::to_string(downloaded.size()) +
               std::string(kFeedReplySizeSuffix));
  };
  CallbackOutcome outcome = CallbackOutcome::None;
  // Request and outcome are passed by pointer; both live in this routine's frame, which lasts
  // until the awaited send is done.
  engine::Task send = SendForCallback(&request, &outcome);
  co_await std::move(send);
  Deliver(callback, outcome, request);
}

engine::Task FeedService::MarkReadRoutine(int32_t peerId, FeedEmptyCallback callback) {
  ServerRequest<FeedEmptyReply> request(protocol::kFeedReadPath, ServicePolicy(kFeedReadLabel));
  request.AddField(protocol::kPeerIdField, peerId);
  CallbackOutcome outcome = CallbackOutcome::None;
  engine::Task send = SendForCallback(&request, &outcome);
  co_await std::move(send);
  Deliver(callback, outcome, request);
}

engine::Task FeedService::SendRoutine(int32_t peerId, std::string text, FeedSendCallback callback) {
  ServerRequest<FeedSendReply> request(protocol::kFeedSendPath, ServicePolicy(kFeedSendLabel));
  // The other requests name the peer through kPeerIdField; the send uses a different field.
  request.AddField(protocol::kRecipientIdField, peerId);
  request.AddField(protocol::kFeedTextField, std::move(text));
  CallbackOutcome outcome = CallbackOutcome::None;
  engine::Task send = SendForCallback(&request, &outcome);
  co_await std::move(send);
  if (outcome == CallbackOutcome::Reply)
    Debug::Log(std::string(kFeedSendReplyPrefix) + std::to_string(request.replyText().size()) +
               std::string(kFeedReplySizeSuffix));
  Deliver(callback, outcome, request);
}

engine::Task FeedService::FetchUnreadRoutine(FeedUnreadCallback callback) {
  ServerRequest<FeedUnreadReply> request(protocol::kFeedUnreadPath, ServicePolicy(kFeedUnreadLabel));
  CallbackOutcome outcome = CallbackOutcome::None;
  engine::Task send = SendForCallback(&request, &outcome);
  co_await std::move(send);
  // The counts are applied before the callback runs, so it already sees the new state through
  // GetUnread. The poll passes no callback and relies on this step alone.
  if (outcome == CallbackOutcome::Reply) ApplyUnread(*request.reply);
  Deliver(callback, outcome, request);
}

void FeedService::ApplyUnread(const FeedUnreadReply& reply) {
  // A missing list keeps the old counts, whereas an empty list goes on and clears them all.
  if (!reply.success || !reply.entries) return;
  unreadCounts.clear();
  for (const FeedUnreadEntry& entry : *reply.entries) {
    const engine::Ref<FeedScreen>* window = rows.Find(entry.peerId);
    // The player is looking at this conversation, so it gets no unread count. A collapsed window
    // does not skip its entry.
    if (window != nullptr && *window && (*window)->expanded) continue;
    unreadCounts[entry.peerId] = entry.count;
  }
  UnreadChanged.Invoke(unreadCounts);
}

void FeedService::StartPolling() {
  // Stopping first keeps a single loop running however often this is called.
  StopPolling();
  pollRoutine = StartCoroutine(PollRoutine());
}

void FeedService::StopPolling() {
  if (pollRoutine) StopCoroutine(pollRoutine);
  pollRoutine = {};
}

engine::Task FeedService::PollRoutine() {
  for (;;) {
    // The request is started and not awaited, so a slow reply does not hold up the loop. Without a
    // session the round is skipped and the next one checks again.
    if (SessionManager::HasSession()) FetchUnread(nullptr);
    co_await engine::WaitForSeconds(pollSeconds);
  }
}

}  // namespace tessivane::core
