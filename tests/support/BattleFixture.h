#pragma once
// The core services signed in as the fixture player, with the battle web client in the scene, against
// the loopback game server and its battle route. Requests run to their reply in a few frames; each
// call helper returns the one record its callback received (none when it was called other than once).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "sandbox/Sandbox.h"
#include "sandbox/battle/BattleEndpoints.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/battle/BattleApiClient.h"
#include "tessivane/battle/BattleRecords.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/Protocol.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tests/support/CoreSocialFixture.h"

namespace testing_support {

class BattleTest : public CoreSocialTest {
 protected:
  void SetUp() override {
    CoreSocialTest::SetUp();
    // With the shipped resources their configuration would win over the fixture's.
    tessivane::core::ApiConfig::Instance()->baseUrl = server->BaseUrl();
    client = engine::GameObject::Create("BattleApi")->AddComponent<tessivane::battle::BattleApiClient>();
    player->Frame();
  }

  // The one record a request's callback received; none after no call or after more than one.
  template <class Reply>
  struct Received {
    std::vector<Reply> replies;
    std::optional<Reply> Once() const {
      return replies.size() == 1 ? std::optional<Reply>(replies[0]) : std::nullopt;
    }
    std::function<void(const Reply&)> Callback() {
      return [this](const Reply& reply) { replies.push_back(reply); };
    }
  };

  std::optional<tessivane::battle::BattleSetupReply> Start(
      std::string stage, int id = 1, std::string mode = std::string(tessivane::battle::protocol::kStageMode)) {
    Received<tessivane::battle::BattleSetupReply> received;
    client->StartBattle(std::move(mode), std::move(stage), id, received.Callback());
    EXPECT_TRUE(SettleAll());
    return received.Once();
  }
  std::optional<tessivane::battle::TurnReply> Turn(int battleId) {
    Received<tessivane::battle::TurnReply> received;
    client->FetchTurn(battleId, received.Callback());
    EXPECT_TRUE(SettleAll());
    return received.Once();
  }
  std::optional<tessivane::battle::ActionReply> Act(int battleId, std::string_view action,
                                                    std::string argument = {}, int target = 0) {
    Received<tessivane::battle::ActionReply> received;
    client->SendAction(battleId, std::string(action), std::move(argument), target, received.Callback());
    EXPECT_TRUE(SettleAll());
    return received.Once();
  }
  std::optional<tessivane::battle::FinishReply> Finish(int battleId, std::string_view outcome) {
    Received<tessivane::battle::FinishReply> received;
    client->FinishBattle(battleId, std::string(outcome), received.Callback());
    EXPECT_TRUE(SettleAll());
    return received.Once();
  }

  // The form fields of every battle request the server received, in order.
  std::vector<sandbox::Fields> BattleForms() const {
    return FormsTo(std::string(tessivane::battle::protocol::kBattleEndpointPath));
  }
  // The fixture player's document as the server now holds it.
  nlohmann::json PlayerDocument() const {
    return server->Document(sandbox::kCorePlayers)
        .value_or(nlohmann::json::object())[std::to_string(kFixtureUserId)];
  }

  tessivane::battle::BattleApiClient* client = nullptr;
};

}  // namespace testing_support
