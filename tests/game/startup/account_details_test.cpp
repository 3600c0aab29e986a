/*
 * Drives the registration form against the sandbox's account server, from the name check over the
 * mailed code to the password pair and the return to the sign-in. A test fills a field or calls a
 * handler, lets the exchange settle, then compares the status text, the visible controls, the
 * forms the server received and the log. ProveNameAndAddress does the steps that need replies, and
 * the tests that register start with it. Comparing the confirmation needs no server, only the
 * player's clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"
#include "tessivane/startup/AccountProtocol.h"
#include "tessivane/startup/AccountTexts.h"
#include "tests/support/SignInFixture.h"

using namespace engine;
using namespace tessivane::startup;

namespace {

constexpr const char* kAddress = "newcomer@tessivane.example";
const std::string kRegisterPath = std::string(protocol::kAccountPath) + std::string(protocol::kRegisterSuffix);

class AccountDetailsTest : public testing_support::SignInSceneTest {
 protected:
  void SetUp() override {
    SignInSceneTest::SetUp();
    ASSERT_NE(registration, nullptr);
    home->OpenSidePanelA();
    Frames(2);
    form = registration;
  }
  std::string Status() const { return form->statusLabel->text(); }
  GameObject* Selected() const { return EventSystem::current()->currentSelectedGameObject(); }
  template <class T>
  static bool Shown(const Ref<T>& control) {
    // Looks at the whole parent chain, so a control on a hidden panel counts as hidden even if it
    // is active itself.
    return control->gameObject()->activeInHierarchy();
  }
  // Name accepted and address verified through the code the sandbox mailed.
  void ProveNameAndAddress(const std::string& name = "Newcomer") {
    form->nameInput->SetText(name);
    form->OnNameEndEdit(form->nameInput->text());
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(form->nameOk) << Status();
    form->addressInput->SetText(kAddress);
    form->OnAddressEndEdit(kAddress);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Shown(form->sendCodeButton)) << Status();
    form->OnSendCodeClicked();
    ASSERT_TRUE(Settle());
    // A full code starts its own check when the text is set, so only settling is left to do.
    form->codeInput->SetText(LatestCode(kAddress, sandbox::kRegisterPurpose));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(form->addressVerified) << Status();
  }

  AccountDetailsScreen* form = nullptr;
};

// Of the registration's requests only the code request has a time-out: 30 seconds of silence end it.
TEST_F(AccountDetailsTest, ASilentServerEndsTheCodeRequestAfterThirtySeconds) {
  const std::string path = std::string(protocol::kAccountPath) + std::string(protocol::kSendCodeSuffix);
  form->addressInput->SetText(kAddress);
  form->OnAddressEndEdit(kAddress);
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(Shown(form->sendCodeButton)) << Status();
  Silence(path);
  const double sent = Time::realtimeAsDouble();
  form->OnSendCodeClicked();
  // The clock is judged only once the server holds the request, so the wait is for a missing reply
  // and not for the sending.
  ASSERT_TRUE(RunUntil([&] { return server->RequestsTo(path).size() == 1; }));
  // Half a second on either side of the limit: at 29.5 s the button is still disabled, at 30.5 s
  // it is back.
  RunUntilAfter(sent, 29.5);
  EXPECT_FALSE(form->sendCodeButton->interactable());
  RunUntilAfter(sent, 30.5);
  EXPECT_EQ(Status(), kDetailsCodeSendingFailed);
  EXPECT_TRUE(form->sendCodeButton->interactable());
  EXPECT_TRUE(log.Contains(LogType::Error, "Request timeout"));
}

// A password the sign-in would trim is refused with its own text, before and at submitting.
TEST_F(AccountDetailsTest, APasswordWithSpaceAtEitherEndIsRefused) {
  ProveNameAndAddress();
  for (const char* spaced : {" Ab1#x", "Ab1#x "}) {
    SCOPED_TRACE(spaced);
    // Both fields get the same text, the password last, so a mismatch cannot be the reason and the
    // last status comes from the password's own check.
    form->confirmInput->SetText(spaced);
    form->passwordInput->SetText(spaced);
    EXPECT_FALSE(form->passwordOk);
    EXPECT_EQ(Status(), kPasswordSpacesText);
    EXPECT_FALSE(Shown(form->submitButton));
    EXPECT_EQ(AccountDetailsScreen::ValidatePassword(spaced, spaced), kPasswordSpacesText);
  }
  // Gives a request sent by mistake time to reach the server before the list is found empty.
  Settle();
  EXPECT_TRUE(FormsTo(kRegisterPath).empty());
}

TEST_F(AccountDetailsTest, RegistersWhenAllFourHoldAndReturnsToTheSignIn) {
  ProveNameAndAddress();
  EXPECT_FALSE(form->addressInput->interactable());
  EXPECT_FALSE(Shown(form->submitButton));
  form->confirmInput->SetText("Ab1#x");  // typed before the password is valid: compared once it is
  form->passwordInput->SetText("Ab1#x");
  EXPECT_TRUE(form->passwordOk);
  EXPECT_TRUE(form->confirmOk);
  EXPECT_EQ(Status(), kDetailsConfirmationMatches);
  ASSERT_TRUE(Shown(form->submitButton));
  ASSERT_TRUE(form->submitButton->interactable());

  // Return submits here because the button is shown and usable; the back button is hidden until
  // the reply is in.
  Press(KeyCode::Return);
  EXPECT_FALSE(Shown(form->backButton));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Status(), kDetailsRegistered);
  EXPECT_TRUE(Shown(form->backButton));
  const auto forms = FormsTo(kRegisterPath);
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0],
            (sandbox::Fields{
                {"name", "Newcomer"}, {"address", kAddress}, {"password", "Ab1#x"}, {"confirmation", "Ab1#x"}}));
  const auto verify = FormsTo(std::string(protocol::kAccountPath) + std::string(protocol::kVerifyCodeSuffix));
  ASSERT_EQ(verify.size(), 1u);
  EXPECT_EQ(verify[0][1].first, "registrationCode");
  // The exchanges are logged by their response codes; the contact address, the replies, the code and
  // the password are not.
  EXPECT_TRUE(log.Contains("response code 200, "));
  EXPECT_FALSE(log.Contains(kAddress));
  EXPECT_FALSE(log.Contains("Address verified."));
  EXPECT_FALSE(log.Contains(verify[0][1].second));
  EXPECT_FALSE(log.Contains("Ab1#x"));

  // The form leaves in two pauses of two seconds: after 2.05 s it is emptied but still active,
  // after 4.05 s it is hidden and the sign-in panel is back.
  player->RunSeconds(2.05);
  EXPECT_EQ(Status(), kDetailsReturning);
  EXPECT_FALSE(form->nameOk);
  EXPECT_EQ(form->nameInput->text(), "");
  EXPECT_TRUE(form->formRoot->activeSelf());
  player->RunSeconds(2.0);
  EXPECT_FALSE(form->formRoot->activeSelf());
  EXPECT_TRUE(home->signInPanel->activeSelf());

  // The new account signs in.
  home->nameInput->SetText("Newcomer");
  home->passwordInput->SetText("Ab1#x");
  home->Submit();
  EXPECT_TRUE(OnScene(content::core::kMenuScene));
}

TEST_F(AccountDetailsTest, LocalNameChecksAndServerRefusals) {
  struct Case {
    const char* name;
    std::string status;
    bool sent;
  };
  const Case cases[] = {
      {"  ", std::string(kDetailsNameMissing), false},    {"ab", std::string(kDetailsNameTooShort), false},
      {"a b c", std::string(kDetailsNameInvalid), false}, {"orla", "That name is taken.", true},
      {"abc", std::string(kDetailsNameAccepted), true},
  };
  std::size_t sent = 0;
  for (const Case& c : cases) {
    // The handler judges its argument, so the field itself need not be filled.
    form->OnNameEndEdit(c.name);
    Settle();
    EXPECT_EQ(Status(), c.status) << c.name;
    // Running total of requests: the three names refused locally leave it at 0, "orla" makes it 1
    // and "abc" 2, so a local refusal that still asked the server would fail.
    sent += c.sent ? 1 : 0;
    EXPECT_EQ(FormsTo(std::string(protocol::kAccountPath) + std::string(protocol::kCheckNameSuffix)).size(), sent);
  }
  form->OnAddressEndEdit("orla@tessivane.example");
  Settle();
  EXPECT_EQ(Status(), "That address has an account.");
  EXPECT_FALSE(Shown(form->sendCodeButton));
}

TEST_F(AccountDetailsTest, CodeChecksRunOneAtATimeAndNotAfterVerification) {
  form->addressInput->SetText(kAddress);
  form->OnAddressEndEdit(kAddress);
  ASSERT_TRUE(Settle());
  form->OnSendCodeClicked();
  ASSERT_TRUE(Settle());
  const std::string verifyPath = std::string(protocol::kAccountPath) + std::string(protocol::kVerifyCodeSuffix);
  // One character short of six and one too many: neither may start a check.
  for (const char* wrong : {"AAAAA", "AAAAAAA"}) form->codeInput->SetText(wrong);
  Settle();
  EXPECT_TRUE(FormsTo(verifyPath).empty());
  form->codeInput->SetText("WRONG1");
  form->codeInput->SetText("WRONG2");  // in flight: ignored
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FormsTo(verifyPath).size(), 1u);
  EXPECT_EQ(form->codeInput->text(), "WRONG2");  // the code field keeps a refused code
  form->codeInput->SetText(LatestCode(kAddress, sandbox::kRegisterPurpose));
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(form->addressVerified);
  // A resend after verification only sets the status; the single code request counted below is the
  // one from the start of the test.
  form->OnResendClicked();
  EXPECT_EQ(Status(), kDetailsAlreadyVerified);
  Settle();
  EXPECT_EQ(FormsTo(std::string(protocol::kAccountPath) + std::string(protocol::kSendCodeSuffix)).size(), 1u);
}

TEST_F(AccountDetailsTest, AnUnreadableRegistrationReplyGivesTheBackButtonBack) {
  ProveNameAndAddress();
  form->passwordInput->SetText("Ab1#x");
  form->confirmInput->SetText("Ab1#x");
  // The confirmation was typed last, so its comparison waits two seconds; 2.1 s carries the clock
  // past it.
  player->RunSeconds(2.1);
  ASSERT_TRUE(form->confirmOk);
  // Scripted for one request only; a second submit that got through would show up as a second form
  // in the count below.
  server->Script("POST", kRegisterPath, sandbox::ScriptedReply::Respond(sandbox::Reply::Text("oops", "text/plain")),
                 1);
  form->OnSubmitClicked();
  form->OnSubmitClicked();  // a second submit while the first is in flight sends nothing
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Shown(form->backButton));
  EXPECT_EQ(FormsTo(kRegisterPath).size(), 1u);
  EXPECT_TRUE(log.Contains(LogType::Error, kDetailsUnreadableLog));
}

TEST_F(AccountDetailsTest, TheConfirmationIsComparedTwoSecondsAfterTheLastKeystroke) {
  form->passwordInput->SetText("Ab1#x");
  form->confirmInput->SetText("Ab1");
  // Keystrokes come at 0 and 1.5 s. At 3.0 s a timer counted from the first would have fired, but
  // the last is only 1.5 s old; at 3.6 s it is 2.1 s old and the comparison has run.
  player->RunSeconds(1.5);
  form->confirmInput->SetText("Ab1#");
  player->RunSeconds(1.5);
  EXPECT_FALSE(form->confirmOk);
  EXPECT_NE(Status(), kDetailsConfirmationDiffers);
  player->RunSeconds(0.6);
  EXPECT_EQ(Status(), kDetailsConfirmationDiffers);
  form->confirmInput->SetText("Ab1#x");
  player->RunSeconds(2.1);
  EXPECT_TRUE(form->confirmOk);
}

TEST_F(AccountDetailsTest, TabCyclesTheFourFieldsAndBackFocusesTheHomeName) {
  EventSystem::current()->SetSelectedGameObject(form->nameInput->gameObject());
  // The walk starts at the name field, so the fourth Tab must wrap round to it.
  const Ref<RichInputField> order[] = {form->addressInput, form->passwordInput, form->confirmInput,
                                       form->nameInput};
  for (const Ref<RichInputField>& next : order) {
    Press(KeyCode::Tab);
    Frames(1);
    EXPECT_EQ(Selected(), next->gameObject());
  }
  // The password hint shows once, when the password field is first selected.
  EXPECT_TRUE(form->hintShown);
  EventSystem::current()->SetSelectedGameObject(nullptr);
  Press(KeyCode::Tab);
  Frames(1);
  EXPECT_EQ(Selected(), form->nameInput->gameObject());
  // Enter does nothing while the submit button is hidden.
  form->ShowStatus("", StatusKind::Info);
  Press(KeyCode::Return);
  EXPECT_TRUE(FormsTo(kRegisterPath).empty());

  home->nameInput->SetText("Orla");
  Click(form->backButton);
  EXPECT_FALSE(form->formRoot->activeSelf());
  EXPECT_TRUE(home->signInPanel->activeSelf());
  EXPECT_EQ(Selected(), home->nameInput->gameObject());
  // The caret stands behind the four characters of "Orla", so typing goes on at the end.
  EXPECT_EQ(home->nameInput->caretPosition(), 4);
}

}  // namespace
