/*
 * Draws a card's look one layer kind at a time: each Apply method finds its typed asset in
 * LookCatalog by key and passes it to the matching draw method of LayeredDisplay. The style set in
 * the constructor steers those inherited methods.
 */
#include "tessivane/appearance/LayeredCardDisplay.h"

#include <string>

#include "tessivane/appearance/Constants.h"
#include "tessivane/core/Constants.h"

namespace tessivane::appearance {

// DrawAnimatedLayer takes its playing-after-update path only when replayAnimatedState and
// playAfterUpdate are both true. With catalogueTexts false, MatchCategory looks texts up through
// LookCatalog::FromText.
LayeredCardDisplay::LayeredCardDisplay() {
  style.catalogueTexts = false;
  style.replayAnimatedState = true;
  style.playAfterUpdate = true;
}

void LayeredCardDisplay::ApplyAnimatedLayerA(std::string_view itemKey) {
  if (const auto* asset = LookCatalog::FindAs<core::AnimatedItemAssetA>(LookCategory::AnimatedA, itemKey))
    DrawAnimatedLayerA(*asset, itemKey);
}

void LayeredCardDisplay::ApplyAnimatedLayerB(std::string_view itemKey) {
  if (const auto* asset = LookCatalog::FindAs<core::AnimatedItemAssetB>(LookCategory::AnimatedB, itemKey))
    DrawAnimatedLayerB(*asset, itemKey);
}

void LayeredCardDisplay::ApplyFigure(std::string_view itemKey, std::string_view variantText) {
  if (const auto* asset = LookCatalog::FindAs<core::FigureAsset>(LookCategory::Figure, itemKey))
    DrawFigure(*asset, IsFirstVariant(variantText));
}

bool LayeredCardDisplay::IsFirstVariant(std::string_view variantText) {
  return variantText == core::kLookVariantFirst;
}

std::string LayeredCardDisplay::NameLine(std::string_view name) {
  if (name.empty()) return {};
  return std::string(kTooltipOpening) + std::string(name) + std::string(kTooltipClosing);
}

std::string LayeredCardDisplay::DescriptionLine(std::string_view description) {
  if (description.empty()) return {};
  return std::string(kTooltipSeparator) + std::string(description);
}

}  // namespace tessivane::appearance
