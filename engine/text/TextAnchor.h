#pragma once
// TextAnchor: where content sits in its area, rows top to bottom, each left to right. One definition
// for the legacy text mesh and the UI layout.

namespace engine {

enum class TextAnchor : int {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

}  // namespace engine
