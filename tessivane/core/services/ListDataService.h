#pragma once
// ListDataService: the persistent service through which the list screens talk to the server about
// listed players: a page of members with two lists of pending entries (kept as CurrentPage and
// announced with PageChanged), a choice on a pending entry, three one-field actions, a toggle, a
// detail query, a status query and two lookups. Every request hands its reply to the caller's
// callback; after a successful action the service fetches page 1 again (empty search), so every
// listening screen redraws, whatever page it showed.
//
// Requests run on the service's object, so they end even when the screen that asked is gone. A reply
// that passed the reply check reaches the callback whether or not it reports success. A transport
// failure (logged, except the toggle's), or a reply the client cannot read (logged), hands the
// callback none; a reply check that changes scene ends the request without a callback.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/net/WebForm.h"
#include "tessivane/core/services/ListRecords.h"

namespace tessivane::core {

// Each takes the reply record, or none; a callback may be empty.
using ListPageCallback = std::function<void(const ListPageReply* reply)>;
using ListActionCallback = std::function<void(const ListActionReply* reply)>;
using ListToggleCallback = std::function<void(const ListToggleReply* reply)>;
using ListedPlayerCallback = std::function<void(const ListedPlayerRecord* reply)>;
using ListStatusCallback = std::function<void(const ListStatusReply* reply)>;
using ListSearchCallback = std::function<void(const ListSearchReply* reply)>;

class ListDataService : public engine::MonoBehaviour {
 public:
  static inline engine::Ref<ListDataService> Instance;

  // The last page reply that passed the reply check, successful or not; none before the first.
  std::optional<ListPageReply> CurrentPage;
  // Raised each time CurrentPage was replaced, before the caller's callback runs.
  engine::Event<> PageChanged;

  void Awake() override;

  // Launchers start their routine on this object and return at once; they check no argument.
  void FetchPage(int32_t page, ListPageCallback callback, std::string searchText);
  void SendChoice(int32_t entryId, bool accept, ListActionCallback callback);
  void SendEntryActionA(int32_t id, ListActionCallback callback);
  void SendEntryActionB(int32_t id, ListActionCallback callback);
  void SendEntryActionC(int32_t id, ListActionCallback callback);
  void SendEntryToggle(int32_t id, ListToggleCallback callback);
  void FetchItemB(int32_t id, ListedPlayerCallback callback);
  void FetchItemC(int32_t id, ListStatusCallback callback);
  void SearchByNumber(int32_t number, ListSearchCallback callback);
  void SearchByText(std::string text, ListSearchCallback callback);

  // These return their routine unstarted; callers start it on Instance.
  // One field after the session field.
  engine::Task SendRequest(std::string endpointPath, std::string fieldName, std::string value,
                           ListActionCallback callback);
  // The form as prepared, session field included (SendChoice builds one).
  engine::Task PostForm(std::string endpointPath, engine::WebForm form, ListActionCallback callback);

 private:
  engine::Task FetchPageRoutine(int32_t page, ListPageCallback callback, std::string searchText);
};

}  // namespace tessivane::core
