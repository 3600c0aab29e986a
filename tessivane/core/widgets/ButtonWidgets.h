#pragma once
// Small widgets of buttons: ClickSoundPlayer plays a clip through the audio manager's effects source;
// ButtonStateVisuals switches a button's normal, hover and pressed looks and plays its sounds;
// ButtonHoverEffect tints and enlarges an element under the pointer; ObjectToggleButton shows and
// hides an object from a button. Sounds need a live audio manager; without one nothing plays.

#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Coroutine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace tessivane::core {

class ClickSoundPlayer : public engine::MonoBehaviour {
 public:
  // Logs the clip's name, then plays it once on the audio manager's effects source.
  void Play(engine::AudioClip* clip);

  ENGINE_MESSAGES(ClickSoundPlayer, MonoBehaviour, ENGINE_MESSAGE(Play))
};

class ButtonStateVisuals : public engine::MonoBehaviour,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
 public:
  // Each look is shown and hidden through its game object.
  engine::Ref<engine::Component> normalVisual;
  engine::Ref<engine::Component> hoverVisual;
  engine::Ref<engine::Component> pressedVisual;
  engine::Ref<engine::AudioClip> hoverClip;
  engine::Ref<engine::AudioClip> clickClip;
  bool pointerInside = false;
  bool pressed = false;
  // False from enabling until a frame later: pointer entries in that frame are ignored.
  bool ready = false;
  float lastHoverSoundTime = 0.0f;  // unscaled time

  void Awake() override { ResetVisuals(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerEnter(engine::PointerEventData&) override;
  void OnPointerExit(engine::PointerEventData&) override;
  void OnPointerDown(engine::PointerEventData&) override;
  void OnPointerUp(engine::PointerEventData&) override;

 private:
  void ResetVisuals();
  engine::Task BecomeReady();
};

class ButtonHoverEffect : public engine::MonoBehaviour,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler,
                          public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::Graphic> targetGraphic;
  engine::Ref<engine::AudioSource> audioSource;
  std::function<void()> clickAction;
  engine::Vector3 baseScale = engine::Vector3::one();

  // Stores the three and records the object's current scale as the one to grow from.
  void Init(engine::Graphic* graphic, engine::AudioSource* source, std::function<void()> action);

  void OnPointerEnter(engine::PointerEventData&) override;
  void OnPointerExit(engine::PointerEventData&) override;
  void OnPointerClick(engine::PointerEventData&) override;
};

class ObjectToggleButton : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Button> button;

  void Start() override;
  void Toggle();

  ENGINE_MESSAGES(ObjectToggleButton, MonoBehaviour, ENGINE_MESSAGE(Toggle))
};

}  // namespace tessivane::core
