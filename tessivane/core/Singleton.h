#pragma once
// The wake-up rule of the persistent services: a second copy that wakes while one lives destroys its
// own game object; otherwise the waking one becomes the instance and (unless the service belongs to
// its scene) survives scene loads.
//
//   void Awake() override {
//     if (!ClaimInstance(this, Instance)) return;
//     ...set-up...
//   }

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace tessivane::core {

enum class Persistence { KeepAcrossScenes, SceneOnly };

// False when another live instance exists (this object is then destroyed at the end of the frame and
// the caller must stop its set-up).
template <class T>
bool ClaimInstance(T* self, engine::Ref<T>& instance, Persistence persistence = Persistence::KeepAcrossScenes) {
  if (instance && instance.get() != self) {
    engine::Object::Destroy(self->gameObject());
    return false;
  }
  instance = self;
  if (persistence == Persistence::KeepAcrossScenes) engine::Object::DontDestroyOnLoad(self->gameObject());
  return true;
}

}  // namespace tessivane::core
