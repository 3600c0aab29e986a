/*
 * Gives the list screen tests a ready scene before a test body runs. SetUp lets the base fixture
 * start first, since the services, the canvas and the sprites are added on top of what it brings
 * up, and then fills plain members that the test bodies read directly. Sprites go into the
 * engine's resources under folder and key and also into a map under a short name, so a test can
 * tell which picture was loaded by comparing pointers. The static helpers build expected request
 * fields, click buttons and make sprites.
 */
#pragma once
// The player list screen's pieces against the loopback game server: the core services signed in as
// the fixture player 1001, with the list, chat and picture services, a popup host on a canvas, and
// sprites for the badge and icon keys of the list fixtures.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/lists/PlayerListPrefabs.h"
#include "engine/Engine.h"
#include "engine/platform/FileDialog.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UI.h"
#include "sandbox/Sandbox.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/interface/PopupHost.h"
#include "tessivane/core/services/FeedService.h"
#include "tessivane/core/services/ListDataService.h"
#include "tessivane/core/services/RemoteImageLoader.h"
#include "tessivane/screens/lists/PlayerListScreenTexts.h"
#include "tests/support/CoreSocialFixture.h"
#include "tests/support/PopupScreen.h"

namespace testing_support {

class PlayerListTest : public CoreSocialTest {
 protected:
  void SetUp() override {
    CoreSocialTest::SetUp();
    // The dialog's state is static and would otherwise outlive a test, so it is reset here and
    // again in TearDown.
    engine::FileDialog::Reset();
    content::lists::RegisterPlayerList();
    tessivane::core::PlayerDataStore::Instance->userId = kFixtureUserId;
    lists = AddListService();
    placeholder = MakeSprite();
    pictures = engine::GameObject::Create("Pictures")->AddComponent<tessivane::core::RemoteImageLoader>();
    pictures->defaultSprite = placeholder;

    popups.Build(*player, "Canvas");
    for (const char* badge : {"badge_gold", "badge_silver", "badge_bronze"})
      sprites[badge] = AddSprite(std::string(tessivane::appearance::kBadgeFolder) + "/" + badge);
    // The map key is a fixed phrase, so tests can ask for the default without knowing the value
    // that ends its resource path.
    sprites["default badge"] = AddSprite(std::string(tessivane::appearance::kBadgeFolder) + "/" +
                                         std::string(tessivane::appearance::kBadgeDefault));
    for (const char* icon : {"icon_sun", "icon_leaf", "icon_moon", "icon_star", "icon_wave"})
      sprites[icon] = AddSprite(std::string(tessivane::lists::kProfileIconFolder) + "/" + icon);
    sprites["default icon"] = AddSprite(std::string(tessivane::lists::kProfileIconFolder) + "/" +
                                        std::string(tessivane::lists::kProfileDefaultIconKey));
  }
  void TearDown() override {
    engine::FileDialog::Reset();
    CoreSocialTest::TearDown();
  }

  static engine::Sprite* MakeSprite() {
    return engine::Sprite::Create(engine::NewObject<engine::Texture2D>(2, 2), engine::Rect(0, 0, 2, 2),
                                  engine::Vector2(0.5f, 0.5f));
  }
  // Registers the sprite under its path so that a load by folder and key finds it; MakeSprite
  // registers nothing.
  static engine::Sprite* AddSprite(const std::string& path) {
    return engine::Resources::Add(path,
                                  engine::Sprite::Make(engine::NewObject<engine::Texture2D>(2, 2),
                                                       engine::Rect(0, 0, 2, 2), engine::Vector2(0.5f, 0.5f)));
  }

  // The text of the message popup, emptied by each read so a step that shows nothing reads "".
  std::string TakeMessage() {
    tessivane::core::AppOverlay* overlay = tessivane::core::AppOverlay::Instance.get();
    // No overlay yet, or one without a message label, reads the same as no message.
    if (overlay == nullptr || !overlay->messageText) return {};
    std::string text = overlay->messageText->text();
    overlay->messageText->SetText("");
    return text;
  }
  static std::string Text(std::string_view text) { return std::string(text); }
  // Puts the session first, since the fields are an ordered list and a comparison with a recorded
  // form depends on position.
  static sandbox::Fields SessionAnd(sandbox::Fields fields) {
    fields.insert(fields.begin(), {Text(tessivane::core::protocol::kSessionField), Text(kFixtureSession)});
    return fields;
  }
  // Clicks as the button's listeners hear it.
  static void Click(const engine::Ref<engine::Button>& button) {
    // A fatal assertion ends this helper alone, so the calling test runs on after a missing button
    // is reported.
    ASSERT_TRUE(button);
    button->onClick.Invoke();
  }

  tessivane::core::ListDataService* lists = nullptr;
  tessivane::core::RemoteImageLoader* pictures = nullptr;
  testing_support::PopupScreen popups;
  engine::Sprite* placeholder = nullptr;
  std::map<std::string, engine::Sprite*> sprites;
};

}  // namespace testing_support
