/*
 * Works the settings panel's controls against the client's services and the sandbox server, and
 * checks what each control changes elsewhere: the mixer and the stored preferences, the
 * resolution, the popup shown, or the session and the scene. Controls are driven by setting a
 * slider's value or invoking a button's click event. The services are built before the panel is
 * opened, except in the last test, which has none on purpose. The sign-out cases share one test
 * body that runs once per server behaviour and expects the same local result each time.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "content/core/MenuScene.h"
#include "content/core/SocialServices.h"
#include "engine/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/interface/InterfaceTexts.h"
#include "tessivane/core/interface/PopupHost.h"
#include "tessivane/core/interface/SettingsPanel.h"
#include "tessivane/core/interface/SettingsProtocol.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/services/FeedService.h"
#include "tessivane/core/system/AudioManager.h"
#include "tessivane/core/system/DisplaySettings.h"
#include "tessivane/core/system/SystemTexts.h"
#include "tests/support/CoreServicesFixture.h"
#include "tests/support/PopupScreen.h"
#include "tests/support/ShippedContent.h"

using namespace engine;
using namespace tessivane::core;

namespace {

// The client's services (with the shipped resources) against the sandbox, and the settings panel
// opened from its prefab through a popup host on a canvas.
class SettingsPanelTest : public testing_support::WithShippedContent<testing_support::CoreServicesTest> {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    // The shipped configuration file comes before the one the fixture added: point it at the sandbox.
    ApiConfig::Instance()->baseUrl = server->BaseUrl();
    // The shipped content may already have registered this scene; an empty one is added only when
    // it hasn't, so signing out has somewhere to go.
    if (!SceneManager::HasScene(std::string(kSignOutScene)))
      SceneManager::RegisterScene(std::string(kSignOutScene), [] {});
  }
  SettingsPanel* OpenPanel() {
    popups.Build(*player);
    return popups.Open<SettingsPanel>(content::core::kSettingsPanelPrefab);
  }
  // The value starts at 1, which no test expects, so a read that sets nothing can't pass
  // unnoticed.
  static float Mixer(std::string_view name) {
    float value = 1;
    AudioManager::Instance->mixer->GetFloat(std::string(name), value);
    return value;
  }
  testing_support::PopupScreen popups;
};

TEST_F(SettingsPanelTest, VolumesStartAtFullAndASliderStoresAndAppliesItsVolume) {
  BuildServices();
  ASSERT_TRUE(AudioManager::Instance && AudioManager::Instance->mixer);
  SettingsPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  for (const Ref<Slider>* slider : {&panel->volumeSlider1, &panel->volumeSlider2, &panel->volumeSlider3})
    EXPECT_FLOAT_EQ((*slider)->value(), 1.0f);
  // The mixer works in decibels, where full volume is 0.
  for (std::string_view name : {kVolume1Name, kVolume2Name, kVolume3Name}) EXPECT_FLOAT_EQ(Mixer(name), 0.0f);

  panel->volumeSlider2->SetValue(0.25f);
  // A quarter of full volume is 20 * log10(0.25), about -12.04 decibels.
  EXPECT_NEAR(Mixer(kVolume2Name), -12.0412f, 1e-3f);
  PlayerPrefs::Reload();  // from the file: it was saved
  // The default of -1 is no slider value, so a missing entry can't look like a stored one.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(kVolume2Name, -1.0f), 0.25f);
  // The first volume must not have moved with the second.
  EXPECT_FLOAT_EQ(Mixer(kVolume1Name), 0.0f);
}

// A player reads a volume off its slider: the fill covers the bar's height and as much of its width as
// the value, and the handle stands at the fill's end.
TEST_F(SettingsPanelTest, ASlidersFillAndHandleShowItsValue) {
  BuildServices();
  SettingsPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  Slider& slider = *panel->volumeSlider1;
  ASSERT_TRUE(slider.fillRect && slider.handleRect);
  const auto span = [](const RectTransform& rect) {
    std::array<Vector3, 4> corners;
    rect.GetWorldCorners(corners);
    return std::pair{corners[0], corners[2]};  // bottom left, top right
  };
  // Covers both ends and a point between. At 0.25 a bar 200 wide has a fill 50 wide; at 0 the fill
  // has no width and the handle's centre sits on the bar's left edge, still with a height of its
  // own.
  for (float value : {1.0f, 0.25f, 0.0f}) {
    slider.SetValue(value);
    // No frame runs between setting and measuring, so the layout has to be brought up to date by
    // hand.
    Canvas::ForceUpdateCanvases();
    const auto [barLow, barHigh] = span(*dynamic_cast<RectTransform*>(slider.transform()));
    const auto [fillLow, fillHigh] = span(*slider.fillRect);
    const auto [handleLow, handleHigh] = span(*slider.handleRect);
    SCOPED_TRACE(value);
    EXPECT_NEAR(fillHigh.y - fillLow.y, barHigh.y - barLow.y, 0.01f);
    EXPECT_NEAR(fillHigh.x - fillLow.x, value * (barHigh.x - barLow.x), 0.01f);
    // The handle has a width, so its middle is compared with the fill's right edge.
    EXPECT_NEAR((handleLow.x + handleHigh.x) / 2, fillHigh.x, 0.01f);
    EXPECT_GT(handleHigh.y - handleLow.y, 0.0f);
  }
}

TEST_F(SettingsPanelTest, ResolutionButtonsHideAtTheEndsOfTheList) {
  BuildServices();
  SettingsPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  auto shown = [](const Ref<Button>& button) { return button->gameObject()->activeSelf(); };
  EXPECT_FALSE(shown(panel->previousResolutionButton));
  EXPECT_TRUE(shown(panel->nextResolutionButton));
  EXPECT_EQ(panel->resolutionLabel->text(), "1920 x 1080");

  // The button is hidden at this end, but its event can still be invoked. Going back from the
  // first entry wraps round to index 2, the last one, which is why the next button is now the
  // hidden one.
  panel->previousResolutionButton->onClick.Invoke();
  EXPECT_EQ(DisplaySettings::Instance->currentIndex, 2);
  EXPECT_EQ(panel->resolutionLabel->text(), "1280 x 720");
  EXPECT_TRUE(shown(panel->previousResolutionButton));
  EXPECT_FALSE(shown(panel->nextResolutionButton));
}

TEST_F(SettingsPanelTest, TheAccountFlagChoosesTheLabelAndTheSecondPopupButton) {
  BuildServices();
  SettingsPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  struct Row {
    int flagA;
    bool flag;
  };
  // Only 1 sets the flag; the row with 2 shows that it isn't enough to be non-zero.
  for (const Row row : {Row{1, true}, Row{0, false}, Row{2, false}}) {
    SCOPED_TRACE(row.flagA);
    PlayerDataStore::Instance->flagA = row.flagA;
    // The store is changed directly, so the panel has to be told to read it again.
    panel->RefreshAccountState();
    EXPECT_EQ(panel->accountFlag, row.flag);
    EXPECT_EQ(panel->accountLabel->text(), row.flag ? kSettingsAccountTextA : kSettingsAccountTextB);
    EXPECT_EQ(panel->popupButtonB->gameObject()->activeSelf(), !row.flag);
  }
}

TEST_F(SettingsPanelTest, APopupButtonClosesThePanelAndOpensItsPopup) {
  BuildServices();
  SettingsPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  // The panel pointer is dead once the popup closes, so its object is watched through a reference.
  Ref<GameObject> panelObject = panel->gameObject();
  panel->popupButtonA->onClick.Invoke();
  player->Frame();
  EXPECT_FALSE(panelObject);
  ASSERT_TRUE(popups.host->IsOpen());
  // An object made from a prefab carries the prefab's name with "(Clone)" added, which tells which
  // popup was opened.
  EXPECT_EQ(popups.host->currentPopup->gameObject()->name, "AccountPopup(Clone)");
}

// Signing out ends locally whatever the server does.
constexpr int32_t kPeerId = 1002;
// The first four reach a running server, which answers normally, with an error status, with broken
// JSON, or by dropping the connection; for the last one the server is stopped before the click.
enum class ServerBehaviour { Answers, ErrorStatus, Unreadable, DropsTheConnection, IsGone };

class SignOutTest : public SettingsPanelTest, public ::testing::WithParamInterface<ServerBehaviour> {};

TEST_P(SignOutTest, ClearsTheSessionClosesThePanelAndLoadsTheSceneWhateverTheReply) {
  BuildServices();
  content::core::BuildSocialServices();
  SignIn();
  // Gives the sign-out something to clear, so its absence afterwards means something.
  FeedService::Instance->AddRow(kPeerId, "Peer");
  ASSERT_TRUE(FeedService::Instance->HasRow(kPeerId));
  // Lets the services' own requests finish before the server's behaviour is changed below.
  Settle();
  SettingsPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  Ref<GameObject> panelObject = panel->gameObject();
  const std::string path(protocol::kSignOutPath);
  switch (GetParam()) {
    case ServerBehaviour::Answers:
      break;
    case ServerBehaviour::ErrorStatus:
      server->Script("POST", path, sandbox::ScriptedReply::Respond(sandbox::Reply::Status(500, "boom")));
      break;
    case ServerBehaviour::Unreadable:
      server->Script("POST", path,
                     sandbox::ScriptedReply::Respond(sandbox::Reply::Text("{not json", "application/json")));
      break;
    case ServerBehaviour::DropsTheConnection:
      server->Script("POST", path, sandbox::ScriptedReply::DropConnection());
      break;
    case ServerBehaviour::IsGone:
      server->Stop();
      break;
  }

  panel->signOutButton->onClick.Invoke();
  // How long the request takes to end differs by behaviour, so the test waits for the scene and
  // not for a number of frames.
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name == kSignOutScene; }));
  EXPECT_TRUE(SessionManager::Instance->sessionValue.empty());
  EXPECT_FALSE(FeedService::Instance->HasRow(kPeerId));  // the message windows are gone
  EXPECT_FALSE(panelObject);
  EXPECT_FALSE(AppOverlay::Instance->loadingInstance && AppOverlay::Instance->loadingInstance->activeSelf());
  EXPECT_EQ(log.Count(LogType::Exception), 0);
  for (const LogEntry& entry : log.Entries())
    EXPECT_EQ(entry.message.find(testing_support::kFixtureSession), std::string::npos) << entry.message;

  // A stopped server received no sign-out, so there is no form to look at.
  if (GetParam() == ServerBehaviour::IsGone) return;
  // The transport sends a request again when the server drops a connection it had kept open, once
  // per such connection: the services and the open window (its page and read notice go out together)
  // leave up to four.
  const std::vector<sandbox::Fields> forms = FormsTo(path);
  ASSERT_FALSE(forms.empty());
  // One request plus up to four repeats gives 5 for a dropped connection; in the other cases it
  // must go out once.
  EXPECT_LE(forms.size(), GetParam() == ServerBehaviour::DropsTheConnection ? 5u : 1u);
  // The session has been cleared locally by now, yet each form must carry the old value, repeats
  // included, so the form has to be filled before the clearing.
  for (const sandbox::Fields& form : forms)
    EXPECT_EQ(form, (sandbox::Fields{
                        {std::string(protocol::kSessionField), std::string(testing_support::kFixtureSession)}}));
}

INSTANTIATE_TEST_SUITE_P(Server, SignOutTest,
                         ::testing::Values(ServerBehaviour::Answers, ServerBehaviour::ErrorStatus,
                                           ServerBehaviour::Unreadable, ServerBehaviour::DropsTheConnection,
                                           ServerBehaviour::IsGone));

TEST_F(SettingsPanelTest, SignOutWithoutAnOverlayStillLoadsTheScene) {
  SettingsPanel* panel = OpenPanel();  // no services at all: no overlay, no session service
  ASSERT_NE(panel, nullptr);
  // Called directly, without a click; with no session service there is no session to end, but the
  // player must still leave for the sign-out scene.
  panel->SignOut();
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name == kSignOutScene; }));
  // The missing overlay is worth a warning only and must not stop the sign-out.
  EXPECT_TRUE(log.Contains(LogType::Warning, "no overlay"));
  EXPECT_EQ(log.Count(LogType::Exception), 0);
}

}  // namespace
