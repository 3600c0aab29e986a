// The battle controller's units: spawning, dressing, portraits and clearing.

#include <string>

#include "engine/assets/Resources.h"
#include "engine/math/ColorUtility.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Debug.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/PortraitCapture.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/core/TextFormat.h"

namespace tessivane::battle {

using engine::GameObject;
using engine::Quaternion;

namespace {

void DestroyIfAlive(const engine::Ref<GameObject>& object) {
  if (object) engine::Object::Destroy(object.get());
}

UnitActor* ActorOf(GameObject* unit) {
  auto* actor = unit->GetComponent<UnitActor>();
  return actor != nullptr ? actor : unit->AddComponent<UnitActor>();
}

std::string AllyKey(int index) { return std::string(kAllyKeyPrefix) + std::to_string(index); }

// A visual of a unit: made inactive, before its actor takes it.
GameObject* SpawnVisual(const engine::Prefab& prefab, engine::Vector3 at, const std::string& name) {
  GameObject* visual = engine::Instantiate(prefab, at, Quaternion::identity());
  if (visual == nullptr) return nullptr;
  visual->name = name;
  visual->SetActive(false);
  return visual;
}

const core::PlacementRecord& PlacementFor(const core::BattleAsset& definition, std::string_view slotKey) {
  static const core::PlacementRecord kAbsent{};
  const std::optional<core::PlacementRecord>& placement = slotKey == kEnemySlotKey1   ? definition.placementSlot1
                                                          : slotKey == kEnemySlotKey2 ? definition.placementSlot2
                                                                                      : definition.placementSlot0;
  return placement ? *placement : kAbsent;
}

}  // namespace

core::BattleAsset* BattleController::LoadEnemyDefinition(std::string_view definitionId) {
  return engine::Resources::LoadKeyed<core::BattleAsset>(kEnemyDefinitionFolder, definitionId);
}

void BattleController::DressUnit(GameObject* unit, UnitActor* actor, std::string_view colourKey,
                                 std::string_view colourHtml, std::string_view slot1, std::string_view slot2,
                                 std::string_view slot3, std::string_view slot4) {
  auto* rig = unit->GetComponent<appearance::CharacterRig>();
  if (rig == nullptr) return;
  engine::Color colour = engine::Color::white();
  // The parse result stands whether or not it succeeded, as for the portraits.
  if (!colourHtml.empty()) engine::ColorUtility::TryParseHtmlString(colourHtml, colour);
  rig->SetPartColour(colourKey, colour);
  rig->ApplyOutfit(slot1, slot2, slot3, slot4);
  if (!slot3.empty()) {
    auto* item = engine::Resources::LoadKeyed<core::AnimatedItemAssetA>(kSlotThreeItemFolder, slot3);
    if (engine::IsAlive(item)) actor->SetSlotThreeItem(item);
  }
  if (!slot4.empty()) {
    auto* item = engine::Resources::LoadKeyed<core::AnimatedItemAssetB>(kSlotFourItemFolder, slot4);
    if (engine::IsAlive(item) && !item->hiddenOnRig) actor->SetSlotFourItem(item);
  }
}

void BattleController::SpawnPlayer() {
  if (unitPrefab) {
    playerUnit = engine::Instantiate(unitPrefab, SpawnPoint0, Quaternion::identity());
    if (playerUnit) {
      playerUnit->name = std::string(kPlayerUnitName);
      playerActor = ActorOf(playerUnit.get());
      playerActor->Init(0, kPlayerKey);
      if (playerData) {
        const PlayerUnitData& p = *playerData;
        DressUnit(playerUnit.get(), playerActor.get(), p.colourKey, p.colourHtml, p.outfitSlot1, p.outfitSlot2,
                  p.outfitSlot3, p.outfitSlot4);
      }
    }
  }
  if (unitVisualPrefab && playerActor) {
    playerVisual = SpawnVisual(unitVisualPrefab, SpawnPoint3, std::string(kPlayerVisualName));
    if (playerVisual) playerActor->SetVisual(playerVisual.get());
  }
}

void BattleController::SpawnAllies() {
  if (!unitPrefab) return;
  for (std::size_t n = 0; n < allies.size(); ++n) {
    const int i = static_cast<int>(n);
    const AllyUnitData& ally = allies[n];
    // Two places on the field: every ally after the first stands on the second.
    const engine::Vector3 at = i == 0 ? SpawnPoint1 : SpawnPoint2;
    const engine::Vector3 visualAt = i == 0 ? SpawnPoint4 : SpawnPoint5;
    GameObject* unit = engine::Instantiate(unitPrefab, at, Quaternion::identity());
    if (unit == nullptr) continue;
    const std::string index = std::to_string(i);
    unit->name = core::FillPlaceholders(kAllyUnitFormat, {index, ally.name});
    UnitActor* actor = ActorOf(unit);
    actor->Init(0, AllyKey(i));
    DressUnit(unit, actor, ally.colourKey, ally.colourHtml, ally.outfitSlot1, ally.outfitSlot2, ally.outfitSlot3,
              ally.outfitSlot4);
    allyUnits[i] = unit;
    allyActors[i] = actor;
    if (unitVisualPrefab) {
      GameObject* visual = SpawnVisual(unitVisualPrefab, visualAt,
                                       core::FillPlaceholders(kAllyVisualFormat, {index}));
      if (visual != nullptr) {
        actor->SetVisual(visual);
        allyVisuals[i] = visual;
      }
    }
  }
}

void BattleController::SpawnEnemies() {
  for (const EnemyUnitData& enemy : enemies) {
    if (enemy.definitionId.empty()) continue;
    core::BattleAsset* definition = LoadEnemyDefinition(enemy.definitionId);
    if (!engine::IsAlive(definition) || !definition->prefab) {
      engine::Debug::LogError(std::string(kNoEnemyDefinitionError) + enemy.definitionId);
      continue;
    }
    const core::PlacementRecord& placement = PlacementFor(*definition, enemy.slotKey);
    GameObject* unit = engine::Instantiate(definition->prefab, placement.position,
                                           Quaternion::Euler(placement.rotation));
    if (unit == nullptr) continue;
    unit->name = std::string(kEnemyUnitPrefix) + enemy.slotKey + std::string(kEnemyUnitInfix) + enemy.definitionId;
    unit->transform()->SetLocalScale(placement.scale);
    if (unit->GetComponent<engine::Collider2D>() == nullptr) {
      auto* box = unit->AddComponent<engine::BoxCollider2D>();
      box->isTrigger = true;
      box->size = {kEnemyTapWidth, kEnemyTapHeight};
    }
    auto* animator = unit->GetComponent<engine::Animator>();
    if (definition->animatorController && animator != nullptr)
      animator->SetRuntimeAnimatorController(definition->animatorController.get());
    UnitActor* actor = ActorOf(unit);
    actor->Init(1, enemy.slotKey);
    actor->SetDefinition(definition);
    enemyActors[enemy.slotKey] = actor;
    if (auto old = enemyUnits.find(enemy.slotKey); old != enemyUnits.end()) DestroyIfAlive(old->second);
    enemyUnits[enemy.slotKey] = unit;
    if (enemyVisualPrefab) {
      GameObject* visual = SpawnVisual(enemyVisualPrefab, placement.position,
                                       std::string(kEnemyUnitPrefix) + enemy.slotKey +
                                           std::string(kEnemyVisualSuffix));
      if (visual != nullptr) {
        actor->SetVisual(visual);
        if (auto old = enemyVisuals.find(enemy.slotKey); old != enemyVisuals.end()) DestroyIfAlive(old->second);
        enemyVisuals[enemy.slotKey] = visual;
      }
    }
  }
}

void BattleController::ClearUnits() {
  DestroyIfAlive(playerUnit);
  DestroyIfAlive(playerVisual);
  playerUnit = nullptr;
  playerVisual = nullptr;
  playerActor = nullptr;
  for (const auto& [key, unit] : enemyUnits) DestroyIfAlive(unit);
  enemyUnits.clear();
  enemyActors.clear();
  for (const auto& [key, visual] : enemyVisuals) DestroyIfAlive(visual);
  enemyVisuals.clear();
  for (const auto& [index, unit] : allyUnits) DestroyIfAlive(unit);
  allyUnits.clear();
  allyActors.clear();
  for (const auto& [index, visual] : allyVisuals) DestroyIfAlive(visual);
  allyVisuals.clear();
  if (PortraitCapture::Instance)
    for (const engine::Ref<engine::Sprite>& portrait : portraits_)
      PortraitCapture::Instance->Release(portrait.get());
  portraits_.clear();
}

void BattleController::BuildPortraits() {
  if (!actionTrack) return;
  PortraitCapture* capture = PortraitCapture::Instance.get();
  auto show = [this](std::string_view key, engine::Sprite* sprite) {
    if (sprite != nullptr) portraits_.emplace_back(sprite);
    actionTrack->SetIconSprite(key, sprite);
  };
  // Allies beyond the track's two icons have nowhere to show a portrait.
  auto onTrack = [this](std::string_view key) { return actionTrack->Find(key) != nullptr; };
  if (capture != nullptr && playerData) {
    const PlayerUnitData& p = *playerData;
    show(kPlayerKey, capture->Capture(unitPrefab, p.colourKey, p.colourHtml, p.outfitSlot1, p.outfitSlot2,
                                      p.outfitSlot3, p.outfitSlot4));
  }
  if (capture != nullptr)
    for (std::size_t i = 0; i < allies.size(); ++i) {
      const AllyUnitData& a = allies[i];
      if (!onTrack(AllyKey(static_cast<int>(i)))) continue;
      show(AllyKey(static_cast<int>(i)), capture->Capture(unitPrefab, a.colourKey, a.colourHtml, a.outfitSlot1,
                                                          a.outfitSlot2, a.outfitSlot3, a.outfitSlot4));
    }
  for (const EnemyUnitData& enemy : enemies) {
    core::BattleAsset* definition = LoadEnemyDefinition(enemy.definitionId);
    if (engine::IsAlive(definition) && definition->portrait)
      actionTrack->SetIconSprite(enemy.slotKey, definition->portrait.get());
  }
}

void BattleController::RespawnAll() {
  ClearUnits();
  SpawnPlayer();
  SpawnEnemies();
  SpawnAllies();
  BuildPortraits();
}

}  // namespace tessivane::battle
