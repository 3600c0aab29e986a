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
#include "tessivane/core/interface/PopupHost.h"
#include "tests/support/PanelFixture.h"

namespace player_action_testing {

inline const std::string kSession(testing_support::kFixtureSession);

class PlayerActionPanelTest : public testing_support::PanelTest {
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
    tessivane::core::PlayerDataStore::Instance->Fetch();
    ASSERT_TRUE(Settle());
  }

  // Sets members of the fixture player on the server, then fetches the store again.
  void SetPlayer(const nlohmann::json& members) {
    nlohmann::json players = *server->Document(sandbox::kCorePlayers);
    nlohmann::json& player = players[std::to_string(sandbox::kFixturePlayerId)];
    for (const auto& [name, value] : members.items()) player[name] = value;
    server->SetDocument(sandbox::kCorePlayers, players);
    tessivane::core::PlayerDataStore::Instance->Fetch();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(tessivane::core::PlayerDataStore::Instance->isLoaded);
  }
  // Answers every call of `path` with this literal JSON text.
  void Answer(std::string_view path, std::string body) {
    server->Script("POST", std::string(path),
                   sandbox::ScriptedReply::Respond(sandbox::Reply::Text(std::move(body), "application/json")));
  }

  // Opens the prefab through the host and runs a frame, so the panel has started.
  template <class Panel>
  Panel* Open(std::string_view prefab) {
    engine::Ref<engine::GameObject> opened = host->Open(engine::Prefab(std::string(prefab)));
    EXPECT_TRUE(opened);
    player->Frame();
    return opened ? opened->GetComponent<Panel>() : nullptr;
  }
  static void ClearPopup() {
    if (tessivane::core::AppOverlay::Instance) tessivane::core::AppOverlay::Instance->HideMessage();
  }

  tessivane::core::PopupHost* host = nullptr;
};

}  // namespace player_action_testing
