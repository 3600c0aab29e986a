// The sandbox's skill shop routes over a real loopback server with the shipped fixtures: pages and
// their clamping, the owned state from the player's document, and purchases that change the document
// only when every check passes.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/WebRequest.h"
#include "sandbox/GameServer.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tests/support/FixturePlayer.h"
#include "tests/support/SandboxFixture.h"

namespace {

using nlohmann::json;
using sandbox::Fields;

// Both routes are called with POST and form fields, and both answer with a JSON record.
constexpr const char* kPagePath = "/skill-shop/page";
constexpr const char* kBuyPath = "/skill-shop/buy";

// Each test talks to the routes as a signed-in fixture player and reads the result from two sides:
// the JSON reply and the player's document inside the server. Changes made with SetPlayer go
// straight into that document, so they apply to the next request.
class SkillShopEndpointsTest : public testing_support::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    sandbox::InstallGameEndpoints(server);
    session = sandbox::IssueSession(server, sandbox::kFixturePlayerId);
    // Stops here when no session was issued, since the later requests depend on it.
    ASSERT_FALSE(session.empty());
    // A copy of the whole players document as shipped, kept so that a test can undo its changes
    // between cases.
    fixturePlayers = *server.Document(sandbox::kCorePlayers);
  }

  json Post(std::string_view path, const Fields& fields, bool withSession = true) {
    engine::WebForm form;
    if (withSession) form.AddField("session", session);
    for (const auto& [name, value] : fields) form.AddField(name, value);
    engine::WebRequest request = engine::WebRequest::Post(Url(path), form);
    request.SendWebRequest();
    // Null stands for a request that did not finish or had a status other than 200. Null is equal
    // to neither true nor false, so a check for "success" being false does not pass by accident
    // when the route itself failed.
    if (!testing_support::RunToCompletion(request) || request.responseCode() != 200) return nullptr;
    // With exceptions switched off, text that is not JSON gives a discarded value instead of a
    // throw.
    return json::parse(request.downloadHandler()->text(), nullptr, false);
  }
  // The page is passed as text so that tests can send values such as "-3" and "two".
  json Page(std::string category, std::string page = "1") {
    return Post(kPagePath, {{"category", std::move(category)}, {"page", std::move(page)}});
  }
  json Buy(std::string key) { return Post(kBuyPath, {{"skill", std::move(key)}}); }

  void SetPlayer(const char* member, json value) {
    testing_support::PatchFixturePlayer(server, {{member, std::move(value)}});
  }
  json PlayerNow() const { return testing_support::FixturePlayer(server); }

  std::string session;
  json fixturePlayers;
};

std::vector<std::string> Keys(const json& reply) {
  std::vector<std::string> keys;
  // Keeps the order of the reply, so comparing the result also checks the order of the offers.
  for (const json& offer : reply["offers"]) keys.push_back(offer["key"].get<std::string>());
  return keys;
}

TEST_F(SkillShopEndpointsTest, PagesAreClampedAndMarkOwnedSkills) {
  struct Case {
    std::string category;
    std::string page;
    std::vector<std::string> keys;
    int pageCount;
  };
  // The river category has four offers at three to a page, hence two pages with one offer on the
  // second. Page 9 is brought down to 2 and page -3 up to 1. An unknown category is not an error:
  // it has no offers but still counts one page.
  const Case cases[] = {
      {"river", "1", {"skill_spark", "skill_gust", "skill_unreleased"}, 2},
      {"river", "2", {"skill_quake"}, 2},
      {"river", "9", {"skill_quake"}, 2},
      {"river", "-3", {"skill_spark", "skill_gust", "skill_unreleased"}, 2},
      {"stone", "1", {"skill_mend", "skill_blaze"}, 1},
      {"unknown", "1", {}, 1},
  };
  for (const Case& c : cases) {
    const json reply = Page(c.category, c.page);
    // Must hold before the members are read: reply is const, and indexing a const value that is
    // not an object is not allowed.
    ASSERT_TRUE(reply.is_object()) << c.category << " " << c.page;
    EXPECT_EQ(reply["success"], true);
    EXPECT_EQ(Keys(reply), c.keys) << c.category << " " << c.page;
    EXPECT_EQ(reply["pageCount"], c.pageCount);
  }
  const json first = Page("river");
  EXPECT_EQ(first["offers"][0]["status"], 1);  // skill_spark is in the player's keyList
  EXPECT_EQ(first["offers"][1]["status"], 0);
  EXPECT_EQ(first["offers"][1]["currencyKind"], "coins");
  EXPECT_EQ(first["offers"][1]["price"], 300);
  EXPECT_EQ(first["offers"][1]["requiredLevel"], 3);
}

