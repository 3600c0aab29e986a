// EventSystem, the event data helpers and the graphic raycaster.

#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "engine/core/HierarchyStamp.h"
#include "engine/core/TypeTest.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"
#include "engine/text/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIState.h"

namespace engine {

namespace {

// Where an object sits in the drawing order of the loaded scenes: scene, then sibling indices from
// the root down. A larger path is drawn later, so it is on top.
std::vector<int> HierarchyPath(const GameObject* go) {
  std::vector<int> path;
  for (const Transform* t = go->transform(); t != nullptr; t = t->parent()) path.push_back(t->GetSiblingIndex());
  int sceneIndex = 0;
  const Scene* scene = go->scene();
  const auto& scenes = detail::CurrentWorld().scenes;
  for (std::size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].get() == scene) sceneIndex = static_cast<int>(i);
  path.push_back(sceneIndex);
  std::reverse(path.begin(), path.end());
  return path;
}

const Canvas* NearestCanvas(const Transform* t) {
  for (; t != nullptr; t = t->parent())
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
      if (c->enabled()) return c;
  return nullptr;
}

bool HasOwnRaycaster(const GameObject* go) {
  bool hasCanvas = false;
  for (Canvas* c : go->GetComponents<Canvas>()) hasCanvas = hasCanvas || c->enabled();
  if (!hasCanvas) return false;
  for (GraphicRaycaster* r : go->GetComponents<GraphicRaycaster>())
    if (r->isActiveAndEnabled()) return true;
  return false;
}

}  // namespace

// ---- event data ----

