#pragma once
// The software sprite compositor behind Camera::Render. Engine-internal.

#include "engine/math/Color.h"

namespace engine {
class Camera;
namespace detail {

struct DrawTarget {
  Color32* pixels = nullptr;
  int width = 0;
  int height = 0;
};

// Clears the camera's rect per its clear flags and draws what it sees into `target`, which has the
// camera's output size.
void RenderCamera(const Camera& camera, DrawTarget target);

}  // namespace detail
}  // namespace engine
