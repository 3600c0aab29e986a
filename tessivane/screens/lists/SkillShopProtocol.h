#pragma once
// The skill shop's wire names.

#include <cstddef>
#include <string_view>

#include "tessivane/core/Protocol.h"

namespace tessivane::lists::protocol {

// The skill shop's path under the base address; its two endpoints follow it.
inline constexpr std::string_view kSkillShopPath = "/skill-shop";
inline constexpr std::string_view kSkillPagePath = "/page";
inline constexpr std::string_view kSkillBuyPath = "/buy";
inline constexpr std::string_view kSkillCategoryField = "category";
inline constexpr std::string_view kSkillPageField = "page";
inline constexpr std::string_view kSkillKeyField = "skill";
// The roster's first tab is the first skill category; the first five are restricted, the last two free.
inline constexpr auto kSkillCategoryTexts = core::protocol::kSkillCategoryTexts;
inline constexpr std::size_t kRestrictedSkillCategoryCount = 5;
// An offer priced in this kind shows the primary currency mark; any other kind the secondary one.
inline constexpr std::string_view kPrimaryCurrencyKind = core::protocol::kCurrencyCodeA;

}  // namespace tessivane::lists::protocol
