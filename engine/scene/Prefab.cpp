/*
 * Keeps a process-wide map from prefab name to builder and turns a name into a live object tree.
 * Both Instantiate overloads go through Build, which looks up the name, then runs the builder and
 * a placement step inside one build scope. The objects wake when that scope ends, so Awake already
 * sees the parent and pose the caller asked for.
 */
#include "engine/scene/Prefab.h"

#include <map>

#include "engine/platform/Debug.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

std::map<std::string, Prefab::Builder>& Registry() {
  static std::map<std::string, Prefab::Builder> registry;
  return registry;
}

// Builds the prefab inside a build scope so its objects wake together, once its fields are set.
GameObject* Build(const Prefab& prefab, Transform* parent, const std::function<void(GameObject*)>& place) {
  auto it = Registry().find(prefab.name());
  if (it == Registry().end()) {
    Debug::LogError(prefab.name().empty() ? std::string("The prefab you want to instantiate is not set.")
                                          : "The prefab '" + prefab.name() + "' is not registered.");
    return nullptr;
  }
  // Every path from here must reach EndBuild, so whatever the builder or the placement throws is
  // logged and not passed on.
  detail::Lifecycle::BeginBuild();
  GameObject* root = nullptr;
  try {
    root = it->second(parent);
    if (root != nullptr) {
      root->name += "(Clone)";
      place(root);
    }
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
  detail::Lifecycle::EndBuild();
  // Waking runs scripts, which may destroy the clone at once; the caller then gets nullptr.
  return IsAlive(root) ? root : nullptr;
}

}  // namespace

bool Prefab::valid() const { return !name_.empty() && Has(name_); }

void Prefab::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

bool Prefab::Has(const std::string& name) { return Registry().count(name) != 0; }

GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
  return Build(prefab, parent, [parent, worldPositionStays](GameObject* root) {
    if (root->transform()->parent() != parent) root->transform()->SetParent(parent, worldPositionStays);
  });
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return Build(prefab, parent, [&](GameObject* root) {
    if (root->transform()->parent() != parent) root->transform()->SetParent(parent, false);
    // Set after the parenting, so the change of parent cannot shift the pose.
    root->transform()->SetPositionAndRotation(position, rotation);
  });
}

}  // namespace engine
