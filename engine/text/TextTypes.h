#pragma once
// Small value types of the rich-text label: alignment, element kinds, styles, update flags, sprite
// assets.

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The engine's alignment values: a horizontal flag plus a vertical flag.
enum class HorizontalAlignment : int { Left = 1, Center = 2, Right = 4 };
enum class VerticalAlignment : int { Top = 256, Middle = 512, Bottom = 1024 };

enum class TextAlignment : int {
  TopLeft = 257,
  Top = 258,
  TopRight = 260,
  Left = 513,
  Center = 514,
  Right = 516,
  BottomLeft = 1025,
  Bottom = 1026,
  BottomRight = 1028,
};

constexpr HorizontalAlignment HorizontalPart(TextAlignment a) {
  return static_cast<HorizontalAlignment>(static_cast<int>(a) & 0xFF);
}
constexpr VerticalAlignment VerticalPart(TextAlignment a) {
  return static_cast<VerticalAlignment>(static_cast<int>(a) & 0xFF00);
}
constexpr TextAlignment Combine(HorizontalAlignment h, VerticalAlignment v) {
  return static_cast<TextAlignment>(static_cast<int>(h) | static_cast<int>(v));
}

enum class TextWrappingMode : int { NoWrap = 0, Normal = 1 };

// Text is never cut or shrunk to its rectangle: overflow is the only mode.
enum class TextOverflowMode : int { Overflow = 0 };

enum class TextElementType : int { Character = 0, Sprite = 1 };

// Style bits of a character, from <b> and <i>.
enum FontStyle : int { FontStyleNormal = 0, FontStyleBold = 1, FontStyleItalic = 2 };

// Which mesh-record arrays UpdateVertexData copies into the meshes.
enum class VertexDataUpdateFlags : int {
  None = 0,
  Vertices = 1,
  Uv0 = 2,
  Uv2 = 4,
  Colors32 = 16,
  All = 255,
};
constexpr VertexDataUpdateFlags operator|(VertexDataUpdateFlags a, VertexDataUpdateFlags b) {
  return static_cast<VertexDataUpdateFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(VertexDataUpdateFlags set, VertexDataUpdateFlags flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// One picture of a sprite asset, addressed by its index or its name in markup.
struct SpriteGlyph {
  std::string name;
  // The code the sprite's character record carries; 0 gives U+FFFC (object replacement character).
  char32_t unicode = 0;
};

// A set of inline pictures drawn with one material. Names not found in an asset are looked up in its
// fallbacks, depth first.
struct SpriteAsset {
  std::string name;
  std::vector<SpriteGlyph> sprites;
  std::vector<std::shared_ptr<const SpriteAsset>> fallbackSpriteAssets;
};

}  // namespace engine
