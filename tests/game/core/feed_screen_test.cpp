// The chat window on the shipped prefabs against the loopback game server: what opening loads and
// shows, polling on the deterministic clock, the unread badge, older pages, sending, the presence
// notice, closing, and the day and last-active texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "content/core/SocialServices.h"
#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "sandbox/Sandbox.h"
#include "sandbox/core/FeedEndpoints.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/services/FeedBubble.h"
#include "tessivane/core/services/FeedProtocol.h"
#include "tessivane/core/services/FeedScreen.h"
#include "tessivane/core/services/FeedService.h"
#include "tessivane/core/services/ServiceTexts.h"
#include "tests/support/CoreSocialFixture.h"
#include "tests/support/TextLabelTesting.h"

namespace {

using sandbox::Reply;
using sandbox::ScriptedReply;
using tessivane::core::FeedBubble;
using tessivane::core::FeedMessage;
using tessivane::core::FeedScreen;
using tessivane::core::FeedService;
using testing_support::kFixtureSession;
using testing_support::kFixtureUserId;
namespace core = tessivane::core;
namespace protocol = tessivane::core::protocol;
namespace chrono = std::chrono;

// Turns the protocol and text constants into std::string, which the form fields, the scripts and
// the comparisons here work with.
std::string Text(std::string_view text) { return std::string(text); }

// A page reply as the server writes it, from the members' own names.
std::string PageJson(const std::string& messages, bool hasOlder = false, const std::string& lastActive = "60") {
  // The messages go in as ready-made JSON objects joined by commas, so an empty string gives an
  // empty array. lastActiveSeconds is written in quotes, as text and not as a number.
  return R"({"success":true,"message":"","messages":[)" + messages + R"(],"hasOlder":)" +
         (hasOlder ? "true" : "false") + R"(,"lastActiveSeconds":")" + lastActive + R"("})";
}
std::string MessageJson(int id, int sender, const std::string& sentAt = "2026-12-30 10:00:00") {
  return R"({"id":)" + std::to_string(id) + R"(,"senderId":)" + std::to_string(sender) + R"(,"text":"line )" +
         std::to_string(id) + R"(","sentAt":")" + sentAt + R"("})";
}
// `count` partner entries with ids from `first`.
std::string PartnerMessages(int first, int count, int sender) {
  std::string out;
  for (int i = 0; i < count; ++i) out += (i ? "," : "") + MessageJson(first + i, sender);
  return out;
}
// The body is sent exactly as written, which lets a test leave members out or send a refusal that
// carries messages.
ScriptedReply JsonReply(const std::string& body) {
  return ScriptedReply::Respond(Reply::Text(body, "application/json"));
}

class FeedScreenTest : public testing_support::CoreSocialTest {
 protected:
  // The prefabs and the player's id must be in place before a window opens: the window is built
  // from the first, and the id tells the player's own entries from the partner's.
  void SetUp() override {
    CoreSocialTest::SetUp();
    feed = AddFeedService();
    feed->windowPrefab = engine::Prefab(Text(content::core::kFeedWindowPrefab));
    feed->bubblePrefab = engine::Prefab(Text(content::core::kFeedBubblePrefab));
    feed->noticePrefab = engine::Prefab(Text(content::core::kFeedNoticePrefab));
    core::PlayerDataStore::Instance->userId = kFixtureUserId;
    // The unread poll is the service's own: out of the way.
    player->Frame();
    // The service's first requests are allowed to finish before its poll is stopped and the record
    // cleared, so the requests a test counts come from what it does itself.
    ASSERT_TRUE(SettleAll());
    feed->StopPolling();
    server->ClearRequests();
  }

