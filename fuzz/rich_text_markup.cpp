// Markup into a laid-out label. The first bytes choose the size, rectangle, wrapping, alignment and
// visible count; the rest is the text. Whatever the input, every record must point inside the text
// info and the meshes, every vertex must be finite, and the mesh operations must keep the arrays'
// sizes.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <vector>

#include "engine/text/TextHitTest.h"
#include "engine/text/TextLabel.h"

namespace {

using namespace engine;

// Traps instead of using assert, so the checks stay active in a build that defines NDEBUG.
void Check(bool condition) {
  if (!condition) __builtin_trap();
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

constexpr TextAlignment kAlignments[] = {TextAlignment::TopLeft, TextAlignment::Center, TextAlignment::BottomRight,
                                         TextAlignment::Top,     TextAlignment::Right,  TextAlignment::BottomLeft};

// The character and material counts are compared with their arrays first, because the loops below
// use them as bounds for indexing.
void CheckInfo(const TextInfo& info) {
  const int count = info.characterCount;
  Check(count >= 0 && static_cast<std::size_t>(count) <= info.characterInfo.size());
  Check(info.materialCount >= 1 && static_cast<std::size_t>(info.materialCount) <= info.meshInfo.size());
  for (int i = 0; i < count; ++i) {
    const CharacterInfo& c = info.characterInfo[static_cast<std::size_t>(i)];
    Check(c.materialReferenceIndex >= 0 && c.materialReferenceIndex < info.materialCount);
    // With no lines at all, line number 0 is still accepted.
    Check(c.lineNumber >= 0 && c.lineNumber < std::max(info.lineCount, 1));
    Check(Finite(c.bottomLeft) && Finite(c.topRight));
    if (!c.isVisible) continue;
    const MeshInfo& mesh = info.meshInfo[static_cast<std::size_t>(c.materialReferenceIndex)];
    // A visible character owns four vertices in a row: a vertexIndex of 8 needs a mesh of at least
    // 12. Invisible characters are passed over above, so their index is not looked at.
    Check(c.vertexIndex >= 0 && static_cast<std::size_t>(c.vertexIndex) + 4 <= mesh.vertices.size());
  }
  // An empty range may start right at the end: with 5 characters, first 5 and length 0 passes,
  // while first 4 and length 2 does not.
  auto inText = [&](int first, int n) { return first >= 0 && n >= 0 && first + n <= count; };
  for (int w = 0; w < info.wordCount; ++w) {
    const WordInfo& word = info.wordInfo[static_cast<std::size_t>(w)];
    Check(inText(word.firstCharacterIndex, word.characterCount));
  }
  for (int l = 0; l < info.lineCount; ++l) {
    const LineInfo& line = info.lineInfo[static_cast<std::size_t>(l)];
    Check(line.characterCount == 0 || inText(line.firstCharacterIndex, line.characterCount));
  }
  for (int k = 0; k < info.linkCount; ++k) {
    const LinkInfo& link = info.linkInfo[static_cast<std::size_t>(k)];
    Check(inText(link.firstCharacterIndex, link.characterCount));
  }
  for (int m = 0; m < info.materialCount; ++m) {
    const MeshInfo& mesh = info.meshInfo[static_cast<std::size_t>(m)];
    // Vertices come in quads, and the other arrays run parallel to them, so one index must be
    // valid in all four.
    Check(mesh.vertices.size() % 4 == 0 && mesh.uv0.size() == mesh.vertices.size() &&
          mesh.uv2.size() == mesh.vertices.size() && mesh.colors32.size() == mesh.vertices.size());
    for (const Vector3& v : mesh.vertices) Check(Finite(v));
    for (int t : mesh.triangles) Check(t >= 0 && static_cast<std::size_t>(t) < mesh.vertices.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Five bytes of settings come first; the text after them may be empty.
  if (size < 5) return 0;
  TextLabel label;
  label.SetFontSize(static_cast<float>(data[0] % 64));  // 0 included
  label.SetRect({static_cast<float>(data[1]) * 4, static_cast<float>(data[2])}, {0.5f, 0.5f});
  label.SetEnableWordWrapping((data[3] & 1) != 0);
  // The shift leaves seven bits, so the margin and auto-size flags also take part in the choice.
  // 0x43 turns wrapping on, picks 33 % 6 = 3, which is Top, and sets the margin.
  label.SetAlignment(kAlignments[(data[3] >> 1) % std::size(kAlignments)]);
  // The top bit switches the limit on and the low seven bits give it, 0 to 127.
  label.SetMaxVisibleCharacters((data[4] & 0x80) != 0 ? data[4] & 0x7f : 99999);
  if ((data[3] & 0x40) != 0) label.SetMargin({3, 2, 5, 1});
  if ((data[3] & 0x80) != 0) {
    label.SetEnableAutoSizing(true);
    label.SetFontSizeMin(4);
    label.SetFontSizeMax(48);
  }
  label.SetText(std::string_view(reinterpret_cast<const char*>(data + 5), size - 5));
  label.ForceMeshUpdate();
  TextInfo& info = label.textInfo();
  CheckInfo(info);

  // Copied before the sorting below, so that the sizes from before are there to compare with.
  const std::vector<MeshVertexData> copy = info.CopyMeshInfoVertexData();
  Check(copy.size() >= static_cast<std::size_t>(info.materialCount));
  label.UpdateVertexData();
  for (int m = 0; m < info.materialCount; ++m) {
    MeshInfo& mesh = info.meshInfo[static_cast<std::size_t>(m)];
    Check(mesh.mesh->vertices.size() == mesh.vertices.size());
    std::vector<int> reverse(mesh.vertices.size() / 4);
    // Filling from the back gives a descending order, such as 2, 1, 0 for three quads: a full
    // permutation that moves every quad but a middle one.
    std::iota(reverse.rbegin(), reverse.rend(), 0);
    mesh.SortGeometry(reverse);
    Check(mesh.vertices.size() == copy[static_cast<std::size_t>(m)].vertices.size());
  }

  // With an identity placement, the midpoint of a character's box can be passed as it is as the
  // point to test.
  const Matrix4x4 placed = Matrix4x4::identity();
  // At most eight characters are tested, which keeps the cost of the searches bounded for long
  // text.
  for (int i = 0; i < std::min(info.characterCount, 8); ++i) {
    const CharacterInfo& c = info.characterInfo[static_cast<std::size_t>(i)];
    const Vector3 p = (c.bottomLeft + c.topRight) * 0.5f;
    const int hit = FindIntersectingCharacter(info, placed, p, nullptr, false);
    // -1 is accepted as no hit, even though the point comes from a character's own box.
    Check(hit >= -1 && hit < info.characterCount);
    const int word = FindNearestWord(info, placed, p, nullptr);
    Check(word >= -1 && word < info.wordCount);
  }
  const Vector2 preferred = label.GetPreferredValues();
  Check(std::isfinite(preferred.x) && std::isfinite(preferred.y) && preferred.x >= 0 && preferred.y >= 0);
  return 0;
}
