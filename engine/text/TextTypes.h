#pragma once
// Small value types of the rich-text label: alignment, element kinds, styles, update flags, sprite
// assets (their pictures drawn from a sheet).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

namespace engine {

class Texture2D;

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

// What a label does with text that does not fit its rectangle (the engine's values): let it overflow,
// cut it with an ellipsis after what is shown, or cut it.
enum class TextOverflowMode : int { Overflow = 0, Ellipsis = 1, Truncate = 3 };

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
  SpriteGlyph() = default;
  SpriteGlyph(std::string name_, char32_t unicode_ = 0, Rect rect_ = {})
      : name(std::move(name_)), unicode(unicode_), rect(rect_) {}

  std::string name;
  // The code the sprite's character record carries; 0 gives U+FFFC (object replacement character).
  char32_t unicode = 0;
  // Its part of the sheet in pixels; empty: the whole sheet.
  Rect rect;
};

// A set of inline pictures drawn with one material from one sheet (without a sheet they are laid out
// but draw nothing). Names not found in an asset are looked up in its fallbacks, depth first.
struct SpriteAsset {
  std::string name;
  Ref<Texture2D> spriteSheet;
  std::vector<SpriteGlyph> sprites;
  std::vector<std::shared_ptr<const SpriteAsset>> fallbackSpriteAssets;
};

}  // namespace engine
