#pragma once
// CharacterJitter: every step moves and tilts each visible character of its label by a small random
// amount about its own centre. Each step starts from a snapshot of the laid-out mesh, so the
// displacements never add up; a rebuild of the label retakes the snapshot.

#include <vector>

#include "engine/text/TextInfo.h"
#include "tessivane/samples/text/VertexEffect.h"

namespace tessivane::samples {

class CharacterJitter : public VertexEffect {
 public:
  // Factors on the random tilt (up to 5 degrees) and offset (up to 0.25 units on each axis).
  float tiltFactor = 1.0f;
  float offsetFactor = 1.0f;
  std::vector<engine::MeshVertexData> snapshot;

 protected:
  void SetUp(engine::TextInfo& info) override;
  void Refresh(engine::TextInfo& info) override;
  void Work(engine::TextInfo& info) override;
  void PushRecord(engine::TextInfo& info, int index) override;
};

}  // namespace tessivane::samples
