/*
 * Fills a list row with a look item or a plain item and keeps its tooltip text for the hover
 * handlers. ShowItem and ApplyLook both hide the old look, draw, write the amount and replace
 * tooltipText, so a row can switch between the two kinds of item.
 */
#include "tessivane/appearance/LayeredDisplayE.h"

#include "engine/platform/Debug.h"
#include "engine/platform/TextCase.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/appearance/LayeredDisplayETexts.h"
#include "tessivane/appearance/RowLookHelpers.h"
#include "tessivane/core/TextFormat.h"

namespace tessivane::appearance {

using namespace engine;

LayeredDisplayE::LayeredDisplayE() {
  style.catalogueTexts = false;
  style.lowerCaseCategory = true;
  style.replayAnimatedState = false;
  style.iconTint = IconTint::ByCategory;
}

void LayeredDisplayE::ShowItem(std::string_view key, int amount) {
  HideLook();
  DrawPlainItem(*this, key, amountLabel);
  if (amountLabel) amountLabel->SetText(std::string(kAmountPrefix) + std::to_string(amount));
  tooltipText = core::FillPlaceholders(kItemTooltipFormatE, {NormaliseKey(key), std::to_string(amount)});
}

void LayeredDisplayE::ApplyLook(std::string_view kind, std::string_view itemKey, int amount,
                                const RewardLook* record) {
  HideLook();
  // The icon lookup and the warning use this lower-cased text too, not the kind as given.
  const std::string lowerKind = TextCase::ToLower(kind);
  const std::optional<LookCategory> category = MatchCategory(lowerKind);
  // Stays null for an unknown kind; the tooltip then holds only the record's lines, while icon and
  // amount are still updated.
  core::LookAsset* asset = nullptr;
  if (category)
    asset = DrawLook(category, itemKey);
  else
    Debug::LogWarning(std::string(kUnknownKindWarningE) + lowerKind, this);
  ShowIconByKey(lowerKind, record != nullptr ? std::string_view(record->partName) : std::string_view());
  if (amountLabel) {
    amountLabel->SetText(std::string(kAmountPrefix) + std::to_string(amount));
    // Undoes the tint a plain item may have left on the label when the row is reused.
    amountLabel->SetColor(Color::white());
  }
  tooltipText = BuildTooltipText(record, asset);
}

// With neither an asset nor a record the result is empty, which makes ShowTooltip do nothing.
std::string LayeredDisplayE::BuildTooltipText(const RewardLook* record, const core::LookAsset* asset) const {
  std::string text;
  if (asset != nullptr) {
    const std::string name = LayeredDisplay::AssetName(*asset);
    if (!name.empty()) text += std::string(kTooltipOpening) + name + std::string(kTooltipClosing);
  }
  if (record != nullptr) {
    if (!record->title.empty())
      text += std::string(kTooltipCategoryPrefix) + NormaliseKey(record->title) +
              std::string(kTooltipCategorySuffix);
    // The first value is written even when it is 0, the second only above 0: values 3 and 0 give
    // the level line alone.
    text += core::FillPlaceholder(kTooltipLevelFormat, record->firstValue);
    if (record->secondValue > 0) text += core::FillPlaceholder(kTooltipExtraFormat, record->secondValue);
  }
  if (asset != nullptr) {
    const std::string description = LayeredDisplay::AssetDescription(*asset);
    if (!description.empty()) text += std::string(kTooltipSeparator) + description;
  }
  return text;
}

void LayeredDisplayE::ShowTooltip() {
  if (tooltipText.empty()) return;
  LayeredDisplay::ShowTooltip();
}

}  // namespace tessivane::appearance
