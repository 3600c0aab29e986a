/*
 * Checks character names and creates characters, answering in plain text where a marker at the
 * front tells the client of a good or taken name or a finished character. Both handlers go through
 * NameTaken, which looks at reserved names, created names and the display names of players, so a
 * name is judged by the same test when it is checked and when it is used. Create runs all its
 * checks before it writes, then changes the player's document and the createdBy record together;
 * that record is what bars a second character.
 */
#include "sandbox/lists/CreationEndpoints.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/TextCase.h"
#include "sandbox/GameServer.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/lists/CreationProtocol.h"
#include "tessivane/screens/lists/CreationRules.h"

namespace sandbox {

namespace lists = tessivane::lists;
namespace protocol = tessivane::lists::protocol;
using nlohmann::json;

namespace {

Reply Plain(std::string text) { return Reply::Text(std::move(text)); }

std::string Marked(std::string_view marker, std::string_view text) {
  return std::string(marker) + " " + std::string(text);
}

// Repairs the document as it fetches it: a missing or wrongly typed document or createdBy becomes
// an empty object, so callers may index createdBy without a check.
json& CreationDocument(Documents& documents) {
  json& document = documents[kListsCreation];
  if (!document.is_object()) document = json::object();
  if (!document["createdBy"].is_object()) document["createdBy"] = json::object();
  return document;
}

// Exact match, letter case included; a missing member or one that is not an array holds nothing.
bool ListHolds(const json& document, const char* member, std::string_view text) {
  auto list = document.find(member);
  if (list == document.end() || !list->is_array()) return false;
  for (const json& entry : *list)
    if (entry.is_string() && entry.get<std::string>() == text) return true;
  return false;
}

bool SameName(const json& value, const std::string& lowered) {
  return value.is_string() && engine::TextCase::ToLower(value.get<std::string>()) == lowered;
}

// Whether anyone but `user` holds the name.
bool NameTaken(Documents& documents, std::string_view name, const std::optional<std::string>& user) {
  const std::string lowered = engine::TextCase::ToLower(name);
  // Read through a const reference, where indexing a missing key is not allowed; CreationDocument
  // has made sure createdBy is there.
  const json& creation = CreationDocument(documents);
  for (const json& reserved : creation.value("reservedNames", json::array()))
    if (SameName(reserved, lowered)) return true;
  // An empty user differs from every owner, so without a session a name counts as taken whoever
  // holds it. With user 7, an entry under 7 is passed over and the same name under 8 is a hit.
  for (const auto& [owner, created] : creation["createdBy"].items())
    if (owner != user && SameName(created, lowered)) return true;
  auto players = documents.find(kCorePlayers);
  if (players != documents.end() && players->second.is_object())
    for (const auto& [owner, player] : players->second.items())
      if (owner != user && player.is_object() && SameName(player.value("displayName", json()), lowered))
        return true;
  return false;
}

// The user of the session field wherever it stands in the form, or none.
std::optional<std::string> SessionUserByName(const Request& request, const Documents& documents) {
  const std::string* session = request.Field(tessivane::core::protocol::kSessionField);
  if (session == nullptr || session->empty()) return std::nullopt;
  auto sessions = documents.find(kCoreSessions);
  if (sessions == documents.end() || !sessions->second.is_object()) return std::nullopt;
  auto user = sessions->second.find(*session);
  if (user == sessions->second.end()) return std::nullopt;
  // A user stored as a number is turned into its text, 7 into "7", to match the string keys of the
  // other documents.
  return user->is_string() ? user->get<std::string>() : user->dump();
}

Reply CheckName(const Request& request, Documents& documents) {
  const std::string* name = request.Field(protocol::kCreationNameField);
  if (name == nullptr) return Plain("No name was given.");
  if (!lists::IsValidName(*name)) return Plain("That name is not allowed.");
  if (NameTaken(documents, *name, SessionUserByName(request, documents)))
    return Plain(Marked(protocol::kNameTakenMarker, "That name is taken."));
  return Plain(Marked(protocol::kNameFreeMarker, "That name is free."));
}

Reply Create(const Request& request, Documents& documents) {
  const std::optional<std::string> user = SessionUserByName(request, documents);
  if (!user) return Plain("You are not signed in. Please sign in again.");
  auto players = documents.find(kCorePlayers);
  // The contains test has to come before the index, because indexing a missing key here would add
  // an empty player to the document.
  if (players == documents.end() || !players->second.is_object() || !players->second.contains(*user) ||
      !players->second[*user].is_object())
    return Plain("Unknown player.");

  const std::string_view required[] = {protocol::kCreationNameField,       protocol::kCreationPartField,
                                       protocol::kCreationLevelField,      protocol::kCreationFirstKindField,
                                       protocol::kCreationSecondKindField, protocol::kCreationFlagField,
                                       protocol::kCreationColourField};
  // Presence is checked for the whole form first, so the pointers read below can be dereferenced
  // without a test.
  for (std::string_view field : required)
    if (request.Field(field) == nullptr) return Plain("A field is missing: " + std::string(field) + ".");
  const std::string& name = *request.Field(protocol::kCreationNameField);
  const std::string& part = *request.Field(protocol::kCreationPartField);
  const std::string& level = *request.Field(protocol::kCreationLevelField);
  const std::string& firstKind = *request.Field(protocol::kCreationFirstKindField);
  const std::string& secondKind = *request.Field(protocol::kCreationSecondKindField);
  const std::string& flag = *request.Field(protocol::kCreationFlagField);
  const std::string& colour = *request.Field(protocol::kCreationColourField);

  json& creation = CreationDocument(documents);
  if (creation["createdBy"].contains(*user)) return Plain("This account already has a character.");
  if (!lists::IsValidName(name)) return Plain("That name is not allowed.");
  if (NameTaken(documents, name, user)) return Plain("That name is taken.");
  if (!ListHolds(creation, "parts", part)) return Plain("Unknown appearance.");
  if (!ListHolds(creation, "levelKeys", level)) return Plain("Unknown appearance level.");
  if (!lists::IsCreationKind(firstKind) || !lists::IsCreationKind(secondKind) || firstKind == secondKind)
    return Plain("Choose two different kinds.");
  if (flag != std::to_string(lists::kCreationFlagValue)) return Plain("Unknown creation flag.");
  if (!lists::IsColourText(colour)) return Plain("Unknown colour.");

  json& player = players->second[*user];
  player["displayName"] = name;
  player["variantText"] = part;
  player["colourText"] = colour;
  player["outfit2"] = level;
  // Stored as JSON text inside a string, not as an array: kinds a and b become ["a","b"]. The
  // skill shop parses this text to find the categories a player holds.
  player["listText"] = json::array({firstKind, secondKind}).dump();
  // Marks the account as used: from now on Create refuses this user, and NameTaken counts the name
  // as taken for everyone else.
  creation["createdBy"][*user] = name;
  return Plain(Marked(protocol::kCreatedMarker, "Your character is ready."));
}

}  // namespace

void InstallCreationEndpoints(Sandbox& server) {
  server.LoadFixtures(DefaultFixturesFolder() / "lists");
  server.Route("POST", std::string(protocol::kNameCheckPath), CheckName);
  server.Route("POST", std::string(protocol::kCreationPath), Create);
}

}  // namespace sandbox
