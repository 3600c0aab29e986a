#pragma once
// AnimatorOverrideController: plays the states of another controller with some of its clips replaced,
// each original clip (found by name) mapped to an overriding clip. It may wrap another override
// controller: a clip it does not override comes from the one beneath.
//
// Resources JSON type "AnimatorOverrideController":
//   {"controller": "Anim/Controllers/unit", "overrides": {"placeholder": "Anim/Clips/slash"}}
// An override's clip is a resource path or an inline clip (the override controller owns it).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimationClip;

class AnimatorOverrideController final : public RuntimeAnimatorController {
 public:
  AnimatorOverrideController();
  explicit AnimatorOverrideController(RuntimeAnimatorController* controller);
  ~AnimatorOverrideController() override;

  // The controller beneath; null when unset or destroyed.
  RuntimeAnimatorController* runtimeAnimatorController() const { return controller_.get(); }
  // Refused, with a warning, when it would make the override controller wrap itself.
  void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);

  // The clip that plays in place of the original clip of that name: the override when one is set
  // here, else what the controller beneath plays. Null, with a warning, for a name no state uses.
  AnimationClip* GetClip(const std::string& originalClipName) const;
  // Overrides the original clip of that name; a null clip removes the override.
  void SetClip(const std::string& originalClipName, AnimationClip* clip);

  // ctrl["walk"] reads like GetClip and assigns like SetClip.
  class ClipSlot {
   public:
    operator AnimationClip*() const { return owner_->GetClip(name_); }
    ClipSlot& operator=(AnimationClip* clip) {
      owner_->SetClip(name_, clip);
      return *this;
    }
    ClipSlot& operator=(const Ref<AnimationClip>& clip) { return *this = clip.get(); }

   private:
    friend class AnimatorOverrideController;
    ClipSlot(AnimatorOverrideController* owner, std::string name) : owner_(owner), name_(std::move(name)) {}
    AnimatorOverrideController* owner_;
    std::string name_;
  };
  ClipSlot operator[](const std::string& originalClipName) { return ClipSlot(this, originalClipName); }
  AnimationClip* operator[](const std::string& originalClipName) const { return GetClip(originalClipName); }

  // (original clip, override set here or null) for every original clip of the states.
  using ClipOverride = std::pair<AnimationClip*, AnimationClip*>;
  void GetOverrides(std::vector<ClipOverride>& overrides) const;
  // Sets each listed override; an original clip that no state uses is skipped with a warning.
  void ApplyOverrides(const std::vector<ClipOverride>& overrides);
  int overridesCount() const;

  const AnimatorController* rootController() const override;
  AnimationClip* ResolveClip(AnimationClip* original) const override;

  // Keeps a clip that only this controller uses (written inline in its asset file) alive with it.
  AnimationClip* AdoptClip(std::unique_ptr<AnimationClip> clip);

 private:
  AnimationClip* FindOriginal(const std::string& name) const;
  AnimationClip* OwnOverride(const AnimationClip* original) const;
  void SetOverride(AnimationClip* original, AnimationClip* clip);

  Ref<RuntimeAnimatorController> controller_;
  std::vector<std::pair<Ref<AnimationClip>, Ref<AnimationClip>>> overrides_;
  std::vector<std::unique_ptr<AnimationClip>> ownedClips_;
};

}  // namespace engine
