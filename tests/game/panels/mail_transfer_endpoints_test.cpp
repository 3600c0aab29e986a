// The sandbox's mail and transfer routes over a real loopback server with the shipped fixtures: the
// session decides whose mails and whose balance, and every refusal leaves the documents unchanged.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/WebRequest.h"
#include "sandbox/GameServer.h"
#include "sandbox/core/CoreEndpoints.h"
#include "sandbox/panels/MailEndpoints.h"
#include "sandbox/panels/TransferEndpoints.h"
#include "tessivane/screens/panels/MailProtocol.h"
#include "tessivane/screens/panels/TransferProtocol.h"
#include "tests/support/SandboxFixture.h"

namespace {

using nlohmann::json;
using sandbox::Fields;
namespace protocol = tessivane::panels::protocol;

// Posts forms straight to the mail and transfer routes, without any popup, and compares the
// replies and the stored documents with what is expected. SetUp has an order to keep: the base
// fixture first, then the routes, then a session for the fixture player, which Post puts into each
// form unless told not to. Mails, Player and Transfers return copies of the documents as they are
// at the call, so a value taken earlier can be compared with a later one.
class MailTransferRoutesTest : public testing_support::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    sandbox::InstallGameEndpoints(server);
    session = sandbox::IssueSession(server, sandbox::kFixturePlayerId);
    ASSERT_FALSE(session.empty());
  }
  // The session goes in as the first field. A request that does not complete, or a status other
  // than 200, gives a null json. A body that is not JSON gives a discarded value instead of an
  // exception.
  json Post(std::string_view path, const Fields& fields, bool withSession = true) {
    engine::WebForm form;
    if (withSession) form.AddField("session", session);
    for (const auto& [name, value] : fields) form.AddField(name, value);
    engine::WebRequest request = engine::WebRequest::Post(Url(path), form);
    request.SendWebRequest();
    if (!testing_support::RunToCompletion(request) || request.responseCode() != 200) return nullptr;
    return json::parse(request.downloadHandler()->text(), nullptr, false);
  }
  json Mails() const { return (*server.Document(sandbox::kMailDocument))["1001"]; }
  json Player() const { return (*server.Document(sandbox::kCorePlayers))["1001"]; }
  json Transfers() const { return *server.Document(sandbox::kTransferDocument); }

  std::string session;
};

TEST_F(MailTransferRoutesTest, EveryRouteWantsASession) {
  for (std::string_view path :
       {protocol::kMailListPath, protocol::kMailReadPath, protocol::kMailClaimPath, protocol::kMailDeletePath,
        protocol::kTransferOpenPath, protocol::kTransferHistoryPath, protocol::kTransferRecipientPath,
        protocol::kTransferSendPath}) {
    // The form carries the fields that the mail and transfer routes ask for, so the missing
    // session is what they refuse.
    const json reply = Post(path, {{"mailId", "1"}, {"id", "12"}, {"amount", "150"}}, false);
    EXPECT_EQ(reply, (json{{"success", false}, {"message", "Session expired"}})) << path;
  }
  EXPECT_EQ(Player()["statC"], 400);
  EXPECT_FALSE(Mails()[0]["claimed"].get<bool>());
}

TEST_F(MailTransferRoutesTest, MailPagesAreClampedAndNumbersChecked) {
  struct Case {
    std::string page;
    int shown;  // 0: refused
  };
  // A number outside the two pages is moved to the nearest one: 9 becomes 2 and -1 becomes 1. Text
  // that is not a whole number is refused instead.
  for (const Case& c : {Case{"1", 1}, Case{"9", 2}, Case{"-1", 1}, Case{"two", 0}, Case{"1.5", 0}}) {
    const json reply = Post(protocol::kMailListPath, {{"page", c.page}});
    EXPECT_EQ(reply["success"], c.shown != 0) << c.page;
    if (c.shown != 0) {
      EXPECT_EQ(reply["page"], c.shown) << c.page;
      EXPECT_EQ(reply["totalPages"], 2) << c.page;
    }
  }
}

