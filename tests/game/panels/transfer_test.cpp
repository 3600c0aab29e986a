// The transfer screen against the sandbox's transfer routes: balance and history, the client's
// checks, the recipient and its confirmation, the transfer, and the server's refusals.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "sandbox/panels/TransferEndpoints.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/screens/panels/TransferProtocol.h"
#include "tessivane/screens/panels/TransferScreen.h"
#include "tessivane/screens/panels/TransferTexts.h"
#include "tests/game/panels/MailTransferFixture.h"

using namespace engine;
using namespace tessivane::panels;
using nlohmann::json;

namespace {

// The tests open the transfer screen as a popup against the sandbox server and compare what the
// player sees, what forms were posted and what the server's documents hold afterwards. Opening
// asks for the balance and the history. Submit checks the two inputs and asks for the recipient, a
// good reply shows the confirmation box, and Confirm posts the transfer from the pending fields.
// Settle has to run after each step that sends a request, before its results are read. The busy
// flag spans a request and must be off again however it ends.
const std::string kSession(testing_support::kFixtureSession);
const std::string kOpenPath(protocol::kTransferOpenPath);
const std::string kHistoryPath(protocol::kTransferHistoryPath);
const std::string kRecipientPath(protocol::kTransferRecipientPath);
const std::string kSendPath(protocol::kTransferSendPath);

class TransferTest : public testing_support::MailTransferTest {
 protected:
  // Uses EXPECT because the ASSERT macros need a function returning void. The callers check the
  // pointer for null themselves.
  TransferScreen* OpenTransfer() {
    auto* screen = popups.Open<TransferScreen>(content::panels::kTransferPrefab);
    EXPECT_TRUE(Settle());
    return screen;
  }
  static std::vector<std::string> History(TransferScreen* screen) {
    std::vector<std::string> rows;
    for (int i = 0; i < screen->historyParent->childCount(); ++i) {
      GameObject* row = screen->historyParent->GetChild(i)->gameObject();
      // Rows being replaced stay children of the list until their destruction is carried out.
      // Without this check a redrawn history would count old and new rows together.
      if (!row->IsDestroyPending()) rows.push_back(row->GetComponent<RichText>()->text());
    }
    return rows;
  }
  // How many rows the fixture player's history holds on the server.
  std::size_t ServerHistorySize() const {
    // 1001 is the fixture player's id, written as a string because it is a JSON object key.
    // Counting here spares the tests a fixed number of rows.
    return (*server->Document(sandbox::kTransferDocument))["history"]["1001"].size();
  }
  // Sets both inputs without raising their change events, so only the submit that follows acts on
  // the text.
  static void Type(TransferScreen* screen, const std::string& recipient, const std::string& amount) {
    screen->recipientInput->SetTextWithoutNotify(recipient);
    screen->amountInput->SetTextWithoutNotify(amount);
  }
  static bool BoxShown(TransferScreen* screen) { return screen->confirmBox->activeSelf(); }
  // Returns a copy, so a test has to call it again after a transfer to see the new balance.
  json Account(const std::string& id) const { return (*server->Document("panels_transfer"))["accounts"][id]; }
};

TEST_F(TransferTest, OpeningShowsTheBalanceAndHistoryWithoutTheServersText) {
  auto* screen = popups.Open<TransferScreen>(content::panels::kTransferPrefab);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Settle());
  // Neither the address nor the raw reply is put in front of the player.
  EXPECT_EQ(PopupMessage(), "");
  EXPECT_EQ(screen->balanceLabel->text(), "400");
  const std::vector<std::string> rows = History(screen);
  ASSERT_EQ(rows.size(), ServerHistorySize());
  ASSERT_GE(rows.size(), 2u);
  // A row is date, name with id, and amount, separated by two spaces. Sent tokens have a minus
  // sign, received ones no sign, and thousands are split by a comma.
  EXPECT_EQ(rows[0], "2026-12-02 08:15  Bram (12)  -150");
  EXPECT_EQ(rows[1], "2026-11-28 21:40  Sefa (1003)  1,200");
  // Comparing with a list of one form also proves that opening asks each route just once.
  EXPECT_EQ(FormsTo(kOpenPath), (std::vector<sandbox::Fields>{{{"session", kSession}}}));
  EXPECT_EQ(FormsTo(kHistoryPath), (std::vector<sandbox::Fields>{{{"session", kSession}}}));
  EXPECT_FALSE(BoxShown(screen));
  EXPECT_EQ(screen->amountInput->contentType(), RichInputField::ContentType::IntegerNumber);
}

