#pragma once
// The player profile screen's wire names.

#include <string_view>

namespace tessivane::panels::protocol {

inline constexpr std::string_view kProfileStatsPath = "/panels/profile/stats";
// The statistics reply's record and its members.
inline constexpr std::string_view kProfileStatsMember = "stats";
inline constexpr std::string_view kProfileCount1Member = "battles";
inline constexpr std::string_view kProfileCount2Member = "wins";
inline constexpr std::string_view kProfileCount3Member = "losses";
inline constexpr std::string_view kProfileRate1Member = "winRate";
inline constexpr std::string_view kProfileRate2Member = "lossRate";
inline constexpr std::string_view kProfileRate3Member = "skillRate";
inline constexpr std::string_view kProfileRate4Member = "itemRate";

}  // namespace tessivane::panels::protocol
