#pragma once
// Which components of an object take part in layout: behaviours while enabled on an active object,
// other components always.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::detail {

inline bool Counts(const Component* c) {
  if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
  return c->gameObject()->activeInHierarchy();
}

template <class I>
std::vector<I*> Live(const GameObject* go) {
  std::vector<I*> out;
  for (const auto& c : go->components())
    if (auto* i = dynamic_cast<I*>(c.get()); i != nullptr && Counts(c.get())) out.push_back(i);
  return out;
}

inline bool HasLayoutGroup(const Transform* t) {
  auto* rt = dynamic_cast<const RectTransform*>(t);
  return rt != nullptr && !Live<ILayoutGroup>(rt->gameObject()).empty();
}

inline bool HasController(const RectTransform* rt) { return !Live<ILayoutController>(rt->gameObject()).empty(); }

}  // namespace engine::detail
