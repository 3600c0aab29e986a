#include "sandbox/panels/ItemEndpoints.h"

#include <optional>
#include <string>

#include "engine/math/ColorUtility.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/panels/Protocol.h"

namespace sandbox {

namespace core = tessivane::core::protocol;
namespace panels = tessivane::panels::protocol;
using nlohmann::json;

namespace {

Reply Expired() {
  return Reply::Json({{core::kSuccessMember, false}, {core::kMessageMember, core::kSessionExpiredMessage}});
}

Reply Refused(std::string_view message) {
  return Reply::Json({{core::kSuccessMember, false}, {core::kMessageMember, message}});
}

Reply Accepted(std::string_view message) {
  return Reply::Json({{core::kSuccessMember, true}, {core::kMessageMember, message}});
}

int IntOf(const json& object, const char* member) {
  const auto value = object.find(member);
  return value != object.end() && value->is_number_integer() ? value->get<int>() : 0;
}

json* PlayerOf(const Request& request, Documents& documents, std::optional<Reply>& refusal) {
  const std::optional<std::string> user = SessionUser(request, documents);
  if (!user) {
    refusal = Expired();
    return nullptr;
  }
  auto players = documents.find(kCorePlayers);
  if (players == documents.end() || !players->second.contains(*user)) {
    refusal = Refused("unknown player");
    return nullptr;
  }
  return &players->second[*user];
}

// The wearable category's index in the category texts (0 to 3) and its worn-item member.
struct Wearable {
  int list;
  const char* outfit;
};
std::optional<Wearable> WearableOf(std::string_view type) {
  if (type == core::kCategoryTexts[0]) return Wearable{0, "outfit1"};
  if (type == core::kCategoryTexts[1]) return Wearable{1, "outfit3"};
  if (type == core::kCategoryTexts[2]) return Wearable{2, "outfit4"};
  if (type == core::kCategoryTexts[3]) return Wearable{3, "outfit2"};
  return std::nullopt;
}

int HeldCount(const json& player, int list, const std::string& item) {
  const auto held = player.find("categoryList" + std::to_string(list + 1));
  if (held == player.end() || !held->is_array()) return 0;
  for (const json& entry : *held)
    if (entry.is_object() && entry.value("key", std::string()) == item) return IntOf(entry, "amount");
  return 0;
}

const json* DetailOf(const Documents& documents, const std::string& item) {
  const auto details = documents.find(kCoreDetails);
  if (details == documents.end()) return nullptr;
  const auto items = details->second.find("items");
  if (items == details->second.end() || !items->is_object()) return nullptr;
  const auto found = items->find(item);
  return found == items->end() ? nullptr : &*found;
}

Reply Equip(const Request& request, Documents& documents) {
  std::optional<Reply> refusal;
  json* player = PlayerOf(request, documents, refusal);
  if (player == nullptr) return *refusal;
  const std::string* item = request.Field(panels::kEquipItemField);
  const std::string* type = request.Field(panels::kEquipTypeField);
  if (item == nullptr || type == nullptr || item->empty()) return Refused("item and type are required");
  if (*type == panels::kItemsColourCategory) {
    engine::Color colour;
    if (item->size() != 7 || (*item)[0] != '#' || !engine::ColorUtility::TryParseHtmlString(*item, colour))
      return Refused("not a colour");
    (*player)["colourText"] = *item;
    return Accepted("colour saved");
  }
  const std::optional<Wearable> wearable = WearableOf(*type);
  if (!wearable) return Refused("this item cannot be worn");
  if (HeldCount(*player, wearable->list, *item) <= 0) return Refused("you do not own this item");
  const json* detail = DetailOf(documents, *item);
  if (detail == nullptr || detail->value("category", std::string()) != *type) return Refused("no such item");
  if (IntOf(*player, "level") < IntOf(*detail, "numberA")) return Refused("your level is too low for this item");
  (*player)[wearable->outfit] = *item;
  return Accepted("equipped");
}

}  // namespace

void InstallItemEndpoints(Sandbox& server) {
  server.Route("POST", std::string(panels::kEquipItemPath), Equip);
}

}  // namespace sandbox
