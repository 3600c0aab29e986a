/*
 * Fetches the signed-in player's data in one request and copies the reply into the public fields.
 * Fetch starts the routine and returns, while RefreshRoutine awaits it and logs its errors; both
 * check the session first, clear isLoaded and run the same FetchRoutine. A successful reply goes
 * to Apply, which fills the fields, sets isLoaded and then raises the events. A failed fetch
 * leaves the earlier values standing with isLoaded false, so that flag tells current data from
 * old.
 */
#include "tessivane/core/data/PlayerDataStore.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/Singleton.h"
#include "tessivane/core/data/DataTexts.h"
#include "tessivane/core/data/StoreProtocol.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/request/SessionManager.h"

namespace tessivane::core {

namespace {

constexpr std::string_view kPlayerDataLabel = "PlayerData";
constexpr std::string_view kPlayerDataRefreshText = "PlayerData: refreshing.";
constexpr std::string_view kClaimsPrefix = "PlayerData: milestone claims ";
constexpr std::string_view kClaimsSeparator = ",";
constexpr std::string_view kMilestonePrefix = "PlayerData: milestone ";
constexpr std::size_t kMilestoneSlots = 6;

}  // namespace

using engine::Debug;

namespace {

// Counts a fetch routine from its start to its end on every path, so waiters can tell a fetch that
// ended (applied or failed) from one still running.
class FetchInFlight {
 public:
  FetchInFlight(engine::Ref<PlayerDataStore> store, int& inFlight, int& endFrame)
      : store_(store), inFlight_(inFlight), endFrame_(endFrame) {
    ++inFlight_;
  }
  ~FetchInFlight() {
    // The store may be destroyed during the await; the two references would then point into a dead
    // object, so nothing is written.
    if (!store_) return;
    --inFlight_;
    endFrame_ = engine::Time::frameCount();
  }
  FetchInFlight(const FetchInFlight&) = delete;
  FetchInFlight& operator=(const FetchInFlight&) = delete;

