// The mailbox and the mail detail popup against the sandbox's mail routes, and the date rule they
// share with the transfer screen.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "tessivane/appearance/LayeredDisplayB.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/screens/panels/MailDetailPopup.h"
#include "tessivane/screens/panels/MailDetailTexts.h"
#include "tessivane/screens/panels/MailProtocol.h"
#include "tessivane/screens/panels/MailboxScreen.h"
#include "tessivane/screens/panels/MailboxTexts.h"
#include "tessivane/screens/panels/PanelFormats.h"
#include "tests/game/panels/MailTransferFixture.h"

using namespace engine;
using namespace tessivane::panels;
using nlohmann::json;

namespace {

// Opens the mailbox and the mail detail popup as a player would and checks three things: what they
// show, which forms they post and what the sandbox's documents hold afterwards. Replies come from
// the sandbox's own routes unless a test scripts one with Answer or Script, and Settle must run
// before results are read. MailDetailTest extends MailboxTest, so the detail tests can also walk
// between the two popups. The date and amount formatters are checked first, without a server.
const std::string kSession(testing_support::kFixtureSession);
const std::string kListPath(protocol::kMailListPath);
const std::string kReadPath(protocol::kMailReadPath);
const std::string kClaimPath(protocol::kMailClaimPath);
const std::string kDeletePath(protocol::kMailDeletePath);

TEST(ServerDateRule, ShowsDatesInThePatternAndOtherTextsAsTheyStand) {
  struct Case {
    std::string text;
    std::string shown;
  };
  // Seconds are dropped and missing parts become zeros, so a bare date gains 00:00. The slash form
  // is read month first: 12/5/2026 is 5 December. 30 February fits the pattern but is no real day,
  // so the text comes back unchanged, seconds included.
  for (const Case& c : {
           Case{"2026-12-05 12:00:00", "2026-12-05 12:00"},
           Case{"2026-12-05T07:04:09Z", "2026-12-05 07:04"},
           Case{"12/5/2026 3:04:00", "2026-12-05 03:04"},
           Case{"2026-12-05", "2026-12-05 00:00"},
           Case{"2026-02-30 10:00:00", "2026-02-30 10:00:00"},
           Case{"yesterday", "yesterday"},
           Case{"", ""},
       }) {
    // Both popups have a formatter of their own, and all three must agree on each text.
    EXPECT_EQ(FormatServerDate(c.text), c.shown) << c.text;
    EXPECT_EQ(MailboxScreen::FormatSentAt(c.text), c.shown) << c.text;
    EXPECT_EQ(MailDetailPopup::FormatSentAt(c.text), c.shown) << c.text;
  }
}

TEST(ServerDateRule, AmountsGroupTheirThousands) {
  struct Case {
    int value;
    std::string shown;
  };
  // INT_MIN has no positive counterpart in an int, so a formatter that simply negates negative
  // values would fail on it. 999 and 1000 sit on either side of the first comma.
  for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{-1200, "-1,200"},
                        Case{1234567, "1,234,567"}, Case{INT_MIN, "-2,147,483,648"}}) {
    EXPECT_EQ(FormatAmount(c.value), c.shown) << c.value;
  }
}

class MailboxTest : public testing_support::MailTransferTest {
 protected:
  // Returns only after the first page has been requested and answered. The check is EXPECT_TRUE
  // because gtest's ASSERT macros cannot be used in a function that returns a value.
  MailboxScreen* OpenMailbox() {
    auto* screen = popups.Open<MailboxScreen>(content::panels::kMailboxPrefab);
    EXPECT_TRUE(Settle());
    return screen;
  }
  // Returns the live rows in the order they are shown.
  static std::vector<GameObject*> Rows(MailboxScreen* screen) {
    std::vector<GameObject*> rows;
    for (int i = 0; i < screen->rowParent->childCount(); ++i) {
      GameObject* row = screen->rowParent->GetChild(i)->gameObject();
      // A row marked for destruction can still be a child of the list, so after a rebuild the old
      // page would otherwise be counted with the new one.
      if (!row->IsDestroyPending()) rows.push_back(row);
    }
    return rows;
  }
  // The path must lead to a child that has a RichText. Neither lookup is checked for null.
  static std::string ChildText(GameObject* row, std::string_view path) {
    return row->transform()->Find(path)->gameObject()->GetComponent<RichText>()->text();
  }
  static std::vector<std::string> Titles(MailboxScreen* screen) {
    std::vector<std::string> titles;
    for (GameObject* row : Rows(screen)) titles.push_back(ChildText(row, kMailRowTitlePath));
    return titles;
  }
  // A missing button counts as hidden. Only the button's own active flag is read, not the state of
  // its parents.
  static bool Shown(const Ref<Button>& button) { return button && button->gameObject()->activeSelf(); }
};

