#pragma once
// Slider: a value between minValue and maxValue (whole numbers when wholeNumbers), clamped whenever it
// is set. onValueChanged reports each change, also when code sets the value or the bounds move it;
// SetValueWithoutNotify does not. The fill and handle rectangles follow the value; pressing or
// dragging on the slider sets it from the pointer.

#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UIEvent<float> onValueChanged;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  float minValue() const noexcept { return minValue_; }
  void SetMinValue(float value);
  float maxValue() const noexcept { return maxValue_; }
  void SetMaxValue(float value);
  bool wholeNumbers() const noexcept { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  Direction direction() const noexcept { return direction_; }
  void SetDirection(Direction value);

  float value() const noexcept { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float value);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }
  void OnMove(AxisEventData& eventData) override;
  Selectable* FindSelectableOnLeft() const override;
  Selectable* FindSelectableOnRight() const override;
  Selectable* FindSelectableOnUp() const override;
  Selectable* FindSelectableOnDown() const override;

 private:
  float Clamp(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);
  int axis() const;
  bool reversed() const;
  float step() const;

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  float value_ = 0.0f;
};

}  // namespace engine
