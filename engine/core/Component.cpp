/*
 * Routes a component's enable switch and destruction through detail::Lifecycle, and answers
 * transform and active-state queries through the owning game object, which may be null.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyStamp.h"
#include "engine/core/Transform.h"
#include "engine/runtime/World.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const noexcept { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::DestroyNow() { detail::Lifecycle::DestroyComponentNow(this); }

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (Transform* t = transform()) {
    detail::TransformChanged(t);
  } else {
    detail::SceneChanged();
  }
  // enabled_ is stored before this call, so IsEnabledSelf already gives the new value; setting an
  // unchanged value never gets here.
  if (gameObject() != nullptr) detail::Lifecycle::RefreshComponent(this);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() != nullptr && gameObject()->activeInHierarchy();
}

}  // namespace engine
