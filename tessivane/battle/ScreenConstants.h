/*
 * Supplies the wording, formats, colours and sizes that the battle screen's components share.
 * Texts come in three forms: complete messages, formats whose {} marks are filled in order, and
 * prefixes or suffixes joined around a name, which is why some end or begin with a space. Effect
 * kinds reach a colour through kKindColours, either by an index into kCombatPalette or by a colour
 * of their own. Several kinds are taken from Protocol.h, so a changed wire text carries over to
 * the colour table.
 */
#pragma once
// Fixed texts and values of the battle screen's components (units, track, texts, gauges, menus,
// portraits, controller).

#include <array>
#include <string_view>

#include "engine/math/Color.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/battle/Protocol.h"
#include "tessivane/battle/UnitActorTexts.h"

namespace tessivane::battle {

// --- unit actor ---
// The attack states by attack kind 0 to 3 (the state names are in Constants.h).
inline constexpr std::array<std::string_view, 4> kAttackVariantStates = {kAttackStateA, kAttackStateB,
                                                                         kAttackStateC, kAttackStateD};
inline constexpr float kDefaultClipLength = 0.5f;
inline constexpr std::string_view kActorNoAnimatorWarning = "UnitActor: no Animator on ";
// Takes the frame number first and the unit second; swapping the arguments would still print, but
// with the wrong meaning.
inline constexpr std::string_view kActorFinishedFormat = "UnitActor: frame {}: animation list of {} finished";
inline constexpr std::string_view kActorSupersededFormat =
    "UnitActor: {}: a new animation list starts while one plays; the older one completes first";
inline constexpr std::string_view kActorRestoreStartFormat = "UnitActor: frame {}: restoring the look soon";
inline constexpr std::string_view kActorRestoreRigFormat = "UnitActor: frame {}: restoring the rig";
inline constexpr std::string_view kActorNoRigWarning = "UnitActor: no CharacterRig to restore";
inline constexpr std::string_view kActorRestoreItemFormat = "UnitActor: frame {}: rebuilding with {}";
// Stands in for the item in the rebuilding format above, giving for frame 12: UnitActor: frame 12:
// rebuilding with (no item).
inline constexpr std::string_view kActorNoItemText = "(no item)";
inline constexpr std::string_view kActorRestoreDoneFormat = "UnitActor: frame {}: look restored";

// --- combat text ---
inline constexpr std::array<std::string_view, 11> kCombatPalette = {"#FF4B3A", "#FFD23F", "#7FD4FF", "#C58CFF",
                                                                    "#5CFF7A", "#45B6FF", "#FF4B3A", "#FFA94D",
                                                                    "#FFA94D", "#B8B8B8", "#FF77C8"};
// The plain and critical formats differ by the mark alone: 120 reads 120 or 120!.
inline constexpr std::string_view kDamageFormat = "{}";
inline constexpr std::string_view kCriticalFormat = "{}!";
inline constexpr std::string_view kMissWord = "Miss";
inline constexpr std::string_view kAmountAFormat = "{} absorbed";
inline constexpr std::string_view kAmountBFormat = "{} reflected";
// The format does not fix which value is the kind and which the amount; the order of the arguments
// does.
inline constexpr std::string_view kKindAmountFormat = "{} {}";
// Bare plus sign for healing, where the energy format adds a unit so the two gains can be told
// apart: +25 against +25 EN.
inline constexpr std::string_view kHealFormat = "+{}";
inline constexpr std::string_view kEnergyFormat = "+{} EN";
inline constexpr std::string_view kCountFormat = "x{}";
inline constexpr std::string_view kCountWord = "Resist";
inline constexpr std::string_view kHealAltFormat = "+{} HP";
// The two-value format above with a third value in brackets: burn, 12 and 3 give burn 12 (3).
inline constexpr std::string_view kKindAmountExtraFormat = "{} {} ({})";
// With burn and 3 this reads burn x3.
inline constexpr std::string_view kKindCountFormat = "{} x{}";
// Goes straight after a word without a space, so stun becomes stun!.
inline constexpr std::string_view kStatusWordSuffix = "!";
inline constexpr std::string_view kNoTextPrefabError = "CombatTextManager: no text prefab; nothing is shown";
// Kind names the playback passes (from the server's effect records, lower case), by palette entry.
struct KindColour {
  // Rows are written in lower case, so an exact comparison needs a lower-case kind.
  std::string_view kind;
  // Otherwise 0 to 10, the valid positions in kCombatPalette's eleven colours; shortening or
  // reordering the palette means revising these numbers.
  int paletteIndex;  // -1: the html colour below
  // Left empty in the rows that use the palette.
  std::string_view html;
};
// Two rows traced: critical has index 1 and so #FFD23F, while stun has -1 and so its own #FFE066.
// Palette entries 0 and 6 hold the same red, and 7 and 8 the same orange, but separate indexes let
// wound or debuff be recoloured without touching damage or buff. The array size must follow the
// rows: too small does not compile, and too large adds blank rows with an empty kind and index 0.
inline constexpr std::array<KindColour, 41> kKindColours = {{
    {"damage", 0, ""},
    {protocol::kDamageStatusKind, 0, ""},
    {"bleed", 0, ""},
    {"burn", 0, ""},
    {"poison", 0, ""},
    {"pierce", 0, ""},
    {"crush", 0, ""},
    {"recoil", 0, ""},
    {"critical", 1, ""},
    {"guard", 2, ""},
    {"reflect", 3, ""},
    {protocol::kHealKind, 4, ""},
    {protocol::kRestoreStatusKind, 4, ""},
    {"regen", 4, ""},
    {"cleanse", 4, ""},
    {"revive", 4, ""},
    {protocol::kEnergyKind, 5, ""},
    {"charge", 5, ""},
    {"focus", 5, ""},
    {"wound", 6, ""},
    {"buff", 7, ""},
    {"haste", 7, ""},
    {protocol::kLabelledKindB, 7, ""},
    {"debuff", 8, ""},
    {"slow", 8, ""},
    {protocol::kLabelledKindA, 8, ""},
    {protocol::kSpecialWordKind, 9, ""},
    {"curse", 10, ""},
    {"stun", -1, "#FFE066"},
    {"daze", -1, "#FFE066"},
    {"shock", -1, "#FFE066"},
    {"freeze", -1, "#9EE7FF"},
    {"chill", -1, "#9EE7FF"},
    {protocol::kSkillBlockStatus, -1, "#D0A2FF"},
    {"sleep", -1, "#8C9EFF"},
    {"blind", -1, "#6D6D6D"},
    {"fear", -1, "#A35DFF"},
    {protocol::kCountedStatusKind, -1, "#FF8A3D"},
    {protocol::kFlaggedStatusKind, -1, "#8BC34A"},
    {"mark", -1, "#FF5252"},
    {protocol::kNoticeStatusKind, -1, "#FFFFFF"},
}};

// The compact motion keeps this scale.
inline constexpr float kCompactTextScale = 0.8f;

// --- action-time track ---
// Whether enemy slots 0, 1 and 2 are present, and the player's speed as given.
inline constexpr std::string_view kTrackRebuildFormat =
    "ActionTimeTrack: rebuilt; enemies {} {} {}, player speed {}";
// Ends in a colon and a space because the unit's key or name is joined on after it.
inline constexpr std::string_view kTrackUnknownTurnWarning =
    "ActionTimeTrack: a turn ended for a unit not on the track; the pending turn ends with it: ";

// --- unit gauges and reward icons ---
// The current-of-maximum format the other screens' counters use.
inline constexpr std::string_view kValueOfMaxFormat = appearance::kValueOfMaxFormat;
// An alias of the card format, so changing that one changes the level text here as well.
inline constexpr std::string_view kLevelFormat = appearance::kCardLevelFormat;
inline constexpr std::string_view kNoValueText = appearance::kRigNoValueText;
// Four values in order, each maximum before its current value: 120, 80, 50 and 10 read health 120
// (now 80), energy 50 (now 10).
inline constexpr std::string_view kBarsSetupFormat = "UnitStatusBars: health {} (now {}), energy {} (now {})";
inline constexpr std::string_view kBarsReadyFormat = "UnitStatusBars: health bar up to {}, showing {}";
inline constexpr std::string_view kGaugeSetupFormat = "SmoothGauge: {}: health {} (now {})";
// Lower end, upper end, then the value: slider 0 .. 120 at 80.
inline constexpr std::string_view kGaugeSliderFormat = "SmoothGauge: slider {} .. {} at {}";
// Joined around a name with the suffix below, whose leading space keeps the words apart:
// SmoothGauge: the panel of foe0 has no slider.
inline constexpr std::string_view kGaugeNoSliderPrefix = "SmoothGauge: the panel of ";
inline constexpr std::string_view kGaugeNoSliderSuffix = " has no slider";
inline constexpr std::string_view kTooltipIconNoKeyWarning = "TooltipIcon: no item key";
inline constexpr std::string_view kTooltipIconNoAssetPrefix = "TooltipIcon: no description asset for ";
// Opening and closing tags are separate constants and have to be changed as a pair, or the bold
// style would not be closed after the title.
inline constexpr std::string_view kTooltipTitlePrefix = "<b>";
inline constexpr std::string_view kTooltipTitleSuffix = "</b>";
inline constexpr std::string_view kTooltipSeparator = "\n";
// Same text as the separator but a constant of its own, so the gap before the body can change
// alone.
inline constexpr std::string_view kTooltipBodyPrefix = "\n";

// --- skill bar ---
inline constexpr std::string_view kNoEnergyMessage = "Not enough energy for this skill.";
inline constexpr std::string_view kSkillAssetMissingPrefix = "SkillBar: no skill asset at ";
inline constexpr std::string_view kSkillNameOpening = "<b>";
// Carries the line break itself, so what follows the name starts on a new line; the closing of the
// italic text below has none.
inline constexpr std::string_view kSkillNameClosing = "</b>\n";
inline constexpr std::string_view kSkillTextOpening = "<i>";
inline constexpr std::string_view kSkillTextClosing = "</i>";
inline constexpr std::string_view kSkillLineSeparator = "\n";
inline constexpr std::string_view kSkillLabelA = "Power";
inline constexpr std::string_view kSkillLabelB = "Turns";
inline constexpr std::string_view kSkillLabelCost = "Energy";
// Takes a label and a value and ends its own line: Power and 30 give Power: 30 and a break. The
// next two formats work alike.
inline constexpr std::string_view kSkillFormatA = "{}: {}\n";
inline constexpr std::string_view kSkillFormatB = "{}: {}\n";
inline constexpr std::string_view kSkillFormatCost = "{}: {}\n";
// Has its label built in and takes one value, and it does not end its line.
inline constexpr std::string_view kSkillFormatC = "Cooldown: {}";
// Begins with a line break, so it can follow the cooldown text, which leaves its line open.
inline constexpr std::string_view kSkillHpNote = "\nCosts health";
// Equal red, green and blue give a neutral grey, at 80 percent opacity.
inline constexpr engine::Color kSkillDimColour{0.4f, 0.4f, 0.4f, 0.8f};

// --- portraits ---
inline constexpr std::string_view kPortraitInstanceName = "PortraitSubject";

// --- controller ---
inline constexpr std::string_view kNoStartReplyWarning =
    "BattleController: no start reply to set up from; the battle stays empty";
inline constexpr std::string_view kSetupFailedPrefix = "BattleController: the battle cannot be set up: ";
// Written to follow the prefix above: BattleController: the battle cannot be set up: the start
// reply has no player.
inline constexpr std::string_view kNoPlayerText = "the start reply has no player";
inline constexpr std::string_view kTurnCycleMissingText =
    "BattleController: a unit is ready; the turn cycle takes it from here: ";
// Unit objects: the ally formats take the ally index (and the ally's name).
inline constexpr std::string_view kPlayerUnitName = "PlayerUnit";
inline constexpr std::string_view kPlayerVisualName = "PlayerVisual";
// Index first, then name: ally 0 called Mira becomes AllyUnit0_Mira. The visual's format below
// takes the index alone.
inline constexpr std::string_view kAllyUnitFormat = "AllyUnit{}_{}";
inline constexpr std::string_view kAllyVisualFormat = "AllyVisual{}";
// Prefix and infix are joined around the parts of an enemy's object name; the infix is the
// underscore between them.
inline constexpr std::string_view kEnemyUnitPrefix = "Enemy_";
inline constexpr std::string_view kEnemyUnitInfix = "_";
inline constexpr std::string_view kEnemyVisualSuffix = "_Visual";
inline constexpr std::string_view kNoEnemyDefinitionError =
    "BattleController: no enemy definition (or no prefab) for ";
// An enemy prefab without a collider gets a trigger box of this size, for taps.
inline constexpr float kEnemyTapWidth = 2.0f;
// Taller than it is wide, 3 by 2, to suit an upright figure.
inline constexpr float kEnemyTapHeight = 3.0f;

}  // namespace tessivane::battle
