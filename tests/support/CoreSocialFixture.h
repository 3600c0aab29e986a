#pragma once
// The core services with the feed, list and picture services on top, signed in as the fixture player,
// against the loopback game server.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/net/WebRequest.h"
#include "sandbox/Sandbox.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/core/services/FeedScreen.h"
#include "tessivane/core/services/FeedService.h"
#include "tessivane/core/services/ListDataService.h"
#include "tests/support/CoreServicesFixture.h"

namespace testing_support {

// The fixture player (sandbox/fixtures/core).
inline constexpr int32_t kFixtureUserId = 1001;
// A scene the reply check can leave for without taking the services along.
inline constexpr const char* kExpiredTestScene = "CoreSocial.Expired";
inline constexpr const char* kFeedWindowPrefab = "CoreSocial/FeedWindow";

class CoreSocialTest : public CoreServicesTest {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    engine::SceneManager::RegisterScene(kExpiredTestScene, [] {});
    engine::Prefab::Register(kFeedWindowPrefab, [](engine::Transform* parent) {
      engine::GameObject* window = engine::GameObject::Create("FeedWindow", parent);
      window->AddComponent<tessivane::core::FeedScreen>();
      return window;
    });
    BuildServices();
    SignIn();
    tessivane::core::SessionManager::Instance->expiredScene = kExpiredTestScene;
  }

  // A feed service whose windows go under a child of its own root; polling starts with the next frame.
  tessivane::core::FeedService* AddFeedService() {
    engine::GameObject* root = engine::GameObject::Create("Feed");
    engine::GameObject* windows = engine::GameObject::Create("Windows", root->transform());
    auto* feed = root->AddComponent<tessivane::core::FeedService>();
    feed->windowPrefab = engine::Prefab(kFeedWindowPrefab);
    feed->windowParent = windows->transform();
    return feed;
  }
  tessivane::core::ListDataService* AddListService() {
    return engine::GameObject::Create("Lists")->AddComponent<tessivane::core::ListDataService>();
  }
};

}  // namespace testing_support
