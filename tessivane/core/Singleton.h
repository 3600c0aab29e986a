#pragma once
// The wake-up rule of the client's singletons: a second live copy destroys its own game object; the
// first becomes `Instance` and (for the persistent services) survives scene loads.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace tessivane::core {

enum class Lifetime {
  Persistent,      // its own object survives scene loads (it must be a root object)
  PersistentRoot,  // the root object of its hierarchy survives scene loads
  Scene,           // a singleton of its scene
};

// Call first in Awake; false means this copy is going away and must do nothing more.
template <class T>
bool ClaimSingleton(T* self, engine::Ref<T>& instance, Lifetime lifetime = Lifetime::Persistent) {
  if (instance && instance.get() != self) {
    engine::Object::Destroy(self->gameObject());
    return false;
  }
  instance = self;
  if (lifetime == Lifetime::Persistent) engine::Object::DontDestroyOnLoad(self->gameObject());
  if (lifetime == Lifetime::PersistentRoot)
    engine::Object::DontDestroyOnLoad(self->transform()->root()->gameObject());
  return true;
}

}  // namespace tessivane::core
