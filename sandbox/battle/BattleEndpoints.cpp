#include "sandbox/battle/BattleEndpoints.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "sandbox/GameServer.h"
#include "sandbox/RouteHelpers.h"
#include "sandbox/battle/BattleRules.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/battle/BattleApiProtocol.h"
#include "tessivane/battle/Protocol.h"

namespace sandbox {

namespace protocol = tessivane::battle::protocol;
using battle_rules::BattleBook;
using nlohmann::json;
using routes::IntField;
using routes::Key;
using routes::ParseId;
using routes::RecordReply;
using routes::Refusal;
using routes::SessionExpired;

namespace {

// The user of the form's session: the second field, after the command.
std::optional<int32_t> BattleUser(const Request& request, const Documents& documents) {
  if (request.form.size() < 2 || request.form[1].first != protocol::kSessionField) return std::nullopt;
  auto sessions = documents.find(kCoreSessions);
  if (sessions == documents.end() || !sessions->second.is_object()) return std::nullopt;
  auto user = sessions->second.find(request.form[1].second);
  if (user == sessions->second.end()) return std::nullopt;
  if (user->is_number_integer()) return user->get<int32_t>();
  return user->is_string() ? ParseId(user->get<std::string>()) : std::nullopt;
}

const json& DocumentOf(const Documents& documents, const char* name) {
  static const json kEmpty = json::object();
  auto found = documents.find(name);
  return found != documents.end() ? found->second : kEmpty;
}

json* PlayerDocument(Documents& documents, int32_t user) {
  auto players = documents.find(kCorePlayers);
  if (players == documents.end() || !players->second.is_object()) return nullptr;
  auto player = players->second.find(Key(user));
  return player != players->second.end() && player->is_object() ? &*player : nullptr;
}

double Now(const Documents& documents) {
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  const json& settings = DocumentOf(documents, kBattleSettings);
  auto offset = settings.is_object() ? settings.find("clockOffset") : settings.end();
  return seconds +
         (settings.is_object() && offset != settings.end() && offset->is_number() ? offset->get<double>() : 0.0);
}

template <class Reply>
sandbox::Reply Answer(const battle_rules::Outcome<Reply>& outcome) {
  if (const std::string* refusal = std::get_if<std::string>(&outcome)) return Refusal(*refusal);
  return RecordReply(std::get<Reply>(outcome));
}

Reply Handle(BattleBook& book, const Request& request, Documents& documents) {
  if (request.form.empty() || request.form.front().first != protocol::kCommandField)
    return Refusal("The battle command is missing.");
  const std::string& command = request.form.front().second;
  const std::optional<int32_t> user = BattleUser(request, documents);
  if (!user) return SessionExpired();
  json* player = PlayerDocument(documents, *user);
  if (player == nullptr) return Refusal("No such player.");
  const json& rules = DocumentOf(documents, kBattleRules);

  if (command == protocol::kStartCommand) {
    const std::string* mode = request.Field(protocol::kModeField);
    const std::optional<int32_t> id = IntField(request, protocol::kIdField);
    if (mode == nullptr || !id) return Refusal("The start needs a mode and an id.");
    const std::string* stage = request.Field(protocol::kStageField);
    return Answer(book.Start(*player, *user, rules, DocumentOf(documents, kBattleStages), *mode, *id,
                             stage != nullptr ? *stage : std::string(), Now(documents)));
  }
  const std::optional<int32_t> battleId = IntField(request, protocol::kBattleIdField);
  if (!battleId) return Refusal(battle_rules::kUnknownBattle);
  if (command == protocol::kActionCommand) {
    const std::string* action = request.Field(protocol::kActionField);
    const std::optional<int32_t> target = IntField(request, protocol::kTargetField);
    if (action == nullptr || !target) return Refusal("The action needs an action word and a target.");
    return Answer(book.Act(*user, *battleId, *action, request.Field(protocol::kArgumentField),
                           request.Field(protocol::kItemField), *target, *player, rules, Now(documents)));
  }
  if (command == protocol::kTurnCommand) return Answer(book.Turn(*user, *battleId, rules, Now(documents)));
  if (command == protocol::kFinishCommand) {
    const std::string* outcome = request.Field(protocol::kOutcomeField);
    if (outcome == nullptr) return Refusal("The finish needs an outcome.");
    return Answer(book.Finish(*user, *battleId, *outcome, *player));
  }
  return Refusal("That battle command is not known.");
}

}  // namespace

void InstallBattleEndpoints(Sandbox& server) {
  server.LoadFixtures(DefaultFixturesFolder() / "battle");
  auto book = std::make_shared<BattleBook>();
  server.Route("POST", std::string(protocol::kBattleEndpointPath),
               [book](const Request& request, Documents& documents) { return Handle(*book, request, documents); });
}

}  // namespace sandbox
