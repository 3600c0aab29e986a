// A whole battle end to end over loopback HTTP with the shipped content: the loader starts the
// three-enemy, two-ally stage and enters a stand-in battle scene, which plays the battle out through
// the web client (turn, attack the first living enemy, until the server ends it), finishes it and
// returns to the menu.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tessivane/battle/BattleApiClient.h"
#include "tessivane/battle/BattleApiProtocol.h"
#include "tessivane/battle/BattleDataLoader.h"
#include "tessivane/battle/BattleLoaderTexts.h"
#include "tessivane/core/data/GameDataAssets.h"
#include "tests/support/BattleFixture.h"

namespace {

using namespace tessivane::battle;

constexpr const char* kFieldScene = "BattleRoundTrip.Field";

// What the stand-in scene saw.
struct Played {
  std::optional<BattleSetupReply> setup;
  engine::Sprite* background = nullptr;
  std::vector<std::string> steps;  // "turn", "attack N", then the finish's result
  std::optional<FinishReply> finish;
};
Played played;

// Plays the kept battle: the least a battle screen does with the server's replies.
class StandInBattle : public engine::MonoBehaviour {
 public:
  void Start() override {
    played.setup = BattleDataLoader::Instance->TakeLastReply();
    played.background = BattleDataLoader::Instance->BackgroundSprite();
    if (played.setup) NextTurn();
  }

 private:
  void NextTurn() {
    played.steps.push_back("turn");
    BattleApiClient::Instance->FetchTurn(played.setup->battleId, [this](const TurnReply& reply) {
      if (!reply.success) return;
      if (reply.status != protocol::kOngoingStatus) return End(reply.status);
      std::size_t target = 0;
      while (!reply.enemyStates[target].alive) ++target;
      played.steps.push_back("attack " + std::to_string(target));
      BattleApiClient::Instance->SendAction(played.setup->battleId, std::string(protocol::kAttackWord), "",
                                            static_cast<int>(target), [this](const ActionReply& action) {
                                              if (!action.success) return;
                                              if (action.status != protocol::kOngoingStatus)
                                                return End(action.status);
                                              NextTurn();
                                            });
    });
  }
  void End(const std::string& status) {
    BattleApiClient::Instance->FinishBattle(played.setup->battleId, status, [](const FinishReply& reply) {
      played.finish = reply;
      played.steps.push_back(reply.result);
      BattleDataLoader::Instance->ReturnFromBattle();
    });
  }
};

class BattleRoundTripTest : public testing_support::BattleTest {
 protected:
  BattleRoundTripTest() : BattleTest({.shippedContent = true}) {}

 protected:
  void SetUp() override {
    BattleTest::SetUp();
    played = {};
    engine::SceneManager::RegisterScene(kFieldScene, [] {
      engine::GameObject::Create("BattleApi")->AddComponent<BattleApiClient>();
      engine::GameObject::Create("Battle")->AddComponent<StandInBattle>();
    });
    engine::GameObject::Create("BattleDataLoader")->AddComponent<BattleDataLoader>();
    player->Frame();
  }
};

TEST_F(BattleRoundTripTest, TheFullStagePlaysToItsEndAndReturnsToTheMenu) {
  std::vector<std::string> errors;
  BattleDataLoader::Instance->LoadAndRequest(sandbox::kFullStage, 2, kFieldScene, nullptr,
                                             [&](const std::string& message) { errors.push_back(message); });
  ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == kBattleReturnScene; }, 20000))
      << testing::PrintToString(played.steps) << " " << engine::SceneManager::GetActiveScene().name << " "
      << (log.OfType(engine::LogType::Error).empty() ? "" : log.OfType(engine::LogType::Error).back().message);
  EXPECT_TRUE(errors.empty());

  ASSERT_TRUE(played.setup);
  EXPECT_EQ(played.setup->enemies.size(), 3u);
  EXPECT_EQ(played.setup->allies.size(), 2u);
  const auto* keep = engine::Resources::Load<tessivane::core::KeyedDataAsset>("Battle/Stages/keep");
  ASSERT_NE(keep, nullptr);
  EXPECT_EQ(played.background, keep->background.get());

  ASSERT_TRUE(played.finish);
  EXPECT_TRUE(played.finish->success);
  EXPECT_TRUE(played.finish->result == protocol::kVictoryStatus ||
              played.finish->result == protocol::kDefeatStatus);
  EXPECT_EQ(played.finish->rewards.has_value(), played.finish->result == protocol::kVictoryStatus);
  // Every request went to the one endpoint: the start, a turn and an action per round, the finish.
  const std::vector<sandbox::Fields> forms = BattleForms();
  ASSERT_EQ(forms.size(), played.steps.size() + 1);
  EXPECT_EQ(forms.front()[0].second, protocol::kStartCommand);
  EXPECT_EQ(forms.back()[0].second, protocol::kFinishCommand);
  for (const sandbox::Fields& form : forms) EXPECT_EQ(form[1].second, testing_support::kFixtureSession);
  // The loader forgot the battle on the way out.
  EXPECT_FALSE(BattleDataLoader::Instance->lastReply);
  EXPECT_EQ(BattleDataLoader::Instance->BackgroundSprite(), nullptr);
}

}  // namespace