TEST_F(SkillShopEndpointsTest, MalformedPageRequestsAreRefused) {
  EXPECT_EQ(Post(kPagePath, {{"page", "1"}})["success"], false);
  // A number out of range is clamped, but text that is no number is refused.
  EXPECT_EQ(Page("river", "two")["success"], false);
  // The session field is left out altogether, and the route answers as it does for a session that
  // has run out.
  const json expired = Post(kPagePath, {{"category", "river"}, {"page", "1"}}, false);
  EXPECT_EQ(expired["message"], "Session expired");
}

TEST_F(SkillShopEndpointsTest, PurchaseChecksEverythingBeforeChangingThePlayer) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, json>> changes;  // to the fixture player first
    std::string key;
    std::string message;
  };
  // Each case breaks one rule. Without the flag the two categories already held are the limit;
  // with it a third is allowed, so the fourth-category case fills all three places first. The
  // balance case has 299 coins for a price of 300, one too few.
  const Case cases[] = {
      {"no skill", {}, "", "Choose a skill."},
      {"not on offer", {}, "skill_none", "That skill is not on offer."},
      {"owned", {}, "skill_spark", "You already know this skill."},
      {"level", {}, "skill_quake", "Reach level 10 to learn this skill."},
      {"third category without the flag",
       {{"flagA", 0}},
       "skill_gust",
       "You cannot learn skills of another restricted category."},
      {"fourth category with the flag",
       {{"listText", "[\"stone\",\"shade\",\"gale\"]"}},
       "skill_bond",
       "You cannot learn skills of another restricted category."},
      {"balance", {{"statA", 299}}, "skill_gust", "Not enough coins."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts every player member back first, so that the changes of one case do not reach the next.
    server.SetDocument(sandbox::kCorePlayers, fixturePlayers);
    for (const auto& [member, value] : c.changes) SetPlayer(member, value);
    // Taken after the case's own changes, so the comparison at the end sees only what the purchase
    // did.
    const json before = PlayerNow();
    const json reply = Buy(c.key);
    EXPECT_EQ(reply["success"], false);
    EXPECT_EQ(reply["message"], c.message);
    // Compares the whole player, which would also reveal a purchase that took the price or added
    // the skill before refusing.
    EXPECT_EQ(PlayerNow(), before);
  }
}

TEST_F(SkillShopEndpointsTest, PurchaseTakesThePriceAndHoldsTheNewCategory) {
  const json bought = Buy("skill_gust");
  EXPECT_EQ(bought["success"], true);
  json player = PlayerNow();
  // The price of 300 leaves 900 coins.
  EXPECT_EQ(player["statA"], 1200 - 300);
  EXPECT_EQ(player["keyList"].back(), "skill_gust");
  // listText is a JSON array kept as a string, so order and spacing count here. River is new to
  // the player and is added at the end as the third held category.
  EXPECT_EQ(player["listText"], "[\"stone\",\"shade\",\"river\"]");
  EXPECT_EQ(Page("river")["offers"][1]["status"], 1);

  // A free category is not held; a gem price takes gems.
  EXPECT_EQ(Buy("skill_ward")["success"], true);
  // Three categories are now held, the most the flag allows, so the success of this purchase
  // already shows that its category is not a restricted one.
  player = PlayerNow();
  EXPECT_EQ(player["statB"], 35 - 5);
  EXPECT_EQ(player["listText"], "[\"stone\",\"shade\",\"river\"]");
}

}  // namespace
