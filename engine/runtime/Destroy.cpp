// Object::Destroy and friends: they need the world, so they live with the runtime.

#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"

namespace engine {

void Object::Destroy(Object* object, float seconds) {
  if (!IsAlive(object)) return;
  detail::World* world = detail::CurrentWorldOrNull();
  if (world == nullptr) return;
  const bool delayed = seconds > 0;
  if (object->destroyPending_) return;  // already due at the end of this frame
  // A delayed destroy leaves the object fully alive until it falls due.
  if (!delayed) object->destroyPending_ = true;
  world->destroys.push_back({object, object->Handle(), delayed ? Time::timeAsDouble() + seconds : 0.0});
}

void Object::DestroyImmediate(Object* object) {
  if (!IsAlive(object)) return;
  object->destroyPending_ = true;
  object->DestroyNow();
}

void Object::DontDestroyOnLoad(Object* object) {
  if (!IsAlive(object)) return;
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (go == nullptr) {
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  }
  if (go == nullptr) return;  // assets survive loads anyway
  if (go->transform()->parent() != nullptr) {
    Debug::LogWarning("DontDestroyOnLoad only works for root game objects.", go);
    return;
  }
  detail::World& world = detail::CurrentWorld();
  Scene* persistent = world.scenes.front().get();
  Scene* from = go->scene();
  if (from == persistent) return;
  if (from != nullptr) SceneAccess::RemoveRoot(*from, go);
  SceneAccess::AddRoot(*persistent, go);
  detail::SceneObjectAccess::SetScene(go, persistent);
  // What it holds now is kept on purpose, and so is what is made under it at run time (GameObject::Create).
  struct Keep {
    static void Mark(GameObject* object, uint32_t handle) {
      detail::SceneObjectAccess::SetMadeInScene(object, handle);
      for (Transform* child : object->transform()->children()) Mark(child->gameObject(), handle);
    }
  };
  Keep::Mark(go, persistent->handle);
}

void Object::DestroyNow() {
  detail::World* world = detail::CurrentWorldOrNull();
  if (world != nullptr) {
    auto it = world->looseObjects.find(this);
    if (it != world->looseObjects.end()) {
      auto owned = std::move(it->second);
      world->looseObjects.erase(it);
      return;  // `owned` frees it
    }
  }
  destroyPending_ = false;
  Debug::LogError("Destroying assets is not permitted; '" + name + "' stays loaded.");
}

namespace detail {
Object* AdoptLooseObject(std::unique_ptr<Object> object) {
  Object* raw = object.get();
  CurrentWorld().looseObjects.emplace(raw, std::move(object));
  return raw;
}
}  // namespace detail

}  // namespace engine