TEST_F(MailboxTest, ShowsThePlayersFirstPageNewestFirstWithDatesAndPageButtons) {
  MailboxScreen* screen = OpenMailbox();
  ASSERT_NE(screen, nullptr);
  const auto forms = FormsTo(kListPath);
  // Opening the mailbox sends exactly one list request, and the session and page number are its
  // only fields.
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0], (sandbox::Fields{{"session", kSession}, {"page", "1"}}));
  EXPECT_EQ(Titles(screen), (std::vector<std::string>{"Gift", "A note", "Compensation"}));
  const std::vector<GameObject*> rows = Rows(screen);
  EXPECT_EQ(ChildText(rows[0], kMailRowDatePath), "2026-12-08 07:45");
  // The second mail's date does not parse, so it is shown as it stands and the row still keeps its
  // place.
  EXPECT_EQ(ChildText(rows[1], kMailRowDatePath), "not a date");
  EXPECT_EQ(screen->pageLabel->text(), "1 / 2");
  EXPECT_FALSE(Shown(screen->prevButton));
  EXPECT_TRUE(Shown(screen->nextButton));
  EXPECT_FALSE(Loading());
}

TEST_F(MailboxTest, PagesWithinTheServersPagesOnly) {
  MailboxScreen* screen = OpenMailbox();
  ASSERT_NE(screen, nullptr);
  // On page 1 there is nothing before, so the call must not send a request. The form count staying
  // at 1 proves it.
  screen->PreviousPage();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FormsTo(kListPath).size(), 1u);  // already on page 1

  screen->nextButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Field(FormsTo(kListPath).back(), "page"), "2");
  EXPECT_EQ(Titles(screen), (std::vector<std::string>{"Harvest festival", "Welcome"}));
  EXPECT_EQ(screen->pageLabel->text(), "2 / 2");
  EXPECT_TRUE(Shown(screen->prevButton));
  EXPECT_FALSE(Shown(screen->nextButton));
  // Page 2 of 2 is the last, so this sends nothing and the count stays at the two requests made so
  // far.
  screen->NextPage();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FormsTo(kListPath).size(), 2u);

  // From page 2, an argument of -5 ends on page 1 instead of below it. The page differs from the
  // current one, so this time a request does go out.
  screen->ChangePage(-5);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Field(FormsTo(kListPath).back(), "page"), "1");
}

