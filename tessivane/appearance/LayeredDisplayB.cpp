/*
 * Draws a list item in one of two ways: ShowItem takes a bare key and uses the item's icon asset,
 * while ApplyLook takes a category and draws the full look. Both begin with HideLook, so that only
 * the layer needed comes back on, and a completed draw ends by setting the count label and
 * tooltipText. ShowTooltip later relies on that text. ApplyLook collects the sprite layer's sprite
 * and placement in locals and draws them once at the end, unless an animated layer or the figure
 * has taken the item.
 */
#include "tessivane/appearance/LayeredDisplayB.h"

#include "engine/assets/Resources.h"
#include "engine/platform/TextCase.h"
#include "engine/render/Sprite.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/appearance/LayeredDisplayBTexts.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/data/LookVariant.h"
#include "tessivane/core/data/PlayerDataStore.h"

namespace tessivane::appearance {

using namespace engine;

namespace {

// One body serves both animated asset types, which each carry a controller and an animated flag.
// HideLook has left the animator disabled, so setting the controller first means it is enabled
// only with the new item's controller in place. An item that is not animated gets its controller
// too, but the animator stays off.
template <class Asset>
void SetAnimator(const Ref<Animator>& animator, const Asset& asset) {
  if (!animator) return;
  animator->SetRuntimeAnimatorController(asset.controller.get());
  animator->SetEnabled(asset.animated);
}

}  // namespace

// These choices steer the inherited operations. DrawAnimated below does not read style, so
// changing a flag here does not change how it draws.
LayeredDisplayB::LayeredDisplayB() {
  style.catalogueTexts = false;
  style.lowerCaseCategory = true;
  style.replayAnimatedState = false;
  style.iconTint = IconTint::None;
}

// The base hides the layers but leaves their animators alone. They are disabled here because
// DrawAnimated skips the animator when there is no asset, and the previous item's animation would
// otherwise run again once the layer is activated.
void LayeredDisplayB::HideLook() {
  LayeredDisplay::HideLook();
  if (animatedLayerAAnimator) animatedLayerAAnimator->SetEnabled(false);
  if (animatedLayerBAnimator) animatedLayerBAnimator->SetEnabled(false);
}

void LayeredDisplayB::ShowItem(std::string_view key, int count) {
  HideLook();
  // Shown even without an asset, with whatever sprite the renderer holds.
  if (spriteLayerObject) spriteLayerObject->SetActive(true);
  // White is the fallback for a key without an icon asset, so the label does not keep the previous
  // item's colour.
  Color labelColour = Color::white();
  if (core::ItemIconAsset* asset = LookCatalog::ItemIcon(key)) {
    if (spriteLayerRenderer) spriteLayerRenderer->sprite = asset->sprite;
    labelColour = asset->GetColour();
  }
  if (countLabel) countLabel->SetColor(labelColour);
  ShowCount(count);
  const std::string name = NormaliseKey(key);
  // The arguments fill the format in order: for key "hAIR" and count 3 they are Hair, 3, Hair and
  // the suffix. With count 1 the last one is an empty text, so its place is still filled.
  tooltipText = core::FillPlaceholders(kItemTooltipFormatB, {name, std::to_string(count), name,
                                                             count > 1 ? kCountSuffixB : std::string_view()});
}

void LayeredDisplayB::ApplyLook(std::string_view category, std::string_view itemKey, int count,
                                const ItemListRecord* record) {
  HideLook();
  core::PlayerDataStore* store = core::PlayerDataStore::Instance.get();
  // Leaves with the layers hidden; the icon, count label and tooltip text stay as they were.
  if (store == nullptr || store->variantText.empty() || category.empty()) return;
  const bool firstVariant = core::LookVariant::IsFirst(store->variantText);

  const std::optional<LookCategory> match = MatchCategory(TextCase::ToLower(category));
  // An unknown category or key leaves this null. The casts below then give null as well, and the
  // item falls through to the empty sprite layer.
  core::LookAsset* asset = match ? LookCatalog::Find(*match, itemKey) : nullptr;
  Ref<Sprite> sprite;
  Vector3 scale = Vector3::one();
  float rotationZ = 0.0f;
  Vector2 position = Vector2::zero();
  bool drawSpriteLayer = true;

  // The animated categories are told by the match and the remaining ones by the asset's type, so
  // an animated item without an asset still activates its own layer, with no sprite and at the
  // default placement.
  if (match == LookCategory::AnimatedA) {
    auto* item = dynamic_cast<core::AnimatedItemAssetA*>(asset);
    if (item != nullptr)
      DrawAnimated(LayerA(), item, item->sprite, item->scale, item->rotation, item->position);
    else
      DrawAnimated(LayerA(), nullptr, nullptr, scale, Vector3::zero(), position);
    drawSpriteLayer = false;
  } else if (match == LookCategory::AnimatedB) {
    auto* item = dynamic_cast<core::AnimatedItemAssetB*>(asset);
    // This asset turns about one axis only, so its angle becomes the z of the Euler vector: 90
    // gives (0, 0, 90). The other animated type brings a full rotation.
    if (item != nullptr)
      DrawAnimated(LayerB(), item, item->sprite, item->scale, Vector3(0, 0, item->rotationZ), item->position);
    else
      DrawAnimated(LayerB(), nullptr, nullptr, scale, Vector3::zero(), position);
    drawSpriteLayer = false;
  } else if (auto* figure = dynamic_cast<core::FigureAsset*>(asset)) {
    DrawFigure(*figure, firstVariant);
    drawSpriteLayer = false;
  } else if (auto* variant = dynamic_cast<core::VariantSpriteAsset*>(asset)) {
    // Sprite, scale, angle and position must all come from the same variant, as each has its own
    // placement.
    sprite = firstVariant ? variant->spriteFirst : variant->spriteSecond;
    scale = firstVariant ? variant->scaleFirst : variant->scaleSecond;
    rotationZ = firstVariant ? variant->rotationZFirst : variant->rotationZSecond;
    position = firstVariant ? variant->positionFirst : variant->positionSecond;
  } else if (auto* item = dynamic_cast<core::SpriteItemAsset*>(asset)) {
    sprite = item->sprite;
    scale = item->scale;
    rotationZ = item->rotationZ;
    position = item->position;
  }
  // Unknown categories and missing assets too: the layer shows, empty, at the default placement.
  if (drawSpriteLayer) DrawSpriteLayer(sprite, scale, rotationZ, position);

  // The record is optional. Without one, without an icon name, or when no sprite loads, the icon
  // keeps the sprite it has.
  if (record != nullptr && !record->iconName.empty() && iconRenderer) {
    // The name is used as given; the key check keeps it inside the icon folder.
    if (Sprite* icon = Resources::LoadKeyed<Sprite>(kIconFolder, record->iconName)) iconRenderer->sprite = icon;
  }
  ShowCount(count);
  if (countLabel) countLabel->SetColor(Color::white());
  tooltipText = BuildTooltipText(record, asset);
}

void LayeredDisplayB::DrawAnimated(const AnimatedLayer& layer, const core::LookAsset* asset,
                                   const Ref<Sprite>& sprite, Vector3 scale, Vector3 euler, Vector2 position) {
  if (layer.object) layer.object->SetActive(true);
  if (layer.renderer) {
    layer.renderer->sprite = sprite;
    Transform* transform = layer.renderer->transform();
    transform->SetLocalScale(scale);
    transform->SetLocalEulerAngles(euler);
    transform->SetLocalPosition(Vector3(position.x, position.y, 0.0f));
  }
  // Generic because the two asset types share these field names. The mask is set even when the
  // item has no mask sprite, which clears the one left by an earlier item.
  auto setMask = [&layer](const auto& item) {
    if (!layer.mask) return;
    layer.mask->sprite = item.maskSprite;
    layer.mask->transform()->SetLocalPosition(item.maskPosition);
    layer.mask->transform()->SetLocalScale(item.maskScale);
  };
  if (auto* a = dynamic_cast<const core::AnimatedItemAssetA*>(asset)) {
    SetAnimator(layer.animator, *a);
    setMask(*a);
  } else if (auto* b = dynamic_cast<const core::AnimatedItemAssetB*>(asset)) {
    SetAnimator(layer.animator, *b);
    setMask(*b);
  }
}

void LayeredDisplayB::ShowCount(int count) {
  if (!countLabel) return;
  // Counts of 1 and below hide the label; 4 shows the prefix followed by 4.
  if (count > 1) {
    countLabel->gameObject()->SetActive(true);
    countLabel->SetText(std::string(kAmountPrefix) + std::to_string(count));
  } else {
    countLabel->gameObject()->SetActive(false);  // the text stays as it was
  }
}

std::string LayeredDisplayB::BuildTooltipText(const ItemListRecord* record, const core::LookAsset* asset) const {
  // Without a live asset the text is empty even when a record is given, and ShowTooltip then shows
  // nothing.
  if (!IsAlive(asset)) return {};
  std::string text;
  // The head name and description, also for a variant sprite item.
  if (!asset->displayName.empty()) text.append(kTooltipOpening).append(asset->displayName).append(kTooltipClosing);
  if (record != nullptr) {
    text += std::string(kTooltipCategoryPrefix) + NormaliseKey(record->category) +
            std::string(kTooltipCategorySuffix);
    // Each value decides on its own line: a level of 5, a second value of 0 and a third of 2 give
    // the level and third lines only.
    if (record->levelValue > 0) text += core::FillPlaceholder(kTooltipLevelFormat, record->levelValue);
    if (record->secondValue > 0) text += core::FillPlaceholder(kTooltipExtraFormat, record->secondValue);
    if (record->thirdValue > 0) text += core::FillPlaceholder(kThirdValueFormatB, record->thirdValue);
  }
  if (!asset->description.empty()) text += std::string(kTooltipSeparator) + asset->description;
  return text;
}

void LayeredDisplayB::ShowTooltip() {
  // Returns before the base is called, so an empty text never opens a blank tooltip.
  if (tooltipText.empty()) return;
  LayeredDisplay::ShowTooltip();
}

}  // namespace tessivane::appearance
