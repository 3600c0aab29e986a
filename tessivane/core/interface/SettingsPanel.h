#pragma once
// SettingsPanel: the client's settings screen, a panel like any other. Three volume sliders saved in
// the player preferences and applied through the audio manager, the window resolution through the
// display settings, quitting, an external link, two buttons that close the panel and open a popup,
// a label and a button that follow the player's account flag, and signing out.
//
// Choices where the design is silent:
// - Without a player-data store the account flag counts as unset.
// - Sign-out ends locally whatever the reply; without an overlay the fixed scene is loaded directly,
//   so the player never stays on a signed-out screen.

#include <string>

#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Prefab.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Slider.h"
#include "tessivane/core/interface/PanelBase.h"
#include "tessivane/core/interface/PopupHost.h"

namespace tessivane::core {

class SettingsPanel : public PanelBase {
 public:
  engine::Ref<engine::Slider> volumeSlider1;
  engine::Ref<engine::Slider> volumeSlider2;
  engine::Ref<engine::Slider> volumeSlider3;
  engine::Ref<engine::Button> popupButtonA;
  engine::Ref<engine::Button> popupButtonB;
  engine::Ref<engine::Button> linkButton;
  engine::Ref<engine::Button> signOutButton;
  engine::Ref<engine::Button> quitButton;
  engine::Ref<engine::RichText> resolutionLabel;
  engine::Ref<engine::Button> previousResolutionButton;
  engine::Ref<engine::Button> nextResolutionButton;
  engine::Ref<engine::RichText> accountLabel;
  engine::Prefab popupPrefabA;
  engine::Prefab popupPrefabB;
  engine::Ref<PopupHost> popupHost;
  bool accountFlag = false;

  // The sign-out address; empty (with an error in the log) without a server configuration.
  static std::string SignOutUrl();

  void Awake() override;
  void Start() override { Initialise(); }
  void Initialise();

  void ReloadVolumes();
  void ApplyVolumes();
  void OnVolume1Changed(float value);
  void OnVolume2Changed(float value);
  void OnVolume3Changed(float value);
  void PreviousResolution();
  void NextResolution();
  void RefreshResolution();
  void RefreshAccountState();
  void OpenPopupA();
  void OpenPopupB();
  void OpenLink();
  void Quit();
  void SignOut();
  engine::Task SignOutRoutine();

  ENGINE_MESSAGES(SettingsPanel, PanelBase, ENGINE_MESSAGE(ReloadVolumes), ENGINE_MESSAGE(RefreshAccountState),
                  ENGINE_MESSAGE(OpenPopupA), ENGINE_MESSAGE(OpenPopupB), ENGINE_MESSAGE(OpenLink),
                  ENGINE_MESSAGE(Quit), ENGINE_MESSAGE(SignOut))

 private:
  void StoreVolume(std::string_view volumeName, float value);
};

}  // namespace tessivane::core