GameObject* BaseEventData::selectedObject() const {
  return eventSystem_ ? eventSystem_->currentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(GameObject* object) {
  if (eventSystem_ != nullptr) eventSystem_->SetSelectedGameObject(object, this);
}

Camera* PointerEventData::enterEventCamera() const {
  BaseRaycaster* module = pointerCurrentRaycast.module.get();
  return module ? module->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
  BaseRaycaster* module = pointerPressRaycast.module.get();
  return module ? module->eventCamera() : nullptr;
}

// ---- raycasters ----

void BaseRaycaster::OnEnable() { detail::AddUnique(detail::UI().raycasters, this); }

void BaseRaycaster::OnDisable() {
  if (detail::UIState* ui = detail::UIOrNull()) detail::RemoveItem(ui->raycasters, this);
}

Canvas* GraphicRaycaster::canvas() const {
  for (Canvas* c : gameObject()->GetComponents<Canvas>())
    if (c->enabled()) return c;
  return nullptr;
}

Camera* GraphicRaycaster::eventCamera() const {
  const Canvas* c = canvas();
  return c ? c->eventCamera() : nullptr;
}

bool BaseRaycaster::ChangedSince(std::uint64_t mark) const { return detail::SceneChangedSince(mark); }

bool GraphicRaycaster::ChangedSince(std::uint64_t mark) const {
  const Canvas* own = canvas();
  if (own == nullptr) return detail::SceneChangedSince(mark);
  const Transform* t = own->transform();
  if (t->subtreeChangeAt() > mark) return true;
  // Above the canvas only an object's own change counts: moved, hidden, a group switched.
  for (t = t->parent(); t != nullptr; t = t->parent())
    if (t->ownChangeAt() > mark) return true;
  if (const Camera* camera = own->eventCamera())
    for (t = camera->transform(); t != nullptr; t = t->parent())
      if (t->ownChangeAt() > mark) return true;
  return false;
}

namespace {

// A raycaster's canvas subtree in walk order, with what each object may hit; rebuilt when the
// hierarchy stamp moves. Activity, enabled states and the rectangles are read at every raycast.
struct RaycastNode {
  GameObject* go;
  RectTransform* rect;                               // null for a plain transform, which takes no rays
  std::size_t subtreeEnd;                            // one past the last node of this object's subtree
  bool mayOwnRaycaster;                              // carries a canvas and a graphic raycaster of its own
  std::vector<std::pair<Component*, bool>> targets;  // graphics (true) and labels (false), in order
};

struct RaycastWalk {
  std::uint64_t stamp = 0;
  std::vector<RaycastNode> nodes;
};

struct RaycastWalks : detail::WorldModule {
  std::unordered_map<const GraphicRaycaster*, RaycastWalk> byRaycaster;
};

void Flatten(Transform* t, std::vector<RaycastNode>& nodes) {
  GameObject* go = t->gameObject();
  const std::size_t at = nodes.size();
  nodes.push_back({go, dynamic_cast<RectTransform*>(t), 0, false, {}});
  bool hasCanvas = false, hasRaycaster = false;
  for (const auto& c : go->components()) {
    Component* component = c.get();
    hasCanvas = hasCanvas || detail::IsA<Canvas>(component);
    hasRaycaster = hasRaycaster || detail::IsA<GraphicRaycaster>(component);
    if (nodes[at].rect == nullptr) continue;
    if (detail::IsA<Graphic>(component)) {
      nodes[at].targets.emplace_back(component, true);
    } else if (detail::IsA<RichText>(component)) {
      nodes[at].targets.emplace_back(component, false);
    }
  }
  nodes[at].mayOwnRaycaster = hasCanvas && hasRaycaster;
  for (Transform* child : t->children()) Flatten(child, nodes);
  nodes[at].subtreeEnd = nodes.size();
}

const std::vector<RaycastNode>& WalkOf(const GraphicRaycaster* raycaster, Transform* root) {
  auto& walks = detail::CurrentWorld().Module<RaycastWalks>().byRaycaster;
  // A raycaster that is gone leaves its entry; a new one at the same address moved the stamp.
  RaycastWalk& walk = walks[raycaster];
  if (walk.stamp != detail::HierarchyStamp() || walk.nodes.empty() || walk.nodes.front().go != root->gameObject()) {
    walk.nodes.clear();
    Flatten(root, walk.nodes);
    walk.stamp = detail::HierarchyStamp();
  }
  return walk.nodes;
}

}  // namespace

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  Canvas* own = canvas();
  if (own == nullptr || !own->isActiveAndEnabled()) return;
  Camera* camera = eventCamera();
  const Vector2 point = eventData.position;
  // A camera sees only its own part of the screen.
  if (camera != nullptr && !camera->pixelRect().Contains(point)) return;
  const Ray ray = RectTransformUtility::ScreenPointToRay(camera, point);
  const Vector3 viewForward = camera ? camera->transform()->forward() : Vector3::forward();

  // `rt` holds the point already.
  auto hit = [&](const Component* target, const RectTransform* rt) {
    if (ignoreReversedGraphics) {
      // Facing the viewer means the graphic's forward points the way the viewer looks.
      const Vector3 forward = rt->rotation() * Vector3::forward();
      if (Vector3::Dot(viewForward, forward) <= 0.0f) return;
    }
    const Canvas* drawn = NearestCanvas(rt);
    const Canvas* sorting = drawn ? drawn->sortingCanvas() : own;
    RaycastResult r;
    r.gameObject = target->gameObject();
    r.module = this;
    RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, point, camera, r.worldPosition);
    if (camera != nullptr) {
      r.distance = Vector3::Dot(r.worldPosition - ray.origin, ray.direction);
      if (r.distance > camera->farClipPlane) return;
    }
    r.sortingLayer = SortingLayer::GetLayerValueFromID(sorting->sortingLayerID);
    r.sortingOrder = sorting->sortingOrder;
    r.overlay = camera == nullptr && sorting->renderMode() != RenderMode::WorldSpace;
    r.worldNormal = rt->rotation() * Vector3::back();
    r.screenPosition = point;
    results.push_back(r);
  };

  // The canvas's own subtree, leaving nested canvases with a raycaster of their own to it. The
  // rectangle test comes first: most graphics are not under the pointer.
  const std::vector<RaycastNode>& nodes = WalkOf(this, own->transform());
  for (std::size_t i = 0; i < nodes.size();) {
    const RaycastNode& node = nodes[i];
    if (!node.go->activeInHierarchy() || (i != 0 && node.mayOwnRaycaster && HasOwnRaycaster(node.go))) {
      i = node.subtreeEnd;
      continue;
    }
    ++i;
    if (node.targets.empty() || !RectTransformUtility::RectangleContainsScreenPoint(node.rect, point, camera))
      continue;
    for (const auto& [target, isGraphic] : node.targets) {
      if (isGraphic) {
        const auto* g = static_cast<const Graphic*>(target);
        if (g->raycastTarget && g->isActiveAndEnabled() && g->Raycast(point, camera)) hit(g, node.rect);
      } else {
        const auto* label = static_cast<const RichText*>(target);
        // Labels take rays as texts do; a CanvasGroup that does not block lets them pass.
        if (label->isActiveAndEnabled() && detail::PassesRaycastFilters(label, point, camera))
          hit(label, node.rect);
      }
    }
  }
}

// ---- EventSystem ----

EventSystem* EventSystem::current() {
  detail::UIState* ui = detail::UIOrNull();
  if (ui == nullptr) return nullptr;
  for (const Ref<EventSystem>& s : ui->eventSystems)
    if (s) return s.get();
  return nullptr;
}

void EventSystem::OnEnable() { detail::AddUnique(detail::UI().eventSystems, this); }

void EventSystem::OnDisable() {
  if (detail::UIState* ui = detail::UIOrNull()) detail::RemoveItem(ui->eventSystems, this);
}

