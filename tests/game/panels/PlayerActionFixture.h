#pragma once
// The client's services signed in as the fixture player against the sandbox, with a popup host on a
// canvas, for the item pair, option, exchange and password panels.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tests/support/PanelFixture.h"
#include "tests/support/PopupScreen.h"

namespace player_action_testing {

inline const std::string kSession(testing_support::kFixtureSession);

class PlayerActionPanelTest : public testing_support::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    BuildServices();
    SignIn();
    popups.Build(*player);
    tessivane::core::PlayerDataStore::Instance->Fetch();
    ASSERT_TRUE(Settle());
  }

  // Answers every call of `path` with this literal JSON text.
  void Answer(std::string_view path, std::string body) {
    server->Script("POST", std::string(path),
                   sandbox::ScriptedReply::Respond(sandbox::Reply::Text(std::move(body), "application/json")));
  }

  static void ClearPopup() {
    if (tessivane::core::AppOverlay::Instance) tessivane::core::AppOverlay::Instance->HideMessage();
  }

  testing_support::PopupScreen popups;
};

}  // namespace player_action_testing
