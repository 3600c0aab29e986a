// The sandbox's creation routes over a real loopback server with the shipped fixtures: every field is
// checked, a refusal never carries the marker nor changes the player, and one account makes one
// character.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/WebRequest.h"
#include "sandbox/GameServer.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/lists/CreationProtocol.h"
#include "tests/support/SandboxFixture.h"

namespace {

namespace protocol = tessivane::lists::protocol;
using nlohmann::json;
using sandbox::Fields;

// Kept as a std::string because Fields pairs, With and Without all work with std::string names.
const std::string kSession(tessivane::core::protocol::kSessionField);

class CreationEndpointsTest : public testing_support::SandboxTest {
 protected:
  // The base set-up runs first, as the routes and the session go onto its server. An empty session
  // is a fatal failure, which keeps the test body from running.
  void SetUp() override {
    SandboxTest::SetUp();
    sandbox::InstallGameEndpoints(server);
    session = sandbox::IssueSession(server, sandbox::kFixturePlayerId);
    ASSERT_FALSE(session.empty());
  }

  // The plain reply text; "<none>" when no reply came.
  std::string Post(std::string_view path, const Fields& fields) {
    engine::WebForm form;
    for (const auto& [name, value] : fields) form.AddField(name, value);
    engine::WebRequest request = engine::WebRequest::Post(Url(path), form);
    request.SendWebRequest();
    if (!testing_support::RunToCompletion(request) || request.responseCode() != 200) return "<none>";
    return request.downloadHandler()->text();
  }
  // A form the server accepts as it stands, built anew for each call. The colour mixes letter
  // cases, so the stored text shows that it is kept as sent.
  Fields CreationFields() const {
    return {{"name", "Kestrel"}, {"part", "north"}, {"level", "body_3"}, {"kind1", "shade"},
            {"kind2", "stone"},  {"flag", "1"},     {kSession, session}, {"colour", "#12ab9F"}};
  }
  // Works on its own copy and keeps the field order. A name that is not in the form changes
  // nothing, so a misspelt one would send the valid form.
  static Fields With(Fields fields, const std::string& name, std::string value) {
    for (auto& field : fields)
      if (field.first == name) field.second = std::move(value);
    return fields;
  }
  // The field is missing from the form altogether, which is a different input from an empty value.
  static Fields Without(Fields fields, const std::string& name) {
    std::erase_if(fields, [&](const auto& field) { return field.first == name; });
    return fields;
  }
  // Reads the stored record directly from the server's document, not through a route. It returns a
  // copy, so a record taken earlier does not follow later writes.
  json Player() const { return (*server.Document(sandbox::kCorePlayers))["1001"]; }

  std::string session;
};

TEST_F(CreationEndpointsTest, EveryBadFieldIsRefusedWithoutTheMarkerAndChangesNothing) {
  const json before = Player();
  // Each case spoils one field of the valid form, so nothing else can be the cause of its refusal.
  // The long name has 16 letters and the short one 2.
  const std::vector<std::pair<std::string, Fields>> cases = {
      {"no session", Without(CreationFields(), kSession)},
      {"unknown session", With(CreationFields(), kSession, "s-forged")},
      {"no colour", Without(CreationFields(), "colour")},
      {"short name", With(CreationFields(), "name", "Ke")},
      {"long name", With(CreationFields(), "name", "Abcdefghijklmnop")},
      {"space in name", With(CreationFields(), "name", "Kes trel")},
      {"reserved name", With(CreationFields(), "name", "ADMIN")},
      {"unknown part", With(CreationFields(), "part", "south")},
      {"unknown level", With(CreationFields(), "level", "body_6")},
      {"free category as kind", With(CreationFields(), "kind2", "guard")},
      {"same kind twice", With(CreationFields(), "kind2", "shade")},
      {"other flag", With(CreationFields(), "flag", "2")},
      {"colour without #", With(CreationFields(), "colour", "12ab9F")},
      {"colour too long", With(CreationFields(), "colour", "#12ab9F00")},
  };
  for (const auto& [what, fields] : cases) {
    SCOPED_TRACE(what);
    const std::string reply = Post(protocol::kCreationPath, fields);
    EXPECT_NE(reply, "<none>");
    EXPECT_EQ(reply.find(protocol::kCreatedMarker), std::string::npos) << reply;
  }
  // Compares the whole record once, after all the cases, so a write to any of its fields by any
  // case fails here.
  EXPECT_EQ(Player(), before);
}

TEST_F(CreationEndpointsTest, ACreationWritesThePlayerAndTakesTheNameOnce) {
  const std::string reply = Post(protocol::kCreationPath, CreationFields());
  EXPECT_NE(reply.find(protocol::kCreatedMarker), std::string::npos) << reply;
  const json player = Player();
  EXPECT_EQ(player["displayName"], "Kestrel");
  EXPECT_EQ(player["variantText"], "north");
  EXPECT_EQ(player["outfit2"], "body_3");
  EXPECT_EQ(player["colourText"], "#12ab9F");
  // The kinds are stored as the text of a JSON array, kind1 before kind2, and not as an array.
  EXPECT_EQ(player["listText"], "[\"shade\",\"stone\"]");

  // Another creation by the same account, even with a new name, is refused.
  const std::string again = Post(protocol::kCreationPath, With(CreationFields(), "name", "Other"));
  EXPECT_EQ(again.find(protocol::kCreatedMarker), std::string::npos);
  // Reads the record again, because the copy in player dates from before the second request.
  EXPECT_EQ(Player()["displayName"], "Kestrel");

  // The new name is now the player's: free for them, taken for anyone else.
  const std::string mine = Post(protocol::kNameCheckPath, {{"name", "kestrel"}, {kSession, session}});
  EXPECT_NE(mine.find(protocol::kNameFreeMarker), std::string::npos) << mine;
  // No session goes with this check, so the server cannot tell that the owner is asking. The other
  // letter case still counts as the same name.
  const std::string theirs = Post(protocol::kNameCheckPath, {{"name", "KESTREL"}});
  EXPECT_NE(theirs.find(protocol::kNameTakenMarker), std::string::npos) << theirs;
  EXPECT_EQ(theirs.find(protocol::kNameFreeMarker), std::string::npos);
}

TEST_F(CreationEndpointsTest, TheNameCheckWithoutANameOrWithABadOneIsNeverFree) {
  // No name at all, a character that is not allowed, and a leading space. The last shows that the
  // server does not trim: Kestrel without the space is a name it accepts.
  for (const Fields& fields : {Fields{}, Fields{{"name", "a%b%c"}}, Fields{{"name", " Kestrel"}}}) {
    const std::string reply = Post(protocol::kNameCheckPath, fields);
    EXPECT_NE(reply, "<none>");
    EXPECT_EQ(reply.find(protocol::kNameFreeMarker), std::string::npos) << reply;
  }
}

}  // namespace
