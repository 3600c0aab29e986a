#pragma once
// A battle entered as a player enters it: the core services and the shipped resources against the
// loopback sandbox, signed in, the battle data loader and the web client of the calling screen, and
// LoadAndRequest of a sandbox stage; the battle scene then sets itself up from the kept reply.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "sandbox/battle/BattleEndpoints.h"
#include "tessivane/battle/BattleApiClient.h"
#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/BattleDataLoader.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tests/support/BattleControllerProbe.h"
#include "tests/support/CoreServicesFixture.h"
#include "tests/support/ShippedContent.h"

namespace battle_testing {

namespace fight = tessivane::battle;

class BattleTest : public testing_support::WithShippedContent<testing_support::CoreServicesTest> {
 protected:
  void SetUp() override {
    WithShippedContent::SetUp();
    // The shipped configuration wins over the fixture's; point it at the sandbox.
    tessivane::core::ApiConfig::Instance()->baseUrl = server->BaseUrl();
    BuildServices();
    SignIn();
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
      return fight::BattleController::Instance() &&
             fight::BattleController::Instance()->State() == fight::BattleState::Busy;
    });
  }

  fight::BattleController* controller() const { return fight::BattleController::Instance().get(); }

  std::string startError;
};

}  // namespace battle_testing
