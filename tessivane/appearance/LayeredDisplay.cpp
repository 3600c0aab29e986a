/*
 * Turns a category text and an item key into a drawn look, an icon and tooltip texts.
 * MatchCategory resolves the text according to style, LookCatalog supplies the asset, and DrawLook
 * hands it to the drawing method of its kind: the sprite layer, animated layer A or B, or the
 * figure's parts. Drawing one kind does not clear the others, so a caller that swaps kinds has to
 * call ResetLook or HideLook first. The style fields also decide how animators are started and how
 * an icon without a sprite is tinted, so they must be set before drawing.
 */
#include "tessivane/appearance/LayeredDisplay.h"

#include "engine/platform/TextCase.h"
#include "engine/render/Sprite.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/interface/TooltipManager.h"

namespace tessivane::appearance {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// Puts a 2D position at depth 0, replacing whatever z the transform had.
Vector3 OnPlane(Vector2 position) { return {position.x, position.y, 0.0f}; }

}  // namespace

// Style decides both whether case matters and which of the two sets of texts is searched. A text
// without a match gives an empty optional, which the callers treat as no asset.
std::optional<LookCategory> LayeredDisplay::MatchCategory(std::string_view text) const {
  if (style.lowerCaseCategory) {
    const std::string lower = engine::TextCase::ToLower(text);
    return style.catalogueTexts ? LookCatalog::FromCatalogueText(lower) : LookCatalog::FromText(lower);
  }
  return style.catalogueTexts ? LookCatalog::FromCatalogueText(text) : LookCatalog::FromText(text);
}

// The animator is disabled and loses its controller before the sprites are cleared, so no running
// animation is left to set them again. Without a layer object the whole layer is left untouched.
void LayeredDisplay::ResetAnimatedLayer(const AnimatedLayer& layer) {
  if (!layer.object) return;
  layer.object->SetActive(false);
  if (layer.animator) {
    layer.animator->SetEnabled(false);
    layer.animator->SetRuntimeAnimatorController(nullptr);
  }
  if (layer.renderer) layer.renderer->sprite = nullptr;
  if (layer.mask) layer.mask->sprite = nullptr;
}

// Element 0 is the figure's root, and its object is what gets switched off. The parts lose sprite
// and tint but keep their transforms, which ApplyPart sets again for each part that has a sprite.
void LayeredDisplay::HideFigure() {
  if (!figureRenderers[0]) return;
  figureRenderers[0]->gameObject()->SetActive(false);
  for (const auto& renderer : figureRenderers) ClearPart(renderer);
}

void LayeredDisplay::ResetLook() {
  if (spriteLayerObject) {
    spriteLayerObject->SetActive(false);
    if (spriteLayerRenderer) spriteLayerRenderer->sprite = nullptr;
  }
  ResetAnimatedLayer(LayerA());
  ResetAnimatedLayer(LayerB());
  HideFigure();
}

// Lighter than ResetLook: the sprite and animated layers are only deactivated and keep their
// sprites and controllers. The figure is cleared in both.
void LayeredDisplay::HideLook() {
  for (auto* object : {&spriteLayerObject, &animatedLayerAObject, &animatedLayerBObject})
    if (*object) (*object)->SetActive(false);
  HideFigure();
}

// Tries the key as a sprite first and as a colour name second. An empty key keeps the current
// sprite and resets the tint to white.
void LayeredDisplay::ShowIconByKey(std::string_view category, std::string_view iconKey) {
  if (!iconRenderer) return;
  if (iconKey.empty()) {
    iconRenderer->color = Color::white();
    return;
  }
  if (engine::Sprite* sprite = LookCatalog::IconSprite(iconKey)) {
    iconRenderer->sprite = sprite;
    iconRenderer->color = Color::white();
    return;
  }
  // With IconTint::None an unknown key changes nothing, so the icon keeps both its sprite and its
  // colour.
  if (style.iconTint == IconTint::None) return;
  // Table0 fixes the colour table at 0; any other tint setting lets the category choose it.
  const int table = style.iconTint == IconTint::Table0 ? 0 : LookCatalog::TableFor(MatchCategory(category));
  Color colour = Color::white();
  if (auto text = LookCatalog::TableColour(table, engine::TextCase::ToLower(iconKey))) {
    // Parsed into a separate variable, so a text that cannot be read leaves the icon white
    // whatever the parser wrote. A name missing from the table gives white too.
    Color parsed;
    if (LookCatalog::ParseColourText(*text, parsed)) colour = parsed;
  }
  iconRenderer->color = colour;
}

