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
#include "tessivane/core/interface/PopupHost.h"
#include "tests/support/PanelFixture.h"

namespace reward_panels_testing {

class RewardPanelsTest : public testing_support::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    BuildServices();
    SignIn();
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    screen->AddComponent<engine::RectTransform>();
    screen->AddComponent<engine::Canvas>();
    host = screen->AddComponent<tessivane::core::PopupHost>();
    host->popupParent = screen->transform();
    ASSERT_TRUE(Settle());
  }

  // Sets members of the fixture player on the server (null removes one), then fetches the store again.
  void SetPlayer(const nlohmann::json& members) {
    nlohmann::json players = *server->Document(sandbox::kCorePlayers);
    nlohmann::json& record = players[std::to_string(sandbox::kFixturePlayerId)];
    for (const auto& [name, value] : members.items()) {
      if (value.is_null()) {
        record.erase(name);
      } else {
        record[name] = value;
      }
    }
    server->SetDocument(sandbox::kCorePlayers, players);
    tessivane::core::PlayerDataStore::Instance->Fetch();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(tessivane::core::PlayerDataStore::Instance->isLoaded);
  }
  // Answers the next call of `path` with this literal reply text.
  void ScriptReply(std::string_view path, std::string body, int times = 1) {
    server->Script("POST", std::string(path),
                   sandbox::ScriptedReply::Respond(sandbox::Reply::Text(std::move(body), "application/json")),
                   times);
  }

  template <class Panel>
  Panel* Open(std::string_view prefab) {
    engine::Ref<engine::GameObject> opened = host->Open(engine::Prefab(std::string(prefab)));
    EXPECT_TRUE(opened);
    player->Frame();
    return opened ? opened->GetComponent<Panel>() : nullptr;
  }
  // Runs whole frames for `seconds` of the deterministic clock.
  void RunSeconds(float seconds) {
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      engine::WebRequest::PollAll(5);
      player->Frame();
    }
  }

  tessivane::core::PopupHost* host = nullptr;
};

}  // namespace reward_panels_testing
