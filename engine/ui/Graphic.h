#pragma once
// Graphic: the base of everything a canvas draws (images, texts, labels). It has a colour, takes part
// in pointer rays when raycastTarget is set, and carries a second colour, the tint, that selectables
// set for their states on top of the graphic's own colour (so a button's hover tint never changes
// the colour a script gave its image). Nothing is rendered: the tint changes at once.

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class RectTransform;

class Graphic : public UIBehaviour {
 public:
  Color color() const noexcept { return color_; }
  virtual void SetColor(Color value) { color_ = value; }
  bool raycastTarget = true;
  // The material the graphic draws with; none draws with the default UI material. Scripts that
  // give a graphic a material of their own own it.
  Ref<Material> material;

  // The nearest enabled canvas on this object or above it.
  Canvas* canvas() const;
  RectTransform* rectTransform() const;

  Color tintColor() const noexcept { return tint_; }
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

  // Whether the raycast filters on this object and above it (alpha hit tests, groups that do not
  // block) let a pointer at `screenPoint` hit this graphic. Hit-testing the rectangle is the caller's.
  virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

  // Marks the layout this graphic sits in for a rebuild (its preferred size changed).
  void SetLayoutDirty();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
};

namespace detail {
// Whether the raycast filters on `target`'s object and above it let a pointer at `screenPoint` through:
// each filter up to the first canvas that sorts on its own, groups until one ignores its parents.
bool PassesRaycastFilters(const Component* target, Vector2 screenPoint, const Camera* eventCamera);
}  // namespace detail

}  // namespace engine