  // Opens a conversation and waits for its replies, so the first page is already handled on
  // return. Gives null when the service holds no window for the peer, and callers check that
  // before going on.
  FeedScreen* Open(int32_t peer, const std::string& name = "Bram") {
    feed->AddRow(peer, name);
    EXPECT_TRUE(SettleAll());
    const engine::Ref<FeedScreen>* window = feed->rows.Find(peer);
    return window == nullptr ? nullptr : window->get();
  }
  // Each row top to bottom: "entry text" for a bubble (own ones with a leading '>'), "[day line]".
  static std::vector<std::string> Rows(const FeedScreen& window) {
    // The bubble is looked for first because it has a text label of its own; a row without one is
    // taken for a day line and read through its RichText.
    std::vector<std::string> rows;
    for (const auto& row : window.rows) {
      if (!row) {
        rows.push_back("<gone>");
      } else if (auto* bubble = row->GetComponent<FeedBubble>()) {
        rows.push_back((bubble->isOwn ? ">" : "") + bubble->label->text());
      } else {
        rows.push_back("[" + row->GetComponentInChildren<engine::RichText>()->text() + "]");
      }
    }
    return rows;
  }
  // The session goes in front because the fields are compared in order, not as a set.
  sandbox::Fields SessionAnd(sandbox::Fields fields) const {
    fields.insert(fields.begin(), {Text(protocol::kSessionField), Text(kFixtureSession)});
    return fields;
  }
  std::vector<sandbox::Fields> Pages() const { return FormsTo(protocol::kFeedPagePath); }
  // Gives an empty string when the overlay is absent or hidden, so comparing it with a message
  // also checks that the message is on screen.
  std::string Overlay() const {
    core::AppOverlay* overlay = core::AppOverlay::Instance.get();
    if (overlay == nullptr || !overlay->messageInstance || !overlay->messageInstance->activeSelf()) return "";
    return overlay->messageText ? overlay->messageText->text() : "";
  }
  // Polls once: the poll time passes, its reply arrives.
  void PollOnce() {
    // Moves the clock by the window's own refresh time, not a fixed number, so a changed interval
    // does not break the tests.
    RunSecondsWithNetwork(feed->windowRefreshSeconds);
    ASSERT_TRUE(SettleAll());
  }

  FeedService* feed = nullptr;
};

TEST_F(FeedScreenTest, OpeningShowsTheNewestPageWithDayLinesAndSendsTheReadNotice) {
  FeedScreen* window = Open(1002);
  ASSERT_NE(window, nullptr);
  const std::string peer = Text(protocol::kPeerIdField);
  // The first request names the peer alone; with neither an after nor a before id the server sends
  // its newest page.
  EXPECT_EQ(Pages(), std::vector<sandbox::Fields>{SessionAnd({{peer, "1002"}})});
  EXPECT_EQ(FormsTo(protocol::kFeedReadPath), std::vector<sandbox::Fields>{SessionAnd({{peer, "1002"}})});

  // The expected lines come from the window's own formatter because the wording depends on the
  // current date; the fixed wording is tested at the end, with a given day.
  const std::string day29 = window->FormatDayLabel("2026-12-29 08:15:00");
  const std::string day30 = window->FormatDayLabel("2026-12-30 09:02:00");
  EXPECT_EQ(Rows(*window), (std::vector<std::string>{"[" + day29 + "]", "Morning! Ready for the river stage?",
                                                     ">Almost, one more potion to buy.", "[" + day30 + "]",
                                                     "Meet at the gate?", "I am here."}));
  // The rows are the content's children, in the same order.
  ASSERT_EQ(window->content->childCount(), 6);
  // Two records of the order have to agree: the rows list and the children of the content object.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(window->content->GetChild(i)->gameObject(), window->rows[i].get()) << i;
  EXPECT_EQ(window->rows[2]->GetComponent<FeedBubble>()->background->color(), window->ownBubbleColour);
  EXPECT_EQ(window->rows[1]->GetComponent<FeedBubble>()->background->color(), window->otherBubbleColour);
  EXPECT_EQ(window->ownBubbleColour, engine::Color(engine::Color32(30, 136, 229, 255)));

  // The bounds are ids, not a count: the four entries shown span ids 1 to 5.
  EXPECT_EQ(window->newestMessageId, 5);
  EXPECT_EQ(window->oldestMessageId, 1);
  EXPECT_FALSE(window->hasOlder);
  EXPECT_EQ(window->ownId, kFixtureUserId);
  EXPECT_EQ(window->nameLabel->text(), "Bram");
  EXPECT_EQ(window->lastActiveLabel->text(), core::kFeedActiveNowText);  // 120 s
  EXPECT_FALSE(window->unreadBadge->activeSelf());
  EXPECT_TRUE(window->IsExpanded());
  EXPECT_TRUE(window->body->activeSelf());

  // The server took the read notice: the partner's entries are no longer unread.
  feed->FetchUnread(nullptr);
  // Asks the server itself, so the zero below shows that the notice was taken there and not just
  // sent.
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(feed->GetUnread(1002), 0);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(FeedScreenTest, EmptyConversationPollsOnlyOnceAnEntryIsShown) {
  FeedScreen* window = Open(1005, "Orla");  // 1005 wrote to 1002 only
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->rows.empty());
  // Twelve seconds go by without a poll: with no entry shown there is no newest id to ask after,
  // and the one page request is still the opening's.
  RunSecondsWithNetwork(12.0);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(Pages().size(), 1u);

  window->inputField->SetText("hello");
  window->Send();
  ASSERT_TRUE(SettleAll());
  // The first entry of a day brings its day line along, so one message makes two rows.
  ASSERT_EQ(window->rows.size(), 2u);  // the day line and the entry
  EXPECT_EQ(Rows(*window)[1], ">hello");
  server->ClearRequests();
  PollOnce();
  // The reply to the send gave the entry id 9, and that is where polling starts.
  EXPECT_EQ(Pages(), std::vector<sandbox::Fields>{SessionAnd(
                         {{Text(protocol::kPeerIdField), "1005"}, {Text(protocol::kAfterIdField), "9"}})});
}

