/*
 * Declares the component behind one pooled text, with its two kinds of motion. Full motion takes
 * its time, rise and scales from the instance fields, while compact motion uses the shared
 * constants and a fixed scale. The Show methods start a flight, and either the end of FloatRoutine
 * or StopAndReset clears the playing flag.
 */
#pragma once
// CombatText: one floating number or word over a battle unit: coloured from an eleven-colour palette,
// it rises for a fixed time (damage also grows) and then goes back to the manager's pool.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/text/RichText.h"
#include "engine/ui/CanvasGroup.h"
#include "tessivane/battle/ScreenConstants.h"

namespace tessivane::battle {

class CombatText : public engine::MonoBehaviour {
 public:
  static constexpr int kPaletteSize = 11;
  // Shared by every text.
  static constexpr float compactDuration = 1.5f;
  static constexpr float compactRise = 1.5f;

  engine::Ref<engine::RichText> label;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  // duration, riseDistance and endScale shape full motion only; startScale is also what Show and
  // StopAndReset set in either mode.
  float duration = 1.5f;
  float riseDistance = 1.5f;
  float startScale = 1.0f;
  float endScale = 2.0f;
  // Source strings for palette, index by index. Awake parses them once, so a later change here
  // does not reach the colours.
  std::array<std::string, kPaletteSize> paletteHtml;
  std::array<engine::Color, kPaletteSize> palette;
  bool compactMotion = false;
  bool playing = false;
  // Empty while no flight runs; Show and StopAndReset test it before stopping anything.
  engine::Coroutine floatRoutine;

  CombatText();
  void Awake() override;

  void ShowDamage(int amount);
  void ShowCriticalDamage(int amount);
  void ShowMiss();
  void ShowAmountA(int amount);
  void ShowAmountB(int amount);
  void ShowKindAmount(std::string_view kind, int amount);
  void ShowHeal(int amount);
  void ShowEnergy(int amount);
  void ShowCountOrWord(int count);
  void ShowHealAlt(int amount);
  void ShowKindAmountExtra(std::string_view kind, int amount, int extra);
  void ShowKindAmountExtraAlt(std::string_view kind, int amount, int extra);
  void ShowKindCount(std::string_view kind, int count);
  void ShowKindCountAlt(std::string_view kind, int count);
  void ShowWord(std::string_view word);
  void ShowColoured(std::string_view text, engine::Color colour);
  void Show(std::string_view text, engine::Color colour);

  engine::Color GetKindColour(std::string_view kind) const;
  static engine::Color ParseColour(std::string_view html);
  void StopAndReset();
  bool IsPlaying() const { return playing; }

 private:
  engine::Task FloatRoutine();
};

}  // namespace tessivane::battle