TEST_F(TransferTest, OpenRepliesAsTheServerWritesThem) {
  struct Case {
    const char* label;
    std::string body;
    std::string balance;
    bool closed;
  };
  const std::string pad(150, 'x');
  for (const Case& c : {
           // Only a readable refusal closes the screen and shows a text. An unreadable body leaves
           // it open with an empty balance and no message.
           Case{"a long reply", R"({"success": true, "balance": 12500, "pad": ")" + pad + R"("})", "12,500", false},
           Case{"refused", R"({"success": false})", "", true},
           Case{"not JSON", "nothing", "", false},
       }) {
    SCOPED_TRACE(c.label);
    // Drops the previous case's scripted reply and message, which could otherwise answer or
    // satisfy this case.
    server->ClearScripts();
    ClearMessage();
    Answer(kOpenPath, c.body);
    auto* screen = OpenTransfer();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(PopupMessage(), c.closed ? std::string(kTransferOpenFailedText) : std::string());
    EXPECT_EQ(popups.host->IsOpen(), !c.closed);
    // After a refusal the popup is closed, so its label is read only in the cases that keep it
    // open.
    if (!c.closed) {
      EXPECT_EQ(screen->balanceLabel->text(), c.balance);
    }
  }
}

TEST_F(TransferTest, ARefusedHistoryLeavesItEmpty) {
  auto* screen = OpenTransfer();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(History(screen).size(), ServerHistorySize());
  ASSERT_FALSE(History(screen).empty());
  // The refused reply still carries a row. An empty list therefore shows that the success flag
  // decides, and that the rows from opening are removed too.
  Answer(kHistoryPath,
         R"({"success": false, "rows": [{"playerId": 1, "playerName": "X", "amount": 1, "date": ""}]})");
  // The screen loaded its history when it opened, so the coroutine is started again by hand to
  // fetch the scripted reply.
  screen->StartCoroutine(screen->HistoryRequest());
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(History(screen).empty());
}

TEST_F(TransferTest, TheClientRefusesEmptyNonNumericAndSmallAmountsBeforeAnyRequest) {
  struct Case {
    std::string recipient;
    std::string amount;
    std::string message;
    bool sent;
  };
  // 99 and 100 are the two sides of the minimum. 99999999999 is above 2147483647, the largest
  // 32-bit int, and ends without a request or a message.
  for (const Case& c : {
           Case{"", "150", std::string(kTransferEnterRecipientText), false},
           Case{"12", "", std::string(kTransferEnterAmountText), false},
           Case{"12", "99", std::string(kTransferBelowMinimumText), false},
           Case{"12", "99999999999", "", false},
           Case{"12", "100", "", true},
       }) {
    SCOPED_TRACE(c.recipient + " / " + c.amount);
    auto* screen = OpenTransfer();
    ASSERT_NE(screen, nullptr);
    // Clears the requests made by opening, so that the count below belongs to this submit alone.
    server->ClearRequests();
    ClearMessage();
    Type(screen, c.recipient, c.amount);
    screen->submitButton->onClick.Invoke();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(FormsTo(kRecipientPath).size(), c.sent ? 1u : 0u);
    if (!c.sent) {
      EXPECT_EQ(PopupMessage(), c.message);
    }
  }
}