TEST_F(MailboxTest, ReadsRepliesAsTheServerWritesThem) {
  // One scripted reply and what the mailbox makes of it: the row titles, the page label and the
  // popup message.
  struct Case {
    const char* label;
    std::string body;  // empty: HTTP 500
    std::vector<std::string> titles;
    std::string pageText;
    std::string message;
  };
  const std::string mail = R"({"id": 7, "title": "Hi", "body": "", "sentAt": "x", "read": true, "claimed": true})";
  // A page total of 0 or -2 is shown as 1, but the current page is not corrected, hence "3 / 1".
  // One member of the wrong kind makes the whole reply unreadable, even with success set to true.
  // A refusal shows the server's message, or the general load failure text when that message is
  // empty.
  for (const Case& c : {
           Case{"no pages counts as one",
                R"({"success": true, "entries": [)" + mail + R"(], "page": 1, "totalPages": 0})",
                {"Hi"},
                "1 / 1",
                ""},
           Case{"the page as it comes",
                R"({"success": true, "entries": [)" + mail + R"(], "page": 3, "totalPages": -2})",
                {"Hi"},
                "3 / 1",
                ""},
           Case{"no entries member",
                R"({"success": true, "page": 1, "totalPages": 1})",
                {},
                std::string(kMailboxEmptyText),
                ""},
           Case{"refused with a message",
                R"({"success": false, "message": "Mail is closed."})",
                {},
                std::string(kMailboxEmptyText),
                "Mail is closed."},
           Case{"refused without one",
                R"({"success": false, "message": ""})",
                {},
                std::string(kMailboxEmptyText),
                std::string(kMailboxLoadFailedText)},
           Case{"a member of the wrong kind",
                R"({"success": true, "page": "one"})",
                {},
                std::string(kMailboxEmptyText),
                std::string(kMailboxUnreadableText)},
           Case{"not JSON", "<html>", {}, std::string(kMailboxEmptyText), std::string(kMailboxUnreadableText)},
           Case{"a server error", "", {}, std::string(kMailboxEmptyText), std::string(kMailboxLoadFailedText)},
       }) {
    SCOPED_TRACE(c.label);
    // Drops what the previous case scripted, so that each case gets its own reply.
    server->ClearScripts();
    if (c.body.empty()) {
      server->Script("POST", kListPath, sandbox::ScriptedReply::Respond(sandbox::Reply::Status(500)));
    } else {
      Answer(kListPath, c.body);
    }
    // The cases share one popup message. Without clearing it, a text left by an earlier case could
    // pass for this one's.
    ClearMessage();
    MailboxScreen* screen = OpenMailbox();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Titles(screen), c.titles);
    EXPECT_EQ(screen->pageLabel->text(), c.pageText);
    EXPECT_EQ(PopupMessage(), c.message);
    // With no rows the label shows the empty text instead of page numbers, and both page buttons
    // must be hidden.
    if (c.titles.empty()) {
      EXPECT_FALSE(Shown(screen->prevButton));
      EXPECT_FALSE(Shown(screen->nextButton));
    }
  }
}

TEST_F(MailboxTest, AnEndedSessionLeavesForTheExpirySceneWithoutRebuilding) {
  MailboxScreen* screen = OpenMailbox();
  ASSERT_NE(screen, nullptr);
  // Scripted only after the mailbox has opened, so the first page comes from the sandbox and its
  // three rows are there to be kept.
  Answer(kListPath, R"({"success": false, "message": "Session expired"})");
  screen->NextPage();
  ASSERT_TRUE(Settle());
  // The expiry reply must neither clear nor rebuild the list, and it shows no message of its own:
  // the scene change is the whole reaction.
  EXPECT_EQ(Titles(screen).size(), 3u);
  EXPECT_EQ(PopupMessage(), "");
  EXPECT_TRUE(LeftForExpiry());
}

TEST_F(MailboxTest, WithoutASessionNothingIsSent) {
  // The session is emptied before the popup opens, since the list request is made on opening.
  tessivane::core::SessionManager::Instance->SetSession("");
  popups.Open<MailboxScreen>(content::panels::kMailboxPrefab);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(FormsTo(kListPath).empty());
  EXPECT_TRUE(LeftForExpiry());
}

TEST_F(MailboxTest, BadgesWobbleOnTheUnscaledClockUntilTheMailIsSettled) {
  MailboxScreen* screen = OpenMailbox();
  ASSERT_NE(screen, nullptr);
  screen->NextPage();
  ASSERT_TRUE(Settle());
  // Page 2: "Harvest festival" is read and claimed, "Welcome" is neither.
  const std::vector<GameObject*> rows = Rows(screen);
  // Stops the test before the rows are indexed if page 2 did not load as expected.
  ASSERT_EQ(rows.size(), 2u);
  Transform* settled = rows[0]->transform()->Find(kMailRowBadgePath);
  Transform* waiting = rows[1]->transform()->Find(kMailRowBadgePath);
  // Just the unsettled mail has a running animation. The settled row gets no entry at all, rather
  // than an idle one.
  EXPECT_EQ(screen->badgeAnimations.size(), 1u);
  // With the scale at 0 the scaled clock stands still, so any movement in the next five frames
  // must come from the unscaled one.
  Time::SetTimeScale(0);  // paused: the wobble still runs
  for (int i = 0; i < 5; ++i) player->Frame();
  // The time scale is global, so it is set back as soon as the frames have run.
  Time::SetTimeScale(1);
  EXPECT_EQ(settled->localRotation(), Quaternion::identity());
  EXPECT_EQ(settled->localScale(), Vector3(1, 1, 1));
  EXPECT_NE(waiting->localRotation(), Quaternion::identity());
  EXPECT_NE(waiting->localScale(), Vector3(1, 1, 1));

  screen->SetRowBadge(rows[1], true);  // already wobbling: no second routine
  EXPECT_EQ(screen->badgeAnimations.size(), 1u);
  screen->SetRowBadge(rows[1], false);
  // Turning the badge off is checked after one more frame. By then the routine's entry must be
  // gone and the badge back at its resting rotation and scale, not stopped in mid-wobble.
  player->Frame();
  EXPECT_TRUE(screen->badgeAnimations.empty());
  EXPECT_EQ(waiting->localRotation(), Quaternion::identity());
  EXPECT_EQ(waiting->localScale(), Vector3(1, 1, 1));
}

