// The second data store against the loopback game server: its two requests and their exact fields,
// the skips, its failures, the lookups and its wait for the player-data fetch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "sandbox/Sandbox.h"
#include "tessivane/core/data/DataTexts.h"
#include "tessivane/core/data/StoreProtocol.h"
#include "tests/support/CoreServicesFixture.h"
#include "tests/support/FixturePlayer.h"

namespace {

using engine::LogType;
using sandbox::Reply;
using sandbox::ScriptedReply;
using tessivane::core::DataStore2;
using tessivane::core::ItemDetail;
using tessivane::core::PlayerDataStore;
namespace core = tessivane::core;
namespace protocol = tessivane::core::protocol;

// Held as std::string so that they can go straight into Script and compare directly with what
// Paths() and FormsTo() return.
const std::string kPlayerPath(protocol::kPlayerDataPath);
const std::string kKeysPath(protocol::kKeyDetailsPath);
const std::string kItemsPath(protocol::kItemDetailsPath);
const std::string kSession(testing_support::kFixtureSession);

// An empty component whose one use is to own a coroutine, so that AwaitChain runs on an object
// belonging to neither store.
struct Host : engine::MonoBehaviour {};

// Awaits the two refresh routines one after the other, the way a caller with its own coroutine
// would. The flag is set on the last line, so it stays false if either await never comes back. The
// pointer must outlive the coroutine; the test below settles before its local goes out of scope.
engine::Task AwaitChain(bool* resumed) {
  engine::Task players = PlayerDataStore::Instance->RefreshRoutine();
  co_await std::move(players);
  // This routine is created after the first one has ended, so the outcome of the player fetch is
  // already decided when it starts.
  engine::Task details = DataStore2::Instance->RefreshRoutine();
  co_await std::move(details);
  *resumed = true;
}

ItemDetail Detail(std::string key, std::string category) {
  ItemDetail detail;
  detail.key = std::move(key);
  detail.category = std::move(category);
  return detail;
}

class DataStore2Test : public testing_support::CoreServicesTest {
 protected:
  // The order matters: the Instance pointers are read once BuildServices has run, and the handler
  // is added last. That handler captures this and counts how often Changed is raised; tests that
  // run several cases set the counter back themselves.
  void SetUp() override {
    CoreServicesTest::SetUp();
    BuildServices();
    SignIn();
    players = PlayerDataStore::Instance.get();
    store = DataStore2::Instance.get();
    store->Changed.Add([this] { ++changes; });
  }
  // Scripts a reply for one player-data request; later requests get the server's own answer again.
  // A test that needs two special answers calls this once before each fetch.
  void AnswerPlayer(const nlohmann::json& reply) {
    server->Script("POST", kPlayerPath, ScriptedReply::Respond(Reply::Json(reply)), 1);
  }
  // Both stores fetched the way the menu panels do it: the player data first, then the details.
  void FetchBoth() {
    // Neither call blocks, so the second store starts while the player reply is still outstanding,
    // which is why the first test expects the wait warning. A failed ASSERT here leaves this
    // helper alone; the calling test carries on.
    players->Fetch();
    store->Fetch();
    ASSERT_TRUE(Settle());
  }

