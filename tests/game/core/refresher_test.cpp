/*
 * Checks that a scene reload first refreshes the player store and then DataStore2, and only
 * afterwards loads the scene again. A registered scene counts its loads, and the server's list of
 * request paths shows the order. The second test runs without services to see where each refresher
 * stops or goes on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/DataTexts.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/data/SceneDataRefresher.h"
#include "tessivane/core/data/StoreProtocol.h"
#include "tessivane/core/data/StoreRefresher.h"
#include "tests/support/CoreServicesFixture.h"

using namespace engine;
using namespace tessivane::core;

namespace {

constexpr const char* kRefreshScene = "RefresherTest.Screen";

class RefresherTest : public testing_support::CoreServicesTest {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    // The counter is static because this callback captures nothing; it is set back to 0 for each
    // test.
    SceneManager::RegisterScene(kRefreshScene, [] { ++loads; });
    loads = 0;
  }
  static inline int loads = 0;
};

TEST_F(RefresherTest, ReloadingRefreshesBothStoresInOrderThenLoadsTheSceneAgain) {
  BuildServices();
  SignIn();
  // Makes the test scene the current one, so the reload has a scene to return to. Requests made up
  // to that point are then cleared and do not enter the comparison.
  SceneManager::LoadScene(kRefreshScene);
  ASSERT_TRUE(RunUntil([] { return loads == 1; }));
  server->ClearRequests();

  auto* refresher = GameObject::Create("Refresher")->AddComponent<SceneDataRefresher>();
  refresher->ReloadCurrentScene();
  ASSERT_TRUE(RunUntil([] { return loads == 2; }));
  EXPECT_TRUE(PlayerDataStore::Instance->isLoaded);
  EXPECT_TRUE(DataStore2::Instance->isLoaded);
  // The player's request must come first, followed by the two detail requests.
  EXPECT_EQ(Paths(), (std::vector<std::string>{std::string(protocol::kPlayerDataPath),
                                               std::string(protocol::kKeyDetailsPath),
                                               std::string(protocol::kItemDetailsPath)}));
}

TEST_F(RefresherTest, WithoutAStoreOrASceneName) {
  // No services: the store refresher stops at the first store; the scene refresher refuses an
  // empty name and loads directly without an overlay.
  GameObject::Create("Stores")->AddComponent<StoreRefresher>();
  player->Frame();
  // Exactly one error: the refresher gave up at the first store and did not go on to report the
  // second.
  EXPECT_EQ(log.Count(LogType::Error), 1);
  EXPECT_TRUE(log.Contains(LogType::Error, kStoreRefresherNoPlayerStoreText));
  EXPECT_FALSE(log.Contains(kStoreRefresherNoSecondStoreText));

  auto* refresher = GameObject::Create("Refresher")->AddComponent<SceneDataRefresher>();
  refresher->LoadTargetScene();
  EXPECT_TRUE(log.Contains(LogType::Error, kSceneRefresherNoSceneText));
  refresher->sceneName = kRefreshScene;
  // Skips the refresh, so the load goes ahead with neither store present and no request is sent.
  refresher->refreshFirst = false;
  refresher->LoadTargetScene();
  ASSERT_TRUE(RunUntil([] { return loads == 1; }));
  EXPECT_TRUE(log.Contains(LogType::Warning, kSceneRefresherNoOverlayText));
  EXPECT_TRUE(server->Requests().empty());
}

}  // namespace
