#pragma once
// The rich-text label without the engine around it: its properties, its rebuild into text info and
// meshes, vertex-data and geometry updates, preferred size and bounds. The label components wrap one
// and add the object, the rectangle and the text-changed event.
//
// Setting a property to a new value sets havePropertiesChanged; setting the value it already has does
// not. A rebuild (ForceMeshUpdate) lays the text out again, refills every mesh and clears the flag.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/math/Bounds.h"
#include "engine/text/Markup.h"
#include "engine/text/Mesh.h"
#include "engine/text/TextFormat.h"
#include "engine/text/TextInfo.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextMath.h"
#include "engine/text/TextTypes.h"

namespace engine {

class TextLabel {
 public:
  TextLabel() = default;
  TextLabel(const TextLabel&) = delete;
  TextLabel& operator=(const TextLabel&) = delete;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  // The numeric set-text: placeholders of `format` replaced by up to eight numbers (TextFormat.h).
  template <typename... Numbers>
  requires(sizeof...(Numbers) >= 1 && sizeof...(Numbers) <= 8 &&
           (std::is_arithmetic_v<Numbers> && ...)) void SetText(std::string_view format, Numbers... numbers) {
    const float args[] = {static_cast<float>(numbers)...};
    SetText(FormatNumbers(format, args));
  }

  Color color() const { return settings_.color; }
  void SetColor(Color color) { Change(settings_.color, color); }
  float fontSize() const { return settings_.fontSize; }
  void SetFontSize(float size) { Change(settings_.fontSize, size); }
  // The size the last rebuild used: fontSize, or the auto-size result.
  float fontSizeUsed() const { return fontSizeUsed_; }
  bool enableAutoSizing() const { return settings_.enableAutoSizing; }
  void SetEnableAutoSizing(bool on) { Change(settings_.enableAutoSizing, on); }
  float fontSizeMin() const { return settings_.fontSizeMin; }
  void SetFontSizeMin(float size) { Change(settings_.fontSizeMin, size); }
  float fontSizeMax() const { return settings_.fontSizeMax; }
  void SetFontSizeMax(float size) { Change(settings_.fontSizeMax, size); }

  TextAlignment alignment() const { return settings_.alignment; }
  void SetAlignment(TextAlignment alignment) { Change(settings_.alignment, alignment); }
  HorizontalAlignment horizontalAlignment() const { return HorizontalPart(settings_.alignment); }
  void SetHorizontalAlignment(HorizontalAlignment h) { SetAlignment(Combine(h, verticalAlignment())); }
  VerticalAlignment verticalAlignment() const { return VerticalPart(settings_.alignment); }
  void SetVerticalAlignment(VerticalAlignment v) { SetAlignment(Combine(horizontalAlignment(), v)); }

  bool enableWordWrapping() const { return settings_.wordWrap; }
  void SetEnableWordWrapping(bool on) { Change(settings_.wordWrap, on); }
  TextWrappingMode textWrappingMode() const {
    return settings_.wordWrap ? TextWrappingMode::Normal : TextWrappingMode::NoWrap;
  }
  void SetTextWrappingMode(TextWrappingMode mode) { SetEnableWordWrapping(mode != TextWrappingMode::NoWrap); }
  TextOverflowMode overflowMode() const { return settings_.overflowMode; }
  void SetOverflowMode(TextOverflowMode mode) { Change(settings_.overflowMode, mode); }

  // The faces text is measured with (null: the fixed metrics); the label components give the player's.
  const std::shared_ptr<const FontFaceSet>& faces() const { return faces_; }
  void SetFaces(std::shared_ptr<const FontFaceSet> faces);

  // left, top, right, bottom
  Vector4 margin() const { return settings_.margin; }
  void SetMargin(Vector4 margin) { Change(settings_.margin, margin); }
  int maxVisibleCharacters() const { return settings_.maxVisibleCharacters; }
  void SetMaxVisibleCharacters(int count) { Change(settings_.maxVisibleCharacters, count); }

  // The label's rectangle: its size and its pivot (0..1 on each axis, where the local origin sits).
  Vector2 rectSize() const { return settings_.rectSize; }
  Vector2 pivot() const { return settings_.pivot; }
  void SetRect(Vector2 size, Vector2 pivot);
  // The rectangle in local space.
  Rect rect() const;

  const std::shared_ptr<const SpriteAsset>& spriteAsset() const { return spriteAsset_; }
  void SetSpriteAsset(std::shared_ptr<const SpriteAsset> asset);

  bool havePropertiesChanged() const { return havePropertiesChanged_; }
  void SetHavePropertiesChanged(bool changed) { havePropertiesChanged_ = changed; }

  // Lays the text out now, refills the text info and every mesh, clears havePropertiesChanged.
  void ForceMeshUpdate();
  // Copies the chosen mesh-record arrays of every material into its mesh (vertices carry triangles).
  void UpdateVertexData(VertexDataUpdateFlags flags = VertexDataUpdateFlags::All);
  // Makes `mesh` the drawn geometry of material `index` (copied in unless it is that material's mesh).
  void UpdateGeometry(const Mesh& mesh, int index);

  TextInfo& textInfo() { return textInfo_; }
  const TextInfo& textInfo() const { return textInfo_; }
  // The font material's mesh.
  Mesh& mesh() { return *textInfo_.meshInfo[0].mesh; }
  const Bounds& bounds() const { return bounds_; }
  const Bounds& textBounds() const { return textBounds_; }

  // Size the current text needs (margins included) within `width` x `height` (kUnlimited: no limit).
  Vector2 GetPreferredValues(float width = kUnlimited, float height = kUnlimited);
  // Unwrapped width, and height wrapped within the rectangle's width.
  float preferredWidth();
  float preferredHeight();

 private:
  template <typename T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    havePropertiesChanged_ = true;
  }
  const ParsedText& Parsed();

  std::string text_;
  TextLayoutSettings settings_;
  std::shared_ptr<const SpriteAsset> spriteAsset_;
  std::shared_ptr<const FontFaceSet> faces_;
  bool havePropertiesChanged_ = true;
  bool parseStale_ = true;
  float fontSizeUsed_ = 0;
  ParsedText parsed_;
  TextLayout layout_;
  TextInfo textInfo_ = MakeEmptyInfo();
  Bounds bounds_;
  Bounds textBounds_;

  static TextInfo MakeEmptyInfo();
};

}  // namespace engine