TEST_F(TransferTest, ATransferMovesTheBalanceAfterTheRecipientIsConfirmed) {
  const std::size_t historyBefore = ServerHistorySize();
  auto* screen = OpenTransfer();
  ASSERT_NE(screen, nullptr);
  // The leading zeros are dropped before anything is sent: the form below carries the id "12".
  Type(screen, "0012", "150");
  screen->submitButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FormsTo(kRecipientPath), (std::vector<sandbox::Fields>{{{"session", kSession}, {"id", "12"}}}));
  ASSERT_TRUE(BoxShown(screen));
  EXPECT_EQ(screen->confirmAmountLabel->text(), "Send 150 tokens to");
  // The player typed only an id, so the name comes from the server's reply to the recipient
  // request.
  EXPECT_EQ(screen->confirmNameLabel->text(), "Bram");
  EXPECT_EQ(screen->confirmIdLabel->text(), "ID: 12");
  auto* canvas = screen->confirmBox->GetComponent<Canvas>();
  // The box has its own canvas with an overridden sorting order, so it is drawn on the transfer
  // layer at order 1 independently of its parent canvas.
  EXPECT_TRUE(canvas->overrideSorting);
  EXPECT_EQ(canvas->sortingLayerName(), std::string(kTransferSortingLayer));
  EXPECT_EQ(canvas->sortingOrder, 1);

  screen->cancelButton->onClick.Invoke();
  EXPECT_FALSE(BoxShown(screen));
  EXPECT_TRUE(FormsTo(kSendPath).empty());

  // Nothing is typed again here: cancelling keeps both inputs, and the recipient is asked a second
  // time.
  screen->submitButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  screen->confirmButton->onClick.Invoke();
  // Checked before Settle, so the box has to close on the press itself and not on the reply.
  EXPECT_FALSE(BoxShown(screen));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FormsTo(kSendPath),
            (std::vector<sandbox::Fields>{{{"session", kSession}, {"id", "12"}, {"amount", "150"}}}));
  EXPECT_EQ(PopupMessage(), "Sent 150 tokens to Bram. Your balance is now 250");
  // 400 - 150 leaves 250 for the sender, and the recipient goes from 250 to 400. The same 250 must
  // reach the client's data store and the label.
  EXPECT_EQ(ServerPlayer()["statC"].get<int>(), 250);
  EXPECT_EQ(Account("12")["balance"].get<int>(), 400);
  EXPECT_EQ(tessivane::core::PlayerDataStore::Instance->statC, 250);
  EXPECT_EQ(screen->balanceLabel->text(), "250");
  EXPECT_EQ(screen->recipientInput->text(), "");
  EXPECT_EQ(screen->amountInput->text(), "");
  const std::vector<std::string> rows = History(screen);
  ASSERT_EQ(rows.size(), historyBefore + 1);
  // The new row comes first. Its date is that of the transfer and not known beforehand, so only
  // the rest of the row is compared.
  EXPECT_NE(rows[0].find("  Bram (12)  -150"), std::string::npos) << rows[0];
  EXPECT_FALSE(screen->busy);
}

TEST_F(TransferTest, TheServerChecksTheSenderAmountAndRecipientItself) {
  struct Case {
    const char* label;
    int recipient;
    int amount;
    std::string message;
  };
  // 1001 is the sender's own id and 401 is one more than the balance of 400. A negative amount
  // matters most: subtracting -500 would raise the sender to 900 at the recipient's cost.
  for (const Case& c : {
           Case{"to oneself", 1001, 150, std::string(kTransferSelfText)},
           Case{"over the balance", 12, 401, std::string(kTransferBalanceText)},
           Case{"below the minimum", 12, 50, std::string(kTransferBelowMinimumText)},
           Case{"a negative amount", 12, -500, std::string(kTransferBelowMinimumText)},
           Case{"nobody", 999, 150, std::string(kTransferUnknownPlayerText)},
       }) {
    SCOPED_TRACE(c.label);
    auto* screen = OpenTransfer();
    ASSERT_NE(screen, nullptr);
    ClearMessage();
    // Filling the pending fields and calling Confirm skips Submit and its checks, so the values
    // reach the server as they are.
    screen->pendingRecipientId = c.recipient;
    screen->pendingAmount = c.amount;
    screen->pendingName = "someone";
    screen->Confirm();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(PopupMessage(), c.message);
    // Both balances are checked because a refusal must change neither side.
    EXPECT_EQ(ServerPlayer()["statC"].get<int>(), 400);
    EXPECT_EQ(Account("12")["balance"].get<int>(), 250);
    EXPECT_FALSE(screen->busy);
  }
}

