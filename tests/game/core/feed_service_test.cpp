// The feed service against the loopback game server: rows in slot order, the unread poll on the
// deterministic clock, the exact form of each request, and how every way a request ends reaches the
// caller.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "sandbox/Sandbox.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/services/FeedProtocol.h"
#include "tessivane/core/services/FeedService.h"
#include "tessivane/core/services/ServiceTexts.h"
#include "tests/support/CoreSocialFixture.h"

namespace {

using sandbox::Reply;
using sandbox::ScriptedReply;
using tessivane::core::FeedPageReply;
using tessivane::core::FeedScreen;
using tessivane::core::FeedSendReply;
using tessivane::core::FeedService;
using tessivane::core::FeedUnreadReply;
using tessivane::core::UnreadCounts;
namespace protocol = tessivane::core::protocol;

// Needed because std::string has no implicit conversion from std::string_view, while the field
// lists and script calls here take strings.
std::string Text(std::string_view text) { return std::string(text); }

// Adds a feed service to the social fixture and records what it announces. No frame has run when a
// test body starts, so the first poll is still to come and a test can set up rows, counts or
// scripted replies ahead of it.
class FeedServiceTest : public testing_support::CoreSocialTest {
 protected:
  void SetUp() override {
    CoreSocialTest::SetUp();
    feed = AddFeedService();
    // Each raise stores a copy of the counts, so an entry in raised keeps the values of its moment
    // even when the service's map changes later.
    feed->UnreadChanged.Add([this](const UnreadCounts& counts) { raised.push_back(counts); });
  }
  // The windows under the parent, in sibling order, by their peer.
  std::vector<int32_t> WindowPeers() const {
    std::vector<int32_t> peers;
    for (int i = 0; i < feed->windowParent->childCount(); ++i) {
      engine::Transform* child = feed->windowParent->GetChild(i);
      // Objects marked for destruction may still hang under the parent, so they are skipped rather
      // than counted as open windows.
      if (child->gameObject()->IsDestroyPending()) continue;
      // The component is used unchecked: each live child must carry a FeedScreen. A test with a
      // prefab that lacks one has to count children instead.
      peers.push_back(child->GetComponent<FeedScreen>()->partnerId);
    }
    return peers;
  }
  // Null when the peer has no row; a row whose window is gone is found but its reference is dead.
  FeedScreen* Window(int32_t peer) const {
    const engine::Ref<FeedScreen>* window = feed->rows.Find(peer);
    return window == nullptr ? nullptr : window->get();
  }
  // Puts the session field in front, because forms are compared as ordered lists and the session
  // is expected as the first field.
  sandbox::Fields SessionAnd(sandbox::Fields fields) const {
    fields.insert(fields.begin(), {Text(protocol::kSessionField), Text(testing_support::kFixtureSession)});
    return fields;
  }

  // Lets the first poll pass, then stops polling, for tests of single requests.
  void StopPollingAfterTheFirst() {
    // The first frame runs Start, which sends the first poll. It has to settle before the clearing
    // below, or its reply would refill the counts and raised in the middle of the test. An ASSERT
    // that fails here leaves only this helper, not the calling test.
    player->Frame();
    ASSERT_TRUE(SettleAll());
    feed->StopPolling();
    server->ClearRequests();
    feed->unreadCounts.clear();
    raised.clear();
  }

