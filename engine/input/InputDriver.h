#pragma once
// InputDriver: how a test or the scenario driver feeds the player's input. Everything injected between
// two frames becomes current together at the next frame's Input phase, in the order it was injected.
// From the first pointer injection on, the colliders' mouse messages (MouseEvents) follow this pointer.

#include <string>
#include <string_view>

#include "engine/input/Input.h"

namespace engine {

class InputDriver {
 public:
  static void SetMousePosition(Vector2 position);
  static void PressMouseButton(int button = 0);
  static void ReleaseMouseButton(int button = 0);
  // Pressed in the next frame, released in the one after.
  static void Click(int button = 0);

  static void PressKey(KeyCode key);
  static void ReleaseKey(KeyCode key);
  // Pressed in the next frame, released in the one after.
  static void TapKey(KeyCode key);

  // Characters typed in the next frame (UTF-8). Keys such as Backspace or Return are keys, not text.
  static void TypeText(std::string_view utf8);
  static void Scroll(Vector2 delta);

  // Holds an axis at a value until changed; ClearAxis returns it to its keys (or to unknown).
  static void SetAxis(const std::string& axisName, float value);
  static void ClearAxis(const std::string& axisName);

  // A touch in the next frame. Touches that ended or were cancelled disappear the frame after; one
  // that is not updated turns stationary.
  static void SetTouch(int fingerId, Vector2 position, TouchPhase phase);

  // Releases every held key and button in the next frame and drops anything still queued.
  static void ReleaseAll();
};

}  // namespace engine