TEST_F(FeedScreenTest, PollsAddNewEntriesAndTheBadgeShowsTheLastPollsCountWhileCollapsed) {
  FeedScreen* window = Open(1002);
  ASSERT_NE(window, nullptr);
  window->Collapse();
  EXPECT_FALSE(window->body->activeSelf());
  server->ClearRequests();
  const std::string path = Text(protocol::kFeedPagePath);
  struct Step {
    std::string messages;
    std::string badge;  // empty: hidden
    std::size_t rows;
  };
  // Ids 10-12 from the partner (one own entry among them does not count); 13; again 13 (nothing new);
  // then 120 more.
  const Step steps[] = {
      {PartnerMessages(10, 2, 1002) + "," + MessageJson(12, kFixtureUserId) + "," + MessageJson(13, 1002), "3", 10},
      {MessageJson(14, 1002), "1", 11},
      {MessageJson(14, 1002), "1", 11},
      {PartnerMessages(15, 120, 1002), "99+", 100},
  };
  // The opening left 6 rows. Four entries make 10, of which three are the partner's, so the badge
  // says 3. Entry 14 makes 11 rows and the badge 1, since each count replaces the one before. The
  // same entry again adds no row and leaves the badge alone. The last page brings 120: the badge
  // stops at "99+" and the rows at 100.
  for (const Step& step : steps) {
    server->Script("POST", path, JsonReply(PageJson(step.messages, false, "4000")), 1);
    PollOnce();
    EXPECT_TRUE(window->unreadBadge->activeSelf()) << step.badge;
    EXPECT_EQ(window->unreadCountLabel->text(), step.badge);
    EXPECT_EQ(window->rows.size(), step.rows) << step.badge;
  }
  // The last page held 120 entries from 15 on, so the newest is 15 + 120 - 1 = 134. Dropping rows
  // at the top does not affect it.
  EXPECT_EQ(window->newestMessageId, 134);
  // The scripted 4000 seconds are one full hour and a part, and the part is cut off.
  EXPECT_EQ(window->lastActiveLabel->text(), "Active 1 h ago");
  // Each poll asked for what came after the newest entry shown; no read notice while collapsed.
  const std::string after = Text(protocol::kAfterIdField);
  // The opening ended at 5, then 13 and 14 were the newest. The repeated page did not move the
  // mark, so 14 is asked for twice.
  const std::vector<std::string> afterIds = {"5", "13", "14", "14"};
  ASSERT_EQ(Pages().size(), afterIds.size());
  for (std::size_t i = 0; i < afterIds.size(); ++i)
    EXPECT_EQ(Pages()[i], SessionAnd({{Text(protocol::kPeerIdField), "1002"}, {after, afterIds[i]}})) << i;
  EXPECT_TRUE(FormsTo(protocol::kFeedReadPath).empty());

  // Expanding hides the badge and sends the read notice; a poll while expanded sends another.
  window->ShowTextEntry();
  EXPECT_FALSE(window->unreadBadge->activeSelf());
  ASSERT_TRUE(SettleAll());
  // One notice for expanding; the messages polled while collapsed had sent none.
  EXPECT_EQ(FormsTo(protocol::kFeedReadPath).size(), 1u);
  server->Script("POST", path, JsonReply(PageJson(MessageJson(200, 1002))), 1);
  PollOnce();
  EXPECT_FALSE(window->unreadBadge->activeSelf());
  EXPECT_EQ(FormsTo(protocol::kFeedReadPath).size(), 2u);

  // Failures, refusals and empty pages change nothing.
  for (const ScriptedReply& reply :
       {ScriptedReply::DropConnection(),
        JsonReply(R"({"success":false,"message":"busy","messages":[)" + MessageJson(300, 1002) + "]}"),
        JsonReply(PageJson(""))}) {
    // Scripted without a count, so the reply stays in force for the whole poll and has to be
    // cleared before the next case.
    server->Script("POST", path, reply);
    PollOnce();
    server->ClearScripts();
    // The refused reply carried entry 300, yet the mark stays at 200: success is judged before the
    // messages are used.
    EXPECT_EQ(window->newestMessageId, 200);
  }
  // No new entry means no further read notice.
  EXPECT_EQ(FormsTo(protocol::kFeedReadPath).size(), 2u);
}

