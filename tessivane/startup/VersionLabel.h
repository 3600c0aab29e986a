#pragma once
// VersionLabel: shows the application's own version in a label of the start-up scene.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/text/RichText.h"

namespace tessivane::startup {

class VersionLabel : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RichText> label;
  void Start() override;
};

}  // namespace tessivane::startup
