#pragma once
// The data of UI events: BaseEventData (selection and navigation events), PointerEventData (pointer
// events: where the pointer is, what it pressed, what it is over) and AxisEventData (moves), and
// RaycastResult, one hit of a pointer ray.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class BaseRaycaster;
class Camera;
class EventSystem;

struct RaycastResult {
  Ref<GameObject> gameObject;
  // Held weakly: a pointer's last hit may outlive the canvas it was on.
  Ref<BaseRaycaster> module;
  float distance = 0.0f;
  int index = 0;
  // Draw order keys: sorting layer value, order in layer, then hierarchy depth (later drawn on top).
  int sortingLayer = 0;
  int sortingOrder = 0;
  int depth = 0;
  bool overlay = false;
  Vector3 worldPosition;
  Vector3 worldNormal;
  Vector2 screenPosition;

  bool isValid() const { return module.alive() && gameObject.alive(); }
  void Clear() { *this = RaycastResult(); }
};

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* system) : eventSystem_(system) {}
  virtual ~BaseEventData() = default;

  EventSystem* eventSystem() const { return eventSystem_; }
  // A handler that consumes the event marks it used; the input module then sends it no further.
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

  GameObject* selectedObject() const;
  void SetSelectedObject(GameObject* object);

 private:
  EventSystem* eventSystem_;
  bool used_ = false;
};

enum class MoveDirection { Left, Up, Right, Down, None };

class AxisEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;
  Vector2 moveVector;
  MoveDirection moveDir = MoveDirection::None;
};

class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };
  enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };

  using BaseEventData::BaseEventData;

  int pointerId = -1;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  InputButton button = InputButton::Left;
  int clickCount = 0;
  float clickTime = 0.0f;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;

  // What the pointer is over, what took its press, and what the press first hit.
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;
  Ref<GameObject> lastPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerClick;
  Ref<GameObject> pointerDrag;
  std::vector<Ref<GameObject>> hovered;

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
  bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
  // The camera the current raycast went through (none for overlay canvases).
  Camera* enterEventCamera() const;
  Camera* pressEventCamera() const;
};

}  // namespace engine
