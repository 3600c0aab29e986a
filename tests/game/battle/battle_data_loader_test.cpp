// The battle data loader: from a stage name to the battle scene with the server's start reply, which
// the scene takes once; failures, a missing stage asset, no overlay, no web client.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tessivane/battle/BattleApiProtocol.h"
#include "tessivane/battle/BattleDataLoader.h"
#include "tessivane/battle/BattleLoaderTexts.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tests/support/BattleFixture.h"

namespace {

using namespace tessivane::battle;
using tessivane::core::AppOverlay;
using tessivane::core::KeyedDataAsset;

// Takes the loader through whole starts: LoadAndRequest looks up the stage asset, sends the start
// request, keeps a successful reply and loads a scene, where ReplyTaker takes that reply out
// again. Two small scenes replace the real one, and each start of a scene adds an entry to a list
// that the tests wait on and count. That list outlives a single test, so SetUp empties it, and a
// test that loads a scene for its own ends empties it again before the part it measures.
std::string Text(std::string_view text) { return std::string(text); }

constexpr const char* kFieldScene = "LoaderTest.Field";
constexpr const char* kOtherScene = "LoaderTest.Other";
// SetUp points the loader here, so the stage it finds is the one registered by the fixture.
constexpr const char* kStageFolder = "LoaderTest/Stages";

// What the field scenes' set-up took from the loader, one entry per scene start.
std::vector<std::optional<BattleSetupReply>> taken;

// Stands in for the battle scene's controller: takes the kept reply when the scene starts. The scene
// has a web client of its own, as the battle scene does.
class ReplyTaker : public engine::MonoBehaviour {
 public:
  // An empty result is recorded as well, so a scene that found no reply still adds an entry and
  // can be waited for.
  void Start() override { taken.push_back(BattleDataLoader::Instance->TakeLastReply()); }
};

class BattleDataLoaderTest : public testing_support::BattleTest {
 protected:
  void SetUp() override {
    // Comes first because the scenes, resources and objects below need the running engine of the
    // base fixture.
    BattleTest::SetUp();
    taken.clear();
    for (const char* name : {kFieldScene, kOtherScene})
      engine::SceneManager::RegisterScene(name, [] {
        // Runs at each load of the scene, not at registration, so every load gets a new
        // ReplyTaker.
        engine::GameObject::Create("Field")->AddComponent<ReplyTaker>();
        engine::GameObject::Create("BattleApi")->AddComponent<BattleApiClient>();
      });
    texture = engine::NewObject<engine::Texture2D>(4, 4);
    auto stage = std::make_unique<KeyedDataAsset>();
    stage->key = sandbox::kOneEnemyStage;
    // The resources hold the sprite; the plain pointer is kept so that tests can compare the
    // loader's background with it by address.
    background = engine::Resources::Add("LoaderTest/Sprites/meadow",
                                        engine::Sprite::Make(texture, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f}));
    stage->background = background;
    // The asset is moved away here, so its key and background have to be set before this line.
    engine::Resources::Add(Text(kStageFolder) + "/" + sandbox::kOneEnemyStage, std::move(stage));
    loader = engine::GameObject::Create("BattleDataLoader")->AddComponent<BattleDataLoader>();
    loader->resourceFolder = kStageFolder;
    loader->defaultSceneName = kFieldScene;
    player->Frame();
  }

  // Checks the overlay and its loading object before asking whether it is active, so it also
  // answers false when there is no overlay.
  bool LoadingShown() const {
    return AppOverlay::Instance && AppOverlay::Instance->loadingInstance &&
           AppOverlay::Instance->loadingInstance->activeSelf();
  }
  // Frames until the pending scene load is done (the overlay's load polls its progress).
  bool RunUntilScene(const std::string& name) {
    // The name alone is not enough, as the scene can be active before its ReplyTaker has started.
    // The list must be empty beforehand, or an older entry would end the wait too early.
    return RunUntil([&] { return engine::SceneManager::GetActiveScene().name == name && !taken.empty(); });
  }

