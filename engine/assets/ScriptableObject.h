#pragma once
// ScriptableObject: the base of data assets (loaded from the resources folder or made at run time).

#include "engine/core/Object.h"

namespace engine {

class ScriptableObject : public Object {
 public:
  // A fresh instance that the player owns until it is destroyed.
  template <class T>
  static T* CreateInstance() {
    return NewObject<T>();
  }
};

}  // namespace engine
