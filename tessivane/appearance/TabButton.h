#pragma once
// TabButton: a three-look tab (normal, hover, selected) of the customisation screen, with a click
// event. Exactly one of the looks that exist is active after every refresh. Pointer notifications
// come from the UI event system, so the tab needs a graphic that takes rays on its object.
//
// The initial refresh runs at Start, so looks and `selected` set by a builder after the tab was
// added still count.

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace tessivane::appearance {

class TabButton : public engine::MonoBehaviour,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerExitHandler,
                  public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::GameObject> normalObject;
  engine::Ref<engine::GameObject> hoverObject;
  engine::Ref<engine::GameObject> selectedObject;
  // Invoked on a pointer click; listeners run in the order added.
  engine::UIEvent<> Clicked;
  bool selected = false;

  void Start() override;

  // Selected look when selected; otherwise the hover look while hovered, else the normal one.
  void Refresh(bool hovered);
  void SetSelected(bool value);

  // A selected tab keeps its look while the pointer comes and goes.
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace tessivane::appearance
