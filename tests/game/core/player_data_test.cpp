// The player-data store against the loopback game server: what a fetch copies, its events, the
// defaults for missing members, its failures, the refresh routine and the lookups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "sandbox/Sandbox.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/data/DataTexts.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/data/StoreProtocol.h"
#include "tessivane/core/interface/InterfaceTexts.h"
#include "tessivane/core/interface/LevelUpPopup.h"
#include "tessivane/core/request/RequestTexts.h"
#include "tests/support/CoreServicesFixture.h"

namespace {

using engine::LogType;
using sandbox::Reply;
using sandbox::ScriptedReply;
using tessivane::core::PlayerDataStore;
namespace core = tessivane::core;
namespace protocol = tessivane::core::protocol;

const std::string kPath(protocol::kPlayerDataPath);

// An empty behaviour that only gives the refresh test something to start a coroutine on.
struct Host : engine::MonoBehaviour {};

// Sets the flag only after the awaited refresh has handed control back, so a refresh that ends
// without resuming its caller leaves it false. The flag belongs to the caller and must outlive the
// coroutine.
engine::Task AwaitRefresh(bool* resumed) {
  engine::Task refresh = PlayerDataStore::Instance->RefreshRoutine();
  co_await std::move(refresh);
  *resumed = true;
}

// Signs in with all services built and records the store's two events as text in one list, so a
// single comparison covers which events came, their numbers and their order.
class PlayerDataTest : public testing_support::CoreServicesTest {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    BuildServices();
    SignIn();
    // Taken only after BuildServices, and held as a plain pointer: it does not keep the store
    // alive.
    store = PlayerDataStore::Instance.get();
    store->Changed.Add([this] { events.push_back("Changed"); });
    store->ValueRaised.Add([this](int from, int to) {
      events.push_back("ValueRaised " + std::to_string(from) + " " + std::to_string(to));
    });
  }
  // The ASSERT returns from this helper only; the calling test carries on after a failed settle.
  void FetchAndSettle() {
    store->Fetch();
    ASSERT_TRUE(Settle());
  }
  // Scripted with a count of 1, so each Answer is paired with the one fetch that follows it.
  void Answer(const nlohmann::json& reply) {
    server->Script("POST", kPath, ScriptedReply::Respond(Reply::Json(reply)), 1);
  }
  int LevelPopups() const { return static_cast<int>(engine::FindObjectsOfType<core::LevelUpPopup>().size()); }

  PlayerDataStore* store = nullptr;
  std::vector<std::string> events;
};

// The first fetch takes the level to 7, yet neither ValueRaised nor a popup follows: arriving at a
// first value does not count as a rise.
TEST_F(PlayerDataTest, FetchCopiesThePlayerAndRaisesChangedOnlyOnTheFirstFetch) {
  FetchAndSettle();
  const std::vector<sandbox::Fields> sessionOnly = {{{"session", std::string(testing_support::kFixtureSession)}}};
  // Compares the whole list of forms, so a second request or a field besides the session fails
  // too.
  EXPECT_EQ(FormsTo(kPath), sessionOnly);
  EXPECT_TRUE(store->isLoaded);
  EXPECT_EQ(events, std::vector<std::string>{"Changed"});
  EXPECT_EQ(LevelPopups(), 0);

  EXPECT_EQ(store->userId, 1001);
  EXPECT_EQ(store->displayName, "Orla");
  EXPECT_EQ(store->level, 7);
  EXPECT_EQ(store->outfit4, "aura_ember");
  EXPECT_EQ(store->counterText, "river");
  EXPECT_EQ(store->counterValue, 4);
  EXPECT_EQ(store->selectedGroupName, "Set 2");
  // Asserted before the dereferences below, which are undefined on an optional without a value.
  ASSERT_TRUE(store->keyGroups.has_value());
  ASSERT_EQ(store->keyGroups->size(), 3u);
  EXPECT_EQ((*store->keyGroups)[1].keys, (std::vector<std::string>{"skill_spark", "skill_mend"}));
  EXPECT_EQ(store->categoryList5.size(), 2u);
  EXPECT_EQ(store->optionA, 1);
  EXPECT_FALSE(store->optionB.has_value());
  // Compared as JSON text, so the quotes are part of the expected value and show that it is still
  // a JSON string.
  EXPECT_EQ(store->extraValue["note"].ToJson(), R"("kept as received")");
  EXPECT_EQ(store->textA, "1002");
  EXPECT_TRUE(log.Contains(LogType::Debug, "PlayerData: milestone claims 1,1,0,0,0,0"));
  EXPECT_TRUE(log.Contains(LogType::Debug, "PlayerData: milestone Harvest 3 3"));
}

