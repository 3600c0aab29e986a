/*
 * Turns arrow presses into a name index and a level, and shows the result on labels, arrows and
 * the preview rig. Each press changes one number, clamps it and then calls ApplySelection, which
 * redraws everything from the current state. The fields are public and may be set from outside, so
 * they are clamped again wherever they are used.
 */
#include "tessivane/appearance/AppearanceSelector.h"

#include <algorithm>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "tessivane/appearance/AppearanceSelectorTexts.h"
#include "tessivane/core/Constants.h"

namespace tessivane::appearance {

namespace {

// The selector's default names (look variant texts: the first is the fixed variant text).
constexpr std::string_view kSelectorDefaultName1 = core::kLookVariantFirst;
constexpr std::string_view kSelectorDefaultName2 = "north";
constexpr std::string_view kSelectorLevelSeparator = " / ";
// Must stay kMaxLevel + 1: loading and the level label count with this number, the arrows with
// kMaxLevel. Level 2 reads "3 / 5".
constexpr int kSelectorLevels = 5;
constexpr std::string_view kSelectorVariantAssetPath = "Looks/Costume/costume_linen";
// Filled with the level number 1 to 5.
constexpr std::string_view kSelectorFigurePathPrefix = "Looks/Body/body_";
constexpr std::string_view kSelectorNoVariantAssetText = "AppearanceSelector: no variant sprite asset at ";

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

AppearanceSelector::AppearanceSelector()
    : names{std::string(kSelectorDefaultName1), std::string(kSelectorDefaultName2)} {}

// Arrows that are not set are skipped. The figure list is emptied before it is refilled, but
// listeners added by an earlier call are not removed here.
void AppearanceSelector::WireButtons() {
  if (prevNameButton) prevNameButton->onClick.AddListener(this, &AppearanceSelector::PreviousName);
  if (nextNameButton) nextNameButton->onClick.AddListener(this, &AppearanceSelector::NextName);
  if (prevLevelButton) prevLevelButton->onClick.AddListener(this, &AppearanceSelector::PreviousLevel);
  if (nextLevelButton) nextLevelButton->onClick.AddListener(this, &AppearanceSelector::NextLevel);

  variantAsset = engine::Resources::Load<core::VariantSpriteAsset>(kSelectorVariantAssetPath);
  if (!variantAsset)
    engine::Debug::LogError(std::string(kSelectorNoVariantAssetText) + std::string(kSelectorVariantAssetPath),
                            this);
  figureAssets.clear();
  // Only figures that load are kept, so a position in the list is not a level: if figure 3 is
  // missing, index 2 holds figure 4.
  for (int i = 1; i <= kSelectorLevels; ++i) {
    auto* figure = engine::Resources::Load<core::FigureAsset>(std::string(kSelectorFigurePathPrefix) +
                                                              std::to_string(i));
    if (figure != nullptr)
      figureAssets.emplace_back(figure);
    else
      engine::Debug::LogWarning(std::string(kSelectorNoFigureAssetText) + std::to_string(i), this);
  }
}

// The size becomes an int before 1 is subtracted, so an empty list gives -1, raised to 0, and the
// clamp keeps a valid range. With two names, index 7 becomes 1.
int AppearanceSelector::ClampedIndex() const {
  const int last = std::max(0, static_cast<int>(names.size()) - 1);
  return std::clamp(nameIndex, 0, last);
}

// Clamping first makes a stale index step from the real end: with two names, 9 counts as 1 and
// moves to 0. Clamping again stops at the first name without wrapping round.
void AppearanceSelector::PreviousName() {
  nameIndex = ClampedIndex() - 1;
  nameIndex = ClampedIndex();
  ApplySelection();
}

void AppearanceSelector::NextName() {
  nameIndex = ClampedIndex() + 1;
  nameIndex = ClampedIndex();
  ApplySelection();
}

void AppearanceSelector::PreviousLevel() {
  level = std::clamp(level - 1, 0, kMaxLevel);
  ApplySelection();
}

void AppearanceSelector::NextLevel() {
  level = std::clamp(level + 1, 0, kMaxLevel);
  ApplySelection();
}

// The empty case needs its own test, because ClampedIndex returns 0 even when there is no name at
// 0.
std::string AppearanceSelector::SelectedName() const {
  return names.empty() ? std::string() : names[static_cast<std::size_t>(ClampedIndex())];
}

std::string AppearanceSelector::FigureKey() const {
  return std::string(kSelectorFigureKeyPrefix) + std::to_string(std::clamp(level, 0, kMaxLevel) + 1);
}

void AppearanceSelector::ApplySelection() {
  if (names.empty()) engine::Debug::LogWarning(kSelectorNoNamesText, this);
  nameIndex = ClampedIndex();
  level = std::clamp(level, 0, kMaxLevel);
  const std::string name = SelectedName();

  if (nameLabel) nameLabel->SetText(name);
  if (levelLabel)
    levelLabel->SetText(std::to_string(level + 1) + std::string(kSelectorLevelSeparator) +
                        std::to_string(kSelectorLevels));
  // An arrow is hidden when it has nowhere to go. With no names, 0 < -1 is false, so both name
  // arrows disappear.
  ShowButton(prevNameButton, nameIndex > 0);
  ShowButton(nextNameButton, nameIndex < static_cast<int>(names.size()) - 1);
  ShowButton(prevLevelButton, level > 0);
  ShowButton(nextLevelButton, level < kMaxLevel);

  if (rig) {
    // The variant must be set before the outfit, because the rig reads it while dressing and
    // SetPartColour draws nothing itself. The rig's own tint is handed back unchanged.
    rig->SetPartColour(name, rig->GetTint());
    rig->ApplyOutfit(kSelectorKey1, FigureKey(), kSelectorKey3, kSelectorKey4);
  }
}

// A null rig is accepted: labels and arrows are still refreshed and nothing is dressed.
void AppearanceSelector::SetRig(CharacterRig* newRig) {
  rig = newRig;
  ApplySelection();
}

}  // namespace tessivane::appearance
