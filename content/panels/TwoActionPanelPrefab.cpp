/*
 * Builds the daily rewards popup: two actions side by side, each a button with a done mark in the
 * same place, above a counter line. TwoActionPanel receives both members of each pair.
 */
#include "content/CanvasPieces.h"
#include "content/panels/MenuWidgetPrefabs.h"
#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/screens/panels/TwoActionPanel.h"

namespace content::panels {

using namespace engine;
namespace game = tessivane::panels;

namespace {

// A done mark in the place of an action's button.
GameObject* DoneMark(const std::string& name, Transform* panel, Vector2 at) {
  // The size repeats the action buttons' 200 x 50, so a mark covers exactly the area of the button
  // it stands in for.
  GameObject* mark = CentredRect(name, panel, at, {200, 50})->gameObject();
  mark->AddComponent<Image>()->SetColor({0.25f, 0.25f, 0.3f, 1});
  WrappedLabel("Text", mark->transform(), {0, 0}, {200, 50}, 22, "Done");
  return mark;
}

}  // namespace

GameObject* BuildTwoActionPanel(Transform* parent) {
  // PopupPanel returns the inner panel and passes the outer object back through its last argument,
  // so root is usable only after that call.
  GameObject* root = nullptr;
  Transform* panel = PopupPanel("TwoActionPanel", parent, {520, 340}, root);
  auto* view = root->AddComponent<game::TwoActionPanel>();
  WrappedLabel("Title", panel, {0, 120}, {440, 50}, 30, "Daily rewards");
  view->firstActionButton = CaptionButton("FirstAction", panel, {-120, 10}, {200, 50}, palette::kConfirmButton,
                                          "Claim coins");
  // Must keep the button's position. With centres at -120 and 120 and widths of 200, the two
  // actions stay 40 apart.
  view->firstDoneObject = DoneMark("FirstDone", panel, {-120, 10});
  view->secondActionButton = CaptionButton("SecondAction", panel, {120, 10}, {200, 50}, palette::kConfirmButton,
                                           "Claim gems");
  view->secondDoneObject = DoneMark("SecondDone", panel, {120, 10});
  view->counterLabel = WrappedLabel("Counter", panel, {0, -90}, {440, 40}, 22);
  view->closeButton = CaptionButton("Close", panel, {235, 145}, {40, 40}, palette::kPanelButton, "X");
  return root;
}

}  // namespace content::panels
