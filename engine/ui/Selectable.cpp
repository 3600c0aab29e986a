/*
 * Tracks pointer, press and selection flags for a control, reduces them to one visual state, and
 * finds the neighbour that directional input should select. Event handlers change a flag and then
 * call EvaluateAndTransition, which derives the state afresh and shows it through
 * DoStateTransition. Selection itself belongs to the EventSystem; hasSelection_ mirrors it through
 * OnSelect and OnDeselect and is read again in OnEnable. Enabled controls register in the shared
 * UI state, which is the list that FindSelectable searches.
 */
#include "engine/ui/Selectable.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIState.h"

namespace engine {

namespace {

// Gives the point, in the rectangle's local space, where dir meets its border. Dividing by the
// larger component puts dir on a unit square, which is then stretched to the size: for a centred
// 200 by 100 rectangle, (1, 0.5) gives (100, 25). A zero dir gives the centre.
Vector3 PointOnRectEdge(const RectTransform* rect, Vector2 dir) {
  if (rect == nullptr) return Vector3::zero();
  if (dir != Vector2::zero()) dir = dir / Mathf::Max(std::fabs(dir.x), std::fabs(dir.y));
  const Rect r = rect->rect();
  const Vector2 p = r.center() + Vector2::Scale(r.size(), dir * 0.5f);
  return Vector3(p.x, p.y, 0.0f);
}

}  // namespace

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  // Set before the selection is dropped, so that handlers run by the deselection already find the
  // control not interactable. The hook and the repaint follow once both are settled.
  interactable_ = value;
  if (!interactable_) {
    EventSystem* system = EventSystem::current();
    if (system != nullptr && system->currentSelectedGameObject() == gameObject())
      system->SetSelectedGameObject(nullptr);
  }
  OnInteractableChanged();
  EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject());
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

// The order of the tests is the priority. Dragging a held pointer off the control ends Pressed,
// since that needs the pointer inside, and shows Selected if it holds the selection; moving back
// in shows Pressed again.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (IsPressed()) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition() {
  // Flags still change while inactive, but nothing is shown; OnEnable paints the state that
  // results.
  if (!IsActive()) return;
  DoStateTransition(currentSelectionState(), false);
}

// Sprite swapping and tinting exclude each other: a swap returns before any colour is touched.
// None and Animation fall through both and change nothing.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (transition == Transition::SpriteSwap) {
    Image* target = image();
    if (target == nullptr) return;
    switch (state) {
      case SelectionState::Normal:
        // Normal has no sprite of its own in spriteState, so the override is removed.
        target->overrideSprite.reset();
        break;
      case SelectionState::Highlighted:
        target->overrideSprite = spriteState.highlightedSprite;
        break;
      case SelectionState::Pressed:
        target->overrideSprite = spriteState.pressedSprite;
        break;
      case SelectionState::Selected:
        target->overrideSprite = spriteState.selectedSprite;
        break;
      case SelectionState::Disabled:
        target->overrideSprite = spriteState.disabledSprite;
        break;
    }
    return;
  }
  if (transition != Transition::ColorTint) return;
  Graphic* g = targetGraphic.get();
  if (g == nullptr) return;
  Color tint;
  switch (state) {
    case SelectionState::Normal:
      tint = colors.normalColor;
      break;
    case SelectionState::Highlighted:
      tint = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      tint = colors.pressedColor;
      break;
    case SelectionState::Selected:
      tint = colors.selectedColor;
      break;
    case SelectionState::Disabled:
      tint = colors.disabledColor;
      break;
  }
  g->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::Select() {
  EventSystem* system = EventSystem::current();
  // A call made while the event system is already changing the selection, such as from a select or
  // deselect handler, is ignored and not nested.
  if (system == nullptr || system->alreadySelecting()) return;
  system->SetSelectedGameObject(gameObject());
}

// Builds a fresh list on each call, so callers can loop over it while controls register or
// unregister, though the pointers don't keep the controls alive. It is empty when there is no UI
// state.
std::vector<Selectable*> Selectable::allSelectables() {
  std::vector<Selectable*> out;
  detail::UIState* ui = detail::UIOrNull();
  if (ui == nullptr) return out;
  for (const Ref<Selectable>& s : ui->selectables)
    if (s && s->isActiveAndEnabled()) out.push_back(s.get());
  return out;
}

