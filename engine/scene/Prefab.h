#pragma once
// Prefabs are builder functions registered by name; Instantiate builds a fresh object tree and wakes
// it (Awake and OnEnable of every active object run before Instantiate returns). A prefab field of a
// component is a `Prefab` naming one.

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Prefab {
 public:
  // Builds the prefab's root under `parent` (nullptr: at the root of the scene) and returns it.
  using Builder = std::function<GameObject*(Transform* parent)>;

  Prefab() = default;
  explicit Prefab(std::string prefabName) : name_(std::move(prefabName)) {}
  const std::string& name() const noexcept { return name_; }
  // Set and registered.
  bool valid() const;
  explicit operator bool() const { return valid(); }
  bool operator==(const Prefab& other) const = default;

  static void Register(const std::string& name, Builder builder);
  static bool Has(const std::string& name);

 private:
  std::string name_;
};

// nullptr (and an error in the log) when the prefab is not set or not registered.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// The clone's component of type T (on its root, else the first below it).
template <class T>
T* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false) {
  GameObject* root = Instantiate(prefab, parent, worldPositionStays);
  if (root == nullptr) return nullptr;
  if (T* own = root->GetComponent<T>()) return own;
  return root->GetComponentInChildren<T>(true);
}

}  // namespace engine