TEST_F(TransferTest, ReplyCodesMapToTheirTextsAndUnreadableRepliesEndQuietly) {
  struct Case {
    std::string path;
    std::string body;
    std::string message;
  };
  // Codes are matched exactly, so "BALANCE_LOW" falls through to the general text. recipient_self
  // has a different text on each route, and a body that is not JSON shows none.
  for (const Case& c : {
           Case{kSendPath, R"({"success": false, "message": "balance_low"})", std::string(kTransferBalanceText)},
           Case{kSendPath, R"({"success": false, "message": "below_minimum"})",
                std::string(kTransferBelowMinimumText)},
           Case{kSendPath, R"({"success": false, "message": "player_unknown"})",
                std::string(kTransferUnknownPlayerText)},
           Case{kSendPath, R"({"success": false, "message": "recipient_self"})", std::string(kTransferSelfText)},
           Case{kSendPath, R"({"success": false, "message": "BALANCE_LOW"})", std::string(kTransferFailedText)},
           Case{kSendPath, "not json", ""},
           Case{kRecipientPath, R"({"success": false, "message": "player_unknown"})",
                std::string(kTransferUnknownPlayerText)},
           Case{kRecipientPath, R"({"success": false, "message": "recipient_self"})",
                std::string(kTransferRecipientSelfText)},
           Case{kRecipientPath, R"({"success": false, "message": "?"})", std::string(kTransferRecipientFailedText)},
           Case{kRecipientPath, "not json", ""},
       }) {
    SCOPED_TRACE(c.body + " on " + c.path);
    server->ClearScripts();
    auto* screen = OpenTransfer();
    ASSERT_NE(screen, nullptr);
    // Scripted only after the screen has opened and settled, so just the step under test gets this
    // reply.
    Answer(c.path, c.body);
    ClearMessage();
    if (c.path == kSendPath) {
      screen->pendingRecipientId = 12;
      screen->pendingAmount = 150;
      screen->Confirm();
    } else {
      Type(screen, "12", "150");
      screen->Submit();
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(PopupMessage(), c.message);
    // Were busy left on after a failed reply, the player could not submit again on this screen.
    EXPECT_FALSE(screen->busy);
    EXPECT_FALSE(BoxShown(screen));
  }
}

TEST_F(TransferTest, ASecondSubmitWhileTheRecipientIsAskedDoesNothing) {
  auto* screen = OpenTransfer();
  ASSERT_NE(screen, nullptr);
  // The held-back reply keeps the first request open, so that the second Submit and the Confirm
  // below fall into the time when the screen is busy.
  server->Script("POST", kRecipientPath, sandbox::ScriptedReply::Stall(std::chrono::milliseconds(300)), 1);
  Type(screen, "12", "150");
  screen->Submit();
  player->Frame();
  EXPECT_TRUE(screen->busy);
  screen->Submit();
  screen->Confirm();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FormsTo(kRecipientPath).size(), 1u);
  EXPECT_TRUE(FormsTo(kSendPath).empty());
  // The ignored calls must not disturb the first request, whose reply still opens the box and ends
  // busy.
  EXPECT_TRUE(BoxShown(screen));
  EXPECT_FALSE(screen->busy);
}

TEST_F(TransferTest, AnEndedSessionInAReplyLeavesQuietly) {
  auto* screen = OpenTransfer();
  ASSERT_NE(screen, nullptr);
  // This message marks an ended session and not an ordinary refusal, so the game leaves for the
  // expiry scene.
  Answer(kRecipientPath, R"({"success": false, "message": "Session expired"})");
  ClearMessage();
  Type(screen, "12", "150");
  // A Ref tests false once its object is destroyed, while the plain pointer would dangle after the
  // scene change.
  const engine::Ref<TransferScreen> kept(screen);
  screen->Submit();
  ASSERT_TRUE(Settle());
  // Leaving for the expiry scene may take the screen with it; while it stands, it is not busy.
  if (kept) {
    EXPECT_FALSE(kept->busy);
  }
  EXPECT_TRUE(LeftForExpiry());
}

}  // namespace