TEST_F(MailTransferRoutesTest, AClaimPaysItemsOnceAndRefusesWhatHasNothingToPay) {
  const json before = Player();
  EXPECT_EQ(Post(protocol::kMailClaimPath, {{"mailId", "4"}})["message"],
            "These attachments have already been claimed.");
  EXPECT_EQ(Post(protocol::kMailClaimPath, {{"mailId", "x"}})["success"], false);
  EXPECT_EQ(Post(protocol::kMailClaimPath, {{"mailId", "9"}})["message"], "There is no such mail.");
  // Compares the whole player, so a refused claim that changed any balance or item list would
  // show.
  EXPECT_EQ(Player(), before);

  json banners = before["categoryList7"];
  ASSERT_EQ(banners[0]["key"], "banner_oak");
  // The expected list is the old one with a single amount raised. Comparing whole lists shows that
  // the banner was added to the row already held and not appended as a second one.
  banners[0]["amount"] = banners[0]["amount"].get<int>() + 1;
  EXPECT_EQ(Post(protocol::kMailClaimPath, {{"mailId", "5"}})["success"], true);
  EXPECT_EQ(Player()["categoryList7"], banners);
  EXPECT_TRUE(Mails()[4]["claimed"].get<bool>());
  // Claiming marks the mail as read too, though the read route was never called.
  EXPECT_TRUE(Mails()[4]["read"].get<bool>());
  EXPECT_EQ(Post(protocol::kMailClaimPath, {{"mailId", "5"}})["success"], false);
  EXPECT_EQ(Player()["categoryList7"][0]["amount"], 2);
}

TEST_F(MailTransferRoutesTest, TheSenderIsTheSessionsPlayerAndEveryFieldIsChecked) {
  struct Case {
    Fields fields;
    std::string code;
  };
  // An amount that is missing, not a whole number, zero or too big for 32 bits gets the minimum
  // code. A missing or malformed id gets the unknown player code. The last case asks for 401 with
  // 400 in hand, one more than the balance allows.
  for (const Case& c : {
           Case{{{"id", "12"}, {"amount", "abc"}}, std::string(protocol::kTransferMinimumCode)},
           Case{{{"id", "12"}, {"amount", "150.5"}}, std::string(protocol::kTransferMinimumCode)},
           Case{{{"id", "12"}, {"amount", "99999999999"}}, std::string(protocol::kTransferMinimumCode)},
           Case{{{"id", "12"}, {"amount", "0"}}, std::string(protocol::kTransferMinimumCode)},
           Case{{{"id", "12"}}, std::string(protocol::kTransferMinimumCode)},
           Case{{{"id", "12x"}, {"amount", "150"}}, std::string(protocol::kTransferUnknownPlayerCode)},
           Case{{{"amount", "150"}}, std::string(protocol::kTransferUnknownPlayerCode)},
           Case{{{"id", "1001"}, {"amount", "150"}}, std::string(protocol::kTransferSelfCode)},
           Case{{{"id", "12"}, {"amount", "401"}}, std::string(protocol::kTransferBalanceCode)},
       }) {
    EXPECT_EQ(Post(protocol::kTransferSendPath, c.fields)["message"], c.code) << c.fields.size();
  }
  EXPECT_EQ(Player()["statC"], 400);

  // A sender named in the form changes nothing: the session's player pays.
  const json reply = Post(protocol::kTransferSendPath, {{"id", "1003"}, {"amount", "400"}, {"userId", "12"}});
  EXPECT_EQ(reply["success"], true);
  // Sending the full 400 is allowed and leaves exactly zero.
  EXPECT_EQ(Player()["statC"], 0);
  const json transfers = Transfers();
  EXPECT_EQ(transfers["accounts"]["1003"]["balance"], 400);
  EXPECT_EQ(transfers["accounts"]["12"]["balance"], 250);
  // Each side has its own history row, signed from that player's view: -400 for the sender and 400
  // for the recipient.
  EXPECT_EQ(transfers["history"]["1001"][0]["amount"], -400);
  EXPECT_EQ(transfers["history"]["1003"][0]["amount"], 400);
  EXPECT_EQ(transfers["history"]["1003"][0]["playerName"], "Orla");
}

TEST_F(MailTransferRoutesTest, ARecipientWhoseBalanceWouldOverflowIsRefused) {
  json transfers = Transfers();
  // 2147483600 + 150 is 103 above the largest 32-bit int. The sender can afford 150, so the
  // recipient's balance is the reason for the refusal.
  transfers["accounts"]["12"]["balance"] = 2147483600;
  // Transfers returned a copy, so the changed balance has to be written back before the server
  // sees it.
  server.SetDocument(sandbox::kTransferDocument, transfers);
  EXPECT_EQ(Post(protocol::kTransferSendPath, {{"id", "12"}, {"amount", "150"}})["success"], false);
  EXPECT_EQ(Player()["statC"], 400);
  EXPECT_EQ(Transfers()["accounts"]["12"]["balance"], 2147483600);
}

}  // namespace