  FeedService* feed = nullptr;
  std::vector<UnreadCounts> raised;
};

// Three rows fit. Eviction goes by slot and not by age: when 15 opens, 12 is the oldest row, yet
// 14 is closed because it sits in the first slot.
TEST_F(FeedServiceTest, RowsKeepTheirSlotsAndTheFirstSlotIsEvicted) {
  struct Step {
    int32_t open;
    std::vector<int32_t> rowsInSlotOrder;
  };
  // D takes the slot A freed; E then evicts D, the first slot's row.
  const Step steps[] = {{11, {11}}, {12, {11, 12}}, {13, {11, 12, 13}}, {14, {14, 12, 13}}, {15, {15, 12, 13}}};
  for (const Step& step : steps) {
    feed->AddRow(step.open, "peer " + std::to_string(step.open));
    EXPECT_EQ(feed->rows.PeerIds(), step.rowsInSlotOrder) << "after opening " << step.open;
    player->Frame();
    // Counting windows as well as rows catches an evicted row that leaves its window behind: after
    // 14 opens there must be three windows, not four.
    EXPECT_EQ(WindowPeers().size(), step.rowsInSlotOrder.size()) << "windows after opening " << step.open;
  }
  ASSERT_NE(Window(15), nullptr);
  EXPECT_EQ(Window(15)->partnerName, "peer 15");
  EXPECT_TRUE(feed->HasRow(12));
  EXPECT_FALSE(feed->HasRow(11));

  // Frees the middle slot. The next row fills that gap instead of going to the end, so 15, 12, 13
  // becomes 15, 16, 13 with no eviction.
  feed->RemoveRow(12);
  feed->RemoveRow(99);  // no row: nothing
  feed->AddRow(16, "peer 16");
  EXPECT_EQ(feed->rows.PeerIds(), (std::vector<int32_t>{15, 16, 13}));

  feed->ClearRows();
  player->Frame();
  EXPECT_TRUE(feed->rows.empty());
  EXPECT_TRUE(WindowPeers().empty());
  EXPECT_EQ(Errors(), 0);
}

// Opening a new row sets an existing count to zero and raises the event once. Opening the same
// peer again takes another path: it expands the window and touches neither the name, the count nor
// the event.
TEST_F(FeedServiceTest, OpeningAnOpenRowOnlyExpandsItAndLeavesItsCount) {
  feed->unreadCounts = {{21, 4}};
  feed->AddRow(21, "first");
  ASSERT_NE(Window(21), nullptr);
  EXPECT_EQ(feed->GetUnread(21), 0);
  ASSERT_EQ(raised.size(), 1u);
  // The entry stays in the map with the value 0; it is not erased.
  EXPECT_EQ(raised[0], (UnreadCounts{{21, 0}}));

  Window(21)->Collapse();
  feed->unreadCounts[21] = 3;  // as a poll would leave it
  // The row is found, so the new name is dropped and the count of 3 survives until something else
  // changes it.
  feed->AddRow(21, "second");
  player->Frame();
  EXPECT_TRUE(Window(21)->expanded);
  EXPECT_EQ(Window(21)->partnerName, "first");
  EXPECT_EQ(WindowPeers().size(), 1u);
  EXPECT_EQ(feed->GetUnread(21), 3);
  EXPECT_EQ(raised.size(), 1u);

  feed->AddRow(22, "no count");  // a peer without an entry raises nothing
  EXPECT_EQ(raised.size(), 1u);
  feed->ClearRows();
  feed->ClearRows();  // nothing left: nothing happens, the counts stay
  // Peer 22 is absent too: neither opening its row nor asking for counts may have created an entry
  // for it.
  EXPECT_EQ(feed->unreadCounts, (UnreadCounts{{21, 3}}));
}

// The row outlives its window and holds a dead reference. AddRow must notice this and build a new
// window, rather than treat the peer as already open and try to expand an object that is gone.
TEST_F(FeedServiceTest, RowWhoseWindowWasDestroyedElsewhereOpensAgain) {
  feed->AddRow(31, "peer");
  // Immediate destruction makes the reference dead before the next AddRow, with no frame in
  // between.
  engine::Object::DestroyImmediate(Window(31)->gameObject());
  feed->AddRow(31, "peer");
  ASSERT_NE(Window(31), nullptr);
  EXPECT_EQ(Window(31)->partnerId, 31);
  // The dead row is replaced, not kept in a second slot beside the new one.
  EXPECT_EQ(feed->rows.size(), 1u);
  EXPECT_EQ(Errors(), 0);
}

// The missing component can only be noticed once the prefab has been instantiated, so the service
// must also remove the object it made. The child count after a frame checks that, and the log
// check that the failure is reported.
TEST_F(FeedServiceTest, WindowPrefabWithoutAWindowOpensNoRow) {
  engine::Prefab::Register("CoreSocial/NotAWindow",
                           [](engine::Transform* parent) { return engine::GameObject::Create("Plain", parent); });
  feed->windowPrefab = engine::Prefab("CoreSocial/NotAWindow");
  feed->AddRow(41, "peer");
  player->Frame();
  EXPECT_FALSE(feed->HasRow(41));
  EXPECT_EQ(feed->windowParent->childCount(), 0);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, tessivane::core::kFeedNoFeedScreenError));
}

