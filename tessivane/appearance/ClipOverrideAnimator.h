#pragma once
// ClipOverrideAnimator: lets one fixed state of a unit's animators play any clip. Binding wraps each
// of the owner's two animator controllers in an override controller; playing an entry moves the
// entry's object to its position for the owner's kind, swaps the entry's clip in for the placeholder
// clip and restarts the step state at once. The clips the controllers held at the first binding are
// kept and put back on request.
//
// Edge cases:
// - Animation events reach OnClipEvent (object parameter: a ClipEntry) and OnClipFinished by two
//   names each (Constants.h), as do the names of the placeholder clip and the step state.
// - The owner counts as unset once its engine object is destroyed. Binding no owner does nothing.
// - When the owner supplies no object for an entry's target, nothing moves; the clip still plays.
// - The end-of-clip event hands over to owners that implement ClipFinishListener (the unit actor);
//   it does nothing for any other owner.
// - The override controllers it makes are run-time assets the player owns. They are not freed with
//   this component, since an animator outside it may still play them.

#include "engine/anim/Animation.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "tessivane/appearance/ClipAnimationOwner.h"
#include "tessivane/appearance/ClipEntry.h"
#include "tessivane/appearance/ClipOverrideTexts.h"

namespace tessivane::appearance {

class ClipOverrideAnimator : public engine::MonoBehaviour {
 public:
  // The bound owner, or none before Bind and once its object is destroyed.
  ClipAnimationOwner* owner() const;
  engine::Ref<engine::AnimatorOverrideController> primaryOverride;
  engine::Ref<engine::AnimatorOverrideController> secondaryOverride;
  // What each override controller played for the placeholder clip when the clips were first saved.
  engine::Ref<engine::AnimationClip> savedPrimaryClip;
  engine::Ref<engine::AnimationClip> savedSecondaryClip;

  // Drives `owner`: wraps the controller of each of its animators that has one, makes the wrapper the
  // animator's controller, then saves the clips. Binding again wraps the wrappers; saved clips stay.
  void Bind(ClipAnimationOwner* owner);
  // Takes the given override controllers as they are (their animators are left alone), then saves.
  void BindControllers(ClipAnimationOwner* owner, engine::AnimatorOverrideController* primary,
                       engine::AnimatorOverrideController* secondary);
  // Saves each override controller's placeholder clip once; a saved clip is never replaced.
  void SaveClips();
  // Puts the saved clips back in place of the placeholder.
  void RestoreClips();

  // Moves the entry's object, plays its clip on its animator and reports the clip's length to an
  // owner that listens. Does nothing without an owner, an entry or a clip.
  void PlayTimed(ClipEntry* entry);
  // Puts `clip` in the placeholder's place and restarts the step state with it in this frame.
  void SwapAndPlay(engine::Animator* animator, engine::AnimatorOverrideController* overrideController,
                   engine::AnimationClip* clip);

  // Animation-event receivers.
  void OnClipEvent(ClipEntry* entry);
  void OnClipFinished();

  ENGINE_MESSAGES(ClipOverrideAnimator, engine::MonoBehaviour,
                  engine::MessageEntry::Of<&Self::OnClipEvent>(kStepEventName),
                  engine::MessageEntry::Of<&Self::OnClipEvent>(kStepEventSecondName),
                  engine::MessageEntry::Of<&Self::OnClipFinished>(kFinishedEventName),
                  engine::MessageEntry::Of<&Self::OnClipFinished>(kFinishedEventSecondName))

 private:
  void SetOwner(ClipAnimationOwner* owner);
  // A new override controller over the animator's controller, made the animator's controller; none
  // when the animator is missing or has no controller.
  static engine::AnimatorOverrideController* Wrap(engine::Animator* animator);

  ClipAnimationOwner* owner_ = nullptr;
  // The owner as an engine object, for the liveness test; unset for an owner that is no engine object.
  engine::Ref<engine::Object> ownerObject_;
  bool ownerIsObject_ = false;
};

}  // namespace tessivane::appearance
