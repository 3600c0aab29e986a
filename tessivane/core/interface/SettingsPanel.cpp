/*
 * Connects the settings widgets to the preferences, the audio manager, the display settings and
 * the popup host. Awake attaches the handlers, and Start then fills the widgets through
 * Initialise, so values loaded into the sliders already reach the handlers. Each volume handler
 * goes through StoreVolume, and both resolution steps end in RefreshResolution. Sign-out runs as a
 * coroutine that waits for its request, clears local state, closes the panel and loads the
 * sign-out scene. Widgets and services are tested before use, so a panel may leave some of them
 * unset.
 */
#include "tessivane/core/interface/SettingsPanel.h"

#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/interface/InterfaceTexts.h"
#include "tessivane/core/interface/SettingsProtocol.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/ReplyBase.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/core/services/FeedService.h"
#include "tessivane/core/system/AudioManager.h"
#include "tessivane/core/system/DisplaySettings.h"
#include "tessivane/core/system/SystemTexts.h"

namespace tessivane::core {

using namespace engine;

namespace {

constexpr std::string_view kSignOutLabel = "SignOut";
constexpr std::string_view kSignOutNoOverlayText = "SignOut: no overlay; loading the scene directly.";
constexpr std::string_view kSettingsExternalAddress = "https://www.tessivane.example/support";

void ShowObject(const Ref<Button>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

// The path begins with a slash and is appended as it is, so a base address that ends in one gives
// a double slash. The sign-out routine does not call this; it hands the path to its request.
std::string SettingsPanel::SignOutUrl() { return ApiConfig::Url(protocol::kSignOutPath).value_or(std::string()); }

void SettingsPanel::Awake() {
  PanelBase::Awake();
  // A host set in the scene is kept. When none is found either, the two popup buttons still close
  // the panel but open nothing.
  if (!popupHost) popupHost = PopupHost::FindFirst();
  if (volumeSlider1) volumeSlider1->onValueChanged.AddListener(this, &SettingsPanel::OnVolume1Changed);
  if (volumeSlider2) volumeSlider2->onValueChanged.AddListener(this, &SettingsPanel::OnVolume2Changed);
  if (volumeSlider3) volumeSlider3->onValueChanged.AddListener(this, &SettingsPanel::OnVolume3Changed);
  if (popupButtonA) popupButtonA->onClick.AddListener(this, &SettingsPanel::OpenPopupA);
  if (popupButtonB) popupButtonB->onClick.AddListener(this, &SettingsPanel::OpenPopupB);
  if (linkButton) linkButton->onClick.AddListener(this, &SettingsPanel::OpenLink);
  if (signOutButton) signOutButton->onClick.AddListener(this, &SettingsPanel::SignOut);
  if (quitButton) quitButton->onClick.AddListener(this, &SettingsPanel::Quit);
  if (previousResolutionButton)
    previousResolutionButton->onClick.AddListener(this, &SettingsPanel::PreviousResolution);
  if (nextResolutionButton) nextResolutionButton->onClick.AddListener(this, &SettingsPanel::NextResolution);
}

void SettingsPanel::Initialise() {
  ReloadVolumes();
  RefreshAccountState();
  RefreshResolution();
}

// A volume that was never stored counts as 1. With nothing stored and a 0 to 1 slider standing at
// 0.5, SetValue(1) raises the event, and StoreVolume writes 1 to the preferences.
void SettingsPanel::ReloadVolumes() {
  // A value that differs raises the slider's event, which stores and applies that volume again.
  if (volumeSlider1) volumeSlider1->SetValue(PlayerPrefs::GetFloat(kVolume1Name, 1.0f));
  if (volumeSlider2) volumeSlider2->SetValue(PlayerPrefs::GetFloat(kVolume2Name, 1.0f));
  if (volumeSlider3) volumeSlider3->SetValue(PlayerPrefs::GetFloat(kVolume3Name, 1.0f));
  // A slider that already stood at the stored value raised no event, so this call passes its
  // volume on as well.
  ApplyVolumes();
}

// Reads the sliders, not the preferences, so the sliders must be loaded first.
void SettingsPanel::ApplyVolumes() {
  if (!AudioManager::Instance) return;
  if (volumeSlider1) AudioManager::Instance->SetVolume(kVolume1Name, volumeSlider1->value());
  if (volumeSlider2) AudioManager::Instance->SetVolume(kVolume2Name, volumeSlider2->value());
  if (volumeSlider3) AudioManager::Instance->SetVolume(kVolume3Name, volumeSlider3->value());
}

// The preference is saved whether or not an audio manager lives, so a change made without one is
// picked up by a later ReloadVolumes.
void SettingsPanel::StoreVolume(std::string_view volumeName, float value) {
  PlayerPrefs::SetFloat(volumeName, value);
  PlayerPrefs::Save();
  if (AudioManager::Instance) AudioManager::Instance->SetVolume(volumeName, value);
}

void SettingsPanel::OnVolume1Changed(float value) { StoreVolume(kVolume1Name, value); }
void SettingsPanel::OnVolume2Changed(float value) { StoreVolume(kVolume2Name, value); }
void SettingsPanel::OnVolume3Changed(float value) { StoreVolume(kVolume3Name, value); }

void SettingsPanel::PreviousResolution() {
  if (DisplaySettings::Instance) DisplaySettings::Instance->Previous();
  RefreshResolution();
}

void SettingsPanel::NextResolution() {
  if (DisplaySettings::Instance) DisplaySettings::Instance->Next();
  RefreshResolution();
}

void SettingsPanel::RefreshResolution() {
  // Without display settings the label and both buttons stay as they are.
  if (!DisplaySettings::Instance) return;
  const DisplaySettings& display = *DisplaySettings::Instance;
  if (resolutionLabel) resolutionLabel->SetText(display.GetLabel());
  // Each button is hidden at its end of the list. With three resolutions, index 0 hides the
  // previous button and index 2 hides the next one, since 2 + 1 equals the count; a single
  // resolution hides both.
  ShowObject(previousResolutionButton, display.currentIndex != 0);
  ShowObject(nextResolutionButton, display.currentIndex + 1 != display.count());
}

void SettingsPanel::RefreshAccountState() {
  // Only a value of exactly 1 sets the flag. The label and the second popup button follow this
  // copy, so a change in the store shows only after another call.
  accountFlag = PlayerDataStore::Instance && PlayerDataStore::Instance->flagA == 1;
  if (accountLabel) accountLabel->SetText(accountFlag ? kSettingsAccountTextA : kSettingsAccountTextB);
  ShowObject(popupButtonB, !accountFlag);
}

void SettingsPanel::OpenPopupA() {
  // Close destroys the object at the end of the frame, so the host and the prefab can still be
  // read on the next line.
  Close();
  if (popupHost) popupHost->Open(popupPrefabA);
}

void SettingsPanel::OpenPopupB() {
  Close();
  if (popupHost) popupHost->Open(popupPrefabB);
}

void SettingsPanel::OpenLink() { Application::OpenURL(kSettingsExternalAddress); }

void SettingsPanel::Quit() { Application::Quit(); }

void SettingsPanel::SignOut() { StartCoroutine(SignOutRoutine()); }

Task SettingsPanel::SignOutRoutine() {
  RequestPolicy policy = ServicePolicy(kSignOutLabel);
  policy.overlay = OverlayUse::IfAlive;
  // The reply changes nothing: signing out goes on whatever the server says.
  policy.checkReply = false;
  // The request lives in the coroutine's frame, so it outlasts the wait on its send.
  ServerRequest<ReplyBase> request(protocol::kSignOutPath, policy);
  Task send = request.Send();
  co_await std::move(send);

  // Rows and session are cleared after the wait and before the scene load; a service that is not
  // there is skipped and does not hold up the sign-out.
  if (FeedService::Instance) FeedService::Instance->ClearRows();
  if (SessionManager::Instance) SessionManager::Instance->ClearSession();
  // No co_await may follow this: the routine is stopped with its panel, and the scene load below
  // must still run in the same step, before the object is destroyed.
  Close();
  if (AppOverlay::Instance) {
    AppOverlay::Instance->LoadScene(std::string(kSignOutScene));
  } else {
    Debug::LogWarning(kSignOutNoOverlayText, this);
    SceneManager::LoadScene(std::string(kSignOutScene));
  }
}

}  // namespace tessivane::core