  engine::Texture2D* texture = nullptr;
  engine::Sprite* background = nullptr;
  BattleDataLoader* loader = nullptr;
  int successes = 0;
  std::vector<std::string> errors;
  LoaderSuccess onSuccess = [this] { ++successes; };
  LoaderError onError = [this](const std::string& message) { errors.push_back(message); };
};

TEST_F(BattleDataLoaderTest, AStartedBattleReachesTheBattleSceneOnceWithItsReplyAndStage) {
  loader->LoadAndRequest(sandbox::kOneEnemyStage, 5, "", onSuccess, onError);
  // No frame has run since the call, so the loading picture and the stage asset are both in place
  // before the server can have answered.
  EXPECT_TRUE(LoadingShown());
  EXPECT_EQ(loader->stageAsset.get()->key, sandbox::kOneEnemyStage);
  ASSERT_TRUE(RunUntilScene(kFieldScene));
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(LoadingShown());
  ASSERT_EQ(taken.size(), 1u);
  ASSERT_TRUE(taken[0]);
  EXPECT_TRUE(taken[0]->success);
  ASSERT_TRUE(taken[0]->player);
  EXPECT_EQ(taken[0]->player->name, "Orla");
  EXPECT_EQ(loader->BackgroundSprite(), background);
  EXPECT_EQ(BattleForms(), (std::vector<sandbox::Fields>{{{Text(protocol::kCommandField), "start"},
                                                          {Text(protocol::kSessionField), "sandbox-session-1001"},
                                                          {Text(protocol::kModeField), "stage"},
                                                          {Text(protocol::kIdField), "5"},
                                                          {Text(protocol::kStageField), "meadow"}}}));

  // Entering the scene again without a new start finds no battle to replay.
  engine::SceneManager::LoadScene(kOtherScene);
  // The scene's start adds the second entry even though it holds no reply.
  ASSERT_TRUE(RunUntil([] { return taken.size() == 2; }));
  // The first scene's take emptied the loader's copy. The stage is kept apart from it, so the
  // background is still there.
  EXPECT_FALSE(taken[1]);
  EXPECT_FALSE(loader->lastReply);
  EXPECT_EQ(loader->BackgroundSprite(), background);
}

TEST_F(BattleDataLoaderTest, TheSceneNamedLoadsElseTheDefault) {
  const struct {
    std::string given;
    const char* loaded;
  } cases[] = {{"", kFieldScene}, {kOtherScene, kOtherScene}};
  for (const auto& c : cases) {
    taken.clear();
    // Begins each case in the scene that is not expected, so that arriving in the other one proves
    // a load. Comparing the pointers is enough, as both come from the same constant.
    engine::SceneManager::LoadScene(kOtherScene == c.loaded ? kFieldScene : kOtherScene);
    ASSERT_TRUE(RunUntil([] { return !taken.empty(); }));
    // Removes the entry of that first scene, or RunUntilScene would not wait for the reply brought
    // by the loader.
    taken.clear();
    loader->LoadAndRequest(sandbox::kOneEnemyStage, 1, c.given, onSuccess, onError);
    ASSERT_TRUE(RunUntilScene(c.loaded)) << c.given;
    ASSERT_TRUE(taken[0]) << c.given;
  }
}

TEST_F(BattleDataLoaderTest, ARefusedStartReportsItsMessageAndKeepsTheSceneAndTheKeptReply) {
  // Stage names that find no asset: the request still goes, and the server refuses them.
  for (const std::string name : {"nowhere", "../meadow"}) {
    loader->lastReply = BattleSetupReply{};
    // A mark to recognise the old reply by: 99 must still be there after the refusal.
    loader->lastReply->battleId = 99;
    errors.clear();
    log.Clear();
    const std::string before = engine::SceneManager::GetActiveScene().name;
    loader->LoadAndRequest(name, 1, "", onSuccess, onError);
    EXPECT_FALSE(loader->stageAsset) << name;
    EXPECT_GE(log.Count(engine::LogType::Warning), 2) << name;
    ASSERT_TRUE(SettleAll());
    ASSERT_EQ(errors, std::vector<std::string>{"There is no such stage."}) << name;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, Text(kLoaderStartFailedPrefix) + errors[0])) << name;
    EXPECT_FALSE(LoadingShown()) << name;
    EXPECT_EQ(successes, 0);
    ASSERT_TRUE(loader->lastReply);
    EXPECT_EQ(loader->lastReply->battleId, 99);
    // A scene load asked for by mistake would need a frame to show.
    player->Frame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, before);
  }
  // Without an error callback the failure is only logged.
  log.Clear();
  loader->LoadAndRequest("nowhere", 1, "", nullptr, nullptr);
  ASSERT_TRUE(SettleAll());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, Text(kLoaderStartFailedPrefix)));
}