// Each case needs two fetches: one puts the old level into the store, the next brings the new
// level, and only the second is judged.
TEST_F(PlayerDataTest, ValueRaisedFollowsChangedOnlyWhenTheLevelRisesFromAPositiveValue) {
  struct Case {
    int before, after;
    std::vector<std::string> events;  // of the second fetch
    int popups;
  };
  // A rise of two levels, 3 to 5, still gives one event and one popup. 0 to 4 is a rise as well,
  // but gives neither because the old value is not positive.
  const Case cases[] = {
      {3, 5, {"Changed", "ValueRaised 3 5"}, 1},
      {3, 4, {"Changed", "ValueRaised 3 4"}, 1},
      {5, 5, {"Changed"}, 0},
      {5, 2, {"Changed"}, 0},
      {0, 4, {"Changed"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.after));
    Answer({{"success", true}, {"level", c.before}});
    FetchAndSettle();
    // The preparing fetch can raise events of its own. The second case leaves level 4 behind, so
    // preparing the third with 5 is a rise from 4 to 5 that must not be counted.
    events.clear();
    // Popups left by the preparing fetch or the case before would add to the count.
    // DestroyImmediate removes them now, where Destroy would wait for the end of the frame.
    for (core::LevelUpPopup* popup : engine::FindObjectsOfType<core::LevelUpPopup>())
      engine::Object::DestroyImmediate(popup->gameObject());
    Answer({{"success", true}, {"level", c.after}});
    FetchAndSettle();
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(LevelPopups(), c.popups);
    if (c.popups > 0) {
      EXPECT_TRUE(log.Contains(LogType::Log, std::string(core::kLevelRaisedPrefix) + std::to_string(c.before) +
                                                 " -> " + std::to_string(c.after)));
    }
  }
}

// A full fetch comes first, so a member that was merely left alone by the short second reply would
// show its old value, such as the name Orla.
TEST_F(PlayerDataTest, MissingMembersGetTheirDefaultsAndNothingIsMerged) {
  FetchAndSettle();
  Answer({{"success", true}, {"level", 2}});
  FetchAndSettle();
  EXPECT_EQ(store->displayName, "");
  // Comparing an optional with a plain vector also requires that it holds a value: six zeros, not
  // none.
  EXPECT_EQ(store->milestoneClaims, std::vector<int32_t>(6, 0));
  ASSERT_TRUE(store->keyGroups.has_value());
  ASSERT_EQ(store->keyGroups->size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ((*store->keyGroups)[i].name, core::kDefaultGroupNames[i]);
    EXPECT_TRUE((*store->keyGroups)[i].keys.empty());
  }
  EXPECT_EQ(store->selectedGroupName, core::kDefaultGroupNames[0]);
  for (std::string_view category : core::kCategoryTexts) {
    ASSERT_NE(store->GetCategoryList(category), nullptr);
    EXPECT_TRUE(store->GetCategoryList(category)->empty());
  }
  EXPECT_TRUE(store->keyList.empty());
  EXPECT_FALSE(store->milestone.has_value());
  EXPECT_EQ(store->counterText, "");
  EXPECT_EQ(store->counterValue, 0);
  EXPECT_FALSE(store->optionA.has_value());
  EXPECT_TRUE(store->extraValue.IsNull());
}

