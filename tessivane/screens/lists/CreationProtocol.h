#pragma once
// The character creation panel's wire names.

#include <string_view>

namespace tessivane::lists::protocol {

inline constexpr std::string_view kNameCheckPath = "/lists/creation/name-check";
inline constexpr std::string_view kCreationPath = "/lists/creation/create";
inline constexpr std::string_view kCreationNameField = "name";
inline constexpr std::string_view kCreationPartField = "part";
inline constexpr std::string_view kCreationLevelField = "level";
inline constexpr std::string_view kCreationFirstKindField = "kind1";
inline constexpr std::string_view kCreationSecondKindField = "kind2";
inline constexpr std::string_view kCreationFlagField = "flag";
inline constexpr std::string_view kCreationColourField = "colour";
// The replies are plain text; the client looks for these markers in them. Each holds a character that
// no name may hold, so no reply that repeats a name can carry one by accident.
inline constexpr std::string_view kNameFreeMarker = "[name:free]";
inline constexpr std::string_view kNameTakenMarker = "[name:taken]";
inline constexpr std::string_view kCreatedMarker = "[character:created]";

}  // namespace tessivane::lists::protocol
