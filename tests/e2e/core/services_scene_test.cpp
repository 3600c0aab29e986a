// The services scene against the game server: the player signs in, the player data arrives with its
// events, a level rise brings the level-up popup, and the second store loads after it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/interface/LevelUpPopup.h"
#include "tests/support/CoreServicesFixture.h"

namespace {

using tessivane::core::AppOverlay;
using tessivane::core::DataStore2;
using tessivane::core::PlayerDataStore;
using tessivane::core::SessionManager;
namespace core = tessivane::core;

// One story runs through the stores, and each part builds on the state the last one left. The
// player data is fetched twice with a patched level in between, while two listeners write what
// they hear as strings into one list. Comparing that list whole checks the order and the number of
// events together.
class ServicesSceneTest : public testing_support::CoreServicesTest {};

TEST_F(ServicesSceneTest, PlayerDataRefreshRaisesItsEventsThenTheSecondStoreLoads) {
  ASSERT_TRUE(player->Boot(std::string(core::kServicesScene)));
  player->Frame();
  ASSERT_TRUE(AppOverlay::Instance);
  ASSERT_TRUE(SessionManager::Instance);
  ASSERT_TRUE(PlayerDataStore::Instance);
  ASSERT_TRUE(DataStore2::Instance);
  SignIn();

  std::vector<std::string> events;
  PlayerDataStore& store = *PlayerDataStore::Instance;
  store.Changed.Add([&] { events.push_back("Changed " + std::to_string(store.level)); });
  store.ValueRaised.Add([&](int from, int to) {
    events.push_back("ValueRaised " + std::to_string(from) + " " + std::to_string(to));
  });

  store.Fetch();
  ASSERT_TRUE(RunUntil([&] { return store.isLoaded; }));
  // The first load brings level 7 and raises Changed alone: data arriving for the first time is
  // not a level rise, so no popup may exist yet.
  EXPECT_EQ(events, std::vector<std::string>{"Changed 7"});
  EXPECT_TRUE(engine::FindObjectsOfType<core::LevelUpPopup>().empty());

  // The server now reports a higher level.
  testing_support::PatchFixturePlayer(*server, {{"level", 8}});
  // Cleared so that the next comparison holds the second fetch alone, where 7 becomes 8 and
  // Changed must come before ValueRaised.
  events.clear();
  store.Fetch();
  ASSERT_TRUE(RunUntil([&] { return store.isLoaded; }));
  EXPECT_EQ(events, (std::vector<std::string>{"Changed 8", "ValueRaised 7 8"}));
  EXPECT_EQ(engine::FindObjectsOfType<core::LevelUpPopup>().size(), 1u);
  EXPECT_FALSE(AppOverlay::Instance->loadingInstance->activeSelf());

  DataStore2& details = *DataStore2::Instance;
  details.Fetch();
  ASSERT_TRUE(RunUntil([&] { return details.isLoaded; }));
  ASSERT_NE(details.FindEntry("banner_oak"), nullptr);
  EXPECT_EQ(details.FindEntry("banner_oak")->category, "banner");
  ASSERT_NE(details.FindKeyDetail("skill_spark"), nullptr);

  // Every request carried the session first.
  for (const sandbox::Request& request : server->Requests()) {
    ASSERT_FALSE(request.form.empty());
    EXPECT_EQ(request.form.front(),
              (std::pair<std::string, std::string>{"session", std::string(testing_support::kFixtureSession)}));
  }
  // Three of these are the fetches above, two of the player store and one of the second; the exact
  // total also catches a request sent twice.
  EXPECT_EQ(server->RequestCount(), 4u);
}

}  // namespace
