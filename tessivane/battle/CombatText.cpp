/*
 * Turns an amount, a kind or a word into a coloured label and moves it upwards until its time is
 * up. The wording methods pick a format and a colour, then pass through Show, which restarts
 * FloatRoutine. That coroutine moves the text frame by frame and at its end hands it to
 * CombatTextManager::Release, which calls back into StopAndReset. Awake has to run before the
 * first text is shown, since it fills the palette the wording methods read.
 */
#include "tessivane/battle/CombatText.h"

#include <string>

#include "engine/math/ColorUtility.h"
#include "engine/math/Mathf.h"
#include "engine/platform/TextCase.h"
#include "engine/runtime/Time.h"
#include "tessivane/battle/CombatTextManager.h"
#include "tessivane/core/TextFormat.h"

namespace tessivane::battle {

namespace {

std::string Fill(std::string_view format, int value) { return core::FillPlaceholder(format, value); }

std::string Fill(std::string_view format, std::string_view text, int value) {
  const std::string number = std::to_string(value);
  return core::FillPlaceholders(format, {text, number});
}

std::string Fill(std::string_view format, std::string_view text, int first, int second) {
  const std::string a = std::to_string(first);
  const std::string b = std::to_string(second);
  return core::FillPlaceholders(format, {text, a, b});
}

}  // namespace

CombatText::CombatText() {
  for (int i = 0; i < kPaletteSize; ++i) paletteHtml[i] = std::string(kCombatPalette[i]);
}

void CombatText::Awake() {
  for (int i = 0; i < kPaletteSize; ++i) palette[i] = ParseColour(paletteHtml[i]);
}

engine::Color CombatText::ParseColour(std::string_view html) {
  engine::Color colour;
  // A string that does not parse yields white, so one bad entry does not stop the rest of the
  // palette from loading.
  if (!engine::ColorUtility::TryParseHtmlString(html, colour)) return engine::Color::white();
  return colour;
}

engine::Color CombatText::GetKindColour(std::string_view kind) const {
  // Only the argument is lower-cased, so an entry of kKindColours has to be stored in lower case
  // to be found.
  const std::string lower = engine::TextCase::ToLower(kind);
  for (const KindColour& entry : kKindColours) {
    if (entry.kind != lower) continue;
    // An index of 0 or more points into the parsed palette; a negative one means the entry brings
    // its own html, parsed on each call.
    return entry.paletteIndex >= 0 ? palette[entry.paletteIndex] : ParseColour(entry.html);
  }
  return palette[0];
}

void CombatText::ShowDamage(int amount) {
  // Set before Show, because FloatRoutine reads the mode when it starts; false selects the motion
  // that also scales.
  compactMotion = false;
  Show(Fill(kDamageFormat, amount), palette[0]);
}

void CombatText::ShowCriticalDamage(int amount) {
  compactMotion = false;
  Show(Fill(kCriticalFormat, amount), palette[1]);
}

void CombatText::ShowMiss() {
  compactMotion = true;
  Show(kMissWord, palette[0]);
}

void CombatText::ShowAmountA(int amount) {
  compactMotion = true;
  Show(Fill(kAmountAFormat, amount), palette[2]);
}

void CombatText::ShowAmountB(int amount) {
  compactMotion = true;
  Show(Fill(kAmountBFormat, amount), palette[3]);
}

void CombatText::ShowKindAmount(std::string_view kind, int amount) {
  compactMotion = true;
  Show(Fill(kKindAmountFormat, kind, amount), GetKindColour(kind));
}

void CombatText::ShowHeal(int amount) {
  compactMotion = true;
  Show(Fill(kHealFormat, amount), palette[4]);
}

void CombatText::ShowEnergy(int amount) {
  compactMotion = true;
  Show(Fill(kEnergyFormat, amount), palette[5]);
}

void CombatText::ShowCountOrWord(int count) {
  compactMotion = true;
  // Zero and negative counts show the fixed word instead of a number.
  Show(count > 0 ? Fill(kCountFormat, count) : std::string(kCountWord), palette[6]);
}

void CombatText::ShowHealAlt(int amount) {
  compactMotion = true;
  Show(Fill(kHealAltFormat, amount), palette[4]);
}

void CombatText::ShowKindAmountExtra(std::string_view kind, int amount, int extra) {
  compactMotion = true;
  // An extra of 0 or less is left out by switching to the shorter format; the colour follows the
  // kind either way.
  Show(extra > 0 ? Fill(kKindAmountExtraFormat, kind, amount, extra) : Fill(kKindAmountFormat, kind, amount),
       GetKindColour(kind));
}

void CombatText::ShowKindAmountExtraAlt(std::string_view kind, int amount, int extra) {
  ShowKindAmountExtra(kind, amount, extra);
}

void CombatText::ShowKindCount(std::string_view kind, int count) {
  compactMotion = true;
  Show(count > 0 ? Fill(kKindCountFormat, kind, count) : std::string(kind), GetKindColour(kind));
}

void CombatText::ShowKindCountAlt(std::string_view kind, int count) { ShowKindCount(kind, count); }

void CombatText::ShowWord(std::string_view word) {
  compactMotion = true;
  Show(std::string(word) + std::string(kStatusWordSuffix), palette[4]);
}

void CombatText::ShowColoured(std::string_view text, engine::Color colour) { Show(text, colour); }

void CombatText::Show(std::string_view text, engine::Color colour) {
  // A text shown again in mid-flight drops its old routine, or two would move it at once. The new
  // one starts from wherever the text then stands.
  if (floatRoutine) StopCoroutine(floatRoutine);
  playing = true;
  label->SetText(text);
  label->SetColor(colour);
  transform()->SetLocalScale(engine::Vector3::one() * startScale);
  if (canvasGroup) canvasGroup->alpha = 1.0f;
  floatRoutine = StartCoroutine(FloatRoutine());
}

engine::Task CombatText::FloatRoutine() {
  const engine::Vector3 origin = transform()->position();
  const bool compact = compactMotion;
  const float total = compact ? compactDuration : duration;
  const float rise = compact ? compactRise : riseDistance;
  float elapsed = 0.0f;
  while (elapsed < total) {
    elapsed += engine::Time::deltaTime();
    // The last step can overshoot total; clamping ends the text exactly at its full rise.
    const float t = engine::Mathf::Clamp01(elapsed / total);
    // With the default values, an elapsed time of 0.75 of 1.5 gives t = 0.5, so full motion shows
    // scale 1.5 at height 0.75. Compact motion keeps one scale throughout.
    const float scale = compact ? kCompactTextScale : startScale + (endScale - startScale) * t;
    transform()->SetLocalScale(engine::Vector3::one() * scale);
    transform()->SetPosition(origin + engine::Vector3::up() * (t * rise));
    if (canvasGroup) canvasGroup->alpha = 1.0f;
    co_await engine::NextFrame();
  }
  playing = false;
  // Cleared before Release, because StopAndReset would otherwise stop the very coroutine that is
  // calling it.
  floatRoutine = engine::Coroutine();
  if (CombatTextManager::Instance) CombatTextManager::Instance->Release(this);
}

// Leaves the position as it is; Spawn sets a new one on reuse.
void CombatText::StopAndReset() {
  if (floatRoutine) StopCoroutine(floatRoutine);
  floatRoutine = engine::Coroutine();
  playing = false;
  transform()->SetLocalScale(engine::Vector3::one() * startScale);
  if (canvasGroup) canvasGroup->alpha = 1.0f;
}

}  // namespace tessivane::battle