class MailDetailTest : public MailboxTest {
 protected:
  // The text must parse as a MailEntry, because the result is dereferenced without a check.
  static MailEntry Mail(const std::string& text) { return *JsonUtility::FromJson<MailEntry>(text); }
  // Shows a mail written in the test instead of one from the list, so it need not match what the
  // server holds. Setup comes after Open because it fills the popup that Open returns. Settle then
  // waits for the read request that an unread mail sends.
  MailDetailPopup* OpenDetail(const std::string& mailJson) {
    auto* popup = popups.Open<MailDetailPopup>(content::panels::kMailDetailPrefab);
    if (popup == nullptr) return nullptr;
    popup->Setup(Mail(mailJson));
    EXPECT_TRUE(Settle());
    return popup;
  }
  // Collects the attachments now on show. Entries already destroyed or about to be are skipped, so
  // a rebuild does not count the old ones.
  static std::vector<tessivane::appearance::LayeredDisplayB*> Displays(MailDetailPopup* popup) {
    std::vector<tessivane::appearance::LayeredDisplayB*> displays;
    for (const Ref<GameObject>& spawned : popup->spawnedAttachments)
      if (spawned && !spawned->IsDestroyPending())
        displays.push_back(spawned->GetComponent<tessivane::appearance::LayeredDisplayB>());
    return displays;
  }
  static bool ClaimShown(MailDetailPopup* popup) { return Shown(popup->claimButton); }
};

TEST_F(MailDetailTest, ARowOpensItsMailAndAnUnreadMailIsMarkedReadOnTheServer) {
  MailboxScreen* screen = OpenMailbox();
  ASSERT_NE(screen, nullptr);
  Rows(screen)[0]->GetComponent<Button>()->onClick.Invoke();  // "Gift", unread
  ASSERT_TRUE(Settle());
  auto* popup = popups.Current<MailDetailPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->titleLabel->text(), "Gift");
  EXPECT_EQ(popup->sentAtLabel->text(), "2026-12-08 07:45");
  EXPECT_EQ(popup->bodyLabel->text(), "A banner for you.");
  // Exactly one read request goes out, and it carries the id of the mail in the clicked row.
  EXPECT_EQ(FormsTo(kReadPath), (std::vector<sandbox::Fields>{{{"session", kSession}, {"mailId", "5"}}}));
  const json mails = (*server->Document("panels_mail"))["1001"];
  // The sandbox keeps this player's mails in id order from 1, so mail 5 is at index 4.
  EXPECT_TRUE(mails[4]["read"].get<bool>());
  EXPECT_EQ(Displays(popup).size(), 1u);
  EXPECT_TRUE(ClaimShown(popup));

  // Going back replaces the mailbox opened at the start, so the test asks for the current one from
  // here on and leaves the first pointer alone.
  popup->backButton->onClick.Invoke();  // back to a new mailbox on page 1
  ASSERT_TRUE(Settle());
  ASSERT_NE(popups.Current<MailboxScreen>(), nullptr);
  EXPECT_EQ(Field(FormsTo(kListPath).back(), "page"), "1");

  Rows(popups.Current<MailboxScreen>())[2]->GetComponent<Button>()->onClick.Invoke();  // "Compensation", read
  ASSERT_TRUE(Settle());
  // The count is still 1 from the first mail: opening one that is already read sends no read
  // request.
  EXPECT_EQ(FormsTo(kReadPath).size(), 1u);
}