// Picks the best-scoring interactable control ahead in a world-space direction, or null. Controls
// with navigation mode None are passed over.
Selectable* Selectable::FindSelectable(Vector3 direction) const {
  direction = direction.normalized();
  // The direction goes into local space to find the border point, which then returns to world
  // space. Starting at the border and not the centre makes distances from a wide control count
  // from the side it is left by.
  const Vector3 localDir = Quaternion::Inverse(transform()->rotation()) * direction;
  const Vector3 from = transform()->TransformPoint(
      PointOnRectEdge(dynamic_cast<const RectTransform*>(transform()), Vector2(localDir.x, localDir.y)));
  float bestScore = -std::numeric_limits<float>::infinity();
  Selectable* best = nullptr;
  for (Selectable* other : allSelectables()) {
    if (other == this || !other->IsInteractable() || other->navigation.mode == Navigation::Mode::None) continue;
    const auto* rt = dynamic_cast<const RectTransform*>(other->transform());
    const Vector2 centre = rt ? rt->rect().center() : Vector2::zero();
    const Vector3 toOther = other->transform()->TransformPoint(Vector3(centre.x, centre.y, 0.0f)) - from;
    const float along = Vector3::Dot(direction, toOther);
    // Skips what is behind or exactly sideways. It also drops a target at the start point itself,
    // whose squared distance of zero would be the divisor below.
    if (along <= 0.0f) continue;
    // Favour what lies straight ahead and near: the cosine over the distance.
    const float score = along / toOther.sqrMagnitude();
    // Since along is distance times cosine, dividing by the squared distance leaves cosine over
    // distance. A target 10 straight ahead scores 10 / 100 = 0.1, one also 10 to the side 10 / 200
    // = 0.05, and one 30 ahead about 0.033. On a tie the earlier one in the list stays.
    if (score > bestScore) {
      bestScore = score;
      best = other;
    }
  }
  return best;
}

// Explicit mode returns its link even when that is empty and never falls back to a search.
// Otherwise the direction turns with the control, so left on a rotated control is its own left.
Selectable* Selectable::FindSelectableOnLeft() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnLeft.get();
  if (navigation.mode == Navigation::Mode::Horizontal || navigation.mode == Navigation::Mode::Automatic)
    return FindSelectable(transform()->rotation() * Vector3::left());
  return nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnRight.get();
  if (navigation.mode == Navigation::Mode::Horizontal || navigation.mode == Navigation::Mode::Automatic)
    return FindSelectable(transform()->rotation() * Vector3::right());
  return nullptr;
}

// Works as the sideways searches do, but Vertical takes the place of Horizontal as the mode that
// permits it.
Selectable* Selectable::FindSelectableOnUp() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnUp.get();
  if (navigation.mode == Navigation::Mode::Vertical || navigation.mode == Navigation::Mode::Automatic)
    return FindSelectable(transform()->rotation() * Vector3::up());
  return nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnDown.get();
  if (navigation.mode == Navigation::Mode::Vertical || navigation.mode == Navigation::Mode::Automatic)
    return FindSelectable(transform()->rotation() * Vector3::down());
  return nullptr;
}

void Selectable::Navigate(AxisEventData& eventData, Selectable* target) {
  // With no target, or an inactive one, the selection stays where it is.
  if (target != nullptr && target->IsActive()) eventData.SetSelectedObject(target->gameObject());
}

void Selectable::OnMove(AxisEventData& eventData) {
  switch (eventData.moveDir) {
    case MoveDirection::Right:
      Navigate(eventData, FindSelectableOnRight());
      break;
    case MoveDirection::Up:
      Navigate(eventData, FindSelectableOnUp());
      break;
    case MoveDirection::Left:
      Navigate(eventData, FindSelectableOnLeft());
      break;
    case MoveDirection::Down:
      Navigate(eventData, FindSelectableOnDown());
      break;
    case MoveDirection::None:
      break;
  }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // Only what keyboard navigation can reach takes the selection from a click.
  if (IsInteractable() && navigation.mode != Navigation::Mode::None && eventData.eventSystem() != nullptr)
    eventData.eventSystem()->SetSelectedGameObject(gameObject(), &eventData);
  // Set even on a control that is not interactable; it still shows Disabled, because that is
  // tested before Pressed.
  isPointerDown_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // Cleared wherever the pointer is released, inside or not, on the left button only, to match
  // OnPointerDown.
  isPointerDown_ = false;
  EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  isPointerInside_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
  EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransition();
}

void Selectable::Awake() {
  // A graphic assigned beforehand is kept; only an empty reference is filled from the same object.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  detail::AddUnique(detail::UI().selectables, this);
  EventSystem* system = EventSystem::current();
  // The selection may have changed while this control was disabled, so the flag is read from the
  // event system and not kept from before.
  hasSelection_ = system != nullptr && system->currentSelectedGameObject() == gameObject();
  if (IsActive()) DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
  // Uses the accessor that may return null, so disabling also works when the UI state doesn't
  // exist.
  if (detail::UIState* ui = detail::UIOrNull()) detail::RemoveItem(ui->selectables, this);
  isPointerInside_ = false;
  isPointerDown_ = false;
  // Called directly because EvaluateAndTransition would do nothing on an inactive object and might
  // choose another state. The look goes back to Normal at once, and OnEnable works out the real
  // state later.
  DoStateTransition(SelectionState::Normal, true);
}

}  // namespace engine
