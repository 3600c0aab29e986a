// Buying and selling on the customisation screen over the loopback sandbox: the form fields, the
// order after success (popup, player data, second store, reload), the quantity picker's bounds, and
// the failures of a trade.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tessivane/appearance/Constants.h"
#include "tessivane/appearance/CustomizationTexts.h"
#include "tessivane/core/data/StoreProtocol.h"
#include "tessivane/screens/shared/QuantityPickerPopup.h"
#include "tests/game/appearance/CustomizationFixture.h"

namespace {

using namespace testing_support;
using engine::LogType;
using sandbox::Reply;
using sandbox::ScriptedReply;
namespace appearance = tessivane::appearance;
namespace protocol = tessivane::appearance::protocol;
namespace core = tessivane::core;

// Kept as std::string because the script helper and the expected form fields work with strings.
const std::string kCatalogue(protocol::kCatalogueListPath);
const std::string kOwned(protocol::kOwnedListPath);
const std::string kPurchase(protocol::kPurchasePath);
const std::string kSale(protocol::kSalePath);
// A card's OnButtonA buys in the first currency and its OnButtonB in the second.
const std::string kCoins(appearance::kCurrencyCodeA);
const std::string kGems(appearance::kCurrencyCodeB);

// Each test opens the screen on scripted lists, scripts the reply to one trade, presses a card's
// button and lets the screen settle. It then compares the requests that reached the sandbox, in
// their order, with the popup and the log.
class TradesTest : public CustomizationTest {
 protected:
  // A catalogue page of two costumes (the player owns one costume_linen) and the owned page of it.
  void Open(bool withPicker, int poolSize = 4) {
    // The last two numbers of an entry are its unit amounts for buying and for selling:
    // costume_linen costs 120 and sells for 45.
    ScriptCatalogue(ListJson({EntryJson("costume_linen", "costume", 1, 0, 120, 45),
                              EntryJson("costume_silk", "costume", 1, 0, 300, 90)}),
                    sandbox::Sandbox::kAlways);
    // The owned counts are 3 and 0, which the picker test uses as upper bounds. Both lists are
    // served as often as they are asked for, since a successful trade loads the page again.
    ScriptOwned(ListJson({EntryJson("costume_linen", "costume", 1, 3, 120, 45),
                          EntryJson("costume_rag", "costume", 1, 0, 5, 2)}),
                sandbox::Sandbox::kAlways);
    BuildScreen(poolSize, withPicker);
    // Drops the requests of the first load, so a test sees only what its own steps send.
    server->ClearRequests();
  }
  // The reply is good for one request, so a test that trades again has to script again.
  void ScriptTrade(const std::string& path, const nlohmann::json& reply) {
    server->Script("POST", path, ScriptedReply::Respond(Reply::Json(reply)), 1);
  }
  appearance::LayeredDisplayD* Card(int index) const { return screen->cards[index].get(); }
};

TEST_F(TradesTest, WithoutAPickerACardBuysOnePieceInItsCurrencyThenRefreshesInOrder) {
  Open(false);
  ScriptTrade(kPurchase, {{"success", true}, {"message", "ok"}});
  // Hold the player-data reply so the moment between popup and refresh can be seen.
  server->Script("POST", std::string(core::protocol::kPlayerDataPath),
                 ScriptedReply::Stall(std::chrono::milliseconds(200)), 1);
  // Card 1 shows costume_silk, the second entry of the catalogue page.
  Card(1)->OnButtonB();
  // Waiting for this request, and not for the end, catches the screen halfway: the popup is up
  // while the refresh is still held back.
  ASSERT_TRUE(RunUntil([&] { return !server->RequestsTo(core::protocol::kPlayerDataPath).empty(); }));
  EXPECT_EQ(PopupText(), std::string(appearance::kPurchaseSuccessText));
  EXPECT_TRUE(FormsTo(kCatalogue).empty());  // not reloaded before the stores
  ASSERT_TRUE(Settle());

  const sandbox::Fields expected = {{"session", std::string(kFixtureSession)},
                                    {"itemKey", "costume_silk"},
                                    {"quantity", "1"},
                                    {"currency", kGems}};
  EXPECT_EQ(FormsTo(kPurchase), std::vector<sandbox::Fields>{expected});
  std::vector<std::string> paths = Paths();
  // Purchase, player data, at least one request of the second store and the reload make four. The
  // assertion also keeps paths[1] within range.
  ASSERT_GE(paths.size(), 4u);
  EXPECT_EQ(paths.front(), kPurchase);
  EXPECT_EQ(paths[1], core::protocol::kPlayerDataPath);
  EXPECT_EQ(paths.back(), kCatalogue);
  // The second store's requests come between the player data and the reload.
  for (std::size_t i = 2; i + 1 < paths.size(); ++i)
    EXPECT_TRUE(paths[i] == core::protocol::kKeyDetailsPath || paths[i] == core::protocol::kItemDetailsPath)
        << paths[i];
  // The loop above would also accept key details alone, so the item details are checked
  // separately.
  EXPECT_NE(std::find(paths.begin(), paths.end(), std::string(core::protocol::kItemDetailsPath)), paths.end());
}

TEST_F(TradesTest, WithoutAPickerASaleSendsOnePieceWithoutCurrencyAndShowsTheAmount) {
  Open(false);
  // Mode 1 shows the owned entries. Its own list request has to finish and be cleared, or it would
  // mix with those of the sale.
  screen->SelectMode(1, true);
  ASSERT_TRUE(Settle());
  server->ClearRequests();
  // The popup shows the server's amount and does not calculate one: a single costume_linen at 45
  // would give 45, but the reply says 135.
  ScriptTrade(kSale, {{"success", true}, {"message", ""}, {"amount", 135}});
  Card(0)->OnButtonA();
  ASSERT_TRUE(Settle());
  const sandbox::Fields expected = {{"session", std::string(kFixtureSession)},
                                    {"itemKey", "costume_linen"},
                                    {"quantity", "1"}};
  // The whole form is compared, so an additional currency field would fail here.
  EXPECT_EQ(FormsTo(kSale), std::vector<sandbox::Fields>{expected});
  EXPECT_EQ(PopupText(), "Sold for 135 coins.");
  EXPECT_EQ(Paths().back(), kOwned);  // the page reloads in its own mode
}

// With a picker, a card's button only fills in and opens it; the request goes out on Confirm, with
// the quantity chosen there.
TEST_F(TradesTest, ThePickerOffersTheBoundsOfTheTradeAndItsChoiceIsSent) {
  Open(true);
  ASSERT_NE(picker, nullptr);
  // Purchase: 1 to 99 at the entry's price, in the pressed button's currency.
  Card(0)->OnButtonA();
  EXPECT_EQ(picker->mode, 0);
  EXPECT_EQ(picker->itemKey, "costume_linen");
  EXPECT_EQ(picker->kind, kCoins);
  EXPECT_EQ(picker->unitAmount, 120);
  EXPECT_EQ(picker->minQuantity, 1);
  EXPECT_EQ(picker->maxQuantity, 99);
  EXPECT_TRUE(server->RequestsTo(kPurchase).empty());  // nothing is sent before the choice
  ScriptTrade(kPurchase, {{"success", true}});
  picker->SetValue(7);
  picker->Confirm(kCoins);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(FormsTo(kPurchase).size(), 1u);
  EXPECT_EQ(FieldOf(FormsTo(kPurchase)[0], "quantity"), "7");
  EXPECT_EQ(FieldOf(FormsTo(kPurchase)[0], "currency"), kCoins);

  // Sale: 1 to the owned count at the sale price; an owned count of 0 still offers 1.
  screen->SelectMode(1, true);
  ASSERT_TRUE(Settle());
  struct Case {
    int card;
    std::string key;
    int unit;
    int max;
  };
  // The upper bound is the owned count but at least 1, so 3 gives 3 and 0 gives 1. The picker
  // still holds costume_rag after the loop, and that is the item sold below.
  for (const Case& c : {Case{0, "costume_linen", 45, 3}, Case{1, "costume_rag", 2, 1}}) {
    Card(c.card)->OnButtonA();
    EXPECT_EQ(picker->mode, 1) << c.key;
    EXPECT_EQ(picker->itemKey, c.key);
    EXPECT_EQ(picker->kind, kCoins);
    EXPECT_EQ(picker->unitAmount, c.unit);
    EXPECT_EQ(picker->minQuantity, 1);
    EXPECT_EQ(picker->maxQuantity, c.max) << c.key;
  }
  ScriptTrade(kSale, {{"success", true}, {"amount", 2}});
  picker->SetValue(50);  // clamped to the owned count
  picker->Confirm(kCoins);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(FormsTo(kSale).size(), 1u);
  EXPECT_EQ(FieldOf(FormsTo(kSale)[0], "itemKey"), "costume_rag");
  EXPECT_EQ(FieldOf(FormsTo(kSale)[0], "quantity"), "1");
  EXPECT_EQ(FieldOf(FormsTo(kSale)[0], "currency"), "<none>");
}

TEST_F(TradesTest, ThePickerTitleUsesTheLooksDisplayName) {
  auto look = std::make_unique<core::VariantSpriteAsset>();
  look->key = "costume_silk";
  look->displayName = "Silk Robe";
  engine::Resources::Add("Looks/Costume/costume_silk", std::move(look));
  auto nameless = std::make_unique<core::VariantSpriteAsset>();
  nameless->key = "costume_linen";
  engine::Resources::Add("Looks/Costume/costume_linen", std::move(nameless));
  Open(true);
  Card(1)->OnButtonA();
  EXPECT_EQ(picker->displayName, "Silk Robe");
  Card(0)->OnButtonA();
  EXPECT_EQ(picker->displayName, "");  // as stored, also when empty
  // With no asset for costume_wool the key itself serves as the name. The category counts as well:
  // costume_silk has an asset under Costume, yet asking for it as robes gives back the key.
  EXPECT_EQ(CustomizationScreen::ResolveDisplayName("costume", "costume_wool"), "costume_wool");
  EXPECT_EQ(CustomizationScreen::ResolveDisplayName("robes", "costume_silk"), "costume_silk");
}

TEST_F(TradesTest, OnlyTheEntriesOnTheCardsCanBeTraded) {
  ScriptCatalogue(
      ListJson({EntryJson("first", "costume"), EntryJson("second", "costume"), EntryJson("third", "costume")}));
  // Two cards for three entries: "third" is in the server's list but on no card, and so is refused
  // just like a key that was never listed.
  BuildScreen(2);
  server->ClearRequests();
  screen->OnPurchaseRequested("third", kCoins);  // beyond the two cards
  screen->OnSaleRequested("unknown");
  // Settling first gives a request started by mistake the time to arrive before the count.
  ASSERT_TRUE(Settle());
  EXPECT_EQ(server->RequestCount(), 0u);
}

TEST_F(TradesTest, AFailedTradeChangesNothing) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string popup;
    std::string errorLine;  // the start of the one error line; empty: none
  };
  // A lost connection and an unreadable reply each log one error. A missing session and a refusal
  // by the server are told to the player in the popup only, and a refusal without a message gets a
  // default text.
  const Case cases[] = {
      {"no session", [] { core::SessionManager::Instance->ClearSession(); },
       std::string(appearance::kTradeNoSessionText), ""},
      {"dead server", [this] { KillServer(); }, std::string(appearance::kPurchaseTransportText),
       std::string(appearance::kPurchaseLogPrefix)},
      {"refused with a message",
       [this] {
         ScriptTrade(kPurchase, {{"success", false}, {"message", "Not enough gems"}});
       },
       "Not enough gems", ""},
      {"refused without a message",
       [this] {
         ScriptTrade(kPurchase, {{"success", false}});
       },
       std::string(appearance::kPurchaseDefaultFailureText), ""},
      {"unreadable",
       [this] {
         // Success is true, but amount is text where a number belongs, so the reply as a whole is
         // rejected: no popup appears and only the log tells of it.
         ScriptTrade(kPurchase, {{"success", true}, {"amount", "lots"}});
       },
       "<hidden>", std::string(appearance::kPurchaseLogPrefix)},
  };
  Open(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes what the previous case left behind, such as the cleared session or the dead server.
    SignIn();
    core::ApiConfig::Instance()->baseUrl = server->BaseUrl();
    HidePopup();
    server->ClearRequests();
    log.Clear();

    // Arranged after the resets, because SignIn would bring back the session that the first case
    // clears.
    c.arrange();
    Card(0)->OnButtonA();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(PopupText(), c.popup);
    // No store refresh and no reload after a failure.
    for (const std::string& path : Paths()) EXPECT_EQ(path, kPurchase);
    const std::vector<engine::LogEntry> errors = log.OfType(LogType::Error);
    if (c.errorLine.empty()) {
      // The text after << is evaluated only when the check fails, so front() is not called on an
      // empty list.
      EXPECT_TRUE(errors.empty()) << errors.front().message;
    } else {
      ASSERT_EQ(errors.size(), 1u);
      // Searching backwards from position 0 can match only at the very start, so this checks the
      // prefix.
      EXPECT_EQ(errors[0].message.rfind(c.errorLine, 0), 0u) << errors[0].message;
    }
    EXPECT_EQ(log.Count(LogType::Warning), 0);
  }
  // The sale words its own failures.
  screen->SelectMode(1, true);
  // The owned page has to be loaded before the server goes away, since the sale needs an entry on
  // card 0.
  ASSERT_TRUE(Settle());
  HidePopup();
  KillServer();
  Card(0)->OnButtonA();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(PopupText(), std::string(appearance::kSaleTransportText));
  EXPECT_TRUE(log.Contains(LogType::Error, std::string(appearance::kSaleLogPrefix)));
}

}  // namespace
