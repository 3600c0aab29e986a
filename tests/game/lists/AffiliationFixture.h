#pragma once
// The client's services signed in as the fixture player against the sandbox, a popup host on a
// canvas, the affiliation prefabs, and sprites for every emblem and both level arts. The player's
// affiliation fields are set on the server's document and fetched, as the client would see them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/lists/AffiliationPrefabs.h"
#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/screens/lists/AffiliationRules.h"
#include "tessivane/screens/lists/AffiliationTexts.h"
#include "tests/support/PanelFixture.h"
#include "tests/support/PopupScreen.h"

namespace testing_support {

class AffiliationTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    BuildServices();
    SignIn();
    popups.Build(*player);
    for (std::string_view kind : tessivane::lists::kAffiliationKinds) AddSprite(kind);
    AddSprite(tessivane::lists::kAffiliationDefaultEmblem);
    if (AddsLevelArt()) {
      AddSprite(tessivane::lists::kAffiliationLowLevelArt);
      AddSprite(tessivane::lists::kAffiliationHighLevelArt);
    }
  }
  virtual bool AddsLevelArt() const { return true; }

  // A sprite in the emblem folder, named for the test to find it again.
  engine::Sprite* AddSprite(std::string_view name) {
    std::string path = std::string(tessivane::lists::kAffiliationEmblemFolder) + "/" + std::string(name);
    auto sprite = engine::Sprite::Make(engine::NewObject<engine::Texture2D>(2, 2), engine::Rect(0, 0, 2, 2),
                                       {0.5f, 0.5f}, 100);
    sprite->name = std::string(name);
    return engine::Resources::Add(path, std::move(sprite));
  }
  static std::string SpriteName(const engine::Ref<engine::Image>& image) {
    return image && image->sprite() ? image->sprite()->name : std::string();
  }

  // A player who may join, with this affiliation record (null: none), level and points.
  void SetAffiliation(const nlohmann::json& kind, int level, int points) {
    nlohmann::json counter = kind.is_null() ? nlohmann::json() : nlohmann::json{{"text", kind}, {"value", level}};
    SetPlayer({{"level", 24}, {"statusA", 1}, {"counter", counter}, {"statD", points}});
  }

  testing_support::PopupScreen popups;
};

}  // namespace testing_support
