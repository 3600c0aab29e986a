/*
 * Fills a reward card either from a category and key (ApplyLook) or from a plain item key
 * (ShowItem). Both hide the earlier look first, then draw, set the amount label and store the
 * tooltip text, which ShowTooltip later reads when the pointer enters. The category is folded once
 * at the start of ApplyLook, and that folded text serves the match, the icon and the tooltip
 * alike.
 */
#include "tessivane/appearance/RewardItemDisplay.h"

#include <algorithm>

#include "engine/platform/Debug.h"
#include "engine/platform/TextCase.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/appearance/RewardItemDisplayTexts.h"
#include "tessivane/appearance/RowLookHelpers.h"
#include "tessivane/core/TextFormat.h"

namespace tessivane::appearance {

using namespace engine;

namespace {

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& texts, std::string_view text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string AmountText(int amount) { return core::FillPlaceholder(kCardCountFormat, amount); }

}  // namespace

RewardItemDisplay::RewardItemDisplay() {
  style.catalogueTexts = false;
  style.lowerCaseCategory = true;
  style.replayAnimatedState = false;
  style.iconTint = IconTint::ByCategory;
}

// Lower-cases before comparing, so entries in the two folding lists must be lower case to match. A
// text in neither list comes back lower-cased, known or not; FromText decides that afterwards.
std::string RewardItemDisplay::FoldCategory(std::string_view text) {
  std::string lower = TextCase::ToLower(text);
  if (OneOf(kRewardAnimatedBTexts, lower)) return std::string(kCategoryAnimatedBSecond);
  if (OneOf(kRewardFigureTexts, lower)) return std::string(kCategoryFigureSecond);
  return lower;
}

std::optional<LookCategory> RewardItemDisplay::MatchCategory(std::string_view text) const {
  return LookCatalog::FromText(FoldCategory(text));
}

void RewardItemDisplay::ApplyLook(std::string_view category, std::string_view itemKey, int amount,
                                  std::string_view iconKey) {
  HideLook();
  if (category.empty()) return;
  const std::string folded = FoldCategory(category);
  const std::optional<LookCategory> match = LookCatalog::FromText(folded);
  // The key stands in as the name until an asset is drawn, so an unknown category or a missing
  // asset still gives a tooltip with a name.
  std::string name(itemKey);
  std::string description;
  if (!match) {
    Debug::LogWarning(std::string(kRewardUnknownCategoryWarning) + folded, this);
    // Shows whatever sprite the renderer holds (on a new card, the prefab's).
    if (spriteLayerObject) spriteLayerObject->SetActive(true);
  } else if (const core::LookAsset* asset = DrawLook(match, itemKey)) {
    name = LayeredDisplay::AssetName(*asset);
    description = LayeredDisplay::AssetDescription(*asset);
  }
  // Runs for an unknown category too, so the icon does not depend on the look being found.
  ShowIconByKey(folded, iconKey);
  if (amountLabel) {
    // An amount of 1 leaves the label empty and 2 is the first one shown, the same limit
    // BuildTooltipText uses for its amount line.
    amountLabel->SetText(amount < 2 ? std::string() : AmountText(amount));
    amountLabel->SetColor(Color::white());
  }
  tooltipText = BuildTooltipText(name, folded, description, amount);
}

void RewardItemDisplay::ApplyLook(std::string_view category, std::string_view itemKey, int amount,
                                  const std::optional<RewardLook>& record) {
  // The view points into the record, which the caller keeps alive for the length of this call.
  ApplyLook(category, itemKey, amount, record ? std::string_view(record->partName) : std::string_view());
}

void RewardItemDisplay::ShowItem(std::string_view key, int amount) {
  HideLook();
  DrawPlainItem(*this, key, amountLabel);
  // Written for every amount, so a single plain item does show its 1, unlike a card filled by
  // ApplyLook.
  if (amountLabel) amountLabel->SetText(AmountText(amount));
  tooltipText = FormatItemText(key, amount);
}

std::string RewardItemDisplay::FormatItemText(std::string_view key, int amount) const {
  return core::FillPlaceholders(kRewardItemFormat, {NormaliseKey(key), std::to_string(amount)});
}

std::string RewardItemDisplay::BuildTooltipText(std::string_view name, std::string_view category,
                                                std::string_view description, int amount) const {
  std::string text;
  if (!name.empty()) text.append(kTooltipOpening).append(name).append(kTooltipClosing);
  if (!category.empty())
    text.append(kTooltipCategoryPrefix).append(NormaliseKey(category)).append(kRewardCategorySuffix);
  if (amount > 1) text += core::FillPlaceholder(kRewardAmountLineFormat, amount);
  if (!description.empty()) text.append(kTooltipSeparator).append(description);
  return text;
}

// OnPointerEnter comes through here, so a card whose tooltip text is empty opens no tooltip.
void RewardItemDisplay::ShowTooltip() {
  if (tooltipText.empty()) return;
  LayeredDisplay::ShowTooltip();
}

}  // namespace tessivane::appearance
