/*
 * Takes components through waking, enabling, starting, disabling and destruction, and keeps the
 * lists of those called each frame. RefreshComponent compares what a component should be with what
 * it was last told, and sends the messages that close the gap; Refresh applies it to a subtree.
 * While a build is open it sends nothing, and the outermost EndBuild catches up. A first enable
 * only queues the component: RunStarts puts it in the update lists after its Start. Messages can
 * change or destroy what is being walked, so many loops here run over snapshots and recheck each
 * entry.
 */
#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyStamp.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"

namespace engine::detail {

// The list keeps the address of the caller's slot, so that Compact can rewrite the index when the
// component moves. A negative slot means "not listed"; adding a listed component again does
// nothing.
void ComponentList::Add(Component* c, int32_t& slot) {
  if (slot >= 0) return;
  slot = static_cast<int32_t>(components_.size());
  components_.push_back(c);
  slots_.push_back(&slot);
}

// Leaves a null hole instead of erasing, so the other slots and a walk in progress keep their
// indexes. Holes are squeezed out once they pass half the list and nobody is walking it: with 5
// entries, the third removal does it (3 * 2 > 5).
void ComponentList::Remove(int32_t& slot) {
  if (slot < 0) return;
  components_[static_cast<std::size_t>(slot)] = nullptr;
  slot = -1;
  ++holes_;
  if (walking_ == 0 && holes_ * 2 > components_.size()) Compact();
}

// Slides the live entries down in order: [A, null, B] becomes [A, B], and B's slot goes from 2 to
// 1. A hole's slot pointer is skipped, not followed, as its component may be gone.
void ComponentList::Compact() {
  if (holes_ == 0) return;
  std::size_t out = 0;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (components_[i] == nullptr) continue;
    components_[out] = components_[i];
    slots_[out] = slots_[i];
    *slots_[out] = static_cast<int32_t>(out);
    ++out;
  }
  components_.resize(out);
  slots_.resize(out);
  holes_ = 0;
}

// The component may have destroyed itself before it threw; its slot is empty then.
void ComponentList::LogThrown(Component* c) { Debug::LogException(std::current_exception(), c); }

World::World() = default;
World::~World() = default;

World* CurrentWorldOrNull() noexcept {
  Player* player = Player::Current();
  return player ? &player->world() : nullptr;
}

World& CurrentWorld() {
  World* world = CurrentWorldOrNull();
  if (world == nullptr) throw std::logic_error("no engine player is running");
  return *world;
}

// A throw ends at this call, so the caller's flags stay as set and the other components still get
// their messages.
void Lifecycle::CallSafely(Component* c, void (Component::*message)(), const char* messageName) {
  try {
    (c->*message)();
  } catch (...) {
    Debug::LogException(std::current_exception(), c);
  }
}

// `awoken_` and `enabledNotified_` record what has been sent, so a second call with nothing
// changed sends nothing.
void Lifecycle::RefreshComponent(Component* c) {
  World& world = CurrentWorld();
  GameObject* go = c->gameObject_;
  if (c->destroyed_ || world.buildDepth > 0) return;
  const bool active = go->activeInHierarchy_ && !go->destroyed_;
  if (active && !c->awoken_) {
    // Set before the call, so an Awake that leads back here does not run twice.
    c->awoken_ = true;
    CallSafely(c, &Component::Awake, "Awake");
    // Awake may have deactivated the object, disabled the component or destroyed it.
    if (c->destroyed_ || !IsAlive(c)) return;
  }
  // Worked out afresh, since `active` dates from before Awake.
  const bool wanted = go->activeInHierarchy_ && !go->destroyed_ && c->IsEnabledSelf() && c->awoken_;
  if (wanted && !c->enabledNotified_) {
    c->enabledNotified_ = true;
    // A component that has started rejoins the lists at once; any other waits for RunStarts, so
    // Update cannot come before Start. `startQueued_` stops a disable and re-enable in between
    // from queueing it twice.
    if (c->started_) {
      if (c->messages_ & kMsgUpdate) world.updates.Add(c, c->updateSlot_);
      if (c->messages_ & kMsgLateUpdate) world.lateUpdates.Add(c, c->lateUpdateSlot_);
    } else if (!c->startQueued_) {
      c->startQueued_ = true;
      world.startQueue.emplace_back(c, c->Handle());
    }
    CallSafely(c, &Component::OnEnable, "OnEnable");
  } else if (!wanted && c->enabledNotified_) {
    c->enabledNotified_ = false;
    // Remove ignores a slot that is not listed, so a component disabled before its Start needs no
    // special case.
    world.updates.Remove(c->updateSlot_);
    world.lateUpdates.Remove(c->lateUpdateSlot_);
    CallSafely(c, &Component::OnDisable, "OnDisable");
  }
  // Coroutines end here when the game object is inactive; disabling just the component leaves them
  // running.
  if (!active) {
    if (MonoBehaviour* mb = c->AsMonoBehaviour()) StopCoroutinesOf(mb);
  }
}

