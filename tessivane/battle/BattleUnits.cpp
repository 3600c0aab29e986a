// The battle controller's units: spawning, dressing, portraits and clearing.

#include <string>

#include "engine/assets/Resources.h"
#include "engine/math/ColorUtility.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Debug.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/Constants.h"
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

// Uses the prefab's own actor if it has one, so a unit does not end up with two.
UnitActor* ActorOf(GameObject* unit) {
  auto* actor = unit->GetComponent<UnitActor>();
  return actor != nullptr ? actor : unit->AddComponent<UnitActor>();
}

// The number is the ally's zero-based place in the roster. The same key goes to the actor and to
// the track's icon, and the turn cycle recognises allies by its prefix, so all of them must build
// it alike.
std::string AllyKey(int index) { return std::string(kAllyKeyPrefix) + std::to_string(index); }

// A visual of a unit: made inactive, before its actor takes it.
GameObject* SpawnVisual(const engine::Prefab& prefab, engine::Vector3 at, const std::string& name) {
  GameObject* visual = engine::Instantiate(prefab, at, Quaternion::identity());
  if (visual == nullptr) return nullptr;
  visual->name = name;
  visual->SetActive(false);
  return visual;
}

// The result refers into the definition and is valid no longer than that asset. The fallback is
// static so that a reference to it outlives the call. Any key but those of slots 1 and 2 reads
// slot 0, and a slot without a placement gets a default record.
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

// Colours and clothes the unit through its rig, then hands the items of slots three and four to
// the actor as well. A unit without a rig is left untouched, items included.
void BattleController::DressUnit(GameObject* unit, UnitActor* actor, std::string_view colourKey,
                                 std::string_view colourHtml, std::string_view slot1, std::string_view slot2,
                                 std::string_view slot3, std::string_view slot4) {
  auto* rig = unit->GetComponent<appearance::CharacterRig>();
  if (rig == nullptr) return;
  engine::Color colour = engine::Color::white();
  // The parse result stands whether or not it succeeded, as for the portraits.
  if (!colourHtml.empty()) engine::ColorUtility::TryParseHtmlString(colourHtml, colour);
  // White is used when no colour text is given.
  rig->SetPartColour(colourKey, colour);
  rig->ApplyOutfit(slot1, slot2, slot3, slot4);
  if (!slot3.empty()) {
    auto* item = engine::Resources::LoadKeyed<core::AnimatedItemAssetA>(kSlotThreeItemFolder, slot3);
    if (engine::IsAlive(item)) actor->SetSlotThreeItem(item);
  }
  if (!slot4.empty()) {
    auto* item = engine::Resources::LoadKeyed<core::AnimatedItemAssetB>(kSlotFourItemFolder, slot4);
    // An item marked as hidden on the rig is not given to the actor, though ApplyOutfit has
    // already received its key.
    if (engine::IsAlive(item) && !item->hiddenOnRig) actor->SetSlotFourItem(item);
  }
}

// Connects the actor's hit frames to OnHit. A handler added twice would answer one hit frame
// twice, hence the removal before the adding.
void BattleController::WatchHits(UnitActor* actor) {
  // Once per actor, however often the units are spawned again.
  actor->HitFrame.Remove(this, &BattleController::OnHit);
  actor->HitFrame.Add(this, &BattleController::OnHit);
}

void BattleController::SpawnPlayer() {
  if (unitPrefab) {
    playerUnit_ = engine::Instantiate(unitPrefab, SpawnPoint0, Quaternion::identity());
    if (playerUnit_) {
      playerUnit_->name = std::string(kPlayerUnitName);
      playerActor_ = ActorOf(playerUnit_.get());
      // The first argument is 0 for the player and the allies and 1 for the enemies. The key is
      // the one the track and the turn cycle use for this unit.
      playerActor_->Init(0, kPlayerKey);
      WatchHits(playerActor_.get());
      if (roster_.playerData) {
        const PlayerUnitData& p = *roster_.playerData;
        DressUnit(playerUnit_.get(), playerActor_.get(), p.colourKey, p.colourHtml, p.outfitSlot1, p.outfitSlot2,
                  p.outfitSlot3, p.outfitSlot4);
      }
    }
  }
  // The visual is a separate object handed to the actor, so it is made only when there is an actor
  // to take it.
  if (unitVisualPrefab && playerActor_) {
    playerVisual_ = SpawnVisual(unitVisualPrefab, SpawnPoint3, std::string(kPlayerVisualName));
    if (playerVisual_) playerActor_->SetVisual(playerVisual_.get());
  }
}

