#pragma once
// ToggleWidget: a tab-like button with normal, hover and selected state objects, a key and a click
// callback. The category items screen sets its tabs up with it and selects one at a time (deselect
// all, then select the chosen one). While selected the pointer changes nothing.

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace tessivane::panels {

class ToggleWidget : public engine::MonoBehaviour,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler {
 public:
  using ClickHandler = std::function<void(const std::string& key, ToggleWidget* widget)>;

  engine::Ref<engine::GameObject> normalState;
  engine::Ref<engine::GameObject> hoverState;
  engine::Ref<engine::GameObject> selectedState;
  std::string key;
  ClickHandler clicked;
  bool isSelected = false;

  // Stores the key and the callback, listens to the button on the same object and shows the normal
  // state. A second call replaces the first (the button is listened to once).
  void Setup(std::string tabKey, ClickHandler callback);
  void Select();
  void Deselect();
  void OnClick();
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;

  ENGINE_MESSAGES(ToggleWidget, engine::MonoBehaviour, ENGINE_MESSAGE(Select), ENGINE_MESSAGE(Deselect),
                  ENGINE_MESSAGE(OnClick))

 private:
  void ShowStates(bool normal, bool hover, bool selected);
};

}  // namespace tessivane::panels