void Lifecycle::Refresh(GameObject* root) {
  // Snapshot: messages may add or remove components and children while we walk.
  std::vector<Ref<Component>> components;
  components.reserve(root->components_.size());
  for (const auto& c : root->components_) components.emplace_back(c.get());
  for (const Ref<Component>& c : components)
    if (c) RefreshComponent(c.get());
  // A message above may have destroyed `root`, whose transform is read next.
  if (!IsAlive(root)) return;
  std::vector<Ref<Transform>> children(root->transform_->children().begin(), root->transform_->children().end());
  for (const Ref<Transform>& child : children)
    if (child) Refresh(child->gameObject());
}

void Lifecycle::BeginBuild() { ++CurrentWorld().buildDepth; }

// Only the outermost build sends messages: going from depth 2 to 1 returns early. The lists are
// swapped out first, so a build begun by an Awake below fills fresh ones.
void Lifecycle::EndBuild() {
  World& world = CurrentWorld();
  if (--world.buildDepth > 0) return;
  std::vector<Ref<GameObject>> objects;
  objects.swap(world.builtObjects);
  std::vector<Ref<Component>> components;
  components.swap(world.builtComponents);
  for (const Ref<GameObject>& go : objects)
    if (go) go->pendingBuild_ = false;
  // Creation order, which is the builder's order: parents before children.
  for (const Ref<GameObject>& go : objects) {
    if (!go) continue;
    std::vector<Ref<Component>> own;
    for (const auto& c : go->components_) own.emplace_back(c.get());
    for (const Ref<Component>& c : own)
      if (c) RefreshComponent(c.get());
  }
  // Components already refreshed with their object above come through again here without a second
  // message.
  for (const Ref<Component>& c : components)
    if (c) RefreshComponent(c.get());
}

// Puts `replacement` where the old transform was, with the same pose, parent, children and place
// among its siblings. Everything must be taken from `old` before the component list is updated,
// because that frees it.
void Lifecycle::ReplaceTransform(GameObject* object, std::unique_ptr<Transform> replacement) {
  Transform* old = object->transform_;
  Transform* fresh = replacement.get();
  fresh->localPosition_ = old->localPosition_;
  fresh->localRotation_ = old->localRotation_;
  fresh->localScale_ = old->localScale_;
  fresh->children_ = std::move(old->children_);
  fresh->childHoles_ = std::exchange(old->childHoles_, 0);
  old->children_.clear();
  for (Transform* child : fresh->children_)
    if (child != nullptr) child->parent_ = fresh;
  fresh->parent_ = old->parent_;
  fresh->siblingSlot_ = std::exchange(old->siblingSlot_, -1);
  // The parent's entry is overwritten in place, which keeps the sibling order and leaves no
  // pointer to `old`.
  if (Transform* parent = old->parent_) parent->children_[static_cast<std::size_t>(fresh->siblingSlot_)] = fresh;
  old->parent_ = nullptr;
  fresh->Moved();
  fresh->gameObject_ = object;
  fresh->messages_ = MessagesOf<Transform>();
  auto& list = object->components_;
  for (auto& c : list) {
    if (c.get() == old) {
      // Frees `old`; nothing after this may read it.
      c = std::move(replacement);
      break;
    }
  }
  object->transform_ = fresh;
  detail::HierarchyChanged();
  fresh->OnTransformReplaced();
  if (CurrentWorld().buildDepth == 0) RefreshComponent(fresh);
}

void Lifecycle::RunStarts() {
  World& world = CurrentWorld();
  // Starts may enable more components; those start next frame, like components created in Update.
  std::vector<std::pair<Component*, ObjectHandle>> queue;
  queue.swap(world.startQueue);
  for (auto& [c, handle] : queue) {
    // The component may have been freed while queued, so the handle is checked before `c` is
    // touched.
    if (!ObjectTable::Alive(handle)) continue;
    c->startQueued_ = false;
    // One disabled before its turn is dropped here; with `startQueued_` cleared, enabling it again
    // queues it anew.
    if (!c->enabledNotified_ || c->started_) continue;
    // Destroyed in the frame it was made: it never starts.
    if (c->IsDestroyPending() || c->gameObject_->IsDestroyPending()) continue;
    c->started_ = true;
    if (c->messages_ & kMsgStart) CallSafely(c, &Component::Start, "Start");
    // Start may have destroyed or disabled the component. If it was disabled and enabled again,
    // RefreshComponent has already listed it and Add does nothing.
    if (!ObjectTable::Alive(handle) || !c->enabledNotified_) continue;
    if (c->messages_ & kMsgUpdate) world.updates.Add(c, c->updateSlot_);
    if (c->messages_ & kMsgLateUpdate) world.lateUpdates.Add(c, c->lateUpdateSlot_);
  }
}

