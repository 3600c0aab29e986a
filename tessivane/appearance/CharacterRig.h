#pragma once
// CharacterRig: dresses one full-body character from four worn items, one per wearable category:
// slot 1 the variant sprite item (twenty flat parts and a set of nine), slot 2 the figure (thirteen
// parts, six in the rig's tint), slot 3 animated layer A and slot 4 animated layer B (each a renderer
// with an optional animator on its object, a mask and a placement). Slot 3 also takes the part list,
// every sprite renderer under layer A's parent, which the battle hides and restores around clips.
//
// Edge cases:
// - SetPartColour with an empty variant text stores the fixed variant text (first variant).
// - A renderer destroyed after the part list was taken is skipped by every operation on the list.
// - Items are found anew on every call (LookCatalog), never cached.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "tessivane/core/data/LookAssets.h"

namespace tessivane::appearance {

class CharacterRig : public engine::MonoBehaviour {
 public:
  static constexpr int kFigureParts = 13;
  static constexpr int kPartSetParts = 9;
  static constexpr int kFlatParts = 20;

  // Figure part 0 (the root) to 12.
  std::array<engine::Ref<engine::SpriteRenderer>, kFigureParts> figureRenderers;
  // Part-set renderer 1 to 9 at index 0 to 8.
  std::array<engine::Ref<engine::SpriteRenderer>, kPartSetParts> partSetRenderers;
  // Flat renderer 1 to 20 at index 0 to 19.
  std::array<engine::Ref<engine::SpriteRenderer>, kFlatParts> flatPartRenderers;
  engine::Ref<engine::SpriteRenderer> layerARenderer;
  engine::Ref<engine::SpriteMask> layerAMask;
  engine::Ref<engine::SpriteRenderer> layerBRenderer;
  engine::Ref<engine::SpriteMask> layerBMask;
  std::string variantText;  // lower case; the fixed variant text until set
  engine::Color tint = engine::Color::white();
  std::string outfitKey1, outfitKey2, outfitKey3, outfitKey4;
  // None until a RebuildParts found layer A's parent.
  std::optional<std::vector<engine::Ref<engine::SpriteRenderer>>> partRenderers;

  CharacterRig();

  // Stores the look variant (lower-cased) and the tint for the next dressing; draws nothing.
  void SetPartColour(std::string_view variant, engine::Color newTint);
  // Dresses all four slots; empty keys are allowed (slot 3 and 4 clear, slots 1 and 2 keep).
  void ApplyOutfit(std::string_view key1, std::string_view key2, std::string_view key3, std::string_view key4);
  void ReapplyOutfit();
  // Dresses the one slot the category (the rig's texts, any case) names; outfit keys stay. An empty
  // category draws nothing.
  void ApplyItem(std::string_view itemKey, std::string_view category);
  // Stores the key in the slot the category names; draws nothing.
  void SetOutfitKey(std::string_view category, std::string_view itemKey);
  // Recolours figure parts 1, 2, 7 and 8 at once; 3 and 9 follow at the next figure dressing.
  void SetTint(engine::Color newTint);
  engine::Color GetTint() const { return tint; }

  // Around the battle's clip playback.
  void HideAllParts();
  void EnsurePartActive();
  void RebuildParts(core::AnimatedItemAssetA* item);
  void RestoreParts(core::AnimatedItemAssetA* item);
  void ApplyAnimatedSlot(core::AnimatedItemAssetB* item);
  void EnableAllParts();

  void ApplyFigureRoot(core::FigureRootAsset* root);
  // True when the rig draws the first variant.
  bool VariantIsFirst() const;

  // The steps the operations above are made of.
  void ApplyVariantSprite(core::VariantSpriteAsset* item);
  void ApplyPartSet(core::PartSetAsset* partSet);
  void ApplyFigure(core::FigureAsset* item);
  static void ApplyLookPart(engine::SpriteRenderer* renderer, const core::LookPart* part, engine::Color colour);
  static void ApplyFlatPart(engine::SpriteRenderer* renderer, const core::SpritePart* part);
  void ClearFigure();
  void ClearFlatParts();
  void ClearRebuiltSlot();
  void ClearAnimatedSlot();

  // Figure parts drawn in the tint.
  static bool IsTintedFigurePart(int part);

 private:
  // Slot 1 to 4 for a category text as given (already lower-cased); none for another text.
  static std::optional<int> SlotOf(std::string_view category);
  void ApplySlot(int slot, std::string_view key, bool clearSlot3WhenMissing);
  void ApplyMask(engine::SpriteMask* mask, engine::Sprite* sprite, engine::Vector3 position, engine::Vector3 scale,
                 std::string_view sortingLayer);
};

}  // namespace tessivane::appearance
