#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/Palette.h"
#include "content/core/MenuScene.h"
#include "content/core/SocialServices.h"
#include "engine/Engine.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/interface/PopupHost.h"
#include "tessivane/core/interface/SettingsPanel.h"
#include "tessivane/core/interface/SettingsProtocol.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/system/AudioManager.h"
#include "tessivane/core/widgets/ButtonWidgets.h"
#include "tessivane/screens/panels/OutfitSetPanel.h"
#include "tests/support/CoreServicesFixture.h"
#include "tests/support/ShippedContent.h"

using namespace engine;
using namespace tessivane::core;

namespace {

// The services scene and the menu scene of the shipped content, driven by pointer clicks against the
// sandbox: the settings button opens the settings panel through the popup host, and its sign-out
// button signs the player out.
class MenuSettingsTest : public testing_support::WithShippedContent<testing_support::CoreServicesTest> {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    ApiConfig::Instance()->baseUrl = server->BaseUrl();
    if (!SceneManager::HasScene(std::string(kSignOutScene)))
      SceneManager::RegisterScene(std::string(kSignOutScene), [] {});
  }
  // The menu canvas covers the screen (1920 x 1080 once the display settings applied the first
  // resolution) and its objects sit around its centre.
  static Vector2 Centre() { return Vector2(Screen::width() / 2.0f, Screen::height() / 2.0f); }
  void ClickAt(Vector2 point) {
    InputDriver::SetMousePosition(point);
    InputDriver::Click();
    for (int frame = 0; frame < 3; ++frame) player->Frame();  // press, release, then Start of what opened
  }
};

TEST_F(MenuSettingsTest, TheSettingsButtonOpensThePanelAndSignOutLeavesTheMenu) {
  BuildServices();
  SignIn();
  SceneManager::LoadScene(std::string(content::core::kMenuScene));
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name == content::core::kMenuScene; }));
  player->RunSeconds(1.0);  // the music fades over
  ASSERT_TRUE(AudioManager::Instance);
  ASSERT_TRUE(AudioManager::Instance->musicSource->clip);
  EXPECT_EQ(AudioManager::Instance->musicSource->clip->name, "menu");

  ClickAt(Centre() + Vector2(0, 200));  // the settings button
  PopupHost* host = PopupHost::FindFirst();
  ASSERT_NE(host, nullptr);
  ASSERT_TRUE(host->IsOpen());
  auto* panel = dynamic_cast<SettingsPanel*>(host->currentPopup.get());
  ASSERT_NE(panel, nullptr);
  Canvas* panelCanvas = panel->GetComponent<Canvas>();
  EXPECT_TRUE(panelCanvas->overrideSorting);
  GameObject* menu = GameObject::Find("MenuCanvas");
  ASSERT_NE(menu, nullptr);
  EXPECT_GT(panelCanvas->sortingOrder, menu->GetComponent<Canvas>()->sortingOrder);
  EXPECT_EQ(panel->resolutionLabel->text(), "1920 x 1080");

  ClickAt(Centre() + Vector2(120, -140));  // the sign-out button
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name == kSignOutScene; }));
  EXPECT_TRUE(SessionManager::Instance->sessionValue.empty());
  ASSERT_EQ(FormsTo(protocol::kSignOutPath).size(), 1u);
  EXPECT_EQ(log.Count(LogType::Exception), 0);
}

