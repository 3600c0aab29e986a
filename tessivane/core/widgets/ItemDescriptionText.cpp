/*
 * Builds the tooltip text of an item and shows it while the pointer is over the icon. SetItem
 * stores the built text, and hovering hands that stored text to the tooltip manager, so later
 * changes to the asset or the stats appear only after another SetItem.
 */
#include "tessivane/core/widgets/ItemDescriptionText.h"

#include "engine/core/Ref.h"
#include "engine/platform/TextCase.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/interface/TooltipManager.h"

namespace tessivane::core {

namespace {

constexpr std::string_view kItemTextSeparator = "\n";
constexpr std::string_view kItemTextNameLead = "Item: ";
constexpr std::string_view kItemTextFormatA = "\nAttack: {}";
constexpr std::string_view kItemTextFormatB = "\nDefence: {}";
constexpr std::string_view kItemTextFormatC = "\nSpeed: {}";
constexpr std::string_view kItemTextFormatD = "\nHealth: {}";

}  // namespace

std::string ItemDescriptionText::Capitalise(std::string_view text) { return engine::TextCase::UpperFirst(text); }

std::string ItemDescriptionText::BuildText(const InfoAsset& asset, const ItemStatsRecord* stats) {
  std::string text;
  if (!asset.displayName.empty()) {
    text += kTooltipTitleOpen;
    text += asset.displayName;
    text += kTooltipTitleClose;
  }
  // Added even without a title, so a built text is not empty; the empty check in OnHoverStart
  // stops hovers that come before a text was set.
  text += kItemTextSeparator;
  // The lines do not follow the field order: a record named "sword" with stat1 = 50 and stat2 = 7
  // reads Item: Sword, then Attack: 7, and ends its stats with Health: 50.
  if (stats != nullptr) {
    text += kItemTextNameLead;
    text += Capitalise(stats->name);
    // stat4 is not shown.
    text += FillPlaceholder(kItemTextFormatA, stats->stat2);
    text += FillPlaceholder(kItemTextFormatB, stats->stat3);
    text += FillPlaceholder(kItemTextFormatC, stats->stat5);
    text += FillPlaceholder(kItemTextFormatD, stats->stat1);
  }
  if (!asset.description.empty()) {
    text += kTooltipDescriptionLead;
    text += asset.description;
  }
  return text;
}

void ItemDescriptionText::SetItem(engine::Ref<InfoAsset> asset, const ItemStatsRecord* stats) {
  if (!asset) return;
  descriptionText = BuildText(*asset, stats);
}

void ItemDescriptionText::OnHoverStart() {
  if (descriptionText.empty() || !TooltipManager::Instance) return;
  TooltipManager::Instance->Show(descriptionText);
}

void ItemDescriptionText::OnHoverEnd() {
  if (TooltipManager::Instance) TooltipManager::Instance->Hide();
}

}  // namespace tessivane::core