// Units, actors and visuals are stored under the ally's place in the roster, the same number that
// AllyKey puts into the key.
void BattleController::SpawnAllies() {
  if (!unitPrefab) return;
  for (std::size_t n = 0; n < roster_.allies.size(); ++n) {
    const int i = static_cast<int>(n);
    const AllyUnitData& ally = roster_.allies[n];
    // Two places on the field: every ally after the first stands on the second.
    const engine::Vector3 at = i == 0 ? SpawnPoint1 : SpawnPoint2;
    const engine::Vector3 visualAt = i == 0 ? SpawnPoint4 : SpawnPoint5;
    GameObject* unit = engine::Instantiate(unitPrefab, at, Quaternion::identity());
    // A failed spawn leaves a gap and does not shift the later allies. FindActorByIndex then gives
    // null for this index, and PlayAllyTurn finishes the action without animation.
    if (unit == nullptr) continue;
    const std::string index = std::to_string(i);
    unit->name = core::FillPlaceholders(kAllyUnitFormat, {index, ally.name});
    UnitActor* actor = ActorOf(unit);
    actor->Init(0, AllyKey(i));
    WatchHits(actor);
    DressUnit(unit, actor, ally.colourKey, ally.colourHtml, ally.outfitSlot1, ally.outfitSlot2, ally.outfitSlot3,
              ally.outfitSlot4);
    allyUnits_[i] = unit;
    allyActors_[i] = actor;
    if (unitVisualPrefab) {
      GameObject* visual = SpawnVisual(unitVisualPrefab, visualAt,
                                       core::FillPlaceholders(kAllyVisualFormat, {index}));
      if (visual != nullptr) {
        actor->SetVisual(visual);
        allyVisuals_[i] = visual;
      }
    }
  }
}

// Builds each enemy from its definition asset, which supplies prefab, placement, animator
// controller and portrait. An enemy that cannot be built is skipped and the others still appear.
void BattleController::SpawnEnemies() {
  for (const EnemyUnitData& enemy : roster_.enemies) {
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
    // HandleTap looks for a collider, so a prefab without one gets a box of fixed size. As a
    // trigger it can be tapped but does not push other bodies.
    if (unit->GetComponent<engine::Collider2D>() == nullptr) {
      auto* box = unit->AddComponent<engine::BoxCollider2D>();
      box->isTrigger = true;
      box->size = {kEnemyTapWidth, kEnemyTapHeight};
    }
    // The definition's controller replaces the prefab's, which lets several enemies share a prefab
    // and move differently.
    auto* animator = unit->GetComponent<engine::Animator>();
    if (definition->animatorController && animator != nullptr)
      animator->SetRuntimeAnimatorController(definition->animatorController.get());
    UnitActor* actor = ActorOf(unit);
    actor->Init(1, enemy.slotKey);
    WatchHits(actor);
    actor->SetDefinition(definition);
    enemyActors_[enemy.slotKey] = actor;
    // If the slot already has a unit, it is destroyed before its entry is overwritten; afterwards
    // the map would hold no reference to it and it would stay on the field.
    if (auto old = enemyUnits_.find(enemy.slotKey); old != enemyUnits_.end()) DestroyIfAlive(old->second);
    enemyUnits_[enemy.slotKey] = unit;
    if (enemyVisualPrefab) {
      GameObject* visual = SpawnVisual(enemyVisualPrefab, placement.position,
                                       std::string(kEnemyUnitPrefix) + enemy.slotKey +
                                           std::string(kEnemyVisualSuffix));
      if (visual != nullptr) {
        actor->SetVisual(visual);
        if (auto old = enemyVisuals_.find(enemy.slotKey); old != enemyVisuals_.end()) DestroyIfAlive(old->second);
        enemyVisuals_[enemy.slotKey] = visual;
      }
    }
  }
}

