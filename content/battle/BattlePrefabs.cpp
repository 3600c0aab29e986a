/*
 * Builds the battle's units, effect visuals and combat texts in code and registers each builder
 * under a prefab name, by which the battle scene then refers to them. The field unit is the plain
 * unit scaled down, so a change to the plain one reaches both. Animator controllers are loaded by
 * path, and an object whose controller is absent is still built. The white block sprites stand
 * apart from the prefabs: they are drawn on first request and shared by name afterwards.
 */
#include "content/battle/BattlePrefabs.h"

#include <memory>
#include <string>

#include "content/appearance/CharacterRigPrefab.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/RichText.h"
#include "engine/ui/CanvasGroup.h"
#include "tessivane/battle/CombatText.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/UnitActor.h"

namespace content::battle {

using namespace engine;
namespace fight = tessivane::battle;

namespace {

constexpr std::string_view kGeneratedSpriteFolder = "Battle/Sprites/Generated/";
// Effects draw over the units, combat texts over both.
constexpr int kVisualOrder = 200;

// When nothing loads from the path, the animator keeps whatever controller it had. The animator
// itself is not checked, so callers must pass a real one.
void GiveController(Animator* animator, std::string_view path) {
  if (auto* controller = Resources::Load<RuntimeAnimatorController>(path))
    animator->SetRuntimeAnimatorController(controller);
}

// No sprite is set here, so the renderer has nothing to draw until a clip or other code gives it
// one.
GameObject* Visual(const char* name, Transform* parent, std::string_view controllerPath) {
  GameObject* visual = GameObject::Create(name, parent);
  auto* renderer = visual->AddComponent<SpriteRenderer>();
  renderer->sortingOrder = kVisualOrder;
  GiveController(visual->AddComponent<Animator>(), controllerPath);
  return visual;
}

}  // namespace

// The name alone is the key: a later call with the same name gets the first sprite, whatever size
// or scale it asks for.
Sprite* BlockSprite(std::string_view name, int width, int height, float pixelsPerUnit) {
  const std::string path = std::string(kGeneratedSpriteFolder) + std::string(name);
  if (auto* sprite = Resources::Load<Sprite>(path)) return sprite;
  auto texture = std::make_unique<Texture2D>(width, height, TextureFormat::RGBA32, false);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) texture->SetPixel(x, y, Color::white());
  texture->Apply();
  // The sprite refers to this texture, so the resources keep it too, under a key of its own.
  Texture2D* kept = Resources::Add(path + "_texture", std::move(texture));
  // World size is pixels divided by pixelsPerUnit: the scene's 16 by 9 background at 0.9 covers
  // about 17.8 by 10 units, the camera's whole view.
  return Resources::Add(path, Sprite::Make(kept, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                                           {0.5f, 0.5f}, pixelsPerUnit));
}

GameObject* BuildUnit(Transform* parent) {
  GameObject* unit = appearance::BuildCharacterRig(parent);
  unit->name = std::string(fight::kUnitPrefab);
  GiveController(unit->GetComponent<Animator>(), fight::kUnitControllerPath);
  unit->AddComponent<fight::UnitActor>();
  return unit;
}

GameObject* BuildFieldUnit(Transform* parent) {
  GameObject* unit = BuildUnit(parent);
  // The scene's portrait camera multiplies its size by the same constant, so its framing follows a
  // change of scale.
  unit->transform()->SetLocalScale(Vector3(kFieldUnitScale, kFieldUnitScale, 1.0f));
  return unit;
}

GameObject* BuildUnitVisual(Transform* parent) {
  return Visual("BattleUnitVisual", parent, fight::kUnitVisualControllerPath);
}

GameObject* BuildEnemyUnit(Transform* parent) {
  GameObject* unit = GameObject::Create(std::string(fight::kEnemyUnitPrefab), parent);
  // The definition's controller gives the animator, whose clips show the enemy's picture.
  unit->AddComponent<SpriteRenderer>();
  unit->AddComponent<Animator>();
  unit->AddComponent<fight::UnitActor>();
  return unit;
}

GameObject* BuildEnemyVisual(Transform* parent) {
  return Visual("BattleEnemyVisual", parent, fight::kEnemyVisualControllerPath);
}

GameObject* BuildCombatText(Transform* parent) {
  GameObject* go = GameObject::Create(std::string(kCombatTextPrefab), parent);
  auto* text = go->AddComponent<fight::CombatText>();
  auto* label = go->AddComponent<WorldRichText>();
  label->SetAlignment(TextAlignment::Center);
  // World units: a line is about a seventeenth of the field's height, twice that when a hit grows.
  label->SetFontSize(kCombatTextSize);
  text->label = label;
  text->canvasGroup = go->AddComponent<CanvasGroup>();
  return go;
}

void RegisterBattlePrefabs() {
  Prefab::Register(std::string(fight::kUnitPrefab), BuildUnit);
  Prefab::Register(std::string(kFieldUnitPrefab), BuildFieldUnit);
  Prefab::Register(std::string(fight::kUnitVisualPrefab), BuildUnitVisual);
  Prefab::Register(std::string(fight::kEnemyUnitPrefab), BuildEnemyUnit);
  Prefab::Register(std::string(fight::kEnemyVisualPrefab), BuildEnemyVisual);
  Prefab::Register(std::string(kCombatTextPrefab), BuildCombatText);
}

}  // namespace content::battle
