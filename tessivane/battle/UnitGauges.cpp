/*
 * Keeps a target value and a shown value apart for the player's bars and an enemy's panel. Setters
 * clamp and store the target, some move the shown value at once as well, and Update closes
 * whatever gap is left by a step scaled with frame time and the maximum. Setup has to come first,
 * since clamping and glide speed depend on the maxima it stores and Update idles until it has run.
 * A tooltip icon instead builds its text in Setup and hands it to the shared tooltip on hover.
 */
#include "tessivane/battle/UnitGauges.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/RecordReading.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/TooltipManager.h"

namespace tessivane::battle {

using engine::Debug;
using engine::Mathf;

namespace {

// Halves to even, as the gauges' texts round.
int Round(float value) { return static_cast<int>(std::lrint(value)); }

std::string Number(int value) { return std::to_string(value); }

void SetText(const engine::Ref<engine::RichText>& label, std::string_view text) {
  if (label) label->SetText(text);
}

void SetBounds(const engine::Ref<engine::Slider>& slider, float max) {
  if (!slider) return;
  slider->SetMinValue(0.0f);
  slider->SetMaxValue(max);
}

void SetValue(const engine::Ref<engine::Slider>& slider, float value) {
  if (slider) slider->SetValue(value);
}

std::string LevelText(int level) { return core::FillPlaceholder(kLevelFormat, level); }

}  // namespace

// --- UnitStatusBars ---

void UnitStatusBars::Setup(const PlayerUnitData& player) {
  // Without stats the maximum is 0, so later setters pin the value to 0 and the fractions return
  // 0.
  maxHp = player.stats ? player.stats->maxHp : 0;
  maxEnergy = player.stats ? player.stats->maxEnergy : 0;
  Debug::LogDebug(core::FillPlaceholders(kBarsSetupFormat, {Number(maxHp), Number(player.hp), Number(maxEnergy),
                                                            Number(player.energy)}));
  SetBounds(hpTrailSlider, static_cast<float>(maxHp));
  SetValue(hpTrailSlider, static_cast<float>(maxHp));
  SetBounds(hpSlider, static_cast<float>(maxHp));
  SetBounds(energySlider, static_cast<float>(maxEnergy));
  hp = player.hp;
  energy = player.energy;
  hpShown = hpTrail = static_cast<float>(hp);
  energyShown = static_cast<float>(energy);
  SetValue(hpSlider, hpShown);
  SetValue(energySlider, energyShown);
  RefreshHpText();
  RefreshEnergyText();
  SetText(nameLabel, player.name);
  SetText(levelLabel, LevelText(player.level));
  RefreshStatusBadge();
  // Update returns early until this is set, so nothing glides before there are real values and
  // maxima.
  ready = true;
  const std::string sliderMax = hpSlider ? Number(Round(hpSlider->maxValue())) : std::string(kNoValueText);
  Debug::LogDebug(core::FillPlaceholders(kBarsReadyFormat, {sliderMax, Number(Round(hpShown))}));
}

// The front bar and the text jump at once while hpTrail keeps its old value for Update to slide
// down: from 200 to 150 the bar shows 150 and the trail still starts at 200.
void UnitStatusBars::SetHp(int value) {
  // The inner max keeps the bounds in order, because std::clamp is undefined when the upper bound
  // is below the lower.
  hp = std::clamp(value, 0, std::max(0, maxHp));
  hpShown = static_cast<float>(hp);
  SetValue(hpSlider, hpShown);
  RefreshHpText();
  // At zero the trail empties together with the bar instead of gliding after it.
  if (hp == 0) {
    hpTrail = 0.0f;
    SetValue(hpTrailSlider, 0.0f);
  }
}

// Moves the trail along with the bar, so Update finds no gap to play.
void UnitStatusBars::SetHpImmediate(int value) {
  hp = std::clamp(value, 0, std::max(0, maxHp));
  hpShown = hpTrail = static_cast<float>(hp);
  SetValue(hpSlider, hpShown);
  SetValue(hpTrailSlider, hpTrail);
  RefreshHpText();
}

void UnitStatusBars::SetEnergy(int value) {
  energy = std::clamp(value, 0, std::max(0, maxEnergy));
  energyShown = static_cast<float>(energy);
  SetValue(energySlider, energyShown);
  RefreshEnergyText();
}

// Changes the target alone; energyShown, the slider and the text catch up in Update, whereas
// SetEnergy moves them at once.
void UnitStatusBars::SetEnergyValue(int value) { energy = std::clamp(value, 0, std::max(0, maxEnergy)); }

// The cast comes before the division: 50 of 200 gives 0.25, where integer division would give 0.
float UnitStatusBars::HpFraction() const { return maxHp > 0 ? static_cast<float>(hp) / maxHp : 0.0f; }

float UnitStatusBars::EnergyFraction() const {
  return maxEnergy > 0 ? static_cast<float>(energy) / maxEnergy : 0.0f;
}

void UnitStatusBars::RefreshHpText() {
  SetText(hpLabel, core::FillPlaceholders(kValueOfMaxFormat, {Number(Round(hpShown)), Number(maxHp)}));
}

void UnitStatusBars::RefreshEnergyText() {
  SetText(energyLabel, core::FillPlaceholders(kValueOfMaxFormat, {Number(Round(energyShown)), Number(maxEnergy)}));
}

void UnitStatusBars::RefreshStatusBadge() {
  // Without the player store there is no rank to look up, so the badge keeps its present picture.
  if (!statusBadge || !core::PlayerDataStore::Instance) return;
  const std::string status = core::PlayerDataStore::Instance->GetStatusText();
  // A status that matches no known rank keeps this default name.
  std::string_view name = appearance::kBadgeDefault;
  for (std::string_view rank : appearance::kBadgeRanks)
    if (status == rank) name = rank;
  auto* sprite = engine::Resources::Load<engine::Sprite>(std::string(appearance::kBadgeFolder) + "/" +
                                                         std::string(name));
  statusBadge->SetSprite(sprite);
  // The image is switched off when no live sprite was loaded, so the badge doesn't draw without
  // one.
  statusBadge->SetEnabled(engine::IsAlive(sprite));
}

void UnitStatusBars::Update() {
  if (!ready) return;
  const float dt = engine::Time::deltaTime();
  if (!Mathf::Approximately(hpTrail, static_cast<float>(hp))) {
    // The step is a share of the maximum per second, so large and small pools glide alike: maxHp
    // 200 with trailSpeed 5 gives 500 points a second, 0.4 seconds for a full bar.
    hpTrail = Mathf::MoveTowards(hpTrail, static_cast<float>(hp), dt * maxHp * (trailSpeed * 0.5f));
    SetValue(hpTrailSlider, hpTrail);
  }
  if (!Mathf::Approximately(energyShown, static_cast<float>(energy))) {
    energyShown = Mathf::MoveTowards(energyShown, static_cast<float>(energy), dt * maxEnergy * energySpeed);
    SetValue(energySlider, energyShown);
    // The label reads energyShown, so the number counts along with the bar.
    RefreshEnergyText();
  }
}

// --- SmoothGauge ---

int SmoothGauge::Clamp(int value) const { return max >= 0 ? std::clamp(value, 0, max) : std::clamp(value, max, 0); }

void SmoothGauge::Setup(const EnemyUnitData& unit) {
  unitId = unit.definitionId;
  // Any key other than the second and third slot's counts as slot 0.
  slotIndex = unit.slotKey == kEnemySlotKey1 ? 1 : unit.slotKey == kEnemySlotKey2 ? 2 : 0;
  max = MaxHpOf(unit);
  current = unit.hp;
  shown = static_cast<float>(current);
  Debug::LogDebug(core::FillPlaceholders(kGaugeSetupFormat, {unit.name, Number(max), Number(current)}));
  if (slider) {
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(static_cast<float>(max));
    slider->SetValue(shown);
    Debug::LogDebug(core::FillPlaceholders(kGaugeSliderFormat,
                                           {Number(Round(slider->minValue())), Number(Round(slider->maxValue())),
                                            Number(Round(slider->value()))}));
  } else {
    Debug::LogError(std::string(kGaugeNoSliderPrefix) + unit.name + std::string(kGaugeNoSliderSuffix));
  }
  SetText(nameLabel, unit.name);
  SetText(levelLabel, LevelText(unit.level));
  isShown = true;
  gameObject()->SetActive(true);
}

// Clearing isShown also stops the glide; max and current stay as they were until the next Setup.
void SmoothGauge::Hide() {
  isShown = false;
  gameObject()->SetActive(false);
  SetText(levelLabel, "");
}

// IsAlive and Fraction follow the new value at once, while the bar is still gliding towards it.
void SmoothGauge::SetValue(int value) { current = Clamp(value); }

void SmoothGauge::SetValueImmediate(int value) {
  current = Clamp(value);
  shown = static_cast<float>(current);
  if (slider) slider->SetValue(shown);
}

// Takes the low end of the range Clamp allows: 0, or max itself when max is negative.
void SmoothGauge::SetEmpty() { current = max < 0 ? max : 0; }

float SmoothGauge::Fraction() const { return max > 0 ? static_cast<float>(current) / max : 0.0f; }

void SmoothGauge::Update() {
  // abs keeps the step positive for a negative max. With max 300 and speed 5 the bar moves 1500
  // points a second, so 30 in a frame of 0.02 seconds.
  if (!isShown || Mathf::Approximately(shown, static_cast<float>(current))) return;
  shown = Mathf::MoveTowards(shown, static_cast<float>(current),
                             engine::Time::deltaTime() * static_cast<float>(std::abs(max)) * speed);
  if (slider) slider->SetValue(shown);
}

// --- TooltipIcon ---

void TooltipIcon::Setup(std::string_view itemKey) {
  // Both early returns leave the icon and description untouched, so a fresh icon stays without
  // hover text.
  if (itemKey.empty()) {
    Debug::LogWarning(kTooltipIconNoKeyWarning);
    return;
  }
  auto* asset = engine::Resources::LoadKeyed<core::InfoAsset>(kSkillFolder, itemKey);
  if (!engine::IsAlive(asset)) {
    Debug::LogWarning(std::string(kTooltipIconNoAssetPrefix) + std::string(itemKey));
    return;
  }
  if (iconRenderer) iconRenderer->sprite = asset->icon;
  description = BuildDescription(*asset);
}

std::string TooltipIcon::BuildDescription(const core::InfoAsset& asset) {
  std::string text;
  if (!asset.displayName.empty())
    text = std::string(kTooltipTitlePrefix) + asset.displayName + std::string(kTooltipTitleSuffix);
  // Added even when the title or the body is empty.
  text += kTooltipSeparator;
  if (!asset.description.empty()) text += std::string(kTooltipBodyPrefix) + asset.description;
  return text;
}

void TooltipIcon::OnMouseEnter() {
  if (!description.empty() && core::TooltipManager::Instance) core::TooltipManager::Instance->Show(description);
}

void TooltipIcon::OnMouseExit() {
  // Hides the shared tooltip whichever icon filled it.
  if (core::TooltipManager::Instance && core::TooltipManager::Instance->tooltipRoot)
    core::TooltipManager::Instance->tooltipRoot->SetActive(false);
}

}  // namespace tessivane::battle
