#pragma once
// The client's services signed in as the fixture player against the sandbox, a popup host on a
// canvas, and a sprite for every rank badge. Player members are set on the server's document and
// fetched, as the client would see them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tests/support/CoreServicesFixture.h"
#include "tests/support/PopupScreen.h"

namespace profile_testing {

class ProfileServicesTest : public testing_support::CoreServicesTest {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    // With the shipped resources the shipped configuration comes first: point it at the sandbox too.
    tessivane::core::ApiConfig::Instance()->baseUrl = server->BaseUrl();
    BuildServices();
    SignIn();
    popups.Build(*player);
    for (std::string_view title :
         {tessivane::core::kStatusText1, tessivane::core::kStatusText2, tessivane::core::kStatusText3,
          tessivane::core::kStatusText4, tessivane::core::kStatusText5})
      AddBadge(title);
    tessivane::core::PlayerDataStore::Instance->Fetch();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(store().isLoaded);
  }

  static tessivane::core::PlayerDataStore& store() { return *tessivane::core::PlayerDataStore::Instance; }

  // A sprite in the badge folder, named for the test to find it again.
  static engine::Sprite* AddBadge(std::string_view name) {
    std::string path = std::string(tessivane::appearance::kBadgeFolder) + "/" + std::string(name);
    auto sprite = engine::Sprite::Make(engine::NewObject<engine::Texture2D>(2, 2), engine::Rect(0, 0, 2, 2),
                                       {0.5f, 0.5f}, 100);
    sprite->name = std::string(name);
    return engine::Resources::Add(path, std::move(sprite));
  }
  static std::string SpriteName(const engine::Ref<engine::Sprite>& sprite) {
    return sprite ? sprite->name : std::string();
  }

  static std::string Text(const engine::Ref<engine::RichText>& label) {
    return label ? std::string(label->text()) : std::string("<no label>");
  }
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

  testing_support::PopupScreen popups;
};

}  // namespace profile_testing
