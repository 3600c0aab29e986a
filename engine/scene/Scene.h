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

  const std::vector<GameObject*>& GetRootGameObjects() const noexcept { return roots_; }
  int rootCount() const noexcept { return static_cast<int>(roots_.size()); }

 private:
  friend class GameObject;
  friend class Transform;
  friend struct SceneAccess;
  void AddRoot(GameObject* object) { roots_.push_back(object); }
  void RemoveRoot(GameObject* object);
  std::vector<GameObject*> roots_;
};

struct SceneAccess {
  static void AddRoot(Scene& s, GameObject* o) { s.AddRoot(o); }
  static void RemoveRoot(Scene& s, GameObject* o) { s.RemoveRoot(o); }
};

}  // namespace engine
