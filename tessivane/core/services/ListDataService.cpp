/*
 * Turns each call of the list screens into one server request, run as a coroutine on the service's
 * object. All but the page fetch go through Exchange, which adds the fields, waits, hands the
 * reply to the callback and, for the calls that change something, starts a new page fetch.
 * FetchPageRoutine does its own exchange, because its reply must be stored in CurrentPage and
 * announced before the callback runs.
 */
#include "tessivane/core/services/ListDataService.h"

#include <utility>
#include <vector>

#include "engine/runtime/Coroutine.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/Singleton.h"
#include "tessivane/core/request/CallbackRequest.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/services/ListProtocol.h"

namespace tessivane::core {

namespace {

// Labels for ServicePolicy. The choice and actions A to C have none here, since SendRequest and
// PostForm pass the endpoint path as the label.
constexpr std::string_view kListPageLabel = "List page";
constexpr std::string_view kListToggleLabel = "List toggle";
constexpr std::string_view kListDetailLabel = "List detail";
constexpr std::string_view kListStatusLabel = "List status";
constexpr std::string_view kListNumberLookupLabel = "List number lookup";
constexpr std::string_view kListTextLookupLabel = "List text lookup";

using Fields = std::vector<std::pair<std::string, std::string>>;

// The protocol constants are string views, and std::string takes a view only through an explicit
// constructor, so the braced field lists below need this conversion.
std::string Text(std::string_view text) { return std::string(text); }

// One request whose reply goes to `callback`; an action (refetch) then asks for page 1 when the
// reply reports success. The callback runs first, so a screen can show its own result before the
// page arrives.
template <class Reply>
engine::Task Exchange(ListDataService* service, RequestPolicy policy, std::string path, Fields fields,
                      std::function<void(const Reply*)> callback, bool refetch) {
  ServerRequest<Reply> request(path, std::move(policy));
  for (const auto& [name, value] : fields) request.AddField(name, value);
  CallbackOutcome outcome = CallbackOutcome::None;
  engine::Task send = SendForCallback(&request, &outcome);
  co_await std::move(send);
  if (outcome == CallbackOutcome::Silent) co_return;
  // Only the Reply outcome may dereference the reply. The pointer leads into the local request, so
  // a callback must copy whatever it keeps beyond its own run.
  const Reply* reply = outcome == CallbackOutcome::Reply ? &*request.reply : nullptr;
  if (callback) callback(reply);
  // A reply with success false has reached the callback but starts no fetch. The fetch is a
  // coroutine of its own without a callback, so its result shows only through CurrentPage and
  // PageChanged.
  if (refetch && reply != nullptr && reply->success) service->FetchPage(1, nullptr, std::string());
}

}  // namespace

void ListDataService::Awake() { ClaimSingleton(this, Instance, Lifetime::Persistent); }

void ListDataService::FetchPage(int32_t page, ListPageCallback callback, std::string searchText) {
  StartCoroutine(FetchPageRoutine(page, std::move(callback), std::move(searchText)));
}

engine::Task ListDataService::FetchPageRoutine(int32_t page, ListPageCallback callback, std::string searchText) {
  ServerRequest<ListPageReply> request(protocol::kListPagePath, ServicePolicy(kListPageLabel));
  request.AddField(protocol::kPageField, page);
  if (!searchText.empty()) request.AddField(protocol::kSearchField, searchText);
  CallbackOutcome outcome = CallbackOutcome::None;
  engine::Task send = SendForCallback(&request, &outcome);
  co_await std::move(send);
  if (outcome == CallbackOutcome::Silent) co_return;
  if (outcome == CallbackOutcome::Reply) {
    // With outcome None the old page stays and no event is raised. The move leaves request.reply
    // without its content, so the callback below is given CurrentPage, which the next page reply
    // overwrites.
    CurrentPage = std::move(request.reply);
    PageChanged.Invoke();
  }
  if (callback) callback(outcome == CallbackOutcome::Reply ? &*CurrentPage : nullptr);
}

void ListDataService::SendChoice(int32_t entryId, bool accept, ListActionCallback callback) {
  engine::WebForm form;
  // Added here because PostForm turns off the policy's own session field. For entry 12 and accept
  // false, the fields after it are entryId=12 and choice=decline.
  AddSessionField(form);
  form.AddField(Text(protocol::kEntryIdField), entryId);
  form.AddField(Text(protocol::kChoiceField), Text(accept ? protocol::kAcceptText : protocol::kDeclineText));
  StartCoroutine(PostForm(Text(protocol::kListChoicePath), std::move(form), std::move(callback)));
}

void ListDataService::SendEntryActionA(int32_t id, ListActionCallback callback) {
  StartCoroutine(SendRequest(Text(protocol::kListActionAPath), Text(protocol::kIdField), std::to_string(id),
                             std::move(callback)));
}

// Takes the requestId of a pending entry, not its userId: with requestId 40 and userId 7 the field
// is entryId=40. Actions A and C send their id under kIdField.
void ListDataService::SendEntryActionB(int32_t id, ListActionCallback callback) {
  StartCoroutine(SendRequest(Text(protocol::kListActionBPath), Text(protocol::kEntryIdField), std::to_string(id),
                             std::move(callback)));
}

void ListDataService::SendEntryActionC(int32_t id, ListActionCallback callback) {
  StartCoroutine(SendRequest(Text(protocol::kListActionCPath), Text(protocol::kIdField), std::to_string(id),
                             std::move(callback)));
}

void ListDataService::SendEntryToggle(int32_t id, ListToggleCallback callback) {
  RequestPolicy policy = ServicePolicy(kListToggleLabel);
  // Its screen reports a lost connection from the callback; the log stays quiet.
  policy.logTransportFailure = false;
  StartCoroutine(Exchange<ListToggleReply>(this, std::move(policy), Text(protocol::kListTogglePath),
                                           {{Text(protocol::kToggleIdField), std::to_string(id)}},
                                           std::move(callback), true));
}

// Passes false for the refetch, as the status query and the lookups do: with true, each successful
// query would replace CurrentPage with page 1 and redraw the listening screens.
void ListDataService::FetchItemB(int32_t id, ListedPlayerCallback callback) {
  StartCoroutine(
      Exchange<ListedPlayerRecord>(this, ServicePolicy(kListDetailLabel), Text(protocol::kListDetailPath),
                                   {{Text(protocol::kIdField), std::to_string(id)}}, std::move(callback), false));
}

void ListDataService::FetchItemC(int32_t id, ListStatusCallback callback) {
  StartCoroutine(Exchange<ListStatusReply>(this, ServicePolicy(kListStatusLabel), Text(protocol::kListStatusPath),
                                           {{Text(protocol::kIdField), std::to_string(id)}}, std::move(callback),
                                           false));
}

void ListDataService::SearchByNumber(int32_t number, ListSearchCallback callback) {
  StartCoroutine(Exchange<ListSearchReply>(this, ServicePolicy(kListNumberLookupLabel),
                                           Text(protocol::kListNumberLookupPath),
                                           {{Text(protocol::kNumberField), std::to_string(number)}},
                                           std::move(callback), false));
}

// Sends the text even when it is empty, whereas FetchPage then leaves its search field out. The
// matches go to the callback only.
void ListDataService::SearchByText(std::string text, ListSearchCallback callback) {
  StartCoroutine(
      Exchange<ListSearchReply>(this, ServicePolicy(kListTextLookupLabel), Text(protocol::kListTextLookupPath),
                                {{Text(protocol::kLookupTextField), std::move(text)}}, std::move(callback), false));
}

engine::Task ListDataService::SendRequest(std::string endpointPath, std::string fieldName, std::string value,
                                          ListActionCallback callback) {
  // Needs a statement of its own: the order in which arguments are evaluated is not fixed, so
  // inside the call below the path could be moved away before the policy reads it.
  RequestPolicy policy = ServicePolicy(endpointPath);
  return Exchange<ListActionReply>(this, std::move(policy), std::move(endpointPath),
                                   {{std::move(fieldName), std::move(value)}}, std::move(callback), true);
}

engine::Task ListDataService::PostForm(std::string endpointPath, engine::WebForm form,
                                       ListActionCallback callback) {
  RequestPolicy policy = ServicePolicy(endpointPath);
  policy.sendSession = false;  // the prepared form carries it
  // Exchange takes its own list of the fields and adds them to a new request in the same order, so
  // the local form may end with this call.
  return Exchange<ListActionReply>(this, std::move(policy), std::move(endpointPath), form.fields(),
                                   std::move(callback), true);
}

}  // namespace tessivane::core
