#pragma once
// The rich-text label components: RichText holds what both kinds share, WorldRichText is the label in
// the world, CanvasRichText the one on a user-interface canvas (told apart by an exact type test).
//
// A label lays itself out again after LateUpdate of any frame in which its text or a property changed
// (havePropertiesChanged), and at once on ForceMeshUpdate. Every rebuild raises the global text-changed
// event with the label, after its text info and meshes are complete. A handler that forces a rebuild
// of the label being announced gets the rebuild but no second announcement (logged), so handlers
// cannot loop.
//
// On a RectTransform the label's rectangle (size and pivot) is the transform's; otherwise its own.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/text/FontAsset.h"
#include "engine/text/TextHitTest.h"
#include "engine/text/TextLabel.h"

namespace engine {
class Camera;
class MeshRenderer;
class RectTransform;
}  // namespace engine

namespace engine {

class RichText : public Behaviour, private TextLabel {
 public:
  ~RichText() override;

  // The global text-changed event of the live player: raised with each label that rebuilt.
  static Event<Object*>& TextChangedEvent();
  // The live player's default font asset, with its material.
  static FontAsset* DefaultFont();

  using TextLabel::alignment;
  using TextLabel::bounds;
  using TextLabel::color;
  using TextLabel::enableAutoSizing;
  using TextLabel::enableWordWrapping;
  using TextLabel::fontSize;
  using TextLabel::fontSizeMax;
  using TextLabel::fontSizeMin;
  using TextLabel::fontSizeUsed;
  using TextLabel::GetPreferredValues;
  using TextLabel::havePropertiesChanged;
  using TextLabel::horizontalAlignment;
  using TextLabel::margin;
  using TextLabel::maxVisibleCharacters;
  using TextLabel::mesh;
  using TextLabel::overflowMode;
  using TextLabel::pivot;
  using TextLabel::preferredHeight;
  using TextLabel::preferredWidth;
  using TextLabel::rect;
  using TextLabel::rectSize;
  using TextLabel::SetAlignment;
  using TextLabel::SetColor;
  using TextLabel::SetEnableAutoSizing;
  using TextLabel::SetEnableWordWrapping;
  using TextLabel::SetFontSize;
  using TextLabel::SetFontSizeMax;
  using TextLabel::SetFontSizeMin;
  using TextLabel::SetHavePropertiesChanged;
  using TextLabel::SetHorizontalAlignment;
  using TextLabel::SetMargin;
  using TextLabel::SetMaxVisibleCharacters;
  using TextLabel::SetOverflowMode;
  using TextLabel::SetRect;
  using TextLabel::SetSpriteAsset;
  using TextLabel::SetText;
  using TextLabel::SetTextWrappingMode;
  using TextLabel::SetVerticalAlignment;
  using TextLabel::spriteAsset;
  using TextLabel::text;
  std::string DumpText() const override { return std::string(text()); }
  using TextLabel::textBounds;
  using TextLabel::textInfo;
  using TextLabel::textWrappingMode;
  using TextLabel::UpdateGeometry;
  using TextLabel::UpdateVertexData;
  using TextLabel::verticalAlignment;

  // Lays the text out now and raises the text-changed event. An inactive or disabled label is left as
  // it is unless `ignoreActiveState`. The text is parsed again whenever it changed, so
  // `forceTextReparsing` changes nothing.
  void ForceMeshUpdate(bool ignoreActiveState = false, bool forceTextReparsing = false);

  // On a rectangle transform these size and pivot the transform, which passes them on.
  void SetRectSize(Vector2 size);
  void SetPivot(Vector2 value);

  // The font asset (the player's default font until one is set); setting one also takes its material.
  const Ref<FontAsset>& font() const { return font_; }
  void SetFont(FontAsset* font);
  // The material the label draws with. A world label keeps it as its MeshRenderer's shared material,
  // so the two always agree.
  Material* fontSharedMaterial() const;
  void SetFontSharedMaterial(Material* material);
  // The label's own copy of its material, made from the shared one on first use and destroyed with
  // the label; changing it leaves other labels alone.
  Material* fontMaterial();

  // The rectangle transform the label lays out in (added when the label wakes), or nullptr before.
  RectTransform* rectTransform() const;

  // Options that only renderers and layout would read; kept as set.
  bool extraPadding = false;
  bool isOrthographic = false;
  bool isOverlay = false;
  bool isTextObjectScaleStatic = false;
  std::vector<std::string> fontFeatures;

  // When on, each rebuild first sizes the rectangle to the text's unwrapped preferred size.
  bool autoSizeTextContainer() const { return autoSizeTextContainer_; }
  void SetAutoSizeTextContainer(bool on);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The player's rebuild step: every enabled label with pending changes, after LateUpdate.
  static void RebuildChangedLabels();

 protected:
  RichText(Vector2 defaultSize);

 private:
  friend class WorldRichText;
  void Rebuild();
  MeshRenderer* meshRenderer() const;

  Ref<FontAsset> font_;
  Ref<Material> material_;
  // The copy fontMaterial made; this label destroys it.
  Ref<Material> ownMaterial_;
  bool autoSizeTextContainer_ = false;
  bool announcing_ = false;
};

// A label in the world: it wakes with a MeshRenderer (its material and world bounds), so it is found
// as a Renderer, and a TextContainer.
class WorldRichText : public RichText {
 public:
  WorldRichText() : RichText({20, 5}) {}
  void Awake() override;
};

class CanvasRichText : public RichText {
 public:
  CanvasRichText() : RichText({200, 50}) {}
};

// The hit tests against a label, through its transform and `camera`: the canvas's world camera, or
// nullptr for a screen-space overlay canvas (whose world space is screen pixels).
bool IsIntersectingRectTransform(const RichText& label, Vector3 screenPoint, const Camera* camera);
int FindIntersectingCharacter(const RichText& label, Vector3 screenPoint, const Camera* camera, bool visibleOnly);
int FindNearestCharacter(const RichText& label, Vector3 screenPoint, const Camera* camera, bool visibleOnly);
int FindIntersectingWord(const RichText& label, Vector3 screenPoint, const Camera* camera);
int FindNearestWord(const RichText& label, Vector3 screenPoint, const Camera* camera);
int FindIntersectingLine(const RichText& label, Vector3 screenPoint, const Camera* camera);
int FindIntersectingLink(const RichText& label, Vector3 screenPoint, const Camera* camera);

// What the hit tests need of a camera: projection times view, and its pixel rectangle.
ScreenCamera ToScreenCamera(const Camera& camera);

}  // namespace engine

namespace engine::detail {
// The live player's enabled labels of both kinds, in the order they were enabled.
std::vector<RichText*> EnabledLabels();
}  // namespace engine::detail
