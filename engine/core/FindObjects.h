#pragma once
// FindObjectOfType / FindObjectsOfType: components (or game objects) of the loaded scenes, in
// instance-id order; only those on active objects unless `includeInactive`.

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace detail {
// Every live game object of the loaded scenes, in instance-id order.
std::vector<GameObject*> AllGameObjects(bool includeInactive);
}  // namespace detail

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (GameObject* go : detail::AllGameObjects(includeInactive)) {
    if constexpr (std::is_base_of_v<GameObject, T>) {
      out.push_back(go);
    } else {
      for (T* c : go->GetComponents<T>()) out.push_back(c);
    }
  }
  std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
