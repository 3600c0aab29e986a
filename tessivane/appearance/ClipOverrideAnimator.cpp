/*
 * Binding stores the owner and its override controllers, then saves the clips they hold for the
 * placeholder, which must happen before the first step replaces them. A step event goes through
 * PlayTimed, which places the object and picks the animator, to SwapAndPlay, which changes the
 * clip and restarts the state. The owner is looked up anew at each use, because animation events
 * can run game code in the middle of a step.
 */
#include "tessivane/appearance/ClipOverrideAnimator.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tessivane/appearance/ClipOverrideTexts.h"

namespace tessivane::appearance {

namespace {

const std::string& PlaceholderName() {
  static const std::string name(kPlaceholderClipName);
  return name;
}

int StepStateHash() {
  static const int hash = engine::Animator::StringToHash(kStepStateName);
  return hash;
}

// Sets the object's world x and y, keeping its z.
void PlaceAt(engine::GameObject* object, engine::Vector2 position) {
  if (!engine::IsAlive(object)) return;
  engine::Transform* t = object->transform();
  t->SetPosition({position.x, position.y, t->position().z});
}

template <class T>
T* LiveOrNull(T* object) {
  return engine::IsAlive(object) ? object : nullptr;
}

}  // namespace

ClipAnimationOwner* ClipOverrideAnimator::owner() const {
  if (owner_ == nullptr) return nullptr;
  // Only an engine object can be tested for destruction. Any other owner must outlive this
  // component or be replaced by a new binding, since its raw pointer is returned unchecked.
  if (ownerIsObject_ && !ownerObject_) return nullptr;
  return owner_;
}

void ClipOverrideAnimator::SetOwner(ClipAnimationOwner* newOwner) {
  owner_ = newOwner;
  auto* object = dynamic_cast<engine::Object*>(newOwner);
  // Kept apart from the reference, which tests empty both for a destroyed object and for an owner
  // that never was one.
  ownerIsObject_ = object != nullptr;
  ownerObject_ = object;
}

engine::AnimatorOverrideController* ClipOverrideAnimator::Wrap(engine::Animator* animator) {
  if (!engine::IsAlive(animator)) return nullptr;
  engine::RuntimeAnimatorController* current = animator->runtimeAnimatorController();
  if (current == nullptr) return nullptr;
  auto* wrapper = engine::NewObject<engine::AnimatorOverrideController>(current);
  wrapper->name = current->name;
  animator->SetRuntimeAnimatorController(wrapper);
  return wrapper;
}

void ClipOverrideAnimator::Bind(ClipAnimationOwner* newOwner) {
  if (newOwner == nullptr) return;
  SetOwner(newOwner);
  // An animator that gives no wrapper leaves the earlier override controller in place, whereas
  // BindControllers stores even null.
  if (auto* wrapper = Wrap(newOwner->GetPrimaryAnimator())) primaryOverride = wrapper;
  if (auto* wrapper = Wrap(newOwner->GetSecondaryAnimator())) secondaryOverride = wrapper;
  SaveClips();
}

void ClipOverrideAnimator::BindControllers(ClipAnimationOwner* newOwner,
                                           engine::AnimatorOverrideController* primary,
                                           engine::AnimatorOverrideController* secondary) {
  SetOwner(newOwner);
  primaryOverride = primary;
  secondaryOverride = secondary;
  SaveClips();
}

void ClipOverrideAnimator::SaveClips() {
  if (owner() == nullptr) return;
  // Once a step has played, the placeholder maps to that step's clip. Without the check for a
  // saved clip, binding the same controllers again would save the step's clip as the original.
  if (!savedPrimaryClip && primaryOverride) savedPrimaryClip = primaryOverride->GetClip(PlaceholderName());
  if (!savedSecondaryClip && secondaryOverride) savedSecondaryClip = secondaryOverride->GetClip(PlaceholderName());
}

void ClipOverrideAnimator::RestoreClips() {
  if (primaryOverride && savedPrimaryClip) primaryOverride->SetClip(PlaceholderName(), savedPrimaryClip.get());
  if (secondaryOverride && savedSecondaryClip)
    secondaryOverride->SetClip(PlaceholderName(), savedSecondaryClip.get());
}

void ClipOverrideAnimator::PlayTimed(ClipEntry* entry) {
  ClipAnimationOwner* o = owner();
  if (o == nullptr || !engine::IsAlive(entry) || !entry->clip) return;
  engine::AnimationClip* clip = entry->clip.get();
  // Taken now: the first frame's events run inside SwapAndPlay and may end the step.
  const float length = clip->length;
  const engine::Vector2 p = entry->PositionFor(o->GetKind());

  engine::Animator* animator = nullptr;
  engine::AnimatorOverrideController* overrideController = nullptr;
  if (entry->target != 0) {
    PlaceAt(o->GetSecondaryObject(), p);
    animator = o->GetSecondaryAnimator();
    overrideController = secondaryOverride.get();
  } else {
    // With a base of (4, 1) and an entry position of (-1.5, 0), a relative entry lands at (2.5, 1)
    // and an absolute one at (-1.5, 0). Secondary entries never add the base.
    const engine::Vector2 base = entry->relative ? o->GetBasePosition() : engine::Vector2::zero();
    PlaceAt(o->GetPrimaryObject(), {base.x + p.x, base.y + p.y});
    animator = o->GetPrimaryAnimator();
    overrideController = primaryOverride.get();
  }
  SwapAndPlay(LiveOrNull(animator), overrideController, clip);

  // Asks for the owner again instead of using `o`, since events fired during SwapAndPlay may have
  // destroyed it; the cast of a null owner then gives null and nothing is reported.
  if (auto* listener = dynamic_cast<ClipLengthListener*>(owner())) listener->OnClipStarted(length);
}

void ClipOverrideAnimator::SwapAndPlay(engine::Animator* animator,
                                       engine::AnimatorOverrideController* overrideController,
                                       engine::AnimationClip* clip) {
  if (!engine::IsAlive(animator) || !engine::IsAlive(clip) || !engine::IsAlive(overrideController)) return;
  overrideController->SetClip(PlaceholderName(), clip);
  animator->CrossFade(StepStateHash(), 0.0f, 0, 0.0f, 0.0f);
  // A zero-length update makes the state change take effect now, without advancing time. Events on
  // the clip's first frame fire inside this call, so PlayTimed can be re-entered before it
  // returns.
  animator->Update(0.0f);
}

void ClipOverrideAnimator::OnClipEvent(ClipEntry* entry) { PlayTimed(entry); }

void ClipOverrideAnimator::OnClipFinished() {
  if (auto* receiver = dynamic_cast<ClipFinishListener*>(owner())) receiver->OnAnimationFinished();
}

}  // namespace tessivane::appearance
