// The list service against the loopback game server: the exact form of every operation, the page it
// keeps and announces, page 1 after each successful action, and how every way a request ends reaches
// the caller.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "sandbox/Sandbox.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/request/RequestTexts.h"
#include "tessivane/core/services/ListDataService.h"
#include "tessivane/core/services/ListProtocol.h"
#include "tests/support/CoreSocialFixture.h"

namespace {

using sandbox::Reply;
using sandbox::ScriptedReply;
using tessivane::core::ListActionReply;
using tessivane::core::ListDataService;
using tessivane::core::ListedPlayerRecord;
using tessivane::core::ListPageReply;
using tessivane::core::ListSearchReply;
using tessivane::core::ListStatusReply;
using tessivane::core::ListToggleReply;
namespace protocol = tessivane::core::protocol;

std::string Text(std::string_view text) { return std::string(text); }

// Puts the list service on top of the social fixture and turns its page announcements into text,
// so that a test can compare them in sequence with its own callbacks. Nothing is fetched during
// set-up: CurrentPage stays empty until a test asks for a page or an action brings one.
class ListDataServiceTest : public testing_support::CoreSocialTest {
 protected:
  void SetUp() override {
    CoreSocialTest::SetUp();
    lists = AddListService();
    // The listener reads CurrentPage without a check, so it relies on the service storing the
    // reply before it announces it. It records the page number held by the service, not the one
    // asked for.
    lists->PageChanged.Add([this] { events.push_back("page " + std::to_string(lists->CurrentPage->page)); });
  }
  sandbox::Fields SessionAnd(sandbox::Fields fields) const {
    fields.insert(fields.begin(), {Text(protocol::kSessionField), Text(testing_support::kFixtureSession)});
    return fields;
  }
  // Every request the server received, as path and form.
  std::vector<std::pair<std::string, sandbox::Fields>> Received() const {
    std::vector<std::pair<std::string, sandbox::Fields>> out;
    for (const sandbox::Request& request : server->Requests()) out.emplace_back(request.path, request.form);
    return out;
  }
  // Needs a current page: the optional is dereferenced unchecked, so its caller asserts
  // has_value() first.
  std::vector<int32_t> MemberIds() const {
    std::vector<int32_t> ids;
    for (const auto& member : lists->CurrentPage->players) ids.push_back(member.id);
    return ids;
  }

