#pragma once
// TintSwatchPicker: a row of colour swatch buttons. A click tints the preview rig's skin with the
// swatch's Image colour and reports the colour's HTML text to the scene's selection panel.
//
// Edge cases:
// - Start wires the swatches, once.
// - A swatch without an Image has no colour: a click on it is logged as a warning and changes
//   nothing, and as the first swatch it gives no starting colour. Unset swatches are skipped.

#include <optional>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/screens/shared/SelectionPanelBase.h"

namespace tessivane::appearance {

class TintSwatchPicker : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<engine::Button>> swatches;
  engine::Ref<lists::SelectionPanelBase> selectionPanel;
  engine::Ref<CharacterRig> rig;

  void Start() override { WireSwatches(); }
  // Finds the selection panel, adds each swatch's listener, then applies and reports the first colour.
  void WireSwatches();
  // Takes the preview and tints it with the first swatch's colour; the panel is not told.
  void SetRig(CharacterRig* newRig);
  void ApplyColour(engine::Color colour);
  void OnSwatchClicked(engine::Button* swatch);

  // The swatch's Image colour; none (with a warning) for a swatch without one.
  std::optional<engine::Color> SwatchColour(engine::Button* swatch) const;

 private:
  void Report(engine::Color colour);
  // The first swatch when it exists.
  engine::Button* FirstSwatch() const;
};

}  // namespace tessivane::appearance
