// The sandbox's customisation routes over a real loopback server with the shipped fixtures: list
// pages and their clamping, the owned list from the player's document, and trades that change the
// document only when every check passes.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/WebRequest.h"
#include "sandbox/GameServer.h"
#include "sandbox/appearance/LookEndpoints.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/appearance/Protocol.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tests/support/CoreServicesFixture.h"
#include "tests/support/SandboxFixture.h"

namespace {

namespace protocol = tessivane::appearance::protocol;
using nlohmann::json;
using sandbox::Fields;

// The reply must hold an "entries" array whose members have a text key: a const json cannot add a
// missing field, and get throws on another type. Server order is kept, so comparing the result
// also checks the sorting.
std::vector<std::string> Keys(const json& reply) {
  std::vector<std::string> keys;
  for (const json& entry : reply["entries"]) keys.push_back(entry["key"].get<std::string>());
  return keys;
}

// Helpers go through HTTP for requests and read the server's player document directly for results,
// so a test can compare what was answered with what was stored. GoogleTest builds a new fixture
// object for each test, so each one signs in anew.
class LookEndpointsTest : public testing_support::SandboxTest {
 protected:
  // The base set-up comes first because the routes are installed on its server, and the session is
  // issued on that same server. A fatal failure here keeps the test body from running, so no test
  // posts an empty session by accident.
  void SetUp() override {
    SandboxTest::SetUp();
    sandbox::InstallGameEndpoints(server);
    session = sandbox::IssueSession(server, sandbox::kFixturePlayerId);
    ASSERT_FALSE(session.empty());
  }

  // Posts the session and `fields`; the parsed reply, or null when none came or it was not JSON.
  json Post(std::string_view path, const Fields& fields, bool withSession = true) {
    // Leaving the session out entirely, rather than sending a bad one, is how the tests reach the
    // expired-session reply.
    engine::WebForm form;
    if (withSession) form.AddField(std::string(protocol::kSessionField), session);
    for (const auto& [name, value] : fields) form.AddField(name, value);
    engine::WebRequest request = engine::WebRequest::Post(Url(path), form);
    request.SendWebRequest();
    // Refusals must also arrive with status 200 and "success" false. Any other status becomes null
    // here and fails the callers' is_object checks.
    if (!testing_support::RunToCompletion(request) || request.responseCode() != 200) return nullptr;
    // Exceptions are switched off, so text that is not JSON gives a discarded value instead of a
    // throw; is_object is false for that as well.
    return json::parse(request.downloadHandler()->text(), nullptr, false);
  }
  // The page is text so that tests can send values such as "-4" unchanged. Leaving it out asks for
  // page 1.
  json List(std::string_view path, std::string category, std::string page = "1") {
    return Post(path, {{"category", std::move(category)}, {"page", std::move(page)}});
  }
  // Quantity and currency are passed on as given, with no check on this side, so acceptance is
  // decided by the server alone.
  json Buy(std::string key, std::string quantity, std::string currency) {
    return Post(protocol::kPurchasePath, {{"itemKey", std::move(key)},
                                          {"quantity", std::move(quantity)},
                                          {"currency", std::move(currency)}});
  }
  json Sell(std::string key, std::string quantity) {
    return Post(protocol::kSalePath, {{"itemKey", std::move(key)}, {"quantity", std::move(quantity)}});
  }

  // Returns a copy, so a snapshot taken before a trade stays as it was while the server's document
  // changes. The trades made under the fixture session show up in this entry.
  json Player() const { return (*server.Document(sandbox::kCorePlayers))["1001"]; }
  // The player's amount of `key` in categoryList`n`, 0 when it is not listed.
  int Owned(int n, const std::string& key) const {
    // The named copy keeps the document alive through the loop; looping straight over a member of
    // the temporary would leave the range dangling. The list itself must exist, as a const json
    // cannot create it.
    const json player = Player();
    for (const json& entry : player["categoryList" + std::to_string(n)])
      if (entry["key"] == key) return entry["amount"].get<int>();
    // A missing entry and an entry with amount 0 look the same to the caller, so tests that care
    // about removal check the list itself.
    return 0;
  }

