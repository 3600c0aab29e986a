#pragma once
// Pointer messages on 2D colliders, through the main camera. Every frame (in the input phase) the
// pointer position is turned into a ray of Camera::main(); the topmost live collider it meets (each
// tested in its own object's plane, layers limited to the camera's culling mask and not Ignore
// Raycast) is the hovered object. Its components receive, through MouseHandler:
//   OnMouseEnter / OnMouseExit    when the hovered object changes (exit first),
//   OnMouseDown                   when the left button goes down over it,
//   OnMouseUp                     on the object the button went down over, when it comes up,
//   OnMouseUpAsButton             after OnMouseUp, when the button comes up over that same object.
// A handler must be a component on the collider's object; disabled behaviours are skipped. Messages
// are virtual calls, not names, so a misspelt handler fails to compile instead of never running.
// An exception in a handler is logged and the other handlers still run.

#include <functional>

#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

class MouseHandler {
 public:
  virtual ~MouseHandler() = default;
  virtual void OnMouseEnter() {}
  virtual void OnMouseExit() {}
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
};

class MouseEvents {
 public:
  struct Pointer {
    Vector3 position;  // screen pixels, bottom-left origin
    bool leftButton = false;
  };

  // The pointer as the next frames see it, for drivers without an input source (tests).
  static void SetPointer(Vector3 screenPosition, bool leftButtonHeld);
  // Where the frame hook reads the pointer from (the input module); an empty function goes back to
  // SetPointer's values.
  static void SetPointerSource(std::function<Pointer()> source);
  // The object under the pointer as of the last frame, or nullptr.
  static GameObject* hovered();

  // Runs one pointer update now (the frame hook calls it).
  static void Process();
};

}  // namespace engine
