#include "sandbox/GameServer.h"

#include "engine/platform/Debug.h"
#include "sandbox/account/AccountEndpoints.h"
#include "sandbox/appearance/LookEndpoints.h"
#include "sandbox/battle/BattleEndpoints.h"
#include "sandbox/core/CoreEndpoints.h"
#include "sandbox/core/FeedEndpoints.h"
#include "sandbox/core/ListEndpoints.h"
#include "sandbox/core/PictureEndpoints.h"
#include "sandbox/core/SettingsEndpoints.h"
#include "sandbox/lists/AffiliationEndpoints.h"
#include "sandbox/lists/CreationEndpoints.h"
#include "sandbox/lists/EntryEndpoints.h"
#include "sandbox/lists/PlayerSearchEndpoints.h"
#include "sandbox/lists/SkillShopEndpoints.h"
#include "sandbox/panels/ItemEndpoints.h"
#include "sandbox/panels/MailEndpoints.h"
#include "sandbox/panels/MenuActionEndpoints.h"
#include "sandbox/panels/PlayerActionEndpoints.h"
#include "sandbox/panels/ProfileEndpoints.h"
#include "sandbox/panels/RewardPanelEndpoints.h"
#include "sandbox/panels/SkillSetEndpoints.h"
#include "sandbox/update/UpdateEndpoints.h"

namespace sandbox {

std::filesystem::path DefaultFixturesFolder() { return TESSIVANE_SANDBOX_FIXTURES_DIR; }

void InstallGameEndpoints(Sandbox& server) {
  // Subsystems add their endpoints here as they arrive.
  InstallCoreEndpoints(server);
  InstallSettingsEndpoints(server);
  InstallFeedEndpoints(server);
  InstallListEndpoints(server);
  InstallPlayerSearchEndpoints(server);
  InstallPictureEndpoints(server);
  InstallLookEndpoints(server);
  InstallAccountEndpoints(server);
  InstallBattleEndpoints(server);
  InstallUpdateEndpoints(server);
  InstallCreationEndpoints(server);
  InstallSkillShopEndpoints(server);
  InstallEntryEndpoints(server);
  InstallAffiliationEndpoints(server);
  InstallMailAndTransferEndpoints(server);
  InstallProfileEndpoints(server);
  InstallPlayerActionEndpoints(server);
  InstallSkillSetEndpoints(server);
  InstallMenuActionEndpoints(server);
  InstallItemEndpoints(server);
  InstallRewardPanelEndpoints(server);
}

std::unique_ptr<Sandbox> StartGameServer() {
  auto server = std::make_unique<Sandbox>();
  InstallGameEndpoints(*server);
  server->LoadFixtures(DefaultFixturesFolder());
  if (!server->Start()) {
    const auto errors = server->Errors();
    engine::Debug::LogError("cannot start the embedded game server: " +
                            (errors.empty() ? std::string("unknown reason") : errors.back()));
    return nullptr;
  }
  return server;
}

}  // namespace sandbox