TEST_F(MailDetailTest, AttachmentsShowPositiveCurrenciesAndEveryItem) {
  struct Case {
    const char* label;
    std::string attachments;
    bool claimed;
    std::size_t displays;
    bool shown;
  };
  // A currency counts only above zero, so 0 and -3 give no display, while an item is shown
  // whatever its amount. The last case therefore has three currencies and two items, five
  // displays, although one item's amount is 0.
  for (
      const Case& c : {
          Case{"one currency", R"({"currencies": {"first": 0, "second": 5, "third": 0}})", false, 1, true},
          Case{"claimed already", R"({"currencies": {"first": 0, "second": 5, "third": 0}})", true, 1, true},
          Case{"all zero, no items", R"({"currencies": {"first": 0, "second": 0, "third": 0}, "items": []})", false,
               0, false},
          Case{"a negative amount", R"({"currencies": {"first": -3, "second": 0, "third": 0}})", false, 0, false},
          Case{"none", "null", false, 0, false},
          Case{
              "currencies and items",
              R"({"currencies": {"first": 1, "second": 2, "third": 3}, "items": [{"kind": "banner", "key": "banner_oak", "amount": 1}, {"kind": "item", "key": "item_bomb", "amount": 0}]})",
              false, 5, true},
      }) {
    SCOPED_TRACE(c.label);
    MailDetailPopup* popup = OpenDetail(
        R"({"id": 3, "title": "t", "body": "b", "sentAt": "s", "read": true, "claimed": )" +
        std::string(c.claimed ? "true" : "false") + R"(, "attachments": )" + c.attachments + "}");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Displays(popup).size(), c.displays);
    EXPECT_EQ(popup->attachmentRow->activeSelf(), c.shown);
    // A claimed mail still shows its attachments. Only the claim button goes away.
    EXPECT_EQ(ClaimShown(popup), c.shown && !c.claimed);
  }
}

// The displays follow the order of the items in the mail, so the first is the currency row and the
// second the banner.
TEST_F(MailDetailTest, ARowOfTheCurrencyKindIsDrawnLikeACurrency) {
  MailDetailPopup* popup = OpenDetail(R"({"id": 3, "title": "t", "body": "b", "sentAt": "s", "read": true,
      "attachments": {"items": [{"kind": "currency", "key": "gems", "amount": 4},
                                {"kind": "banner", "key": "banner_unknown", "amount": 1}]}})");
  ASSERT_NE(popup, nullptr);
  const auto displays = Displays(popup);
  ASSERT_EQ(displays.size(), 2u);
  // A plain item always gets a tooltip from its key; a look without an asset gets none.
  EXPECT_NE(displays[0]->tooltipText.find("Gems"), std::string::npos) << displays[0]->tooltipText;
  EXPECT_EQ(displays[1]->tooltipText, "");
}

// The index key joins category and key, because the same key can occur under two categories. Of
// the three looks, the two banner ones share an entry and the emblem has its own, which leaves
// two.
TEST_F(MailDetailTest, LooksAreIndexedByKindAndKeyTheLaterOneWinning) {
  MailDetailPopup* popup = OpenDetail(R"({"id": 3, "title": "t", "body": "b", "sentAt": "s", "read": true,
      "itemLooks": [{"key": "banner_oak", "category": "banner", "iconName": "first"},
                    {"key": "banner_oak", "category": "banner", "iconName": "second"},
                    {"key": "banner_oak", "category": "emblem", "iconName": "other"}]})");
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->lookIndex.size(), 2u);
  EXPECT_EQ(popup->lookIndex.at(MailDetailPopup::LookKey("banner", "banner_oak")).iconName, "second");
  EXPECT_EQ(popup->lookIndex.at(MailDetailPopup::LookKey("emblem", "banner_oak")).iconName, "other");
}