TEST_F(FeedScreenTest, CollapseAndExpandSetTheHeightsAndTheToggleButtonSwitches) {
  FeedScreen* window = Open(1002);
  ASSERT_NE(window, nullptr);
  // The height is kept in two places, the rectangle and the layout element. If they disagreed, a
  // parent layout could give the window the wrong height, so both are checked.
  auto* rect = dynamic_cast<engine::RectTransform*>(window->transform());
  auto* size = window->GetComponent<engine::LayoutElement>();
  window->toggleButton->onClick.Invoke();
  EXPECT_FALSE(window->IsExpanded());
  EXPECT_FLOAT_EQ(rect->sizeDelta().y, 50.0f);
  EXPECT_FLOAT_EQ(size->minHeight(), 50.0f);
  EXPECT_FLOAT_EQ(size->preferredHeight(), 50.0f);
  window->toggleButton->onClick.Invoke();
  EXPECT_TRUE(window->IsExpanded());
  EXPECT_TRUE(window->body->activeSelf());
  EXPECT_FLOAT_EQ(rect->sizeDelta().y, 450.0f);
  EXPECT_FLOAT_EQ(size->preferredHeight(), 450.0f);
  // Switching changes the height alone.
  EXPECT_FLOAT_EQ(rect->sizeDelta().x, 320.0f);

  // Opening the open conversation again expands it.
  window->Collapse();
  // An open peer keeps its window: the row is not built a second time, and a collapsed window
  // opens up.
  feed->AddRow(1002, "Bram");
  EXPECT_TRUE(window->IsExpanded());
}

