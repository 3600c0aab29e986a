/*
 * Operations on the records a label's layout produced: reordering glyph quads, copying vertex
 * arrays, extracting text and resetting for reuse. Vertex arrays are handled in groups of four per
 * quad, and text is re-encoded from the character records.
 */
#include "engine/text/TextInfo.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/platform/Debug.h"

namespace engine {

namespace {

template <typename T>
void Permute(std::vector<T>& values, std::span<const int> order, std::vector<T>& scratch) {
  std::size_t quads = order.size();
  if (values.size() < quads * 4) return;
  // The copy is needed because writing quad k in place could destroy a quad that a later entry
  // still reads. Quads past order.size() stay where they are.
  scratch.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(quads * 4));
  for (std::size_t k = 0; k < quads; ++k)
    for (std::size_t j = 0; j < 4; ++j) values[k * 4 + j] = scratch[static_cast<std::size_t>(order[k]) * 4 + j];
}

}  // namespace

void MeshInfo::SortGeometry(std::span<const int> order) {
  std::size_t quads = order.size();
  if (vertices.size() < quads * 4) return;
  // All entries are checked before anything moves, so the parallel arrays cannot end up half
  // reordered. Repeats are not checked: order {0, 0} writes quad 0 twice and loses quad 1.
  for (int source : order) {
    if (source < 0 || static_cast<std::size_t>(source) >= quads) {
      Debug::LogError("SortGeometry: order entry " + std::to_string(source) + " is outside 0.." +
                      std::to_string(quads == 0 ? 0 : quads - 1) + "; geometry left as it was");
      return;
    }
  }
  std::vector<Vector3> v3;
  std::vector<Vector4> v4;
  std::vector<Vector2> v2;
  std::vector<Color32> c;
  // The triangles are left alone, so the same indices now draw the moved vertices.
  Permute(vertices, order, v3);
  Permute(uv0, order, v4);
  Permute(uv2, order, v2);
  Permute(colors32, order, c);
}

std::vector<MeshVertexData> TextInfo::CopyMeshInfoVertexData() const {
  std::vector<MeshVertexData> copy;
  copy.reserve(meshInfo.size());
  // The cast copies only the base part; the record itself owns its mesh through a unique_ptr and
  // cannot be copied.
  for (const MeshInfo& m : meshInfo) copy.push_back(static_cast<const MeshVertexData&>(m));
  return copy;
}

std::string TextInfo::GetCharacters(int first, int count) const {
  std::string out;
  const int64_t begin = std::max(first, 0);
  const int64_t end = std::min<int64_t>(characterInfo.size(), int64_t{first} + std::max(count, 0));
  for (int64_t i = begin; i < end; ++i) AppendUtf8(out, characterInfo[static_cast<std::size_t>(i)].character);
  return out;
}

std::string TextInfo::GetWordText(int wordIndex) const {
  if (wordIndex < 0 || wordIndex >= wordCount || wordIndex >= static_cast<int>(wordInfo.size())) return {};
  const WordInfo& w = wordInfo[static_cast<std::size_t>(wordIndex)];
  return GetCharacters(w.firstCharacterIndex, w.characterCount);
}

void TextInfo::Clear() {
  characterCount = spriteCount = spaceCount = wordCount = linkCount = lineCount = 0;
  characterInfo.clear();
  wordInfo.clear();
  lineInfo.clear();
  linkInfo.clear();
  for (MeshInfo& m : meshInfo) {
    m.vertices.clear();
    m.uv0.clear();
    m.uv2.clear();
    m.colors32.clear();
    m.triangles.clear();
    m.vertexCount = 0;
  }
  materialCount = 1;
  // Keeps the first record with its Mesh object, or creates one if there was none. Further records
  // are destroyed together with their meshes, so pointers to those must not be kept across a
  // clear.
  meshInfo.resize(1);
}

}  // namespace engine
