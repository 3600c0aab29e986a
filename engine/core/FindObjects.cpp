/*
 * Walks the hierarchy of each loaded scene with an explicit stack and returns the objects sorted
 * by instance id, or an empty list when no world exists.
 */
#include "engine/core/FindObjects.h"

#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"

namespace engine::detail {

std::vector<GameObject*> AllGameObjects(bool includeInactive) {
  std::vector<GameObject*> out;
  World* world = CurrentWorldOrNull();
  if (world == nullptr) return out;
  for (const auto& scene : world->scenes) {
    std::vector<GameObject*> stack(scene->GetRootGameObjects().begin(), scene->GetRootGameObjects().end());
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      // Skipping an inactive object drops its whole subtree too, since its children are never
      // pushed.
      if (!includeInactive && !go->activeInHierarchy()) continue;
      out.push_back(go);
      for (Transform* child : go->transform()->children()) stack.push_back(child->gameObject());
    }
  }
  std::sort(out.begin(), out.end(),
            [](const GameObject* a, const GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  return out;
}

}  // namespace engine::detail
