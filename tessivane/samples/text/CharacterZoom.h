#pragma once
// CharacterZoom: every step scales each visible character of its label by a random factor about its
// centre and reorders the quads by scale, so the largest characters of a step draw over their
// neighbours. Each step starts from a snapshot of the laid-out mesh and puts every character's texture
// coordinates and colours back with it, since the previous step's reorder moved them.

#include <vector>

#include "engine/text/TextInfo.h"
#include "tessivane/samples/text/VertexEffect.h"

namespace tessivane::samples {

class CharacterZoom : public VertexEffect {
 public:
  std::vector<engine::MeshVertexData> snapshot;
  // One scale per visible character handled in the step, in character order.
  std::vector<float> scales;
  // Positions into `scales`, sorted by scale before the push.
  std::vector<int> order;

  // Compares scales a and b: negative, zero or positive for less, equal and greater.
  int CompareScales(int a, int b) const;

 protected:
  void SetUp(engine::TextInfo& info) override;
  void Refresh(engine::TextInfo& info) override;
  void Work(engine::TextInfo& info) override;
  void PushRecord(engine::TextInfo& info, int index) override;
};

}  // namespace tessivane::samples