TEST_F(FeedScreenTest, OlderPagesComeAtTheTopOnlyWhenThereAreSomeAndNoneIsUnderWay) {
  const std::string path = Text(protocol::kFeedPagePath);
  server->Script("POST", path,
                 JsonReply(PageJson(MessageJson(30, 1002, "2026-12-30 10:00:00") + "," +
                                        MessageJson(31, kFixtureUserId, "not a date"),
                                    true)),
                 1);
  FeedScreen* window = Open(1002);
  ASSERT_NE(window, nullptr);
  // Two entries and one day line: the entry with the unreadable date is still shown, just without
  // a line of its own.
  ASSERT_EQ(window->rows.size(), 3u);  // no day line for the entry whose date cannot be read
  EXPECT_TRUE(window->hasOlder);
  server->ClearRequests();

  // Scroll positions run up to 1 at the top. 0.98 is not yet near enough to load, 0.99 is.
  window->OnScrolled({0.0f, 0.98f});
  EXPECT_FALSE(window->loadingOlder);
  server->Script("POST", path,
                 JsonReply(
                     PageJson(MessageJson(28, 1002, "2026-12-29 10:00:00") + "," + MessageJson(29, 1002), true)),
                 1);
  window->OnScrolled({0.0f, 0.99f});
  EXPECT_TRUE(window->loadingOlder);
  // loadingOlder is set as soon as the request starts, so a stream of scroll events near the top
  // cannot ask for the same page again.
  window->OnScrolled({0.0f, 1.0f});  // one under way: nothing more
  ASSERT_TRUE(SettleAll());
  // One request, although two scroll events came in range, and it asks for what lies before the
  // oldest id, 30.
  EXPECT_EQ(Pages(), std::vector<sandbox::Fields>{SessionAnd(
                         {{Text(protocol::kPeerIdField), "1002"}, {Text(protocol::kBeforeIdField), "30"}})});
  EXPECT_FALSE(window->loadingOlder);
  // An older page moves the lower bound alone; the upper one still decides what the next poll asks
  // for.
  EXPECT_EQ(window->oldestMessageId, 28);
  EXPECT_EQ(window->newestMessageId, 31);
  const std::vector<std::string> rows = Rows(*window);
  // Three rows and two more: the prepended entries bring no day line, even though entry 28 is from
  // another day.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 2),
            (std::vector<std::string>{"line 28", "line 29"}));
  EXPECT_EQ(window->content->GetChild(0)->gameObject(), window->rows[0].get());

  // A failed older page can be tried again; a page without older ones ends the loading.
  server->Script("POST", path, ScriptedReply::DropConnection());
  window->OnScrolled({0.0f, 1.0f});
  ASSERT_TRUE(SettleAll());
  server->ClearScripts();
  // After a failure the loading mark must be taken back and hasOlder kept, or scrolling could
  // never ask again.
  EXPECT_FALSE(window->loadingOlder);
  EXPECT_TRUE(window->hasOlder);
  server->Script("POST", path, JsonReply(PageJson(MessageJson(27, 1002), false)), 1);
  window->OnScrolled({0.0f, 1.0f});
  ASSERT_TRUE(SettleAll());
  // From here a scroll to the top sends nothing, as the empty record below shows.
  EXPECT_FALSE(window->hasOlder);
  server->ClearRequests();
  window->OnScrolled({0.0f, 1.0f});
  ASSERT_TRUE(SettleAll());
  EXPECT_TRUE(Pages().empty());
}

TEST_F(FeedScreenTest, SendingTrimsTheTextAndAFailedSendPutsItBack) {
  FeedScreen* window = Open(1002);
  ASSERT_NE(window, nullptr);
  server->ClearRequests();
  // Blank text is nothing to send: no request goes out and the button is left usable.
  window->inputField->SetText("   ");
  window->Send();
  ASSERT_TRUE(SettleAll());
  EXPECT_TRUE(FormsTo(protocol::kFeedSendPath).empty());
  EXPECT_TRUE(window->sendButton->interactable());

  window->inputField->SetText("  See you at dawn \t");
  // The event's argument plays no part; what is sent is the text of the input field.
  window->inputField->onSubmit.Invoke("ignored");
  // Checked before the reply is in: the button is off, so the same text cannot be sent twice, and
  // the field is already empty.
  EXPECT_FALSE(window->sendButton->interactable());
  EXPECT_EQ(window->inputField->text(), "");
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(FormsTo(protocol::kFeedSendPath),
            std::vector<sandbox::Fields>{SessionAnd({{Text(protocol::kRecipientIdField), "1002"},
                                                     {Text(protocol::kFeedTextField), "See you at dawn"}})});
  EXPECT_TRUE(window->sendButton->interactable());
  EXPECT_EQ(Rows(*window).back(), ">See you at dawn");
  // The server's reply supplies the id. Taking it into the bounds keeps the next poll from asking
  // for this entry again.
  EXPECT_EQ(window->newestMessageId, 9);
  EXPECT_TRUE(window->inputField->isFocused());
  // What players write to each other must not end up in the log.
  EXPECT_FALSE(log.Contains("See you at dawn"));

  struct Case {
    const char* name;
    ScriptedReply reply;
    std::string shown;
  };
  const Case cases[] = {
      {"refused", JsonReply(R"({"success":false,"message":"You cannot write to this player."})"),
       "You cannot write to this player."},
      {"refused without a message", JsonReply(R"({"success":false})"), Text(core::kFeedSendFailedText)},
      {"dropped connection", ScriptedReply::DropConnection(), Text(core::kFeedSendFailedText)},
  };
  for (const Case& c : cases) {
    // Counted before each attempt, because a failed send must not leave a bubble behind.
    const std::size_t rows = window->rows.size();
    server->Script("POST", Text(protocol::kFeedSendPath), c.reply);
    window->inputField->SetText("second try");
    window->sendButton->onClick.Invoke();
    ASSERT_TRUE(SettleAll()) << c.name;
    server->ClearScripts();
    // The overlay shows the server's own message when there is one, and the general text when it
    // is missing or no reply came.
    EXPECT_EQ(Overlay(), c.shown) << c.name;
    // The field was emptied on sending, so the text has to be put back or the player would lose
    // it.
    EXPECT_EQ(window->inputField->text(), "second try") << c.name;
    EXPECT_TRUE(window->sendButton->interactable()) << c.name;
    EXPECT_EQ(window->rows.size(), rows) << c.name;
  }
}