void LayeredDisplay::ApplyPart(const engine::Ref<engine::SpriteRenderer>& renderer, const core::LookPart* part,
                               std::optional<Color> tint) {
  if (!renderer) return;
  // Only the sprite is cleared for a missing part. Colour and transform stay, which does not show
  // without a sprite, and the next real part overwrites them.
  if (part == nullptr || !part->sprite) {
    renderer->sprite = nullptr;
    return;
  }
  renderer->sprite = part->sprite;
  engine::Transform* transform = renderer->transform();
  transform->SetLocalPosition(part->position);
  transform->SetLocalScale(part->scale);
  transform->SetLocalEulerAngles(part->rotation);
  renderer->color = tint.value_or(Color::white());
}

void LayeredDisplay::ClearPart(const engine::Ref<engine::SpriteRenderer>& renderer) {
  if (!renderer) return;
  renderer->sprite = nullptr;
  renderer->color = Color::white();
}

void LayeredDisplay::ApplyLook(std::string_view category, std::string_view itemKey) {
  DrawLook(MatchCategory(category), itemKey);
}

// Returns the asset it drew, or null when the category is unknown or holds no such key; in that
// case nothing on screen changes.
core::LookAsset* LayeredDisplay::DrawLook(std::optional<LookCategory> category, std::string_view itemKey) {
  const bool first = LookCatalog::FamilyVariantIsFirst();
  if (!category) return nullptr;
  core::LookAsset* asset = LookCatalog::Find(*category, itemKey);
  if (asset == nullptr) return nullptr;
  // The static casts rely on LookCatalog::Find returning the asset class that belongs to the
  // category; a mismatch would be undefined behaviour. There is no default, so a new category
  // needs its own case here, or its asset would be returned without being drawn.
  switch (*category) {
    case LookCategory::Sprite1:
    case LookCategory::Sprite2:
    case LookCategory::Sprite3:
      DrawSpriteItem(static_cast<const core::SpriteItemAsset&>(*asset));
      break;
    case LookCategory::VariantSprite:
      DrawVariantSprite(static_cast<const core::VariantSpriteAsset&>(*asset), first);
      break;
    case LookCategory::AnimatedA:
      DrawAnimatedLayerA(static_cast<const core::AnimatedItemAssetA&>(*asset), itemKey);
      break;
    case LookCategory::AnimatedB:
      DrawAnimatedLayerB(static_cast<const core::AnimatedItemAssetB&>(*asset), itemKey);
      break;
    case LookCategory::Figure:
      DrawFigure(static_cast<const core::FigureAsset&>(*asset), first);
      break;
  }
  return asset;
}

void LayeredDisplay::DrawSpriteLayer(const engine::Ref<engine::Sprite>& sprite, Vector3 scale, float rotationZ,
                                     Vector2 position) {
  // The object is switched on even when it has no renderer to fill.
  if (spriteLayerObject) spriteLayerObject->SetActive(true);
  if (!spriteLayerRenderer) return;
  spriteLayerRenderer->sprite = sprite;
  engine::Transform* transform = spriteLayerRenderer->transform();
  // Scale, rotation and position are all written each time, so nothing of the previous item's
  // placement carries over.
  transform->SetLocalScale(scale);
  transform->SetLocalEulerAngles({0.0f, 0.0f, rotationZ});
  transform->SetLocalPosition(OnPlane(position));
}

void LayeredDisplay::DrawSpriteItem(const core::SpriteItemAsset& asset) {
  DrawSpriteLayer(asset.sprite, asset.scale, asset.rotationZ, asset.position);
}

void LayeredDisplay::DrawVariantSprite(const core::VariantSpriteAsset& asset, bool firstVariant) {
  if (firstVariant)
    DrawSpriteLayer(asset.spriteFirst, asset.scaleFirst, asset.rotationZFirst, asset.positionFirst);
  else
    DrawSpriteLayer(asset.spriteSecond, asset.scaleSecond, asset.rotationZSecond, asset.positionSecond);
}

void LayeredDisplay::DrawAnimatedLayerA(const core::AnimatedItemAssetA& asset, std::string_view itemKey) {
  DrawAnimatedLayer(LayerA(), asset.sprite, asset.scale, asset.rotation, asset.position, asset.maskSprite,
                    asset.maskPosition, asset.maskScale, asset.animated, asset.controller, itemKey);
}

void LayeredDisplay::DrawAnimatedLayerB(const core::AnimatedItemAssetB& asset, std::string_view itemKey) {
  // B assets store a single angle, which becomes the z part of the rotation; A assets bring all
  // three angles.
  DrawAnimatedLayer(LayerB(), asset.sprite, asset.scale, {0.0f, 0.0f, asset.rotationZ}, asset.position,
                    asset.maskSprite, asset.maskPosition, asset.maskScale, asset.animated, asset.controller,
                    itemKey);
}

