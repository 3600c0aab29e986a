/*
 * Supplies the fixed wording of the creation panel as compile-time constants, next to a few scene,
 * object and state names and one delay. The texts come as whole sentences, as formats with a {}
 * placeholder, and as prefixes or labels ending in a space so that a value can follow directly.
 * The limits and symbols they speak of are defined in CreationRules.h, and the two must agree.
 */
#pragma once
// Texts of the character creation panel and its name input that the tests compare.

#include <string_view>

namespace tessivane::lists {

// --- selection panel ---
inline constexpr std::string_view kSelectionDefaultColour = "#FFFFFF";
inline constexpr std::string_view kSelectionColourLogText = "SelectionPanel: chosen colour ";

// --- character creation ---
// The menu, where the skill shop also goes back to.
inline constexpr std::string_view kCreationNextScene = "Menu";
inline constexpr std::string_view kCreationPreviewName = "CreationPreview";
inline constexpr std::string_view kCreationIdleState = "Idle";
inline constexpr float kCreationFinishDelay = 3.0f;
inline constexpr std::string_view kCreationNoPrefabLog = "SelectionPanel: no preview character prefab is set.";
inline constexpr std::string_view kCreationNoRigLog = "SelectionPanel: the preview character has no CharacterRig.";
inline constexpr std::string_view kCreationNoSelectorLog = "SelectionPanel: no appearance selector is set.";
// With kNameMaxChars in the placeholder this reads "A name has at most 15 characters."; the number
// stays out of the text so that the limit has one home.
inline constexpr std::string_view kNameTooLongFormat = "A name has at most {} characters.";
// The ten symbols are typed out by hand and match kNameSymbols one for one. Nothing ties the two
// together at compile time, so a symbol added to the rule must be added here as well.
inline constexpr std::string_view kNameInvalidCharText =
    "A name may hold letters, digits and the symbols ! # $ & * + - . @ _ only.";
inline constexpr std::string_view kNameTooShortFormat = "A name needs at least {} characters.";
inline constexpr std::string_view kNameMissingText = "Please enter a name.";
// Two, because a creation request has one field for each: kind1 and kind2.
inline constexpr std::string_view kKindsMissingText = "Please choose two kinds.";
inline constexpr std::string_view kCreationNotLoggedInText = "Please sign in first.";
inline constexpr std::string_view kNameFreeText = "This name is free.";
inline constexpr std::string_view kNameTakenText = "This name is taken or not allowed.";
inline constexpr std::string_view kNameCheckLabel = "SelectionPanel name check";
inline constexpr std::string_view kCreationRequestLabel = "SelectionPanel creation";
inline constexpr std::string_view kNameCheckErrorPrefix = "SelectionPanel: the name check failed: ";
inline constexpr std::string_view kNameCheckReplyPrefix = "SelectionPanel: name check reply: ";
inline constexpr std::string_view kCreationSendLog = "SelectionPanel: sending the new character.";
// From here to the colour label the pieces form one line; the later labels bring their own comma,
// as in "name: Abc, part: 1, level: 2, kinds: X and Y, colour: #FFFFFF".
inline constexpr std::string_view kCreationNameLabel = "name: ";
inline constexpr std::string_view kCreationPartLabel = ", part: ";
inline constexpr std::string_view kCreationLevelLabel = ", level: ";
inline constexpr std::string_view kCreationKindsLabel = ", kinds: ";
inline constexpr std::string_view kCreationKindsSeparator = " and ";
inline constexpr std::string_view kCreationColourLabel = ", colour: ";
inline constexpr std::string_view kCreationErrorPrefix = "SelectionPanel: the creation request failed: ";
inline constexpr std::string_view kCreationNetworkFailureText = "Cannot reach the server. Please try again.";
inline constexpr std::string_view kCreationReplyPrefix = "SelectionPanel: creation reply: ";
inline constexpr std::string_view kCreatedText = "Your character is ready!";
inline constexpr std::string_view kCreationFailurePrefix = "The character was not created: ";

}  // namespace tessivane::lists
