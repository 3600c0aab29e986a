#pragma once
// The interfaces through which ClipOverrideAnimator drives its owner (a battle unit): what it reads
// of the owner, the optional clip-length report, and the optional hand-over when a clip ends.

#include "engine/math/Vector2.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace tessivane::appearance {

// Implemented by an engine object (the unit actor); the animator treats a destroyed owner as unset.
class ClipAnimationOwner {
 public:
  virtual ~ClipAnimationOwner() = default;
  // 2 and 3 select an entry's second and third position; any other value the first.
  virtual int GetKind() const = 0;
  virtual engine::Animator* GetPrimaryAnimator() const = 0;
  virtual engine::Animator* GetSecondaryAnimator() const = 0;
  // The object primary entries move.
  virtual engine::GameObject* GetPrimaryObject() const = 0;
  // The object secondary entries move.
  virtual engine::GameObject* GetSecondaryObject() const = 0;
  // Origin of relative primary entries.
  virtual engine::Vector2 GetBasePosition() const = 0;
};

// An owner that also implements this is told how long each clip it starts lasts.
class ClipLengthListener {
 public:
  virtual ~ClipLengthListener() = default;
  virtual void OnClipStarted(float lengthSeconds) = 0;
};

// An owner that also implements this takes over when the end-of-clip animation event fires. The
// battle's unit actor is the one owner that does; for any other owner that event does nothing.
class ClipFinishListener {
 public:
  virtual ~ClipFinishListener() = default;
  virtual void OnAnimationFinished() = 0;
};

}  // namespace tessivane::appearance
