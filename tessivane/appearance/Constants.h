#pragma once
// Fixed texts of character appearance: animator names the unit prefabs must match and resource type
// names.

#include <string_view>

#include "tessivane/core/Constants.h"

namespace tessivane::appearance {

// --- clip override animator ---
// The clip that both unit controllers play in their step state; every entry's clip is put in its
// place. The unit prefabs' controllers must name exactly these.
inline constexpr std::string_view kPlaceholderClipName = "step_placeholder";
// The state that plays the placeholder clip (addressed by its name hash).
inline constexpr std::string_view kStepStateName = "Step";
// Animation-event method names the component answers on its object: a step event carries a ClipEntry
// as its object parameter; the finished event marks the end of a clip. Each has a second name, the
// one the battle's event relay on the visual answers, so one set of clips serves both objects.
inline constexpr std::string_view kStepEventName = "OnClipEvent";
inline constexpr std::string_view kStepEventSecondName = "OnStepEvent";
inline constexpr std::string_view kFinishedEventName = "OnClipFinished";
inline constexpr std::string_view kFinishedEventSecondName = "OnFinishedEvent";
// Resources type name of clip entry assets.
inline constexpr std::string_view kClipEntryType = "ClipEntry";

}  // namespace tessivane::appearance

namespace tessivane::appearance {

// --- look family ---
// Category texts. The customisation screen's cards use the first text of the animated B and figure
// categories; the rig and the other displays use the second. Lower case throughout, equal to the
// player-data store's category texts.
inline constexpr std::string_view kCategoryVariantSprite = core::kCategoryTexts[0];
inline constexpr std::string_view kCategoryAnimatedA = core::kCategoryTexts[1];
inline constexpr std::string_view kCategoryAnimatedB = core::kCategoryTexts[2];
inline constexpr std::string_view kCategoryAnimatedBSecond = core::kCategory3SecondText;
inline constexpr std::string_view kCategoryFigure = core::kCategoryTexts[3];
inline constexpr std::string_view kCategoryFigureSecond = core::kCategory4SecondText;
inline constexpr std::string_view kCategorySprite3 = core::kCategoryTexts[4];
inline constexpr std::string_view kCategorySprite1 = core::kCategoryTexts[5];
inline constexpr std::string_view kCategorySprite2 = core::kCategoryTexts[6];

// Resource folders of the category asset classes. Asset file names are the item keys.
inline constexpr std::string_view kFolderVariantSprite = "Looks/Costume";
inline constexpr std::string_view kFolderAnimatedA = "Looks/Companion";
inline constexpr std::string_view kFolderAnimatedB = "Looks/Aura";
inline constexpr std::string_view kFolderFigure = "Looks/Body";
inline constexpr std::string_view kFolderSprite1 = "Looks/Emblem";
inline constexpr std::string_view kFolderSprite2 = "Looks/Banner";
inline constexpr std::string_view kFolderSprite3 = "Looks/Item";

// Icon sprites by lower-cased icon key; plain item icon assets by item key.
inline constexpr std::string_view kIconFolder = "Icons";
inline constexpr std::string_view kItemIconFolder = "Items";

// Put in front of a colour text that lacks it before it is parsed.
inline constexpr std::string_view kHtmlColourPrefix = "#";

// The two purchase currencies (lower case); a sale always uses the first.
inline constexpr std::string_view kCurrencyCodeA = core::kCurrencyCodeA;
inline constexpr std::string_view kCurrencyCodeB = core::kCurrencyCodeB;

}  // namespace tessivane::appearance

// Each engineer's fixed texts go in their own section below, so parallel work merges cleanly.
namespace tessivane::appearance {

// --- layered displays: shared texts and display D ---


// --- layered displays E, B and the reward item display ---
// Display E (and B's count label): the amount label's text is this prefix and the amount.
inline constexpr std::string_view kAmountPrefix = "x";
// A plain item is drawn at the layer's origin at this scale in x and y (1 in z).
inline constexpr float kPlainItemScale = 75.0f;
// Display E's plain-item tooltip: the normalised key, then the amount.
inline constexpr std::string_view kItemTooltipFormatE = "<b>{}</b>\nAmount: {}";
inline constexpr std::string_view kUnknownKindWarningE = "LayeredDisplayE: unrecognised item category: ";
// Display B's plain-item tooltip: normalised key, count, normalised key again, the count suffix
// (empty for a single item).
inline constexpr std::string_view kItemTooltipFormatB = "<b>{}</b>\nCount: {}\nYour {}{}";
inline constexpr std::string_view kCountSuffixB = " stack";
inline constexpr std::string_view kThirdValueFormatB = "\nRank: {}";
// The reward card folds these category texts (after lower-casing) onto animated B and the figure:
// the catalogue texts of both, so a reward named by the player-data store's text still draws.
inline constexpr std::array<std::string_view, 2> kRewardAnimatedBTexts = {core::kCategoryTexts[2], "glow"};
inline constexpr std::array<std::string_view, 3> kRewardFigureTexts = {core::kCategoryTexts[3], "skin", "build"};
inline constexpr std::string_view kRewardUnknownCategoryWarning = "RewardItemDisplay: unrecognised item category: ";
inline constexpr std::string_view kRewardCategorySuffix = " item";
inline constexpr std::string_view kRewardAmountLineFormat = "\nAmount: {}";
inline constexpr std::string_view kRewardItemFormat = "<b>{}</b>\nAmount: {}";


// --- layered displays A, C and F ---


// --- character rig ---


// --- appearance selector, tint swatches, pair picker, player look view ---


// --- customisation screen and trades ---


}  // namespace tessivane::appearance
