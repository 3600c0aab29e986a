/*
 * Builds the balance bar and the deferred opener. Each builder makes one object, puts the
 * behaviour component on it and hands that component the child controls it works on. The opener
 * also gets the two-action panel as a prefab made from its name.
 */
#include <string>

#include "content/CanvasPieces.h"
#include "content/panels/MenuWidgetPrefabs.h"
#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/screens/panels/DeferredPanelOpener.h"
#include "tessivane/screens/panels/PlayerDataWatcher.h"

namespace content::panels {

using namespace engine;
namespace game = tessivane::panels;

GameObject* BuildBalanceBar(Transform* parent) {
  GameObject* bar = CentredRect("BalanceBar", parent, {0, 0}, {600, 60})->gameObject();
  bar->AddComponent<Image>()->SetColor(palette::kPopupPanel);
  auto* watcher = bar->AddComponent<game::PlayerDataWatcher>();
  // The labels are 180 wide with centres 200 apart, which leaves 20 between them; they read 0
  // until something else is written.
  watcher->firstBalanceLabel = WrappedLabel("FirstBalance", bar->transform(), {-200, 0}, {180, 50}, 24, "0");
  watcher->secondBalanceLabel = WrappedLabel("SecondBalance", bar->transform(), {0, 0}, {180, 50}, 24, "0");
  watcher->thirdBalanceLabel = WrappedLabel("ThirdBalance", bar->transform(), {200, 0}, {180, 50}, 24, "0");
  return bar;
}

GameObject* BuildDeferredOpener(Transform* parent) {
  GameObject* object = CentredRect("DeferredOpener", parent, {0, 0}, {60, 60})->gameObject();
  auto* opener = object->AddComponent<game::DeferredPanelOpener>();
  opener->popupPrefab = Prefab(std::string(kTwoActionPanelPrefab));
  // The badge over the menu button of a special account.
  GameObject* badge = CentredRect("Indicator", object->transform(), {20, 20}, {20, 20})->gameObject();
  opener->indicator = badge->AddComponent<Image>();
  badge->GetComponent<Image>()->SetColor({0.95f, 0.8f, 0.2f, 1});
  // Just the badge is switched off. The opener sits on the parent object, which stays active, so
  // it can still run and show the badge.
  badge->SetActive(false);
  return object;
}

}  // namespace content::panels
