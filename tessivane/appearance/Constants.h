#pragma once
// Fixed texts of character appearance: animator names the unit prefabs must match and resource type
// names.

#include <array>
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


// --- layered displays A, C and F ---
// Item card (display A): the log lines of its three click handlers, each followed by the item key.
inline constexpr std::string_view kItemCardClickedText = "ItemCard: card clicked: ";
inline constexpr std::string_view kItemCardEquipText = "ItemCard: equip clicked: ";
inline constexpr std::string_view kItemCardUseText = "ItemCard: use clicked: ";
// Preview card (display C): its own category suffix and first-value line of the tooltip.
inline constexpr std::string_view kPreviewCardCategorySuffix = " look</color>\n";
inline constexpr std::string_view kPreviewCardFirstValueFormat = "Power: {}\n";
// Player card (display F): rank badge sprites. The local player's badge is named after the status
// text of the player-data store (one sprite per rank, shared with the rank screens); any other text
// gets the default badge. Listed players' records name their badge themselves.
inline constexpr std::string_view kBadgeFolder = "Badges";
inline constexpr std::string_view kBadgeDefault = core::kStatusText3;
inline constexpr std::array<std::string_view, 4> kBadgeRanks = {core::kStatusText1, core::kStatusText2,
                                                                core::kStatusText4, core::kStatusText5};


// --- character rig ---


// --- appearance selector, tint swatches, pair picker, player look view ---


// --- customisation screen and trades ---


}  // namespace tessivane::appearance
