/*
 * Fills the key details and item details from two server requests and answers lookups on them from
 * memory. Fetch and RefreshRoutine both run FetchRoutine, which waits for PlayerDataStore, sends
 * its key list and then awaits ItemDetailsRoutine for the keys of the categories. Completion shows
 * in two steps: isLoaded turns true, then Changed is raised. The routines are static and hold a
 * Ref to the store, which they test again after waiting because the object may be gone by then.
 */
#include "tessivane/core/data/DataStore2.h"

#include <exception>

#include "engine/json/JsonConvert.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/Singleton.h"
#include "tessivane/core/data/DataTexts.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/data/StoreProtocol.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/request/SessionManager.h"

namespace tessivane::core {

namespace {

constexpr std::string_view kKeyDetailsLabel = "DataStore2 keys";
constexpr std::string_view kItemDetailsLabel = "DataStore2 items";
constexpr std::string_view kDataStore2StartText = "DataStore2: refreshing.";
constexpr std::string_view kDataStore2NoKeysText = "DataStore2: no keys; key details emptied.";
constexpr std::string_view kDataStore2NoItemsText = "DataStore2: no category entries; item details emptied.";
constexpr std::string_view kDataStore2CountPrefix = "DataStore2: ";
constexpr std::string_view kDataStore2KeySuffix = " key details";
constexpr std::string_view kDataStore2ItemSuffix = " item details";

}  // namespace

using engine::Debug;

void DataStore2::Awake() { ClaimSingleton(this, Instance); }

std::string DataStore2::KeyDetailsUrl() const { return ApiConfig::Url(protocol::kKeyDetailsPath).value_or(""); }
std::string DataStore2::ItemDetailsUrl() const { return ApiConfig::Url(protocol::kItemDetailsPath).value_or(""); }

void DataStore2::Fetch() {
  // Without a session nothing is touched: isLoaded and the details keep what an earlier fetch
  // left.
  if (!SessionManager::HasSession()) {
    Debug::LogError(kDataStore2NoSessionError);
    return;
  }
  // Cleared before the coroutine starts, so it stays false on each path that gives up early. The
  // old details stay readable until a reply replaces them.
  isLoaded = false;
  StartCoroutine(FetchRoutine(this));
}

engine::Task DataStore2::RefreshRoutine() {
  engine::Ref<DataStore2> store(this);
  if (!SessionManager::HasSession()) {
    Debug::LogError(kDataStore2NoSessionError);
    co_return;
  }
  isLoaded = false;
  try {
    engine::Task fetch = FetchRoutine(store);
    co_await std::move(fetch);
  } catch (const std::exception& error) {
    // NOTE: the awaiting routine (a screen's request) expects to go on after a failed fetch.
    Debug::LogException(error, store.get());
  }
}

engine::Task DataStore2::FetchItemDetails() { return ItemDetailsRoutine(this); }

engine::Task DataStore2::FetchRoutine(engine::Ref<DataStore2> store) {
  Debug::LogDebug(kDataStore2StartText);
  engine::Ref<PlayerDataStore> playerData = PlayerDataStore::Instance;
  if (!playerData) {
    Debug::LogError(kDataStore2NoPlayerDataError);
    co_return;
  }
  if (!playerData->isLoaded) {
    Debug::LogWarning(kDataStore2WaitWarning);
    // Until the data is loaded, or a player-data fetch that runs in this frame or starts later has
    // ended (or the store is gone). A fetch that ended earlier in this frame counts: that is the
    // refresh chain, which awaits the player-data refresh and then this one. No fetch running is not
    // enough: a screen may start this fetch in the same frame as the player data's, or before it.
    const int since = engine::Time::frameCount();
    // With since = 120, a player-data fetch that ended in frame 120 or 125 ends the wait, while
    // one that ended in frame 119 does not.
    auto playerDataSettled = [playerData, since] {
      return !playerData || playerData->isLoaded || playerData->lastFetchEndFrame() >= since;
    };
    co_await engine::WaitUntil(playerDataSettled);
    // The wait can end for three reasons, and only loaded data lets the fetch go on. Otherwise
    // isLoaded stays false and Changed is not raised.
    if (!playerData || !playerData->isLoaded) {
      Debug::LogWarning(kDataStore2PlayerDataFailed);
      co_return;
    }
  }
  if (!store) co_return;

  const std::vector<std::string> keys = playerData->keyList;
  // Having no keys is a valid result, not a failure: no request is sent and the store counts as
  // loaded.
  if (keys.empty()) {
    Debug::Log(kDataStore2NoKeysText);
    store->keyDetails.clear();
    store->isLoaded = true;
    // Raised after isLoaded is set, so a listener that checks the flag finds it true.
    store->Changed.Invoke();
    co_return;
  }

  RequestPolicy policy = ScreenPolicy(kKeyDetailsLabel);
  policy.overlay = OverlayUse::None;
  policy.reader = ReplyReader::Convert;
  policy.guarded = true;
  ServerRequest<KeyDetailReply> request(protocol::kKeyDetailsPath, std::move(policy));
  request.AddField(protocol::kKeysField, engine::JsonConvert::SerializeObject(keys));
  co_await request.Send();
  // A failed request leaves the previous key details in place and the store not loaded.
  if (!request.succeeded() || !store) co_return;
  store->keyDetails = request.reply->items.value_or(std::vector<KeyDetail>{});
  Debug::LogDebug(std::string(kDataStore2CountPrefix) + std::to_string(store->keyDetails.size()) +
                  std::string(kDataStore2KeySuffix));

  // This step hands back no result, so a failed item request still leaves the store loaded.
  engine::Task items = ItemDetailsRoutine(store);
  co_await std::move(items);
  if (!store) co_return;
  store->isLoaded = true;
  store->Changed.Invoke();
}

engine::Task DataStore2::ItemDetailsRoutine(engine::Ref<DataStore2> store) {
  std::vector<std::string> keys;
  if (engine::Ref<PlayerDataStore> playerData = PlayerDataStore::Instance) {
    for (std::string_view category : kCategoryTexts)
      for (std::string& key : playerData->GetCategoryKeys(category)) keys.push_back(std::move(key));
  } else {
    Debug::LogError(kDataStore2NoPlayerDataError);
  }
  // Reached with no category entries and also with no player-data store; both empty the item
  // details.
  if (keys.empty()) {
    if (store) store->itemDetails.clear();
    Debug::Log(kDataStore2NoItemsText);
    co_return;
  }

  RequestPolicy policy = ScreenPolicy(kItemDetailsLabel);
  policy.overlay = OverlayUse::None;
  policy.reader = ReplyReader::Convert;
  // The reply has no success flag: any record, or none, is the answer.
  policy.requireSuccess = false;
  ServerRequest<ItemDetailReply> request(protocol::kItemDetailsPath, std::move(policy));
  request.AddField(protocol::kItemKeysField, engine::JsonConvert::SerializeObject(keys));
  co_await request.Send();
  if (!store) co_return;
  // A transport failure empties the list, whereas the other failures, handled below, keep the
  // previous one.
  if (request.outcome() == RequestOutcome::TransportFailed) {
    store->itemDetails.clear();
    co_return;
  }
  if (!request.succeeded()) co_return;
  // The reply replaces the list rather than adding to it: three records after an earlier five
  // leave three. A missing list counts as empty.
  store->itemDetails = request.reply && request.reply->items ? *request.reply->items : std::vector<ItemDetail>{};
  Debug::LogDebug(std::string(kDataStore2CountPrefix) + std::to_string(store->itemDetails.size()) +
                  std::string(kDataStore2ItemSuffix));
}

// The pointer refers into keyDetails, so use it at once and don't keep it across a fetch, which
// may replace the vector. Null means no match.
const KeyDetail* DataStore2::FindKeyDetail(std::string_view key) const {
  for (const KeyDetail& detail : keyDetails)
    if (detail.key == key) return &detail;
  return nullptr;
}

const ItemDetail* DataStore2::FindEntry(std::string_view key) const {
  for (const ItemDetail& detail : itemDetails)
    if (detail.key == key) return &detail;
  return nullptr;
}

// Returns copies in list order, so the result outlives a later fetch; it is empty when nothing
// matches.
std::vector<ItemDetail> DataStore2::FindEntriesByCategory(std::string_view category) const {
  std::vector<ItemDetail> found;
  for (const ItemDetail& detail : itemDetails)
    if (detail.category == category) found.push_back(detail);
  return found;
}

}  // namespace tessivane::core
