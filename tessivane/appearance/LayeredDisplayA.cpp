/*
 * Fills one item card from its record and passes the card's clicks on to the callbacks it was
 * given. Build runs first: it empties the layers, keeps the record and callbacks in fields, then
 * draws the icon, look, labels and buttons, and last composes the tooltip text. The click handlers
 * meet in Report, which works from those stored fields and not from Build's arguments. The look
 * goes to a single layer or to the figure, chosen by the record's category text.
 */
#include "tessivane/appearance/LayeredDisplayA.h"

#include <string_view>
#include <utility>

#include "engine/platform/Debug.h"
#include "engine/platform/TextCase.h"
#include "engine/ui/Canvas.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/appearance/LayeredDisplayATexts.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/widgets/CanvasWidgets.h"

namespace tessivane::appearance {

namespace {

constexpr std::string_view kItemCardUseText = "ItemCard: use clicked: ";

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

void LayeredDisplayA::Build(const ItemCard& card, bool locked, bool worn, ItemCardCallback cardClicked,
                            ItemCardCallback equipClicked, ItemCardCallback useClicked) {
  // Drawing touches only the layer that the item's category uses, so the others have to be emptied
  // beforehand or they would keep what they held.
  ResetLook();
  PutCanvasOnTop();
  // The card keeps its own copy, so the clicks still have a record after the caller's has gone.
  entry = card;
  onCardClicked = std::move(cardClicked);
  onEquipClicked = std::move(equipClicked);
  onUseClicked = std::move(useClicked);
  ShowIconByKey(card.itemType, card.text1);
  ApplyLook(card);
  ShowLabels(card);
  if (lockMarker) lockMarker->SetActive(locked);
  ShowButtons(card, locked, worn);
  tooltipText = BuildTooltipText(card);
}

void LayeredDisplayA::PutCanvasOnTop() {
  auto* canvas = gameObject()->GetComponent<engine::Canvas>();
  // A card object without a live canvas skips the whole step and keeps its sorting.
  if (!engine::IsAlive(canvas)) return;
  canvas->overrideSorting = true;
  canvas->SetSortingLayerName(std::string(core::kCanvasSortingDefaultLayer));
  canvas->sortingOrder = 1;
}

void LayeredDisplayA::ShowLabels(const ItemCard& card) {
  if (levelLabel) levelLabel->SetText(core::FillPlaceholder(kCardLevelFormat, card.requiredLevel));
  if (countLabel) {
    // A single item shows no number: a count of 1 or 0 hides the label, while 5 shows the prefix
    // followed by 5.
    const bool shown = card.count > 1;
    countLabel->gameObject()->SetActive(shown);
    if (shown) countLabel->SetText(std::string(kItemCardCountPrefix) + std::to_string(card.count));
  }
}

void LayeredDisplayA::ShowButtons(const ItemCard& card, bool locked, bool worn) {
  const std::optional<LookCategory> category = LookCatalog::FromText(card.itemType);
  const bool wearable = category && LookCatalog::IsWearable(*category);
  // The two buttons exclude each other, since equip needs a wearable category and use needs a
  // category that is not. A wearable item that is neither locked nor worn gets equip; once worn it
  // gets neither. An unknown category counts as not wearable, so such an item can still get the
  // use button when usable is exactly 1. A lock hides both.
  const bool equipShown = wearable && !locked && !worn;
  const bool useShown = !wearable && card.usable == 1 && !locked;
  SetShown(equipButton, equipShown);
  SetShown(useButton, useShown);
  // Added whatever the lock or worn state, so a locked card still reports clicks on itself.
  if (cardButton) cardButton->onClick.AddListener(this, &LayeredDisplayA::OnCardClicked);
  // A hidden button gets no listener, so a later show by someone else cannot reach the callback.
  if (equipShown && equipButton) equipButton->onClick.AddListener(this, &LayeredDisplayA::OnEquipClicked);
  if (useShown && useButton) useButton->onClick.AddListener(this, &LayeredDisplayA::OnUseClicked);
}

void LayeredDisplayA::OnCardClicked() { Report(kItemCardClickedText, onCardClicked); }
void LayeredDisplayA::OnEquipClicked() { Report(kItemCardEquipText, onEquipClicked); }
void LayeredDisplayA::OnUseClicked() { Report(kItemCardUseText, onUseClicked); }

void LayeredDisplayA::Report(std::string_view text, const ItemCardCallback& callback) {
  if (!entry) return;  // no listener exists before Build
  // Logged before the callback test, so the line appears even when the screen passed no callback.
  engine::Debug::Log(std::string(text) + entry->itemId, this);
  // The callback receives a reference to the stored record, which the next Build overwrites; it
  // must copy whatever it wants to keep.
  if (callback) callback(*entry);
}

std::string LayeredDisplayA::CardVariantText() { return LookCatalog::FamilyVariantText(); }

void LayeredDisplayA::ApplyLook(const ItemCard& card) {
  const std::string variantText = CardVariantText();
  // The text is compared exactly as it stands, so one with different letter case matches neither
  // branch and ends up on the sprite layer.
  if (card.itemType == kCategoryAnimatedA)
    ApplyAnimatedLayerA(card.itemId);
  else if (card.itemType == kCategoryAnimatedBSecond)
    ApplyAnimatedLayerB(card.itemId);
  else
    ApplySpriteLayer(card, variantText);
}

void LayeredDisplayA::ApplySpriteLayer(const ItemCard& card, std::string_view variantText) {
  // Activated before any lookup: an item whose asset is not found leaves the layer active with
  // nothing new drawn on it.
  if (spriteLayerObject) spriteLayerObject->SetActive(true);
  const std::optional<LookCategory> category = LookCatalog::FromText(card.itemType);
  if (!category) {
    DrawSpriteLayer(nullptr, engine::Vector3::one(), 0.0f, engine::Vector2::zero());
    return;
  }
  switch (*category) {
    case LookCategory::VariantSprite:
      if (const auto* asset = LookCatalog::FindAs<core::VariantSpriteAsset>(*category, card.itemId))
        DrawVariantSprite(*asset, IsFirstVariant(variantText));
      return;
    case LookCategory::Figure:
      // The figure has renderers of its own, so the layer switched on above goes off again, even
      // when no figure asset turns up.
      if (spriteLayerObject) spriteLayerObject->SetActive(false);
      ApplyFigure(card.itemId, variantText);
      return;
    case LookCategory::Sprite1:
    case LookCategory::Sprite2:
    case LookCategory::Sprite3:
      if (const auto* asset = LookCatalog::FindAs<core::SpriteItemAsset>(*category, card.itemId))
        DrawSpriteItem(*asset);
      return;
    case LookCategory::AnimatedA:
    case LookCategory::AnimatedB:
      return;  // drawn on their own layers by ApplyLook
  }
}

std::string LayeredDisplayA::GetDisplayName(const ItemCard& card) const {
  const std::string category = engine::TextCase::ToLower(card.itemType);
  // Variant sprites are handled here so that their name follows the same variant text as the drawn
  // look. The item id stands in only when the asset is missing; a found asset's name is returned
  // as it comes.
  if (LookCatalog::FromText(category) == LookCategory::VariantSprite) {
    const auto* asset = LookCatalog::FindAs<core::VariantSpriteAsset>(LookCategory::VariantSprite, card.itemId);
    return asset ? asset->GetName(CardVariantText()) : card.itemId;
  }
  return LayeredDisplay::GetDisplayName(category, card.itemId);
}

std::string LayeredDisplayA::GetDescription(const ItemCard& card) const {
  const std::string category = engine::TextCase::ToLower(card.itemType);
  // Takes the same route as the name, except that a missing variant asset gives an empty
  // description and not the item id.
  if (LookCatalog::FromText(category) == LookCategory::VariantSprite) {
    const auto* asset = LookCatalog::FindAs<core::VariantSpriteAsset>(LookCategory::VariantSprite, card.itemId);
    return asset ? asset->GetDescription(CardVariantText()) : std::string();
  }
  return LayeredDisplay::GetDescription(category, card.itemId);
}

std::string LayeredDisplayA::BuildTooltipText(const ItemCard& card) const {
  std::string text = NameLine(GetDisplayName(card));
  text += kTooltipCategoryPrefix;
  text += NormaliseKey(card.itemType);
  text += kTooltipCategorySuffix;
  text += core::FillPlaceholder(kTooltipLevelFormat, card.requiredLevel);
  // An unset, zero or negative bonus adds no line, whereas the level line above is added for any
  // level, 0 included.
  if (card.bonus && *card.bonus > 0) text += core::FillPlaceholder(kTooltipExtraFormat, *card.bonus);
  text += DescriptionLine(GetDescription(card));
  return text;
}

}  // namespace tessivane::appearance
