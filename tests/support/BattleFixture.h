#pragma once
// BattleTest: the core services signed in as the fixture player against the loopback game server and
// its battle route, with what a battle test is composed of, each part chosen by the case's set-up
// rather than by a further fixture:
// - the battle web client's calls, each run to its reply (a client is made at set-up when asked for);
// - the battle entered as a player enters it: the shipped resources, the loader and the calling
//   screen's client, LoadAndRequest of a sandbox stage, then the scene sets itself up from the reply;
// - what the screen shows (the combat texts, the timer, the overlay's message) and the battle
//   requests the server received.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/json/JsonUtility.h"
#include "engine/net/WebRequest.h"
#include "engine/runtime/Time.h"
#include "sandbox/Sandbox.h"
#include "sandbox/battle/BattleEndpoints.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/battle/BattleApiClient.h"
#include "tessivane/battle/BattleApiProtocol.h"
#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/BattleDataLoader.h"
#include "tessivane/battle/BattleRecords.h"
#include "tessivane/battle/Protocol.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/SessionManager.h"
#include "tests/support/CoreServicesFixture.h"
// For the fixture player and the expiry scene it names.
#include "tests/support/CoreSocialFixture.h"

namespace testing_support {

// What a case is set up with.
struct BattleSetup {
  // The player reads the client's shipped resources folder (the battle scene and its art need it).
  bool shippedContent = false;
  // A battle web client stands in the test's scene from the start.
  bool webClient = true;
};
// A battle entered through its widgets: the shipped scene, the calling screen's own client.
inline constexpr BattleSetup kEnteredBattle{true, false};

class BattleTest : public CoreServicesTest {
 protected:
  explicit BattleTest(BattleSetup setup = {}) : setup_(setup) {}

  engine::PlayerOptions Options() override {
    engine::PlayerOptions options = CoreServicesTest::Options();
    if (setup_.shippedContent) options.resourcesFolder = content::ResourcesFolder();
    return options;
  }

  void SetUp() override {
    CoreServicesTest::SetUp();
    engine::SceneManager::RegisterScene(kExpiredTestScene, [] {});
    // With the shipped resources their configuration would win over the fixture's.
    tessivane::core::ApiConfig::Instance()->baseUrl = server->BaseUrl();
    BuildServices();
    SignIn();
    tessivane::core::SessionManager::Instance->expiredScene = kExpiredTestScene;
    if (setup_.webClient) {
      client = engine::GameObject::Create("BattleApi")->AddComponent<tessivane::battle::BattleApiClient>();
      player->Frame();
    }
  }

  // --- the web client's calls ---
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

  // --- the battle entered as a player enters it ---
  // Starts `stage` from a screen of the current scene; true once the battle stands set up.
  bool EnterBattle(std::string_view stage) {
    engine::GameObject* loaderObject = engine::GameObject::Create("BattleDataLoader");
    loaderObject->AddComponent<tessivane::battle::BattleDataLoader>();
    engine::GameObject::Create("CallingScreen")->AddComponent<tessivane::battle::BattleApiClient>();
    player->Frame();
    tessivane::battle::BattleDataLoader::Instance->LoadAndRequest(std::string(stage), 1, "", nullptr,
                                                                  [this](const std::string& message) {
                                                                    startError = message;
                                                                  });
    return RunUntil([] {
      auto c = tessivane::battle::BattleController::Instance();
      return c && c->State() == tessivane::battle::BattleState::Busy;
    });
  }
  // The stage set up and standing still: no unit becomes ready until the track runs again.
  tessivane::battle::BattleController* Enter(std::string_view stage = sandbox::kFullStage) {
    EXPECT_TRUE(EnterBattle(stage)) << startError;
    tessivane::battle::BattleController* c = controller();
    if (c != nullptr) c->actionTrack->Pause();
    return c;
  }
  // Enters `stage` and plays the others' turns until the player's begins.
  bool ReachPlayerTurn(std::string_view stage) {
    if (!EnterBattle(stage)) return false;
    return RunUntil([this] { return controller()->State() == tessivane::battle::BattleState::PlayerTurn; }, 6000);
  }
  tessivane::battle::BattleController* controller() const {
    return tessivane::battle::BattleController::Instance().get();
  }

