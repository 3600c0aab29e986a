#pragma once
// Either Shift key held: the samples' modifier for their second behaviour.

#include "engine/input/Input.h"

namespace tessivane::samples {

inline bool ShiftHeld() {
  return engine::Input::GetKey(engine::KeyCode::LeftShift) || engine::Input::GetKey(engine::KeyCode::RightShift);
}

}  // namespace tessivane::samples
