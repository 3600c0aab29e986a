/*
 * Runs a row of skill buttons. A press goes from the button to its slot, which checks its own
 * state and raises Clicked, and then to the bar, which passes it on only while it is interactable.
 * Cooldown changes on a filled slot end in Refresh, which derives the overlay, the count and the
 * button state from cooldownTurns. The bar's Awake must run before skills are set, because it
 * fills the slots vector that the loops walk.
 */
#include "tessivane/battle/SkillBar.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/platform/Debug.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/interface/TooltipManager.h"

namespace tessivane::battle {

namespace {

std::string Pair(std::string_view format, std::string_view label, int value) {
  const std::string number = std::to_string(value);
  return core::FillPlaceholders(format, {label, number});
}

// The overlay may be left unset; the slot's icon, label and button are mostly used without such a
// check and have to be assigned.
void ShowObject(const engine::Ref<engine::Image>& overlay, bool value) {
  if (overlay) overlay->gameObject()->SetActive(value);
}

}  // namespace

// --- SkillSlot ---

void SkillSlot::Start() { button->onClick.AddListener(this, &SkillSlot::OnClick); }

void SkillSlot::OnDestroy() {
  if (button) button->onClick.RemoveListener(this, &SkillSlot::OnClick);
}

void SkillSlot::SetSkill(const SkillData& value, engine::Sprite* icon) {
  skill = value;
  isEmpty = false;
  iconImage->SetSprite(icon);
  iconImage->SetColor(engine::Color::white());
  // A skill may arrive with turns still to wait, so the count is stored before Refresh derives
  // onCooldown from it.
  cooldownTurns = value.cooldown;
  Refresh();
  // The next SetInteractable corrects a cooling slot; a click on it does nothing meanwhile.
  button->SetInteractable(true);
}

void SkillSlot::Clear() {
  skill.reset();
  isEmpty = true;
  onCooldown = false;
  cooldownTurns = 0;
  iconImage->SetSprite(emptySprite);
  iconImage->SetColor(emptyColour);
  ShowObject(cooldownOverlay, false);
  cooldownLabel->gameObject()->SetActive(false);
  button->SetInteractable(false);
}

void SkillSlot::SetCooldown(int turns) {
  if (isEmpty) return;
  cooldownTurns = turns;
  Refresh();
}

// With 2 turns left, the first tick leaves 1 and the label shows 1; the second leaves 0, which
// hides overlay and label and enables the button. At 0 nothing happens, so ticking cannot make the
// count negative.
void SkillSlot::TickCooldown() {
  if (cooldownTurns <= 0) return;
  --cooldownTurns;
  Refresh();
}

void SkillSlot::ResetCooldown() {
  cooldownTurns = 0;
  Refresh();
}

bool SkillSlot::CanAfford(int energy) const { return !isEmpty && skill && energy >= skill->energyCost; }

void SkillSlot::SetInteractable(bool value) { button->SetInteractable(value && !isEmpty && !onCooldown); }

// Changes the flag and the tint but not the button, so a press on a skill that costs too much
// still reaches OnClick and gets the no-energy message.
void SkillSlot::SetAffordable(bool value) {
  affordable = value;
  if (iconImage && !isEmpty) iconImage->SetColor(value ? engine::Color::white() : kSkillDimColour);
}

// Has to follow any direct write to cooldownTurns, since onCooldown and the visuals keep their old
// state until it runs.
void SkillSlot::Refresh() {
  onCooldown = cooldownTurns > 0;
  ShowObject(cooldownOverlay, onCooldown);
  cooldownLabel->gameObject()->SetActive(onCooldown);
  if (onCooldown) cooldownLabel->SetText(std::to_string(cooldownTurns));
  button->SetInteractable(!isEmpty && !onCooldown);
}

void SkillSlot::OnClick() {
  if (isEmpty || onCooldown || !skill) return;
  if (!affordable) {
    core::AppOverlay::ShowMessage(kNoEnergyMessage, -1.0f);
    return;
  }
  // Listeners get a copy, so their reference stays valid even if one of them clears or refills
  // this slot during the event.
  const SkillData clicked = *skill;
  Clicked.Invoke(slotIndex, clicked);
}

std::string SkillSlot::TooltipText() const {
  if (!skill) return {};
  auto* asset = engine::Resources::LoadKeyed<core::InfoAsset>(kSkillFolder, skill->skillId);
  // Without a live asset the tooltip still works: the skill id stands in for the name and the
  // description is left out.
  const bool live = engine::IsAlive(asset);
  const std::string& name = live ? asset->displayName : skill->skillId;
  std::string text;
  text += kSkillNameOpening;
  text += name;
  text += kSkillNameClosing;
  text += kSkillTextOpening;
  text += skill->skillText;
  text += kSkillTextClosing;
  text += kSkillLineSeparator;
  text += Pair(kSkillFormatA, kSkillLabelA, skill->valueA);
  text += Pair(kSkillFormatB, kSkillLabelB, skill->valueB);
  text += Pair(kSkillFormatCost, kSkillLabelCost, skill->energyCost);
  text += core::FillPlaceholder(kSkillFormatC, skill->valueC);
  if (skill->costsHp) text += kSkillHpNote;
  if (live && !asset->description.empty()) {
    text += kSkillLineSeparator;
    text += asset->description;
  }
  return text;
}

void SkillSlot::OnPointerEnter(engine::PointerEventData&) {
  if (isEmpty || !skill) return;
  if (core::TooltipManager::Instance) core::TooltipManager::Instance->Show(TooltipText());
}

void SkillSlot::OnPointerExit(engine::PointerEventData&) { HideTooltip(); }

// A slot switched off under the pointer must not leave its tooltip on screen.
void SkillSlot::OnDisable() { HideTooltip(); }

void SkillSlot::HideTooltip() {
  if (core::TooltipManager::Instance && core::TooltipManager::Instance->tooltipRoot)
    core::TooltipManager::Instance->tooltipRoot->SetActive(false);
}

// --- SkillBar ---

void SkillBar::Awake() {
  slots.assign(slotFields.begin(), slotFields.end());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i]) continue;
    // The index is the position in slotFields, and unset fields still count: with field 1 unset,
    // the next slot keeps index 2.
    slots[i]->SetSlotIndex(static_cast<int>(i));
    slots[i]->Clicked.Add(this, &SkillBar::OnSlotClicked);
  }
}

