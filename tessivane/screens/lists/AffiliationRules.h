#pragma once
// The rules of the affiliation feature that the client and the sandbox's affiliation server both
// apply: the five kinds, the none text, who may join, and what each affiliation level costs.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "tessivane/core/Protocol.h"

namespace tessivane::lists {

// The five kinds in the order of the choice panel's buttons (kind 1 first): the restricted skill
// categories.
inline constexpr std::array<std::string_view, 5> kAffiliationKinds = {core::protocol::kSkillCategoryTexts[0],
                                                                      core::protocol::kSkillCategoryTexts[1],
                                                                      core::protocol::kSkillCategoryTexts[2],
                                                                      core::protocol::kSkillCategoryTexts[3],
                                                                      core::protocol::kSkillCategoryTexts[4]};
// The server's text for a player who left an affiliation; the opener counts it as one.
inline constexpr std::string_view kAffiliationNoneText = "none";

// The player may join from this level on, in the second progression stage.
inline constexpr int32_t kAffiliationMinimumLevel = 20;
inline constexpr int32_t kAffiliationRequiredStage = 1;
inline constexpr int32_t kAffiliationMaxLevel = 10;

// 1 to 5 for a kind text (exact), 0 for any other.
constexpr int AffiliationKindNumber(std::string_view kind) {
  for (std::size_t i = 0; i < kAffiliationKinds.size(); ++i)
    if (kAffiliationKinds[i] == kind) return static_cast<int>(i) + 1;
  return 0;
}

// A kind text of the affiliation field means membership; empty and the none text do not.
constexpr bool HasAffiliationKind(std::string_view affiliation) {
  return !affiliation.empty() && affiliation != kAffiliationNoneText;
}

constexpr bool MayJoinAffiliation(int32_t level, int32_t stage) {
  return level >= kAffiliationMinimumLevel && stage == kAffiliationRequiredStage;
}

// Affiliation points to reach `level` (1 to 10); none outside that range.
constexpr std::optional<int32_t> AffiliationLevelCost(int32_t level) {
  constexpr std::array<int32_t, 10> kCosts = {5, 10, 25, 50, 100, 200, 300, 450, 600, 800};
  if (level < 1 || level > kAffiliationMaxLevel) return std::nullopt;
  return kCosts[static_cast<std::size_t>(level - 1)];
}

}  // namespace tessivane::lists
