#pragma once
// Scene: a loaded set of root game objects. The world owns scenes; scenes own their roots.

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string sceneName, int index = -1) : name(std::move(sceneName)), buildIndex(index) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string name;
  const int buildIndex;
  bool isLoaded = false;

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
