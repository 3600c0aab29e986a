// The sandbox's account server bounds guessing as a real server would: failed sign-ins make an
// account name and a peer address wait, longer with each failure, and a contact address gets only a
// few codes in a window. Its clock is the test's, so waits pass without sleeping; the replies are
// read with the client's own records.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "sandbox/account/AccountEndpoints.h"
#include "tessivane/startup/AccountProtocol.h"
#include "tessivane/startup/AccountRecords.h"
#include "tests/support/SandboxFixture.h"

namespace {

namespace protocol = tessivane::startup::protocol;
using tessivane::startup::AccountFormReply;

const std::string kSignIn = std::string(protocol::kAccountPath) + std::string(protocol::kSignInSuffix);
const std::string kSendCode = std::string(protocol::kAccountPath) + std::string(protocol::kSendCodeSuffix);
const std::string kVerifyCode = std::string(protocol::kAccountPath) + std::string(protocol::kVerifyCodeSuffix);
const std::string kRegister = std::string(protocol::kAccountPath) + std::string(protocol::kRegisterSuffix);
const std::string kResetCode(protocol::kPasswordSendCodePath);
const std::string kReset(protocol::kPasswordResetPath);
constexpr const char* kWrong = "The name or the password is wrong.";
constexpr const char* kOrlaAddress = "orla@tessivane.example";

class AccountLimitsTest : public testing_support::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    sandbox::InstallAccountEndpoints(server, [now = now] { return now->load(); });
    right = sandbox::LoadDemoAccount().password;
    ASSERT_FALSE(right.empty());
    // Cheap hashes, so a table of sign-ins runs quickly: Orla and twenty others.
    nlohmann::json users = *server.Document(sandbox::kAccountUsers);
    for (int i = 0; i < sandbox::kFreeSignInFailuresPerAddress; ++i)
      users["user" + std::to_string(i)] = {{"name", "user" + std::to_string(i)}, {"userId", 2000 + i}};
    for (auto& [key, user] : users.items()) {
      user["salt"] = "00";
      user["iterations"] = 1;
      user["hash"] = sandbox::HashPassword(right, "00", 1);
    }
    server.SetDocument(sandbox::kAccountUsers, users);
  }

  // One step of a table: `advance` seconds pass, then the form is posted `times` times; each reply
  // must have the success flag and hold the text.
  struct Step {
    double advance;
    std::string path;
    sandbox::Fields form;
    bool success;
    std::string says;
    int times = 1;
  };

  AccountFormReply Post(const std::string& path, const sandbox::Fields& fields) {
    engine::WebForm form;
    for (const auto& [name, value] : fields) form.AddField(name, value);
    engine::WebRequest request = engine::WebRequest::Post(Url(path), form);
    request.SendWebRequest();
    EXPECT_TRUE(testing_support::RunToCompletion(request));
    EXPECT_EQ(request.responseCode(), 200) << path;
    const auto reply = engine::JsonUtility::FromJson<AccountFormReply>(request.downloadHandler()->text());
    return reply ? *reply : AccountFormReply{false, "no record"};
  }

  void Run(const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const Step& step = steps[i];
      *now = now->load() + step.advance;
      for (int n = 0; n < step.times; ++n) {
        SCOPED_TRACE("step " + std::to_string(i) + ", try " + std::to_string(n + 1));
        const AccountFormReply reply = Post(step.path, step.form);
        EXPECT_EQ(reply.success, step.success) << reply.message;
        EXPECT_NE(reply.message.find(step.says), std::string::npos) << reply.message;
      }
    }
  }

  static sandbox::Fields SignIn(const std::string& name, const std::string& password) {
    return {{"name", name}, {"password", password}};
  }
  static sandbox::Fields Address(const std::string& address) { return {{"address", address}}; }

  std::shared_ptr<std::atomic<double>> now = std::make_shared<std::atomic<double>>(1000.0);
  std::string right;
};

TEST_F(AccountLimitsTest, FailedSignInsMakeTheAccountWaitLongerEachTime) {
  Run({
      {0, kSignIn, SignIn("Orla", "Wrong#1"), false, kWrong, 5},
      // The right password waits too: a guess learns nothing while the account waits.
      {0, kSignIn, SignIn("orla", right), false, "Too many failed sign-ins. Try again in 30 seconds."},
      {29.5, kSignIn, SignIn("Orla", right), false, "Try again in 1 second."},
      // The sixth failure doubles the wait.
      {0.5, kSignIn, SignIn("Orla", "Wrong#2"), false, kWrong},
      {59, kSignIn, SignIn("Orla", right), false, "Try again in 1 second."},
      {1, kSignIn, SignIn("Orla", right), true, ""},
      // The success cleared the account's count.
      {0, kSignIn, SignIn("Orla", "Wrong#3"), false, kWrong, 4},
      {0, kSignIn, SignIn("Orla", right), true, ""},
      // An hour after the last failure the count is forgotten.
      {0, kSignIn, SignIn("Orla", "Wrong#4"), false, kWrong, 4},
      {3600, kSignIn, SignIn("Orla", "Wrong#5"), false, kWrong},
      {0, kSignIn, SignIn("Orla", right), true, ""},
  });
}

