#pragma once
// MaterialEffect: a pointer-driven pulse for interface elements. At start it gives its target graphic
// a material of its own, made from the effect shader; hovering, pressing and releasing choose a
// target (scale, amount) pair, and every frame the current pair moves toward it: the element's
// rectangle is scaled by the current scale and the material receives the current amount. The switch
// property turns the effect on while the pointer is over the element.

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace tessivane::core {

inline constexpr std::string_view kMaterialEffectDefaultColour = "#FFD54A";

class MaterialEffect : public engine::MonoBehaviour,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::Graphic> targetGraphic;
  std::string colourText{kMaterialEffectDefaultColour};
  float hoverScale = 1.06f;
  float hoverAmount = 4.0f;
  float pressedScale = 1.0f;
  float pressedAmount = 2.0f;
  float normalScale = 1.0f;
  float normalAmount = 0.0f;
  // Each frame the values cover frame time × speed of their remaining distance (at most all of it).
  float speed = 12.0f;
  engine::Ref<engine::AudioClip> hoverClip;
  engine::Ref<engine::AudioClip> clickClip;
  // Owned: made at start, destroyed with the component.
  engine::Ref<engine::Material> material;
  engine::Ref<engine::RectTransform> rect;
  float targetScale = 1.0f;
  float targetAmount = 0.0f;
  float currentScale = 1.0f;
  float currentAmount = 0.0f;
  bool hovered = false;

  static int ColourProperty();
  static int AmountProperty();
  static int SwitchProperty();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnPointerEnter(engine::PointerEventData&) override;
  void OnPointerExit(engine::PointerEventData&) override;
  void OnPointerDown(engine::PointerEventData&) override;
  void OnPointerUp(engine::PointerEventData&) override;
  void OnPointerClick(engine::PointerEventData&) override;

  // Both do nothing before start or without a material.
  void Activate(float amount);
  void Deactivate();
  // An unreadable text leaves the material's colour as it was.
  void SetColourText(std::string_view text);

 private:
  void SetTarget(float scale, float amount);
  void ApplyValues();
  void PlayClip(const engine::Ref<engine::AudioClip>& clip);
};

}  // namespace tessivane::core
