/*
 * Answers the statistics request by taking the user id from the session, confirming that the
 * player exists and turning the stored counts into a reply record. Two of the rates are derived
 * here from the counts; the other two are read from the record as they stand.
 */
#include "sandbox/panels/ProfileEndpoints.h"

#include <optional>
#include <string>

#include "sandbox/GameServer.h"
#include "sandbox/RouteHelpers.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/screens/panels/ProfileProtocol.h"
#include "tessivane/screens/panels/ProfileRecords.h"

namespace sandbox {

using nlohmann::json;
using routes::IntMember;
using routes::Key;
using routes::RecordReply;
using routes::Refusal;
using routes::SessionExpired;
using routes::UserId;
using tessivane::panels::ProfileStatsReply;

namespace {

float FloatMember(const json& value, const char* name) {
  if (!value.is_object()) return 0.0f;
  auto found = value.find(name);
  return found != value.end() && found->is_number() ? found->get<float>() : 0.0f;
}

// The product is formed in float before the division, so the fraction survives: 3 wins in 8
// battles give 37.5. A whole of zero or less gives 0 instead of a division by zero.
float Percent(int32_t part, int32_t whole) {
  return whole > 0 ? static_cast<float>(part) * 100.0f / static_cast<float>(whole) : 0.0f;
}

Reply Stats(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  auto players = documents.find(kCorePlayers);
  if (players == documents.end() || !players->second.contains(Key(*user))) return Refusal("Unknown player.");

  // Static, so the references below can bind to it when the document or the player's entry is
  // missing.
  static const json kNone;
  auto found = documents.find(kPanelsProfileStats);
  const json& all = found != documents.end() ? found->second : kNone;
  // The contains test must come first: operator[] on a const json is undefined for a missing key.
  const json& record = all.is_object() && all.contains(Key(*user)) ? all[Key(*user)] : kNone;

  ProfileStatsReply reply;
  reply.success = true;
  reply.stats.count1 = IntMember(record, "battles");
  reply.stats.count2 = IntMember(record, "wins");
  reply.stats.count3 = IntMember(record, "losses");
  reply.stats.rate1 = Percent(reply.stats.count2, reply.stats.count1);
  reply.stats.rate2 = Percent(reply.stats.count3, reply.stats.count1);
  reply.stats.rate3 = FloatMember(record, "skillRate");
  reply.stats.rate4 = FloatMember(record, "itemRate");
  return RecordReply(reply);
}

}  // namespace

void InstallProfileEndpoints(Sandbox& server) {
  server.LoadFixtures(DefaultFixturesFolder() / "panels");
  server.Route("POST", std::string(tessivane::panels::protocol::kProfileStatsPath), Stats);
}

}  // namespace sandbox
