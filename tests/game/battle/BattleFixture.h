#pragma once
// A battle entered as a player enters it: the core services and the shipped resources against the
// loopback sandbox, signed in, the battle data loader and the web client of the calling screen, and
// LoadAndRequest of a sandbox stage; the battle scene then sets itself up from the kept reply.
// Enemy definitions the resources do not ship are stood in for, at the places below.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "content/battle/BattlePrefabs.h"
#include "engine/Engine.h"
#include "sandbox/battle/BattleEndpoints.h"
#include "tessivane/battle/BattleApiClient.h"
#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/BattleDataLoader.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tests/support/CoreServicesFixture.h"
#include "tests/support/ShippedContent.h"

namespace battle_testing {

namespace fight = tessivane::battle;

// Where stand-in enemies stand in slots 0, 1 and 2.
inline const engine::Vector3 kStandInPlaces[3] = {{4.5f, -1.5f, 0.0f}, {6.5f, 0.5f, 0.0f}, {6.5f, -2.5f, 0.0f}};

class BattleTest : public testing_support::WithShippedContent<testing_support::CoreServicesTest> {
 protected:
  void SetUp() override {
    WithShippedContent::SetUp();
    // The shipped configuration wins over the fixture's; point it at the sandbox.
    tessivane::core::ApiConfig::Instance()->baseUrl = server->BaseUrl();
    BuildServices();
    SignIn();
    for (const char* id : {"slime", "bandit", "warden", "wisp"}) EnsureEnemyDefinition(id);
  }

  static void EnsureEnemyDefinition(const std::string& id) {
    if (fight::BattleController::LoadEnemyDefinition(id) != nullptr) return;
    auto definition = std::make_unique<tessivane::core::BattleAsset>();
    definition->prefab = engine::Prefab(std::string(fight::kEnemyUnitPrefab));
    definition->placementSlot0 = tessivane::core::PlacementRecord{kStandInPlaces[0], {}, engine::Vector3::one()};
    definition->placementSlot1 = tessivane::core::PlacementRecord{kStandInPlaces[1], {}, engine::Vector3::one()};
    definition->placementSlot2 = tessivane::core::PlacementRecord{kStandInPlaces[2], {}, engine::Vector3::one()};
    definition->portrait = content::battle::BlockSprite("portrait_" + id, 8, 8, 100.0f);
    engine::Resources::Add(std::string(fight::kEnemyDefinitionFolder) + "/" + id, std::move(definition));
  }

  // Starts `stage` from a screen of the current scene; true once the battle stands set up.
  bool EnterBattle(std::string_view stage) {
    engine::GameObject* loaderObject = engine::GameObject::Create("BattleDataLoader");
    loaderObject->AddComponent<fight::BattleDataLoader>();
    engine::GameObject::Create("CallingScreen")->AddComponent<fight::BattleApiClient>();
    player->Frame();
    fight::BattleDataLoader::Instance->LoadAndRequest(std::string(stage), 1, "", nullptr,
                                                      [this](const std::string& message) { startError = message; });
    return RunUntil([] {
      return fight::BattleController::Instance && fight::BattleController::Instance->state == fight::BattleState::Busy;
    });
  }

  fight::BattleController* controller() const { return fight::BattleController::Instance.get(); }

  std::string startError;
};

}  // namespace battle_testing
