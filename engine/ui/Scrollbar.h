#pragma once
// Scrollbar: a value from 0 to 1 (in numberOfSteps steps when above 1) and the handle's size as a
// fraction of the track. onValueChanged reports each change of the value, also from code;
// SetValueWithoutNotify does not. Dragging the handle or pressing the track sets the value.

#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UIEvent<float> onValueChanged;
  Ref<RectTransform> handleRect;

  float value() const noexcept { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float size() const noexcept { return size_; }
  void SetSize(float value);
  int numberOfSteps() const noexcept { return numberOfSteps_; }
  void SetNumberOfSteps(int value);
  Direction direction() const noexcept { return direction_; }
  void SetDirection(Direction value);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }

 private:
  void Set(float value, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& eventData);
  int axis() const;
  bool reversed() const;

  float value_ = 0.0f;
  float size_ = 0.2f;
  int numberOfSteps_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Vector2 dragOffset_;
};

}  // namespace engine
