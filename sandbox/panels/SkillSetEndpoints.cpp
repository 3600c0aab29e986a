#include "sandbox/panels/SkillSetEndpoints.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/panels/Protocol.h"
#include "tessivane/screens/panels/SkillSetRules.h"

namespace sandbox {

namespace core = tessivane::core::protocol;
namespace panels = tessivane::panels;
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

int RequiredLevel(const Documents& documents, const std::string& key) {
  const auto details = documents.find(kCoreDetails);
  if (details == documents.end()) return 0;
  const json& keys = details->second.value("keys", json::object());
  if (!keys.contains(key) || !keys[key].is_object()) return 0;
  return keys[key].value("numberA", 0);
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80) continue;
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

Reply Select(const Request& request, Documents& documents) {
  std::optional<Reply> refusal;
  json* player = PlayerOf(request, documents, refusal);
  if (player == nullptr) return *refusal;
  const std::string* name = request.Field(panels::protocol::kSkillSetNameField);
  if (name == nullptr || SetNamed(SetsOf(*player), *name) == nullptr) return Refused("no such skill set");
  (*player)["selectedGroupName"] = *name;
  return Accepted("skill set selected");
}

Reply Save(const Request& request, Documents& documents) {
  std::optional<Reply> refusal;
  json* player = PlayerOf(request, documents, refusal);
  if (player == nullptr) return *refusal;
  const std::string* text = request.Field(panels::protocol::kSkillSetsField);
  if (text == nullptr) return Refused("no skill sets sent");
  const json sent = json::parse(*text, nullptr, false);
  json& sets = SetsOf(*player);
  if (!sent.is_array() || sent.size() != sets.size()) return Refused("the skill sets do not match");
  const int level = player->value("level", 0);
  for (std::size_t i = 0; i < sent.size(); ++i) {
    const json& set = sent[i];
    if (!set.is_object() || !set.contains("name") || set["name"] != sets[i].value("name", std::string()))
      return Refused("the skill sets do not match");
    const json keys = set.value("keys", json::array());
    if (!keys.is_array() || keys.size() > static_cast<std::size_t>(panels::kSkillSetCapacity))
      return Refused("a skill set holds at most eight skills");
    std::set<std::string> seen;
    for (const json& key : keys) {
      if (!key.is_string()) return Refused("a skill key is not a text");
      const std::string name = key.get<std::string>();
      if (!seen.insert(name).second) return Refused("a skill appears twice in a set");
      if (!Owns(*player, name)) return Refused("a skill in the set is not owned");
      if (RequiredLevel(documents, name) > level) return Refused("a skill in the set needs a higher level");
    }
  }
  for (std::size_t i = 0; i < sent.size(); ++i) sets[i]["keys"] = sent[i].value("keys", json::array());
  return Accepted("skill sets saved");
}

Reply Rename(const Request& request, Documents& documents) {
  std::optional<Reply> refusal;
  json* player = PlayerOf(request, documents, refusal);
  if (player == nullptr) return *refusal;
  const std::string* oldName = request.Field(panels::protocol::kSkillSetOldNameField);
  const std::string* newName = request.Field(panels::protocol::kSkillSetNewNameField);
  if (oldName == nullptr || newName == nullptr) return Refused("a name is missing");
  json& sets = SetsOf(*player);
  json* set = SetNamed(sets, *oldName);
  if (set == nullptr) return Refused("no such skill set");
  const std::string name = Trimmed(*newName);
  if (name.empty() || Utf16Length(name) > static_cast<std::size_t>(panels::kSkillSetNameMaxLength))
    return Refused("a name has 1 to 10 characters");
  json* other = SetNamed(sets, name);
  if (other != nullptr && other != set) return Refused(panels::protocol::kSkillSetNameTakenMarker);
  (*set)["name"] = name;
  if (player->value("selectedGroupName", std::string()) == *oldName) (*player)["selectedGroupName"] = name;
  return Accepted("skill set renamed");
}

}  // namespace

void InstallSkillSetEndpoints(Sandbox& server) {
  server.Route("POST", std::string(panels::protocol::kSkillSetSelectPath), Select);
  server.Route("POST", std::string(panels::protocol::kSkillSetSavePath), Save);
  server.Route("POST", std::string(panels::protocol::kSkillSetRenamePath), Rename);
}

}  // namespace sandbox
