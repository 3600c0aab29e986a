#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/HierarchyStamp.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(std::string objectName) : Object(std::move(objectName)) {}

GameObject::~GameObject() {
  // Components go before the transform they may still reach in their destructors.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

GameObject* GameObject::Create(std::string objectName, Transform* parent) {
  detail::World& world = detail::CurrentWorld();
  auto* go = new GameObject(std::move(objectName));
  auto transform = std::make_unique<Transform>();
  go->transform_ = transform.get();
  go->Attach(std::move(transform), 0);
  Scene* making = world.buildingScene ? world.buildingScene : world.activeScene;
  if (making == nullptr) making = world.scenes.front().get();
  go->madeInScene_ = making->handle;
  // Made at run time under something kept on purpose, it is the keeper's (a service's popup). What a
  // scene's build puts there, or what is moved there later, stays the scene's.
  const uint32_t kept = world.scenes.front()->handle;
  if (parent != nullptr && world.buildingScene == nullptr && parent->gameObject()->madeInScene_ == kept)
    go->madeInScene_ = kept;
  if (parent != nullptr) {
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    parent->AttachChild(go->transform_, parent->childCount());
  } else {
    Scene* scene = world.buildingScene ? world.buildingScene : world.activeScene;
    if (scene == nullptr) {
      // Before any scene exists (a test making objects by hand): the persistent scene holds them.
      scene = world.scenes.front().get();
    }
    go->scene_ = scene;
    SceneAccess::AddRoot(*scene, go);
  }
  if (world.buildDepth > 0) {
    go->pendingBuild_ = true;
    world.builtObjects.emplace_back(go);
  }
  return go;
}

Component* GameObject::Attach(std::unique_ptr<Component> component, uint8_t messages) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->messages_ = messages;
  components_.push_back(std::move(component));
  detail::HierarchyChanged();
  detail::World& world = detail::CurrentWorld();
  if (world.buildDepth == 0) {
    detail::Lifecycle::RefreshComponent(raw);
  } else if (!pendingBuild_) {
    // Added during a build to an object made before it: it wakes with the build all the same.
    world.builtComponents.emplace_back(raw);
  }
  return raw;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  if (transform_ != nullptr) {
    detail::TransformChanged(transform_);
  } else {
    detail::SceneChanged();
  }
  if (value) {
    // Shown again, it and what it holds belong to the scene they are shown in, unless kept across loads
    // on purpose.
    detail::World& world = detail::CurrentWorld();
    const Scene* showing = world.buildingScene ? world.buildingScene : world.activeScene;
    if (showing != nullptr) {
      struct Show {
        static void Mark(GameObject* go, uint32_t persistent, uint32_t handle) {
          if (go->madeInScene_ != persistent) go->madeInScene_ = handle;
          for (Transform* child : go->transform_->children()) Mark(child->gameObject(), persistent, handle);
        }
      };
      Show::Mark(this, world.scenes.front()->handle, showing->handle);
    }
  }
  UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
  // Recompute the hierarchy flags first, then send the messages, so every message sees final state.
  struct Walk {
    static void Flags(GameObject* go, bool parentActive) {
      go->activeInHierarchy_ = parentActive && go->activeSelf_;
      for (Transform* child : go->transform_->children()) Flags(child->gameObject(), go->activeInHierarchy_);
    }
  };
  Transform* parent = transform_->parent();
  Walk::Flags(this, parent == nullptr || parent->gameObject()->activeInHierarchy());
  detail::Lifecycle::Refresh(this);
}

Scene* GameObject::scene() const {
  const GameObject* top = this;
  while (top->transform_->parent() != nullptr) top = top->transform_->parent()->gameObject();
  return top->scene_;
}

void GameObject::DestroyNow() { detail::Lifecycle::DestroyGameObjectNow(this); }

bool GameObject::SendMessage(const std::string& methodName) {
  return detail::SendMessageTo(this, methodName, MessageArg{}, true);
}

GameObject* GameObject::Find(const std::string& objectName) {
  detail::World& world = detail::CurrentWorld();
  for (const auto& scene : world.scenes) {
    std::vector<GameObject*> stack(scene->GetRootGameObjects().rbegin(), scene->GetRootGameObjects().rend());
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      if (!go->activeInHierarchy()) continue;
      if (go->name == objectName) return go;
      const auto& children = go->transform()->children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->gameObject());
    }
  }
  return nullptr;
}

namespace detail {

void ReplaceTransform(GameObject* object, std::unique_ptr<Transform> replacement) {
  Lifecycle::ReplaceTransform(object, std::move(replacement));
}

bool SendMessageTo(GameObject* target, const std::string& methodName, const MessageArg& argument,
                   bool requireReceiver) {
  bool received = false;
  std::vector<Ref<MonoBehaviour>> receivers;
  for (const auto& c : target->components())
    if (auto* mb = dynamic_cast<MonoBehaviour*>(c.get())) receivers.emplace_back(mb);
  for (const Ref<MonoBehaviour>& mb : receivers) {
    if (!mb) continue;
    const MessageEntry* entry = mb->GetMessages().Find(methodName);
    if (entry == nullptr) continue;
    received = true;
    try {
      entry->call(*mb.get(), argument);
    } catch (...) {
      Debug::LogException(std::current_exception(), mb.get());
    }
  }
  if (!received && requireReceiver)
    Debug::LogWarning("SendMessage " + methodName + " has no receiver on '" + target->name + "'.");
  return received;
}

}  // namespace detail
}  // namespace engine
