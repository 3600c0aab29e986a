// The sandbox's skill set routes over a real loopback server with the shipped fixtures (the fixture
// player owns skill_spark, level 1, and skill_mend, level 5, is at level 7 and has the sets "Set 1",
// "Set 2" (current) and "Set 3"): each refusal leaves the document as it was.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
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

// Posts forms to the three skill set routes and checks both the JSON reply and the player's stored
// document. SetUp installs the routes and issues the session, Post adds that session to the form,
// and PlayerNow reads the document straight from the server, so a check does not rest on the reply
// alone. Posts within one test share a server, so an accepted change is still there for the cases
// after it.
constexpr std::string_view kSelectPath = "/skill-sets/select";
constexpr std::string_view kSavePath = "/skill-sets/save";
constexpr std::string_view kRenamePath = "/skill-sets/rename";

class SkillSetEndpointsTest : public testing_support::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    sandbox::InstallGameEndpoints(server);
    session = sandbox::IssueSession(server, sandbox::kFixturePlayerId);
    // Post sends this session, so the setup ends here when none was issued.
    ASSERT_FALSE(session.empty());
  }
  // Returns null when the request does not finish or its status is not 200, and a discarded value
  // when the text is not JSON. Indexing either through a const reply throws, so the test fails
  // there. A refusal must therefore arrive as status 200 with "success" false.
  json Post(std::string_view path, const Fields& fields, bool withSession = true) {
    engine::WebForm form;
    if (withSession) form.AddField("session", session);
    for (const auto& [name, value] : fields) form.AddField(name, value);
    engine::WebRequest request = engine::WebRequest::Post(Url(path), form);
    request.SendWebRequest();
    if (!testing_support::RunToCompletion(request) || request.responseCode() != 200) return nullptr;
    return json::parse(request.downloadHandler()->text(), nullptr, false);
  }
  // Returns a copy, so a value kept before a post still holds the old state afterwards.
  json PlayerNow() const { return (*server.Document(sandbox::kCorePlayers))["1001"]; }
  // The names and their order match the fixture, leaving the keys as the only variable. A braced
  // list of strings becomes a JSON array but a bare {} becomes null, hence json::array() for an
  // empty set.
  static std::string Sets(const json& keys1, const json& keys2, const json& keys3) {
    return json::array({{{"name", "Set 1"}, {"keys", keys1}},
                        {{"name", "Set 2"}, {"keys", keys2}},
                        {{"name", "Set 3"}, {"keys", keys3}}})
        .dump();
  }

  std::string session;
};

TEST_F(SkillSetEndpointsTest, SaveReplacesTheKeysOfEverySet) {
  const json reply = Post(kSavePath,
                          {{"sets", Sets({"skill_mend"}, json::array(), {"skill_spark", "skill_mend"})}});
  EXPECT_EQ(reply["success"], true);
  EXPECT_EQ(PlayerNow()["keyGroups"], json::parse(R"([{"name":"Set 1","keys":["skill_mend"]},
      {"name":"Set 2","keys":[]},{"name":"Set 3","keys":["skill_spark","skill_mend"]}])"));
}

