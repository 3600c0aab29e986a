// The password change panel: its checks before anything is sent, and the change through the sandbox's
// account server, without a password or the reply ever reaching the log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/panels/PlayerActionPanels.h"
#include "engine/net/WebRequest.h"
#include "sandbox/account/AccountEndpoints.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/screens/panels/Constants.h"
#include "tessivane/screens/panels/PasswordChangePanel.h"
#include "tessivane/screens/panels/PasswordChangeProtocol.h"
#include "tessivane/screens/panels/PasswordChangeTexts.h"
#include "tessivane/screens/panels/PasswordRules.h"
#include "tests/game/panels/PlayerActionFixture.h"
#include "tests/support/SandboxFixture.h"

using namespace engine;
using namespace tessivane::panels;
using nlohmann::json;
using player_action_testing::kSession;

namespace {

const std::string kPasswordPath(protocol::kPasswordChangePath);
// The fixture account's password (sandbox/fixtures/account/demo/demo_account.json).
const std::string kCurrent = "Harvest#7";

// Each weak sample breaks one rule: "Ab1#xyz" is too short with seven characters, and the next
// four lack an upper-case letter, a lower-case letter, a digit and a symbol. "äbcdefg1X" passes
// because ä counts as the symbol. "Ab1#ééé" fails because length is counted in characters: it has
// seven, though more bytes in UTF-8.
TEST(PasswordRules, LengthAndEachPatternDecide) {
  struct Case {
    const char* password;
    bool strong;
  };
  for (const Case& c :
       {Case{"Lantern#42", true}, Case{"Ab1#xyz", false}, Case{"abcdefg1#", false}, Case{"ABCDEFG1#", false},
        Case{"Abcdefgh#", false}, Case{"Abcdefgh1", false}, Case{"äbcdefg1X", true}, Case{"Ab1#ééé", false}}) {
    EXPECT_EQ(IsStrongPassword(c.password), c.strong) << c.password;
  }
  // Blanks go from both ends while those inside stay, as they may belong to the password. An input
  // of blanks alone becomes empty, which the panel then treats as not filled in.
  EXPECT_EQ(TrimmedPasswordInput("  a b \t"), "a b");
  EXPECT_EQ(TrimmedPasswordInput(" \t "), "");
}

// The tests fill in the three inputs, press submit and then compare three places: the popup the
// player sees, the account and session documents on the server, and the log, which must not hold a
// password.
class PasswordChangePanelTest : public player_action_testing::PlayerActionPanelTest {
 protected:
  PasswordChangePanel* OpenPanel() {
    return popups.Open<PasswordChangePanel>(content::panels::kPasswordChangePanelPrefab);
  }
  static void Fill(PasswordChangePanel* panel, const std::string& old, const std::string& fresh,
                   const std::string& repeated) {
    // The texts go in exactly as given. Trimming is left to the panel, so tests may pass blanks
    // around a password.
    panel->oldPasswordInput->SetText(old);
    panel->newPasswordInput->SetText(fresh);
    panel->confirmPasswordInput->SetText(repeated);
  }
  // Returns a copy of the record, so a value taken before a request can be compared with one taken
  // after it.
  json Account() const { return (*server->Document(sandbox::kAccountUsers))["orla"]; }
  // Searches entries of every log type, because a password would be just as exposed in a plain
  // message as in an error.
  bool Logged(const std::string& text) const {
    for (const LogEntry& entry : log.Entries())
      if (entry.message.find(text) != std::string::npos) return true;
    return false;
  }
};

// The checks run in a fixed order: an empty field, then a weak new password, then a differing
// repeat. With "weak" and a blank repeat the message is about the missing field, and with
// "lantern" and "other" it is about the weak password.
TEST_F(PasswordChangePanelTest, InvalidInputShowsTheFirstFailingRulesMessageAndSendsNothing) {
  struct Case {
    const char* label;
    std::string old, fresh, repeated;
    std::string_view message;
  };
  for (const Case& c : {
           Case{"all empty", "", "", "", kPasswordMissingText},
           Case{"spaces only count as empty", "   ", "Lantern#42", "Lantern#42", kPasswordMissingText},
           Case{"a missing repeat before a weak password", kCurrent, "weak", " ", kPasswordMissingText},
           Case{"seven characters matching every pattern", kCurrent, "Ab1#xyz", "Ab1#xyz", kPasswordWeakText},
           Case{"no upper-case letter", kCurrent, "lantern#42", "lantern#42", kPasswordWeakText},
           Case{"no symbol", kCurrent, "Lantern420", "Lantern420", kPasswordWeakText},
           Case{"a weak password before a mismatch", kCurrent, "lantern", "other", kPasswordWeakText},
           Case{"differing only in letter case", kCurrent, "Lantern#42", "lantern#42", kPasswordMismatchText},
       }) {
    SCOPED_TRACE(c.label);
    // Removes the previous case's message. Several cases expect the same text, so a leftover one
    // could pass for a new one.
    ClearPopup();
    PasswordChangePanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    Fill(panel, c.old, c.fresh, c.repeated);
    panel->submitButton->onClick.Invoke();
    EXPECT_EQ(PopupMessage(), c.message);
    EXPECT_FALSE(Loading());
  }
  // Gives a request sent by mistake the time to arrive, so that the empty list below means
  // something.
  Settle();
  EXPECT_TRUE(server->RequestsTo(kPasswordPath).empty());
}

TEST_F(PasswordChangePanelTest, AChangeSendsTrimmedPasswordsStoresANewHashAndClosesAfterOneSecond) {
  // Another device of the same player, signed in with the old password.
  json sessions = *server->Document(sandbox::kCoreSessions);
  // Adds a second session for the same player, which the change must end while the session that
  // asked for it goes on.
  sessions["other-device"] = sandbox::kFixturePlayerId;
  server->SetDocument(sandbox::kCoreSessions, sessions);

  PasswordChangePanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  // The reference notices when the object is destroyed. The raw panel pointer cannot tell, so it
  // is not used again after the panel has closed.
  Ref<GameObject> object = panel->gameObject();
  Fill(panel, "  " + kCurrent + " ", " Lantern#42\t", "Lantern#42");
  panel->submitButton->onClick.Invoke();
  EXPECT_TRUE(Loading());
  // The button is locked while the request runs, so a second click cannot send the change twice.
  EXPECT_FALSE(panel->submitButton->IsInteractable());
  ASSERT_TRUE(RunUntil([] { return !PopupMessage().empty(); }));
  EXPECT_EQ(PopupMessage(), "Your password is changed.");
  EXPECT_FALSE(Loading());
  // Both passwords arrive without the blanks typed around them. The repeated password is not sent,
  // as comparing it is the panel's own task.
  EXPECT_EQ(FormsTo(kPasswordPath),
            (std::vector<sandbox::Fields>{
                {{"session", kSession}, {"oldPassword", kCurrent}, {"newPassword", "Lantern#42"}}}));
  const json account = Account();
  // The account stores a hash, so the check asks whether a password matches it: the new one must,
  // and the old one must not any more.
  EXPECT_TRUE(sandbox::AccountPasswordMatches(account, "Lantern#42"));
  EXPECT_FALSE(sandbox::AccountPasswordMatches(account, kCurrent));
  const json after = *server->Document(sandbox::kCoreSessions);
  EXPECT_FALSE(after.contains("other-device"));
  EXPECT_TRUE(after.contains(kSession)) << "the session that changed it stays";

  // The panel closes one second after success. 0.8 seconds stay below that, and the further 0.3
  // bring the total to 1.1, past it.
  player->RunSeconds(0.8);
  EXPECT_TRUE(object) << "still open before the second is up";
  player->RunSeconds(0.3);
  EXPECT_FALSE(object);
  EXPECT_FALSE(Logged(kCurrent));
  EXPECT_FALSE(Logged("Lantern#42"));
}

TEST_F(PasswordChangePanelTest, AWrongCurrentPasswordIsRefusedAndThePanelStaysOpen) {
  const json before = Account();
  PasswordChangePanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  Ref<GameObject> object = panel->gameObject();
  Fill(panel, "Harvest#8", "Lantern#42", "Lantern#42");
  panel->submitButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(PopupMessage(), "The current password is wrong.");
  // Twice the delay after which a successful change closes the panel, so a closing wrongly started
  // by the refusal would show.
  player->RunSeconds(2.0);
  EXPECT_TRUE(object);
  EXPECT_TRUE(panel->submitButton->IsInteractable());
  EXPECT_EQ(Account()["hash"], before["hash"]);
  EXPECT_FALSE(Logged("Harvest#8"));
}

// Posts straight to the server, because the panel would stop a weak password before sending it.
// Each case has one thing wrong: the first a weak new password with a valid session, the second an
// unknown session with a strong password.
TEST_F(PasswordChangePanelTest, TheServerRefusesAWeakPasswordAndAnUnknownSession) {
  struct Case {
    const char* label;
    std::string session;
    std::string fresh;
    std::string message;
  };
  for (const Case& c : {Case{"weak", kSession, "weak", "The new password does not meet the rules."},
                        Case{"no session", "nobody", "Lantern#42", "Session expired"}}) {
    SCOPED_TRACE(c.label);
    engine::WebForm form;
    form.AddField("session", c.session);
    form.AddField("oldPassword", kCurrent);
    form.AddField("newPassword", c.fresh);
    engine::WebRequest request = engine::WebRequest::Post(server->BaseUrl() + kPasswordPath, form);
    request.SendWebRequest();
    ASSERT_TRUE(testing_support::RunToCompletion(request));
    const json reply = json::parse(request.downloadHandler()->text());
    EXPECT_EQ(reply["message"], c.message);
    EXPECT_EQ(reply["success"], false);
  }
  // Neither refusal may have touched the account, so the old password still matches.
  EXPECT_TRUE(sandbox::AccountPasswordMatches(Account(), kCurrent));
}

// The scripted bodies repeat the new password, so logging a reply, or quoting it in a parse error,
// would bring the secret into the log. The player sees a fixed text or the server's own message
// instead.
TEST_F(PasswordChangePanelTest, TransportFailuresAndUnreadableRepliesAreShownAndNeverLogTheSecrets) {
  struct Case {
    const char* label;
    sandbox::ScriptedReply script;
    std::string message;
    bool errorLogged;
  };
  const auto literal = [](const char* body) {
    return sandbox::ScriptedReply::Respond(sandbox::Reply::Text(body, "application/json"));
  };
  for (const Case& c : {
           Case{"a dropped connection", sandbox::ScriptedReply::DropConnection(),
                std::string(kPanelConnectionFailureText), false},
           Case{"an echo of the password in a member of the wrong kind", literal(R"({"success":"Lantern#42"})"),
                std::string(tessivane::core::kNoRecordMessage), true},
           Case{"not JSON", literal("Lantern#42 <html>"), std::string(tessivane::core::kNoRecordMessage), true},
           Case{"a refusal that echoes it", literal(R"({"success":false,"message":"No","echo":"Lantern#42"})"),
                "No", false},
       }) {
    SCOPED_TRACE(c.label);
    // Takes away a reply the previous case may have left unused, which would otherwise answer this
    // case's request.
    server->ClearScripts();
    server->Script("POST", kPasswordPath, c.script);
    ClearPopup();
    // Cleared for each case, since the two unreadable replies log the same error and an earlier
    // entry would count for a later case.
    log.Clear();
    PasswordChangePanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    Fill(panel, kCurrent, "Lantern#42", "Lantern#42");
    panel->submitButton->onClick.Invoke();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(PopupMessage(), c.message);
    // The error is logged for the two replies that cannot be read as a record. A dropped
    // connection and a readable refusal show a popup without this entry.
    EXPECT_EQ(log.Contains(LogType::Error, kPasswordUnreadableLog), c.errorLogged);
    EXPECT_FALSE(Logged("Lantern#42"));
    EXPECT_FALSE(Logged(kCurrent));
    // After any of these failures the panel must be ready for another attempt: button usable, no
    // request marked as running and no loading display left over.
    EXPECT_TRUE(panel->submitButton->IsInteractable());
    EXPECT_FALSE(panel->requestInFlight());
    EXPECT_FALSE(Loading());
  }
}

}  // namespace