// Tells three states apart: none before a reply is applied, the values as sent, and an empty list
// as sent.
TEST_F(PlayerDataTest, ClaimsAndKeyGroupsHoldNoneUntilAFetchIsApplied) {
  // Tests whether the optionals hold a value, not whether the lists are empty; a held empty list
  // makes this false.
  const auto holdsNone = [this] { return !store->milestoneClaims && !store->keyGroups; };
  EXPECT_TRUE(holdsNone());
  EXPECT_EQ(store->selectedGroupName, core::kDefaultGroupNames[0]);
  EXPECT_TRUE(store->keyList.empty());
  server->Script("POST", kPath, ScriptedReply::Respond(Reply::Status(500)), 1);
  FetchAndSettle();
  EXPECT_TRUE(holdsNone()) << "after a failed fetch";

  // Three claims are sent and three are expected back: a short list is not filled up to the six
  // that a missing member gets.
  Answer({{"success", true}, {"milestoneClaims", {1, 0, 2}}, {"keyGroups", nlohmann::json::array()}});
  FetchAndSettle();
  EXPECT_EQ(store->milestoneClaims, (std::vector<int32_t>{1, 0, 2}));
  ASSERT_TRUE(store->keyGroups.has_value());
  EXPECT_TRUE(store->keyGroups->empty());  // the empty list as sent, not the defaults
}

TEST_F(PlayerDataTest, FailedFetchKeepsTheDataStaysNotLoadedAndRaisesNothing) {
  struct Case {
    const char* name;
    Reply reply;
    const char* errorLine;
  };
  // The four rows fail at different stages: the HTTP status, the success flag with and without a
  // message, and a level that is text where a number belongs.
  const Case cases[] = {
      {"HTTP 500", Reply::Status(500), "PlayerData: request failed: "},
      {"refused", Reply::Json({{"success", false}, {"message", "banned"}}), "PlayerData: request refused: banned"},
      {"refused without message", Reply::Json({{"success", false}}), "PlayerData: request refused: "},
      {"wrong kind", Reply::Json({{"success", true}, {"level", "high"}}), "PlayerData: reply unreadable: "},
  };
  // Loads good data first, so the loop can show that a failure turns isLoaded off and yet leaves
  // the name in place.
  FetchAndSettle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    log.Clear();
    server->Script("POST", kPath, ScriptedReply::Respond(c.reply), 1);
    FetchAndSettle();
    EXPECT_FALSE(store->isLoaded);
    EXPECT_EQ(store->displayName, "Orla");
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(log.Count(LogType::Error), 1);
    // A search from position 0 that must give 0 is a starts-with test; what follows the prefix may
    // vary.
    EXPECT_EQ(log.OfType(LogType::Error)[0].message.rfind(c.errorLine, 0), 0u);
  }
}

// A session the server does not accept is handled as expiry, not as a failed fetch: the session is
// dropped and the scene changes, with no event and no error line. The session text itself must not
// reach the log.
TEST_F(PlayerDataTest, StaleSessionEndsTheFetchSilentlyAndLeavesForTheExpiryScene) {
  // Registered before the fetch so that the scene change has somewhere to go.
  engine::SceneManager::RegisterScene("PlayerDataTest.Expired", [] {});
  core::SessionManager::Instance->expiredScene = "PlayerDataTest.Expired";
  SignIn("no-longer-valid");
  FetchAndSettle();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "PlayerDataTest.Expired");
  EXPECT_FALSE(core::SessionManager::HasSession());
  EXPECT_FALSE(store->isLoaded);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(log.Count(LogType::Error), 0);
  EXPECT_FALSE(log.Contains("no-longer-valid"));
}

TEST_F(PlayerDataTest, NoSessionOrNoOverlayMeansNoRequest) {
  core::SessionManager::Instance->ClearSession();
  FetchAndSettle();
  EXPECT_TRUE(log.Contains(LogType::Error, core::kPlayerDataNoSessionError));

  SignIn();
  // Immediate, because the fetch on the next line must already find no overlay.
  engine::Object::DestroyImmediate(core::AppOverlay::Instance->gameObject());
  FetchAndSettle();
  EXPECT_TRUE(log.Contains(LogType::Error, core::kLogNoOverlayText));
  // Covers both attempts at once: neither reached the server. The in-flight count below must be
  // back at 0 although both fetches ended early.
  EXPECT_EQ(server->RequestCount(), 0u);
  EXPECT_FALSE(store->isLoaded);
  EXPECT_EQ(store->fetchesInFlight(), 0);
}