TEST_F(SkillSetEndpointsTest, SaveRefusesWhatTheServerWouldNotAllow) {
  const json before = PlayerNow();
  json nine = json::array();
  for (int i = 0; i < 9; ++i) nine.push_back("skill_spark");
  // The save must carry the whole list: leaving out a set or changing a name is refused, so this
  // route cannot drop or rename one.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not json", "[{"},
      {"an object", R"({"name":"Set 1","keys":[]})"},
      {"two sets", R"([{"name":"Set 1","keys":[]},{"name":"Set 2","keys":[]}])"},
      {"renamed", R"([{"name":"Other","keys":[]},{"name":"Set 2","keys":[]},{"name":"Set 3","keys":[]}])"},
      {"nine keys", Sets(nine, json::array(), json::array())},
      {"twice", Sets({"skill_spark", "skill_spark"}, json::array(), json::array())},
      {"not owned", Sets({"skill_gust"}, json::array(), json::array())},
      {"not a text", Sets({7}, json::array(), json::array())},
      {"path key", Sets({"../skill_spark"}, json::array(), json::array())},
  };
  for (const auto& [what, sets] : cases) {
    SCOPED_TRACE(what);
    const json reply = Post(kSavePath, {{"sets", sets}});
    EXPECT_EQ(reply["success"], false);
    EXPECT_TRUE(reply["message"].is_string() && !reply["message"].get<std::string>().empty());
  }
  // A skill above the player's level.
  testing_support::PatchFixturePlayer(server, {{"level", 3}});
  // skill_mend is owned but needs level 5, and the player is now at 3.
  EXPECT_EQ(Post(kSavePath, {{"sets", Sets({"skill_mend"}, json::array(), json::array())}})["success"], false);
  // Only the sets are compared, since the patch has changed the level.
  EXPECT_EQ(PlayerNow()["keyGroups"], before["keyGroups"]);
  // No session: the session-expired reply.
  EXPECT_EQ(Post(kSavePath, {{"sets", Sets({}, {}, {})}}, false)["message"], "Session expired");
}

TEST_F(SkillSetEndpointsTest, SelectTakesOnlyTheSetsOfThePlayer) {
  EXPECT_EQ(Post(kSelectPath, {{"setName", "Set 3"}})["success"], true);
  EXPECT_EQ(PlayerNow()["selectedGroupName"], "Set 3");
  EXPECT_EQ(Post(kSelectPath, {{"setName", "Set 9"}})["success"], false);
  // The form carries the session but no setName.
  EXPECT_EQ(Post(kSelectPath, {})["success"], false);
  EXPECT_EQ(PlayerNow()["selectedGroupName"], "Set 3");
}

TEST_F(SkillSetEndpointsTest, RenameKeepsNamesShortAndDistinct) {
  struct Case {
    std::string oldName, newName;
    bool success;
    std::string message;  // checked when not empty
  };
  // Names are trimmed before they are judged: three spaces count as empty, and "  Fire  " is
  // stored as "Fire". A set may be renamed to its own name without counting as taken.
  const std::vector<Case> cases = {
      {"Set 1", "Set 3", false, "name_taken"}, {"Set 1", "ElevenChars", false, ""}, {"Set 1", "   ", false, ""},
      {"Set 9", "Fresh", false, ""},           {"Set 1", "Set 1", true, ""},        {"Set 2", "  Fire  ", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oldName + " -> " + c.newName);
    const json reply = Post(kRenamePath, {{"oldName", c.oldName}, {"newName", c.newName}});
    EXPECT_EQ(reply["success"], c.success);
    if (!c.message.empty()) {
      EXPECT_EQ(reply["message"], c.message);
    }
  }
  // The current set followed its rename, trimmed.
  EXPECT_EQ(PlayerNow()["keyGroups"][1]["name"], "Fire");
  // The selection is stored as a name, so without this update it would point to a set that no
  // longer exists.
  EXPECT_EQ(PlayerNow()["selectedGroupName"], "Fire");
  EXPECT_EQ(PlayerNow()["keyGroups"][0]["name"], "Set 1");
  // Ten characters beyond the basic plane are twenty code units.
  std::string wide;
  // Each pass adds four UTF-8 bytes: 40 bytes, 10 code points and 20 UTF-16 units in the end.
  for (int i = 0; i < 10; ++i) wide += "\xF0\x9F\x94\xA5";
  EXPECT_EQ(Post(kRenamePath, {{"oldName", "Set 3"}, {"newName", wide}})["success"], false);
  // Accented letters are accepted: three characters in five bytes.
  EXPECT_EQ(Post(kRenamePath, {{"oldName", "Set 3"}, {"newName", "\xC3\xA9t\xC3\xA9"}})["success"], true);
}

}  // namespace
