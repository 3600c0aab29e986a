/*
 * Gives buttons their sounds, state visuals and click behaviour. ButtonStateVisuals keeps two
 * flags, pointer inside and pressed, and its pointer handlers show or hide three visuals from
 * them. Its sounds go through the shared AudioManager and are skipped when there is none.
 * ButtonHoverEffect uses its own audio source instead, and needs Init before pointer events
 * because that records the scale it returns to.
 */
#include "tessivane/core/widgets/ButtonWidgets.h"

#include <string>

#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "tessivane/core/system/AudioManager.h"
#include "tessivane/core/widgets/WidgetTexts.h"

namespace tessivane::core {

using namespace engine;

namespace {

constexpr float kHoverSoundGapSeconds = 0.1f;

void Show(const Ref<Component>& visual, bool shown) {
  if (visual) visual->gameObject()->SetActive(shown);
}

void PlayInterface(const Ref<AudioClip>& clip) {
  if (clip && AudioManager::Instance) AudioManager::Instance->PlayInterfaceSound(clip.get());
}

}  // namespace

void ClickSoundPlayer::Play(AudioClip* clip) {
  const bool hasClip = IsAlive(clip);
  Debug::Log(std::string(kClickSoundPrefix) + (hasClip ? clip->name : std::string(kClickSoundNoClip)), this);
  if (!hasClip) return;
  if (AudioManager::Instance && AudioManager::Instance->effectsSource)
    AudioManager::Instance->effectsSource->PlayOneShot(clip, 1.0f);
}

void ButtonStateVisuals::ResetVisuals() {
  Show(normalVisual, true);
  Show(pressedVisual, false);
  Show(hoverVisual, false);
}

void ButtonStateVisuals::OnEnable() {
  ResetVisuals();
  ready = false;
  StartCoroutine(BecomeReady());
}

// Pointer enters are ignored until the frame after enabling, so a button that appears under a
// resting pointer does not light up or sound at once.
Task ButtonStateVisuals::BecomeReady() {
  co_await NextFrame();
  ready = true;
}

// Clears the flags as well: a button disabled while held would otherwise still count as pressed
// when enabled again, and OnPointerEnter would skip the hover visual.
void ButtonStateVisuals::OnDisable() {
  pointerInside = false;
  pressed = false;
  ResetVisuals();
}

void ButtonStateVisuals::OnPointerEnter(PointerEventData&) {
  if (!ready) return;
  pointerInside = true;
  if (pressed) return;
  Show(hoverVisual, true);
  // With a sound at 10.00 s, an enter at 10.05 s is silent and one at 10.15 s sounds again.
  // Unscaled time keeps this working while game time is paused.
  if (hoverClip && Time::unscaledTime() - lastHoverSoundTime > kHoverSoundGapSeconds) {
    lastHoverSoundTime = Time::unscaledTime();
    PlayInterface(hoverClip);
  }
}

void ButtonStateVisuals::OnPointerExit(PointerEventData&) {
  pointerInside = false;
  // Leaving while held changes only the flag; the pressed visual stays until OnPointerUp, which
  // reads the flag to decide whether hover returns.
  if (pressed) return;
  Show(hoverVisual, false);
}

void ButtonStateVisuals::OnPointerDown(PointerEventData&) {
  pressed = true;
  Show(hoverVisual, false);
  Show(normalVisual, false);
  Show(pressedVisual, true);
  PlayInterface(clickClip);
}

void ButtonStateVisuals::OnPointerUp(PointerEventData&) {
  pressed = false;
  ResetVisuals();
  if (pointerInside) Show(hoverVisual, true);
}

void ButtonHoverEffect::Init(Graphic* graphic, AudioSource* source, std::function<void()> action) {
  targetGraphic = graphic;
  audioSource = source;
  clickAction = std::move(action);
  baseScale = transform()->localScale();
}

void ButtonHoverEffect::OnPointerEnter(PointerEventData&) {
  if (targetGraphic) targetGraphic->SetColor(Color(0.0f, 1.0f, 1.0f, 1.0f));
  // Scales from the recorded base, not the current scale, so repeated enters do not add up.
  transform()->SetLocalScale(baseScale * 1.1f);
  if (audioSource) audioSource->Play();
}

void ButtonHoverEffect::OnPointerExit(PointerEventData&) {
  if (targetGraphic) targetGraphic->SetColor(Color::white());
  transform()->SetLocalScale(baseScale);
}

void ButtonHoverEffect::OnPointerClick(PointerEventData&) {
  if (clickAction) clickAction();
}

void ObjectToggleButton::Start() {
  if (button) button->onClick.AddListener(this, &ObjectToggleButton::Toggle);
}

void ObjectToggleButton::Toggle() {
  if (target) target->SetActive(!target->activeSelf());
}

}  // namespace tessivane::core
