#pragma once
// Fixed texts of character appearance: animator names the unit prefabs must match and resource type
// names.

#include <array>
#include <cstddef>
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
// Item card (display A): the log lines of its three click handlers, each followed by the item key.
inline constexpr std::string_view kItemCardClickedText = "ItemCard: card clicked: ";
inline constexpr std::string_view kItemCardEquipText = "ItemCard: equip clicked: ";
inline constexpr std::string_view kItemCardUseText = "ItemCard: use clicked: ";
// The held-count label's prefix: the amount prefix of the list panel's rows (display E).
inline constexpr std::string_view kItemCardCountPrefix = kAmountPrefix;
// Preview card (display C): its own category suffix and first-value line of the tooltip.
inline constexpr std::string_view kPreviewCardCategorySuffix = " look";
inline constexpr std::string_view kPreviewCardFirstValueFormat = "\nPower: {}";
// Player card (display F): rank badge sprites. The local player's badge is named after the status
// text of the player-data store (one sprite per rank, shared with the rank screens); any other text
// gets the default badge. Listed players' records name their badge themselves.
inline constexpr std::string_view kBadgeFolder = "Badges";
inline constexpr std::string_view kBadgeDefault = core::kStatusText3;
inline constexpr std::array<std::string_view, 4> kBadgeRanks = {core::kStatusText1, core::kStatusText2,
                                                                core::kStatusText4, core::kStatusText5};

// --- character rig ---
// Sorting layers of the rig's animated layers; each layer's mask clips the renderers of its own
// layer with orders 1 to kRigMaskFrontOrder. The rig prefab adds them (back to front: B, figure, A).
inline constexpr std::string_view kRigLayerBSortingLayer = "RigLayerB";
inline constexpr std::string_view kRigFigureSortingLayer = "RigFigure";
inline constexpr std::string_view kRigLayerASortingLayer = "RigLayerA";
inline constexpr int kRigMaskFrontOrder = 999;
inline constexpr int kRigMaskBackOrder = 0;
// Log lines.
inline constexpr std::string_view kRigSetPartColourText = "CharacterRig: variant and tint set: ";
inline constexpr std::string_view kRigApplyOutfitText = "CharacterRig: dressing outfit: ";
inline constexpr std::string_view kRigApplyItemText = "CharacterRig: trying on item: ";
inline constexpr std::string_view kRigRebuildText = "CharacterRig: rebuilding layer A: ";
inline constexpr std::string_view kRigAnimatorFoundText = "CharacterRig: layer A animator present: ";
inline constexpr std::string_view kRigAnimatorStateText = "CharacterRig: layer A animator state: ";
inline constexpr std::string_view kRigHasStateText = "CharacterRig: layer A controller has the item's state: ";
inline constexpr std::string_view kRigPlayingText = "CharacterRig: layer A playing: ";
inline constexpr std::string_view kRigNoClipText = "(no clip)";
inline constexpr std::string_view kRigMissingStateText = "CharacterRig: layer A controller has no state for item ";
inline constexpr std::string_view kRigNoControllerText = "CharacterRig: layer A item is not animated; drawn still";
inline constexpr std::string_view kRigHideText = "CharacterRig: hiding parts: ";
inline constexpr std::string_view kRigHideAnimatorText = "CharacterRig: stopping layer A animator: ";
inline constexpr std::string_view kRigEnsureText = "CharacterRig: layer A active states: ";
inline constexpr std::string_view kRigActivateParentText = "CharacterRig: activating layer A's parent";
inline constexpr std::string_view kRigActivateObjectText = "CharacterRig: activating layer A's object";
inline constexpr std::string_view kRigNoValueText = "none";

// --- appearance selector, tint swatches, pair picker, player look view ---
// The selector's default names (look variant texts: the first is the fixed variant text).
inline constexpr std::string_view kSelectorDefaultName1 = core::kLookVariantFirst;
inline constexpr std::string_view kSelectorDefaultName2 = "north";
inline constexpr std::string_view kSelectorLevelSeparator = " / ";
inline constexpr int kSelectorLevels = 5;
inline constexpr std::string_view kSelectorVariantAssetPath = "Looks/Costume/costume_linen";
// Filled with the level number 1 to 5.
inline constexpr std::string_view kSelectorFigurePathPrefix = "Looks/Body/body_";
inline constexpr std::string_view kSelectorFigureKeyPrefix = "body_";
inline constexpr std::string_view kSelectorKey1 = "costume_linen";
inline constexpr std::string_view kSelectorKey3 = "companion_fox";
inline constexpr std::string_view kSelectorKey4 = "aura_ember";
inline constexpr std::string_view kSelectorNoVariantAssetText = "AppearanceSelector: no variant sprite asset at ";
inline constexpr std::string_view kSelectorNoFigureAssetText =
    "AppearanceSelector: missing figure asset for level ";
