#pragma once
// Geometry as it is handed to the renderer: what a label has "uploaded" for one material.

#include <vector>

#include "engine/text/TextMath.h"

namespace engine {

struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<Vector4> uv;
  std::vector<Vector2> uv2;
  std::vector<Color32> colors32;
  std::vector<int> triangles;

  void Clear() {
    vertices.clear();
    uv.clear();
    uv2.clear();
    colors32.clear();
    triangles.clear();
  }
};

}  // namespace engine
