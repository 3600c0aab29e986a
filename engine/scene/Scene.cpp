#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void Scene::AddRoot(GameObject* object) {
  object->rootSlot_ = static_cast<int32_t>(roots_.size());
  roots_.push_back(object);
}

void Scene::RemoveRoot(GameObject* object) {
  const auto slot = static_cast<std::size_t>(object->rootSlot_);
  if (object->rootSlot_ < 0 || slot >= roots_.size() || roots_[slot] != object) return;
  roots_[slot] = nullptr;
  object->rootSlot_ = -1;
  ++holes_;
  if (holes_ * 2 > roots_.size()) Compact();
}

void Scene::Compact() const {
  std::size_t out = 0;
  for (GameObject* root : roots_) {
    if (root == nullptr) continue;
    root->rootSlot_ = static_cast<int32_t>(out);
    roots_[out++] = root;
  }
  roots_.resize(out);
  holes_ = 0;
}

}  // namespace engine
