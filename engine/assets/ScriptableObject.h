#pragma once
// ScriptableObject: the base of data assets (loaded from the resources folder or made at run time).
// OnEnable runs once the asset is ready: after CreateInstance, and after a resource file's fields were
// read into it (RecordAssets.h).

#include "engine/core/Object.h"

namespace engine {

class ScriptableObject : public Object {
 public:
  // A fresh instance that the player owns until it is destroyed.
  template <class T>
  static T* CreateInstance() {
    T* asset = NewObject<T>();
    asset->OnEnable();
    return asset;
  }

  virtual void OnEnable() {}
};

}  // namespace engine