TEST_F(MailDetailTest, AClaimPaysOnceAndRefreshesTheStores) {
  const int coinsBefore = ServerPlayer()["statA"].get<int>();
  MailDetailPopup* popup = OpenDetail(R"({"id": 1, "title": "Welcome", "body": "", "sentAt": "", "read": false,
      "claimed": false, "attachments": {"currencies": {"first": 500, "second": 0, "third": 20},
      "items": [{"kind": "item", "key": "item_tonic", "amount": 2}]}})");
  ASSERT_NE(popup, nullptr);
  // Two currencies above zero and one item make three. The second currency is 0 and gets no
  // display.
  ASSERT_EQ(Displays(popup).size(), 3u);
  popup->claimButton->onClick.Invoke();
  // Checked before Settle, while the request is still on its way: the waiting text and the loading
  // state must appear at once.
  EXPECT_EQ(PopupMessage(), std::string(kMailClaimingText));
  EXPECT_TRUE(Loading());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FormsTo(kClaimPath), (std::vector<sandbox::Fields>{{{"session", kSession}, {"mailId", "1"}}}));
  EXPECT_EQ(PopupMessage(), std::string(kMailClaimedText));
  // The popup marks its own copy of the mail as claimed, without fetching the list again.
  EXPECT_TRUE(popup->entry->claimed);
  EXPECT_FALSE(ClaimShown(popup));
  EXPECT_FALSE(Loading());
  EXPECT_EQ(ServerPlayer()["statA"].get<int>(), coinsBefore + 500);
  EXPECT_EQ(ServerPlayer()["statC"].get<int>(), 420);
  EXPECT_EQ(ServerPlayer()["categoryList5"][0], (json{{"key", "item_tonic"}, {"amount", 5}}));
  // The client's store must follow the server's new balance, otherwise other screens would go on
  // showing the old amount.
  EXPECT_EQ(tessivane::core::PlayerDataStore::Instance->statA, coinsBefore + 500);

  // Building the attachments again decides anew whether to show the claim button, so it would come
  // back if the claim were not kept in the entry.
  popup->BuildAttachments(popup->entry->attachments);
  EXPECT_FALSE(ClaimShown(popup));  // the local mail remembers its claim

  // Called directly because the button is hidden by now. The refusal must leave the button usable
  // and the balance raised by 500 only once.
  popup->Claim();  // the server refuses a second claim
  ASSERT_TRUE(Settle());
  EXPECT_EQ(PopupMessage(), std::string(kMailClaimRefusedPrefix) + "These attachments have already been claimed.");
  EXPECT_TRUE(popup->claimButton->interactable());
  EXPECT_EQ(ServerPlayer()["statA"].get<int>(), coinsBefore + 500);
}

