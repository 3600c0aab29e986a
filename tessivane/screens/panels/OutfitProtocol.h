#pragma once
// The outfit set panel's wire names.

#include <string_view>

namespace tessivane::panels::protocol {

// Whether the player owns the set (session only): OutfitStatusReply.
inline constexpr std::string_view kOutfitStatusPath = "/outfits/status";
// Acquires the set (session only): AcquireOutfitReply.
inline constexpr std::string_view kOutfitAcquirePath = "/outfits/acquire";
inline constexpr std::string_view kOutfitOwnedMember = "owned";
inline constexpr std::string_view kOutfitLooksMember = "looks";
inline constexpr std::string_view kOutfitItemMember = "item";
inline constexpr std::string_view kOutfitLookKeyMember = "key";
inline constexpr std::string_view kOutfitLookFirstMember = "firstValue";
inline constexpr std::string_view kOutfitLookPartMember = "partName";
inline constexpr std::string_view kOutfitLookSecondMember = "secondValue";

}  // namespace tessivane::panels::protocol
