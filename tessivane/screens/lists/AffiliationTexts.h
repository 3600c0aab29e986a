#pragma once
// Texts of the affiliation panels, which the points exchange and the tests share.

#include <string_view>

namespace tessivane::lists {

// Emblems are Sprites at kAffiliationEmblemFolder/<kind>; the reduced view shows the default one.
inline constexpr std::string_view kAffiliationEmblemFolder = "Affiliation/Emblems";
inline constexpr std::string_view kAffiliationDefaultEmblem = "default";
// The level art of the affiliation panel, in the emblem folder.
inline constexpr std::string_view kAffiliationLowLevelArt = "art_low";
inline constexpr std::string_view kAffiliationHighLevelArt = "art_high";

// The bonus of each kind at a level: {0}, {1}, ... are its arguments in order.
inline constexpr std::string_view kAffiliationBonusFormats[5] = {
    "+{0}% attack, +{1} defence, +{2} speed",          "+{0}% skill power, +{1}% critical chance, +{2} focus",
    "+{0} health, +{1} defence, +{2} regeneration",    "+{0} attack, +{1} health, +{2} defence, +{3} speed",
    "+{0}% evasion, +{1} speed, +{2} critical damage",
};
inline constexpr std::string_view kAffiliationDescriptions[5] = {
    "The River flows around every obstacle. Members strike harder, guard better and move first.",
    "The Ember burns from within. Members cast stronger skills and find weak spots more often.",
    "The Stone does not yield. Members carry more health and recover between blows.",
    "The Gale is everywhere at once. Members hit, endure and outpace in equal measure.",
    "The Shade is never where the blow lands. Members dodge, outpace and hit where it hurts.",
};

inline constexpr std::string_view kAffiliationNotAvailableText =
    "Affiliations open at level 20 in the second stage.";
inline constexpr std::string_view kAffiliationNoneLevelText = "No affiliation";
inline constexpr std::string_view kAffiliationPointsSuffix = " points";
inline constexpr std::string_view kAffiliationNameSuffix = " AFFILIATION";
inline constexpr std::string_view kAffiliationLeaveQuestionPrefix = "Leave ";
inline constexpr std::string_view kAffiliationLeaveQuestionSuffix = "? Your affiliation level is lost.";
inline constexpr std::string_view kAffiliationJoinQuestionPrefix = "Join ";
inline constexpr std::string_view kAffiliationJoinQuestionSuffix = "? You can leave again later.";
// {0}: the next level, {1}: its cost in points.
inline constexpr std::string_view kAffiliationLevelUpQuestion =
    "Raise your affiliation to level {0} for {1} points?";
inline constexpr std::string_view kAffiliationLevelPrefix = "Level ";
inline constexpr std::string_view kAffiliationNextLevelPrefix = "Next: level ";
inline constexpr std::string_view kAffiliationCostPrefix = "Cost: ";
inline constexpr std::string_view kAffiliationNoNextLevelText = "No further level.";

// Notices (the affiliation panel) and cost-label texts (the level panel).
inline constexpr float kAffiliationNoticeSeconds = 3.0f;
inline constexpr std::string_view kAffiliationLeftText = "You left your affiliation.";
inline constexpr std::string_view kAffiliationNotMemberText = "You do not belong to an affiliation.";
inline constexpr std::string_view kAffiliationRequestFailedText = "Cannot reach the server. Please try again.";
inline constexpr std::string_view kAffiliationUnreadableText = "The server's answer could not be read.";
inline constexpr std::string_view kAffiliationFailedText = "The server refused the request.";

// Log labels (each line: "<label>: ...") and prefixes.
inline constexpr std::string_view kAffiliationActionLabel = "Affiliation leave";
inline constexpr std::string_view kAffiliationChoiceLabel = "Affiliation choice";
inline constexpr std::string_view kAffiliationLevelUpLabel = "Affiliation level-up";
inline constexpr std::string_view kAffiliationArtMissingPrefix = "AffiliationPanel: level art missing: ";
inline constexpr std::string_view kAffiliationNoHostText = "AffiliationOpener: no popup host in the scene";

}  // namespace tessivane::lists
