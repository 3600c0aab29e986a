#pragma once
// The category release's wire names (the multi-select list panel speaks them).

#include <string_view>

#include "tessivane/core/Protocol.h"

namespace tessivane::panels::protocol {

// The form: the session field, then the selected restricted categories joined by the separator, in
// the order chosen. The server takes them off the player's held categories, one release item each.
inline constexpr std::string_view kReleasePath = "/panels/categories/release";
inline constexpr std::string_view kReleaseCategoriesField = "categories";
inline constexpr std::string_view kReleaseSeparator = ",";
// The `message` of a refusal for want of release items; the client shows its own text instead.
inline constexpr std::string_view kReleaseNoItemMarker = "release:no-item";
// The item spent per released category: its category text and item key.
inline constexpr std::string_view kReleaseItemCategory = core::protocol::kCategoryTexts[4];
inline constexpr std::string_view kReleaseItemKey = "item_release";

}  // namespace tessivane::panels::protocol