inline constexpr std::string_view kSelectorNoNamesText = "AppearanceSelector: no names to choose from";
inline constexpr std::string_view kSwatchNoImageText = "TintSwatchPicker: a swatch has no image and is ignored";
inline constexpr std::string_view kPairPickerLimitText = "You can pick at most two.";
// The player look view's own variant rule: this text (lower case) selects the second variant.
inline constexpr std::string_view kLookViewSecondVariantText = "north";
inline constexpr std::string_view kLookViewPathSeparator = "/";
inline constexpr std::string_view kLookViewNoStoreText = "PlayerLookView: no player data store";
inline constexpr std::string_view kLookViewNoKeyText = "PlayerLookView: the player wears no figure";
inline constexpr std::string_view kLookViewShowText = "PlayerLookView: drawing figure ";
inline constexpr std::string_view kLookViewNoAssetText = "PlayerLookView: no figure asset at ";
inline constexpr std::string_view kLookViewNoRootText = "PlayerLookView: the figure has no root";
inline constexpr std::string_view kLookViewColourText = "PlayerLookView: player colour ";
inline constexpr std::string_view kLookViewBadColourText = "PlayerLookView: unreadable player colour, white used: ";
inline constexpr std::string_view kLookViewNoRendererText = "PlayerLookView: a figure renderer is missing";
inline constexpr std::string_view kLookViewDoneText = "PlayerLookView: figure drawn";

// --- customisation screen and trades ---
// Every log line of a request starts with its label (the request helper's address and reply lines too).
inline constexpr std::string_view kCatalogueLabel = "Catalogue list";
inline constexpr std::string_view kOwnedLabel = "Owned list";
inline constexpr std::string_view kPurchaseLabel = "Purchase";
inline constexpr std::string_view kSaleLabel = "Sale";
// Transport failures (followed by the request's error text) and failure replies (followed by the
// reply's message) of each list load.
inline constexpr std::string_view kCatalogueLogPrefix = "Catalogue list: request failed: ";
inline constexpr std::string_view kOwnedLogPrefix = "Owned list: request failed: ";
// A list reply that cannot be read: prefix, the reader's message, separator, the reply text.
inline constexpr std::string_view kListReadErrorPrefix = "Customisation: the item list cannot be read: ";
inline constexpr std::string_view kListReadErrorSeparator = " | reply: ";
// Longer replies are cut in that log line.
inline constexpr std::size_t kListReadErrorMaxReply = 4096;
// Popups of the list loads.
inline constexpr std::string_view kListNoSessionText = "Please sign in to see the items.";
inline constexpr std::string_view kCatalogueTransportText = "The catalogue cannot be loaded. Please try again.";
inline constexpr std::string_view kOwnedTransportText = "Your items cannot be loaded. Please try again.";
inline constexpr std::string_view kCatalogueReadText = "The catalogue sent by the server cannot be read.";
inline constexpr std::string_view kOwnedReadText = "The list of your items sent by the server cannot be read.";
inline constexpr std::string_view kListDefaultFailureText = "The items cannot be shown right now.";
// The page label: a value with its maximum (the format the other screens' counters and gauges use).
inline constexpr std::string_view kValueOfMaxFormat = "{} / {}";
// The state the character previews play.
inline constexpr std::string_view kPreviewStateName = "Idle";
inline constexpr std::string_view kPreviewNoRigError =
    "Customisation: the preview prefab carries no CharacterRig; the preview is not dressed.";
inline constexpr std::string_view kCardNoDisplayError =
    "Customisation: the card prefab carries no LayeredDisplayD; no cards are made.";
// Trades.
inline constexpr std::string_view kTradeNoSessionText = "Please sign in to buy or sell items.";
inline constexpr std::string_view kPurchaseLogPrefix = "Purchase: request failed: ";
inline constexpr std::string_view kSaleLogPrefix = "Sale: request failed: ";
inline constexpr std::string_view kTradeUnreadablePrefix = "reply unreadable: ";
inline constexpr std::string_view kPurchaseTransportText =
    "The purchase did not reach the server. Please try again.";
inline constexpr std::string_view kSaleTransportText = "The sale did not reach the server. Please try again.";
inline constexpr std::string_view kPurchaseDefaultFailureText = "The purchase could not be made.";
inline constexpr std::string_view kSaleDefaultFailureText = "The sale could not be made.";
inline constexpr std::string_view kPurchaseSuccessText = "Purchase complete.";
inline constexpr std::string_view kSaleSuccessFormat = "Sold for {} coins.";
inline constexpr std::string_view kTradeBadQuantityWarning =
    "Customisation: a trade of fewer than one piece was not sent: ";

}  // namespace tessivane::appearance
