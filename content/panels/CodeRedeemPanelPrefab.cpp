/*
 * Builds the code entry panel as one tree of objects and hands its field, buttons and result box
 * to the CodeRedeemPanel component on the root. The view is added before the pieces exist and is
 * filled in as they are made. The result box comes last and is left inactive, so a new panel
 * starts with just the title and the entry row.
 */
#include <string>

#include "content/CanvasPieces.h"
#include "content/appearance/LookCardPrefabs.h"
#include "content/panels/MenuWidgetPrefabs.h"
#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "engine/ui/RichInputField.h"
#include "engine/ui/UI.h"
#include "tessivane/core/widgets/ButtonWidgets.h"
#include "tessivane/screens/panels/CodeRedeemPanel.h"

namespace content::panels {

using namespace engine;
namespace game = tessivane::panels;

GameObject* BuildCodeRedeemPanel(Transform* parent) {
  GameObject* root = CentredRect("CodeRedeemPanel", parent, {0, 0}, {560, 460})->gameObject();
  root->AddComponent<Image>()->SetColor(palette::kPopupPanel);
  auto* view = root->AddComponent<game::CodeRedeemPanel>();
  Transform* panel = root->transform();
  WrappedLabel("Title", panel, {0, 190}, {400, 50}, 30, "Redeem a code");
  // The panel stands in the menu rather than in a popup: its own button hides it again.
  Button* hide = CaptionButton("CloseButton", panel, {250, 200}, {40, 40}, palette::kPanelButton, "X");
  // The toggle sits on the button but targets the root, so the view and the result box go away
  // together with the field.
  auto* toggle = hide->gameObject()->AddComponent<tessivane::core::ObjectToggleButton>();
  toggle->target = root;
  toggle->button = hide;

  view->codeInput = InputField("CodeInput", panel, {-70, 120}, {320, 44}, "Your code", 24);
  view->submitButton = CaptionButton("Submit", panel, {170, 120}, {140, 44}, palette::kConfirmButton, "Redeem");

  // The box spans y from -210 to 90, which leaves 8 units below the submit button, whose lower
  // edge is at 98.
  GameObject* result = CentredRect("Result", panel, {0, -60}, {520, 300})->gameObject();
  result->AddComponent<Image>()->SetColor(palette::kInsetPanel);
  view->resultPanel = result;
  WrappedLabel("Heading", result->transform(), {0, 120}, {480, 40}, 24, "You received");
  view->rewardRowParent = CentredRect("Rewards", result->transform(), {0, 0}, {480, 180});
  view->rewardRowPrefab = Prefab(std::string(appearance::kListRowPrefab));
  view->closeButton = CaptionButton("Close", result->transform(), {0, -120}, {160, 44}, palette::kPanelButton,
                                    "OK");
  // Hidden as a whole, heading and rows included; the view keeps its handle in resultPanel.
  result->SetActive(false);
  return root;
}

}  // namespace content::panels
