/*
 * Ties each menu widget's prefab name to the function that builds it, so that a widget can be
 * asked for by name.
 */
#include "content/panels/MenuWidgetPrefabs.h"

#include <string>

#include "engine/scene/Prefab.h"

namespace content::panels {

void RegisterMenuWidgetPrefabs() {
  using engine::Prefab;
  // The name constants are string views, so each is copied into a std::string for the call.
  Prefab::Register(std::string(kBalanceBarPrefab), BuildBalanceBar);
  Prefab::Register(std::string(kDeferredOpenerPrefab), BuildDeferredOpener);
  Prefab::Register(std::string(kTwoActionPanelPrefab), BuildTwoActionPanel);
  Prefab::Register(std::string(kCodeRedeemPanelPrefab), BuildCodeRedeemPanel);
  Prefab::Register(std::string(kCategoryTabPrefab), BuildCategoryTab);
  Prefab::Register(std::string(kGradientTitlePrefab), BuildGradientTitle);
  Prefab::Register(std::string(kNoticePanelPrefab), BuildNoticePanel);
  Prefab::Register(std::string(kNoticeLauncherPrefab), BuildNoticeLauncher);
}

}  // namespace content::panels
