/*
 * Turns swatch clicks into a rig tint and a colour text on the selection panel. Clicks and the
 * starting colour both read the swatch's Image through SwatchColour, then go to ApplyColour and
 * Report. The rig and the panel are each optional, so one can be served without the other.
 */
#include "tessivane/appearance/TintSwatchPicker.h"

#include <string_view>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/ui/Image.h"
#include "tessivane/appearance/LookCatalog.h"

namespace tessivane::appearance {

namespace {

constexpr std::string_view kSwatchNoImageText = "TintSwatchPicker: a swatch has no image and is ignored";

}  // namespace

// Looks at the front entry alone: when it is unset there is no starting colour, even if later
// swatches are set.
engine::Button* TintSwatchPicker::FirstSwatch() const {
  return swatches.empty() ? nullptr : swatches.front().get();
}

std::optional<engine::Color> TintSwatchPicker::SwatchColour(engine::Button* swatch) const {
  if (!engine::IsAlive(swatch)) return std::nullopt;
  auto* image = swatch->GetComponent<engine::Image>();
  if (image == nullptr) {
    engine::Debug::LogWarning(kSwatchNoImageText, swatch);
    return std::nullopt;
  }
  return image->color();
}

void TintSwatchPicker::WireSwatches() {
  selectionPanel = engine::FindObjectOfType<lists::SelectionPanelBase>();
  for (const engine::Ref<engine::Button>& swatch : swatches) {
    if (!swatch) continue;
    // The listener keeps its own Ref, and SwatchColour checks that the button is still alive at
    // click time.
    engine::Ref<engine::Button> target = swatch;
    swatch->onClick.AddListener(this, [this, target] { OnSwatchClicked(target.get()); });
  }
  if (engine::Button* first = FirstSwatch()) {
    if (const std::optional<engine::Color> colour = SwatchColour(first)) {
      ApplyColour(*colour);
      Report(*colour);
    }
  }
}

// A colour clicked earlier is not remembered, so a new rig starts from the first swatch again.
void TintSwatchPicker::SetRig(CharacterRig* newRig) {
  rig = newRig;
  if (engine::Button* first = FirstSwatch())
    if (const std::optional<engine::Color> colour = SwatchColour(first)) ApplyColour(*colour);
}

void TintSwatchPicker::ApplyColour(engine::Color colour) {
  if (rig) rig->SetTint(colour);
}

void TintSwatchPicker::OnSwatchClicked(engine::Button* swatch) {
  const std::optional<engine::Color> colour = SwatchColour(swatch);
  if (!colour) return;
  ApplyColour(*colour);
  Report(*colour);
}

void TintSwatchPicker::Report(engine::Color colour) {
  if (selectionPanel) selectionPanel->SetSelectedName(LookCatalog::HtmlText(colour));
}

}  // namespace tessivane::appearance
