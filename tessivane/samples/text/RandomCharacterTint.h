#pragma once
// RandomCharacterTint: gives one character of its label at a time a random light opaque colour, moving
// on to the next character every step and wrapping at the end. A recoloured character keeps its
// colour until the label rebuilds its mesh.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/RichText.h"

namespace tessivane::samples {

class RandomCharacterTint : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RichText> label;
  // The index of the character the next step recolours.
  int current = 0;

  void Awake() override;
  void Start() override;
  engine::Task Animate();

 private:
  void TintCurrent(engine::TextInfo& info);
};

}  // namespace tessivane::samples