  // Set once in SetUp and sent by Post unless the caller opts out.
  std::string session;
};

TEST_F(LookEndpointsTest, CataloguePagesAreClampedToTheList) {
  // Eight costumes at six to a page give two pages: six keys here and two on the second.
  const std::vector<std::string> first = {"costume_linen",   "costume_wool",   "costume_silk",
                                          "costume_leather", "costume_velvet", "costume_canvas"};
  const std::vector<std::string> second = {"costume_denim", "costume_satin"};
  // Pages outside 1 to 2 are moved to the nearest end, not refused: 3 gives the second page, 0 and
  // -4 give the first.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"1", first}, {"2", second}, {"3", second}, {"0", first}, {"-4", first}};
  for (const auto& [page, keys] : cases) {
    const json reply = List(protocol::kCatalogueListPath, "costume", page);
    // The reply must be an object before it is indexed, since a const null has no fields to read.
    // The page in the message tells which case failed.
    ASSERT_TRUE(reply.is_object()) << page;
    EXPECT_EQ(reply["success"], true) << page;
    EXPECT_EQ(reply["pageCount"], 2) << page;
    EXPECT_EQ(Keys(reply), keys) << page;
  }
  // No page field: the first page.
  EXPECT_EQ(Keys(Post(protocol::kCatalogueListPath, {{"category", "costume"}})), first);
}

TEST_F(LookEndpointsTest, CatalogueEntriesCarryPricesAndThePlayersCountAndLock) {
  const json reply = List(protocol::kCatalogueListPath, "costume", "1");
  // A reference into the reply, which has to stay alive as long as this is used.
  const json& linen = reply["entries"][0];
  // The whole object is compared, so a field added to or dropped from catalogue entries fails
  // here. Flags are the numbers 0 and 1; a JSON true would not equal 1. The extra parentheses keep
  // the commas from splitting the macro's arguments.
  EXPECT_EQ(linen, (json{{"key", "costume_linen"},
                         {"category", "costume"},
                         {"iconKey", "costume_linen"},
                         {"requiredLevel", 1},
                         {"ownedCount", 1},
                         {"currencyAEnabled", 1},
                         {"currencyBEnabled", 0},
                         {"purchasePrice", 100},
                         {"salePrice", 40},
                         {"locked", 0},
                         {"extraValue", 0}}));
  // The player is level 7: level 7 is open, level 9 is locked.
  EXPECT_EQ(reply["entries"][2]["key"], "costume_silk");
  // Silk sits exactly at the player's level, which pins the rule: an item is locked when its level
  // is above the player's, not when it is equal.
  EXPECT_EQ(reply["entries"][2]["locked"], 0);
  EXPECT_EQ(reply["entries"][4]["key"], "costume_velvet");
  EXPECT_EQ(reply["entries"][4]["locked"], 1);
  // A costume the player lacks still carries the count, as 0, instead of omitting the field.
  EXPECT_EQ(reply["entries"][4]["ownedCount"], 0);
}

TEST_F(LookEndpointsTest, ListsOfAnUnknownOrEmptyCategoryAreOneEmptyPage) {
  // A category that matches nothing is a valid question with an empty answer, unlike a missing
  // category, which is refused.
  const std::vector<std::pair<std::string_view, std::string>> cases = {
      {protocol::kCatalogueListPath, "hats"},
      {protocol::kCatalogueListPath, "Costume"},  // texts are exact
      {protocol::kOwnedListPath, "hats"},
      {protocol::kOwnedListPath, "emblem"},  // the fixture player owns none
  };
  for (const auto& [path, category] : cases) {
    // Page 2 is past the end of an empty list, so this also covers clamping when there is nothing
    // to show.
    const json reply = List(path, category, "2");
    EXPECT_EQ(reply["success"], true) << path << " " << category;
    // An empty list counts as one page, not zero, so page 1 exists for any of these replies.
    EXPECT_EQ(reply["pageCount"], 1) << path << " " << category;
    EXPECT_TRUE(reply["entries"].empty()) << path << " " << category;
  }
}

TEST_F(LookEndpointsTest, OwnedListComesFromThePlayersDocumentWithCataloguePrices) {
  // The list the client sends along does not change what the server answers.
  const json reply = Post(protocol::kOwnedListPath,
                          {{"category", "item"},
                           {"page", "1"},
                           {std::string(protocol::kOwnedListField), R"([{"key":"item_feather","amount":50}])"}});
  // Both entries must be present before they are read by index below. The feather with amount 50
  // from the posted list must not appear.
  ASSERT_EQ(Keys(reply), (std::vector<std::string>{"item_tonic", "item_bomb"}));
  EXPECT_EQ(reply["pageCount"], 1);
  // Counts come from the player's document, while the prices and the extra value are the
  // catalogue's, joined by key.
  EXPECT_EQ(reply["entries"][0]["ownedCount"], 3);
  EXPECT_EQ(reply["entries"][0]["salePrice"], 8);
  EXPECT_EQ(reply["entries"][0]["extraValue"], 25);
  EXPECT_EQ(reply["entries"][1]["ownedCount"], 2);
  EXPECT_EQ(reply["entries"][1]["purchasePrice"], 45);
}

TEST_F(LookEndpointsTest, MalformedListRequestsAreRefused) {
  // A page that is a number but out of range is clamped, but text that does not parse is refused.
  // 99999999999 is above the 32-bit maximum of 2147483647, so it belongs to the second group.
  const std::vector<std::pair<std::string, Fields>> cases = {
      {"no category", {{"page", "1"}}},
      {"page not a number", {{"category", "costume"}, {"page", "two"}}},
      {"page too large for a number", {{"category", "costume"}, {"page", "99999999999"}}},
  };
  // Both list routes must refuse the same requests, so they share the cases.
  for (std::string_view path : {protocol::kCatalogueListPath, protocol::kOwnedListPath}) {
    for (const auto& [name, fields] : cases) {
      const json reply = Post(path, fields);
      EXPECT_EQ(reply["success"], false) << path << ": " << name;
      EXPECT_FALSE(reply["message"].get<std::string>().empty()) << path << ": " << name;
    }
    // The request is otherwise good, so the missing session is the reason for the refusal. This
    // message is compared exactly, where the others need only be non-empty.
    const json expired = Post(path, {{"category", "costume"}}, /*withSession=*/false);
    EXPECT_EQ(expired["success"], false);
    EXPECT_EQ(expired["message"], tessivane::core::kSessionExpiredMessage);
  }
}

TEST_F(LookEndpointsTest, PurchaseTakesTheBalanceOfItsCurrencyAndAddsToTheOwnedAmount) {
  // The keys held before the trades, in document order. They are later compared with the first
  // page of the owned list, so held and new costumes together must fit on it.
  std::vector<std::string> heldKeys;
  const json player = Player();
  for (const json& held : player["categoryList1"]) heldKeys.push_back(held["key"].get<std::string>());
  // Wool costs 150 coins, so two cost 300 and leave 900 of 1200. The reply's amount is the total
  // for the trade, not the price of one piece.
  json reply = Buy("costume_wool", "2", "coins");
  EXPECT_EQ(reply["success"], true) << reply.dump();
  EXPECT_EQ(reply["amount"], 300);
  // Silk is paid in gems at 12 each, so the coin balance stays at 900.
  reply = Buy("costume_silk", "2", "gems");
  EXPECT_EQ(reply["success"], true) << reply.dump();
  reply = Buy("costume_linen", "99", "coins");  // already owned: the same entry grows
  EXPECT_EQ(reply["success"], false) << "99 x 100 coins is more than the 900 left";
  // 9 x 100 is exactly the 900 left: a purchase may bring the balance down to 0.
  reply = Buy("costume_linen", "9", "coins");
  EXPECT_EQ(reply["success"], true) << reply.dump();

  // The refused order for 99 must have left no trace, or these sums would not come out.
  EXPECT_EQ(Player()["statA"], 1200 - 300 - 900);
  EXPECT_EQ(Player()["statB"], 35 - 24);
  EXPECT_EQ(Owned(1, "costume_wool"), 2);
  EXPECT_EQ(Owned(1, "costume_silk"), 2);
  // One linen was held and nine were bought; the refused 99 are not counted.
  EXPECT_EQ(Owned(1, "costume_linen"), 10);
  // The two new items come after what was held.
  heldKeys.insert(heldKeys.end(), {"costume_wool", "costume_silk"});
  // Three purchases succeeded but the list grew by two, which shows that linen did not get a
  // second entry.
  EXPECT_EQ(Player()["categoryList1"].size(), heldKeys.size());
  // The lists show the new amounts at once.
  EXPECT_EQ(Keys(List(protocol::kOwnedListPath, "costume")), heldKeys);
  EXPECT_EQ(List(protocol::kCatalogueListPath, "costume")["entries"][1]["ownedCount"], 2);
}

TEST_F(LookEndpointsTest, RefusedPurchasesChangeNothing) {
  // A copy taken before the first request, compared with the document once all the cases have run.
  const json before = Player();
  // The wool cases alter an order that would pass: one piece at 150 coins against a balance of
  // 1200. The altered field is therefore what gets it refused. Numbers must be whole texts, so
  // "1x" is not read as 1, and currency names match by exact case.
  const std::vector<std::pair<std::string, Fields>> cases = {
      {"no item key", {{"quantity", "1"}, {"currency", "coins"}}},
      {"unknown key", {{"itemKey", "costume_none"}, {"quantity", "1"}, {"currency", "coins"}}},
      {"no quantity", {{"itemKey", "costume_wool"}, {"currency", "coins"}}},
      {"quantity not a number", {{"itemKey", "costume_wool"}, {"quantity", "two"}, {"currency", "coins"}}},
      {"quantity with a tail", {{"itemKey", "costume_wool"}, {"quantity", "1x"}, {"currency", "coins"}}},
      {"zero quantity", {{"itemKey", "costume_wool"}, {"quantity", "0"}, {"currency", "coins"}}},
      {"negative quantity", {{"itemKey", "costume_wool"}, {"quantity", "-3"}, {"currency", "coins"}}},
      {"above the bound", {{"itemKey", "item_feather"}, {"quantity", "100"}, {"currency", "gems"}}},
      {"huge quantity", {{"itemKey", "costume_wool"}, {"quantity", "99999999999"}, {"currency", "coins"}}},
      {"no currency", {{"itemKey", "costume_wool"}, {"quantity", "1"}}},
      {"unknown currency", {{"itemKey", "costume_wool"}, {"quantity", "1"}, {"currency", "COINS"}}},
      {"currency not enabled", {{"itemKey", "costume_silk"}, {"quantity", "1"}, {"currency", "coins"}}},
      {"level too low", {{"itemKey", "costume_satin"}, {"quantity", "1"}, {"currency", "gems"}}},
      {"balance too low", {{"itemKey", "costume_leather"}, {"quantity", "6"}, {"currency", "coins"}}},
  };
  // A case that is wrongly accepted is named by its reply here; the check of the document after
  // the loop covers all the cases together.
  for (const auto& [name, fields] : cases) {
    const json reply = Post(protocol::kPurchasePath, fields);
    ASSERT_TRUE(reply.is_object()) << name;
    EXPECT_EQ(reply["success"], false) << name;
    EXPECT_FALSE(reply["message"].get<std::string>().empty()) << name;
  }
  const json expired = Post(protocol::kPurchasePath,
                            {{"itemKey", "costume_wool"}, {"quantity", "1"}, {"currency", "coins"}}, false);
  EXPECT_EQ(expired["message"], tessivane::core::kSessionExpiredMessage);
  // Comparing the whole player catches a trade applied in part, such as a balance taken without
  // the item being added.
  EXPECT_EQ(Player(), before);
}

TEST_F(LookEndpointsTest, SaleAddsTheSalePriceToTheFirstBalanceAndDropsTheLastPiece) {
  // Tonics sell at 8 each and three are held: two bring in 16 and leave one.
  json reply = Sell("item_tonic", "2");
  EXPECT_EQ(reply["success"], true) << reply.dump();
  EXPECT_EQ(reply["amount"], 16);
  EXPECT_EQ(Player()["statA"], 1216);
  EXPECT_EQ(Owned(5, "item_tonic"), 1);

  // This sells the last piece, the case in which the entry has to go.
  reply = Sell("item_tonic", "1");
  EXPECT_EQ(reply["amount"], 8);
  EXPECT_EQ(Player()["statA"], 1224);
  // Sales pay in coins, so the gem balance keeps its starting value.
  EXPECT_EQ(Player()["statB"], 35);
  EXPECT_EQ(Keys(List(protocol::kOwnedListPath, "item")), (std::vector<std::string>{"item_bomb"}));
  // The document itself must lose the entry. Owned could not show this, since it returns 0 for an
  // entry left at amount 0 too.
  EXPECT_EQ(Player()["categoryList5"].size(), 1u);
}

TEST_F(LookEndpointsTest, RefusedSalesChangeNothing) {
  json player = Player();
  // The feather is added at the end of the list, and the comparison at the end of the test relies
  // on that place.
  player["categoryList5"].push_back({{"key", "item_feather"}, {"amount", 1}});
  // Leaves room for exactly one more coin: 2147483646 of a maximum of 2147483647.
  player["statA"] = std::numeric_limits<int32_t>::max() - 1;
  // The document is replaced as a whole, so the edited player goes into a full copy that keeps the
  // other players.
  json players = *server.Document(sandbox::kCorePlayers);
  players["1001"] = player;
  server.SetDocument(sandbox::kCorePlayers, players);

  // Two bombs are held, so selling 3 is one too many, while selling 1 is stopped by the balance.
  // 4294967297 is 2^32 + 1, which would read as 1 if it were cut to 32 bits.
  const std::vector<std::pair<std::string, Fields>> cases = {
      {"no item key", {{"quantity", "1"}}},
      {"unknown key", {{"itemKey", "item_none"}, {"quantity", "1"}}},
      {"not owned", {{"itemKey", "emblem_star"}, {"quantity", "1"}}},
      {"more than owned", {{"itemKey", "item_bomb"}, {"quantity", "3"}}},
      {"negative quantity", {{"itemKey", "item_bomb"}, {"quantity", "-1"}}},
      {"quantity not a number", {{"itemKey", "item_bomb"}, {"quantity", ""}}},
      {"huge quantity", {{"itemKey", "item_bomb"}, {"quantity", "4294967297"}}},
      {"balance would overflow", {{"itemKey", "item_bomb"}, {"quantity", "1"}}},
  };
  for (const auto& [name, fields] : cases) {
    const json reply = Post(protocol::kSalePath, fields);
    ASSERT_TRUE(reply.is_object()) << name;
    EXPECT_EQ(reply["success"], false) << name;
    EXPECT_FALSE(reply["message"].get<std::string>().empty()) << name;
  }
  // A sale worth one coin still fits.
  EXPECT_EQ(Sell("item_feather", "1")["success"], true);
  json after = Player();
  EXPECT_EQ(after["statA"], std::numeric_limits<int32_t>::max());
  // Undoes the two effects of the feather sale, the coin and the removed entry. What remains must
  // equal the player from before, which proves that the refused sales changed nothing. Arrays
  // compare in order, so the entry goes back at the end.
  after["statA"] = player["statA"];
  after["categoryList5"].push_back({{"key", "item_feather"}, {"amount", 1}});
  EXPECT_EQ(after, player);
}

TEST_F(LookEndpointsTest, BrokenDocumentsGiveRepliesNotFaults) {
  // Damage of several kinds: an entry that is no object, one whose key is a number, one whose
  // price is text, and a category that is no list.
  server.SetDocument(sandbox::kLooksCatalogue,
                     json{{"costume", json::array({42, json{{"key", 7}},
                                                   json{{"key", "costume_odd"}, {"purchasePrice", "free"}}})},
                          {"item", "not a list"}});
  // The player is damaged too, with an object in place of the item list and text in place of the
  // coin balance.
  json players = *server.Document(sandbox::kCorePlayers);
  players["1001"]["categoryList5"] = json::object();
  players["1001"]["statA"] = "lots";
  server.SetDocument(sandbox::kCorePlayers, players);

  const json costume = List(protocol::kCatalogueListPath, "costume");
  EXPECT_EQ(costume["success"], true);
  // Entries without a usable text key are skipped and the rest of the list is still served, so one
  // bad entry does not empty the category.
  EXPECT_EQ(Keys(costume), (std::vector<std::string>{"costume_odd"}));
  // A price that is not a number reads as 0, and the entry stays in the list.
  EXPECT_EQ(costume["entries"][0]["purchasePrice"], 0);
  EXPECT_TRUE(List(protocol::kCatalogueListPath, "item")["entries"].empty());
  EXPECT_TRUE(List(protocol::kOwnedListPath, "item")["entries"].empty());
  EXPECT_TRUE(Player()["categoryList5"].is_object()) << "reading a list leaves a broken one as it was";
  // The entry has no currency flags, and absent flags count as disabled. Without that rule its
  // price of 0 could make it free.
  EXPECT_EQ(Buy("costume_odd", "1", "coins")["success"], false) << "no currency enabled";
  EXPECT_EQ(Sell("item_tonic", "1")["success"], false) << "no longer on offer";
}

// The client's own player-data fetch sees what a trade changed.
class TradeThenFetchTest : public testing_support::CoreServicesTest {
 protected:
  // Services are built before signing in, and both precede the test body, which uses the client's
  // store.
  void SetUp() override {
    CoreServicesTest::SetUp();
    BuildServices();
    SignIn();
  }
  // Posts straight to the server, past the client's store, so the store can learn of the trade
  // only by fetching. No reply, or one without "success", counts as a failed trade.
  bool Trade(std::string_view path, const Fields& fields) {
    engine::WebForm form;
    form.AddField(std::string(protocol::kSessionField), std::string(testing_support::kFixtureSession));
    for (const auto& [name, value] : fields) form.AddField(name, value);
    engine::WebRequest request = engine::WebRequest::Post(server->BaseUrl() + std::string(path), form);
    request.SendWebRequest();
    if (!testing_support::RunToCompletion(request)) return false;
    return json::parse(request.downloadHandler()->text(), nullptr, false).value("success", false);
  }
};

TEST_F(TradeThenFetchTest, TheNextFetchShowsTheNewBalancesAndAmounts) {
  // The figures below add up all three trades, so the test stops if one of them is refused.
  ASSERT_TRUE(
      Trade(protocol::kPurchasePath, {{"itemKey", "costume_wool"}, {"quantity", "2"}, {"currency", "coins"}}));
  ASSERT_TRUE(
      Trade(protocol::kPurchasePath, {{"itemKey", "costume_silk"}, {"quantity", "2"}, {"currency", "gems"}}));
  // Sells all three tonics at 8 coins each, 24 in total.
  ASSERT_TRUE(Trade(protocol::kSalePath, {{"itemKey", "item_tonic"}, {"quantity", "3"}}));
  auto* store = tessivane::core::PlayerDataStore::Instance.get();
  // Fetch is followed by Settle, and the values are read only after it reports success and the
  // store is loaded; reading earlier could show old data.
  store->Fetch();
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(store->isLoaded);
  // 924 coins: 300 spent on wool and 24 earned from tonics. Silk took its 24 from the gems,
  // leaving 11.
  EXPECT_EQ(store->statA, 1200 - 300 + 24);
  EXPECT_EQ(store->statB, 35 - 24);
  EXPECT_EQ(store->GetCategoryValue("costume", "costume_wool"), 2);
  EXPECT_EQ(store->GetCategoryValue("costume", "costume_silk"), 2);
  // The sold-out tonic is gone from the document, and the store reports a missing key as 0. The
  // untouched bombs keep their 2.
  EXPECT_EQ(store->GetCategoryValue("item", "item_tonic"), 0);
  EXPECT_EQ(store->GetCategoryValue("item", "item_bomb"), 2);
}

}  // namespace
