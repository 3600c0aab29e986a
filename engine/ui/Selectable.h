#pragma once
// Selectable: the base of the controls a player can use (buttons, toggles, sliders, fields). It tracks
// its state (normal, highlighted under the pointer, pressed, selected, disabled), shows it through its
// transition (a colour tint of targetGraphic, or a sprite swap of its image; Animation shows nothing,
// as there is no animator to play state clips), and can be selected and navigated to
// with the keyboard: explicitly, or automatically towards the nearest selectable in that direction.
// A selectable is interactable when its own flag and every CanvasGroup above it allow it.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;
class Image;
class Selectable;
class Sprite;

struct ColorBlock {
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
};

struct SpriteState {
  Ref<Sprite> highlightedSprite;
  Ref<Sprite> pressedSprite;
  Ref<Sprite> selectedSprite;
  Ref<Sprite> disabledSprite;
};

struct Navigation {
  enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
  Mode mode = Mode::Automatic;
  Ref<Selectable> selectOnUp;
  Ref<Selectable> selectOnDown;
  Ref<Selectable> selectOnLeft;
  Ref<Selectable> selectOnRight;
};

class Selectable : public UIBehaviour,
                   public IMoveHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap, Animation };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable() const noexcept { return interactable_; }
  // Turning it off also gives up the selection.
  void SetInteractable(bool value);
  bool IsInteractable() const;

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  Navigation navigation;
  Ref<Graphic> targetGraphic;
  // targetGraphic when it is an Image.
  Image* image() const;

  SelectionState currentSelectionState() const;
  bool IsHighlighted() const { return isPointerInside_; }
  bool IsPressed() const { return isPointerDown_ && isPointerInside_; }

  virtual void Select();
  Selectable* FindSelectable(Vector3 direction) const;
  virtual Selectable* FindSelectableOnLeft() const;
  virtual Selectable* FindSelectableOnRight() const;
  virtual Selectable* FindSelectableOnUp() const;
  virtual Selectable* FindSelectableOnDown() const;
  // The enabled selectables on active objects.
  static std::vector<Selectable*> allSelectables();

  void OnMove(AxisEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Shows a state through the transition (instant: no fade; the headless player fades instantly anyway).
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransition();
  bool hasSelection() const { return hasSelection_; }
  // After interactable changed (and the selection was given up when it went off).
  virtual void OnInteractableChanged() {}

 private:
  void Navigate(AxisEventData& eventData, Selectable* target);

  bool interactable_ = true;
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  bool hasSelection_ = false;
};

}  // namespace engine
