#pragma once
// GradientTextEffect: runs a colour wave through its object's rich-text label. Every step recolours
// one character, left edge with the previous colour and right edge with a colour taken from the
// gradient at a position that moves by one frame time per coloured character; the characters are
// walked in a ring, invisible ones taking a step without colouring or moving the position.
//
// Choice where the design is silent: when the label's character count falls below the current index,
// the walk starts again at the first character.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/RichText.h"

namespace tessivane::panels {

inline constexpr float kGradientStepSeconds = 0.05f;

class GradientTextEffect : public engine::MonoBehaviour {
 public:
  engine::Gradient gradient;
  float stepDelay = kGradientStepSeconds;
  engine::Ref<engine::RichText> label;  // taken from the object on waking
  // Seconds of colouring so far; the gradient position is its fractional part.
  float elapsed = 0.0f;

  void Awake() override;
  void Start() override;
  engine::Task AnimateColours();
};

}  // namespace tessivane::panels
