#include "content/Content.h"

#include "content/appearance/CatalogueCardPrefab.h"
#include "content/appearance/CharacterRigPrefab.h"
#include "content/appearance/CustomizationScene.h"
#include "content/appearance/LookCardPrefabs.h"
#include "content/battle/BattleScene.h"
#include "content/core/ClientServices.h"
#include "content/core/MenuScene.h"
#include "content/core/ServicesScene.h"
#include "content/core/SocialServices.h"
#include "content/demo/DemoScene.h"
#include "content/lists/QuantityPickerPrefab.h"
#include "content/start/StartScene.h"

namespace content {

void RegisterAll() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterDemoScene();
  core::RegisterServices();
  core::RegisterClientServices();
  core::RegisterMenu();
  core::RegisterSocialServices();
  lists::RegisterQuantityPicker();
  appearance::RegisterCatalogueCard();
  appearance::RegisterCharacterRig();
  appearance::RegisterLookCards();
  appearance::RegisterCustomizationScene();
  battle::RegisterBattleScene();
  RegisterStartScene();
}

const char* ResourcesFolder() { return TESSIVANE_RESOURCES_DIR; }

const char* FirstScene() { return kStartScene; }

namespace {
std::string& BaseUrl() {
  static std::string url;
  return url;
}
}  // namespace

void SetServerBaseUrl(std::string baseUrl) { BaseUrl() = std::move(baseUrl); }
const std::string& ServerBaseUrl() { return BaseUrl(); }

}  // namespace content
