#pragma once
// RuntimeAnimatorController: what an animator plays. Either an AnimatorController (layers of states,
// each with a clip) or an AnimatorOverrideController that plays another controller's states with some
// of its clips swapped.
//
// Resources JSON types "AnimatorController" and "AnimatorOverrideController" (see their headers).

#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AnimationClip;
class AnimatorController;

class RuntimeAnimatorController : public Object {
 public:
  ~RuntimeAnimatorController() override;

  // Every clip the controller plays, overrides applied: one entry per distinct clip of the states, in
  // layer and state order.
  std::vector<AnimationClip*> animationClips() const;

  // The controller whose layers and states play: this one, or the one beneath the overrides. Null
  // when an override controller has nothing (alive) beneath it.
  virtual const AnimatorController* rootController() const = 0;
  // The clip that plays where the root controller's state names `original`.
  virtual AnimationClip* ResolveClip(AnimationClip* original) const;

 protected:
  using Object::Object;
  RuntimeAnimatorController() = default;
};

}  // namespace engine
