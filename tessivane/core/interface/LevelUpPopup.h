#pragma once
// LevelUpPopup: the popup the overlay spawns for each level rise. It closes itself: its object is
// destroyed `closeAfterSeconds` of game time after it starts.

#include "engine/core/MonoBehaviour.h"

namespace tessivane::core {

class LevelUpPopup : public engine::MonoBehaviour {
 public:
  float closeAfterSeconds = 3.0f;
  void Start() override;
};

}  // namespace tessivane::core
