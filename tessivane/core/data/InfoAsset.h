#pragma once
// InfoAsset: a name, a description and an icon that battle, list and menu screens show (skills, item
// descriptions), with the animation list a skill plays; ClipEntry: one step of such a list.

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Sprite;
}

namespace tessivane::core {

// One animation step: a data asset, so animation events can pass it by reference.
class ClipEntry : public engine::ScriptableObject {
 public:
  ~ClipEntry() override;
  engine::Ref<engine::AnimationClip> clip;
  // 0 plays on the owner's primary animator and moves its primary object; other values the secondary.
  int target = 0;
  // Primary entries only: the position is added to the owner's base position.
  bool relative = false;
  // For owners of kind other than 2 and 3, of kind 2, and of kind 3.
  engine::Vector2 position1 = engine::Vector2::zero();
  engine::Vector2 position2 = engine::Vector2::zero();
  engine::Vector2 position3 = engine::Vector2::zero();

  // The position for an owner of `kind`.
  engine::Vector2 PositionFor(int kind) const;
};

class InfoAsset : public engine::ScriptableObject {
 public:
  ~InfoAsset() override;
  std::string key;
  std::string displayName;
  std::string description;
  engine::Ref<engine::Sprite> icon;
  // The animation list; empty means nothing to play.
  std::vector<engine::Ref<ClipEntry>> extra;
  // The number of hits a skill deals.
  int numberA = 1;
};

}  // namespace tessivane::core
