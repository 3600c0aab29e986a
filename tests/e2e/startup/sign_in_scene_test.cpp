#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "tessivane/core/request/SessionManager.h"
#include "tests/support/SignInFixture.h"

using namespace engine;
using namespace tessivane::startup;

namespace {

// The shipped sign-in scene against the sandbox's accounts, driven only through the pointer and the
// keyboard: a new player registers, reads the code from the mail and signs in; a player who forgot
// the password sets a new one.
class SignInSceneE2E : public testing_support::SignInSceneTest {
 protected:
  void SignInAs(const std::string& name, const std::string& password) {
    Type(home->nameInput, name);
    Type(home->passwordInput, password);
    Press(KeyCode::Return);
  }
  void WaitSettled() { ASSERT_TRUE(Settle()); }
};

TEST_F(SignInSceneE2E, ANewPlayerRegistersAndSignsIn) {
  Click(home->sidePanelALink);
  ASSERT_TRUE(registration->formRoot->activeInHierarchy());
  Type(registration->nameInput, "Wren");
  Type(registration->addressInput, "wren@tessivane.example");  // leaving the name checks it
  Click(registration->passwordInput);                          // leaving the address checks it
  WaitSettled();
  ASSERT_TRUE(registration->nameOk);
  ASSERT_TRUE(registration->sendCodeButton->gameObject()->activeInHierarchy());
  Click(registration->sendCodeButton);
  WaitSettled();
  const std::string code = LatestCode("wren@tessivane.example", sandbox::kRegisterPurpose);
  ASSERT_EQ(code.size(), 6u);
  Type(registration->codeInput, code);
  WaitSettled();
  ASSERT_TRUE(registration->addressVerified);
  Type(registration->passwordInput, "Wr3n!");
  Type(registration->confirmInput, "Wr3n!");
  player->RunSeconds(2.1);
  ASSERT_TRUE(registration->submitButton->gameObject()->activeInHierarchy());
  Click(registration->submitButton);
  WaitSettled();
  player->RunSeconds(4.1);
  ASSERT_TRUE(home->IsSignInPanelShown());

  SignInAs("Wren", "Wr3n!");
  ASSERT_TRUE(OnScene(content::core::kMenuScene));
  EXPECT_FALSE(tessivane::core::SessionManager::Instance->sessionValue.empty());
  EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(SignInSceneE2E, AForgottenPasswordIsResetAndTheOldOneRefused) {
  const std::string address = "orla@tessivane.example";
  Click(home->sidePanelBLink);
  ASSERT_TRUE(passwordForm->gameObject()->activeInHierarchy());
  Type(passwordForm->addressInput, address);
  Click(passwordForm->sendCodeButton);
  WaitSettled();
  Type(passwordForm->codeInput, LatestCode(address, sandbox::kPasswordPurpose));
  WaitSettled();
  ASSERT_TRUE(passwordForm->passwordStepPanel->activeInHierarchy());
  Type(passwordForm->passwordInput, "Fresh#Start9");
  Click(passwordForm->submitButton);
  WaitSettled();
  ASSERT_EQ(passwordForm->statusLabel->text(), "The password is changed. Sign in with it.");
  // The scene's back button returns to the sign-in panel.
  Click(passwordForm->gameObject()->transform()->Find("BackButton")->gameObject());
  ASSERT_TRUE(home->IsSignInPanelShown());
  Frames(1);

  SignInAs("Orla", sandbox::LoadDemoAccount().password);
  WaitSettled();
  EXPECT_EQ(home->statusLabel->text(), "The name or the password is wrong.");
  home->nameInput->SetText("");
  home->passwordInput->SetText("");
  SignInAs("Orla", "Fresh#Start9");
  ASSERT_TRUE(OnScene(content::core::kMenuScene));
}

}  // namespace
