#pragma once
// LayeredDisplay: the base of the look family. A look is one item drawn as a stack of sprite renderers
// under one object: the thirteen-part figure, a worn item on the sprite layer or on one of the two
// masked animated layers, or a plain item on the sprite layer. The base holds the parts every member
// draws and the family's shared operations as the catalogue card (LayeredDisplayD) does them; members
// state only how they differ, through `style` (set in their constructor) and the virtual hooks.
//
// Differences a member chooses in `style`:
// - which category texts it reads (the catalogue's or the rig's) and whether it lower-cases the text
//   first; a member that folds further texts onto a category overrides MatchCategory;
// - whether an animated layer replays the item's state from frame 0 (rebind, play, update by 0; the
//   cards update before they play) or only gets its controller and enabled flag, with the mask then
//   set only when the item has a mask sprite;
// - how the icon is tinted when its key names no sprite: by the category's colour table, always by
//   table 0, or not at all.
// Members with their own layer operations call the Draw... steps one by one.
//
// Every step that touches a renderer, animator, mask or object that is unset or destroyed skips it
// silently: a card built without a part simply lacks it. Nothing is cached: each look and each name
// lookup loads the category's assets anew.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "tessivane/appearance/CatalogueRecords.h"
#include "tessivane/appearance/LookCatalog.h"
#include "tessivane/core/data/LookAssets.h"

namespace tessivane::appearance {

enum class IconTint {
  ByCategory,  // table 0 for a wearable category, table 1 for the others
  Table0,      // table 0 for every category
  None,        // the icon's colour is left alone
};

struct LookStyle {
  bool catalogueTexts = true;      // the catalogue's category texts; false: the rig's
  bool lowerCaseCategory = false;  // lower-case the category text before matching it
  bool replayAnimatedState = true;
  // The cards' replay (A and C): the renderer first, then the animator rebound, updated by 0 and only
  // then told to play, so the item's state shows from the next frame; the mask last. Otherwise the
  // mask comes first and the state plays inside the draw.
  bool playAfterUpdate = false;
  IconTint iconTint = IconTint::ByCategory;
};

class LayeredDisplay : public engine::MonoBehaviour {
 public:
  static constexpr int kFigureParts = 13;
  // Figure parts tinted with the player's colour.
  static constexpr int kTintedPartA = 3;
  static constexpr int kTintedPartB = 9;

  // The parts, set by the prefab.
  engine::Ref<engine::SpriteRenderer> iconRenderer;
  engine::Ref<engine::GameObject> spriteLayerObject;
  engine::Ref<engine::SpriteRenderer> spriteLayerRenderer;
  engine::Ref<engine::GameObject> animatedLayerAObject;
  engine::Ref<engine::SpriteRenderer> animatedLayerARenderer;
  engine::Ref<engine::Animator> animatedLayerAAnimator;
  engine::Ref<engine::SpriteMask> animatedLayerAMask;
  engine::Ref<engine::GameObject> animatedLayerBObject;
  engine::Ref<engine::SpriteRenderer> animatedLayerBRenderer;
  engine::Ref<engine::Animator> animatedLayerBAnimator;
  engine::Ref<engine::SpriteMask> animatedLayerBMask;
  // Part 0 is the figure root: showing or hiding the figure is activating or deactivating its object.
  std::array<engine::Ref<engine::SpriteRenderer>, kFigureParts> figureRenderers;

  // The text the tooltip shows.
  std::string tooltipText;

  LookStyle style;

  // The category a text names under this member's rules; none when it names none.
  virtual std::optional<LookCategory> MatchCategory(std::string_view text) const;

  // Empties every layer (deactivated, sprites, masks and controllers cleared, animators disabled) and
  // the figure. The icon is left as it is.
  virtual void ResetLook();
  // The lighter reset: deactivates the three layers and hides and clears the figure; the layers keep
  // their sprites, animators and masks.
  virtual void HideLook();

  // The icon: the sprite under the icon folder named by the lower-cased key, shown white; without
  // one, the icon keeps its sprite and is tinted by the colour the key names (white when none).
  // An empty key only whitens the icon.
  void ShowIconByKey(std::string_view category, std::string_view iconKey);

