/*
 * Random motion is applied to a stored copy of the vertices and written over the live ones. SetUp
 * and Refresh take that copy, Work reads it and overwrites positions in meshInfo, and PushRecord
 * hands over the positions of one record. Work needs a copy taken beforehand, since it skips
 * characters the copy does not cover.
 */
#include "tessivane/samples/text/CharacterJitter.h"

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

namespace tessivane::samples {

using namespace engine;

void CharacterJitter::SetUp(TextInfo& info) { snapshot = info.CopyMeshInfoVertexData(); }

void CharacterJitter::Refresh(TextInfo& info) { snapshot = info.CopyMeshInfoVertexData(); }

void CharacterJitter::Work(TextInfo& info) {
  for (int i = 0; i < CharacterCount(info); ++i) {
    const CharacterInfo& character = info.characterInfo[static_cast<std::size_t>(i)];
    if (!character.isVisible) continue;
    const auto m = static_cast<std::size_t>(character.materialReferenceIndex);
    const int v = character.vertexIndex;
    if (m >= snapshot.size() || m >= info.meshInfo.size()) continue;
    const std::vector<Vector3>& source = snapshot[m].vertices;
    std::vector<Vector3>& target = info.meshInfo[m].vertices;
    if (!QuadFits(source.size(), v) || !QuadFits(target.size(), v)) continue;
    const auto at = [v](int k) { return static_cast<std::size_t>(v + k); };
    // Corners 0 and 2 lie diagonally, so their mean is the middle: x of 10 and 14 gives 12.
    const Vector3 centre((source[at(0)].x + source[at(2)].x) / 2, (source[at(0)].y + source[at(2)].y) / 2, 0);
    const float ox = Random::Range(-0.25f, 0.25f);
    const float oy = Random::Range(-0.25f, 0.25f);
    const float tilt = Random::Range(-5.0f, 5.0f);
    const Matrix4x4 move = Matrix4x4::TRS(Vector3(ox * offsetFactor, oy * offsetFactor, 0),
                                          Quaternion::Euler(0, 0, tilt * tiltFactor), Vector3(1, 1, 1));
    // Subtracting the centre first makes the tilt turn the quad about its own middle instead of
    // the label's origin.
    for (int k = 0; k < 4; ++k) target[at(k)] = move.MultiplyPoint3x4(source[at(k)] - centre) + centre;
  }
}

void CharacterJitter::PushRecord(TextInfo& info, int index) {
  PushPositions(info, index, info.meshInfo[static_cast<std::size_t>(index)].vertices);
}

}  // namespace tessivane::samples
