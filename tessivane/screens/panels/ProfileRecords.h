/*
 * Holds the profile statistics as the server sends them, a nested record inside a reply with a
 * success flag and a message.
 */
#pragma once
// The player profile screen's statistics reply (success and message as in ReplyBase).

#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/panels/ProfileProtocol.h"

namespace tessivane::panels {

// Three counts and four rates (percentages) of the player's battles.
struct ProfileStats {
  // The counts are numbered, and only the registration below ties them to wire names: count1 reads
  // "battles", count2 "wins" and count3 "losses".
  int32_t count1 = 0;
  int32_t count2 = 0;
  int32_t count3 = 0;
  // In the same way rate1 to rate4 read "winRate", "lossRate", "skillRate" and "itemRate";
  // swapping two entries there would compile and show the wrong figures.
  float rate1 = 0.0f;
  float rate2 = 0.0f;
  float rate3 = 0.0f;
  float rate4 = 0.0f;
};
ENGINE_JSON_RECORD(ProfileStats, ENGINE_JSON_FIELD(count1, protocol::kProfileCount1Member),
                   ENGINE_JSON_FIELD(count2, protocol::kProfileCount2Member),
                   ENGINE_JSON_FIELD(count3, protocol::kProfileCount3Member),
                   ENGINE_JSON_FIELD(rate1, protocol::kProfileRate1Member),
                   ENGINE_JSON_FIELD(rate2, protocol::kProfileRate2Member),
                   ENGINE_JSON_FIELD(rate3, protocol::kProfileRate3Member),
                   ENGINE_JSON_FIELD(rate4, protocol::kProfileRate4Member))

struct ProfileStatsReply {
  // False by default, so a reply that was never filled does not pass for a success.
  bool success = false;
  std::string message;
  ProfileStats stats;
};
ENGINE_JSON_RECORD(ProfileStatsReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, core::protocol::kMessageMember),
                   ENGINE_JSON_FIELD(stats, protocol::kProfileStatsMember))

}  // namespace tessivane::panels
