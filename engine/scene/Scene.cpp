/*
 * Gives each scene a process-wide handle and keeps its list of roots. Each root stores its own
 * slot, so removal needs no search and only nulls that slot. Compact later closes the gaps and
 * renumbers the roots.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

struct SceneNames {
  std::mutex lock;
  uint32_t next = 1;
  std::unordered_map<uint32_t, std::string> names;
};

SceneNames& Names() {
  static SceneNames names;
  return names;
}

uint32_t NewHandle(const std::string& name) {
  SceneNames& n = Names();
  const std::lock_guard hold(n.lock);
  const uint32_t handle = n.next++;
  n.names.emplace(handle, name);
  return handle;
}

}  // namespace

// The handle is made from the member name, which is declared first and so is already set;
// sceneName has been moved from by then.
Scene::Scene(std::string sceneName, int index)
    : name(std::move(sceneName)), buildIndex(index), handle(NewHandle(name)) {}

std::string Scene::NameOf(uint32_t handle) {
  SceneNames& n = Names();
  const std::lock_guard hold(n.lock);
  const auto found = n.names.find(handle);
  return found != n.names.end() ? found->second : std::string();
}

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
  // Of 4 slots, the third removal triggers the compaction (6 > 4), the second does not.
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
