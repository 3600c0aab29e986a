/*
 * Drives the password reset form through address, mailed code and new password against the
 * sandbox's account server, then through refusals, broken replies and time-outs. Each step is
 * opened by the reply to the one before it, so ReachPasswordStep goes through the first two for
 * tests about the third. After a handler is called, Settle lets the exchange finish before the
 * status, the panels and the received forms are compared. The last test needs no player: it calls
 * the text rules of reset and registration directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/startup/AccountProtocol.h"
#include "tessivane/startup/AccountRules.h"
#include "tessivane/startup/AccountTexts.h"
#include "tests/support/SignInFixture.h"

using namespace engine;
using namespace tessivane::startup;

namespace {

// Belongs to the sandbox account that signs in as Orla, which is why a reset through this address
// changes the password Orla needs.
constexpr const char* kAddress = "orla@tessivane.example";

class AccountFormTest : public testing_support::SignInSceneTest {
 protected:
  void SetUp() override {
    SignInSceneTest::SetUp();
    ASSERT_NE(passwordForm, nullptr);
    home->OpenSidePanelB();
    Frames(2);
    form = passwordForm;
  }
  std::string Status() const { return form->statusLabel->text(); }
  bool Shown(const Ref<GameObject>& object) const { return object->activeInHierarchy(); }
  template <class T>
  bool Shown(const Ref<T>& control) const {
    return control->gameObject()->activeInHierarchy();
  }
  // Through the code step: a code sent to kAddress and typed.
  void ReachPasswordStep() {
    // The form has to trim these spaces: the requests are later compared with the bare address.
    form->addressInput->SetText(std::string("  ") + kAddress + " ");
    form->OnSendCodeClicked();
    ASSERT_TRUE(Settle());
    const std::string code = LatestCode(kAddress, sandbox::kPasswordPurpose);
    ASSERT_EQ(code.size(), 6u);
    form->codeInput->SetText(code);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Shown(form->passwordStepPanel));
  }

  AccountFormScreen* form = nullptr;
};

TEST_F(AccountFormTest, ResetsThePasswordInThreeStepsAndTheNewOneSignsIn) {
  EXPECT_FALSE(Shown(form->codeStepPanel));
  EXPECT_FALSE(Shown(form->submitButton));
  ReachPasswordStep();
  EXPECT_FALSE(form->addressInput->interactable());
  EXPECT_FALSE(Shown(form->codeStepPanel));
  EXPECT_FALSE(form->submitButton->interactable());

  form->passwordInput->SetText("Short#1");  // seven characters: not yet
  EXPECT_FALSE(form->submitButton->interactable());
  // Nine characters with a capital, a small letter, a digit and a symbol: the first text here to
  // meet every rule of IsStrongPassword.
  form->passwordInput->SetText("Longer#12");
  EXPECT_TRUE(form->submitButton->interactable());
  form->OnSubmitClicked();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Status(), "The password is changed. Sign in with it.");
  EXPECT_EQ(form->statusLabel->color(), kStatusGreen);

  // The three requests carried the address (trimmed), the code and the password, and no session.
  const auto send = FormsTo(protocol::kPasswordSendCodePath);
  const auto verify = FormsTo(protocol::kPasswordVerifyCodePath);
  const auto reset = FormsTo(protocol::kPasswordResetPath);
  ASSERT_EQ(send.size(), 1u);
  ASSERT_EQ(verify.size(), 1u);
  ASSERT_EQ(reset.size(), 1u);
  EXPECT_EQ(send[0], (sandbox::Fields{{"address", kAddress}}));
  EXPECT_EQ(verify[0][1].first, "code");
  // The code goes out a second time with the new password, and it must be the one verified in the
  // step before.
  EXPECT_EQ(reset[0],
            (sandbox::Fields{{"address", kAddress}, {"code", verify[0][1].second}, {"newPassword", "Longer#12"}}));
  EXPECT_FALSE(log.Contains(verify[0][1].second));
  EXPECT_FALSE(log.Contains("Longer#12"));
  // Each exchange is logged by its response code, never with the contact address or the reply (which
  // may echo it).
  EXPECT_TRUE(log.Contains("response code 200, "));
  EXPECT_FALSE(log.Contains(kAddress));
  EXPECT_FALSE(log.Contains("If an account uses this address"));

  // Two seconds later the form is back at its first step.
  player->RunSeconds(2.1);
  EXPECT_TRUE(Shown(form->sendCodeButton));
  EXPECT_FALSE(Shown(form->passwordStepPanel));
  EXPECT_TRUE(form->addressInput->interactable());
  EXPECT_EQ(form->addressInput->text(), "");
  EXPECT_EQ(form->statusLabel->color(), kStatusCyan);

  // The old password is refused, the new one accepted.
  home->nameInput->SetText("Orla");
  home->passwordInput->SetText(sandbox::LoadDemoAccount().password);
  home->Submit();
  Settle();
  EXPECT_EQ(home->statusLabel->text(), "The name or the password is wrong.");
  home->passwordInput->SetText("Longer#12");
  home->Submit();
  EXPECT_TRUE(OnScene(content::core::kMenuScene));
}

// The sign-in trims the password it sends, so a password with white space at either end could be set
// and never used: the form refuses it, and the trimmed password set instead signs in typed either way.
TEST_F(AccountFormTest, APasswordWithSpaceAtEitherEndCannotBeSet) {
  ReachPasswordStep();
  for (const char* spaced : {" Longer#12", "Longer#12 "}) {
    SCOPED_TRACE(spaced);
    form->passwordInput->SetText(spaced);
    EXPECT_FALSE(form->submitButton->interactable());
    EXPECT_EQ(Status(), kPasswordSpacesText);
    // Emptied so that the same text afterwards can only come from the submit handler, which is
    // called directly, past the disabled button.
    form->statusLabel->SetText("");
    form->OnSubmitClicked();
    EXPECT_EQ(Status(), kPasswordSpacesText);
  }
  Settle();
  EXPECT_TRUE(FormsTo(protocol::kPasswordResetPath).empty());

  form->passwordInput->SetText("Longer#12");
  form->OnSubmitClicked();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(form->statusLabel->color(), kStatusGreen);
  home->nameInput->SetText("Orla");
  home->passwordInput->SetText(" Longer#12 ");
  home->Submit();
  EXPECT_TRUE(OnScene(content::core::kMenuScene));
}

TEST_F(AccountFormTest, AddressChecksSendNothing) {
  for (const char* typed : {"   ", "not-an-address"}) {
    form->addressInput->SetText(typed);
    form->OnSendCodeClicked();
    // Blank text counts as missing, not as invalid: the spaces are discounted before the pattern
    // is tested.
    EXPECT_EQ(Status(), std::string(typed) == "   " ? kAddressMissingText : kAddressInvalidText);
  }
  Settle();
  EXPECT_TRUE(FormsTo(protocol::kPasswordSendCodePath).empty());
  // Resend after a reset sends the trimmed text without the pattern test.
  form->addressInput->SetText(" odd-text ");
  form->OnResendClicked();
  Settle();
  const auto send = FormsTo(protocol::kPasswordSendCodePath);
  ASSERT_EQ(send.size(), 1u);
  EXPECT_EQ(send[0][0].second, "odd-text");
}

TEST_F(AccountFormTest, APastedCodeIsCleanedAndCheckedOnce) {
  form->addressInput->SetText(kAddress);
  form->OnSendCodeClicked();
  ASSERT_TRUE(Settle());
  const std::string code = LatestCode(kAddress, sandbox::kPasswordPurpose);
  // A code such as ABC123 is set as "ABC - 123"; dropping the spaces and the hyphen leaves six
  // characters again, which starts the check.
  form->codeInput->SetText(code.substr(0, 3) + " - " + code.substr(3));
  EXPECT_EQ(form->codeInput->text(), code);
  EXPECT_TRUE(form->verifying);
  // Edits while the check runs start nothing.
  form->codeInput->SetText("ZZZZZZ");
  ASSERT_TRUE(Settle());
  // Neither the cleaned text in the field nor the edit made during the check may add a second
  // request.
  ASSERT_EQ(FormsTo(protocol::kPasswordVerifyCodePath).size(), 1u);
  EXPECT_TRUE(Shown(form->passwordStepPanel));
}

TEST_F(AccountFormTest, ARefusedCodeEmptiesTheFieldAndFiveOrSevenCharactersStartNothing) {
  form->addressInput->SetText(kAddress);
  form->OnSendCodeClicked();
  ASSERT_TRUE(Settle());
  form->codeInput->SetText("ABCDE");
  form->codeInput->SetText("ABCDEFG");
  Settle();
  EXPECT_TRUE(FormsTo(protocol::kPasswordVerifyCodePath).empty());
  form->codeInput->SetText("WRONG1");
  ASSERT_TRUE(Settle());
  // Unlike the registration form, which keeps a refused code, this one empties the field; the code
  // step stays open for another try.
  EXPECT_EQ(form->codeInput->text(), "");
  EXPECT_EQ(form->statusLabel->color(), kStatusRed);
  EXPECT_TRUE(Shown(form->codeStepPanel));
}

TEST_F(AccountFormTest, TransportFailuresGiveTheButtonBack) {
  server->Script("POST", std::string(protocol::kPasswordSendCodePath),
                 sandbox::ScriptedReply::Respond(sandbox::Reply::Status(500, "the mail queue is full")), 1);
  // Scripted replies are used in order, one request each: the first click gets status 500, the
  // second a body that does not parse as JSON.
  server->Script("POST", std::string(protocol::kPasswordSendCodePath),
                 sandbox::ScriptedReply::Respond(sandbox::Reply::Text("{{", "application/json")), 1);
  form->addressInput->SetText(kAddress);
  form->OnSendCodeClicked();
  EXPECT_FALSE(form->sendCodeButton->interactable());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Status().rfind(kConnectionErrorPrefix, 0), 0u) << Status();
  EXPECT_TRUE(form->sendCodeButton->interactable());
  // An error status is logged by its code; its body is not.
  EXPECT_TRUE(log.Contains(LogType::Log, "response code 500, "));
  EXPECT_FALSE(log.Contains("the mail queue is full"));
  form->OnSendCodeClicked();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Status(), kUnreadableReplyText);
  EXPECT_TRUE(form->sendCodeButton->interactable());
}

// A server that reads the form and never answers ends each of the three requests after 30 seconds of
// the player's clock, with the button that sent it usable again.
TEST_F(AccountFormTest, EachRequestEndsAfterThirtySecondsOfSilence) {
  const std::string timedOut = std::string(kConnectionErrorPrefix) + "Request timeout";
  // Runs one request into its limit. The count taken before sending lets the helper work for a
  // path that was used already. It looks half a second before and after the 30 seconds: first the
  // request is still in flight, then it is gone and the loading sign is off.
  const auto silentFor30Seconds = [&](const std::string& path, const std::function<void()>& send) {
    SCOPED_TRACE(path);
    Silence(path);
    const double sent = Time::realtimeAsDouble();
    const std::size_t before = server->RequestsTo(path).size();
    send();
    ASSERT_TRUE(RunUntil([&] { return server->RequestsTo(path).size() == before + 1; }));
    RunUntilAfter(sent, 29.5);
    EXPECT_NE(Status(), timedOut);
    EXPECT_EQ(WebRequest::InFlightCount(), 1u);
    RunUntilAfter(sent, 30.5);
    EXPECT_EQ(Status(), timedOut);
    EXPECT_EQ(WebRequest::InFlightCount(), 0u);
    EXPECT_FALSE(tessivane::core::AppOverlay::Instance->loadingInstance->activeSelf());
  };

  form->addressInput->SetText(kAddress);
  silentFor30Seconds(std::string(protocol::kPasswordSendCodePath), [&] { form->OnSendCodeClicked(); });
  EXPECT_TRUE(form->sendCodeButton->interactable());
  // The silenced request brought no code, so another has to be sent before the next step; it is
  // answered, as the silence covers a single request.
  form->OnSendCodeClicked();
  ASSERT_TRUE(Settle());
  const std::string code = LatestCode(kAddress, sandbox::kPasswordPurpose);
  silentFor30Seconds(std::string(protocol::kPasswordVerifyCodePath), [&] { form->codeInput->SetText(code); });
  EXPECT_FALSE(form->verifying);
  // Emptied first, so that setting the same six characters again is a change and starts a new
  // check.
  form->codeInput->SetText("");
  form->codeInput->SetText(code);
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(Shown(form->passwordStepPanel));
  form->passwordInput->SetText("Longer#12");
  silentFor30Seconds(std::string(protocol::kPasswordResetPath), [&] { form->OnSubmitClicked(); });
  EXPECT_TRUE(form->submitButton->interactable());
}

TEST_F(AccountFormTest, WithoutAnOverlayTheRequestsStillRun) {
  // Destroyed at once rather than at the end of the frame, so the overlay is already gone when the
  // button is clicked.
  Object::DestroyImmediate(tessivane::core::AppOverlay::Instance->gameObject());
  form->addressInput->SetText(kAddress);
  form->OnSendCodeClicked();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(form->codeStepPanel->activeInHierarchy());
  EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(AccountFormTest, TheStatusEmptiesTwoAndAHalfSecondsAfterTheLastText) {
  form->ShowInfo("one");
  // "one" is shown at 0 s and "two" at 2.0 s. A timer left from "one" would empty the label at 2.5
  // s, yet "two" still stands at 4.0 s; at 4.6 s it is 2.6 s old and gone.
  player->RunSeconds(2.0);
  form->ShowError("two");
  player->RunSeconds(2.0);
  EXPECT_EQ(Status(), "two");
  player->RunSeconds(0.6);
  EXPECT_EQ(Status(), "");
  // Only the text is emptied; the colour of the last message stays.
  EXPECT_EQ(form->statusLabel->color(), kStatusRed);
}

TEST(AccountRules, PasswordsAddressesNamesAndCodes) {
  struct Password {
    const char* text;
    bool strongForReset;
    bool strongForRegistration;
  };
  // A reset wants at least eight characters, registration four: "Ab1#" passes only for
  // registration, "Abcdef1#" for both. The rows that fail both lack one kind of character; a space
  // is no symbol and Ä no capital. In the last row é does not disturb registration, but the text
  // is too short for a reset.
  const Password passwords[] = {
      {"Ab1#", false, true},       {"Abcdef1#", true, true},   {"abcdef1#", false, false},
      {"ABCDEF1#", false, false},  {"Abcdefg#", false, false}, {"Abcdefg1", false, false},
      {"Ab1 cdefg", false, false}, {"Äb1#xyzw", false, false}, {"Ab1#\xC3\xA9", false, true},
  };
  for (const Password& p : passwords) {
    EXPECT_EQ(AccountFormScreen::IsStrongPassword(p.text), p.strongForReset) << p.text;
    EXPECT_EQ(!AccountDetailsScreen::ValidatePassword(p.text, p.text).has_value(), p.strongForRegistration)
        << p.text;
  }
  for (const char* good : {"a@b.cd", "first.last+tag@mail.example.org"})
    EXPECT_TRUE(AccountFormScreen::IsValidAddress(good)) << good;
  // Near misses: empty text, no dot after the @, nothing before it, a space, a one-letter ending
  // and two @ signs.
  for (const char* bad : {"", "a@b", "@b.cd", "a b@c.de", "a@b.c", "a@@b.cd"})
    EXPECT_FALSE(AccountFormScreen::IsValidAddress(bad)) << bad;
  EXPECT_TRUE(MatchesNamePattern("Orla_2-x"));
  EXPECT_FALSE(MatchesNamePattern("ab"));
  EXPECT_FALSE(MatchesNamePattern("with space"));
  // Space, hyphen, tab and é are dropped and case is kept, which leaves six characters.
  EXPECT_EQ(CleanCode(" ab-C1 2\t3é"), "abC123");
  EXPECT_EQ(AccountDetailsScreen::ValidatePassword("Ab1#", "Ab1$"), kDetailsPasswordsDiffer);
  // "A1#" also has no small letter, but the length is reported before the kinds of characters.
  EXPECT_EQ(AccountDetailsScreen::ValidatePassword("A1#", "A1#"), kDetailsPasswordTooShort);
  EXPECT_EQ(AccountDetailsScreen::ValidatePassword("AB1#", "AB1#"), kDetailsRuleTexts[0]);
}

}  // namespace
