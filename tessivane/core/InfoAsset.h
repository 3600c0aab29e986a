#pragma once
// InfoAsset: a name, a description and an icon that battle, list and menu screens show (skills, item
// descriptions), with the animation list a skill plays; ClipEntry: one step of such a list.

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "tessivane/appearance/ClipEntry.h"

namespace engine {
class Sprite;
}

namespace tessivane::core {

// One animation step: the clip override animator's entry (one class, one resource type).
using ClipEntry = appearance::ClipEntry;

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
