#pragma once
// The skill set popup against the sandbox: the fixture player signed in, a popup host on a canvas,
// and helpers that put owned skills, sets and unlocked categories on the server's documents and load
// both stores from them, as the client would see them. Skill assets are added to the skill folder.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/panels/SkillSetPrefabs.h"
#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/InfoAsset.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/screens/panels/SkillSetScreen.h"
#include "tests/support/CoreServicesFixture.h"
#include "tests/support/PopupScreen.h"

namespace skillset_testing {

using nlohmann::json;

constexpr std::string_view kSelectPath = "/skill-sets/select";
constexpr std::string_view kSavePath = "/skill-sets/save";
constexpr std::string_view kRenamePath = "/skill-sets/rename";

// An owned skill as the second store's detail reply serves it.
inline json Skill(const std::string& key, const std::string& category, int level, int value1 = 1, int value2 = 2,
                  int value3 = 3, int flag = 0) {
  return {{"key", key},        {"text", category}, {"numberA", level}, {"numberB", value1},
          {"numberC", value2}, {"flag", flag},     {"numberD", value3}};
}

inline json Set(const std::string& name, std::vector<std::string> keys) { return {{"name", name}, {"keys", keys}}; }

class SkillSetTest : public testing_support::CoreServicesTest {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    BuildServices();
    SignIn();
    popups.Build(*player);
  }

  // A skill asset in the skill folder; `steps` animation steps.
  tessivane::core::InfoAsset* AddAsset(const std::string& key, bool withIcon = true, int steps = 1) {
    auto asset = std::make_unique<tessivane::core::InfoAsset>();
    asset->name = key;
    asset->key = key;
    asset->displayName = "Name of " + key;
    asset->description = "About " + key;
    if (withIcon) {
      auto sprite = engine::Sprite::Make(engine::NewObject<engine::Texture2D>(2, 2), engine::Rect(0, 0, 2, 2),
                                         {0.5f, 0.5f}, 100);
      sprite->name = "icon_" + key;
      asset->icon = engine::Resources::Add("SkillSetTest/Icons/" + key, std::move(sprite));
    }
    for (int i = 0; i < steps; ++i) asset->extra.emplace_back(engine::NewObject<tessivane::core::ClipEntry>());
    return engine::Resources::Add(std::string(tessivane::battle::kSkillSequencePath) + key, std::move(asset));
  }

  // Puts the skills (owned, with details), the sets, the current set, the level and the unlocked
  // categories on the server, then loads both stores.
  void Serve(const std::vector<json>& skills, const std::vector<json>& sets, const std::string& current,
             int level = 10, const std::string& listText = "[]") {
    json details = *server->Document(sandbox::kCoreDetails);
    json keys = json::array();
    for (const json& skill : skills) {
      keys.push_back(skill["key"]);
      details["keys"][skill["key"].get<std::string>()] = skill;
    }
    testing_support::PatchFixturePlayer(*server, {{"keyList", keys},
                                                  {"keyGroups", sets},
                                                  {"selectedGroupName", current},
                                                  {"level", level},
                                                  {"listText", listText}});
    server->SetDocument(sandbox::kCoreDetails, details);
    tessivane::core::PlayerDataStore::Instance->Fetch();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(tessivane::core::PlayerDataStore::Instance->isLoaded);
    tessivane::core::DataStore2::Instance->Fetch();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(tessivane::core::DataStore2::Instance->isLoaded);
    server->ClearRequests();
  }

  tessivane::panels::SkillSetScreen* Open() {
    engine::Ref<engine::GameObject> opened = popups.host->Open(
        engine::Prefab(std::string(content::panels::kSkillSetScreenPrefab)));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(Settle());
    screen = opened ? opened->GetComponent<tessivane::panels::SkillSetScreen>() : nullptr;
    return screen;
  }

  json ServerPlayer() const { return testing_support::FixturePlayer(*server); }
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
  template <class C>
  static bool Shown(const engine::Ref<C>& component) {
    return component && component->gameObject()->activeSelf();
  }
  static std::string PopupMessage() {
    const auto& overlay = tessivane::core::AppOverlay::Instance;
    if (!overlay || !overlay->messageInstance || !overlay->messageInstance->activeSelf()) return {};
    return overlay->messageText ? overlay->messageText->text() : std::string();
  }
  std::vector<std::string> ListedKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : screen->entries) keys.push_back(entry->row->key);
    return keys;
  }
  std::vector<std::string> StoreKeys(std::size_t set) const {
    return (*tessivane::core::PlayerDataStore::Instance->keyGroups)[set].keys;
  }

  testing_support::PopupScreen popups;
  tessivane::panels::SkillSetScreen* screen = nullptr;
};

}  // namespace skillset_testing
