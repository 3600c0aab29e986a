#include "content/panels/MenuWidgetPrefabs.h"

#include <string>

#include "engine/scene/Prefab.h"

namespace content::panels {

void RegisterMenuWidgetPrefabs() {
  using engine::Prefab;
  Prefab::Register(std::string(kBalanceBarPrefab), BuildBalanceBar);
  Prefab::Register(std::string(kDeferredOpenerPrefab), BuildDeferredOpener);
}

}  // namespace content::panels
