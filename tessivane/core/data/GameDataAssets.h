#pragma once
// The remaining data assets: the keyed entry asset of battles and the entry list, the enemy asset of
// the battle with its placements, and a number table that nothing reads.

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Prefab.h"

namespace engine {
class Sprite;
}

namespace tessivane::core {

// A battle entry: shown by the entry list, its background and scene used by the battle loader.
class KeyedDataAsset : public engine::ScriptableObject {
 public:
  KeyedDataAsset();
  ~KeyedDataAsset() override;
  std::string key;
  std::string displayName;
  std::string description;
  engine::Ref<engine::Sprite> background;
  std::string sceneName;
};

// Where an enemy stands; absent means position and rotation zero, scale one.
struct PlacementRecord {
  engine::Vector3 position = engine::Vector3::zero();
  engine::Vector3 rotation = engine::Vector3::zero();  // Euler angles, degrees
  engine::Vector3 scale = engine::Vector3::one();
};

struct AssetReferencePair {
  engine::Ref<engine::Object> first;
  engine::Ref<engine::Object> second;
};

// An enemy of the battle.
class BattleAsset : public engine::ScriptableObject {
 public:
  ~BattleAsset() override;
  engine::Ref<engine::Sprite> portrait;
  engine::Ref<engine::Object> extra;
  engine::Prefab prefab;
  engine::Ref<engine::RuntimeAnimatorController> animatorController;
  std::optional<PlacementRecord> placementSlot0;
  std::optional<PlacementRecord> placementSlot1;
  std::optional<PlacementRecord> placementSlot2;
  engine::Vector3 strikePoint0 = engine::Vector3::zero();
  engine::Vector3 strikePoint1 = engine::Vector3::zero();
  engine::Vector3 strikePoint2 = engine::Vector3::zero();
  std::vector<AssetReferencePair> pairs;
};

// Nineteen numbers that no client code reads, kept with their defaults for the asset files.
class NumberTableAsset : public engine::ScriptableObject {
 public:
  ~NumberTableAsset() override;
  int number1 = 100, number2 = 100, number3 = 10, number4 = 5, number5 = 10;
  int number6 = 0, number7 = 0, number8 = 0, number9 = 0, number10 = 0, number11 = 0, number12 = 0, number13 = 0,
      number14 = 0, number15 = 0, number16 = 0, number17 = 0, number18 = 0, number19 = 0;
};

}  // namespace tessivane::core