TEST_F(FeedServiceTest, PollGoesOutAtOnceThenEveryFifteenSecondsAndOnlyWithASession) {
  const std::string unread = Text(protocol::kFeedUnreadPath);
  player->Frame();  // Start: the first poll
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(server->RequestsTo(unread).size(), 1u);
  // The fixture player has unread entries from 1002 (two) and 1004 (one).
  EXPECT_EQ(feed->unreadCounts, (UnreadCounts{{1002, 2}, {1004, 1}}));
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(FormsTo(unread)[0], SessionAnd({}));

  // 13.5 seconds fall short of the interval and must bring no request; the 1.5 that follow
  // complete the 15 and bring the second.
  RunSecondsWithNetwork(13.5);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(server->RequestsTo(unread).size(), 1u);
  RunSecondsWithNetwork(1.5);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(server->RequestsTo(unread).size(), 2u);

  // Without a session a full interval passes silently, so the count of requests stays at two.
  tessivane::core::SessionManager::Instance->ClearSession();
  RunSecondsWithNetwork(15.0);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(server->RequestsTo(unread).size(), 2u);

  // With the session back and two intervals run, only the stop can explain the silence.
  feed->StopPolling();
  SignIn();
  RunSecondsWithNetwork(30.0);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(server->RequestsTo(unread).size(), 2u);
}

// Both rows are opened before the first frame, so the first poll already meets one expanded and
// one collapsed window. The reply names both peers, and only the collapsed one may be counted.
TEST_F(FeedServiceTest, PollLeavesOutThePeersOfExpandedWindows) {
  feed->AddRow(1002, "Bram");  // a new window is expanded
  feed->AddRow(1004, "Dara");
  Window(1004)->Collapse();
  // Opening a window sends its read notice, which races the poll: the counts come from a fixed reply.
  server->Script("POST", Text(protocol::kFeedUnreadPath),
                 ScriptedReply::Respond(Reply::Text(R"({"success":true,"entries":[{"peerId":1002,"count":2},)"
                                                    R"({"peerId":1004,"count":1}]})",
                                                    "application/json")),
                 1);
  player->Frame();
  ASSERT_TRUE(SettleAll());
  // The expanded peer has no entry at all, not even a zero; GetUnread answers 0 for a missing one.
  EXPECT_EQ(feed->unreadCounts, (UnreadCounts{{1004, 1}}));
  EXPECT_EQ(feed->GetUnread(1002), 0);
  EXPECT_EQ(feed->GetUnread(1004), 1);
}

// Such replies still reach the callback as a record, but they neither replace the counts nor raise
// the event. The first body carries an entry for peer 9, which would show up if the list were
// applied despite the failure flag.
TEST_F(FeedServiceTest, UnreadReplyWithoutSuccessOrListKeepsTheCounts) {
  StopPollingAfterTheFirst();
  feed->unreadCounts = {{7, 2}};
  for (const char* body : {R"({"success":false,"entries":[{"peerId":9,"count":1}]})", R"({"success":true})",
                           R"({"success":true,"entries":null})"}) {
    server->Script("POST", Text(protocol::kFeedUnreadPath),
                   ScriptedReply::Respond(Reply::Text(body, "application/json")), 1);
    std::optional<FeedUnreadReply> received;
    feed->FetchUnread([&](const FeedUnreadReply* reply) {
      ASSERT_NE(reply, nullptr);
      // Copied out so that it can be checked after the callback has returned. If the ASSERT above
      // fails it leaves only the lambda, and the empty optional then fails the check below.
      received = *reply;
    });
    ASSERT_TRUE(SettleAll());
    EXPECT_TRUE(received.has_value()) << body;
    EXPECT_EQ(feed->unreadCounts, (UnreadCounts{{7, 2}})) << body;
  }
  EXPECT_TRUE(raised.empty());
}