void EventSystem::Start() {
  if (firstSelectedGameObject && !selected_) SetSelectedGameObject(firstSelectedGameObject.get());
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* pointer) {
  if (selecting_) {
    Debug::LogError("Attempting to select " + (selected ? selected->name : std::string("nothing")) +
                        " while already selecting an object.",
                    this);
    return;
  }
  if (selected_.get() == selected) return;
  selecting_ = true;
  BaseEventData fallback(this);
  BaseEventData& data = pointer ? *pointer : fallback;
  GameObject* old = selected_.get();
  selected_ = selected;
  if (old != nullptr) ExecuteEvents::Execute(old, data, &IDeselectHandler::OnDeselect);
  if (selected_) ExecuteEvents::Execute(selected_.get(), data, &ISelectHandler::OnSelect);
  selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  BaseInputModule* module = currentInputModule();
  return module != nullptr && module->IsPointerOverGameObject(pointerId);
}

BaseInputModule* EventSystem::currentInputModule() const {
  for (BaseInputModule* m : gameObject()->GetComponents<BaseInputModule>())
    if (m->isActiveAndEnabled()) return m;
  return nullptr;
}

namespace {

// Topmost first.
void SortHits(std::vector<RaycastResult>& results) {
  std::vector<std::vector<int>> paths(results.size());
  std::vector<char> fromUi(results.size());
  for (std::size_t i = 0; i < results.size(); ++i) {
    results[i].index = static_cast<int>(i);
    if (results[i].gameObject) paths[i] = HierarchyPath(results[i].gameObject.get());
    fromUi[i] = results[i].module && detail::IsA<GraphicRaycaster>(results[i].module.get());
  }
  std::vector<std::size_t> order(results.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto ui = [&](std::size_t i) { return fromUi[i] != 0; };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t ia, std::size_t ib) {
    const RaycastResult& a = results[ia];
    const RaycastResult& b = results[ib];
    if (a.overlay != b.overlay) return a.overlay;
    // Cameras drawn later (higher depth) are on top.
    const Camera* ca = a.module ? a.module->eventCamera() : nullptr;
    const Camera* cb = b.module ? b.module->eventCamera() : nullptr;
    if (ca != nullptr && cb != nullptr && ca->depth != cb->depth) return ca->depth > cb->depth;
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (ui(ia) && ui(ib) && paths[ia] != paths[ib]) return paths[ia] > paths[ib];
    // A raycaster that is not the UI's gives its own hits in its own order.
    if (!ui(ia) && a.module == b.module) return a.index < b.index;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
  });
  std::vector<RaycastResult> sorted;
  sorted.reserve(results.size());
  for (std::size_t rank = 0; rank < order.size(); ++rank) {
    sorted.push_back(results[order[rank]]);
    sorted.back().depth = static_cast<int>(order.size() - rank);
  }
  results = std::move(sorted);
}

}  // namespace

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
  results.clear();
  auto raycasters = detail::UI().raycasters;
  for (const Ref<BaseRaycaster>& r : raycasters)
    if (r && r->isActiveAndEnabled()) r->Raycast(eventData, results);
  SortHits(results);
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results,
                             RaycastMemo& memo, bool fresh) const {
  // Taken first: whatever the raycasts themselves set off counts as a change for the next.
  const std::uint64_t mark = detail::ObserveChanges();
  const std::uint64_t hierarchy = detail::HierarchyStamp();
  const bool same = !fresh && memo.hierarchyStamp == hierarchy && memo.position.x == eventData.position.x &&
                    memo.position.y == eventData.position.y;
  bool changed = !same;
  std::size_t n = 0;
  auto raycasters = detail::UI().raycasters;
  for (const Ref<BaseRaycaster>& r : raycasters) {
    if (!r || !r->isActiveAndEnabled()) continue;
    if (n == memo.entries.size()) memo.entries.emplace_back();
    RaycastMemo::Entry& entry = memo.entries[n++];
    // Each raycast asks whether anything changed since the one before, so kept hits stay good.
    if (same && entry.raycaster == r.get() && !r->ChangedSince(memo.mark)) continue;
    entry.raycaster = r.get();
    entry.hits.clear();
    r->Raycast(eventData, entry.hits);
    changed = true;
  }
  if (n != memo.entries.size()) {
    memo.entries.resize(n);
    changed = true;
  }
  memo.position = eventData.position;
  memo.hierarchyStamp = hierarchy;
  memo.mark = mark;
  if (changed) {
    memo.sorted.clear();
    for (const RaycastMemo::Entry& entry : memo.entries)
      memo.sorted.insert(memo.sorted.end(), entry.hits.begin(), entry.hits.end());
    SortHits(memo.sorted);
  }
  results = memo.sorted;
}

void EventSystem::ProcessFrame() {
  if (!isActiveAndEnabled()) return;
  if (selected_.get() == nullptr) selected_.reset();
  if (BaseInputModule* module = currentInputModule()) {
    try {
      module->Process();
    } catch (...) {
      Debug::LogException(std::current_exception(), module);
    }
  }
}

}  // namespace engine
