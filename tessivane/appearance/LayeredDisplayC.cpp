/*
 * Draws the look of one item on the preview card and prepares its tooltip. Show clears the old
 * look, picks one drawing routine by category, tints the icon and stores the finished text in
 * tooltipText, which ShowTooltip later reads. Look and tooltip name both match the category
 * through ShownCategory, so a text accepted for one is accepted for the other.
 */
#include "tessivane/appearance/LayeredDisplayC.h"

#include <optional>

#include "engine/math/ColorUtility.h"
#include "engine/platform/TextCase.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/appearance/LayeredDisplayCTexts.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"

namespace tessivane::appearance {

namespace {

// Either text of a category: the rig's, or the catalogue's that the outfit set panel hands over for
// the figure and animated B kinds. The two lists share no text, so neither shadows the other.
std::optional<LookCategory> ShownCategory(std::string_view category) {
  return LookCatalog::FromAnyText(engine::TextCase::ToLower(category));
}

}  // namespace

LayeredDisplayC::LayeredDisplayC() { style.lowerCaseCategory = true; }

void LayeredDisplayC::Show(std::string_view category, std::string_view itemKey, std::string_view colourName,
                           int firstValue, int secondValue) {
  // The reset comes before the check below, so a call that returns early still removes the
  // previous item's look.
  ResetLook();
  const core::PlayerDataStore* store = core::PlayerDataStore::Instance.get();
  // NOTE: an empty category counts as none here: the panel's records have no way to say "none".
  if (store == nullptr || store->variantText.empty() || category.empty()) return;
  const std::string variantText = engine::TextCase::ToLower(store->variantText);

  // A category that matches none of the four branches draws no layer, but the icon tint and the
  // tooltip below are still updated.
  const std::optional<LookCategory> matched = ShownCategory(category);
  if (matched == LookCategory::AnimatedA)
    ApplyAnimatedLayerA(itemKey);
  else if (matched == LookCategory::AnimatedB)
    ApplyAnimatedLayerB(itemKey);
  else if (matched == LookCategory::VariantSprite)
    ApplyVariantSprite(itemKey, variantText);
  else if (matched == LookCategory::Figure)
    ApplyFigure(itemKey, variantText);

  // The caller's colour name wins; the second data store is asked only when that name is empty.
  std::string name(colourName);
  if (name.empty()) {
    if (const core::DataStore2* details = core::DataStore2::Instance.get())
      if (const core::ItemDetail* detail = details->FindEntry(itemKey)) name = detail->colourName;
  }
  // With no name from either source the icon keeps the colour it has after the reset, whereas an
  // unknown name turns it white.
  if (!name.empty() && iconRenderer) iconRenderer->color = ColourForName(name);

  tooltipText = BuildTooltipText(category, itemKey, firstValue, secondValue);
}

void LayeredDisplayC::ApplyVariantSprite(std::string_view itemKey, std::string_view variantText) {
  if (const auto* asset = LookCatalog::FindAs<core::VariantSpriteAsset>(LookCategory::VariantSprite, itemKey))
    DrawVariantSprite(*asset, IsFirstVariant(variantText));
}

engine::Color LayeredDisplayC::ColourForName(std::string_view colourName) {
  engine::Color colour = engine::Color::white();
  // A failed parse overwrites its output, so white has to be assigned again; the initial value
  // alone would not survive.
  if (const auto text = LookCatalog::TableColour(0, engine::TextCase::ToLower(colourName)))
    if (!engine::ColorUtility::TryParseHtmlString(*text, colour)) colour = engine::Color::white();
  return colour;
}

std::string LayeredDisplayC::BuildTooltipText(std::string_view category, std::string_view itemKey, int firstValue,
                                              int secondValue) const {
  std::string name;
  std::string description;
  // Only the wearable categories have names here; the key never stands in for one.
  if (const std::optional<LookCategory> matched = ShownCategory(category);
      matched && LookCatalog::IsWearable(*matched)) {
    if (const core::LookAsset* asset = LookCatalog::Find(*matched, itemKey)) {
      name = AssetName(*asset);
      description = AssetDescription(*asset);
    }
  }
  // The category line is added even when no asset was found, and it uses the text as given, not
  // lower-cased.
  std::string text = NameLine(name);
  text += kTooltipCategoryPrefix;
  text += NormaliseKey(category);
  text += kPreviewCardCategorySuffix;
  // Zero and negative numbers are left out: values 5 and 0 add "Power: 5" and no second line.
  if (firstValue > 0) text += core::FillPlaceholder(kPreviewCardFirstValueFormat, firstValue);
  if (secondValue > 0) text += core::FillPlaceholder(kTooltipExtraFormat, secondValue);
  text += DescriptionLine(description);
  return text;
}

void LayeredDisplayC::ShowTooltip() {
  if (tooltipText.empty()) return;
  LayeredDisplay::ShowTooltip();
}

}  // namespace tessivane::appearance
