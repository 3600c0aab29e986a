#pragma once
// Input: what the player's devices did this frame, as scripts read it. Nothing here talks to a device:
// whoever drives the player (a test, the scenario driver) injects input through InputDriver between
// frames, and the Input phase of the next frame makes it current. Presses and releases are edges of
// that one frame; held keys, the pointer and set axes persist until changed.
//
// Components read the state in Update and later phases; Start runs before the Input phase and so
// still sees the previous frame's edges.

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

class Input {
 public:
  // Pointer position in screen pixels, origin at the bottom left; z is 0.
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();
  // 0 primary, 1 secondary, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Any key or mouse button held / pressed this frame.
  static bool anyKey();
  static bool anyKeyDown();

  // Named axes: "Horizontal" and "Vertical" (the arrow keys and A/D, W/S unless the driver set the
  // axis), "Mouse X" and "Mouse Y" (pointer movement this frame in pixels), "Mouse ScrollWheel"
  // (the vertical scroll this frame), and any axis the driver set. The driver injects final values,
  // so GetAxis applies no smoothing and equals GetAxisRaw. An unknown axis logs an error and reads 0.
  static float GetAxis(std::string_view axisName);
  static float GetAxisRaw(std::string_view axisName);

  static int touchCount();
  // An empty touch (and a logged error) for an index out of range.
  static Touch GetTouch(int index);

  // UTF-8 text typed this frame.
  static std::string inputString();
};

namespace detail {

// One key or typed character of this frame, in the order they were injected, for the text fields.
struct InputEvent {
  enum class Kind { KeyDown, KeyUp, Character };
  Kind kind = Kind::KeyDown;
  KeyCode key = KeyCode::None;
  char32_t character = 0;
};
const std::vector<InputEvent>& FrameInputEvents();

// Makes the injected input current for this frame; runs once per frame however often it is called.
void BeginInputFrame();

}  // namespace detail

}  // namespace engine
