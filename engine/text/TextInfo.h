#pragma once
// What a label's last rebuild produced: one record per character, word, line and link, and one mesh
// record per material (0 = the font, then each sprite asset in order of first use).

#include <memory>
#include <span>
#include <string>
#include <vector>

// The characters' text is written with the shared UTF-8 encoder.
#include "engine/json/Utf8Encoding.h"
#include "engine/text/Mesh.h"
#include "engine/text/TextMath.h"
#include "engine/text/TextTypes.h"

namespace engine {

struct CharacterInfo {
  char32_t character = 0;
  TextElementType elementType = TextElementType::Character;
  // Byte offset of the character (or of its sprite tag) in the label's text.
  int index = 0;
  // Whitespace and characters at or past maxVisibleCharacters are laid out but draw nothing.
  bool isVisible = false;
  int materialReferenceIndex = 0;
  // First of the character's four vertices in its material's mesh record; -1 when not visible.
  int vertexIndex = -1;
  int lineNumber = 0;
  // Index of the sprite in its asset; -1 for a character.
  int spriteIndex = -1;
  int style = FontStyleNormal;
  float pointSize = 0;
  float xAdvance = 0;
  float baseLine = 0;
  float ascender = 0;
  float descender = 0;
  Vector3 bottomLeft, topLeft, topRight, bottomRight;
  Color32 color;
};

struct WordInfo {
  int firstCharacterIndex = 0;
  int lastCharacterIndex = 0;
  int characterCount = 0;
};

struct LineInfo {
  int firstCharacterIndex = 0;
  int lastCharacterIndex = 0;
  // 0 only for the empty line after a final line break; its first and last index then name that break.
  int characterCount = 0;
  int visibleCharacterCount = 0;
  float ascender = 0;
  float baseline = 0;
  float descender = 0;
  float lineHeight = 0;
  // Extent of the line's content, trailing whitespace not counted.
  float width = 0;
};

struct LinkInfo {
  std::string id;
  std::string text;
  int firstCharacterIndex = 0;
  int characterCount = 0;
};

// The vertex arrays of one mesh record, as the copy operation returns them.
struct MeshVertexData {
  std::vector<Vector3> vertices;
  std::vector<Vector4> uv0;
  std::vector<Vector2> uv2;
  std::vector<Color32> colors32;
};

struct MeshInfo : MeshVertexData {
  std::vector<int> triangles;
  int vertexCount = 0;
  // The mesh the label draws for this material; UpdateVertexData copies the arrays above into it.
  std::unique_ptr<Mesh> mesh = std::make_unique<Mesh>();
  // The sprite asset this material draws; nullptr for the font. The label's sprite asset keeps it.
  const SpriteAsset* spriteAsset = nullptr;

  // Reorders the quads so that quad k holds what quad order[k] held (positions, both uv sets and
  // colours move together). Does nothing when the record holds fewer than 4 x order.size() vertices;
  // an order entry outside that range is logged and nothing moves.
  void SortGeometry(std::span<const int> order);
};

struct TextInfo {
  int characterCount = 0;
  int spriteCount = 0;
  int spaceCount = 0;
  int wordCount = 0;
  int linkCount = 0;
  int lineCount = 0;
  int materialCount = 0;

  std::vector<CharacterInfo> characterInfo;
  std::vector<WordInfo> wordInfo;
  std::vector<LineInfo> lineInfo;
  std::vector<LinkInfo> linkInfo;
  std::vector<MeshInfo> meshInfo;

  // A snapshot of every mesh record's vertex arrays.
  std::vector<MeshVertexData> CopyMeshInfoVertexData() const;
  // The characters of a word, UTF-8; empty for an index out of range.
  std::string GetWordText(int wordIndex) const;
  // The characters from `first` for `count` characters, UTF-8, clipped to the text.
  std::string GetCharacters(int first, int count) const;

  void Clear();
};

}  // namespace engine