  // One figure part: sprite, local position, scale and Euler angles, then the tint (white without
  // one). A missing part or sprite only empties the renderer's sprite.
  static void ApplyPart(const engine::Ref<engine::SpriteRenderer>& renderer, const core::LookPart* part,
                        std::optional<engine::Color> tint = std::nullopt);
  // Sprite none, colour white.
  static void ClearPart(const engine::Ref<engine::SpriteRenderer>& renderer);

  // The whole look of one item in the category the text names; nothing for an unknown category or key.
  void ApplyLook(std::string_view category, std::string_view itemKey);
  // The same with the category already matched; returns the asset drawn, null when none.
  core::LookAsset* DrawLook(std::optional<LookCategory> category, std::string_view itemKey);

  // The layer steps, for members that draw layer by layer. Each activates its layer.
  void DrawSpriteLayer(const engine::Ref<engine::Sprite>& sprite, engine::Vector3 scale, float rotationZ,
                       engine::Vector2 position);
  void DrawSpriteItem(const core::SpriteItemAsset& asset);
  void DrawVariantSprite(const core::VariantSpriteAsset& asset, bool firstVariant);
  void DrawAnimatedLayerA(const core::AnimatedItemAssetA& asset, std::string_view itemKey);
  void DrawAnimatedLayerB(const core::AnimatedItemAssetB& asset, std::string_view itemKey);
  // The figure: root sprite by variant, parts 1 to 12, the player's colour on parts 3 and 9.
  void DrawFigure(const core::FigureAsset& asset, bool firstVariant);

  // The item's name: the variant's name for a variant sprite, else the display name, else the key;
  // the key for an unknown category or item.
  virtual std::string GetDisplayName(std::string_view category, std::string_view itemKey) const;
  // The item's description; empty for an unknown category or item.
  virtual std::string GetDescription(std::string_view category, std::string_view itemKey) const;
  // An asset's own name and description, by the family's variant text for a variant sprite (empty
  // when unset; no fallback to the key).
  static std::string AssetName(const core::LookAsset& asset);
  static std::string AssetDescription(const core::LookAsset& asset);

  // Name, category, required level, the extra value (animated A only) and description.
  std::string BuildTooltipText(const CatalogueEntry& entry) const;

  // Through the tooltip manager; nothing without one.
  virtual void ShowTooltip();
  virtual void HideTooltip();

  // A key as a display word: first character upper-cased, the rest lower-cased ("hAIR" -> "Hair").
  static std::string NormaliseKey(std::string_view text);

 protected:
  struct AnimatedLayer {
    engine::Ref<engine::GameObject>& object;
    engine::Ref<engine::SpriteRenderer>& renderer;
    engine::Ref<engine::Animator>& animator;
    engine::Ref<engine::SpriteMask>& mask;
  };
  AnimatedLayer LayerA() {
    return {animatedLayerAObject, animatedLayerARenderer, animatedLayerAAnimator, animatedLayerAMask};
  }
  AnimatedLayer LayerB() {
    return {animatedLayerBObject, animatedLayerBRenderer, animatedLayerBAnimator, animatedLayerBMask};
  }

  // The shared body of both animated layers.
  void DrawAnimatedLayer(const AnimatedLayer& layer, const engine::Ref<engine::Sprite>& sprite,
                         engine::Vector3 scale, engine::Vector3 euler, engine::Vector2 position,
                         const engine::Ref<engine::Sprite>& maskSprite, engine::Vector3 maskPosition,
                         engine::Vector3 maskScale, bool animated,
                         const engine::Ref<engine::RuntimeAnimatorController>& controller,
                         std::string_view itemKey);
  static void DrawAnimatedLayerPlayingAfterUpdate(
      const AnimatedLayer& layer, const engine::Ref<engine::Sprite>& sprite, engine::Vector3 scale,
      engine::Vector3 euler, engine::Vector2 position, const engine::Ref<engine::Sprite>& maskSprite,
      engine::Vector3 maskPosition, engine::Vector3 maskScale, bool animated,
      const engine::Ref<engine::RuntimeAnimatorController>& controller, std::string_view itemKey);
  static void ResetAnimatedLayer(const AnimatedLayer& layer);
  void HideFigure();
};

}  // namespace tessivane::appearance
