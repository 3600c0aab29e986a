/*
 * Gathers the client's content behind one call that runs each area's registration, and answers the
 * few settings a host needs to start: folders, first scene, default scenario and server address.
 * The paths are fixed when the program is built, while the address is process-wide state that can
 * be replaced at run time. RegisterAll has to run before a scene or prefab registered here is
 * asked for by name.
 */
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
#include "content/lists/AffiliationPrefabs.h"
#include "content/lists/CreationScene.h"
#include "content/lists/EntryListScene.h"
#include "content/lists/PlayerListPrefabs.h"
#include "content/lists/PlayerSearchPanelPrefab.h"
#include "content/lists/QuantityPickerPrefab.h"
#include "content/lists/SkillShopScene.h"
#include "content/panels/ItemPanelPrefabs.h"
#include "content/panels/MailTransferPrefabs.h"
#include "content/panels/MenuWidgetPrefabs.h"
#include "content/panels/PlayerActionPanels.h"
#include "content/panels/ProfilePrefabs.h"
#include "content/panels/RewardPanelPrefabs.h"
#include "content/panels/SkillSetPrefabs.h"
#include "content/samples/TextEffectsScene.h"
#include "content/start/StartScene.h"
#include "content/startup/SignInScene.h"
#include "content/startup/UpdaterScene.h"

namespace content {

void RegisterAll() {
  static bool done = false;
  if (done) return;
  // Set before the registrations run, so a second call, even one made from within them, returns at
  // once and nothing is registered twice.
  done = true;
  RegisterDemoScene();
  core::RegisterServices();
  core::RegisterClientServices();
  core::RegisterMenu();
  core::RegisterSocialServices();
  lists::RegisterQuantityPicker();
  lists::RegisterPlayerSearchPanel();
  lists::RegisterCreationScene();
  lists::RegisterSkillShop();
  lists::RegisterPlayerList();
  lists::RegisterEntryList();
  lists::RegisterAffiliationPrefabs();
  panels::RegisterMailAndTransferPrefabs();
  panels::RegisterProfilePrefabs();
  panels::RegisterPlayerActionPanels();
  panels::RegisterSkillSetPrefabs();
  panels::RegisterMenuWidgetPrefabs();
  panels::RegisterItemPanelPrefabs();
  panels::RegisterRewardPanelPrefabs();
  appearance::RegisterCatalogueCard();
  appearance::RegisterCharacterRig();
  appearance::RegisterLookCards();
  appearance::RegisterCustomizationScene();
  startup::RegisterSignInScene();
  startup::RegisterUpdaterScene();
  battle::RegisterBattleScene();
  samples::RegisterTextEffectsScene();
  RegisterStartScene();
}

// The build defines this macro as a string literal, so the pointer stays valid for the whole run
// and must not be freed.
const char* ResourcesFolder() { return TESSIVANE_RESOURCES_DIR; }

// The client updates itself before anything else.
const char* FirstScene() { return kStartScene; }

// The compiler joins the two adjacent literals into one path, which works only while the macro
// expands to a quoted string.
const char* DefaultScenario() { return TESSIVANE_SCENARIOS_DIR "/default.scenario"; }

const char* ScreenAllowList() { return TESSIVANE_SCENARIOS_DIR "/screen-allow.txt"; }

namespace {
// Holds the one copy of the address, empty until it is set. Being local to the function, it is
// constructed on first use, so even code that runs during static initialisation finds a valid
// string.
std::string& BaseUrl() {
  static std::string url;
  return url;
}
}  // namespace

void SetServerBaseUrl(std::string baseUrl) { BaseUrl() = std::move(baseUrl); }
// Returns a reference to the stored string and not a copy: a caller that keeps it sees later
// changes, and one that needs the old address must copy it.
const std::string& ServerBaseUrl() { return BaseUrl(); }

}  // namespace content
