/*
 * Drives the home screen's sign-in form against a sandbox server and checks the status text, its
 * colour, the scene and the session that follow. A test fills the two fields, submits by a call or
 * a key, and runs frames until the reply has been handled; the forms that reached the server can
 * then be read back. Where no reply is scripted, the server judges the name and password itself.
 * The tests work on the fixture's home, server, log and player, so a loop has to clear its scripts
 * after each case and find home again once the scene has been reloaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/startup/AccountProtocol.h"
#include "tessivane/startup/AccountTexts.h"
#include "tests/support/SignInFixture.h"

using namespace engine;
using namespace tessivane::startup;
using tessivane::core::SessionManager;

namespace {

const std::string kSignInPath = std::string(protocol::kAccountPath) + std::string(protocol::kSignInSuffix);

// The helpers are public because the case tables below call them from lambdas through a
// HomeScreenTest reference. Each TEST_F body belongs to a derived class, which may not reach
// protected members through a reference to its base.
class HomeScreenTest : public testing_support::SignInSceneTest {
 public:
  void Fill(std::string_view name, std::string_view password) {
    home->nameInput->SetText(name);
    home->passwordInput->SetText(password);
  }
  std::string Status() const { return home->statusLabel->text(); }
  GameObject* Selected() const { return EventSystem::current()->currentSelectedGameObject(); }
  // Scripts the reply to the sign-in request. Nothing is sent until Submit, so this may come
  // before or after Fill.
  void Answer(std::string json, int status = 200) {
    server->Script("POST", kSignInPath,
                   sandbox::ScriptedReply::Respond(
                       sandbox::Reply::Text(std::move(json), "application/json", status)));
  }
};

TEST_F(HomeScreenTest, SignsInWithTrimmedFieldsAndLoadsTheMenu) {
  const sandbox::DemoAccount demo = sandbox::LoadDemoAccount();
  // A blank password is stopped by the form's own check and would never reach the server. The log
  // check below needs a real value too, since searching for an empty string succeeds in any
  // message.
  ASSERT_FALSE(demo.password.empty());
  Fill("  " + demo.name + " ", " " + demo.password + "  ");
  home->Submit();
  // Read before another frame is run, so Submit itself must set this text.
  EXPECT_EQ(Status(), kSigningInText);
  ASSERT_TRUE(OnScene(content::core::kMenuScene));

  const auto forms = FormsTo(kSignInPath);
  ASSERT_EQ(forms.size(), 1u);
  // No session field: the name and the password, trimmed, in this order.
  const sandbox::Fields expected = {{std::string(protocol::kNameField), demo.name},
                                    {std::string(protocol::kPasswordField), demo.password}};
  EXPECT_EQ(forms[0], expected);
  const std::string session = SessionManager::Instance->sessionValue;
  ASSERT_FALSE(session.empty());
  // The issued session is one the other routes accept, and none of the secrets reached the log.
  EXPECT_TRUE(server->Document(sandbox::kCoreSessions)->contains(session));
  for (const LogEntry& entry : log.Entries()) {
    EXPECT_EQ(entry.message.find(session), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find(demo.password), std::string::npos) << entry.message;
  }
}

// The first reply carries a flag of 1 as well as a code of 1 and still goes to the code scene, so
// the code decides first; a code of 2 with the same flag goes to the flag scene. The third reply
// has spaces around its JSON, which must not make it unreadable.
TEST_F(HomeScreenTest, TheReplyChoosesTheScene) {
  struct Case {
    const char* reply;
    std::string_view scene;
  };
  const Case cases[] = {
      {R"({"success":true,"message":"","routeCode":1,"routeFlag":1,"sessionValue":"abc"})", kSignInCodeScene},
      {R"({"success":true,"message":"","routeCode":2,"routeFlag":1,"sessionValue":"abc"})", kSignInFlagScene},
      {R"(  {"success":true,"message":"","routeCode":0,"routeFlag":0,"sessionValue":""}  )", kSignInDefaultScene},
  };
  for (const Case& c : cases) {
    // Three different names are set, so that arriving at one shows which field the screen used,
    // whatever the shipped defaults are.
    home->codeScene = "CodeTarget";
    home->flagScene = "FlagTarget";
    home->defaultScene = "DefaultTarget";
    const std::string expected = c.scene == kSignInCodeScene   ? "CodeTarget"
                                 : c.scene == kSignInFlagScene ? "FlagTarget"
                                                               : "DefaultTarget";
    if (!SceneManager::HasScene(expected)) SceneManager::RegisterScene(expected, [] {});
    // A known value beforehand tells a stored session from one left alone: the first two replies
    // must replace it with abc, while the third must leave kept.
    SessionManager::Instance->SetSession("kept");
    Answer(c.reply);
    Fill("someone", "secret");
    home->Submit();
    // The scene changes 0.3 seconds after the reply, not at once.
    ASSERT_TRUE(RunUntil([&] { return Status() == kSignedInText; }));
    EXPECT_EQ(SceneManager::GetActiveScene().name, tessivane::core::kHomeScene);
    ASSERT_TRUE(OnScene(expected)) << c.reply;
    // An empty session value leaves the stored one as it was.
    EXPECT_EQ(SessionManager::Instance->sessionValue,
              std::string(c.reply).find("abc") != std::string::npos ? "abc" : "kept");
    server->ClearScripts();
    SceneManager::LoadScene(std::string(tessivane::core::kHomeScene));
    ASSERT_TRUE(OnScene(tessivane::core::kHomeScene));
    Frames(2);
    // The scene was built anew, so home has to point at its new screen before the next case fills
    // the fields.
    home = FindObjectOfType<HomeScreen>();
    ASSERT_NE(home, nullptr);
  }
}

// The blank fields are caught before anything is sent, the two wrong accounts are refused by the
// server's own check, and the last four cases use scripted replies.
TEST_F(HomeScreenTest, FailuresShowTheirTextAndLeaveTheFields) {
  struct Case {
    const char* what;
    std::function<void(HomeScreenTest&)> arrange;
    std::string expected;
  };
  const Case cases[] = {
      {"blank name", [](HomeScreenTest& t) { t.Fill("   ", "secret"); }, std::string(kNameMissingText)},
      {"blank password", [](HomeScreenTest& t) { t.Fill("someone", " \t "); }, std::string(kPasswordMissingText)},
      {"wrong password", [](HomeScreenTest& t) { t.Fill("Orla", "not-it"); }, "The name or the password is wrong."},
      {"unknown name", [](HomeScreenTest& t) { t.Fill("nobody-here", "not-it"); },
       "The name or the password is wrong."},
      {"unreadable reply",
       [](HomeScreenTest& t) {
         t.Fill("a", "b");
         t.Answer("<html>");
       },
       std::string(kSignInUnreadableText)},
      {"empty reply",
       [](HomeScreenTest& t) {
         t.Fill("a", "b");
         t.Answer("");
       },
       std::string(kSignInUnreadableText)},
      {"code other than 200",
       [](HomeScreenTest& t) {
         // 202 is a success code in HTTP and the body says success, yet the sign-in must not go
         // through: this code gets the server-error text.
         t.Fill("a", "b");
         t.Answer(R"({"success":true})", 202);
       },
       std::string(kSignInServerErrorText)},
      {"server error",
       [](HomeScreenTest& t) {
         // A 500 gets the connection text, not the server-error text that the 202 above gets.
         t.Fill("a", "b");
         t.Answer("{}", 500);
       },
       std::string(kSignInConnectionText)},
  };
  for (const Case& c : cases) {
    c.arrange(*this);
    // Taken after arrange and before Submit, so the later comparison shows that the failed sign-in
    // left the field alone.
    const std::string name = home->nameInput->text();
    home->Submit();
    Settle();
    EXPECT_EQ(Status(), c.expected) << c.what;
    EXPECT_EQ(home->statusLabel->color(), kStatusRed) << c.what;
    EXPECT_EQ(home->nameInput->text(), name) << c.what;
    EXPECT_FALSE(home->signingIn()) << c.what;
    EXPECT_EQ(SceneManager::GetActiveScene().name, tessivane::core::kHomeScene) << c.what;
    server->ClearScripts();
  }
  // Refusals and local checks never set a session.
  EXPECT_TRUE(SessionManager::Instance->sessionValue.empty());
}

TEST_F(HomeScreenTest, ADeadServerIsAConnectionFailure) {
  server->Stop();
  Fill("Orla", "whatever");
  home->Submit();
  // Waits for the attempt to end, since a refused connection is reported some frames after Submit
  // and not by it.
  ASSERT_TRUE(RunUntil([&] { return !home->signingIn(); }));
  EXPECT_EQ(Status(), kSignInConnectionText);
  EXPECT_TRUE(log.Contains(LogType::Error, kSignInTransportLog));
}

// The sign-in's own 30-second time-out ends a request that a server reads and never answers.
TEST_F(HomeScreenTest, ASilentServerEndsTheSignInAfterThirtySeconds) {
  Silence(kSignInPath);
  Fill("Orla", "whatever");
  // Taken just before Submit, so the limits of 29.5 and 30.5 seconds leave half a second on each
  // side of the time-out.
  const double sent = Time::realtimeAsDouble();
  home->Submit();
  // Makes sure that the request has arrived, so what runs out is the wait for a reply and not the
  // attempt to connect.
  ASSERT_TRUE(RunUntil([&] { return server->RequestsTo(kSignInPath).size() == 1; }));
  RunUntilAfter(sent, 29.5);
  EXPECT_TRUE(home->signingIn());
  RunUntilAfter(sent, 30.5);
  EXPECT_FALSE(home->signingIn());
  EXPECT_EQ(Status(), kSignInConnectionText);
  EXPECT_TRUE(log.Contains(LogType::Error, std::string(kSignInTransportLog) + "Request timeout"));
}

TEST_F(HomeScreenTest, ASecondSubmitWhileSigningInSendsNothing) {
  // The stall keeps the first request open long enough for the second Submit to find it still
  // running.
  server->Script("POST", kSignInPath, sandbox::ScriptedReply::Stall(std::chrono::milliseconds(300)), 1);
  Fill("Orla", "not-it");
  home->Submit();
  home->Submit();
  EXPECT_EQ(Status(), kSignInBusyText);
  Settle();
  // Counted after settling, so that a second request sent late would be seen as well.
  EXPECT_EQ(FormsTo(kSignInPath).size(), 1u);
}

// The second text appears at 2.0 seconds, is still there at 3.5 and is gone at 4.1, so a success
// text lasts between 1.5 and 2.1 seconds. The information text lasts longer, between 2.9 and 3.1.
TEST_F(HomeScreenTest, StatusClearsAfterItsDelayCountedFromTheNewestText) {
  home->ShowError("first");
  player->RunSeconds(2.0);
  home->ShowSuccess("second");
  EXPECT_EQ(home->statusLabel->color(), kStatusGreen);
  player->RunSeconds(1.5);
  EXPECT_EQ(Status(), "second");  // the first text's clear was cancelled
  player->RunSeconds(0.6);
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(home->statusLabel->color(), kStatusGreen);  // clearing keeps the colour
  home->ShowInfo("third");
  player->RunSeconds(2.9);
  EXPECT_EQ(Status(), "third");
  player->RunSeconds(0.2);
  EXPECT_EQ(Status(), "");
}

TEST_F(HomeScreenTest, TabCyclesTheFormAndEnterSubmitsOnlyFromIt) {
  // The name field has the focus once the panel shows.
  ASSERT_EQ(Selected(), home->nameInput->gameObject());
  const GameObject* expected[] = {home->passwordInput->gameObject(), home->sidePanelALink->gameObject(),
                                  home->submitButton->gameObject(),  home->sidePanelBLink->gameObject(),
                                  home->linkButton1->gameObject(),   home->linkButton2->gameObject(),
                                  home->linkButton3->gameObject(),   home->nameInput->gameObject()};
  // Eight presses go once round the form: the list starts after the name field, which has the
  // focus, and ends on it.
  for (const GameObject* next : expected) {
    Press(KeyCode::Tab);
    EXPECT_EQ(Selected(), next);
  }
  EventSystem::current()->SetSelectedGameObject(nullptr);
  Press(KeyCode::Tab);
  EXPECT_EQ(Selected(), home->nameInput->gameObject());

  // A non-interactable entry next in line: nothing is selected anew.
  home->submitButton->SetInteractable(false);
  // The submit button comes next after this link. While it is disabled, Tab stays where it is and
  // does not skip to the entry beyond.
  EventSystem::current()->SetSelectedGameObject(home->sidePanelALink->gameObject());
  Press(KeyCode::Tab);
  EXPECT_EQ(Selected(), home->sidePanelALink->gameObject());
  home->submitButton->SetInteractable(true);

  // With a blank name, a submit shows its text at once and sends nothing, so the status tells
  // whether a key submitted.
  Fill("", "");
  // This link is part of the Tab cycle, but Return on it must not submit.
  EventSystem::current()->SetSelectedGameObject(home->linkButton1->gameObject());
  Press(KeyCode::Return);
  EXPECT_EQ(Status(), "");
  for (KeyCode key : {KeyCode::Return, KeyCode::KeypadEnter}) {
    // Cleared for each key, or the text left by Return would let the keypad's Enter pass without
    // doing anything.
    home->ClearStatus();
    EventSystem::current()->SetSelectedGameObject(home->submitButton->gameObject());
    Press(key);
    EXPECT_EQ(Status(), kNameMissingText);
  }
}

TEST_F(HomeScreenTest, SidePanelsTakeTheKeysAwayAndLinksOpenTheirAddresses) {
  std::vector<std::string> opened;
  Application::SetOpenURLRecorder([&](const std::string& url) { opened.push_back(url); });
  Click(home->linkButton1);
  Click(home->linkButton3);
  // The recorder holds a reference to the local vector, so it is taken out before the test ends.
  Application::SetOpenURLRecorder({});
  EXPECT_EQ(opened, (std::vector<std::string>{std::string(kHomeLink1), std::string(kHomeLink3)}));

  Click(home->sidePanelBLink);
  EXPECT_TRUE(home->sidePanelB->activeInHierarchy());
  EXPECT_FALSE(home->signInPanel->activeSelf());
  EXPECT_FALSE(home->IsSignInPanelShown());
  EXPECT_FALSE(home->focusDone);
  // Any submit would put some text in the status, so an empty one after Return shows that the
  // hidden form ignored the key.
  home->ClearStatus();
  Press(KeyCode::Return);
  EXPECT_EQ(Status(), "");
}

}  // namespace
