#pragma once
// FeedService: the persistent service behind the message windows. It opens and removes one window (a
// row) per peer, at most maxOpenRows at once, sends the requests the windows need (a page of entries,
// a read notice, a new entry) and polls the unread counts every pollSeconds, announcing them with
// UnreadChanged.
//
// Choices:
// - Polling starts in Start and stops in OnDestroy. The first poll goes out at once; a poll sends
//   nothing while there is no session.
// - A row whose window was destroyed elsewhere (a scene change under a parent that does not survive)
//   is dropped when the peer is opened again, instead of expanding a dead window; the unread poll
//   treats it as closed.
// - The page and send replies hold private texts: their log lines give the size, never the text.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"
#include "tessivane/core/services/FeedRecords.h"
#include "tessivane/core/services/FeedScreen.h"

namespace tessivane::core {

// Open rows by peer id, kept in slots: a new row takes the slot freed most recently, else a new slot
// after the last; enumeration runs in slot order. (Rows A, B, C fill slots 1-3; opening D removes A
// and puts D in slot 1; opening E next removes D.)
class FeedRows {
 public:
  // The peer's window handle, or nullptr when the peer has no row.
  const engine::Ref<FeedScreen>* Find(int32_t peerId) const;
  bool Contains(int32_t peerId) const { return Find(peerId) != nullptr; }
  // Adds the peer's row, or replaces its window in place.
  void Insert(int32_t peerId, engine::Ref<FeedScreen> window);
  // The removed window, or none when the peer had no row.
  std::optional<engine::Ref<FeedScreen>> Erase(int32_t peerId);
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Peer ids in slot order.
  std::vector<int32_t> PeerIds() const;

 private:
  struct Slot {
    int32_t peerId = 0;
    engine::Ref<FeedScreen> window;
    bool used = false;
  };
  std::vector<Slot> slots_;
  std::vector<std::size_t> freed_;  // most recently freed last
  std::size_t count_ = 0;
};

using UnreadCounts = std::map<int32_t, int32_t>;
// Each takes the reply record, or none when the request failed; a callback may be empty.
using FeedPageCallback = std::function<void(const FeedPageReply* reply)>;
using FeedEmptyCallback = std::function<void(const FeedEmptyReply* reply)>;
using FeedSendCallback = std::function<void(const FeedSendReply* reply)>;
using FeedUnreadCallback = std::function<void(const FeedUnreadReply* reply)>;

class FeedService : public engine::MonoBehaviour {
 public:
  static inline engine::Ref<FeedService> Instance;

  // Set in the scene.
  engine::Prefab windowPrefab;  // carries a FeedScreen
  engine::Prefab bubblePrefab;  // carries a FeedBubble
  engine::Ref<engine::Transform> windowParent;
  int32_t maxOpenRows = 3;
  float windowRefreshSeconds = 5.0f;
  float pollSeconds = 15.0f;
  FeedRows rows;
  // The counts of the last successful poll, less the peers opened since.
  UnreadCounts unreadCounts;
  // Raised with unreadCounts after the counts changed.
  engine::Event<const UnreadCounts&> UnreadChanged;
  engine::Coroutine pollRoutine;
  engine::Prefab noticePrefab;  // a centred one-line notice (date lines)

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Opens the peer's row, or expands it when it is open.
  void AddRow(int32_t peerId, std::string peerName);
  // Destroys the peer's window, if open. The unread counts are not touched.
  void RemoveRow(int32_t peerId);
  void ClearRows();
  void EvictFirstRow();
  bool HasRow(int32_t peerId) const;
  // The peer's count, or 0.
  int32_t GetUnread(int32_t peerId) const;

  // The requests start their routines on this object and return at once.
  // A page of entries: the latest (both ids 0), those after afterId, or the page before beforeId.
  void Fetch(int32_t peerId, int32_t afterId, int32_t beforeId, FeedPageCallback callback);
  void MarkRead(int32_t peerId, FeedEmptyCallback callback);
  void Send(int32_t peerId, std::string text, FeedSendCallback callback);
  void FetchUnread(FeedUnreadCallback callback);

  engine::Task FetchRoutine(int32_t peerId, int32_t afterId, int32_t beforeId, FeedPageCallback callback);
  engine::Task MarkReadRoutine(int32_t peerId, FeedEmptyCallback callback);
  engine::Task SendRoutine(int32_t peerId, std::string text, FeedSendCallback callback);
  engine::Task FetchUnreadRoutine(FeedUnreadCallback callback);

  void StartPolling();
  void StopPolling();
  engine::Task PollRoutine();

  float WindowRefreshSeconds() const { return windowRefreshSeconds; }
  const engine::Prefab& BubblePrefab() const { return bubblePrefab; }
  const engine::Prefab& NoticePrefab() const { return noticePrefab; }

 private:
  void ApplyUnread(const FeedUnreadReply& reply);
};

}  // namespace tessivane::core