TEST_F(BattleDataLoaderTest, WithoutAnOverlayTheBattleSceneLoadsDirectly) {
  engine::Object::DestroyImmediate(AppOverlay::Instance->gameObject());
  loader->LoadAndRequest(sandbox::kOneEnemyStage, 1, "", onSuccess, onError);
  ASSERT_TRUE(RunUntilScene(kFieldScene));
  // The success callback does not depend on the overlay being there.
  EXPECT_EQ(successes, 1);
  ASSERT_TRUE(taken[0]);
}

TEST_F(BattleDataLoaderTest, WithoutAWebClientTheCallerHearsAtOnceAndTheOverlayIsHidden) {
  engine::Object::DestroyImmediate(client->gameObject());
  const engine::Coroutine started = loader->LoadAndRequest(sandbox::kOneEnemyStage, 1, "", onSuccess, onError);
  // The empty handle tells the caller that nothing is running. The error callback has already been
  // called by the time the handle is returned.
  EXPECT_FALSE(started);
  EXPECT_EQ(errors, std::vector<std::string>{Text(kLoaderNoClientMessage)});
  EXPECT_FALSE(LoadingShown());
  // Settles first, so that a request sent late would be found too.
  ASSERT_TRUE(SettleAll());
  EXPECT_TRUE(BattleForms().empty());
}

TEST_F(BattleDataLoaderTest, RefusedModesSendNothingAndReportTheirOwnMessage) {
  loader->RefuseRequestA("a", 1, "b", onError);
  loader->RefuseRequestB("a", 1, "b", onError);
  // Without a callback the refusal adds no message, so three calls leave two entries.
  loader->RefuseRequestB("a", 1, "b", nullptr);
  EXPECT_EQ(errors, (std::vector<std::string>{Text(kRefusedMessageA), Text(kRefusedMessageB)}));
  // The mode of the latest refusal is the one that stays.
  EXPECT_EQ(loader->requestMode, kRefusedModeB);
  EXPECT_FALSE(loader->stageAsset);
  ASSERT_TRUE(SettleAll());
  EXPECT_TRUE(BattleForms().empty());
}

TEST_F(BattleDataLoaderTest, ReturningForgetsTheBattleAndTheStage) {
  loader->LoadAndRequest(sandbox::kOneEnemyStage, 1, "", onSuccess, onError);
  ASSERT_TRUE(RunUntilScene(kFieldScene));
  // The scene has already taken the reply, so another is put in its place to show that returning
  // clears it.
  loader->lastReply = BattleSetupReply{};
  loader->ReturnFromBattle();
  EXPECT_FALSE(loader->lastReply);
  EXPECT_FALSE(loader->stageAsset);
  EXPECT_TRUE(loader->stageName.empty());
  EXPECT_EQ(loader->BackgroundSprite(), nullptr);
  // The change of scene needs frames, while the reply and the stage are gone as soon as the call
  // returns.
  ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == kBattleReturnScene; }));
}

TEST_F(BattleDataLoaderTest, ASecondLoaderDestroysItselfAndTheFirstSurvivesSceneLoads) {
  engine::Ref<engine::GameObject> second = engine::GameObject::Create("SecondLoader");
  second->AddComponent<BattleDataLoader>();
  player->Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(BattleDataLoader::Instance.get(), loader);
  // The loader was made before this load, so finding the same instance afterwards shows that it is
  // not destroyed with the scene.
  engine::SceneManager::LoadScene(kOtherScene);
  ASSERT_TRUE(RunUntil([] { return !taken.empty(); }));
  EXPECT_EQ(BattleDataLoader::Instance.get(), loader);
}

}  // namespace
