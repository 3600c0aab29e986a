#pragma once
// The battle's unit gauges: UnitStatusBars (the player's health with its trailing bar, energy, name,
// level and status badge), SmoothGauge (an enemy's or ally's panel whose bar glides to the health)
// and TooltipIcon (a reward icon that shows its item's title and description while pointed at).
// Every setter clamps to 0 .. maximum; the bars glide in the per-frame update.

#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/MouseEvents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/RichText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tessivane/battle/BattleRecords.h"
#include "tessivane/core/data/InfoAsset.h"

namespace tessivane::battle {

class UnitStatusBars : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Slider> hpTrailSlider;
  engine::Ref<engine::Slider> hpSlider;
  engine::Ref<engine::RichText> hpLabel;
  engine::Ref<engine::Slider> energySlider;
  engine::Ref<engine::RichText> energyLabel;
  engine::Ref<engine::RichText> nameLabel;
  engine::Ref<engine::RichText> levelLabel;
  engine::Ref<engine::Image> statusBadge;
  float trailSpeed = 5.0f;
  float energySpeed = 8.0f;
  int maxHp = 0, maxEnergy = 0;
  int hp = 0, energy = 0;
  float hpShown = 0.0f;
  float hpTrail = 0.0f;
  float energyShown = 0.0f;
  bool ready = false;

  void Setup(const PlayerUnitData& player);
  void SetHp(int value);
  void SetHpImmediate(int value);
  void SetEnergy(int value);
  void SetEnergyValue(int value);
  float HpFraction() const;
  float EnergyFraction() const;
  void RefreshHpText();
  void RefreshEnergyText();
  void RefreshStatusBadge();
  void Update() override;
};

class SmoothGauge : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::RichText> nameLabel;
  engine::Ref<engine::RichText> levelLabel;
  float speed = 5.0f;
  int max = 0;
  int current = 0;
  float shown = 0.0f;
  int slotIndex = 0;
  std::string unitId;
  bool isShown = false;

  void Setup(const EnemyUnitData& unit);
  void Hide();
  void SetValue(int value);
  void SetValueImmediate(int value);
  void SetEmpty();
  float Fraction() const;
  const std::string& UnitId() const { return unitId; }
  bool IsShown() const { return isShown; }
  bool IsAlive() const { return current > 0; }
  void Update() override;

 private:
  int Clamp(int value) const;
};

class TooltipIcon : public engine::MonoBehaviour, public engine::MouseHandler {
 public:
  engine::Ref<engine::SpriteRenderer> iconRenderer;
  std::string description;

  void Setup(std::string_view itemKey);
  static std::string BuildDescription(const core::InfoAsset& asset);
  void OnMouseEnter() override;
  void OnMouseExit() override;
};

}  // namespace tessivane::battle
