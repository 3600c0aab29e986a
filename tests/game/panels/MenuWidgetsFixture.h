#pragma once
// The client's services signed in as the fixture player against the sandbox, and a popup host on a
// canvas. Player fields are set on the server's document and fetched, as the client would see them.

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

namespace testing_support {

class MenuWidgetsTest : public PanelTest {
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
  }

  // Sets members of the fixture player on the server (null removes one); `fetch`: then fetches the
  // store again, as the client would see them.
  void SetPlayer(const nlohmann::json& members, bool fetch = true) {
    nlohmann::json players = *server->Document(sandbox::kCorePlayers);
    nlohmann::json& player = players[std::to_string(sandbox::kFixturePlayerId)];
    for (const auto& [name, value] : members.items()) {
      if (value.is_null()) {
        player.erase(name);
      } else {
        player[name] = value;
      }
    }
    server->SetDocument(sandbox::kCorePlayers, players);
    if (!fetch) return;
    tessivane::core::PlayerDataStore::Instance->Fetch();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(tessivane::core::PlayerDataStore::Instance->isLoaded);
  }

  template <class Panel>
  Panel* Open(std::string_view prefab) {
    engine::Ref<engine::GameObject> opened = host->Open(engine::Prefab(std::string(prefab)));
    EXPECT_TRUE(opened);
    player->Frame();
    return opened ? opened->GetComponent<Panel>() : nullptr;
  }
  std::string OpenPopup() const {
    return host->currentPopup ? host->currentPopup->gameObject()->name : std::string();
  }
  static void HideMessage() {
    if (tessivane::core::AppOverlay::Instance) tessivane::core::AppOverlay::Instance->HideMessage();
  }

  tessivane::core::PopupHost* host = nullptr;
};

}  // namespace testing_support