  ListDataService* lists = nullptr;
  std::vector<std::string> events;
};

TEST_F(ListDataServiceTest, PageSendsItsFieldsKeepsTheReplyAndAnnouncesItBeforeTheCallback) {
  struct Case {
    int32_t page;
    std::string search;
    sandbox::Fields fields;
    std::vector<int32_t> members;
    // The page number in the reply, which may differ from the one sent: asking for -4 is answered
    // with page 1.
    int32_t pageShown;
  };
  const std::string page = Text(protocol::kPageField);
  const Case cases[] = {
      {2, "", {{page, "2"}}, {1005}, 2},
      {1, "", {{page, "1"}}, {1002, 1003, 1004}, 1},
      {1, "Da", {{page, "1"}, {Text(protocol::kSearchField), "Da"}}, {1004}, 1},
      // Launchers check nothing: the server answers for a page it has.
      {-4, "", {{page, "-4"}}, {1002, 1003, 1004}, 1},
  };
  for (const Case& c : cases) {
    server->ClearRequests();
    events.clear();
    lists->FetchPage(
        c.page,
        [&](const ListPageReply* reply) {
          // A failed ASSERT leaves just this lambda; the case then still fails below, as the
          // "callback" event is missing.
          ASSERT_NE(reply, nullptr);
          events.push_back("callback");
        },
        c.search);
    ASSERT_TRUE(SettleAll());
    // Comparing with a one-element vector also proves that the page was requested exactly once.
    EXPECT_EQ(FormsTo(Text(protocol::kListPagePath)), std::vector<sandbox::Fields>{SessionAnd(c.fields)})
        << c.page << " " << c.search;
    ASSERT_TRUE(lists->CurrentPage.has_value());
    EXPECT_EQ(MemberIds(), c.members) << c.page << " " << c.search;
    EXPECT_EQ(events, (std::vector<std::string>{"page " + std::to_string(c.pageShown), "callback"}));
  }
  // Holds the reply to the last case, page 1 asked for as -4, so the entries and links below
  // belong to that reply.
  const ListPageReply& current = *lists->CurrentPage;
  EXPECT_EQ(current.pageCount, 2);
  ASSERT_EQ(current.incoming.size(), 1u);
  EXPECT_EQ(current.incoming[0].requestId, 1);
  EXPECT_EQ(current.incoming[0].userId, 1006);
  EXPECT_EQ(current.incoming[0].displayName, "Fenn");
  ASSERT_EQ(current.outgoing.size(), 1u);
  EXPECT_EQ(current.outgoing[0].userId, 1007);
  EXPECT_EQ(current.firstLinkedId, "1003");
  EXPECT_EQ(current.secondLinkedId, "");
  EXPECT_TRUE(current.players[0].marked);
}

TEST_F(ListDataServiceTest, FailurePageStillReplacesTheCurrentPage) {
  lists->FetchPage(1, nullptr, "");
  ASSERT_TRUE(SettleAll());
  // This body has no page data at all, just the flag and a message, and it still has to take the
  // place of the good page fetched before.
  server->Script("POST", Text(protocol::kListPagePath),
                 ScriptedReply::Respond(Reply::Json({{"success", false}, {"message", "busy"}})), 1);
  bool sawFailure = false;
  lists->FetchPage(
      2, [&](const ListPageReply* reply) { sawFailure = reply != nullptr && !reply->success; }, "");
  ASSERT_TRUE(SettleAll());
  EXPECT_TRUE(sawFailure);
  ASSERT_TRUE(lists->CurrentPage.has_value());
  EXPECT_FALSE(lists->CurrentPage->success);
  EXPECT_EQ(lists->CurrentPage->message, "busy");
  EXPECT_EQ(events.size(), 2u);
}

// One operation: what it sends, and whether a successful reply brings page 1 after it.
struct OperationCase {
  const char* name;
  std::function<void(ListDataService&, std::function<void(bool success)>)> run;
  std::string path;
  sandbox::Fields fields;
  bool succeeds;
  bool refetches;
};

TEST_F(ListDataServiceTest, EachOperationPostsItsOwnFieldsAndOnlySuccessfulActionsRefetchPageOne) {
  // The inner lambda is generic, so one adapter serves the different reply types. A null reply is
  // reported as false, like a refusal.
  const auto done = [](std::function<void(bool)> report) {
    return [report](const auto* reply) { report(reply != nullptr && reply->success); };
  };
  const std::string id = Text(protocol::kIdField);
  const std::string entryId = Text(protocol::kEntryIdField);
  const std::string choice = Text(protocol::kChoiceField);
  // The rows share one server and the loop does not rebuild the fixture, so a row meets what
  // earlier rows changed: by the time of the lookups, entry 1 has been accepted and action C has
  // been sent for 1005.
  const std::vector<OperationCase> cases = {
      {"accept",
       [&](ListDataService& s, auto r) { s.SendChoice(1, true, done(r)); },
       Text(protocol::kListChoicePath),
       {{entryId, "1"}, {choice, Text(protocol::kAcceptText)}},
       true,
       true},
      {"decline an unknown entry",
       [&](ListDataService& s, auto r) { s.SendChoice(7, false, done(r)); },
       Text(protocol::kListChoicePath),
       {{entryId, "7"}, {choice, Text(protocol::kDeclineText)}},
       false,
       false},
      {"action A",
       [&](ListDataService& s, auto r) { s.SendEntryActionA(1007, done(r)); },
       Text(protocol::kListActionAPath),
       {{id, "1007"}},
       false,
       false},  // already asked
      {"action B",
       [&](ListDataService& s, auto r) { s.SendEntryActionB(2, done(r)); },
       Text(protocol::kListActionBPath),
       {{entryId, "2"}},
       true,
       true},
      {"action C",
       [&](ListDataService& s, auto r) { s.SendEntryActionC(1005, done(r)); },
       Text(protocol::kListActionCPath),
       {{id, "1005"}},
       true,
       true},
      {"toggle",
       [&](ListDataService& s, auto r) { s.SendEntryToggle(1003, done(r)); },
       Text(protocol::kListTogglePath),
       {{Text(protocol::kToggleIdField), "1003"}},
       true,
       true},
      {"detail",
       [&](ListDataService& s, auto r) { s.FetchItemB(1002, done(r)); },
       Text(protocol::kListDetailPath),
       {{id, "1002"}},
       true,
       false},
      {"status",
       [&](ListDataService& s, auto r) { s.FetchItemC(1004, done(r)); },
       Text(protocol::kListStatusPath),
       {{id, "1004"}},
       true,
       false},
      {"number lookup",
       [&](ListDataService& s, auto r) { s.SearchByNumber(1004, done(r)); },
       Text(protocol::kListNumberLookupPath),
       {{Text(protocol::kNumberField), "1004"}},
       true,
       false},
      {"text lookup",
       [&](ListDataService& s, auto r) { s.SearchByText("CLE", done(r)); },
       Text(protocol::kListTextLookupPath),
       {{Text(protocol::kLookupTextField), "CLE"}},
       true,
       false},
      {"any one-field request",
       [&](ListDataService& s, auto r) {
         s.StartCoroutine(s.SendRequest(Text(protocol::kListActionAPath), id, "1003", done(r)));
       },
       Text(protocol::kListActionAPath),
       {{id, "1003"}},
       false,
       false},  // already listed
  };
  for (const OperationCase& c : cases) {
    server->ClearRequests();
    events.clear();
    std::vector<std::string> order;
    std::optional<bool> succeeded;
    c.run(*lists, [&](bool success) {
      succeeded = success;
      order.push_back("callback");
    });
    // This listener holds a reference to the order vector of the current pass, so it must be gone
    // before the pass ends. The fixture's own listener stays in place beside it.
    lists->PageChanged.Add([&] { order.push_back("page"); });
    ASSERT_TRUE(SettleAll()) << c.name;
    // Clear removes the fixture's listener along with the local one, so the former is added again
    // for the next case.
    lists->PageChanged.Clear();
    lists->PageChanged.Add([this] { events.push_back("page " + std::to_string(lists->CurrentPage->page)); });

    // The operation's request must come first and the page request second; nothing else may be
    // sent. For "toggle" that gives two entries, for "detail" one.
    std::vector<std::pair<std::string, sandbox::Fields>> expected = {{c.path, SessionAnd(c.fields)}};
    if (c.refetches)
      expected.emplace_back(Text(protocol::kListPagePath), SessionAnd({{Text(protocol::kPageField), "1"}}));
    EXPECT_EQ(Received(), expected) << c.name;
    // An empty optional equals neither true nor false, so a callback that did not run fails here
    // even where a refusal is expected.
    EXPECT_EQ(succeeded, c.succeeds) << c.name;
    // The caller hears the action's result before the new page is announced, so a callback cannot
    // count on CurrentPage being up to date yet.
    const std::vector<std::string> expectedOrder = c.refetches ? std::vector<std::string>{"callback", "page"}
                                                               : std::vector<std::string>{"callback"};
    EXPECT_EQ(order, expectedOrder) << c.name;
  }
  // Three of the rows are refused by the server, and none of those refusals may be logged as an
  // error.
  EXPECT_EQ(Errors(), 0);
}

TEST_F(ListDataServiceTest, RepliesReadIntoTheirRecords) {
  std::optional<ListedPlayerRecord> detail;
  // The four requests are started together and settled once. The records are copied inside the
  // callbacks, so the checks do not depend on how long the service keeps a reply.
  lists->FetchItemB(1002, [&](const ListedPlayerRecord* reply) { detail = *reply; });
  std::optional<ListToggleReply> toggled;
  lists->SendEntryToggle(1004, [&](const ListToggleReply* reply) { toggled = *reply; });
  std::optional<ListStatusReply> status;
  lists->FetchItemC(1003, [&](const ListStatusReply* reply) { status = *reply; });
  std::optional<ListSearchReply> found;
  lists->SearchByText("e", [&](const ListSearchReply* reply) { found = *reply; });
  ASSERT_TRUE(SettleAll());

  ASSERT_TRUE(detail && toggled && status && found);
  EXPECT_EQ(detail->userId, 1002);
  EXPECT_EQ(detail->name, "bram");
  EXPECT_EQ(detail->level, 9);
  EXPECT_EQ(detail->iconKeys.size(), 4u);
  EXPECT_EQ(detail->colourKey, "south");
  EXPECT_EQ(tessivane::core::ListedPlayerOutfit::KeyOf(detail->look.a), "costume_linen");
  EXPECT_EQ(tessivane::core::ListedPlayerOutfit::KeyOf(detail->look.b), "");
  EXPECT_EQ(tessivane::core::ListedPlayerOutfit::KeyOf(detail->look.d), "aura_ember");
  EXPECT_TRUE(toggled->success);
  EXPECT_FALSE(toggled->active);          // 1004 was active
  EXPECT_EQ(status->statusCode, "none");  // 1003 was linked: the toggle unlinks it
  ASSERT_FALSE(found->players.empty());
  EXPECT_EQ(found->players[0].id, 1003);
  EXPECT_EQ(found->players[0].relation, "listed");
}

struct EndCase {
  const char* name;
  ScriptedReply script;
  // False means that the callback is not run at all, which differs from running it with null.
  bool called;
  bool withRecord;
  bool logsError;
};

TEST_F(ListDataServiceTest, TheStatusRequestTogglesALinkForAtMostTwoListedPlayers) {
  // The fixture player has 1003 linked; 1002, 1004 and 1005 are on the list, 1006 is not.
  struct Step {
    int32_t id;
    bool succeeds;
    std::string code;  // the reply's statusCode, or its message when refused
  };
  // The order of the steps matters. The links start as {1003}; 1002 makes {1003, 1002}, so 1004 is
  // refused; 1003 is unlinked, leaving {1002}; now 1004 fits and gives {1002, 1004}. With two
  // linked again, 1006 is still refused for not being listed, so that message wins over the one
  // about the limit.
  const std::vector<Step> steps = {
      {1002, true, "listed"},       {1004, false, "Two players are linked already."},
      {1003, true, "none"},         {1004, true, "listed"},
      {1006, false, "Not listed."},
  };
  for (const Step& step : steps) {
    std::optional<ListStatusReply> reply;
    lists->FetchItemC(step.id, [&](const ListStatusReply* r) { reply = r ? std::optional(*r) : std::nullopt; });
    ASSERT_TRUE(SettleAll());
    ASSERT_TRUE(reply.has_value()) << step.id;
    EXPECT_EQ(reply->success, step.succeeds) << step.id;
    EXPECT_EQ(step.succeeds ? reply->statusCode : reply->message, step.code) << step.id;
  }
  lists->FetchPage(1, nullptr, "");
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(lists->CurrentPage->firstLinkedId, "1002");
  EXPECT_EQ(lists->CurrentPage->secondLinkedId, "1004");

  // Leaving the list ends the link too.
  lists->SendEntryActionC(1002, nullptr);
  // Settling also covers the page 1 request that follows a successful action; that reply is what
  // brings the changed links into CurrentPage.
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(lists->CurrentPage->firstLinkedId, "1004");
  EXPECT_EQ(lists->CurrentPage->secondLinkedId, "");
}

TEST_F(ListDataServiceTest, EveryWayAPageRequestEndsReachesTheCallbackAsTheCallerNeeds) {
  // Gives the service a good page to keep. The cases ask for page 2, so a current page of 1 at the
  // end shows that none of them replaced it.
  lists->FetchPage(1, nullptr, "");
  ASSERT_TRUE(SettleAll());
  // The constant is pasted in unescaped, so the body is valid JSON only while the message has no
  // quotes or backslashes.
  const std::string expired = R"({"success":false,"message":")" + Text(tessivane::core::kSessionExpiredMessage) +
                              R"("})";
  // The first four endings reach the callback as null and leave an error in the log. An expired
  // session is the exception: the callback is not run and no error is logged, although the reply
  // itself is well-formed JSON.
  const EndCase cases[] = {
      {"dropped connection", ScriptedReply::DropConnection(), true, false, true},
      {"truncated reply", ScriptedReply::TruncateBody(), true, false, true},
      {"not JSON", ScriptedReply::Respond(Reply::Text("Service Unavailable", "text/plain")), true, false, true},
      {"an array", ScriptedReply::Respond(Reply::Text("[1,2]", "application/json")), true, false, true},
      {"session expired", ScriptedReply::Respond(Reply::Text(expired, "application/json")), false, false, false},
  };
  for (const EndCase& c : cases) {
    // Each case starts signed in, whatever the one before did to the session. The log is cleared
    // after that, so Errors() counts this case alone.
    SignIn();
    log.Clear();
    events.clear();
    server->Script("POST", Text(protocol::kListPagePath), c.script);
    bool called = false;
    bool withRecord = false;
    lists->FetchPage(
        2,
        [&](const ListPageReply* reply) {
          called = true;
          withRecord = reply != nullptr;
        },
        "");
    ASSERT_TRUE(SettleAll()) << c.name;
    server->ClearScripts();
    EXPECT_EQ(called, c.called) << c.name;
    EXPECT_EQ(withRecord, c.withRecord) << c.name;
    EXPECT_EQ(Errors() > 0, c.logsError) << c.name;
    EXPECT_TRUE(events.empty()) << c.name;
    EXPECT_EQ(lists->CurrentPage->page, 1) << c.name;
  }
}