  PlayerDataStore* players = nullptr;
  DataStore2* store = nullptr;
  int changes = 0;
};

TEST_F(DataStore2Test, FetchWaitsForThePlayerDataThenSendsBothRequests) {
  FetchBoth();
  EXPECT_TRUE(log.Contains(LogType::Warning, core::kDataStore2WaitWarning));
  EXPECT_EQ(Paths(), (std::vector<std::string>{kPlayerPath, kKeysPath, kItemsPath}));
  // The keys are the player's skills, then every held item of lists 1 to 7 in list order.
  const nlohmann::json player = testing_support::FixturePlayer(*server);
  // The expected keys come from the server's own player document, not from a literal list. The
  // request carries them as JSON text, so the order and the dump format have to match character
  // for character.
  nlohmann::json itemKeys = nlohmann::json::array();
  for (int list = 1; list <= 7; ++list)
    for (const nlohmann::json& held : player["categoryList" + std::to_string(list)])
      itemKeys.push_back(held["key"]);
  // More than seven keys over seven lists means that at least one list holds several, so the order
  // inside a list is checked as well as the order of the lists.
  ASSERT_GT(itemKeys.size(), 7u);
  EXPECT_EQ(FormsTo(kKeysPath),
            (std::vector<sandbox::Fields>{{{"session", kSession}, {"keys", player["keyList"].dump()}}}));
  EXPECT_EQ(FormsTo(kItemsPath),
            (std::vector<sandbox::Fields>{{{"session", kSession}, {"itemKeys", itemKeys.dump()}}}));
  EXPECT_TRUE(store->isLoaded);
  // Two replies arrive but the event is raised once, for the fetch as a whole.
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(store->keyDetails.size(), player["keyList"].size());
  ASSERT_NE(store->FindKeyDetail("skill_mend"), nullptr);
  EXPECT_EQ(store->FindKeyDetail("skill_mend")->flag, 1);
  EXPECT_EQ(store->itemDetails.size(), itemKeys.size());
  ASSERT_NE(store->FindEntry("item_tonic"), nullptr);
  EXPECT_EQ(store->FindEntry("item_tonic")->numberD, 10);
  EXPECT_EQ(store->FindEntriesByCategory("item").size(), 2u);
  EXPECT_TRUE(
      log.Contains(LogType::Debug, "DataStore2: " + std::to_string(player["keyList"].size()) + " key details"));
  EXPECT_TRUE(log.Contains(LogType::Debug, "DataStore2: " + std::to_string(itemKeys.size()) + " item details"));
}

// Starts the two fetches in the reverse order, with a growing gap, to show that the second store
// waits for data that nobody has asked for yet.
TEST_F(DataStore2Test, FetchStartedBeforeThePlayerDataStillLoads) {
  struct Case {
    const char* name;
    int framesBetween;  // after the second store's fetch, before the player data's
  };
  const Case cases[] = {{"same frame", 0}, {"a frame before", 1}, {"ten frames before", 10}};
  for (const Case& c : cases) {
    // The recorded requests and the change counter add up over the test, so each case starts them
    // again; Paths() is compared as a whole.
    server->ClearRequests();
    changes = 0;
    players->isLoaded = false;  // as before its first fetch
    store->Fetch();
    player->RunFrames(c.framesBetween);
    // After the first case the store was loaded, so this also shows that Fetch takes the flag back
    // at once, even with no frame run in between.
    EXPECT_FALSE(store->isLoaded) << c.name;
    players->Fetch();
    ASSERT_TRUE(SettleAll()) << c.name;
    EXPECT_EQ(Paths(), (std::vector<std::string>{kPlayerPath, kKeysPath, kItemsPath})) << c.name;
    EXPECT_TRUE(store->isLoaded) << c.name;
    EXPECT_EQ(changes, 1) << c.name;
  }
  // The log is not cleared between the cases, so this one check covers the whole loop.
  EXPECT_FALSE(log.Contains(LogType::Warning, core::kDataStore2PlayerDataFailed));
}

TEST_F(DataStore2Test, RequestsAreSkippedWhenThereIsNothingToAskFor) {
  // No keys: neither request; the key details empty, the item details kept.
  store->itemDetails = {Detail("kept", "item")};
  // The player does hold an item here, yet its details are not asked for: an empty key list ends
  // the fetch before the item request.
  AnswerPlayer({{"success", true},
                {"keyList", nlohmann::json::array()},
                {"categoryList5", {{{"key", "item_tonic"}, {"amount", 1}}}}});
  FetchBoth();
  EXPECT_TRUE(server->RequestsTo(kKeysPath).empty());
  EXPECT_TRUE(server->RequestsTo(kItemsPath).empty());
  EXPECT_TRUE(store->keyDetails.empty());
  ASSERT_EQ(store->itemDetails.size(), 1u);
  // Having nothing to ask for counts as a finished load, so the flag is set and listeners are
  // told.
  EXPECT_TRUE(store->isLoaded);
  EXPECT_EQ(changes, 1);

  // Keys but no category entries: only the first request; the item details emptied.
  AnswerPlayer({{"success", true}, {"keyList", {"skill_spark"}}});
  FetchBoth();
  // The request record was not cleared after the first half, so this count of one covers both
  // fetches. The change counter below runs on in the same way, from 1 to 2.
  EXPECT_EQ(server->RequestsTo(kKeysPath).size(), 1u);
  EXPECT_TRUE(server->RequestsTo(kItemsPath).empty());
  EXPECT_TRUE(store->itemDetails.empty());
  EXPECT_TRUE(store->isLoaded);
  EXPECT_EQ(changes, 2);
}

// Held items are not merged by key. The tonic in list 1 and the tonic in list 5 give two array
// elements in the request and two details in the reply, so the size of itemDetails is not a number
// of distinct keys.
TEST_F(DataStore2Test, KeyHeldInTwoListsIsAskedForTwice) {
  AnswerPlayer({{"success", true},
                {"keyList", {"skill_spark"}},
                {"categoryList1", {{{"key", "item_tonic"}, {"amount", 1}}}},
                {"categoryList5", {{{"key", "item_tonic"}, {"amount", 2}}}}});
  FetchBoth();
  ASSERT_EQ(FormsTo(kItemsPath).size(), 1u);
  // The fields are ordered name and value pairs: index 0 is the session, index 1 the item keys.
  EXPECT_EQ(FormsTo(kItemsPath)[0].at(1).second, R"(["item_tonic","item_tonic"])");
  EXPECT_EQ(store->itemDetails.size(), 2u);
}

TEST_F(DataStore2Test, LookupsTakeTheFirstExactMatch) {
  store->itemDetails = {Detail("a", "item"), Detail("b", "aura"), Detail("a", "banner")};
  // Comparing addresses tells the two entries with key "a" apart: the result must be element 0,
  // not element 2. It also shows that the lookup points into the list itself, so changing the list
  // can leave such a pointer dangling.
  EXPECT_EQ(store->FindEntry("a"), &store->itemDetails[0]);
  // Keys and categories are matched with their case, here and in the "Aura" search below.
  EXPECT_EQ(store->FindEntry("A"), nullptr);
  EXPECT_EQ(store->FindEntry(""), nullptr);
  EXPECT_EQ(store->FindEntriesByCategory("aura").size(), 1u);
  EXPECT_TRUE(store->FindEntriesByCategory("Aura").empty());
}

TEST_F(DataStore2Test, FailedFirstRequestKeepsTheListsAndRaisesNothing) {
  struct Case {
    const char* name;
    Reply reply;
    const char* errorLine;
  };
  // One case for each stage at which a reply can fail: the HTTP status, the success member, and
  // the type of items, which is a string here.
  const Case cases[] = {
      {"HTTP 500", Reply::Status(500), "DataStore2 keys: request failed: "},
      {"refused", Reply::Json({{"success", false}}), "DataStore2 keys: request refused: "},
      {"wrong kind", Reply::Json({{"success", true}, {"items", "none"}}), "DataStore2 keys: reply unreadable: "},
  };
  // A good fetch fills both lists first; without it, lists that were kept could not be told from
  // lists that were emptied.
  FetchBoth();
  const std::size_t keyCount = store->keyDetails.size();
  const std::size_t itemCount = store->itemDetails.size();
  ASSERT_GT(keyCount, 0u);
  ASSERT_GT(itemCount, 0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    changes = 0;
    log.Clear();
    server->Script("POST", kKeysPath, ScriptedReply::Respond(c.reply), 1);
    FetchBoth();
    // The lists still hold the earlier details while the flag is false, so a filled list alone
    // does not mean that the last fetch worked.
    EXPECT_FALSE(store->isLoaded);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(store->keyDetails.size(), keyCount);
    EXPECT_EQ(store->itemDetails.size(), itemCount);
    // An ASSERT, because the next line reads element 0 of the errors.
    ASSERT_EQ(log.Count(LogType::Error), 1);
    // rfind with position 0 can match nowhere but at the start, so this is a prefix test; the rest
    // of the line is left open.
    EXPECT_EQ(log.OfType(LogType::Error)[0].message.rfind(c.errorLine, 0), 0u);
  }
}

// The item request is treated more mildly than the key request: when it fails, the old item
// details go, but the fetch still ends as loaded and raises its event.
TEST_F(DataStore2Test, SecondRequestWithoutItemsOrFailedEmptiesTheItemDetailsAndTheFetchEnds) {
  struct Case {
    const char* name;
    Reply reply;
  };
  // Neither JSON body has a success member, and the fetch still completes.
  const Case cases[] = {
      {"no items member", Reply::Json(nlohmann::json::object())},
      {"items null", Reply::Json({{"items", nullptr}})},
      {"HTTP 500", Reply::Status(500)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Put in again for each case, since the case before emptied the list; the stale entry proves
    // that the fetch removes what was there.
    store->itemDetails = {Detail("old", "item")};
    changes = 0;
    server->Script("POST", kItemsPath, ScriptedReply::Respond(c.reply), 1);
    FetchBoth();
    EXPECT_TRUE(store->itemDetails.empty());
    EXPECT_TRUE(store->isLoaded);
    EXPECT_EQ(changes, 1);
  }
}

TEST_F(DataStore2Test, ChainGoesOnAfterAFailedPlayerFetch) {
  server->Script("POST", kPlayerPath, ScriptedReply::Respond(Reply::Status(500)), 1);
  bool resumed = false;
  engine::GameObject::Create("Host")->AddComponent<Host>()->StartCoroutine(AwaitChain(&resumed));
  ASSERT_TRUE(Settle());
  // The failure reaches the waiting coroutine as an ordinary end, so code after the await still
  // runs and has to look at isLoaded for the result.
  EXPECT_TRUE(resumed);
  EXPECT_FALSE(store->isLoaded);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(log.Contains(LogType::Warning, core::kDataStore2PlayerDataFailed));
  // With no player data there are no keys, so neither detail request leaves.
  EXPECT_EQ(Paths(), std::vector<std::string>{kPlayerPath});

  // The next successful player fetch lets the details load again.
  resumed = false;
  // Reuses the Host created above. The scripted 500 was good for one request, so this time the
  // server gives its normal player data.
  engine::FindObjectOfType<Host>()->StartCoroutine(AwaitChain(&resumed));
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(resumed);
  EXPECT_TRUE(store->isLoaded);
}

TEST_F(DataStore2Test, NoSessionOrNoPlayerStoreMeansNoRequest) {
  // The two preconditions are tried one at a time: first no session with a player store, then a
  // session with no player store. Each logs its own error.
  core::SessionManager::Instance->ClearSession();
  store->Fetch();
  EXPECT_TRUE(log.Contains(LogType::Error, core::kDataStore2NoSessionError));
  SignIn();
  // From here on the players pointer dangles and must not be used again in this test.
  engine::Object::DestroyImmediate(players->gameObject());
  store->Fetch();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(log.Contains(LogType::Error, core::kDataStore2NoPlayerDataError));
  EXPECT_EQ(server->RequestCount(), 0u);
  EXPECT_FALSE(store->isLoaded);
}

}  // namespace