TEST_F(PlayerDataTest, RefreshRoutineResumesItsCallerHoweverTheFetchEnds) {
  struct Case {
    const char* name;
    Reply reply;
    bool loaded;
  };
  // A bare success flag is enough to count as loaded. The other two rows end without data, one
  // through the HTTP status and one through text that cannot be parsed.
  const Case cases[] = {
      {"applied", Reply::Json({{"success", true}}), true},
      {"transport failure", Reply::Status(502), false},
      // The reply check raises on text that is no reply; the refresh logs it and lets its caller go on.
      {"not JSON", Reply::Text("<html>"), false},
  };
  Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->Script("POST", kPath, ScriptedReply::Respond(c.reply), 1);
    // The coroutine writes to this local, so Settle has to finish it before the loop body ends.
    bool resumed = false;
    host->StartCoroutine(AwaitRefresh(&resumed));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(resumed);
    EXPECT_EQ(store->isLoaded, c.loaded);
  }
  // One for all three cases together: only the text that is not JSON is logged as an exception,
  // the 502 is not.
  EXPECT_EQ(log.Count(LogType::Exception), 1);
}

TEST_F(PlayerDataTest, CategoryLookupsMatchTheNineTextsExactly) {
  FetchAndSettle();
  struct Case {
    std::string_view name;
    const std::vector<core::CategoryEntry>* list;
  };
  // Lists are compared by address. Seven main texts and two second texts make the nine, with both
  // second texts leading to a list that a main text also finds; other names give null.
  const Case cases[] = {
      {core::kCategoryTexts[0], &store->categoryList1},
      {core::kCategoryTexts[1], &store->categoryList2},
      {core::kCategoryTexts[2], &store->categoryList3},
      {core::kCategory3SecondText, &store->categoryList3},
      {core::kCategoryTexts[3], &store->categoryList4},
      {core::kCategory4SecondText, &store->categoryList4},
      {core::kCategoryTexts[4], &store->categoryList5},
      {core::kCategoryTexts[5], &store->categoryList6},
      {core::kCategoryTexts[6], &store->categoryList7},
      {"Aura", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(store->GetCategoryList(c.name), c.list) << c.name;

  // An unknown key and an unknown category both read as 0, so the result alone does not tell them
  // apart.
  EXPECT_EQ(store->GetCategoryValue("item", "item_bomb"), 2);
  EXPECT_EQ(store->GetCategoryValue("item", "item_none"), 0);
  EXPECT_EQ(store->GetCategoryValue("nothing", "item_bomb"), 0);
  EXPECT_EQ(store->GetCategoryKeys("item"), (std::vector<std::string>{"item_tonic", "item_bomb"}));
  EXPECT_TRUE(store->GetCategoryKeys("nothing").empty());
}

TEST_F(PlayerDataTest, ProgressAndStatusTexts) {
  struct Progress {
    int progress, target;
    float ratio;
    int remaining;
  };
  // The ratio is not capped: 150 of 100 gives 1.5, while the remainder stops at 0. A target of 0
  // or below gives 0 for both, without a division. In the last row the true difference is
  // 4294967295, too large for an int, so INT32_MAX is expected.
  for (const Progress& p : {Progress{150, 100, 1.5f, 0}, Progress{25, 100, 0.25f, 75}, Progress{5, 0, 0.0f, 0},
                            Progress{5, -3, 0.0f, 0}, Progress{INT32_MIN, INT32_MAX, -1.0f, INT32_MAX}}) {
    store->levelProgress = p.progress;
    store->levelProgressTarget = p.target;
    EXPECT_FLOAT_EQ(store->LevelProgressRatio(), p.ratio) << p.progress << "/" << p.target;
    EXPECT_EQ(store->LevelProgressRemaining(), p.remaining) << p.progress << "/" << p.target;
  }
  struct Status {
    int a, b, c, d;
    std::string_view text;
  };
  // In these rows, c set gives text 2 or text 1 depending on d. With c at 0, d set gives text 3;
  // with both at 0, b chooses between text 4 and text 5.
  for (const Status& s : {Status{0, 0, 1, 1, core::kStatusText2}, Status{1, 1, 1, 0, core::kStatusText1},
                          Status{0, 1, 0, 1, core::kStatusText3}, Status{1, 1, 0, 0, core::kStatusText4},
                          Status{1, 0, 0, 0, core::kStatusText5}}) {
    store->statusA = s.a;
    store->statusB = s.b;
    store->statusC = s.c;
    store->statusD = s.d;
    EXPECT_EQ(store->GetStatusText(), s.text) << s.a << s.b << s.c << s.d;
  }
}

}  // namespace
