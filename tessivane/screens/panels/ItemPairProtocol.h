#pragma once
// The item pair panel's wire names.

#include <string_view>

namespace tessivane::panels::protocol {

// Status: session only; the reply carries the claim flags and, under kItemPairDetailsMember, one item
// detail record per item key.
inline constexpr std::string_view kItemPairStatusPath = "/item-pair/status";
// Claims the item named in kItemPairKeyField.
inline constexpr std::string_view kItemPairClaimPath = "/item-pair/claim";
inline constexpr std::string_view kItemPairKeyField = "item";
inline constexpr std::string_view kItemPairFirstKey = "pair_lantern";
inline constexpr std::string_view kItemPairSecondKey = "pair_compass";
inline constexpr std::string_view kItemPairDetailsMember = "items";
// Members of the status and claim replies after success and message.
inline constexpr std::string_view kItemPairStatusMember = "status";
inline constexpr std::string_view kItemPairFirstClaimedMember = "firstClaimed";
inline constexpr std::string_view kItemPairSecondClaimedMember = "secondClaimed";
// The status reply's `status` when the player may claim.
inline constexpr int kItemPairEligibleStatus = 1;
inline constexpr int kItemPairIneligibleStatus = 2;

}  // namespace tessivane::panels::protocol
