/*
 * Swaps clips over another controller without touching its states. Clip names are looked up among
 * the root controller's original clips, and replacements are stored by original clip in
 * overrides_. Resolving a clip tries this table first and then asks the controller beneath, level
 * by level. A controller must therefore be set before clips can be overridden by name.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/platform/Debug.h"

namespace engine {

namespace {
// Far more wrapping than any content needs; deeper chains are refused rather than walked.
constexpr int kMaxWrapDepth = 64;
}  // namespace

AnimatorOverrideController::AnimatorOverrideController() = default;

AnimatorOverrideController::AnimatorOverrideController(RuntimeAnimatorController* controller) {
  SetRuntimeAnimatorController(controller);
}

AnimatorOverrideController::~AnimatorOverrideController() = default;

void AnimatorOverrideController::SetRuntimeAnimatorController(RuntimeAnimatorController* controller) {
  int depth = 0;
  // Walks down the chain before storing anything, so a refusal keeps the previous controller. A
  // chain of 64 controllers, root included, passes with depths 0 to 63; a 65th is refused. Null
  // skips the loop and clears the controller. rootController and ResolveClip recurse along this
  // chain and rely on it having no loop.
  for (const RuntimeAnimatorController* c = controller; c != nullptr; ++depth) {
    if (c == this || depth >= kMaxWrapDepth) {
      Debug::LogWarning("Override controller '" + name + "' cannot wrap a controller that wraps it (or wraps " +
                            std::to_string(kMaxWrapDepth) + " deep).",
                        this);
      return;
    }
    auto* over = dynamic_cast<const AnimatorOverrideController*>(c);
    c = over ? over->controller_.get() : nullptr;
  }
  // Existing overrides are kept, and apply again wherever the new root's states use the same
  // original clips.
  controller_ = controller;
}

const AnimatorController* AnimatorOverrideController::rootController() const {
  RuntimeAnimatorController* beneath = controller_.get();
  return beneath ? beneath->rootController() : nullptr;
}

AnimationClip* AnimatorOverrideController::OwnOverride(const AnimationClip* original) const {
  for (const auto& [from, to] : overrides_)
    if (from.get() == original) return to.get();
  return nullptr;
}

AnimationClip* AnimatorOverrideController::ResolveClip(AnimationClip* original) const {
  // The Ref of a destroyed original reads as null, so a null argument could otherwise match its
  // stale entry.
  if (original == nullptr) return nullptr;
  if (AnimationClip* own = OwnOverride(original)) return own;
  RuntimeAnimatorController* beneath = controller_.get();
  // Each level is asked about the original, not about another level's replacement. If the one
  // beneath maps walk to run and this one maps run to dash, walk still plays run.
  return beneath ? beneath->ResolveClip(original) : original;
}

AnimationClip* AnimatorOverrideController::FindOriginal(const std::string& clipName) const {
  // When different clips share a name, the first in layer and state order is found; ApplyOverrides
  // can reach the others by pointer.
  if (const AnimatorController* root = rootController())
    for (AnimationClip* clip : root->originalClips())
      if (clip->name == clipName) return clip;
  return nullptr;
}

AnimationClip* AnimatorOverrideController::GetClip(const std::string& originalClipName) const {
  AnimationClip* original = FindOriginal(originalClipName);
  if (original == nullptr) {
    Debug::LogWarning("Override controller '" + name + "' has no clip '" + originalClipName + "' to override.",
                      this);
    return nullptr;
  }
  return ResolveClip(original);
}

void AnimatorOverrideController::SetOverride(AnimationClip* original, AnimationClip* clip) {
  for (auto it = overrides_.begin(); it != overrides_.end(); ++it) {
    if (it->first.get() != original) continue;
    if (clip == nullptr) {
      // Erasing invalidates the iterator, so the loop must not continue; there is one entry per
      // original anyway.
      overrides_.erase(it);
    } else {
      it->second = clip;
    }
    return;
  }
  if (clip != nullptr) overrides_.emplace_back(original, clip);
}

void AnimatorOverrideController::SetClip(const std::string& originalClipName, AnimationClip* clip) {
  AnimationClip* original = FindOriginal(originalClipName);
  if (original == nullptr) {
    Debug::LogWarning("Override controller '" + name + "' has no clip '" + originalClipName + "' to override.",
                      this);
    return;
  }
  SetOverride(original, clip);
}

void AnimatorOverrideController::GetOverrides(std::vector<ClipOverride>& overrides) const {
  overrides.clear();
  // The second of each pair is only this controller's override; replacements made beneath are not
  // reported.
  if (const AnimatorController* root = rootController())
    for (AnimationClip* original : root->originalClips()) overrides.emplace_back(original, OwnOverride(original));
}

void AnimatorOverrideController::ApplyOverrides(const std::vector<ClipOverride>& overrides) {
  const AnimatorController* root = rootController();
  const std::vector<AnimationClip*> originals = root ? root->originalClips() : std::vector<AnimationClip*>{};
  // Originals not listed keep their overrides, a null clip removes one, and the last entry for a
  // repeated original wins.
  for (const auto& [original, clip] : overrides) {
    if (original == nullptr || std::find(originals.begin(), originals.end(), original) == originals.end()) {
      Debug::LogWarning("Override controller '" + name + "' skipped an override of a clip no state plays.", this);
      continue;
    }
    SetOverride(original, clip);
  }
}

int AnimatorOverrideController::overridesCount() const {
  const AnimatorController* root = rootController();
  // Counts the original clips, overridden or not, which is also the number of pairs GetOverrides
  // gives.
  return root ? static_cast<int>(root->originalClips().size()) : 0;
}

AnimationClip* AnimatorOverrideController::AdoptClip(std::unique_ptr<AnimationClip> clip) {
  ownedClips_.push_back(std::move(clip));
  return ownedClips_.back().get();
}

}  // namespace engine