// Destroys the objects before the maps are emptied, since the maps are what leads to them. Actors
// are components of their units and go with them, so their Refs are just dropped; visuals are
// objects of their own and need their own Destroy.
void BattleController::ClearUnits() {
  DestroyIfAlive(playerUnit_);
  DestroyIfAlive(playerVisual_);
  playerUnit_ = nullptr;
  playerVisual_ = nullptr;
  playerActor_ = nullptr;
  for (const auto& [key, unit] : enemyUnits_) DestroyIfAlive(unit);
  enemyUnits_.clear();
  enemyActors_.clear();
  for (const auto& [key, visual] : enemyVisuals_) DestroyIfAlive(visual);
  enemyVisuals_.clear();
  for (const auto& [index, unit] : allyUnits_) DestroyIfAlive(unit);
  allyUnits_.clear();
  allyActors_.clear();
  for (const auto& [index, visual] : allyVisuals_) DestroyIfAlive(visual);
  allyVisuals_.clear();
  // portraits_ holds only sprites made by PortraitCapture, so they are given back there. Enemy
  // portraits belong to their definitions and are not in this list.
  if (PortraitCapture::Instance)
    for (const engine::Ref<engine::Sprite>& portrait : portraits_)
      PortraitCapture::Instance->Release(portrait.get());
  portraits_.clear();
}

// Player and ally portraits are captured from the prefab and outfit data, not from the spawned
// units. Enemies use the picture in their definition and so need no capture.
void BattleController::BuildPortraits() {
  if (!actionTrack) return;
  PortraitCapture* capture = PortraitCapture::Instance.get();
  // Records each captured sprite so that ClearUnits can release it. A failed capture is not
  // recorded, but its null still goes to the icon.
  auto show = [this](std::string_view key, engine::Sprite* sprite) {
    if (sprite != nullptr) portraits_.emplace_back(sprite);
    actionTrack->SetIconSprite(key, sprite);
  };
  // Allies beyond the track's two icons have nowhere to show a portrait.
  auto onTrack = [this](std::string_view key) { return actionTrack->Find(key) != nullptr; };
  if (capture != nullptr && roster_.playerData) {
    const PlayerUnitData& p = *roster_.playerData;
    show(kPlayerKey, capture->Capture(unitPrefab, p.colourKey, p.colourHtml, p.outfitSlot1, p.outfitSlot2,
                                      p.outfitSlot3, p.outfitSlot4));
  }
  if (capture != nullptr)
    for (std::size_t i = 0; i < roster_.allies.size(); ++i) {
      const AllyUnitData& a = roster_.allies[i];
      // Checked before the capture, so no sprite is made that no icon would show.
      if (!onTrack(AllyKey(static_cast<int>(i)))) continue;
      show(AllyKey(static_cast<int>(i)), capture->Capture(unitPrefab, a.colourKey, a.colourHtml, a.outfitSlot1,
                                                          a.outfitSlot2, a.outfitSlot3, a.outfitSlot4));
    }
  for (const EnemyUnitData& enemy : roster_.enemies) {
    core::BattleAsset* definition = LoadEnemyDefinition(enemy.definitionId);
    if (engine::IsAlive(definition) && definition->portrait)
      actionTrack->SetIconSprite(enemy.slotKey, definition->portrait.get());
  }
}

// Clearing has to come first: SpawnPlayer and SpawnAllies overwrite their references without
// destroying the old objects, and BuildPortraits adds to portraits_ without releasing what it
// holds.
void BattleController::RespawnAll() {
  ClearUnits();
  SpawnPlayer();
  SpawnEnemies();
  SpawnAllies();
  BuildPortraits();
}

}  // namespace tessivane::battle