// An id goes into the form only when it is above zero, so 0 and negative values both mean "not
// given". With both ids, as in 1 and 5, the page starts after 1 and still includes 5: the expected
// ids are 2, 4, 5.
TEST_F(FeedServiceTest, FetchSendsTheIdsItHasAndReadsThePage) {
  StopPollingAfterTheFirst();
  struct Case {
    int32_t after;
    int32_t before;
    sandbox::Fields extra;
    std::vector<int32_t> ids;
    bool hasOlder;
  };
  const std::string peer = Text(protocol::kPeerIdField);
  const Case cases[] = {
      {0, 0, {}, {1, 2, 4, 5}, false},
      {2, 0, {{Text(protocol::kAfterIdField), "2"}}, {4, 5}, true},
      {0, 4, {{Text(protocol::kBeforeIdField), "4"}}, {1, 2}, false},
      {1, 5, {{Text(protocol::kAfterIdField), "1"}, {Text(protocol::kBeforeIdField), "5"}}, {2, 4, 5}, true},
      {-3, -1, {}, {1, 2, 4, 5}, false},
  };
  for (const Case& c : cases) {
    server->ClearRequests();
    std::vector<int32_t> ids;
    // Starts as the opposite of the expected value, so a callback that never sets it cannot pass
    // by chance.
    bool hasOlder = !c.hasOlder;
    bool called = false;
    feed->Fetch(1002, c.after, c.before, [&](const FeedPageReply* reply) {
      called = true;
      ASSERT_NE(reply, nullptr);
      EXPECT_TRUE(reply->success);
      EXPECT_EQ(reply->lastActiveSeconds, "120");
      hasOlder = reply->hasOlder;
      for (const auto& message : reply->messages) ids.push_back(message.id);
    });
    ASSERT_TRUE(SettleAll());
    // Order counts here as well: session, peer, then the after id and the before id where present.
    sandbox::Fields expected = {{peer, "1002"}};
    expected.insert(expected.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(FormsTo(Text(protocol::kFeedPagePath)), std::vector<sandbox::Fields>{SessionAnd(expected)})
        << c.after << "/" << c.before;
    EXPECT_TRUE(called);
    EXPECT_EQ(ids, c.ids) << c.after << "/" << c.before;
    EXPECT_EQ(hasOlder, c.hasOlder) << c.after << "/" << c.before;
  }
}

// Both requests are started before either settles, so their callbacks must not depend on which one
// ends first.
TEST_F(FeedServiceTest, SendAndMarkReadPostTheirFieldsAndTheServerKeepsThem) {
  StopPollingAfterTheFirst();
  std::optional<FeedSendReply> sent;
  feed->Send(1003, "See you at dawn", [&](const FeedSendReply* reply) {
    ASSERT_NE(reply, nullptr);
    sent = *reply;
  });
  bool marked = false;
  feed->MarkRead(1002, [&](const tessivane::core::FeedEmptyReply* reply) { marked = reply != nullptr; });
  ASSERT_TRUE(SettleAll());

  EXPECT_EQ(FormsTo(Text(protocol::kFeedSendPath)),
            std::vector<sandbox::Fields>{SessionAnd({{Text(protocol::kRecipientIdField), "1003"},
                                                     {Text(protocol::kFeedTextField), "See you at dawn"}})});
  EXPECT_EQ(FormsTo(Text(protocol::kFeedReadPath)),
            std::vector<sandbox::Fields>{SessionAnd({{Text(protocol::kPeerIdField), "1002"}})});
  ASSERT_TRUE(sent.has_value());
  EXPECT_TRUE(sent->success);
  EXPECT_EQ(sent->sent.id, 9);
  EXPECT_EQ(sent->sent.senderId, testing_support::kFixtureUserId);
  EXPECT_EQ(sent->sent.text, "See you at dawn");
  EXPECT_TRUE(marked);

  // A null callback is allowed, and the counts are still applied. The helper emptied them, so this
  // result comes from the server: the two entries from 1002 are gone because it kept the read
  // notice, and 1004 still has its one.
  feed->FetchUnread(nullptr);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(feed->unreadCounts, (UnreadCounts{{1004, 1}}));
}

TEST_F(FeedServiceTest, LogLinesOfThePageAndTheSendHoldNoEntryText) {
  StopPollingAfterTheFirst();
  feed->Fetch(1002, 0, 0, nullptr);
  feed->Send(1002, "a private line", nullptr);
  ASSERT_TRUE(SettleAll());
  EXPECT_TRUE(log.Contains(engine::LogType::Log, "Feed page: result Success, HTTP 200, error '', " +
                                                     server->BaseUrl() + Text(protocol::kFeedPagePath)));
  EXPECT_TRUE(log.Contains(engine::LogType::Log, tessivane::core::kFeedPageReplyPrefix));
  EXPECT_TRUE(log.Contains(engine::LogType::Log, tessivane::core::kFeedSendReplyPrefix));
  // Checked against entries of every type. The session constant is passed through data(), so it
  // has to be null-terminated.
  for (const char* secret : {"Meet at the gate?", "a private line", testing_support::kFixtureSession.data()})
    EXPECT_FALSE(log.Contains(secret)) << secret;
}

// Each completed page request logs one result line and, directly after it, one reply line,
// whatever the outcome. Warnings and errors may only follow that pair.
TEST_F(FeedServiceTest, PageLinesComeAtEveryCompletionBeforeAnythingElseIsLogged) {
  StopPollingAfterTheFirst();
  const std::string expired = R"({"success":false,"message":")" + Text(tessivane::core::kSessionExpiredMessage) +
                              R"("})";
  struct Case {
    const char* name;
    std::optional<ScriptedReply> script;
    std::string resultAndStatus;
  };
  const Case cases[] = {
      {"answered", std::nullopt, "Success, HTTP 200"},
      {"not JSON", ScriptedReply::Respond(Reply::Text("<html>busy</html>", "text/html")), "Success, HTTP 200"},
      {"server error", ScriptedReply::Respond(Reply::Status(500, "down")), "ProtocolError, HTTP 500"},
      {"dropped connection", ScriptedReply::DropConnection(), "ConnectionError, HTTP 0"},
      {"session expired", ScriptedReply::Respond(Reply::Text(expired, "application/json")), "Success, HTTP 200"},
  };
  for (const Case& c : cases) {
    // The expired reply ends the session, so each case signs in anew and does not depend on the
    // one before.
    SignIn();
    log.Clear();
    if (c.script) server->Script("POST", Text(protocol::kFeedPagePath), *c.script);
    feed->Fetch(1002, 0, 0, nullptr);
    ASSERT_TRUE(SettleAll()) << c.name;
    server->ClearScripts();
    const std::vector<engine::LogEntry>& entries = log.Entries();
    std::vector<std::size_t> resultLines;
    std::vector<std::size_t> replyLines;
    // Starts one past the last index, so a case that logs no warning or error passes the final
    // comparison.
    std::size_t firstComplaint = entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].message.rfind("Feed page: result ", 0) == 0) resultLines.push_back(i);
      if (entries[i].message.rfind(tessivane::core::kFeedPageReplyPrefix, 0) == 0) replyLines.push_back(i);
      if (entries[i].type != engine::LogType::Log) firstComplaint = std::min(firstComplaint, i);
    }
    ASSERT_EQ(resultLines.size(), 1u) << c.name;
    ASSERT_EQ(replyLines.size(), 1u) << c.name;
    // The trailing comma and space pin the whole status, so "HTTP 0" cannot match the start of a
    // longer number. The line tells how the transfer went, not the parsing: a page that is not
    // JSON still reads Success, HTTP 200.
    EXPECT_EQ(entries[resultLines[0]].message.rfind("Feed page: result " + c.resultAndStatus + ", ", 0), 0u)
        << c.name << ": " << entries[resultLines[0]].message;
    EXPECT_EQ(replyLines[0], resultLines[0] + 1) << c.name;
    EXPECT_GT(firstComplaint, replyLines[0]) << c.name;
  }
}

