#pragma once
// Which components of an object take part in layout: behaviours while enabled on an active object,
// other components always.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::detail {

inline bool Counts(const Component* c) { return c->IsEnabledSelf() && c->gameObject()->activeInHierarchy(); }

template <class I>
std::vector<I*> Live(const GameObject* go) {
  std::vector<I*> out;
  for (const auto& c : go->components())
    if (Counts(c.get()) && IsA<I>(c.get())) out.push_back(dynamic_cast<I*>(c.get()));
  return out;
}

// Whether Live<I> would find one; asked at every change of a child list.
template <class I>
bool HasLive(const GameObject* go) {
  for (const auto& c : go->components())
    if (Counts(c.get()) && IsA<I>(c.get())) return true;
  return false;
}

inline bool HasLayoutGroup(const Transform* t) {
  auto* rt = dynamic_cast<const RectTransform*>(t);
  return rt != nullptr && HasLive<ILayoutGroup>(rt->gameObject());
}

inline bool HasController(const RectTransform* rt) { return HasLive<ILayoutController>(rt->gameObject()); }

}  // namespace engine::detail