  // --- the turn cycle, driven from outside ---
  // A unit's ready event, as the track raises it, with the track standing still afterwards.
  void Ready(std::string_view key) {
    tessivane::battle::BattleController* c = controller();
    c->actionTrack->pendingKey = std::string(key);
    c->actionTrack->OnReady.Invoke(std::string(key));
    c->actionTrack->Pause();
  }
  // `readyKey` becomes ready and the server answers its turn request with `json` as it stands.
  void Arrive(std::string_view readyKey, const std::string& json) {
    ASSERT_FALSE(controller()->HoldsTurnReply());
    NextBattleReply(json);
    Ready(readyKey);
    ASSERT_TRUE(RunUntil([] { return engine::WebRequest::InFlightCount() == 0; }));
    player->Frame();
    controller()->actionTrack->Pause();
  }
  // The server gives the player the turn, with no other unit's action and no new state.
  void TurnToThePlayer() {
    Arrive(tessivane::battle::kPlayerKey,
           R"({"success": true, "status": "ongoing", "turnSeconds": 30, "actions": []})");
  }
  // Runs until the unit whose turn plays has ended it (the track no longer waits on it).
  bool RunToTurnsEnd() {
    const bool ended = RunUntil([this] { return !controller()->actionTrack->HasPendingKey(); });
    controller()->actionTrack->Pause();
    return ended;
  }
  // The application comes back and the server answers the resynchronisation with `json`: the
  // player's turn begins on the reply's states.
  void ResyncWith(const std::string& json) {
    NextBattleReply(json);
    controller()->OnApplicationFocus(true);
    player->Frame();
    ASSERT_TRUE(RunUntil([] { return engine::WebRequest::InFlightCount() == 0; }));
    player->Frame();
  }
  // The running battle set up again from a start reply read from `json`, the track standing still:
  // the player and the enemies exactly as a case needs them.
  void Restage(std::string_view json) {
    controller()->Setup(Read<tessivane::battle::BattleSetupReply>(json));
    controller()->actionTrack->Pause();
  }

  // --- what the screen shows ---
  // The texts on screen now, oldest first, and where they stand.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& text : controller()->combatTexts->activeTexts)
      if (text) texts.emplace_back(text->label->text());
    return texts;
  }
  std::vector<engine::Vector3> TextPlaces() const {
    std::vector<engine::Vector3> places;
    for (const auto& text : controller()->combatTexts->activeTexts)
      if (text) places.push_back(text->transform()->position());
    return places;
  }
  std::string TimerText() const { return controller()->timerLabel->text(); }
  static std::string Popup() {
    auto* overlay = tessivane::core::AppOverlay::Instance.get();
    return overlay != nullptr && overlay->messageText ? overlay->messageText->text() : std::string();
  }

  // --- what the server received and sends ---
  // The form fields of every battle request the server received, in order.
  std::vector<sandbox::Fields> BattleForms() const {
    return FormsTo(tessivane::battle::protocol::kBattleEndpointPath);
  }
  // The battle requests of one command, in order, and how many there were.
  std::vector<sandbox::Fields> Commands(std::string_view command) const {
    std::vector<sandbox::Fields> found;
    for (const sandbox::Fields& form : BattleForms())
      if (!form.empty() && form.front().second == command) found.push_back(form);
    return found;
  }
  int Requests(std::string_view command) const { return static_cast<int>(Commands(command).size()); }
  static std::optional<std::string> Field(const sandbox::Fields& form, std::string_view name) {
    for (const auto& [key, value] : form)
      if (key == name) return value;
    return std::nullopt;
  }
  // The battle server's next answer is `json` as it stands: a reply read from literal JSON in the
  // wire's member names, one the sandbox's own battle would not give.
  void NextBattleReply(std::string json) {
    server->Script("POST", std::string(tessivane::battle::protocol::kBattleEndpointPath),
                   sandbox::ScriptedReply::Respond(sandbox::Reply::Text(std::move(json), "application/json")), 1);
  }
  // The player's attack answered with `json`, until the answer was played out.
  void AttackAnsweredWith(std::string json) {
    NextBattleReply(std::move(json));
    controller()->OnAttack();
    EXPECT_TRUE(RunUntil([] { return engine::WebRequest::InFlightCount() == 0; }));
    player->Frame();
  }
  // Ends the battle as the server decides it: the player's attack answered with the outcome.
  bool EndBy(std::string_view status) {
    AttackAnsweredWith(R"({"success": true, "message": "", "word": "attack", "status": ")" + std::string(status) +
                       R"("})");
    return controller()->HasEnded();
  }
  // The fixture player's document as the server now holds it.
  nlohmann::json PlayerDocument() const {
    return server->Document(sandbox::kCorePlayers)
        .value_or(nlohmann::json::object())[std::to_string(kFixtureUserId)];
  }
  // A reply record read from literal JSON in the wire's member names.
  template <class Record>
  static Record Read(std::string_view json) {
    std::optional<Record> record = engine::JsonUtility::FromJson<Record>(json);
    EXPECT_TRUE(record.has_value()) << json;
    return record.value_or(Record{});
  }

  tessivane::battle::BattleApiClient* client = nullptr;
  std::string startError;

 private:
  BattleSetup setup_;
};

}  // namespace testing_support
