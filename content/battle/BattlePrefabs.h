#pragma once
// The battle's prefabs: the player's and the allies' unit (a dressed character rig with its actor),
// the enemies' unit, the hidden visuals the units' effect clips play on, and the floating combat
// text. Controllers and clips come from the battle's resources when they ship; without them the
// units stand still.

#include <string_view>

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine

namespace content::battle {

inline constexpr std::string_view kCombatTextPrefab = "BattleCombatText";
// The player's and the allies' unit as the field draws it: the unit at kFieldUnitScale, so the two
// allies' places (2.8 units apart) hold their figures apart and the figures stand as tall as the
// enemies. The previews of other screens keep the unit at its own size.
inline constexpr std::string_view kFieldUnitPrefab = "BattleFieldUnit";
inline constexpr float kFieldUnitScale = 0.7f;
// The combat texts' line height in world units (the field is ten units high).
inline constexpr float kCombatTextSize = 0.6f;

engine::GameObject* BuildUnit(engine::Transform* parent);
engine::GameObject* BuildFieldUnit(engine::Transform* parent);
engine::GameObject* BuildUnitVisual(engine::Transform* parent);
engine::GameObject* BuildEnemyUnit(engine::Transform* parent);
engine::GameObject* BuildEnemyVisual(engine::Transform* parent);
engine::GameObject* BuildCombatText(engine::Transform* parent);

// A flat white block, made once per player and kept in the resources under `name`, for plain shapes
// (markers, the default background) that renderers tint.
engine::Sprite* BlockSprite(std::string_view name, int width, int height, float pixelsPerUnit);

void RegisterBattlePrefabs();

}  // namespace content::battle