 private:
  engine::Ref<PlayerDataStore> store_;
  int& inFlight_;
  int& endFrame_;
};

std::vector<KeyGroup> DefaultKeyGroups() {
  std::vector<KeyGroup> groups;
  for (std::string_view name : kDefaultGroupNames) groups.push_back(KeyGroup{std::string(name), {}});
  return groups;
}

}  // namespace

void PlayerDataStore::Awake() { ClaimSingleton(this, Instance); }

std::string PlayerDataStore::FetchUrl() const { return ApiConfig::Url(protocol::kPlayerDataPath).value_or(""); }

void PlayerDataStore::Fetch() {
  // Leaves before isLoaded is cleared, so without a session, data applied earlier still counts as
  // loaded.
  if (!SessionManager::HasSession()) {
    Debug::LogError(kPlayerDataNoSessionError);
    return;
  }
  isLoaded = false;
  StartCoroutine(FetchRoutine(this));
}

engine::Task PlayerDataStore::RefreshRoutine() {
  // Held in the coroutine frame so that the catch below logs through this handle and not through a
  // raw this after the await.
  engine::Ref<PlayerDataStore> store(this);
  Debug::LogDebug(kPlayerDataRefreshText);
  if (!SessionManager::HasSession()) {
    Debug::LogError(kPlayerDataNoSessionError);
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

// Static, with the store passed by value: the frame keeps its own handle, which can be tested
// after the await. A failed request or a missing reply ends the routine without Apply.
engine::Task PlayerDataStore::FetchRoutine(engine::Ref<PlayerDataStore> store) {
  FetchInFlight inFlight(store, store->fetchesInFlight_, store->lastFetchEndFrame_);
  RequestPolicy policy = ScreenPolicy(kPlayerDataLabel);
  policy.overlay = OverlayUse::Required;
  policy.reader = ReplyReader::Convert;
  policy.guarded = true;
  ServerRequest<PlayerDataReply> request(protocol::kPlayerDataPath, std::move(policy));
  co_await request.Send();
  if (request.succeeded() && request.reply && store) store->Apply(*request.reply);
}

void PlayerDataStore::Apply(const PlayerDataReply& reply) {
  // Read before level is overwritten, since the rise test at the end needs both values. A first
  // reply taking level from 0 to 5 raises no ValueRaised; a later one from 5 to 7 raises it once
  // with (5, 7).
  const int oldLevel = level;
  userId = reply.userId;
  displayName = reply.displayName;
  variantText = reply.variantText;
  colourText = reply.colourText;
  listText = reply.listText;
  level = reply.level;
  levelProgress = reply.levelProgress;
  levelProgressTarget = reply.levelProgressTarget;
  stageNumber = reply.stageNumber;
  outfit1 = reply.outfit1;
  outfit2 = reply.outfit2;
  outfit3 = reply.outfit3;
  outfit4 = reply.outfit4;
  milestone = reply.milestone;
  // The six zeros stand in for a missing member; an empty list in the reply is kept empty.
  milestoneClaims = reply.milestoneClaims.value_or(std::vector<int32_t>(kMilestoneSlots, 0));
  std::string claims(kClaimsPrefix);
  for (std::size_t i = 0; i < milestoneClaims->size(); ++i)
    claims += (i == 0 ? "" : std::string(kClaimsSeparator)) + std::to_string((*milestoneClaims)[i]);
  Debug::LogDebug(claims);
  if (milestone) {
    std::string line = std::string(kMilestonePrefix) + milestone->title + " " + std::to_string(milestone->countA);
    if (milestone->entries) line += " " + std::to_string(milestone->entries->size());
    Debug::LogDebug(line);
  }
  flagA = reply.flagA;
  flagB = reply.flagB;
  extraValue = reply.extraValue;
  flagC = reply.flagC;
  // Text and value are both reset when the record is missing, so an affiliation from an earlier
  // reply does not linger.
  counterText = reply.counter ? reply.counter->text : std::string();
  counterValue = reply.counter ? reply.counter->value : 0;
  statA = reply.statA;
  statB = reply.statB;
  statC = reply.statC;
  statD = reply.statD;
  keyList = reply.keyList;
  selectedGroupName = reply.selectedGroupName.value_or(std::string(kDefaultGroupNames[0]));
  keyGroups = reply.keyGroups ? *reply.keyGroups : DefaultKeyGroups();
  categoryList1 = reply.categoryList1;
  categoryList2 = reply.categoryList2;
  categoryList3 = reply.categoryList3;
  categoryList4 = reply.categoryList4;
  categoryList5 = reply.categoryList5;
  categoryList6 = reply.categoryList6;
  categoryList7 = reply.categoryList7;
  numberE = reply.numberE;
  optionA = reply.optionA;
  optionB = reply.optionB;
  optionC = reply.optionC;
  firstVisitFlag = reply.firstVisitFlag;
  numberF = reply.numberF;
  textA = reply.textA;
  textB = reply.textB;
  textC = reply.textC;
  statusA = reply.statusA;
  statusB = reply.statusB;
  statusC = reply.statusC;
  statusD = reply.statusD;

  // Set after the fields and before the events, so handlers see complete data already marked as
  // loaded.
  isLoaded = true;
  Changed.Invoke();
  if (oldLevel > 0 && level > oldLevel) ValueRaised.Invoke(oldLevel, level);
}

float PlayerDataStore::LevelProgressRatio() const {
  // Keeps the division from a zero target; the result is not capped, so progress 150 of 100 gives
  // 1.5.
  if (levelProgressTarget <= 0) return 0.0f;
  return static_cast<float>(levelProgress) / static_cast<float>(levelProgressTarget);
}

int PlayerDataStore::LevelProgressRemaining() const {
  // 64-bit so extreme values from the server cannot overflow.
  const int64_t remaining = int64_t{levelProgressTarget} - int64_t{levelProgress};
  // Progress past the target gives 0: 100 - 130 is -30, which becomes 0, while 100 - 30 gives 70.
  // The upper cap keeps the cast within int.
  return remaining > 0 ? static_cast<int>(std::min<int64_t>(remaining, INT32_MAX)) : 0;
}

std::string PlayerDataStore::GetStatusText() const {
  // statusC is tested first and overrides statusA: with statusC 1 and statusD 0 the result is
  // kStatusText1 whatever statusA holds. statusB counts just when statusC is not 1 and statusA is
  // 1.
  if (statusC == 1) return std::string(statusD == 1 ? kStatusText2 : kStatusText1);
  if (statusA != 1) return std::string(kStatusText3);
  return std::string(statusB == 1 ? kStatusText4 : kStatusText5);
}

const std::vector<CategoryEntry>* PlayerDataStore::GetCategoryList(std::string_view categoryName) const {
  // The order has to match kCategoryTexts, because the index of the matching text picks the list;
  // more texts than these seven entries would index past the array.
  const std::vector<CategoryEntry>* lists[] = {&categoryList1, &categoryList2, &categoryList3, &categoryList4,
                                               &categoryList5, &categoryList6, &categoryList7};
  for (std::size_t i = 0; i < kCategoryTexts.size(); ++i)
    if (categoryName == kCategoryTexts[i]) return lists[i];
  if (categoryName == kCategory3SecondText) return &categoryList3;
  if (categoryName == kCategory4SecondText) return &categoryList4;
  return nullptr;
}

std::vector<CategoryEntry>* PlayerDataStore::GetCategoryList(std::string_view categoryName) {
  // std::as_const selects the const overload; without it this function would call itself
  // endlessly. The cast is allowed because this object is not const.
  return const_cast<std::vector<CategoryEntry>*>(std::as_const(*this).GetCategoryList(categoryName));
}

int PlayerDataStore::GetCategoryValue(std::string_view categoryName, std::string_view key) const {
  const std::vector<CategoryEntry>* list = GetCategoryList(categoryName);
  // An unknown category and a key not held both give 0, so callers cannot tell them apart. With
  // duplicate keys the first entry's amount is returned, not a sum.
  if (list == nullptr) return 0;
  for (const CategoryEntry& entry : *list)
    if (entry.key == key) return entry.amount;
  return 0;
}

std::vector<std::string> PlayerDataStore::GetCategoryKeys(std::string_view categoryName) const {
  std::vector<std::string> keys;
  if (const std::vector<CategoryEntry>* list = GetCategoryList(categoryName))
    for (const CategoryEntry& entry : *list) keys.push_back(entry.key);
  return keys;
}

}  // namespace tessivane::core