TEST_F(MailDetailTest, ClaimAndDeleteReportWhatTheServerAnswered) {
  struct Case {
    const char* label;
    std::string path;
    std::string body;  // empty: the connection drops
    std::string message;
    bool expired;
  };
  const std::string claim = kClaimPath;
  const std::string remove = kDeletePath;
  // A refused claim puts a prefix before the server's message or a fallback, while a dropped or
  // unreadable reply shows the plain failure text. A refused delete shows the message without a
  // prefix. The session counts as ended only if the message is exactly the expiry text, and then
  // even a reply with success true is treated as an expiry. That case stands last, so no popup is
  // opened after the scene change.
  for (const Case& c : {
           Case{"claim refused", claim, R"({"success": false, "message": ""})",
                std::string(kMailClaimRefusedPrefix) + std::string(kMailClaimRefusedFallback), false},
           Case{"claim unreadable", claim, "oops", std::string(kMailClaimFailedText), false},
           Case{"claim dropped", claim, "", std::string(kMailClaimFailedText), false},
           Case{"claim, the session text inside another message", claim,
                R"({"success": false, "message": "Session expired? No: closed."})",
                std::string(kMailClaimRefusedPrefix) + "Session expired? No: closed.", false},
           Case{"delete refused", remove, R"({"success": false, "message": "Keep it."})", "Keep it.", false},
           Case{"delete without a message", remove, R"({"success": false})", std::string(kMailDeleteFailedText),
                false},
           Case{"delete dropped", remove, "", std::string(kMailDeleteFailedText), false},
           Case{"delete, session ended", remove, R"({"success": true, "message": "Session expired"})", "", true},
       }) {
    SCOPED_TRACE(c.label);
    server->ClearScripts();
    if (c.body.empty()) {
      server->Script("POST", c.path, sandbox::ScriptedReply::DropConnection());
    } else {
      Answer(c.path, c.body);
    }
    MailDetailPopup* popup = OpenDetail(
        R"({"id": 3, "title": "t", "body": "b", "sentAt": "s", "read": true, "attachments": {"currencies": {"first": 0, "second": 5, "third": 0}}})");
    ASSERT_NE(popup, nullptr);
    // Cleared after the popup has opened, so that only the claim or delete below can have set the
    // message.
    ClearMessage();
    if (c.path == claim) {
      popup->Claim();
    } else {
      popup->Delete();
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(PopupMessage(), c.message);
    EXPECT_FALSE(Loading());
    // Whatever the answer, both buttons must work again and the same popup must still be open, so
    // the player can try once more.
    EXPECT_TRUE(popup->claimButton->interactable());
    EXPECT_TRUE(popup->deleteButton->interactable());
    EXPECT_EQ(popups.Current<MailDetailPopup>(), popup);
    if (c.expired) {
      EXPECT_TRUE(LeftForExpiry());
    }
  }
}

TEST_F(MailDetailTest, DeletingRemovesTheMailAndGoesBackToTheMailbox) {
  MailDetailPopup* popup = OpenDetail(R"({"id": 4, "title": "A note", "body": "", "sentAt": "", "read": true})");
  ASSERT_NE(popup, nullptr);
  popup->deleteButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FormsTo(kDeletePath), (std::vector<sandbox::Fields>{{{"session", kSession}, {"mailId", "4"}}}));
  // The message has to outlive the change from the detail popup to the mailbox.
  EXPECT_EQ(PopupMessage(), "Mail deleted.");
  auto* mailbox = popups.Current<MailboxScreen>();
  ASSERT_NE(mailbox, nullptr);
  // Five mails less one leaves four, so the first mail of the old page 2 moves up to fill the
  // third row of page 1.
  EXPECT_EQ(Titles(mailbox), (std::vector<std::string>{"Gift", "Compensation", "Harvest festival"}));
}

TEST_F(MailDetailTest, SessionEndIsTheWholeMessageOfAReply) {
  struct Case {
    std::string text;
    bool ends;
  };
  // Only the top-level message member decides, and it must match in full. The success flag, the
  // order of members and the same text in another member make no difference, and text that is not
  // JSON never ends the session.
  for (const Case& c : {
           Case{R"({"success": false, "message": "Session expired"})", true},
           Case{R"({"message": "Session expired", "success": true})", true},
           Case{R"({"success": false, "message": "Session expired soon"})", false},
           Case{R"({"success": false, "message": "ok", "note": "Session expired"})", false},
           Case{"Session expired", false},
           Case{"", false},
       }) {
    EXPECT_EQ(MailDetailPopup::HandleSessionEnd(c.text), c.ends) << c.text;
  }
}

TEST_F(MailDetailTest, OnlyThePlayersOwnMailsCanBeTouched) {
  // Mail 9 belongs to another player: the sandbox finds no such mail for this session.
  MailDetailPopup* popup = OpenDetail(R"({"id": 9, "title": "t", "body": "b", "sentAt": "s", "read": false,
      "attachments": {"currencies": {"first": 1000, "second": 0, "third": 0}}})");
  ASSERT_NE(popup, nullptr);
  // The popup works from the mail written above, so it offers the claim. It is the server that has
  // to refuse it.
  popup->Claim();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(PopupMessage(), std::string(kMailClaimRefusedPrefix) + "There is no such mail.");
  const json other = (*server->Document("panels_mail"))["1002"][0];
  // The mail was opened as unread, so a read request for it went out as well. That too must have
  // left the other player's mail alone.
  EXPECT_FALSE(other["read"].get<bool>());
  EXPECT_FALSE(other["claimed"].get<bool>());
}

}  // namespace
