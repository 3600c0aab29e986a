#include "sandbox/core/CoreEndpoints.h"

#include <random>
#include <string>

#include "sandbox/GameServer.h"
#include "sandbox/RouteHelpers.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/data/StoreProtocol.h"

namespace sandbox {

namespace core = tessivane::core;
namespace protocol = tessivane::core::protocol;
using nlohmann::json;

namespace {

// The JSON array of key texts in `field`, or none.
std::optional<std::vector<std::string>> KeyArray(const Request& request, std::string_view field) {
  const std::string* text = request.Field(field);
  if (text == nullptr) return std::nullopt;
  json keys = json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!keys.is_array()) return std::nullopt;
  std::vector<std::string> out;
  for (const json& key : keys) {
    if (!key.is_string()) return std::nullopt;
    out.push_back(key.get<std::string>());
  }
  return out;
}

// The catalog entries of `keys` in request order (a key asked twice is answered twice).
json Lookup(const Documents& documents, const char* catalog, const std::vector<std::string>& keys) {
  json found = json::array();
  auto details = documents.find(kCoreDetails);
  if (details == documents.end() || !details->second.contains(catalog)) return found;
  const json& entries = details->second[catalog];
  for (const std::string& key : keys)
    if (entries.is_object() && entries.contains(key)) found.push_back(entries[key]);
  return found;
}

}  // namespace

std::optional<std::string> SessionUser(const Request& request, const Documents& documents) {
  if (request.form.empty() || request.form.front().first != protocol::kSessionField) return std::nullopt;
  auto sessions = documents.find(kCoreSessions);
  if (sessions == documents.end() || !sessions->second.is_object()) return std::nullopt;
  auto user = sessions->second.find(request.form.front().second);
  if (user == sessions->second.end()) return std::nullopt;
  return user->is_string() ? user->get<std::string>() : user->dump();
}

void InstallCoreEndpoints(Sandbox& server) {
  server.LoadFixtures(DefaultFixturesFolder() / "core");

  server.Route("POST", std::string(protocol::kPlayerDataPath), [](const Request& request, Documents& documents) {
    const std::optional<std::string> user = SessionUser(request, documents);
    if (!user) return routes::SessionExpired();
    auto players = documents.find(kCorePlayers);
    if (players == documents.end() || !players->second.contains(*user)) return routes::Refusal("unknown player");
    json reply = players->second[*user];
    reply[protocol::kSuccessMember] = true;
    reply[protocol::kMessageMember] = "";
    return Reply::Json(reply);
  });

  server.Route("POST", std::string(protocol::kKeyDetailsPath), [](const Request& request, Documents& documents) {
    if (!SessionUser(request, documents)) return routes::SessionExpired();
    const auto keys = KeyArray(request, protocol::kKeysField);
    if (!keys) return routes::Refusal("the keys are not a list of texts");
    return Reply::Json(
        {{protocol::kSuccessMember, true}, {protocol::kItemsMember, Lookup(documents, "keys", *keys)}});
  });

  server.Route("POST", std::string(protocol::kItemDetailsPath), [](const Request& request, Documents& documents) {
    if (!SessionUser(request, documents)) return routes::SessionExpired();
    const auto keys = KeyArray(request, protocol::kItemKeysField);
    if (!keys) return routes::Refusal("the item keys are not a list of texts");
    return Reply::Json({{protocol::kItemsMember, Lookup(documents, "items", *keys)}});
  });
}

std::string IssueSession(Sandbox& server, int userId) {
  std::optional<nlohmann::json> players = server.Document(kCorePlayers);
  if (!players || !players->is_object() || !players->contains(std::to_string(userId))) return {};
  std::random_device entropy;
  std::string session = "s-";
  constexpr char kDigits[] = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) session += kDigits[entropy() % 16];
  nlohmann::json sessions = server.Document(kCoreSessions).value_or(nlohmann::json::object());
  if (!sessions.is_object()) sessions = nlohmann::json::object();
  sessions[session] = userId;
  server.SetDocument(kCoreSessions, std::move(sessions));
  return session;
}

}  // namespace sandbox
