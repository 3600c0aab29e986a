/*
 * Scales quads by random factors and then changes their drawing order to match. Work starts each
 * step from the snapshot, writes the live arrays and records one scale per handled quad;
 * PushRecord sorts by those scales, reorders the record and copies its arrays to the mesh. Work
 * has to run before PushRecord, because the sort reads the scales and positions it leaves behind.
 */
#include "tessivane/samples/text/CharacterZoom.h"

#include <algorithm>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

namespace tessivane::samples {

using namespace engine;

namespace {

// Copies the four entries that start at v, and does nothing when either array is too short to hold
// them.
template <class T>
void CopyQuad(const std::vector<T>& from, std::vector<T>& to, int v) {
  if (!QuadFits(from.size(), v) || !QuadFits(to.size(), v)) return;
  std::copy_n(from.begin() + v, 4, to.begin() + v);
}

}  // namespace

// Both arguments must be valid positions in scales, as at() throws otherwise.
int CharacterZoom::CompareScales(int a, int b) const {
  const float x = scales.at(static_cast<std::size_t>(a)), y = scales.at(static_cast<std::size_t>(b));
  return x < y ? -1 : (x > y ? 1 : 0);
}

void CharacterZoom::SetUp(TextInfo& info) {
  scales.clear();
  order.clear();
  snapshot = info.CopyMeshInfoVertexData();
}

void CharacterZoom::Refresh(TextInfo& info) { snapshot = info.CopyMeshInfoVertexData(); }

void CharacterZoom::Work(TextInfo& info) {
  scales.clear();
  order.clear();
  for (int i = 0; i < CharacterCount(info); ++i) {
    const CharacterInfo& character = info.characterInfo[static_cast<std::size_t>(i)];
    if (!character.isVisible) continue;
    const auto m = static_cast<std::size_t>(character.materialReferenceIndex);
    const int v = character.vertexIndex;
    if (m >= snapshot.size() || m >= info.meshInfo.size()) continue;
    const MeshVertexData& source = snapshot[m];
    MeshInfo& target = info.meshInfo[m];
    if (!QuadFits(source.vertices.size(), v) || !QuadFits(target.vertices.size(), v)) continue;
    const auto at = [v](int k) { return static_cast<std::size_t>(v + k); };
    const Vector3 centre((source.vertices[at(0)].x + source.vertices[at(2)].x) / 2,
                         (source.vertices[at(0)].y + source.vertices[at(2)].y) / 2, 0);
    const float s = Random::Range(1.0f, 1.5f);
    scales.push_back(s);
    // Skipped characters get no entry, so the list starts as 0, 1, 2 and so on without gaps.
    order.push_back(static_cast<int>(scales.size()) - 1);
    const Matrix4x4 zoom = Matrix4x4::TRS(Vector3(0, 0, 0), Quaternion::identity(), Vector3(s, s, s));
    for (int k = 0; k < 4; ++k)
      target.vertices[at(k)] = zoom.MultiplyPoint3x4(source.vertices[at(k)] - centre) + centre;
    CopyQuad(source.uv0, target.uv0, v);
    // NOTE: the second set holds the character's style (bold, italic); it moves with the quad too.
    CopyQuad(source.uv2, target.uv2, v);
    CopyQuad(source.colors32, target.colors32, v);
  }
}

void CharacterZoom::PushRecord(TextInfo& info, int index) {
  // Ascending order puts the largest last: scales 1.4, 1.1, 1.3 give 1, 2, 0. Equal scales keep
  // character order because the sort is stable, and sorting again for a further record changes
  // nothing.
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return CompareScales(a, b) < 0; });
  MeshInfo& record = info.meshInfo[static_cast<std::size_t>(index)];
  record.SortGeometry(order);
  Mesh& mesh = *record.mesh;
  mesh.vertices = record.vertices;
  mesh.uv = record.uv0;
  mesh.uv2 = record.uv2;
  mesh.colors32 = record.colors32;
  label->UpdateGeometry(mesh, index);
}

}  // namespace tessivane::samples