TEST_F(FeedScreenTest, AnEntryAlreadyShownIsNotAddedAgain) {
  FeedScreen* window = Open(1002);
  ASSERT_NE(window, nullptr);
  // A poll that brought the player's own entry before its send reply, then the reply itself.
  server->Script("POST", Text(protocol::kFeedPagePath), JsonReply(PageJson(MessageJson(9, kFixtureUserId))), 1);
  // The same text as the scripted entry 9, so its bubble reads alike whichever reply brings it,
  // and the count below catches a double.
  window->inputField->SetText("line 9");
  window->Send();
  PollOnce();
  // Asks for a page once more, giving the same entry another chance to be added.
  window->Reload();
  ASSERT_TRUE(SettleAll());
  std::vector<std::string> rows = Rows(*window);
  // Entries are told apart by id: the id 9 from the send and the id 9 from the page are one entry
  // and get one row.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), ">line 9"), 1);
  EXPECT_EQ(rows.size(), 8u);  // six rows of the opening, a day line and entry 9
}

// A player's name and messages are their own text: in the other player's window they show as
// written, with no colour, size or hiding of their own.
TEST_F(FeedScreenTest, NamesAndMessagesShowTheirMarkupAsText) {
  // The name goes through the same check as the messages, since the other player chooses it too.
  const std::string name = "<color=red>Bram</color>";
  const std::vector<std::string> written = {"<size=300>LOUD", "<color=#00000000>hidden</color> <b>bold"};
  server->Script("POST", Text(protocol::kFeedPagePath),
                 JsonReply(
                     PageJson(R"({"id":1,"senderId":1002,"text":"<size=300>LOUD","sentAt":"2026-12-30 10:00:00"},)"
                              R"({"id":2,"senderId":1002,"text":"<color=#00000000>hidden</color> <b>bold",)"
                              R"("sentAt":"2026-12-30 10:01:00"})")),
                 1);
  FeedScreen* window = Open(1002, name);
  ASSERT_NE(window, nullptr);
  // The name label comes first, so the labels are one ahead of the messages.
  std::vector<engine::RichText*> labels = {window->nameLabel.get()};
  std::vector<std::string> expected = {name};
  for (const auto& row : window->rows) {
    if (auto* bubble = row ? row->GetComponent<FeedBubble>() : nullptr) {
      labels.push_back(bubble->label.get());
      // The label has just been added, so for the first bubble the size is 2 and the index 0, for
      // the second 3 and 1.
      expected.push_back(written[labels.size() - 2]);
    }
  }
  // The name and two bubbles. The loop below would pass without checking the messages if their
  // rows were missing.
  ASSERT_EQ(labels.size(), 3u);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(expected[i]);
    // Brings textInfo up to date with the text before it is read.
    labels[i]->ForceMeshUpdate(true);
    const engine::TextInfo& info = labels[i]->textInfo();
    // Had a tag been obeyed, its characters would be missing from the layout; all of them must be
    // there.
    EXPECT_EQ(testing_support::AllCharacters(info), expected[i]);
    for (int c = 0; c < info.characterCount; ++c) {
      const engine::CharacterInfo& character = info.characterInfo[static_cast<std::size_t>(c)];
      // The style, size and colour have to be the same for each character, as an obeyed tag would
      // change one of them part of the way through.
      EXPECT_EQ(character.style, engine::FontStyleNormal);
      EXPECT_EQ(character.pointSize, labels[i]->fontSize());
      EXPECT_EQ(character.color, info.characterInfo[0].color);
    }
  }
}

