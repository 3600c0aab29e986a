#pragma once
// Input modules turn Input into UI events for their EventSystem. StandaloneInputModule handles the
// mouse (enter, exit, down, up, click, drag, scroll for each button), touches, and the keyboard:
// the selected object gets an update event every frame (text fields type there), then, unless that
// update was used, arrow keys move the selection (after the first step, repeating while held) and
// Return or keypad Enter submit it, Escape cancels.
//
// Tab does not move the selection: the screens that cycle with Tab do it themselves, and an engine
// move on the same key would step twice. Set tabNavigation to have Tab (Shift+Tab backwards) follow
// the selectables' navigation down/right (up/left).
//
// A pointer that has not moved keeps last frame's hits from each raycaster that nothing it reads has
// changed for (for a canvas's raycaster: objects shown or hidden, behaviours switched, transforms
// moved or rectangles changed under the canvas, above it or at its camera; the hierarchy anywhere), so
// a widget animating on one canvas does not raycast the others. A plain field a raycast reads
// (raycastTarget, blocksRaycasts, a canvas's sorting, a camera's view) changed alone is seen once the
// pointer or that canvas moves; a press, release or scroll always raycasts afresh, so it lands on
// what is there now.

#include <map>
#include <memory>
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class EventSystem;

class BaseInputModule : public UIBehaviour {
 public:
  virtual void Process() = 0;
  virtual bool IsPointerOverGameObject(int pointerId) const { return false; }
  EventSystem* eventSystem() const;
};

class StandaloneInputModule : public BaseInputModule {
 public:
  float inputActionsPerSecond = 10.0f;
  float repeatDelay = 0.5f;
  bool tabNavigation = false;

  void Process() override;
  bool IsPointerOverGameObject(int pointerId) const override;
  // The pointer data of a pointer id (-1 left mouse, -2 right, -3 middle, touches by finger id).
  const PointerEventData* GetPointerData(int pointerId) const;

  void OnDisable() override;

 private:
  PointerEventData& Pointer(int pointerId);
  // `fresh`: raycast even if neither the pointer nor the scene moved.
  void Raycast(PointerEventData& data, bool fresh);
  void ProcessMouse();
  bool ProcessTouches();
  void ProcessPress(PointerEventData& data, bool pressed, bool released);
  void Release(PointerEventData& data, GameObject* currentOver);
  void ProcessMove(PointerEventData& data);
  void ProcessDrag(PointerEventData& data);
  void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
  bool SendUpdateEventToSelectedObject();
  bool SendMoveEventToSelectedObject();
  bool SendSubmitEventToSelectedObject();
  bool SendTabNavigation();
  void ClearPointers();

  std::map<int, std::unique_ptr<PointerEventData>> pointers_;
  std::map<int, RaycastMemo> lastRaycasts_;
  std::vector<RaycastResult> hits_;
  Vector2 lastMousePosition_;
  bool hasLastMouse_ = false;
  int consecutiveMoves_ = 0;
  float lastMoveTime_ = 0.0f;
  Vector2 lastMoveVector_;
};

}  // namespace engine
