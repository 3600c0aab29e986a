/*
 * Declares a slot that owns one skill's state and a bar that owns the order of the slots and the
 * turn-wide switch. The slot decides whether a press counts for its skill, the bar whether presses
 * count at all. The bar also writes a slot's public fields directly, so changes to them have to
 * keep both classes in step.
 */
#pragma once
// SkillSlot: one skill button of the battle screen: icon, cost-dimmed colour, cooldown overlay and
// count, tooltip, and a click event for a usable, affordable skill. SkillBar: the eight slots, filled
// from the player's skills, switched on and off with the player's turn, forwarding slot clicks.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "tessivane/battle/BattleRecords.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/core/data/InfoAsset.h"

namespace tessivane::battle {

class SkillSlot : public engine::MonoBehaviour,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerExitHandler {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Image> cooldownOverlay;
  engine::Ref<engine::RichText> cooldownLabel;
  engine::Ref<engine::Sprite> emptySprite;
  engine::Color emptyColour{0.3f, 0.3f, 0.3f, 0.5f};
  // Holds a value exactly while isEmpty is false; SetSkill and Clear change the two together.
  std::optional<SkillData> skill;
  int slotIndex = 0;
  bool isEmpty = true;
  // Derived from cooldownTurns by Refresh, so it should not be set on its own.
  bool onCooldown = false;
  int cooldownTurns = 0;
  // Meant for the last energy check, not for the button: a slot can be enabled and unaffordable at
  // once.
  bool affordable = true;
  engine::Event<int, const SkillData&> Clicked;

  int SlotIndex() const { return slotIndex; }
  void SetSlotIndex(int value) { slotIndex = value; }
  const std::optional<SkillData>& Skill() const { return skill; }
  bool IsEmpty() const { return isEmpty; }
  bool IsOnCooldown() const { return onCooldown; }
  // Leaves out cost, which CanAfford answers separately.
  bool IsUsable() const { return !isEmpty && !onCooldown; }

  void Start() override;
  void OnDestroy() override;
  void SetSkill(const SkillData& value, engine::Sprite* icon);
  void Clear();
  void SetCooldown(int turns);
  void TickCooldown();
  void ResetCooldown();
  bool CanAfford(int energy) const;
  void SetInteractable(bool value);
  void SetAffordable(bool value);
  void Refresh();
  void OnClick();
  std::string TooltipText() const;

  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnDisable() override;

 private:
  void HideTooltip();
};

class SkillBar : public engine::MonoBehaviour {
 public:
  static constexpr int kSlots = 8;
  std::array<engine::Ref<SkillSlot>, kSlots> slotFields;  // slot1 .. slot8
  std::string assetFolder{kSkillFolder};
  // Filled from slotFields in Awake; entries may be null, so each loop tests them.
  std::vector<engine::Ref<SkillSlot>> slots;
  // The transparent comparator lets a string_view be looked up without building a string. Keys are
  // bare skill ids without the folder, so assetFolder has to be set before the first load.
  std::map<std::string, engine::Ref<core::InfoAsset>, std::less<>> assetCache;
  engine::Event<int, const SkillData&> SkillClicked;
  // The last value given to SetAllInteractable; SetLocked reads it but does not change it.
  bool interactable = true;

  void Awake() override;
  void OnDestroy() override;
  void OnSlotClicked(int slotIndex, const SkillData& skill);
  void SetSkills(const std::vector<SkillData>& skills);
  void SetAllInteractable(bool value);
  void RefreshAffordability(int energy);
  void ApplyCooldowns(const std::vector<SkillData>& states);
  // The pointer leads into the slot's own skill and must not be kept across SetSkills, which
  // clears the slots. An index out of range, an unset slot or an empty one gives null.
  const SkillData* GetSkill(int index) const;
  void SetCooldownById(std::string_view skillId, int turns);
  void TickCooldowns();
  void ResetCooldowns();
  void SetLocked(bool locked);
  engine::Sprite* GetIcon(std::string_view skillId);
  core::InfoAsset* LoadSkillAsset(std::string_view skillId);
};

}  // namespace tessivane::battle