TEST_F(FeedScreenTest, AppendedRowsStopAtAHundredAndOlderOnesDoNot) {
  FeedScreen* window = Open(1005, "Orla");
  ASSERT_NE(window, nullptr);
  // The ids 11 to 110 make exactly 100 entries. Their date is empty, so no day lines are added and
  // the rows can be counted as entries.
  for (int id = 11; id <= 110; ++id) window->AppendMessage({id, 1005, "entry " + std::to_string(id), ""});
  engine::Ref<engine::GameObject> top = window->rows.front();
  EXPECT_EQ(window->rows.size(), 100u);
  // The 101st entry pushes out the top row, that of id 11, so the list now begins with entry 12.
  window->AppendMessage({111, 1005, "entry 111", ""});
  // The removed row's object is checked after a frame, when its destruction has taken effect.
  player->Frame();
  EXPECT_EQ(window->rows.size(), 100u);
  EXPECT_FALSE(top);
  EXPECT_EQ(Rows(*window).front(), "entry 12");
  EXPECT_EQ(window->oldestMessageId, 11);  // the bounds stay
  // Prepending has no such limit, or an older page would be removed as soon as it was loaded.
  // Entries go in newest first, 5 and then 3, so the oldest ends on top.
  window->PrependMessage({5, 1005, "older", ""});
  window->PrependMessage({3, 1005, "oldest", ""});
  EXPECT_EQ(window->rows.size(), 102u);
  EXPECT_EQ(Rows(*window).front(), "oldest");
  EXPECT_EQ(window->oldestMessageId, 3);
  EXPECT_EQ(window->newestMessageId, 111);
}

TEST_F(FeedScreenTest, PresenceNoticeGoesOutOnPauseAndQuitWithASessionOnly) {
  FeedScreen* window = Open(1002);
  ASSERT_NE(window, nullptr);
  const std::string presence = Text(protocol::kFeedPresencePath);
  // Coming back from a pause sends nothing; going into one does.
  player->SendApplicationPause(false);
  ASSERT_TRUE(SettleAll());
  EXPECT_TRUE(FormsTo(presence).empty());
  player->SendApplicationPause(true);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(FormsTo(presence), std::vector<sandbox::Fields>{SessionAnd({})});
  std::optional<nlohmann::json> document = server->Document(sandbox::kCoreFeed);
  ASSERT_TRUE(document.has_value());
  // Checks the effect on the server and not just the request: the time since this player was last
  // active is back to 0.
  EXPECT_EQ((*document)["lastActiveSeconds"]["1001"], 0);

  core::SessionManager::Instance->ClearSession();
  player->SendApplicationPause(true);
  ASSERT_TRUE(SettleAll());
  // Still the one notice from before: without a session the pause sends nothing.
  EXPECT_EQ(FormsTo(presence).size(), 1u);

  // Quitting: the notice is on its way when the run ends.
  SignIn();
  engine::Application::Quit();
  player->Frame();
  EXPECT_TRUE(player->hasQuit());
  // The run has ended and does not wait for the reply, so this keeps going until the request is
  // seen at the server: the second, after the one for the pause.
  EXPECT_TRUE(RunUntil([&] { return FormsTo(presence).size() == 2u; }, 200));
}

TEST_F(FeedScreenTest, ClosingRemovesTheWindowStopsItsPollAndLateRepliesAreDropped) {
  FeedScreen* window = Open(1002);
  ASSERT_NE(window, nullptr);
  // The window is destroyed in this test, so a Ref is needed to see it go; the raw pointer is not
  // used after the close.
  engine::Ref<FeedScreen> handle(window);
  window->inputField->SetText("late");
  // A send and a page request are both under way when the window closes, so their replies arrive
  // for a conversation that is no longer there.
  window->Send();
  window->Reload();
  window->closeButton->onClick.Invoke();  // before the send and page replies arrive
  // The service forgets the row at once, before the replies are in.
  EXPECT_FALSE(feed->HasRow(1002));
  ASSERT_TRUE(SettleAll());
  EXPECT_FALSE(handle);
  server->ClearRequests();
  RunSecondsWithNetwork(12.0);
  ASSERT_TRUE(SettleAll());
  EXPECT_TRUE(Pages().empty());
  // Late replies are dropped quietly: the two above must not log an error against the closed
  // window.
  EXPECT_EQ(Errors(), 0);
}

