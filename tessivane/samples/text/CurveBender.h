#pragma once
// CurveBender and CurveShearBender: bend their label's text line along a curve of height against the
// horizontal position across the text, each character lifted to the curve at its middle and turned
// with its slope; the shear bender also slants each character. They build the shape only when the
// label or their settings change, and leave the mesh alone in between.

#include <optional>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/RichText.h"

namespace tessivane::samples {

// What both benders share; they differ in the slant and in how long they wait after a bend.
class CurveBendEffect : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RichText> label;
  // Height against the position 0..1 across the text: two humps by default.
  engine::AnimationCurve bendCurve = DefaultCurve();
  // Factor on the curve's value; the routine multiplies it by 10 when it starts.
  float bendHeight = 1.0f;
  // The settings the last bend was built with.
  float oldHeight = 0.0f;
  engine::AnimationCurve oldCurve;

  static engine::AnimationCurve DefaultCurve();
  static engine::AnimationCurve CopyCurve(const engine::AnimationCurve& curve);

  void Awake() override;
  void Start() override;
  engine::Task BendRoutine();

 protected:
  // The slant in hundredths of a character's height.
  virtual float Slant() const { return 0.0f; }
  virtual bool SettingsChanged() const;
  virtual void RememberSettings();
  // Seconds to wait after a bend; 0 for one frame.
  virtual float PauseSeconds() const = 0;

 private:
  void Bend(engine::TextInfo& info);
  bool LabelRebuilt() const;
  // The live positions as the last bend left them: a label rebuilt in a frame the routine slept
  // through no longer matches them.
  std::vector<std::vector<engine::Vector3>> bent_;
};

class CurveShearBender : public CurveBendEffect {
 public:
  float slantPercent = 1.0f;
  float oldSlant = 0.0f;

 protected:
  float Slant() const override { return slantPercent; }
  bool SettingsChanged() const override;
  void RememberSettings() override;
  float PauseSeconds() const override { return 0.0f; }
};

class CurveBender : public CurveBendEffect {
 protected:
  float PauseSeconds() const override;
};

}  // namespace tessivane::samples
