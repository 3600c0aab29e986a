#include "tessivane/samples/text/LineShake.h"

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

namespace tessivane::samples {

using namespace engine;

namespace {

// The visible character's quad in the live and the working arrays, or false when either lacks it.
bool FindQuad(TextInfo& info, std::vector<std::vector<Vector3>>& working, const CharacterInfo& character,
              std::vector<Vector3>*& live, std::vector<Vector3>*& out) {
  const auto m = static_cast<std::size_t>(character.materialReferenceIndex);
  if (m >= info.meshInfo.size() || m >= working.size()) return false;
  live = &info.meshInfo[m].vertices;
  out = &working[m];
  return QuadFits(live->size(), character.vertexIndex) && QuadFits(out->size(), character.vertexIndex);
}

// NOTE: the shakes' matrices move every character one unit along each axis; that offset is part of
// the look these samples have always had.
const Vector3 kShakeOffset(1, 1, 1);

}  // namespace

void ShakeEffect::SetUp(TextInfo&) {}

void ShakeEffect::Refresh(TextInfo& info) {
  if (working.size() < info.meshInfo.size()) working = std::vector<std::vector<Vector3>>(info.meshInfo.size());
  for (std::size_t i = 0; i < info.meshInfo.size(); ++i)
    working[i].assign(info.meshInfo[i].vertices.size(), Vector3(0, 0, 0));
}

void ShakeEffect::PushRecord(TextInfo& info, int index) {
  if (static_cast<std::size_t>(index) < working.size())
    PushPositions(info, index, working[static_cast<std::size_t>(index)]);
}

bool ShakeEffect::LineCentre(const TextInfo& info, const LineInfo& line, Vector3& centre) {
  const int count = CharacterCount(info);
  if (line.firstCharacterIndex < 0 || line.lastCharacterIndex >= count) return false;
  const CharacterInfo& first = info.characterInfo[static_cast<std::size_t>(line.firstCharacterIndex)];
  const CharacterInfo& last = info.characterInfo[static_cast<std::size_t>(line.lastCharacterIndex)];
  centre = (first.bottomLeft + last.topRight) / 2;
  return true;
}

void LineShake::Work(TextInfo& info) {
  const int lines = std::min(info.lineCount, static_cast<int>(info.lineInfo.size()));
  for (int l = 0; l < lines; ++l) {
    const LineInfo& line = info.lineInfo[static_cast<std::size_t>(l)];
    Vector3 centre;
    if (!LineCentre(info, line, centre)) continue;
    const float tilt = Random::Range(-0.25f, 0.25f) * tiltFactor;
    for (int c = line.firstCharacterIndex; c <= line.lastCharacterIndex; ++c) {
      const CharacterInfo& character = info.characterInfo[static_cast<std::size_t>(c)];
      std::vector<Vector3>* live = nullptr;
      std::vector<Vector3>* out = nullptr;
      if (!character.isVisible || !FindQuad(info, working, character, live, out)) continue;
      const float s = Random::Range(0.995f - 0.001f * scaleSpread, 1.005f + 0.001f * scaleSpread);
      const Matrix4x4 shake = Matrix4x4::TRS(kShakeOffset, Quaternion::Euler(0, 0, tilt), Vector3(s, s, s));
      for (int k = 0; k < 4; ++k) {
        const auto at = static_cast<std::size_t>(character.vertexIndex + k);
        (*out)[at] = shake.MultiplyPoint3x4((*live)[at] - centre) + centre;
      }
    }
  }
}

void PulseLineShake::Work(TextInfo& info) {
  const int lines = std::min(info.lineCount, static_cast<int>(info.lineInfo.size()));
  for (int l = 0; l < lines; ++l) {
    const LineInfo& line = info.lineInfo[static_cast<std::size_t>(l)];
    Vector3 centre;
    if (!LineCentre(info, line, centre)) continue;
    const float tilt = Random::Range(-0.25f, 0.25f);
    const Matrix4x4 turn = Matrix4x4::TRS(kShakeOffset, Quaternion::Euler(0, 0, tilt), Vector3(1, 1, 1));
    for (int c = line.firstCharacterIndex; c <= line.lastCharacterIndex; ++c) {
      const CharacterInfo& character = info.characterInfo[static_cast<std::size_t>(c)];
      std::vector<Vector3>* live = nullptr;
      std::vector<Vector3>* out = nullptr;
      if (!character.isVisible || !FindQuad(info, working, character, live, out)) continue;
      const auto at = [&](int k) { return static_cast<std::size_t>(character.vertexIndex + k); };
      const Vector3 own = ((*live)[at(0)] + (*live)[at(2)]) / 2;
      const float s = Random::Range(0.95f, 1.05f);
      const Matrix4x4 pulse = Matrix4x4::TRS(kShakeOffset, Quaternion::identity(), Vector3(s, s, s));
      for (int k = 0; k < 4; ++k) {
        const Vector3 pulsed = pulse.MultiplyPoint3x4((*live)[at(k)] - own) + own;
        (*out)[at(k)] = turn.MultiplyPoint3x4(pulsed - centre) + centre;
      }
    }
  }
}

}  // namespace tessivane::samples