TEST_F(ListDataServiceTest, ActionFailingInTransportHandsTheCallbackNoneAndFetchesNothing) {
  server->Script("POST", Text(protocol::kListTogglePath), ScriptedReply::DropConnection());
  bool called = false;
  lists->SendEntryToggle(1003, [&](const ListToggleReply* reply) {
    called = true;
    EXPECT_EQ(reply, nullptr);
  });
  ASSERT_TRUE(SettleAll());
  EXPECT_TRUE(called);
  EXPECT_TRUE(server->RequestsTo(Text(protocol::kListPagePath)).empty());
  EXPECT_FALSE(lists->CurrentPage.has_value());
}

TEST_F(ListDataServiceTest, OnlyTheToggleLeavesNoLogLineAfterATransportFailure) {
  struct Case {
    const char* name;
    std::string path;
    std::function<void(bool*)> send;  // sets its flag when the callback hears none
    std::string errorLine;            // empty: nothing in the log
  };
  const std::string actionA = Text(protocol::kListActionAPath);
  const Case cases[] = {
      {"toggle", Text(protocol::kListTogglePath),
       [this](bool* none) {
         // The pointer is captured by value because the parameter is gone once send returns, while
         // the flag it points to lives until the reply has settled.
         lists->SendEntryToggle(1003, [none](const ListToggleReply* r) { *none = r == nullptr; });
       },
       ""},
      {"action A", actionA,
       [this](bool* none) {
         lists->SendEntryActionA(1003, [none](const ListActionReply* r) { *none = r == nullptr; });
       },
       actionA + ": " + Text(tessivane::core::kLogTransportPrefix)},
  };
  for (const Case& c : cases) {
    log.Clear();
    // The server does answer here, but a 503 counts as a transport failure: the callback gets null
    // and not a refusal record.
    server->Script("POST", c.path, ScriptedReply::Respond(Reply::Status(503, "busy")));
    bool none = false;
    c.send(&none);
    ASSERT_TRUE(SettleAll()) << c.name;
    server->ClearScripts();
    EXPECT_TRUE(none) << c.name;
    if (c.errorLine.empty()) {
      // The streamed text is evaluated only when the check fails, so front() is not called on an
      // empty log.
      EXPECT_TRUE(log.Entries().empty()) << c.name << ": " << log.Entries().front().message;
    } else {
      ASSERT_EQ(log.Count(engine::LogType::Error), 1) << c.name;
      // rfind with position 0 returns 0 just when the message starts with errorLine; whatever
      // follows the prefix is left open.
      EXPECT_EQ(log.OfType(engine::LogType::Error)[0].message.rfind(c.errorLine, 0), 0u)
          << log.OfType(engine::LogType::Error)[0].message;
    }
  }
}

TEST_F(ListDataServiceTest, RequestOutlivesTheScreenThatAskedAndSecondServiceGoesAway) {
  engine::Ref<engine::GameObject> screen = engine::GameObject::Create("Screen");
  engine::Ref<engine::GameObject> second = engine::GameObject::Create("Lists2");
  second->AddComponent<ListDataService>();
  EXPECT_EQ(ListDataService::Instance.get(), lists);
  bool called = false;
  // The lambda holds a Ref, which reads as false once its object is destroyed, so called becomes
  // true only if the callback runs after the screen has gone.
  lists->FetchPage(
      1, [&called, screen](const ListPageReply*) { called = !screen; }, "");
  // At once: a loopback reply can complete within the frame a deferred destroy waits for.
  engine::Object::DestroyImmediate(screen.get());
  ASSERT_TRUE(SettleAll());
  EXPECT_FALSE(second);
  EXPECT_TRUE(called);
  ASSERT_TRUE(lists->CurrentPage.has_value());
  EXPECT_EQ(events, std::vector<std::string>{"page 1"});
}

}  // namespace
