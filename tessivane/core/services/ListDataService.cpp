#include "tessivane/core/services/ListDataService.h"

#include <utility>
#include <vector>

#include "engine/runtime/Coroutine.h"
#include "tessivane/core/request/CallbackRequest.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/core/Singleton.h"

namespace tessivane::core {

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

std::string Text(std::string_view text) { return std::string(text); }

// One request whose reply goes to `callback`; an action (refetch) then asks for page 1 when the
// reply reports success. The callback runs first, so a screen can show its own result before the
// page arrives.
template <class Reply>
engine::Task Exchange(ListDataService* service, std::string label, std::string path, bool sendSession, Fields fields,
                      std::function<void(const Reply*)> callback, bool refetch) {
  RequestPolicy policy = CallbackPolicy(label);
  policy.sendSession = sendSession;
  ServerRequest<Reply> request(std::move(path), std::move(policy));
  for (auto& [name, value] : fields) request.AddField(std::move(name), std::move(value));
  CallbackOutcome outcome = CallbackOutcome::None;
  engine::Task send = SendForCallback(&request, &outcome);
  co_await std::move(send);
  if (outcome == CallbackOutcome::Silent) co_return;
  const Reply* reply = outcome == CallbackOutcome::Reply ? &*request.reply : nullptr;
  if (callback) callback(reply);
  if (refetch && reply != nullptr && reply->success) service->FetchPage(1, nullptr, std::string());
}

}  // namespace

void ListDataService::Awake() { ClaimSingleton(this, Instance, Lifetime::Persistent); }

void ListDataService::FetchPage(int32_t page, ListPageCallback callback, std::string searchText) {
  StartCoroutine(FetchPageRoutine(page, std::move(callback), std::move(searchText)));
}

engine::Task ListDataService::FetchPageRoutine(int32_t page, ListPageCallback callback, std::string searchText) {
  ServerRequest<ListPageReply> request(Text(protocol::kListPagePath), CallbackPolicy(kListPageLabel));
  request.AddField(Text(protocol::kPageField), page);
  if (!searchText.empty()) request.AddField(Text(protocol::kSearchField), std::move(searchText));
  CallbackOutcome outcome = CallbackOutcome::None;
  engine::Task send = SendForCallback(&request, &outcome);
  co_await std::move(send);
  if (outcome == CallbackOutcome::Silent) co_return;
  if (outcome == CallbackOutcome::Reply) {
    CurrentPage = std::move(request.reply);
    PageChanged.Invoke();
  }
  if (callback) callback(outcome == CallbackOutcome::Reply ? &*CurrentPage : nullptr);
}

void ListDataService::SendChoice(int32_t entryId, bool accept, ListActionCallback callback) {
  engine::WebForm form;
  form.AddField(Text(protocol::kSessionField), SessionManager::Instance ? SessionManager::Instance->sessionValue : "");
  form.AddField(Text(protocol::kEntryIdField), entryId);
  form.AddField(Text(protocol::kChoiceField), Text(accept ? protocol::kAcceptText : protocol::kDeclineText));
  StartCoroutine(PostForm(Text(protocol::kListChoicePath), std::move(form), std::move(callback)));
}

void ListDataService::SendEntryActionA(int32_t id, ListActionCallback callback) {
  StartCoroutine(SendRequest(Text(protocol::kListActionAPath), Text(protocol::kIdField), std::to_string(id),
                             std::move(callback)));
}

void ListDataService::SendEntryActionB(int32_t id, ListActionCallback callback) {
  StartCoroutine(SendRequest(Text(protocol::kListActionBPath), Text(protocol::kEntryIdField), std::to_string(id),
                             std::move(callback)));
}

void ListDataService::SendEntryActionC(int32_t id, ListActionCallback callback) {
  StartCoroutine(SendRequest(Text(protocol::kListActionCPath), Text(protocol::kIdField), std::to_string(id),
                             std::move(callback)));
}

void ListDataService::SendEntryToggle(int32_t id, ListToggleCallback callback) {
  StartCoroutine(Exchange<ListToggleReply>(this, Text(kListToggleLabel), Text(protocol::kListTogglePath), true,
                                           {{Text(protocol::kToggleIdField), std::to_string(id)}},
                                           std::move(callback), true));
}

void ListDataService::FetchItemB(int32_t id, ListedPlayerCallback callback) {
  StartCoroutine(Exchange<ListedPlayerRecord>(this, Text(kListDetailLabel), Text(protocol::kListDetailPath), true,
                                              {{Text(protocol::kIdField), std::to_string(id)}}, std::move(callback),
                                              false));
}

void ListDataService::FetchItemC(int32_t id, ListStatusCallback callback) {
  StartCoroutine(Exchange<ListStatusReply>(this, Text(kListStatusLabel), Text(protocol::kListStatusPath), true,
                                           {{Text(protocol::kIdField), std::to_string(id)}}, std::move(callback),
                                           false));
}

void ListDataService::SearchByNumber(int32_t number, ListSearchCallback callback) {
  StartCoroutine(Exchange<ListSearchReply>(this, Text(kListNumberLookupLabel), Text(protocol::kListNumberLookupPath),
                                           true, {{Text(protocol::kNumberField), std::to_string(number)}},
                                           std::move(callback), false));
}

void ListDataService::SearchByText(std::string text, ListSearchCallback callback) {
  StartCoroutine(Exchange<ListSearchReply>(this, Text(kListTextLookupLabel), Text(protocol::kListTextLookupPath),
                                           true, {{Text(protocol::kLookupTextField), std::move(text)}},
                                           std::move(callback), false));
}

engine::Task ListDataService::SendRequest(std::string endpointPath, std::string fieldName, std::string value,
                                          ListActionCallback callback) {
  std::string label = endpointPath;
  return Exchange<ListActionReply>(this, std::move(label), std::move(endpointPath), true,
                                   {{std::move(fieldName), std::move(value)}}, std::move(callback), true);
}

engine::Task ListDataService::PostForm(std::string endpointPath, engine::WebForm form, ListActionCallback callback) {
  std::string label = endpointPath;
  return Exchange<ListActionReply>(this, std::move(label), std::move(endpointPath), false, form.fields(),
                                   std::move(callback), true);
}

}  // namespace tessivane::core
