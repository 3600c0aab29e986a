// The sandbox's item routes over a real loopback server with the shipped fixtures: the equip rules
// (held, wearable, of that category, within the level; a colour text) and the outfit set's sale,
// which changes the player's document only when every check passes.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/net/WebRequest.h"
#include "sandbox/GameServer.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tests/support/SandboxFixture.h"

namespace {

using nlohmann::json;
using sandbox::Fields;

// Posts forms to the equip and outfit routes and checks both the JSON reply and the stored player
// record, since a refusal must leave that record untouched. Set-up installs the routes and issues
// a session, which Post adds to the form unless told otherwise. To reach a given state, a test
// copies a whole document, edits the copy and sets it back before sending the request.
constexpr const char* kEquip = "/items/equip";
constexpr const char* kStatus = "/outfits/status";
constexpr const char* kAcquire = "/outfits/acquire";

class ItemEndpointsTest : public testing_support::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    sandbox::InstallGameEndpoints(server);
    session = sandbox::IssueSession(server, sandbox::kFixturePlayerId);
    ASSERT_FALSE(session.empty());
  }

  // A request that does not complete or has a status other than 200 yields JSON null, and an
  // unparsable body yields a discarded value, as parse exceptions are off. Calling value() on
  // either throws, so the test fails. The refusals tested here arrive with status 200, which is
  // why their messages can be read.
  json Post(std::string_view path, const Fields& fields, bool withSession = true) {
    engine::WebForm form;
    if (withSession) form.AddField("session", session);
    for (const auto& [name, value] : fields) form.AddField(name, value);
    engine::WebRequest request = engine::WebRequest::Post(Url(path), form);
    request.SendWebRequest();
    if (!testing_support::RunToCompletion(request) || request.responseCode() != 200) return nullptr;
    return json::parse(request.downloadHandler()->text(), nullptr, false);
  }
  json Equip(std::string item, std::string type) {
    return Post(kEquip, {{"item", std::move(item)}, {"type", std::move(type)}});
  }
  // Returns a copy, so a record taken before a request stays as it was for the later comparison.
  json PlayerNow() const { return (*server.Document(sandbox::kCorePlayers))["1001"]; }

  std::string session;
};

TEST_F(ItemEndpointsTest, EquipRefusesWhatThePlayerMayNotWearAndChangesNothing) {
  const json before = PlayerNow();
  struct Case {
    const char* item;
    const char* type;
    const char* message;
  };
  // The type is matched with its case, so COSTUME is not a wearable category. The two colours fail
  // differently: one lacks the leading #, the other has the right length but G is no hex digit.
  for (const Case& c : {
           Case{"costume_velvet", "costume", "you do not own this item"},
           Case{"item_tonic", "item", "this item cannot be worn"},
           Case{"companion_fox", "costume", "you do not own this item"},
           Case{"costume_linen", "COSTUME", "this item cannot be worn"},
           Case{"", "costume", "item and type are required"},
           Case{"C08040", "colour", "not a colour"},
           Case{"#GG0000", "colour", "not a colour"},
       }) {
    const json reply = Equip(c.item, c.type);
    // The default is the opposite of the expected value, so a reply without the field fails the
    // check too.
    EXPECT_EQ(reply.value("success", true), false) << c.item;
    EXPECT_EQ(reply.value("message", ""), c.message) << c.item;
  }
  EXPECT_EQ(PlayerNow(), before);
  const json expired = Post(kEquip, {{"item", "costume_linen"}, {"type", "costume"}}, false);
  EXPECT_EQ(expired.value("success", true), false);
  EXPECT_EQ(PlayerNow(), before);
}

TEST_F(ItemEndpointsTest, EquipWearsAHeldItemInItsSlotAndSavesAColour) {
  // The item goes into two documents: the player's list makes it held, and the details give the
  // category that the equip rule compares.
  json players = *server.Document(sandbox::kCorePlayers);
  players["1001"]["categoryList2"].push_back({{"key", "companion_owl"}, {"amount", 1}});
  server.SetDocument(sandbox::kCorePlayers, players);
  json details = *server.Document(sandbox::kCoreDetails);
  details["items"]["companion_owl"] = {{"key", "companion_owl"}, {"category", "companion"}, {"numberA", 1}};
  server.SetDocument(sandbox::kCoreDetails, details);

  EXPECT_EQ(Equip("companion_owl", "companion").value("success", false), true);
  EXPECT_EQ(PlayerNow()["outfit3"], "companion_owl");  // the companion is slot 3
  EXPECT_EQ(Equip("#1A2B3C", "colour").value("success", false), true);
  EXPECT_EQ(PlayerNow()["colourText"], "#1A2B3C");
}

TEST_F(ItemEndpointsTest, TheSetSellsOnceForItsPriceAndOnlyToAPlayerWhoCanPay) {
  json status = Post(kStatus, {});
  EXPECT_EQ(status.value("success", false), true);
  EXPECT_EQ(status.value("owned", true), false);
  EXPECT_EQ(status["looks"].size(), 3u);
  EXPECT_EQ(status["item"].value("name", ""), "wanderer set");

  json players = *server.Document(sandbox::kCorePlayers);
  // One coin below the price of 500, so the refusal tests the exact boundary. The record is read
  // after this change, and must still hold 499 afterwards.
  players["1001"]["statA"] = 499;
  server.SetDocument(sandbox::kCorePlayers, players);
  const json before = PlayerNow();
  EXPECT_EQ(Post(kAcquire, {}).value("message", ""), "not enough coins for this set");
  EXPECT_EQ(PlayerNow(), before);

  // The local copy can be edited further because the refused sale changed nothing on the server.
  // Exactly 500 is enough and leaves 0.
  players["1001"]["statA"] = 500;
  players["1001"]["categoryList4"].push_back({{"key", "body_2"}, {"amount", 2}});  // one part already held
  server.SetDocument(sandbox::kCorePlayers, players);
  EXPECT_EQ(Post(kAcquire, {}).value("success", false), true);
  const json after = PlayerNow();
  EXPECT_EQ(after["statA"], 0);
  // The part already held keeps its amount of 2 and gets no second entry, while the other three
  // parts are appended with amount 1.
  EXPECT_EQ(after["categoryList4"].back(), (json{{"key", "body_2"}, {"amount", 2}}));
  EXPECT_EQ(after["categoryList1"].back(), (json{{"key", "costume_satin"}, {"amount", 1}}));
  EXPECT_EQ(after["categoryList2"].back(), (json{{"key", "companion_owl"}, {"amount", 1}}));
  EXPECT_EQ(after["categoryList3"].back(), (json{{"key", "aura_mist"}, {"amount", 1}}));
  EXPECT_EQ(Post(kStatus, {}).value("owned", false), true);
  // The balance is 0 by now, yet the reply speaks of ownership, so that check comes before the
  // price.
  EXPECT_EQ(Post(kAcquire, {}).value("message", ""), "you already own this set");
  EXPECT_EQ(PlayerNow(), after);
}

}  // namespace