TEST_F(AccountLimitsTest, FailuresFromOneAddressAcrossNamesMakeTheAddressWait) {
  for (int i = 0; i < sandbox::kFreeSignInFailuresPerAddress; ++i)
    Run({{0, kSignIn, SignIn("user" + std::to_string(i), "Wrong#1"), false, kWrong}});
  Run({
      {0, kSignIn, SignIn("Orla", right), false, "Too many failed sign-ins. Try again in 30 seconds."},
      {30, kSignIn, SignIn("Orla", right), true, ""},
      // A success of one account does not clear the address: the next failure waits twice as long.
      {0, kSignIn, SignIn("user0", "Wrong#2"), false, kWrong},
      {0, kSignIn, SignIn("Orla", right), false, "Try again in 60 seconds."},
  });
}

TEST_F(AccountLimitsTest, EachAddressGetsAFewCodesAWindowAndCodesExpireOnTheSameClock) {
  const std::string newcomer = "newcomer@tessivane.example";
  const std::string tooMany = "Too many codes were asked for this address. Try again in 900 seconds.";
  Run({
      {0, kResetCode, Address(kOrlaAddress), true, "", sandbox::kCodesPerAddress},
      {0, kResetCode, Address(kOrlaAddress), false, tooMany},
      // An address without an account gets the same answers, limit included.
      {0, kResetCode, Address("nobody@tessivane.example"), true, "", sandbox::kCodesPerAddress},
      {0, kResetCode, Address("nobody@tessivane.example"), false, tooMany},
      {0, kSendCode, Address(newcomer), true, "", sandbox::kCodesPerAddress},
      {0, kSendCode, Address(newcomer), false, tooMany},
      {900, kSendCode, Address(newcomer), true, ""},
      {900, kResetCode, Address(kOrlaAddress), true, ""},
  });
  const std::optional<nlohmann::json> outbox = server.Document(sandbox::kAccountOutbox);
  ASSERT_TRUE(outbox.has_value());
  int toOrla = 0;
  for (const auto& mail : *outbox) toOrla += mail.value("address", "") == kOrlaAddress;
  EXPECT_EQ(toOrla, sandbox::kCodesPerAddress + 1);

  // A code lives ten minutes of the server's clock.
  const std::string stale = sandbox::LatestCode(server, kOrlaAddress, sandbox::kPasswordPurpose);
  Run({{601,
        kReset,
        {{"address", kOrlaAddress}, {"code", stale}, {"newPassword", "Longer#12"}},
        false,
        "expired"}});
}

// The sign-in trims what is typed, so the server refuses to set a password it could never match.
TEST_F(AccountLimitsTest, PasswordsWithSpaceAtEitherEndAreNotSet) {
  const std::string newcomer = "newcomer@tessivane.example";
  const char* spaced = "A password cannot start or end with a space.";
  Run({{0, kResetCode, Address(kOrlaAddress), true, ""}, {0, kSendCode, Address(newcomer), true, ""}});
  const std::string resetCode = sandbox::LatestCode(server, kOrlaAddress, sandbox::kPasswordPurpose);
  const std::string registrationCode = sandbox::LatestCode(server, newcomer, sandbox::kRegisterPurpose);
  const auto registration = [&](const std::string& password) {
    return sandbox::Fields{{"name", "Newcomer"},
                           {"address", newcomer},
                           {"password", password},
                           {"confirmation", password}};
  };
  Run({
      {0, kReset, {{"address", kOrlaAddress}, {"code", resetCode}, {"newPassword", " Longer#12"}}, false, spaced},
      {0, kReset, {{"address", kOrlaAddress}, {"code", resetCode}, {"newPassword", "Longer#12 "}}, false, spaced},
      {0, kVerifyCode, {{"address", newcomer}, {"registrationCode", registrationCode}}, true, ""},
      {0, kRegister, registration("Ab1#x "), false, spaced},
      {0, kRegister, registration("Ab1#x"), true, "Registered."},
  });
}

}  // namespace