void SkillBar::OnDestroy() {
  for (const engine::Ref<SkillSlot>& slot : slots)
    if (slot) slot->Clicked.Remove(this, &SkillBar::OnSlotClicked);
}

void SkillBar::OnSlotClicked(int slotIndex, const SkillData& skill) {
  // Refresh can enable a slot's button while the bar is switched off, so the bar's own flag is
  // checked again for each click.
  if (interactable) SkillClicked.Invoke(slotIndex, skill);
}

void SkillBar::SetSkills(const std::vector<SkillData>& skills) {
  // Clearing first empties the slots the new list does not reach: 3 skills fill slots 0 to 2 and
  // leave 3 to 7 empty. Skills beyond the last slot are ignored.
  for (const engine::Ref<SkillSlot>& slot : slots)
    if (slot) slot->Clear();
  for (std::size_t i = 0; i < skills.size() && i < slots.size(); ++i)
    if (slots[i]) slots[i]->SetSkill(skills[i], GetIcon(skills[i].skillId));
}

void SkillBar::SetAllInteractable(bool value) {
  interactable = value;
  for (const engine::Ref<SkillSlot>& slot : slots)
    if (slot) slot->SetInteractable(value);
}

void SkillBar::RefreshAffordability(int energy) {
  for (const engine::Ref<SkillSlot>& slot : slots) {
    // Cooling slots are skipped and keep their earlier tint and flag, so affordability has to be
    // refreshed again once a cooldown ends.
    if (!slot || !slot->IsUsable()) continue;
    slot->SetAffordable(slot->CanAfford(energy));
    slot->SetInteractable(interactable);
  }
}

// States are matched to slots by position, not by skill id, so the list must be in the order given
// to SetSkills. Slots past its end keep their count.
void SkillBar::ApplyCooldowns(const std::vector<SkillData>& states) {
  for (std::size_t i = 0; i < states.size() && i < slots.size(); ++i) {
    if (!slots[i] || slots[i]->IsEmpty()) continue;
    slots[i]->cooldownTurns = states[i].cooldown > 0 ? states[i].cooldown : 0;
    slots[i]->Refresh();
  }
}

const SkillData* SkillBar::GetSkill(int index) const {
  if (index < 0 || index >= static_cast<int>(slots.size())) return nullptr;
  const engine::Ref<SkillSlot>& slot = slots[static_cast<std::size_t>(index)];
  if (!slot || !slot->skill) return nullptr;
  return &*slot->skill;
}

void SkillBar::SetCooldownById(std::string_view skillId, int turns) {
  for (const engine::Ref<SkillSlot>& slot : slots)
    if (slot && !slot->IsEmpty() && slot->skill && slot->skill->skillId == skillId) slot->SetCooldown(turns);
}

void SkillBar::TickCooldowns() {
  for (const engine::Ref<SkillSlot>& slot : slots)
    if (slot && !slot->IsEmpty() && slot->IsOnCooldown() && slot->cooldownTurns > 0) slot->TickCooldown();
}

void SkillBar::ResetCooldowns() {
  for (const engine::Ref<SkillSlot>& slot : slots)
    if (slot) slot->ResetCooldown();
}

// Locking leaves the interactable flag alone, so unlocking can bring back the state the bar had
// before.
void SkillBar::SetLocked(bool locked) {
  if (!locked) {
    SetAllInteractable(interactable);
    return;
  }
  for (const engine::Ref<SkillSlot>& slot : slots)
    if (slot) slot->button->SetInteractable(false);
}

engine::Sprite* SkillBar::GetIcon(std::string_view skillId) {
  core::InfoAsset* asset = LoadSkillAsset(skillId);
  return engine::IsAlive(asset) ? asset->icon.get() : nullptr;
}

core::InfoAsset* SkillBar::LoadSkillAsset(std::string_view skillId) {
  // The stored reference is tested as well as the key, so an entry whose asset is gone is loaded
  // again.
  if (auto cached = assetCache.find(skillId); cached != assetCache.end() && cached->second)
    return cached->second.get();
  auto* asset = engine::Resources::LoadKeyed<core::InfoAsset>(assetFolder, skillId);
  if (engine::IsAlive(asset)) {
    assetCache[std::string(skillId)] = asset;
    return asset;
  }
  // A failed load is not cached: the next request for the same id tries again and logs again.
  engine::Debug::LogWarning(std::string(kSkillAssetMissingPrefix) + assetFolder + "/" + std::string(skillId));
  return nullptr;
}

}  // namespace tessivane::battle
