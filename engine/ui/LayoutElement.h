#pragma once
// Layout: the interfaces of the auto-layout system and LayoutElement, the component that states an
// object's sizes to a layout group. Values below 0 mean "not set"; among the components of an object
// the highest layoutPriority that sets a value wins (LayoutUtility).

#include "engine/text/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// Something with sizes for a layout: groups, images and texts compute them, LayoutElement states them.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1.0f; }
  virtual float preferredWidth() const { return -1.0f; }
  virtual float flexibleWidth() const { return -1.0f; }
  virtual float minHeight() const { return -1.0f; }
  virtual float preferredHeight() const { return -1.0f; }
  virtual float flexibleHeight() const { return -1.0f; }
  virtual int layoutPriority() const { return 0; }
};

// Sets sizes: of its children (a group) or of its own rectangle (a self controller).
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};
class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

class RectTransform;

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool ignoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool value) { Change(ignoreLayout_, value); }
  float minWidth() const override { return minWidth_; }
  void SetMinWidth(float value) { Change(minWidth_, value); }
  float minHeight() const override { return minHeight_; }
  void SetMinHeight(float value) { Change(minHeight_, value); }
  float preferredWidth() const override { return preferredWidth_; }
  void SetPreferredWidth(float value) { Change(preferredWidth_, value); }
  float preferredHeight() const override { return preferredHeight_; }
  void SetPreferredHeight(float value) { Change(preferredHeight_, value); }
  float flexibleWidth() const override { return flexibleWidth_; }
  void SetFlexibleWidth(float value) { Change(flexibleWidth_, value); }
  float flexibleHeight() const override { return flexibleHeight_; }
  void SetFlexibleHeight(float value) { Change(flexibleHeight_, value); }
  int layoutPriority() const override { return layoutPriority_; }
  void SetLayoutPriority(int value) { Change(layoutPriority_, value); }

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

 private:
  template <class T>
  void Change(T& field, T value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }
  void SetDirty();

  bool ignoreLayout_ = false;
  float minWidth_ = -1.0f, minHeight_ = -1.0f;
  float preferredWidth_ = -1.0f, preferredHeight_ = -1.0f;
  float flexibleWidth_ = -1.0f, flexibleHeight_ = -1.0f;
  int layoutPriority_ = 1;
};

// Sizes of a rectangle as its layout elements state them (0 when none does).
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
  static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
  static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
  static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
  static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
  static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }
};

}  // namespace engine
