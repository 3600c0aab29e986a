#pragma once
// LineShake and PulseLineShake: every step tilt each line of their label a little about the line's
// centre and scale its characters, LineShake about the line's centre, PulseLineShake about each
// character's own. They never write the label's live positions: each step reshapes those into working
// arrays of their own and draws those, so a step always starts from the laid-out text.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/text/TextInfo.h"
#include "tessivane/samples/text/VertexEffect.h"

namespace tessivane::samples {

// What both shakes share: one working array of positions per mesh record, made anew (all zero) on
// each refresh.
class ShakeEffect : public VertexEffect {
 public:
  std::vector<std::vector<engine::Vector3>> working;

 protected:
  void SetUp(engine::TextInfo& info) override;
  void Refresh(engine::TextInfo& info) override;
  void PushRecord(engine::TextInfo& info, int index) override;

  // The middle of a line: between its first character's bottom-left and its last one's top-right.
  static bool LineCentre(const engine::TextInfo& info, const engine::LineInfo& line, engine::Vector3& centre);
};

class LineShake : public ShakeEffect {
 public:
  // Widens the scale range (0.995..1.005) by a thousandth on each side per unit.
  float scaleSpread = 1.0f;
  // Factor on the random line tilt (up to 0.25 degrees).
  float tiltFactor = 1.0f;

 protected:
  void Work(engine::TextInfo& info) override;
};

class PulseLineShake : public ShakeEffect {
 protected:
  void Work(engine::TextInfo& info) override;
};

}  // namespace tessivane::samples
