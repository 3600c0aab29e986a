#pragma once
// ClipEntry: one animation step of a battle unit: the clip to play, which of the owner's two animators
// plays it, and where the animated object stands for each kind of owner. Entries come in animation
// lists and as the object parameter of animation events.
//
// Resources JSON type "ClipEntry":
//   {"clip": "Anim/Clips/slash", "target": 0, "relative": true,
//    "position1": {"x": 0.5, "y": -1}, "position2": {...}, "position3": {...}}
// "clip" is a resource path; a path that finds no clip leaves the entry without one (it then plays
// nothing) and logs a warning.

#include "engine/anim/AnimationClip.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace tessivane::appearance {

class ClipEntry : public engine::ScriptableObject {
 public:
  // Out of line so that any use of the type (even a cast in Resources::Load) links its JSON type.
  ~ClipEntry() override;

  engine::Ref<engine::AnimationClip> clip;
  // 0: the primary animator and object; any other value: the secondary ones.
  int target = 0;
  // Primary entries only: the position is an offset from the owner's base position.
  bool relative = false;
  engine::Vector2 position1;  // owners of any kind but 2 and 3
  engine::Vector2 position2;  // owners of kind 2
  engine::Vector2 position3;  // owners of kind 3

  // The position for an owner of `kind`.
  engine::Vector2 PositionFor(int kind) const;
};

}  // namespace tessivane::appearance
