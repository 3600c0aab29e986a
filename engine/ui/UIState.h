#pragma once
// Engine-internal per-player state of the canvas UI: the registries of live canvases, graphics,
// selectables, raycasters and event systems, the layout rebuild queue, and the frame hooks that drive
// them (event processing in the Input phase, canvas updates after LateUpdate).

#include <algorithm>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/World.h"

namespace engine {

class BaseRaycaster;
class Canvas;
class EventSystem;
class RectTransform;
class Selectable;

namespace detail {

struct UIState : WorldModule {
  UIState();
  ~UIState() override;

  std::vector<Ref<Canvas>> canvases;
  std::vector<Ref<Selectable>> selectables;
  std::vector<Ref<BaseRaycaster>> raycasters;
  std::vector<Ref<EventSystem>> eventSystems;

  std::vector<Ref<RectTransform>> layoutQueue;
  std::vector<Ref<RectTransform>> rebuildingRoots;
  bool rebuildingLayout = false;

  Event<> willRenderCanvases;
  Player::HookId inputHook = 0;
  Player::HookId canvasHook = 0;
};

UIState& UI();
UIState* UIOrNull();

template <class T>
void AddUnique(std::vector<Ref<T>>& list, T* item) {
  for (const Ref<T>& r : list)
    if (r.get() == item) return;
  list.emplace_back(item);
}

template <class T>
void RemoveItem(std::vector<Ref<T>>& list, const T* item) {
  list.erase(std::remove_if(list.begin(), list.end(), [item](const Ref<T>& r) { return !r || r.get() == item; }),
             list.end());
}

// The screen the UI lays out against, in pixels.
Vector2 ScreenSize();

}  // namespace detail
}  // namespace engine
