#pragma once
// TooltipManager: the one persistent tooltip. Show sets its label and shows its panel, which then
// follows the pointer at `offset` canvas units; Hide hides it, and so does the unloading of a scene,
// which may have taken the hovered object (and its hover end) with it. Callers reach it through
// Instance and do nothing when it is unset.
//
// The panel stays on the canvas: where it would run off the bottom it stands above the pointer, and
// it is pushed in from the other edges. A label that stretches with the panel's height makes the
// panel as tall as its text (with the label's margins).

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Scene.h"
#include "engine/text/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tessivane::core {

class TooltipManager : public engine::MonoBehaviour {
 public:
  static inline engine::Ref<TooltipManager> Instance;

  // Set in the scene; without the root or the canvas the tooltip logs an error and stays inert.
  engine::Ref<engine::GameObject> tooltipRoot;
  engine::Ref<engine::RichText> tooltipLabel;
  engine::Vector2 offset{15.0f, -15.0f};
  engine::Ref<engine::Canvas> canvas;
  // Taken from the root and the canvas when waking.
  engine::Ref<engine::RectTransform> tooltipRect;
  engine::Ref<engine::RectTransform> canvasRect;

  void Awake() override;
  void OnDestroy() override;
  // Keeps the shown panel at the pointer.
  void Update() override;
  // A second Show while shown only replaces the text; the next frame places the panel.
  void Show(std::string_view text);
  void Hide();

 private:
  void FitToText();
  void OnSceneUnloaded(engine::Scene* scene);
  bool listening_ = false;
};

}  // namespace tessivane::core
