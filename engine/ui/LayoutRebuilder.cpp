/*
 * Finds the root a change belongs to, queues it, and later runs the four layout passes over its
 * subtree. The queue, the roots being rebuilt and the running flag live in the shared UIState,
 * which lets a mark made in the middle of a rebuild be recognised. Marking only queues;
 * ForceRebuildLayoutImmediate does the work at once, and RebuildMarkedLayouts calls it for the
 * queued roots.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/ui/UIState.h"
#include "engine/ui/detail/LiveComponents.h"

namespace engine {

namespace {

using detail::HasController;
using detail::HasLayoutGroup;
using detail::Live;

void Calculate(RectTransform* rect, void (ILayoutElement::*step)()) {
  if (rect == nullptr || !rect->gameObject()->activeInHierarchy()) return;
  const auto elements = Live<ILayoutElement>(rect->gameObject());
  // A subtree without layout input here is some other root's business.
  if (elements.empty() && Live<ILayoutGroup>(rect->gameObject()).empty()) return;
  // A copy, so the loop stays valid if a step changes the child list.
  const std::vector<Transform*> children = rect->children();
  for (Transform* child : children) Calculate(dynamic_cast<RectTransform*>(child), step);
  for (ILayoutElement* e : elements) (e->*step)();
}

void Control(RectTransform* rect, void (ILayoutController::*step)()) {
  if (rect == nullptr || !rect->gameObject()->activeInHierarchy()) return;
  const auto controllers = Live<ILayoutController>(rect->gameObject());
  // The descent ends at a rectangle without controllers, so a group below it is not reached from
  // this root.
  if (controllers.empty()) return;
  // Parents before children: a rectangle sizes itself first, then its group places the children.
  for (ILayoutController* c : controllers)
    if (dynamic_cast<ILayoutSelfController*>(c) != nullptr) (c->*step)();
  for (ILayoutController* c : controllers)
    if (dynamic_cast<ILayoutSelfController*>(c) == nullptr) (c->*step)();
  const std::vector<Transform*> children = rect->children();
  for (Transform* child : children) Control(dynamic_cast<RectTransform*>(child), step);
}

void Rebuild(RectTransform* root) {
  Calculate(root, &ILayoutElement::CalculateLayoutInputHorizontal);
  Control(root, &ILayoutController::SetLayoutHorizontal);
  // Heights are calculated after widths are set, so a height that depends on the width, such as
  // wrapped text, sees the new one.
  Calculate(root, &ILayoutElement::CalculateLayoutInputVertical);
  Control(root, &ILayoutController::SetLayoutVertical);
}

int Depth(const Transform* t) {
  // Counts the transform itself: null gives 0, a top-level transform 1, its child 2.
  int d = 0;
  for (; t != nullptr; t = t->parent()) ++d;
  return d;
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
  if (!IsAlive(layoutRoot)) return;
  detail::UIState& ui = detail::UI();
  // Listed before the passes run, so that marks for this root made by them are dropped.
  ui.rebuildingRoots.emplace_back(layoutRoot);
  const bool outer = !ui.rebuildingLayout;
  ui.rebuildingLayout = true;
  Rebuild(layoutRoot);
  if (outer) {
    ui.rebuildingLayout = false;
    ui.rebuildingRoots.clear();
  } else {
    // A nested call removes just its own entry; the outermost one clears the list and the flag.
    ui.rebuildingRoots.pop_back();
  }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (!IsAlive(rect) || rect->gameObject() == nullptr) return;
  detail::UIState* ui = detail::UIOrNull();
  if (ui == nullptr) return;
  RectTransform* root = rect;
  while (HasLayoutGroup(root->parent())) root = static_cast<RectTransform*>(root->parent());
  // No group above and no controller here means a rebuild would have nothing to set.
  if (root == rect && !HasController(root)) return;
  for (const Ref<RectTransform>& busy : ui->rebuildingRoots)
    if (busy.get() == root) return;
  detail::AddUnique(ui->layoutQueue, root);
}

namespace detail {

void LayoutChildrenChanged(Transform* parent) {
  if (!IsAlive(parent) || parent->gameObject() == nullptr) return;
  if (HasLayoutGroup(parent)) LayoutRebuilder::MarkLayoutForRebuild(static_cast<RectTransform*>(parent));
}

void RebuildMarkedLayouts() {
  UIState& ui = UI();
  if (ui.rebuildingLayout || ui.layoutQueue.empty()) return;
  std::vector<Ref<RectTransform>> queue;
  // Swapped out first, so marks made during the rebuilds land in the emptied queue and wait for
  // the next call instead of disturbing the loop.
  queue.swap(ui.layoutQueue);
  // Outer roots first: an inner root may be moved or resized by an outer one.
  std::stable_sort(queue.begin(), queue.end(), [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
    return Depth(a.get()) < Depth(b.get());
  });
  // Checked right before each rebuild, as an earlier one may have destroyed or deactivated this
  // root.
  for (const Ref<RectTransform>& root : queue)
    if (root && root->gameObject()->activeInHierarchy()) LayoutRebuilder::ForceRebuildLayoutImmediate(root.get());
}

}  // namespace detail

}  // namespace engine