void LayeredDisplay::DrawAnimatedLayer(const AnimatedLayer& layer, const engine::Ref<engine::Sprite>& sprite,
                                       Vector3 scale, Vector3 euler, Vector2 position,
                                       const engine::Ref<engine::Sprite>& maskSprite, Vector3 maskPosition,
                                       Vector3 maskScale, bool animated,
                                       const engine::Ref<engine::RuntimeAnimatorController>& controller,
                                       std::string_view itemKey) {
  // Style gives three ways to start the animator: both flags set goes to the other method,
  // replayAnimatedState alone plays the state and then updates, and without it the controller is
  // simply assigned. playAfterUpdate has no effect on its own.
  if (style.replayAnimatedState && style.playAfterUpdate) {
    DrawAnimatedLayerPlayingAfterUpdate(layer, sprite, scale, euler, position, maskSprite, maskPosition, maskScale,
                                        animated, controller, itemKey);
    return;
  }
  // Without a replay a layer keeps its old mask unless the item brings one of its own.
  if (layer.mask && (style.replayAnimatedState || maskSprite)) {
    layer.mask->sprite = maskSprite;
    layer.mask->transform()->SetLocalPosition(maskPosition);
    layer.mask->transform()->SetLocalScale(maskScale);
  }
  if (layer.renderer) {
    engine::Transform* transform = layer.renderer->transform();
    transform->SetLocalScale(scale);
    transform->SetLocalEulerAngles(euler);
    transform->SetLocalPosition(OnPlane(position));
    layer.renderer->sprite = sprite;
  }
  if (layer.object) layer.object->SetActive(true);
  if (!layer.animator) return;
  engine::Animator* animator = layer.animator.get();
  // The controller starts in its own default state here, and itemKey is not used.
  if (!style.replayAnimatedState) {
    animator->SetRuntimeAnimatorController(controller.get());
    animator->SetEnabled(animated);
    return;
  }
  // Rebind has to come before Play, as it puts the animator back to its defaults and would undo
  // the chosen state. Update by 0 then applies the first frame at once. The controller needs a
  // state named like the item key.
  if (animated && controller) {
    animator->SetEnabled(true);
    animator->SetRuntimeAnimatorController(controller.get());
    animator->Rebind();
    animator->Play(std::string(itemKey), 0, 0.0f);
    animator->Update(0.0f);
  } else {
    // A still item loses the previous item's controller, which could otherwise go on driving the
    // sprite just set.
    animator->SetEnabled(false);
    animator->SetRuntimeAnimatorController(nullptr);
  }
}

// Same inputs as the replay path of DrawAnimatedLayer but another order. The object is activated
// before the animator is touched, so Rebind and Play act on an active layer.
void LayeredDisplay::DrawAnimatedLayerPlayingAfterUpdate(
    const AnimatedLayer& layer, const engine::Ref<engine::Sprite>& sprite, Vector3 scale, Vector3 euler,
    Vector2 position, const engine::Ref<engine::Sprite>& maskSprite, Vector3 maskPosition, Vector3 maskScale,
    bool animated, const engine::Ref<engine::RuntimeAnimatorController>& controller, std::string_view itemKey) {
  if (layer.object) layer.object->SetActive(true);
  if (layer.renderer) {
    layer.renderer->sprite = sprite;
    engine::Transform* transform = layer.renderer->transform();
    transform->SetLocalScale(scale);
    transform->SetLocalEulerAngles(euler);
    transform->SetLocalPosition(OnPlane(position));
  }
  if (engine::Animator* animator = layer.animator.get()) {
    if (animated && controller) {
      animator->SetRuntimeAnimatorController(controller.get());
      animator->SetEnabled(true);
      animator->Rebind();
      // Update by 0 evaluates the default state, and Play then only requests the item's state,
      // which is taken up at the animator's next update. Swapping the two would give the timing of
      // the other path.
      animator->Update(0.0f);
      animator->Play(std::string(itemKey), 0, 0.0f);
    } else {
      animator->SetEnabled(false);
      animator->SetRuntimeAnimatorController(nullptr);
    }
  }
  if (layer.mask) {
    // Written even when the item has no mask, which removes the mask of the item before it.
    layer.mask->sprite = maskSprite;
    layer.mask->transform()->SetLocalPosition(maskPosition);
    layer.mask->transform()->SetLocalScale(maskScale);
  }
}

