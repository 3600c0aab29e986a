#pragma once
// A tooltip manager wired the way the services scene wires it: a canvas (its own unless one is
// given), a panel that lets the pointer through to what lies beneath it (it follows the pointer), and
// a label. The panel starts hidden.

#include <string>

#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/core/interface/TooltipManager.h"

namespace testing_support {

inline tessivane::core::TooltipManager* MakeTooltipManager(engine::Transform* parent = nullptr,
                                                           engine::Canvas* canvas = nullptr,
                                                           const std::string& name = "Tooltip") {
  using namespace engine;
  GameObject* object = GameObject::Create(name, parent);
  object->SetActive(false);
  object->AddComponent<RectTransform>();
  if (canvas == nullptr) canvas = object->AddComponent<Canvas>();
  GameObject* panel = GameObject::Create("Panel", object->transform());
  panel->AddComponent<RectTransform>();
  panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  auto* manager = object->AddComponent<tessivane::core::TooltipManager>();
  manager->tooltipRoot = panel;
  manager->tooltipLabel = GameObject::Create("Label", panel->transform())->AddComponent<CanvasRichText>();
  manager->canvas = canvas;
  object->SetActive(true);
  panel->SetActive(false);
  return manager;
}

}  // namespace testing_support
