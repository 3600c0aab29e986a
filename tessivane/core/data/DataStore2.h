#pragma once
// DataStore2: the second persistent store, refreshed after the player-data store: the details of the
// player-data store's keys and of every entry of its seven category lists, looked up by key.
//
// Its fetch waits for the player data to be loaded, or for a player-data fetch running in that frame
// or started later to end: after a failed player-data fetch it ends not loaded and raises nothing, so
// the refresh chains that await it go on. Started before any player-data fetch, it waits for one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/json/JsonNode.h"
#include "engine/json/JsonRecord.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/data/StoreProtocol.h"

namespace tessivane::core {

// One skill the player holds.
struct KeyDetail {
  std::string key;
  std::string text;     // one of the seven skill category texts
  int32_t numberA = 0;  // the required level
  // The skill's first, second and third values.
  int32_t numberB = 0;
  int32_t numberC = 0;
  int32_t flag = 0;  // 1: set (a special skill)
  int32_t numberD = 0;
};
ENGINE_JSON_RECORD(KeyDetail, key, text, numberA, numberB, numberC, flag, numberD)

// The catalogue's record of one item the player holds.
struct ItemDetail {
  std::string key;
  std::string category;  // the category text
  int32_t numberA = 0;   // the required level
  // An icon sprite key (displays, the battle's item frame) or a colour name.
  std::string colourName;
  std::string textA;  // the battle's use type
  int32_t numberB = 0;
  int32_t numberC = 0;
  std::string textB;
  int32_t numberD = 0;  // the item cards' bonus
  int32_t numberE = 0;
  int32_t numberF = 0;          // 1: the item can be used
  engine::JsonNode extraValue;  // kept, not read
};
ENGINE_JSON_RECORD(ItemDetail, key, category, numberA, colourName, textA, numberB, numberC, textB, numberD, numberE,
                   numberF, extraValue)

struct KeyDetailReply {
  bool success = false;
  std::optional<std::vector<KeyDetail>> items;
};
ENGINE_JSON_RECORD(KeyDetailReply, ENGINE_JSON_FIELD(success, protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(items, protocol::kItemsMember))

struct ItemDetailReply {
  std::optional<std::vector<ItemDetail>> items;
};
ENGINE_JSON_RECORD(ItemDetailReply, ENGINE_JSON_FIELD(items, protocol::kItemsMember))

class DataStore2 : public engine::MonoBehaviour {
 public:
  static inline engine::Ref<DataStore2> Instance;

  bool isLoaded = false;
  std::vector<KeyDetail> keyDetails;
  std::vector<ItemDetail> itemDetails;
  engine::Event<> Changed;

  void Awake() override;

  // Addresses of the two requests; empty (and an error in the log) without a configuration asset.
  std::string KeyDetailsUrl() const;
  std::string ItemDetailsUrl() const;

  // Starts a fetch on the store's own object (no session: an error, nothing).
  void Fetch();
  // A fetch to await; it ends when the fetch has ended. An error inside is logged here.
  engine::Task RefreshRoutine();
  // The item-detail request alone (the fetch's last step).
  engine::Task FetchItemDetails();

  // Exact (ordinal) key comparisons; the first match wins.
  const KeyDetail* FindKeyDetail(std::string_view key) const;
  const ItemDetail* FindEntry(std::string_view key) const;
  std::vector<ItemDetail> FindEntriesByCategory(std::string_view category) const;

 private:
  static engine::Task FetchRoutine(engine::Ref<DataStore2> store);
  static engine::Task ItemDetailsRoutine(engine::Ref<DataStore2> store);
};

}  // namespace tessivane::core