void LayeredDisplay::DrawFigure(const core::FigureAsset& asset, bool firstVariant) {
  // The root is handled apart from the parts: it takes a sprite and a white tint but keeps its own
  // transform, where ApplyPart would overwrite it.
  const auto& root = figureRenderers[0];
  if (root) {
    root->gameObject()->SetActive(true);
    if (asset.root) {
      const auto& part = firstVariant ? asset.root->partFirst : asset.root->partSecond;
      // A root asset without a part for this variant clears the sprite, so the other variant's
      // body does not stay visible.
      root->sprite = part ? part->sprite : engine::Ref<engine::Sprite>();
      root->color = Color::white();
    }
  }
  const Color playerColour = LookCatalog::PlayerColour();
  // Starts at 1 because element 0 is the root handled above. Parts kTintedPartA and kTintedPartB
  // take the player's colour; for the others nullopt makes ApplyPart use white.
  for (int i = 1; i < kFigureParts; ++i) {
    const bool tinted = i == kTintedPartA || i == kTintedPartB;
    ApplyPart(figureRenderers[i], asset.Part(i, firstVariant),
              tinted ? std::optional<Color>(playerColour) : std::nullopt);
  }
}

// Variant sprites carry a name for each variant, so the player's variant text selects it; other
// assets have one displayName.
std::string LayeredDisplay::AssetName(const core::LookAsset& asset) {
  if (const auto* variant = dynamic_cast<const core::VariantSpriteAsset*>(&asset))
    return variant->GetName(LookCatalog::FamilyVariantText());
  return asset.displayName;
}

std::string LayeredDisplay::AssetDescription(const core::LookAsset& asset) {
  if (const auto* variant = dynamic_cast<const core::VariantSpriteAsset*>(&asset))
    return variant->GetDescription(LookCatalog::FamilyVariantText());
  return asset.description;
}

std::string LayeredDisplay::GetDisplayName(std::string_view category, std::string_view itemKey) const {
  const auto matched = MatchCategory(category);
  const core::LookAsset* asset = matched ? LookCatalog::Find(*matched, itemKey) : nullptr;
  if (asset == nullptr) return std::string(itemKey);
  std::string name = AssetName(*asset);
  // A variant sprite's name stands as it is, even empty; other items fall back to their key.
  if (name.empty() && *matched != LookCategory::VariantSprite) return std::string(itemKey);
  return name;
}

// An unknown item has no description at all, whereas GetDisplayName falls back to the key.
std::string LayeredDisplay::GetDescription(std::string_view category, std::string_view itemKey) const {
  const auto matched = MatchCategory(category);
  const core::LookAsset* asset = matched ? LookCatalog::Find(*matched, itemKey) : nullptr;
  return asset == nullptr ? std::string() : AssetDescription(*asset);
}

// Joins name, category, level, extra value and description in that order. The name and description
// bring their own surrounding texts, so an empty one leaves no stray separator behind.
std::string LayeredDisplay::BuildTooltipText(const CatalogueEntry& entry) const {
  std::string text;
  const std::string name = GetDisplayName(entry.category, entry.key);
  if (!name.empty()) {
    text += kTooltipOpening;
    text += name;
    text += kTooltipClosing;
  }
  text += kTooltipCategoryPrefix;
  text += NormaliseKey(entry.category);
  text += kTooltipCategorySuffix;
  text += core::FillPlaceholder(kTooltipLevelFormat, entry.requiredLevel);
  // Comparing the optional with a value is false for an unmatched category, so no separate check
  // is needed. An extraValue of 0 or less adds no line.
  if (MatchCategory(entry.category) == LookCategory::AnimatedA && entry.extraValue > 0)
    text += core::FillPlaceholder(kTooltipExtraFormat, entry.extraValue);
  const std::string description = GetDescription(entry.category, entry.key);
  if (!description.empty()) {
    text += kTooltipSeparator;
    text += description;
  }
  return text;
}

void LayeredDisplay::ShowTooltip() {
  // Shows tooltipText as it stands at this moment, so it has to be filled before the pointer
  // arrives. Without a tooltip manager nothing happens.
  if (core::TooltipManager* tooltip = core::TooltipManager::Instance.get()) tooltip->Show(tooltipText);
}

void LayeredDisplay::HideTooltip() {
  if (core::TooltipManager* tooltip = core::TooltipManager::Instance.get()) tooltip->Hide();
}

std::string LayeredDisplay::NormaliseKey(std::string_view text) {
  // Changes letter case only: "oAK" becomes "Oak". An empty text is returned before the helper is
  // called.
  return text.empty() ? std::string() : engine::TextCase::UpperFirstLowerRest(text);
}

}  // namespace tessivane::appearance
