#pragma once
// Fixed texts several parts of the battle and its content share: the scene name, the resource paths
// the content ships under and the prefab names. The animator states and events are the unit actor's
// (UnitActorTexts.h); the web client's and the loader's own texts sit beside them (BattleApiTexts.h,
// BattleLoaderTexts.h).
// Texts the server shares (endpoint, fields, words, statuses, refusals, unit keys) are in Protocol.h.

#include <string_view>

#include "tessivane/appearance/Constants.h"

namespace tessivane::battle {

// --- scenes ---
inline constexpr std::string_view kBattleScene = "Battle";

// --- resources ---
// Keys from replies (stage names, definition ids, skill ids, item keys) are looked up with
// engine::Resources::LoadKeyed(folder, key), which refuses a key that is not one name. The Path
// forms are the same folders with the separator, for the "prefix + key" the battle writes.
inline constexpr std::string_view kResourceSeparator = "/";
constexpr bool IsFolderPath(std::string_view folder, std::string_view path) {
  return path.size() == folder.size() + 1 && path.substr(0, folder.size()) == folder && path.back() == '/';
}
// Stage assets (core::KeyedDataAsset), by stage name. The entry list screen's catalogue reads the
// same folder.
inline constexpr std::string_view kStageFolder = "Battle/Stages";
// Enemy definitions (core::BattleAsset), by definitionId.
inline constexpr std::string_view kEnemyDefinitionFolder = "Battle/Enemies";
inline constexpr std::string_view kEnemyDefinitionPath = "Battle/Enemies/";
// Skill sequences (core::InfoAsset), by skill id: the skill bar, its tooltip, the notice of a used
// skill, the playback and the gauges' tooltip icons all read this one folder, so each skill has one
// asset. Sequences of the allies' own skills live in the fallback folder.
inline constexpr std::string_view kSkillFolder = "Battle/Skills";
inline constexpr std::string_view kSkillSequencePath = "Battle/Skills/";
inline constexpr std::string_view kSkillFallbackFolder = "Battle/Sequences";
inline constexpr std::string_view kSkillSequenceFallbackPath = "Battle/Sequences/";
// Steps (core::ClipEntry) and their clips.
inline constexpr std::string_view kStepPath = "Battle/Steps/";
inline constexpr std::string_view kClipPath = "Battle/Clips/";
// The enemies' animator controllers, by definitionId (an enemy definition names its own).
inline constexpr std::string_view kEnemyControllerPath = "Battle/Controllers/";
// The unit controller of the player's and the allies' units.
inline constexpr std::string_view kUnitControllerPath = "Battle/Controllers/unit";
// The effect controllers of the unit visuals and the enemy visuals.
inline constexpr std::string_view kUnitVisualControllerPath = "Battle/Controllers/unit_visual";
inline constexpr std::string_view kEnemyVisualControllerPath = "Battle/Controllers/enemy_visual";
// Outfit slot 3 and slot 4 items by item name (the rig's folders).
inline constexpr std::string_view kSlotThreeItemFolder = appearance::kFolderAnimatedA;
inline constexpr std::string_view kSlotThreeItemPath = "Looks/Companion/";
inline constexpr std::string_view kSlotFourItemFolder = appearance::kFolderAnimatedB;
inline constexpr std::string_view kSlotFourItemPath = "Looks/Aura/";
// The battle's item pictures (core::SpriteItemAsset3, the item category's look assets), by item key.
inline constexpr std::string_view kItemVisualFolder = appearance::kFolderSprite3;
inline constexpr std::string_view kItemVisualPath = "Looks/Item/";
static_assert(IsFolderPath(kEnemyDefinitionFolder, kEnemyDefinitionPath) &&
              IsFolderPath(kSkillFolder, kSkillSequencePath) &&
              IsFolderPath(kSkillFallbackFolder, kSkillSequenceFallbackPath) &&
              IsFolderPath(kSlotThreeItemFolder, kSlotThreeItemPath) &&
              IsFolderPath(kSlotFourItemFolder, kSlotFourItemPath) &&
              IsFolderPath(kItemVisualFolder, kItemVisualPath));
// Sprites: battle backgrounds, enemy portraits and bodies, skill icons.
inline constexpr std::string_view kBackgroundSpritePath = "Battle/Sprites/Backgrounds/";
inline constexpr std::string_view kPortraitSpritePath = "Battle/Sprites/Portraits/";
inline constexpr std::string_view kEnemySpritePath = "Battle/Sprites/Enemies/";
inline constexpr std::string_view kSkillIconPath = "Battle/Sprites/Skills/";

// --- prefabs (registered by the battle scene's content) ---
// The player's and the allies' unit, and their visual.
inline constexpr std::string_view kUnitPrefab = "BattleUnit";
inline constexpr std::string_view kUnitVisualPrefab = "BattleUnitVisual";
// Every enemy's unit (the definition gives its controller and sprite) and visual.
inline constexpr std::string_view kEnemyUnitPrefab = "BattleEnemyUnit";
inline constexpr std::string_view kEnemyVisualPrefab = "BattleEnemyVisual";

}  // namespace tessivane::battle
