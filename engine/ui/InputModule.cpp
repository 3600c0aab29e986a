/*
 * Turns the frame's mouse, touch and keyboard state into UI events. Process() first updates the
 * selected object, then handles touches or else the mouse, then navigation keys. Each pointer has
 * a PointerEventData that lives across frames and carries its press, drag and hover state. For
 * each pointer the order is raycast, press and release, move, then drag, because the later steps
 * read the hit and the press state left by the earlier ones. Handlers can destroy objects while
 * events are being sent, so objects are held through Ref and tested again.
 */
#include "engine/ui/InputModule.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

constexpr int kLeftMouse = -1;
constexpr int kRightMouse = -2;
constexpr int kMiddleMouse = -3;
constexpr float kDoubleClickSeconds = 0.3f;

// Tries each ancestor of a, nearest first, against the whole chain of b, so the first match is the
// deepest shared one. An object counts as its own ancestor: if b lies under a, the result is a.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
  if (a == nullptr || b == nullptr) return nullptr;
  for (Transform* ta = a->transform(); ta != nullptr; ta = ta->parent())
    for (Transform* tb = b->transform(); tb != nullptr; tb = tb->parent())
      if (ta == tb) return ta->gameObject();
  return nullptr;
}

// Squared lengths are compared, which saves the square root. With threshold 10, a move of (6, 8)
// gives 100 >= 100 and starts the drag.
bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useThreshold) {
  if (!useThreshold) return true;
  return (pressPos - currentPos).sqrMagnitude() >= threshold * threshold;
}

// A tie goes to the vertical axis: (0.5, 0.5) is Up.
MoveDirection DetermineMoveDirection(float x, float y) {
  if (std::fabs(x) < 1e-6f && std::fabs(y) < 1e-6f) return MoveDirection::None;
  if (std::fabs(x) > std::fabs(y)) return x > 0 ? MoveDirection::Right : MoveDirection::Left;
  return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

}  // namespace

EventSystem* BaseInputModule::eventSystem() const { return GetComponent<EventSystem>(); }

// The data sits on the heap, so the reference stays valid while other pointers are added to the
// map; it ends when the entry is erased or the map is cleared.
PointerEventData& StandaloneInputModule::Pointer(int pointerId) {
  auto& slot = pointers_[pointerId];
  if (!slot) {
    slot = std::make_unique<PointerEventData>(eventSystem());
    slot->pointerId = pointerId;
  }
  return *slot;
}

const PointerEventData* StandaloneInputModule::GetPointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.get();
}

bool StandaloneInputModule::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* data = GetPointerData(pointerId);
  return data != nullptr && static_cast<bool>(data->pointerEnter);
}

void StandaloneInputModule::OnDisable() { ClearPointers(); }

void StandaloneInputModule::ClearPointers() {
  // Leaving: whatever the pointers were over gets its exit, and presses end.
  for (auto& [id, data] : pointers_) {
    if (data->pointerPress)
      ExecuteEvents::Execute(data->pointerPress.get(), *data, &IPointerUpHandler::OnPointerUp);
    HandlePointerExitAndEnter(*data, nullptr);
  }
  pointers_.clear();
  lastRaycasts_.clear();
}

void StandaloneInputModule::Raycast(PointerEventData& data, bool fresh) {
  EventSystem* system = eventSystem();
  if (system == nullptr) {
    data.pointerCurrentRaycast = RaycastResult();
    return;
  }
  // hits_ is one buffer shared by all pointers, so it holds this pointer's hits only until the
  // next call. The memo is kept per pointer id.
  system->RaycastAll(data, hits_, lastRaycasts_[data.pointerId], fresh);
  data.pointerCurrentRaycast = hits_.empty() ? RaycastResult() : hits_.front();
}

void StandaloneInputModule::Process() {
  if (eventSystem() == nullptr) return;
  bool used = SendUpdateEventToSelectedObject();
  // Any touch keeps the mouse from being processed this frame.
  if (!ProcessTouches()) ProcessMouse();
  // Handlers called above may have removed the event system, so it is fetched again.
  EventSystem* system = eventSystem();
  if (system != nullptr && system->sendNavigationEvents) {
    // Each step runs only if the ones before it left the frame unused; a move that no handler
    // marks as used still lets submit and cancel through.
    if (!used && tabNavigation) used = SendTabNavigation();
    if (!used) used = SendMoveEventToSelectedObject();
    if (!used) SendSubmitEventToSelectedObject();
  }
}

