#pragma once
// PlayerDataStore: the persistent store of the signed-in player's data as the server last reported
// it. One request fetches everything; every applied fetch raises Changed, and a level rise from a
// positive level raises ValueRaised (old, new) after it. Screens read the fields directly.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/json/JsonNode.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/data/PlayerDataRecords.h"

namespace tessivane::core {

inline constexpr std::array<std::string_view, 3> kDefaultGroupNames = {"Set 1", "Set 2", "Set 3"};

using PlayerDataChangedHandler = std::function<void()>;

class PlayerDataStore : public engine::MonoBehaviour {
 public:
  static inline engine::Ref<PlayerDataStore> Instance;

  // True once a fetch has been applied; false from the start of every fetch until it is applied
  // (and after a failed one).
  bool isLoaded = false;
  int32_t userId = 0;  // also the key of the player's cached picture
  std::string displayName;
  // The figure's look variant text and skin colour text (HTML colour), as the rig takes them.
  std::string variantText;
  std::string colourText;
  // The kinds the player has unlocked: bracketed, comma-separated, quoted texts.
  std::string listText;
  int32_t level = 0;
  int32_t levelProgress = 0;
  int32_t levelProgressTarget = 0;
  // Progress on the wheel screen: it shows its marker at index 6 minus this.
  int32_t stageNumber = 0;
  // The worn item keys in the rig's slot order (variant sprite, figure, animated A, animated B).
  std::string outfit1;
  std::string outfit2;
  std::string outfit3;
  std::string outfit4;
  std::optional<MilestoneRecord> milestone;
  // One value per milestone reward slot (six zeros when the reply has none); none before the first
  // applied fetch.
  std::optional<std::vector<int32_t>> milestoneClaims;
  int32_t flagA = 0;            // the account's special flag (the settings panel's account line follows it)
  int32_t flagB = 0;            // turns one menu screen's feature on
  engine::JsonNode extraValue;  // kept, not read
  int32_t flagC = 0;            // 1: the rank header shows its notice
  // The reply's counter record (empty text and 0 without one): the player's affiliation and its level;
  // a level above 9 opens the second popup.
  std::string counterText;
  int32_t counterValue = 0;
  // Balances: first, second, transferable, and the affiliation's points.
  int32_t statA = 0;
  int32_t statB = 0;
  int32_t statC = 0;
  int32_t statD = 0;
  // The keys of the player's skills; DataStore2 fetches their details.
  std::vector<std::string> keyList;
  // The skill set in use, by name, and the player's skill sets.
  std::string selectedGroupName{kDefaultGroupNames[0]};
  // The three default groups when the reply has none; none before the first applied fetch.
  std::optional<std::vector<KeyGroup>> keyGroups;
  // The held items per category, in kCategoryTexts order: costume, companion, aura, body, item (the
  // battle's items), emblem, banner. GetCategoryList finds one by its text.
  std::vector<CategoryEntry> categoryList1;
  std::vector<CategoryEntry> categoryList2;
  std::vector<CategoryEntry> categoryList3;
  std::vector<CategoryEntry> categoryList4;
  std::vector<CategoryEntry> categoryList5;
  std::vector<CategoryEntry> categoryList6;
  std::vector<CategoryEntry> categoryList7;
  int32_t numberE = 0;  // wheel spins left
  // The states of two timed actions (none: not reported); optionC has no reader.
  std::optional<int32_t> optionA;
  std::optional<int32_t> optionB;
  std::optional<int32_t> optionC;
  int32_t firstVisitFlag = 0;  // 0: a panel opener opens its deferred popup
  int32_t numberF = 0;         // the timed actions' counter
  // Two linked players' user ids as decimal text; textC has no reader.
  std::string textA;
  std::string textB;
  std::string textC;
  // Stage, stage branch, final stage, final-stage branch: GetStatusText turns them into a rank.
  int32_t statusA = 0;
  int32_t statusB = 0;
  int32_t statusC = 0;
  int32_t statusD = 0;

  engine::Event<> Changed;
  engine::Event<int, int> ValueRaised;

  void Awake() override;

  // The fetch's address; empty (and an error in the log) without a configuration asset.
  std::string FetchUrl() const;
  // Starts a fetch on the store's own object and returns at once (no session: an error, nothing).
  void Fetch();
  // A fetch to await; it ends when the fetch has ended, applied or failed. An error inside the fetch
  // is logged here and does not end the awaiting routine.
  engine::Task RefreshRoutine();
  // Fetch routines of this store that have started and not yet ended.
  int fetchesInFlight() const { return fetchesInFlight_; }
  // The frame in which a fetch routine of this store last ended, applied or failed; -1 before any.
  int lastFetchEndFrame() const { return lastFetchEndFrame_; }

  float LevelProgressRatio() const;
  int LevelProgressRemaining() const;
  std::string GetStatusText() const;
  // The list named by one of the nine category texts (exact), or none.
  std::vector<CategoryEntry>* GetCategoryList(std::string_view categoryName);
  const std::vector<CategoryEntry>* GetCategoryList(std::string_view categoryName) const;
  int GetCategoryValue(std::string_view categoryName, std::string_view key) const;
  std::vector<std::string> GetCategoryKeys(std::string_view categoryName) const;

 private:
  // Copies a reply into the fields and raises the events (the fetch's last step).
  void Apply(const PlayerDataReply& reply);
  static engine::Task FetchRoutine(engine::Ref<PlayerDataStore> store);
  int fetchesInFlight_ = 0;
  int lastFetchEndFrame_ = -1;
};

}  // namespace tessivane::core
