#pragma once
// The client's services signed in as the fixture player against the sandbox and a popup host on a
// canvas, for the reward panels (prize wheel, milestone rewards, category release). Player members are
// set on the server's document and fetched, as the client would see them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tests/support/PanelFixture.h"
#include "tests/support/PopupScreen.h"

namespace reward_panels_testing {

class RewardPanelsTest : public testing_support::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    BuildServices();
    SignIn();
    popups.Build(*player);
    ASSERT_TRUE(Settle());
  }

  // Answers the next call of `path` with this literal reply text.
  void ScriptReply(std::string_view path, std::string body, int times = 1) {
    server->Script("POST", std::string(path),
                   sandbox::ScriptedReply::Respond(sandbox::Reply::Text(std::move(body), "application/json")),
                   times);
  }

  // Runs whole frames for `seconds` of the deterministic clock.
  void RunSeconds(float seconds) {
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      engine::WebRequest::PollAll(5);
      player->Frame();
    }
  }

  testing_support::PopupScreen popups;
};

}  // namespace reward_panels_testing