// Two flags are needed because a callback that ran with null and one that never ran both leave
// withRecord false.
struct EndCase {
  const char* name;
  ScriptedReply script;
  bool called;      // the callback ran
  bool withRecord;  // ... with a record
  bool logsError;
};

// There are three outcomes. A readable reply arrives as a record even when it reports failure; a
// transport, status or parse failure arrives as null and logs an error; an expired session skips
// the callback and logs no error.
TEST_F(FeedServiceTest, EveryWayARequestEndsReachesTheCallbackAsTheCallerNeeds) {
  StopPollingAfterTheFirst();
  const std::string expired = R"({"success":false,"message":")" + Text(tessivane::core::kSessionExpiredMessage) +
                              R"("})";
  const EndCase cases[] = {
      {"failure reply", ScriptedReply::Respond(Reply::Json({{"success", false}, {"message", "no"}})), true, true,
       false},
      {"dropped connection", ScriptedReply::DropConnection(), true, false, true},
      {"server error", ScriptedReply::Respond(Reply::Status(500, "down")), true, false, true},
      {"not JSON", ScriptedReply::Respond(Reply::Text("<html>busy</html>", "text/html")), true, false, true},
      {"session expired", ScriptedReply::Respond(Reply::Text(expired, "application/json")), false, false, false},
  };
  for (const EndCase& c : cases) {
    SignIn();
    log.Clear();
    // Always, as the client may retry a connection dropped on reuse.
    server->Script("POST", Text(protocol::kFeedSendPath), c.script);
    bool called = false;
    bool withRecord = false;
    feed->Send(1002, "hello", [&](const FeedSendReply* reply) {
      called = true;
      withRecord = reply != nullptr;
    });
    ASSERT_TRUE(SettleAll()) << c.name;
    server->ClearScripts();
    EXPECT_EQ(called, c.called) << c.name;
    EXPECT_EQ(withRecord, c.withRecord) << c.name;
    EXPECT_EQ(Errors() > 0, c.logsError) << c.name;
  }
  // Holds because the expired case is the last row of the table. In any other place, the next
  // SignIn would set the session again.
  EXPECT_TRUE(tessivane::core::SessionManager::Instance->sessionValue.empty());
}

TEST_F(FeedServiceTest, SecondServiceDestroysItselfAndTheFirstKeepsItsHierarchyAcrossScenes) {
  engine::Ref<engine::GameObject> other = engine::GameObject::Create("OtherFeed");
  other->AddComponent<FeedService>();
  player->Frame();
  EXPECT_EQ(FeedService::Instance.get(), feed);
  // The reference tests false once its object is destroyed, so this shows that the whole object
  // went, not just the component.
  EXPECT_FALSE(other);

  // Opened before the scene change, so the later checks cover the row and its window as well as
  // the service.
  feed->AddRow(51, "peer");
  engine::SceneManager::RegisterScene("CoreSocial.Next", [] {});
  engine::SceneManager::LoadScene("CoreSocial.Next");
  player->Frame();
  player->Frame();
  // Must come before the Window calls, which go through the raw feed pointer and need the service
  // to be alive.
  ASSERT_TRUE(FeedService::Instance);
  ASSERT_NE(Window(51), nullptr);
  EXPECT_EQ(Window(51)->partnerId, 51);
}

}  // namespace
