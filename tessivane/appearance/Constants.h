#pragma once
// Fixed texts character appearance shares across its files and with other modules: the look
// categories and their resource folders, the tooltip and card texts of the layered displays, the rank
// badges, and the preview state. Each class's own texts sit in its source, or beside it in a
// <Class>Texts.h when its tests, its prefab or another module compare them (the clip animator's names
// are in ClipOverrideTexts.h).

#include <array>
#include <string_view>

#include "tessivane/core/Constants.h"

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

// The two purchase currencies (lower case); a sale always uses the first.
inline constexpr std::string_view kCurrencyCodeA = core::kCurrencyCodeA;
inline constexpr std::string_view kCurrencyCodeB = core::kCurrencyCodeB;

// --- layered displays ---
// The tooltip of a look: the name in bold, the category, the required level, an optional extra
// line, then the description after a blank line. The other members reuse these.
inline constexpr std::string_view kTooltipOpening = core::kTooltipTitleOpen;
inline constexpr std::string_view kTooltipClosing = core::kTooltipTitleClose;
inline constexpr std::string_view kTooltipCategoryPrefix = "Type: ";
inline constexpr std::string_view kTooltipCategorySuffix = "\n";
inline constexpr std::string_view kTooltipLevelFormat = "Required level: {}";
inline constexpr std::string_view kTooltipExtraFormat = "\nBonus: +{}";
inline constexpr std::string_view kTooltipSeparator = core::kTooltipDescriptionLead;
// The catalogue card's labels.
inline constexpr std::string_view kCardLevelFormat = "Lv. {}";
inline constexpr std::string_view kCardCountFormat = "x{}";

// Display E (and B's count label): the amount label's text is this prefix and the amount.
inline constexpr std::string_view kAmountPrefix = "x";

// Player card (display F): rank badge sprites. The local player's badge is named after the status
// text of the player-data store (one sprite per rank, shared with the rank screens); any other text
// gets the default badge. Listed players' records name their badge themselves.
inline constexpr std::string_view kBadgeFolder = "Badges";
inline constexpr std::string_view kBadgeDefault = core::kStatusText3;
inline constexpr std::array<std::string_view, 4> kBadgeRanks = {core::kStatusText1, core::kStatusText2,
                                                                core::kStatusText4, core::kStatusText5};

// --- character rig ---
// What its log lines show for a missing value.
inline constexpr std::string_view kRigNoValueText = "none";

// --- customisation screen ---
// The page label: a value with its maximum (the format the other screens' counters and gauges use).
inline constexpr std::string_view kValueOfMaxFormat = "{} / {}";
// The state the character previews play.
inline constexpr std::string_view kPreviewStateName = "Idle";

}  // namespace tessivane::appearance
