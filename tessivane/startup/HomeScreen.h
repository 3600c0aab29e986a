#pragma once
// HomeScreen: the sign-in screen. It posts the account name and password (no session value, no reply
// check), hands a successful reply's session value to the session manager and loads the scene the
// reply chooses; it opens three fixed links, switches to two side panels from two clickable labels,
// moves the focus with Tab, submits with Enter and shows a status line that clears itself.
//
// Choices where the design is silent or unsound:
// - One sign-in at a time: a submit while a request is in flight shows a short note and sends
//   nothing, so two successes cannot each change the scene.
// - A reply that holds no record (an empty body) counts as unreadable.
// - The request has a 30-second time-out, so a server that never answers cannot hold the screen.

#include <array>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichInputField.h"
#include "engine/ui/Selectable.h"
#include "tessivane/startup/AccountRecords.h"
#include "tessivane/startup/AccountTexts.h"

namespace tessivane::startup {

class HomeScreen : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RichInputField> nameInput;
  engine::Ref<engine::RichInputField> passwordInput;
  engine::Ref<engine::RichText> statusLabel;
  engine::Ref<engine::GameObject> signInPanel;
  engine::Ref<engine::GameObject> sidePanelA;
  engine::Ref<engine::GameObject> sidePanelB;
  engine::Ref<engine::RichText> sidePanelALink;
  engine::Ref<engine::RichText> sidePanelBLink;
  engine::Ref<engine::Button> submitButton;
  engine::Ref<engine::Button> linkButton1;
  engine::Ref<engine::Button> linkButton2;
  engine::Ref<engine::Button> linkButton3;
  engine::Ref<engine::AudioClip> hoverClip;
  std::string defaultScene{kSignInDefaultScene};
  std::string flagScene{kSignInFlagScene};
  std::string codeScene{kSignInCodeScene};
  std::array<engine::Ref<engine::Selectable>, 8> tabOrder;
  int tabIndex = 0;
  bool focusDone = false;

  void Start() override;
  void Update() override;

  void Submit();
  engine::Task SignInRoutine(std::string name, std::string password);
  void ShowError(std::string_view text) { ShowStatus(text, kStatusRed, kHomeErrorSeconds); }
  void ShowSuccess(std::string_view text) { ShowStatus(text, kStatusGreen, kHomeSuccessSeconds); }
  void ShowInfo(std::string_view text) { ShowStatus(text, kStatusCyan, kHomeInfoSeconds); }
  void ClearStatus();
  void OpenSidePanelA() { OpenSidePanel(sidePanelA); }
  void OpenSidePanelB() { OpenSidePanel(sidePanelB); }
  void OpenLink1();
  void OpenLink2();
  void OpenLink3();
  bool IsSignInPanelShown() const;
  void FocusNameInput();
  void AddLabelHandlers(engine::RichText* label, void (HomeScreen::*action)());
  static engine::Selectable* EnsureSelectable(engine::GameObject* object);
  static std::string EndpointUrl();

  bool signingIn() const noexcept { return signingIn_; }

  ENGINE_MESSAGES(HomeScreen, engine::MonoBehaviour, ENGINE_MESSAGE(Submit), ENGINE_MESSAGE(ClearStatus),
                  ENGINE_MESSAGE(OpenSidePanelA), ENGINE_MESSAGE(OpenSidePanelB), ENGINE_MESSAGE(OpenLink1),
                  ENGINE_MESSAGE(OpenLink2), ENGINE_MESSAGE(OpenLink3))

 private:
  void ShowStatus(std::string_view text, engine::Color colour, float seconds);
  void OpenSidePanel(engine::Ref<engine::GameObject>& panel);
  void HideLoading();
  void LoadNextScene(const SignInReply& reply);

  bool signingIn_ = false;
};

}  // namespace tessivane::startup