void StandaloneInputModule::ProcessMouse() {
  const Vector2 position(Input::mousePosition().x, Input::mousePosition().y);
  // Without an earlier position the first frame would report a jump from the origin.
  const Vector2 delta = hasLastMouse_ ? position - lastMousePosition_ : Vector2::zero();
  lastMousePosition_ = position;
  hasLastMouse_ = true;

  PointerEventData& left = Pointer(kLeftMouse);
  // Press, drag and hover fields are read on later frames, so Reset() has to leave them alone.
  left.Reset();
  left.position = position;
  left.delta = delta;
  left.scrollDelta = Input::mouseScrollDelta();
  left.button = PointerEventData::InputButton::Left;
  bool pressOrRelease = left.IsScrolling();
  for (int button = 0; button < 3; ++button)
    pressOrRelease = pressOrRelease || Input::GetMouseButtonDown(button) || Input::GetMouseButtonUp(button);
  // One raycast serves all three buttons, since they share the position; the others copy its
  // result below.
  Raycast(left, pressOrRelease);

  const int ids[3] = {kLeftMouse, kRightMouse, kMiddleMouse};
  for (int button = 0; button < 3; ++button) {
    PointerEventData& data = Pointer(ids[button]);
    if (button > 0) {
      data.Reset();
      data.position = position;
      data.delta = delta;
      data.scrollDelta = Vector2::zero();
      data.button = static_cast<PointerEventData::InputButton>(button);
      data.pointerCurrentRaycast = left.pointerCurrentRaycast;
    }
    ProcessPress(data, Input::GetMouseButtonDown(button), Input::GetMouseButtonUp(button));
    // Plain movement reports enter and exit through the left pointer only, so one mouse does not
    // send them three times.
    if (button == 0) ProcessMove(data);
    ProcessDrag(data);
  }

  if (left.IsScrolling()) {
    // Read from the Ref after the button events, since a press handler may have destroyed the
    // object.
    GameObject* over = left.pointerCurrentRaycast.gameObject.get();
    ExecuteEvents::ExecuteHierarchy(over, left, &IScrollHandler::OnScroll);
  }
}

bool StandaloneInputModule::ProcessTouches() {
  const int count = Input::touchCount();
  if (count == 0) return false;
  for (int i = 0; i < count; ++i) {
    const Touch touch = Input::GetTouch(i);
    PointerEventData& data = Pointer(touch.fingerId);
    data.Reset();
    // The delta needs the previous position, so it is taken before position is overwritten.
    data.delta = touch.phase == TouchPhase::Began ? Vector2::zero() : touch.position - data.position;
    data.position = touch.position;
    data.button = PointerEventData::InputButton::Left;
    const bool pressed = touch.phase == TouchPhase::Began;
    const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    Raycast(data, pressed || released);
    ProcessPress(data, pressed, released);
    if (!released) {
      ProcessMove(data);
      ProcessDrag(data);
    } else {
      // A lifted finger hovers over nothing, so it leaves everything. Its data is then erased, and
      // a later touch with the same id starts with no press history. The reference `data` is dead
      // after the erase.
      HandlePointerExitAndEnter(data, nullptr);
      pointers_.erase(touch.fingerId);
      lastRaycasts_.erase(touch.fingerId);
    }
  }
  return true;
}

void StandaloneInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released) {
  GameObject* over = data.pointerCurrentRaycast.gameObject.get();
  EventSystem* system = eventSystem();
  if (pressed) {
    data.eligibleForClick = true;
    data.delta = Vector2::zero();
    data.dragging = false;
    // Set before any handler runs, so a handler called during this press can switch the threshold
    // off for the drag that may follow.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    // Pressing somewhere that cannot take the selection clears it.
    if (system != nullptr &&
        ExecuteEvents::GetEventHandler<ISelectHandler>(over) != system->currentSelectedGameObject())
      system->SetSelectedGameObject(nullptr, &data);

    GameObject* newPressed = ExecuteEvents::ExecuteHierarchy(over, data, &IPointerDownHandler::OnPointerDown);
    GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // When no object takes the down event, the click handler counts as pressed, so it still gets
    // the up event and its repeated clicks are counted.
    if (newPressed == nullptr) newPressed = newClick;

    const float now = Time::unscaledTime();
    if (newPressed != nullptr && data.lastPress.get() == newPressed) {
      // Time is measured from press to press. Presses on one object at 1.0, 1.2 and 1.6 seconds
      // count 1, 2 and 1, because the last gap of 0.4 is over the limit.
      data.clickCount = now - data.clickTime < kDoubleClickSeconds ? data.clickCount + 1 : 1;
    } else {
      data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = newPressed;
    data.lastPress = newPressed;
    data.rawPointerPress = over;
    data.pointerClick = newClick;

    // Only a candidate so far: ProcessDrag() begins the drag once the pointer has moved far
    // enough.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (data.pointerDrag)
      ExecuteEvents::Execute(data.pointerDrag.get(), data,
                             &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  }
  // Press and release can fall in the same frame; both then run here, in that order, and the click
  // is not lost.
  if (released) Release(data, over);
}

// Sends up, click, drop and end drag in that order. A click needs the handler found under the
// pointer now to be the one found at the press, so sliding off a button before letting go cancels
// it.
void StandaloneInputModule::Release(PointerEventData& data, GameObject* over) {
  if (data.pointerPress) ExecuteEvents::Execute(data.pointerPress.get(), data, &IPointerUpHandler::OnPointerUp);
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  if (data.eligibleForClick && data.pointerClick && data.pointerClick.get() == clickHandler)
    ExecuteEvents::Execute(data.pointerClick.get(), data, &IPointerClickHandler::OnPointerClick);
  if (data.pointerDrag && data.dragging) ExecuteEvents::ExecuteHierarchy(over, data, &IDropHandler::OnDrop);

  // The press is cleared before OnEndDrag, while dragging and pointerDrag are cleared after it, so
  // that handler still sees the drag it is ending.
  data.eligibleForClick = false;
  data.pointerPress.reset();
  data.rawPointerPress.reset();
  data.pointerClick.reset();
  if (data.pointerDrag && data.dragging)
    ExecuteEvents::Execute(data.pointerDrag.get(), data, &IEndDragHandler::OnEndDrag);
  data.dragging = false;
  data.pointerDrag.reset();

  // What was entered while pressed may have changed without enter/exit events; settle it now.
  if (over != data.pointerEnter.get()) {
    // Going through null first makes the whole hovered chain exit and enter again, not just the
    // part below a shared ancestor.
    HandlePointerExitAndEnter(data, nullptr);
    HandlePointerExitAndEnter(data, over);
  }
}

void StandaloneInputModule::ProcessMove(PointerEventData& data) {
  HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
}

void StandaloneInputModule::ProcessDrag(PointerEventData& data) {
  // A pointer held still sends no drag events, even in the middle of a drag.
  if (!data.IsPointerMoving() || !data.pointerDrag) return;
  EventSystem* system = eventSystem();
  const float threshold = system ? static_cast<float>(system->pixelDragThreshold) : 10.0f;
  // The distance is measured from the press position, not from last frame, so a slow movement
  // still adds up to a drag.
  if (!data.dragging && ShouldStartDrag(data.pressPosition, data.position, threshold, data.useDragThreshold)) {
    ExecuteEvents::Execute(data.pointerDrag.get(), data, &IBeginDragHandler::OnBeginDrag);
    data.dragging = true;
  }
  // If one object takes both the press and the drag, its press is kept and the release can still
  // click it. Only a press on a different object is ended, with an up event.
  if (data.dragging) {
    // A drag is not a click: the press ends here.
    if (data.pointerPress.get() != data.pointerDrag.get()) {
      if (data.pointerPress) ExecuteEvents::Execute(data.pointerPress.get(), data, &IPointerUpHandler::OnPointerUp);
      data.eligibleForClick = false;
      data.pointerPress.reset();
      data.rawPointerPress.reset();
    }
    ExecuteEvents::Execute(data.pointerDrag.get(), data, &IDragHandler::OnDrag);
  }
}

// Moves the hover to newEnter, or to nothing when it is null. With A holding B and D, and B
// holding C, going from C to D sends exit to C and B and enter to D; A hears nothing because it
// stays hovered.
void StandaloneInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
  // Nothing new to enter (or nothing entered before): every hovered object is left.
  if (newEnter == nullptr || !data.pointerEnter) {
    // A copy is walked, because a handler may change the list while the exits are being sent.
    auto hovered = data.hovered;
    for (const Ref<GameObject>& h : hovered)
      if (h) ExecuteEvents::Execute(h.get(), data, &IPointerExitHandler::OnPointerExit);
    data.hovered.clear();
    if (newEnter == nullptr) {
      data.pointerEnter.reset();
      return;
    }
  }
  if (data.pointerEnter.get() == newEnter) return;

  // Exit from the old object up to (not including) the root it shares with the new one, then enter
  // from the new object up to that root: every ancestor in between hears it too.
  GameObject* commonRoot = FindCommonRoot(data.pointerEnter.get(), newEnter);
  if (GameObject* old = data.pointerEnter.get()) {
    for (Transform* t = old->transform(); t != nullptr; t = t->parent()) {
      if (commonRoot != nullptr && t == commonRoot->transform()) break;
      // The handler may destroy this transform; the Ref then turns null and the walk stops before
      // asking it for its parent.
      Ref<Transform> keep(t);
      GameObject* go = t->gameObject();
      ExecuteEvents::Execute(go, data, &IPointerExitHandler::OnPointerExit);
      auto& h = data.hovered;
      // Destroyed entries are dropped along with the object that has just been left.
      h.erase(std::remove_if(h.begin(), h.end(), [go](const Ref<GameObject>& r) { return r.get() == go || !r; }),
              h.end());
      if (!keep) break;
    }
  }
  // Set before the enter events, so their handlers already see the new object.
  data.pointerEnter = newEnter;
  for (Transform* t = newEnter->transform(); t != nullptr && t->gameObject() != commonRoot; t = t->parent()) {
    Ref<Transform> keep(t);
    ExecuteEvents::Execute(t->gameObject(), data, &IPointerEnterHandler::OnPointerEnter);
    data.hovered.emplace_back(t->gameObject());
    if (!keep) break;
  }
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject() {
  EventSystem* system = eventSystem();
  GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
  if (selected == nullptr) return false;
  BaseEventData data(system);
  ExecuteEvents::Execute(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
  return data.used();
}

bool StandaloneInputModule::SendMoveEventToSelectedObject() {
  const float x = Input::GetAxisRaw("Horizontal");
  const float y = Input::GetAxisRaw("Vertical");
  const bool pressedNow = Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::RightArrow) ||
                          Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::DownArrow);
  const Vector2 move(x, y);
  // Letting go ends the run, so the next push steps at once.
  if (move.sqrMagnitude() == 0.0f) {
    consecutiveMoves_ = 0;
    return false;
  }
  const float now = Time::unscaledTime();
  // A positive dot product means less than 90 degrees between the moves, so a slight wobble of the
  // axes does not start a new run.
  const bool sameDirection = Vector2::Dot(move, lastMoveVector_) > 0.0f;
  // With the default values a held key steps at 0, 0.5, 0.6 and 0.7 seconds. The lower bound of
  // 0.01 avoids a division by zero and caps the wait at 100 seconds. A fresh arrow key press skips
  // the wait.
  if (!pressedNow) {
    // Held: the first repeat waits repeatDelay, then one step per 1/inputActionsPerSecond.
    const float wait = sameDirection && consecutiveMoves_ == 1 ? repeatDelay
                                                               : 1.0f / Mathf::Max(inputActionsPerSecond, 0.01f);
    if (consecutiveMoves_ > 0 && now < lastMoveTime_ + wait) return false;
  }
  EventSystem* system = eventSystem();
  AxisEventData data(system);
  data.moveVector = move;
  data.moveDir = DetermineMoveDirection(x, y);
  if (GameObject* selected = system->currentSelectedGameObject())
    ExecuteEvents::Execute(selected, data, &IMoveHandler::OnMove);
  // The step is counted even when nothing is selected, so the repeat rate does not depend on the
  // selection.
  if (!sameDirection || pressedNow) consecutiveMoves_ = 0;
  ++consecutiveMoves_;
  lastMoveTime_ = now;
  lastMoveVector_ = move;
  return data.used();
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
  EventSystem* system = eventSystem();
  GameObject* selected = system->currentSelectedGameObject();
  if (selected == nullptr) return false;
  // Submit and cancel share this data, so either handler can mark the frame as used.
  BaseEventData data(system);
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))
    ExecuteEvents::Execute(selected, data, &ISubmitHandler::OnSubmit);
  if (Input::GetKeyDown(KeyCode::Escape)) ExecuteEvents::Execute(selected, data, &ICancelHandler::OnCancel);
  return data.used();
}

// Returns true only when a next selectable was found; otherwise the move and submit steps still
// run this frame.
bool StandaloneInputModule::SendTabNavigation() {
  if (!Input::GetKeyDown(KeyCode::Tab)) return false;
  EventSystem* system = eventSystem();
  auto* current = system->currentSelectedGameObject();
  Selectable* from = current ? current->GetComponent<Selectable>() : nullptr;
  if (from == nullptr || from->navigation.mode == Navigation::Mode::None) return false;
  const bool back = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  Selectable* next = back ? from->FindSelectableOnUp() : from->FindSelectableOnDown();
  if (next == nullptr) next = back ? from->FindSelectableOnLeft() : from->FindSelectableOnRight();
  if (next == nullptr) return false;
  system->SetSelectedGameObject(next->gameObject());
  return true;
}

}  // namespace engine
