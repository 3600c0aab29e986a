/*
 * Checks how a label's geometry records in textInfo().meshInfo relate to the mesh that is drawn.
 * Edits to a record reach the drawn mesh through UpdateVertexData, whose flags choose the arrays,
 * while UpdateGeometry replaces one material's mesh whole and ForceMeshUpdate refills it from new
 * text. CopyMeshInfoVertexData and SortGeometry work on the records, where each character's quad
 * takes four consecutive vertices.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Debug.h"
#include "tests/support/TextLabelTesting.h"

using namespace engine;
using testing_support::MakeLabel;

namespace {

// One row of the table: the flags to pass and, for each array, whether its edit must show in the
// drawn mesh.
struct FlagCase {
  VertexDataUpdateFlags flags;
  bool vertices, uv0, uv2, colors;
};

class VertexDataUpdate : public ::testing::TestWithParam<FlagCase> {};

// Edits every array of the record, then checks which of them reached the drawn mesh.
TEST_P(VertexDataUpdate, CopiesOnlyTheChosenArrays) {
  const FlagCase& c = GetParam();
  auto label = MakeLabel("ab");
  MeshInfo& record = label->textInfo().meshInfo[0];
  const Mesh before = label->mesh();
  record.vertices[0] = {9, 9, 9};
  record.uv0[0] = {0.5f, 0.5f, 0.5f, 0.5f};
  record.uv2[0] = {7, 7};
  record.colors32[0] = {1, 2, 3, 4};
  label->UpdateVertexData(c.flags);
  const Mesh& mesh = label->mesh();
  // Each comparison has to equal the row's bool, so a false entry proves that the array was left
  // alone. This holds only while the values written above differ from what the label laid out
  // itself.
  EXPECT_EQ(mesh.vertices[0] == record.vertices[0], c.vertices);
  EXPECT_EQ(mesh.uv[0] == record.uv0[0], c.uv0);
  EXPECT_EQ(mesh.uv2[0] == record.uv2[0], c.uv2);
  EXPECT_EQ(mesh.colors32[0] == record.colors32[0], c.colors);
  EXPECT_EQ(mesh.triangles, before.triangles);
}

INSTANTIATE_TEST_SUITE_P(Table, VertexDataUpdate,
                         ::testing::Values(FlagCase{VertexDataUpdateFlags::All, true, true, true, true},
                                           FlagCase{VertexDataUpdateFlags::Colors32, false, false, false, true},
                                           FlagCase{VertexDataUpdateFlags::Vertices, true, false, false, false},
                                           FlagCase{VertexDataUpdateFlags::Uv0 | VertexDataUpdateFlags::Uv2, false,
                                                    true, true, false},
                                           FlagCase{VertexDataUpdateFlags::None, false, false, false, false}));

TEST(Meshes, ARebuildRefillsTheDrawnMeshAndKeepsItsIdentity) {
  auto label = MakeLabel("ab");
  Mesh* drawn = &label->mesh();
  label->SetText("abc");
  label->ForceMeshUpdate();
  EXPECT_EQ(&label->mesh(), drawn);
  // Three characters at 4 vertices and 6 triangle indices each give 3 * 4 = 12 and 3 * 6 = 18.
  EXPECT_EQ(drawn->vertices.size(), 12u);
  EXPECT_EQ(drawn->triangles.size(), 18u);
  EXPECT_EQ(drawn->colors32, label->textInfo().meshInfo[0].colors32);
}

TEST(Meshes, UpdateGeometryReplacesTheDrawnMeshOfOneMaterial) {
  auto label = MakeLabel("ab");
  Mesh replacement = label->mesh();
  replacement.vertices[0] = {1, 2, 3};
  label->UpdateGeometry(replacement, 0);
  EXPECT_EQ(label->mesh().vertices[0], Vector3(1, 2, 3));
  // The label's own mesh, edited in place, stays as edited.
  label->mesh().vertices[1] = {4, 5, 6};
  // Source and destination are one object here, and the edit must survive that.
  label->UpdateGeometry(label->mesh(), 0);
  EXPECT_EQ(label->mesh().vertices[1], Vector3(4, 5, 6));

  LogCapture log;
  label->UpdateGeometry(replacement, 1);
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST(Meshes, CopyIsASnapshotOfEveryRecord) {
  auto sprites = std::make_shared<SpriteAsset>();
  sprites->sprites = {{"s", 0}};
  auto label = MakeLabel("");
  label->SetSpriteAsset(sprites);
  label->SetText("a<sprite=0>b");
  label->ForceMeshUpdate();
  TextInfo& info = label->textInfo();
  std::vector<MeshVertexData> copy = info.CopyMeshInfoVertexData();
  // The letters fill record 0 and the sprite, drawn with another material, fills record 1.
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy[0].vertices, info.meshInfo[0].vertices);
  EXPECT_EQ(copy[1].colors32, info.meshInfo[1].colors32);
  EXPECT_EQ(copy[1].uv0, info.meshInfo[1].uv0);
  EXPECT_EQ(copy[0].uv2, info.meshInfo[0].uv2);
  // Writing to the record after the copy shows that the two share no storage: the copy keeps the
  // old corner.
  info.meshInfo[0].vertices[0] = {50, 50, 0};
  EXPECT_EQ(copy[0].vertices[0], Vector3(0, -10, 0));
}

TEST(Meshes, SortGeometryMovesWholeQuads) {
  // The tags make the quads differ in more than position; with plain text a sort that forgot the
  // colours would still pass.
  auto label = MakeLabel("a<b>b</b><color=red>c");
  MeshInfo& m = label->textInfo().meshInfo[0];
  const MeshVertexData before = m;
  const std::vector<int> order{2, 0, 1};
  m.SortGeometry(order);
  for (int k = 0; k < 3; ++k) {
    for (int j = 0; j < 4; ++j) {
      // Slot k receives quad order[k]. With {2, 0, 1}, slot 0 takes vertices 8 to 11 of the old
      // record.
      const std::size_t to = static_cast<std::size_t>(k * 4 + j);
      const std::size_t from = static_cast<std::size_t>(order[static_cast<std::size_t>(k)] * 4 + j);
      EXPECT_EQ(m.vertices[to], before.vertices[from]);
      EXPECT_EQ(m.uv0[to], before.uv0[from]);
      EXPECT_EQ(m.uv2[to], before.uv2[from]);
      EXPECT_EQ(m.colors32[to], before.colors32[from]);
    }
  }
  // The characters keep their vertex indices: the order only changes what is drawn on top.
  EXPECT_EQ(label->textInfo().characterInfo[2].vertexIndex, 8);
}

TEST(Meshes, SortGeometryIgnoresOrdersItCannotApply) {
  auto label = MakeLabel("abc");
  MeshInfo& m = label->textInfo().meshInfo[0];
  const std::vector<Vector3> before = m.vertices;
  LogCapture log;
  m.SortGeometry(std::vector<int>{3, 2, 1, 0});  // longer than the record: nothing, silently
  EXPECT_EQ(m.vertices, before);
  EXPECT_EQ(log.Count(LogType::Error), 0);
  // Index 5 lies outside the three quads. The whole order is refused with one error, so the valid
  // entries move nothing either.
  m.SortGeometry(std::vector<int>{0, 5, 1});
  EXPECT_EQ(m.vertices, before);
  EXPECT_EQ(log.Count(LogType::Error), 1);
  // A shorter order reorders only the quads it names.
  m.SortGeometry(std::vector<int>{1, 0});
  // Quads 0 and 1 change places, so vertex 0 is the old vertex 4, while vertex 8 opens the unnamed
  // third quad and stays.
  EXPECT_EQ(m.vertices[0], before[4]);
  EXPECT_EQ(m.vertices[8], before[8]);
}

}  // namespace