void Lifecycle::DestroyGameObjectNow(GameObject* object) {
  if (object->destroyed_) return;
  World* world = CurrentWorldOrNull();
  // Mark the subtree first, so the OnDisable / OnDestroy below see it as leaving.
  std::vector<GameObject*> subtree{object};
  // Walks by index because the vector grows meanwhile. A root with children A and B, and C under
  // A, gives root, A, B, C; the reverse walk at the end frees C, B, A, root.
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    subtree[i]->destroyed_ = true;
    for (Transform* child : subtree[i]->transform()->children()) subtree.push_back(child->gameObject());
  }
  if (world != nullptr) {
    for (GameObject* go : subtree) {
      for (const auto& c : go->components_) {
        Component* comp = c.get();
        if (comp->enabledNotified_) {
          comp->enabledNotified_ = false;
          world->updates.Remove(comp->updateSlot_);
          world->lateUpdates.Remove(comp->lateUpdateSlot_);
          CallSafely(comp, &Component::OnDisable, "OnDisable");
        }
        if (MonoBehaviour* mb = comp->AsMonoBehaviour()) StopCoroutinesOf(mb);
      }
    }
    // A second pass, so the whole subtree has had OnDisable before the first OnDestroy. Components
    // that never woke get no OnDestroy.
    for (GameObject* go : subtree) {
      for (const auto& c : go->components_) {
        Component* comp = c.get();
        if (comp->awoken_ && !comp->destroyed_) {
          comp->destroyed_ = true;
          CallSafely(comp, &Component::OnDestroy, "OnDestroy");
        }
        comp->destroyed_ = true;
        // Again, for coroutines that OnDestroy started.
        if (MonoBehaviour* mb = comp->AsMonoBehaviour()) StopCoroutinesOf(mb);
      }
    }
  }
  // Unlink from the hierarchy, then free children before parents.
  if (Transform* parent = object->transform_->parent()) {
    parent->DetachChild(object->transform_);
  } else if (object->scene_ != nullptr) {
    SceneAccess::RemoveRoot(*object->scene_, object);
  }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) delete *it;
  HierarchyChanged();
}

void Lifecycle::DestroyComponentNow(Component* component) {
  if (component->destroyed_) return;
  if (dynamic_cast<Transform*>(component) != nullptr) {
    Debug::LogError("Destroying the Transform of a game object is not allowed; destroy the game object.",
                    component);
    return;
  }
  World* world = CurrentWorldOrNull();
  if (world != nullptr) {
    if (component->enabledNotified_) {
      component->enabledNotified_ = false;
      world->updates.Remove(component->updateSlot_);
      world->lateUpdates.Remove(component->lateUpdateSlot_);
      CallSafely(component, &Component::OnDisable, "OnDisable");
    }
    if (MonoBehaviour* mb = component->AsMonoBehaviour()) StopCoroutinesOf(mb);
    // Set before OnDestroy, so a nested call for the same component returns at the top.
    component->destroyed_ = true;
    if (component->awoken_) CallSafely(component, &Component::OnDestroy, "OnDestroy");
    if (MonoBehaviour* mb = component->AsMonoBehaviour()) StopCoroutinesOf(mb);
  }
  component->destroyed_ = true;
  GameObject* owner = component->gameObject_;
  auto& list = owner->components_;
  auto it = std::find_if(list.begin(), list.end(), [component](const auto& c) { return c.get() == component; });
  if (it != list.end()) list.erase(it);  // frees it
  HierarchyChanged();
}

// Runs the destroys that are due, or every one when `all` is set. An undelayed destroy has time 0
// and is due at once; one asked for at time 10 with a delay of 2 waits until 12.
void Lifecycle::ProcessDestroys(bool all) {
  World& world = CurrentWorld();
  const double now = Time::timeAsDouble();
  // OnDestroy may destroy more; keep going until nothing due is left.
  for (int guard = 0; guard < 1000; ++guard) {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (const PendingDestroy& d : world.destroys) (all || d.atTime <= now ? due : later).push_back(d);
    // Swapped before anything is destroyed, so requests made by OnDestroy join the waiting ones
    // and are seen on the next pass.
    world.destroys.swap(later);
    if (due.empty()) return;
    // An object can be queued twice or go with its parent, so each handle is checked just before
    // use.
    for (const PendingDestroy& d : due)
      if (ObjectTable::Alive(d.handle)) ObjectAccess::CallDestroyNow(*d.object);
  }
  Debug::LogError("Destroy kept scheduling more destroys; the rest waits for the next frame.");
}

void Lifecycle::StopCoroutinesOf(MonoBehaviour* host) {
  auto chains = host->coroutines_;  // Stop edits the host's list
  for (CoroutineChain* chain : chains) Scheduler::Stop(chain);
}

}  // namespace engine::detail
