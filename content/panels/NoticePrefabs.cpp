/*
 * Builds a notice popup and the button that leads to it. The two builders never call each other:
 * the launcher holds a prefab made from the popup's name, and a click reaches it through the
 * button's listener.
 */
#include <string>

#include "content/CanvasPieces.h"
#include "content/panels/MenuWidgetPrefabs.h"
#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/screens/panels/GatedPopupLauncher.h"
#include "tessivane/screens/panels/SingleRequestPanel.h"

namespace content::panels {

using namespace engine;
namespace game = tessivane::panels;

GameObject* BuildNoticePanel(Transform* parent) {
  GameObject* root = nullptr;
  // The returned transform takes the contents, while root is filled in with the outer object that
  // carries the view.
  Transform* panel = PopupPanel("NoticePanel", parent, {480, 300}, root);
  auto* view = root->AddComponent<game::SingleRequestPanel>();
  WrappedLabel("Text", panel, {0, 50}, {420, 140}, 24, "Something new is waiting for you in the menu.");
  view->actionButton = CaptionButton("Acknowledge", panel, {0, -100}, {200, 50}, palette::kConfirmButton, "Got it");
  return root;
}

GameObject* BuildNoticeLauncher(Transform* parent) {
  GameObject* object = CentredRect("NoticeLauncher", parent, {0, 0}, {200, 60})->gameObject();
  auto* image = object->AddComponent<Image>();
  image->SetColor(palette::kPanelButton);
  auto* button = object->AddComponent<Button>();
  button->targetGraphic = image;
  WrappedLabel("Text", object->transform(), {0, 0}, {200, 60}, 24, "News");
  auto* launcher = object->AddComponent<game::GatedPopupLauncher>();
  launcher->popupPrefab = Prefab(std::string(kNoticePanelPrefab));
  // The listener is bound to the launcher on the button's own object, so the two live and go
  // together.
  button->onClick.AddListener(launcher, &game::GatedPopupLauncher::OpenPopup);
  return object;
}

}  // namespace content::panels