// Every shortcut of the menu leads somewhere: a panel opens in the popup host, a screen loads, and no
// exception or error is logged on the way.
TEST_F(MenuSettingsTest, EveryShortcutOpensItsPanelOrScene) {
  BuildServices();
  content::core::BuildSocialServices();
  SignIn();
  struct Shortcut {
    const char* button;
    const char* scene;  // null: a panel in the popup host
  };
  const Shortcut shortcuts[] = {
      {"PlayersButton", nullptr},     {"ProfileButton", nullptr},       {"MailButton", nullptr},
      {"TransferButton", nullptr},    {"ItemsButton", nullptr},         {"OutfitSetButton", nullptr},
      {"SkillSetsButton", nullptr},   {"WheelButton", nullptr},         {"CheckInButton", nullptr},
      {"ReleaseButton", nullptr},     {"GiftsButton", nullptr},         {"OffersButton", nullptr},
      {"ExchangeButton", nullptr},    {"PasswordButton", nullptr},      {"ActionsButton", nullptr},
      {"BattlesButton", "EntryList"}, {"SkillShopButton", "SkillShop"}, {"TextEffectsButton", "Text Effects"},
  };
  for (const Shortcut& shortcut : shortcuts) {
    SCOPED_TRACE(shortcut.button);
    SceneManager::LoadScene(std::string(content::core::kMenuScene));
    ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name == content::core::kMenuScene; }));
    player->RunSeconds(0.5);
    log.Clear();
    GameObject* object = GameObject::Find(shortcut.button);
    ASSERT_NE(object, nullptr);
    object->GetComponent<Button>()->onClick.Invoke();
    if (shortcut.scene != nullptr) {
      const std::string scene = shortcut.scene;
      ASSERT_TRUE(RunUntil([&scene] { return SceneManager::GetActiveScene().name == scene; }));
    } else {
      player->RunSeconds(1.0);
      PopupHost* host = PopupHost::FindFirst();
      ASSERT_NE(host, nullptr);
      EXPECT_TRUE(host->IsOpen());
    }
    player->RunSeconds(1.0);
    EXPECT_EQ(log.Count(LogType::Exception), 0);
    for (const LogEntry& entry : log.OfType(LogType::Error)) ADD_FAILURE() << entry.message;
  }

  // The menu's own panels show and hide in place.
  for (const char* name : {"SearchButton", "CodeButton"}) {
    SCOPED_TRACE(name);
    SceneManager::LoadScene(std::string(content::core::kMenuScene));
    ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name == content::core::kMenuScene; }));
    player->RunSeconds(0.5);
    auto* toggle = GameObject::Find(name)->GetComponent<ObjectToggleButton>();
    ASSERT_TRUE(toggle && toggle->target);
    EXPECT_FALSE(toggle->target->activeSelf());
    toggle->button->onClick.Invoke();
    player->Frame();
    EXPECT_TRUE(toggle->target->activeSelf());
    toggle->button->onClick.Invoke();
    EXPECT_FALSE(toggle->target->activeSelf());
  }
}

}  // namespace

// The item panels show sprites (look cards, preview characters) on a canvas: each sprite is seen by the
// menu's camera and drawn over the panel behind it, not hidden under it.
TEST_F(MenuSettingsTest, TheOutfitSetPanelDrawsItsCardsAndPreviewsOverThePanel) {
  BuildServices();
  SignIn();
  SceneManager::LoadScene(std::string(content::core::kMenuScene));
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name == content::core::kMenuScene; }));
  GameObject::Find("OutfitSetButton")->GetComponent<Button>()->onClick.Invoke();
  ASSERT_TRUE(Settle());
  player->RunSeconds(0.5);
  auto* panel = dynamic_cast<tessivane::panels::OutfitSetPanel*>(PopupHost::FindFirst()->currentPopup.get());
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->spawnedEntries.size(), 4u);
  ASSERT_EQ(panel->spawnedCharacters.size(), 2u);

  Canvas::ForceUpdateCanvases();
  int width = 0, height = 0;
  const std::vector<Color32> pixels = detail::DrawScreen(width, height);
  const Color32 face(content::palette::kPopupPanel);
  const auto drawn = [&](GameObject* root) {
    int seen = 0;
    for (SpriteRenderer* sprite : root->GetComponentsInChildren<SpriteRenderer>()) {
      if (!sprite->isActiveAndEnabled() || !sprite->sprite) continue;
      const Vector3 at = Camera::main()->WorldToScreenPoint(sprite->bounds().center);
      const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
      if (x < 0 || y < 0 || x >= width || y >= height) return false;  // out of the camera's view
      const Color32 pixel = pixels[static_cast<std::size_t>(y) * width + x];
      if (pixel.r == face.r && pixel.g == face.g && pixel.b == face.b) return false;  // under the panel
      ++seen;
    }
    return seen > 0;
  };
  EXPECT_TRUE(drawn(panel->spawnedEntries[1].get()));  // the costume's card
  for (const auto& character : panel->spawnedCharacters) EXPECT_TRUE(drawn(character.get()));
}

// The code panel stands in the menu, not in the popup host: its own close button hides it again.
TEST_F(MenuSettingsTest, TheCodePanelsCloseButtonHidesIt) {
  BuildServices();
  SignIn();
  SceneManager::LoadScene(std::string(content::core::kMenuScene));
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name == content::core::kMenuScene; }));
  GameObject::Find("CodeButton")->GetComponent<Button>()->onClick.Invoke();
  player->Frame();
  GameObject* panel = GameObject::Find("CodeRedeemPanel(Clone)");
  ASSERT_NE(panel, nullptr);
  Transform* close = panel->transform()->Find("CloseButton");
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(close->gameObject()->activeInHierarchy());
  close->GetComponent<Button>()->onClick.Invoke();
  EXPECT_FALSE(panel->activeSelf());
}
