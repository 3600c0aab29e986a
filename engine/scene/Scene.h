#pragma once
// Scene: a loaded set of root game objects. The world owns scenes; scenes own their roots.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string sceneName, int index = -1);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string name;
  const int buildIndex;
  // Never reused in the process: objects name the scene that made them by it, and it outlives the scene.
  const uint32_t handle;
  bool isLoaded = false;

  // The name of the scene that had `handle`, loaded or gone; empty for a handle no scene had.
  static std::string NameOf(uint32_t handle);

  const std::vector<GameObject*>& GetRootGameObjects() const {
    if (holes_ > 0) Compact();
    return roots_;
  }
  int rootCount() const noexcept { return static_cast<int>(roots_.size() - holes_); }

 private:
  friend class GameObject;
  friend class Transform;
  friend struct SceneAccess;
  void AddRoot(GameObject* object);
  // Leaves a hole that the next read (or enough further holes) closes, so unloading stays linear.
  void RemoveRoot(GameObject* object);
  void Compact() const;
  mutable std::vector<GameObject*> roots_;
  mutable std::size_t holes_ = 0;
};

struct SceneAccess {
  static void AddRoot(Scene& s, GameObject* o) { s.AddRoot(o); }
  static void RemoveRoot(Scene& s, GameObject* o) { s.RemoveRoot(o); }
};

}  // namespace engine
