/*
 * Lets a player pick, refill and rename skill sets that already exist; none of the routes adds or
 * removes one. The handlers share SetsOf and SetNamed, which work on the live player record, so a
 * change through them is stored at once. The selected set is remembered by name, not by position,
 * which is why a rename must also update the selection. Save checks every set it was sent before
 * it writes the first.
 */
#include "sandbox/panels/SkillSetEndpoints.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "engine/platform/TextTools.h"
#include "sandbox/RouteHelpers.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/panels/SkillSetProtocol.h"
#include "tessivane/screens/panels/SkillSetRules.h"

namespace sandbox {

namespace core = tessivane::core::protocol;
namespace panels = tessivane::panels;
using nlohmann::json;

namespace {

// Puts an empty array into the player record when the value is missing or no array, and returns a
// reference that callers edit in place.
json& SetsOf(json& player) {
  json& sets = player["keyGroups"];
  if (!sets.is_array()) sets = json::array();
  return sets;
}

json* SetNamed(json& sets, std::string_view name) {
  for (json& set : sets)
    if (set.is_object() && set.value("name", std::string()) == name) return &set;
  return nullptr;
}

bool Owns(const json& player, const std::string& key) {
  const auto list = player.find("keyList");
  if (list == player.end() || !list->is_array()) return false;
  return std::find(list->begin(), list->end(), json(key)) != list->end();
}

// A missing document, skill entry or level yields 0, so such a skill asks for no particular level.
int RequiredLevel(const Documents& documents, const std::string& key) {
  const auto details = documents.find(kCoreDetails);
  if (details == documents.end()) return 0;
  const json& keys = details->second.value("keys", json::object());
  if (!keys.contains(key) || !keys[key].is_object()) return 0;
  return keys[key].value("numberA", 0);
}

// Counts UTF-16 units in UTF-8 text. Continuation bytes are skipped, and a lead byte from 0xF0 up
// starts a four-byte character, which takes a surrogate pair and so counts as 2. The letter "a"
// followed by one such character gives 3.
std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80) continue;
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

Reply Select(const Request& request, Documents& documents) {
  routes::PlayerAccess access = routes::RequirePlayer(request, documents);
  if (!access) return *access.refusal;
  json* player = access.player;
  const std::string* name = request.Field(panels::protocol::kSkillSetNameField);
  if (name == nullptr || SetNamed(SetsOf(*player), *name) == nullptr) return routes::Refusal("no such skill set");
  (*player)["selectedGroupName"] = *name;
  return routes::Accepted("skill set selected");
}

Reply Save(const Request& request, Documents& documents) {
  routes::PlayerAccess access = routes::RequirePlayer(request, documents);
  if (!access) return *access.refusal;
  json* player = access.player;
  const std::string* text = request.Field(panels::protocol::kSkillSetsField);
  if (text == nullptr) return routes::Refusal("no skill sets sent");
  const json sent = json::parse(*text, nullptr, false);
  json& sets = SetsOf(*player);
  // Malformed text parses to a discarded value and fails the array test. Equal sizes allow both
  // lists to be walked with one index.
  if (!sent.is_array() || sent.size() != sets.size()) return routes::Refusal("the skill sets do not match");
  const int level = player->value("level", 0);
  for (std::size_t i = 0; i < sent.size(); ++i) {
    const json& set = sent[i];
    if (!set.is_object() || !set.contains("name") || set["name"] != sets[i].value("name", std::string()))
      return routes::Refusal("the skill sets do not match");
    const json keys = set.value("keys", json::array());
    if (!keys.is_array() || keys.size() > static_cast<std::size_t>(panels::kSkillSetCapacity))
      return routes::Refusal("a skill set holds at most eight skills");
    // Created anew for each set, so a skill may stand in two sets but not twice in one.
    std::set<std::string> seen;
    for (const json& key : keys) {
      if (!key.is_string()) return routes::Refusal("a skill key is not a text");
      const std::string name = key.get<std::string>();
      if (!seen.insert(name).second) return routes::Refusal("a skill appears twice in a set");
      if (!Owns(*player, name)) return routes::Refusal("a skill in the set is not owned");
      // A level equal to the requirement is enough.
      if (RequiredLevel(documents, name) > level) return routes::Refusal("a skill in the set needs a higher level");
    }
  }
  // Copies only the keys, so other members sent along are ignored. A set sent without keys is
  // emptied.
  for (std::size_t i = 0; i < sent.size(); ++i) sets[i]["keys"] = sent[i].value("keys", json::array());
  return routes::Accepted("skill sets saved");
}

Reply Rename(const Request& request, Documents& documents) {
  routes::PlayerAccess access = routes::RequirePlayer(request, documents);
  if (!access) return *access.refusal;
  json* player = access.player;
  const std::string* oldName = request.Field(panels::protocol::kSkillSetOldNameField);
  const std::string* newName = request.Field(panels::protocol::kSkillSetNewNameField);
  if (oldName == nullptr || newName == nullptr) return routes::Refusal("a name is missing");
  json& sets = SetsOf(*player);
  json* set = SetNamed(sets, *oldName);
  if (set == nullptr) return routes::Refusal("no such skill set");
  // Trimmed before measuring, so outer spaces neither count towards the limit nor make a blank
  // name valid.
  const std::string name(engine::Trim(*newName));
  if (name.empty() || Utf16Length(name) > static_cast<std::size_t>(panels::kSkillSetNameMaxLength))
    return routes::Refusal("a name has 1 to 10 characters");
  json* other = SetNamed(sets, name);
  // Finding the set itself is allowed, so a rename to its present name succeeds.
  if (other != nullptr && other != set) return routes::Refusal(panels::protocol::kSkillSetNameTakenMarker);
  (*set)["name"] = name;
  // The comparison uses the old name from the request, which still holds after the set has been
  // renamed above.
  if (player->value("selectedGroupName", std::string()) == *oldName) (*player)["selectedGroupName"] = name;
  return routes::Accepted("skill set renamed");
}

}  // namespace

void InstallSkillSetEndpoints(Sandbox& server) {
  server.Route("POST", std::string(panels::protocol::kSkillSetSelectPath), Select);
  server.Route("POST", std::string(panels::protocol::kSkillSetSavePath), Save);
  server.Route("POST", std::string(panels::protocol::kSkillSetRenamePath), Rename);
}

}  // namespace sandbox
