/*
 * A coroutine polls the label and the settings, and on a change lays the text out flat again,
 * bends the vertices in place and uploads them. It then stores the bent positions, which
 * LabelRebuilt compares with the live ones to notice a layout done elsewhere. Derived benders plug
 * in through Slant, PauseSeconds and the pair SettingsChanged and RememberSettings.
 */
#include "tessivane/samples/text/CurveBender.h"

#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Debug.h"
#include "tessivane/samples/text/Constants.h"
#include "tessivane/samples/text/VertexEffect.h"

namespace tessivane::samples {

using namespace engine;

namespace {

constexpr float kCurveBenderPauseSeconds = 0.025f;
// The factor the routine applies to the height setting when it starts.
constexpr float kBendHeightScale = 10.0f;

constexpr float kRadiansToDegrees = 57.29578f;

// Empty for a curve with fewer than two keys, so two such curves compare as equal.
std::optional<float> SecondKeyValue(const AnimationCurve& curve) {
  if (curve.length() < 2) return std::nullopt;
  return curve[1].value;
}

}  // namespace

AnimationCurve CurveBendEffect::DefaultCurve() {
  return AnimationCurve(
      {Keyframe(0, 0), Keyframe(0.25f, 2.0f), Keyframe(0.5f, 0), Keyframe(0.75f, 2.0f), Keyframe(1.0f, 0)});
}

AnimationCurve CurveBendEffect::CopyCurve(const AnimationCurve& curve) { return AnimationCurve(curve.keys()); }

void CurveBendEffect::Awake() { label = GetComponent<RichText>(); }

void CurveBendEffect::Start() { StartCoroutine(BendRoutine()); }

bool CurveBendEffect::SettingsChanged() const {
  return oldHeight != bendHeight || SecondKeyValue(oldCurve) != SecondKeyValue(bendCurve);
}

void CurveBendEffect::RememberSettings() {
  oldHeight = bendHeight;
  oldCurve = CopyCurve(bendCurve);
}

// Each setting compared here must also be stored in RememberSettings; otherwise it would go on
// counting as changed and the label would be rebuilt on every pass.
bool CurveShearBender::SettingsChanged() const {
  return CurveBendEffect::SettingsChanged() || oldSlant != slantPercent;
}

void CurveShearBender::RememberSettings() {
  CurveBendEffect::RememberSettings();
  oldSlant = slantPercent;
}

float CurveBender::PauseSeconds() const { return kCurveBenderPauseSeconds; }

// The comparison is exact, which works because bent_ holds plain copies of the same floats. The
// label must be set.
bool CurveBendEffect::LabelRebuilt() const {
  const TextInfo& info = label->textInfo();
  if (info.meshInfo.size() != bent_.size()) return true;
  for (std::size_t i = 0; i < bent_.size(); ++i)
    if (info.meshInfo[i].vertices != bent_[i]) return true;
  return false;
}

Task CurveBendEffect::BendRoutine() {
  if (!label) {
    Debug::LogError(kNoLabelText, this);
    co_return;
  }
  // Clamping matters at the right end, where the slope sample in Bend can reach just past 1.
  bendCurve.preWrapMode = WrapMode::Clamp;
  bendCurve.postWrapMode = WrapMode::Clamp;
  label->SetHavePropertiesChanged(true);
  // Scaled before the settings are remembered, so a height of 1 becomes 10 without counting as a
  // change. Each start of the routine multiplies again.
  bendHeight *= kBendHeightScale;
  RememberSettings();
  while (label) {
    // NOTE: a label that is switched off cannot lay out again; bending its old shape once more would
    // bend it twice.
    const bool idle = !label->isActiveAndEnabled() ||
                      (!label->havePropertiesChanged() && !SettingsChanged() && !LabelRebuilt());
    if (idle) {
      co_await NextFrame();
      continue;
    }
    RememberSettings();
    // Bend edits the live vertices, so the flat layout has to be restored first or the bends would
    // add up.
    label->ForceMeshUpdate();
    TextInfo& info = label->textInfo();
    if (info.characterCount > 0) {
      Bend(info);
      label->UpdateVertexData(VertexDataUpdateFlags::All);
    }
    bent_.clear();
    // Taken after the bend; flat positions stored here would make the next check see a rebuild.
    for (const MeshInfo& record : info.meshInfo) bent_.push_back(record.vertices);
    if (info.characterCount == 0) continue;
    if (PauseSeconds() > 0)
      co_await WaitForSeconds(PauseSeconds());
    else
      co_await NextFrame();
  }
}

void CurveBendEffect::Bend(TextInfo& info) {
  const float minX = label->bounds().min().x, maxX = label->bounds().max().x;
  const float span = maxX - minX;
  // Nothing visible has width to spread the curve over.
  if (!(span > 0)) return;
  const float slant = Slant() * 0.01f;
  for (int i = 0; i < CharacterCount(info); ++i) {
    const CharacterInfo& character = info.characterInfo[static_cast<std::size_t>(i)];
    if (!character.isVisible) continue;
    const auto m = static_cast<std::size_t>(character.materialReferenceIndex);
    if (m >= info.meshInfo.size()) continue;
    std::vector<Vector3>& p = info.meshInfo[m].vertices;
    const int v = character.vertexIndex;
    if (!QuadFits(p.size(), v)) continue;
    const auto at = [v](int k) { return static_cast<std::size_t>(v + k); };

    const float mid = (p[at(0)].x + p[at(2)].x) / 2;
    const float base = character.baseLine;
    const Vector3 origin(mid, base, 0);
    // Moves the quad so that the middle of its baseline is at zero, the point it is slanted and
    // turned about.
    for (int k = 0; k < 4; ++k) p[at(k)] -= origin;

    if (slant != 0) {
      // Shift grows with distance from the baseline: at a slant of 0.2, a top 10 units above moves
      // 2 to the right and a bottom 3 below moves 0.6 to the left.
      const float top = (character.topRight.y - base) * slant;
      const float bottom = (base - character.bottomRight.y) * slant;
      p[at(0)].x -= bottom;
      p[at(3)].x -= bottom;
      p[at(1)].x += top;
      p[at(2)].x += top;
    }

    // Maps the middle to its share of the width: for text from -50 to 50, a middle at 0 gives 0.5.
    const float x0 = (mid - minX) / span;
    const float x1 = x0 + 0.0001f;
    const float y0 = bendCurve.Evaluate(x0) * bendHeight;
    const float y1 = bendCurve.Evaluate(x1) * bendHeight;
    // The x part comes to 0.0001 of the width, the step between the two samples, so both parts are
    // in label units.
    const Vector3 tangent(x1 * span + minX - mid, y1 - y0, 0);
    const float length = tangent.magnitude();
    const Vector3 unit = length > 0.00001f ? tangent / length : Vector3(0, 0, 0);
    const float dot = std::acos(unit.x) * kRadiansToDegrees;
    // The arc cosine carries no sign, so a falling slope of 30 degrees is turned into 330. A level
    // one gives 360, which is no turn.
    const float angle = tangent.y > 0 ? dot : 360 - dot;

    const Matrix4x4 lift = Matrix4x4::TRS(Vector3(0, y0, 0), Quaternion::Euler(0, 0, angle), Vector3(1, 1, 1));
    // The quad is turned about zero, raised by the curve's height and only then moved back to its
    // place in the line.
    for (int k = 0; k < 4; ++k) p[at(k)] = lift.MultiplyPoint3x4(p[at(k)]) + origin;
  }
}

}  // namespace tessivane::samples
