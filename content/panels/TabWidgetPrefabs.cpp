/*
 * Builds two menu widgets: a category tab that stacks three looks for its ToggleWidget to switch
 * between, and a title label coloured by a gradient effect.
 */
#include <string>

#include "content/CanvasPieces.h"
#include "content/panels/MenuWidgetPrefabs.h"
#include "engine/Engine.h"
#include "engine/math/Gradient.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/screens/panels/GradientTextEffect.h"
#include "tessivane/screens/panels/ToggleWidget.h"

namespace content::panels {

using namespace engine;
namespace game = tessivane::panels;

namespace {

// Shared by the tab and all its layers, so a change of look never changes the tab's outline.
constexpr Vector2 kTabSize{140, 48};

}  // namespace

GameObject* BuildCategoryTab(Transform* parent) {
  GameObject* tab = CentredRect("CategoryTab", parent, {0, 0}, kTabSize)->gameObject();
  // Invisible, but present in every state, so the button keeps its target graphic whichever look
  // is showing.
  auto* hit = tab->AddComponent<Image>();
  hit->SetColor({0, 0, 0, 0});
  auto* button = tab->AddComponent<Button>();
  button->targetGraphic = hit;
  auto* widget = tab->AddComponent<game::ToggleWidget>();
  widget->normalState =
      ImageRect("Normal", tab->transform(), {0, 0}, kTabSize, palette::kPanelButton)->gameObject();
  widget->hoverState =
      ImageRect("Hover", tab->transform(), {0, 0}, kTabSize, {0.45f, 0.45f, 0.58f, 1})->gameObject();
  widget->selectedState =
      ImageRect("Selected", tab->transform(), {0, 0}, kTabSize, {0.95f, 0.8f, 0.2f, 1})->gameObject();
  // Leaves the normal look as the one showing at the start.
  widget->hoverState->SetActive(false);
  widget->selectedState->SetActive(false);
  WrappedLabel("Text", tab->transform(), {0, 0}, kTabSize, 22);
  return tab;
}

GameObject* BuildGradientTitle(Transform* parent) {
  CanvasRichText* label = WrappedLabel("GradientTitle", parent, {0, 0}, {480, 60}, 36, "Title");
  auto* effect = label->gameObject()->AddComponent<game::GradientTextEffect>();
  // The first list holds colours with their positions, the second opacity. Gold at 0 and again at
  // 1, with pink at 0.5, makes both ends match, and opacity stays at 1 throughout.
  effect->gradient.SetKeys({{{1.0f, 0.8f, 0.2f, 1}, 0.0f},
                            {{0.95f, 0.35f, 0.55f, 1}, 0.5f},
                            {{1.0f, 0.8f, 0.2f, 1}, 1.0f}},
                           {{1.0f, 0.0f}, {1.0f, 1.0f}});
  return label->gameObject();
}

}  // namespace content::panels
