#pragma once
// Small widgets of canvases and images: CanvasSortingSetter puts its canvas on a chosen sorting layer
// and order one frame after it starts; AlphaHitThreshold makes its image ignore clicks on pixels
// whose alpha is below the threshold.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/runtime/Coroutine.h"

namespace tessivane::core {

inline constexpr std::string_view kCanvasSortingDefaultLayer = "Default";
inline constexpr int kCanvasSortingDefaultOrder = 10;

class CanvasSortingSetter : public engine::MonoBehaviour {
 public:
  std::string sortingLayerName{kCanvasSortingDefaultLayer};
  int sortingOrder = kCanvasSortingDefaultOrder;

  void Start() override;

 private:
  engine::Task ApplyNextFrame();
};

class AlphaHitThreshold : public engine::MonoBehaviour {
 public:
  float threshold = 0.1f;
  void Start() override;
};

}  // namespace tessivane::core