TEST_F(FeedScreenTest, OpeningPageFailuresAreLoggedAndLeaveTheWindowEmpty) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    std::string error;
  };
  const Case cases[] = {
      {"refused", JsonReply(R"({"success":false,"message":"No such player."})"),
       Text(core::kFeedWindowPageRefusedPrefix) + "No such player."},
      {"server error", ScriptedReply::Respond(Reply::Status(500, "down")), Text(core::kFeedWindowPageFailedError)},
  };
  // Each case takes a new peer, since adding a row for an open one would just expand the window
  // and ask for no first page.
  int32_t peer = 1002;
  for (const Case& c : cases) {
    server->Script("POST", Text(protocol::kFeedPagePath), c.reply, 1);
    log.Clear();
    FeedScreen* window = Open(peer++);
    // The window itself opens even when its first page fails; it is merely empty.
    ASSERT_NE(window, nullptr) << c.name;
    EXPECT_TRUE(window->rows.empty()) << c.name;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, c.error)) << c.name;
  }
}

TEST(FeedScreenTexts, LastActiveTextFollowsTheThresholds) {
  struct Case {
    const char* seconds;
    std::string shown;
  };
  // Each limit is tested on both sides. Up to 299 s counts as now; 300 / 60 = 5 min; 3599 / 60
  // gives 59; 86399 / 3600 gives 23 h; 604799 / 86400 gives 6 d. From 604800 s, seven days, the
  // text is the general one, which also serves for empty text, words and digits followed by a
  // letter.
  const Case cases[] = {
      {"299", Text(core::kFeedActiveNowText)},
      {"0", Text(core::kFeedActiveNowText)},
      {"300", "Active 5 min ago"},
      {"3599", "Active 59 min ago"},
      {"3600", "Active 1 h ago"},
      {"86399", "Active 23 h ago"},
      {"86400", "Active 1 d ago"},
      {"604799", "Active 6 d ago"},
      {"604800", Text(core::kFeedActiveLongAgoText)},
      {"soon", Text(core::kFeedActiveLongAgoText)},
      {"", Text(core::kFeedActiveLongAgoText)},
      {"12x", Text(core::kFeedActiveLongAgoText)},
      {"99999999999", Text(core::kFeedActiveLongAgoText)},
  };
  for (const Case& c : cases) EXPECT_EQ(FeedScreen::LastActiveText(c.seconds), c.shown) << c.seconds;
}

TEST(FeedScreenTexts, DayLabelsAndKeys) {
  // A given day makes the labels independent of the clock. With 1 January, yesterday lies in
  // another month and year, so comparing day numbers alone would fail.
  const chrono::year_month_day today{chrono::year(2026), chrono::month(1), chrono::day(1)};
  struct Case {
    const char* sentAt;
    std::string label;
    std::string key;
  };
  // Within two days the label has a word and the time. Other days show the date, with the year
  // added when it is not this year's: "Dec 30, 2025" but "Mar 5". A T separator and slashed dates
  // are read too, and a date without a time counts as 00:00.
  const Case cases[] = {
      {"2026-01-01 08:05:00", "Today 08:05", "2026-01-01"},
      {"2025-12-31 23:59:59", "Yesterday 23:59", "2025-12-31"},
      {"2025-12-30 10:00:00", "Dec 30, 2025", "2025-12-30"},
      {"2026-03-05T14:00:00", "Mar 5", "2026-03-05"},
      {"01/01/2026 07:00:00", "Today 07:00", "2026-01-01"},
      {"2026-01-01", "Today 00:00", "2026-01-01"},
      {"2026-02-30 10:00:00", "", ""},
      {"2026-01-01 25:00:00", "", ""},
      {"yesterday", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FeedScreen::FormatDayLabel(c.sentAt, today), c.label) << c.sentAt;
    // The key holds the date alone, so entries of one day share it whatever their time or
    // notation. Text that is no real date or time, such as 30 February or 25:00, gives an empty
    // key as well as an empty label.
    EXPECT_EQ(FeedScreen::DayKey(c.sentAt), c.key) << c.sentAt;
  }
}

}  // namespace
