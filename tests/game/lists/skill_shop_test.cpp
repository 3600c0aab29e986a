// The skill shop scene against the loopback sandbox with the fixture player signed in and loaded
// (level 7, holds "stone" and "shade", special flag 1, owns skill_spark and skill_mend): pages and
// paging, the detail area's states, the restricted-category rule, purchases, the preview and leaving.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/lists/SkillShopScene.h"
#include "engine/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/input/InputDriver.h"
#include "engine/math/ColorUtility.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "sandbox/Sandbox.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/battle/UnitActor.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/data/StoreProtocol.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/screens/lists/RosterPanel.h"
#include "tessivane/screens/lists/SkillShopTexts.h"
#include "tests/support/CoreServicesFixture.h"
#include "tests/support/ShippedContent.h"

namespace {

using namespace engine;
using nlohmann::json;
using tessivane::core::PlayerDataStore;
using tessivane::core::SpriteSwapToggle;
using tessivane::lists::RosterPanel;
namespace lists = tessivane::lists;

// Kept as string views for comparing with recorded paths; the server's Script call gets a
// std::string made from them.
constexpr std::string_view kPagePath = "/skill-shop/page";
constexpr std::string_view kBuyPath = "/skill-shop/buy";

// A missing object counts as hidden. Only the object's own active flag is read, so a hidden parent
// does not change the answer.
bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }
template <class T>
bool Shown(const Ref<T>& component) {
  return component && component->gameObject()->activeSelf();
}

// The defaults describe an offer that is cheap, has no real level demand and is not owned, so a
// test names only what it is about. The three values differ from each other so that swapped labels
// would show.
json Offer(std::string key, std::string category, int requiredLevel = 1, std::string currencyKind = "coins",
           int price = 100, int status = 0) {
  return {{"key", key},
          {"category", category},
          {"requiredLevel", requiredLevel},
          {"currencyKind", currencyKind},
          {"price", price},
          {"value1", 11},
          {"value2", 22},
          {"value3", 33},
          {"status", status}};
}

// Taking the offers as a vector makes them a JSON array even when there is just one or none.
json PageJson(std::vector<json> offers, int pageCount = 1) {
  return {{"success", true}, {"message", ""}, {"offers", offers}, {"pageCount", pageCount}};
}

// What the detail area offers: owned mark, price, buy button.
struct DetailState {
  bool owned;
  bool price;
  bool buy;
  // Lets a test compare the three marks in one check, so a wrong combination is reported as a
  // whole.
  bool operator==(const DetailState&) const = default;
};

// gtest finds this function through the namespace of its argument and uses it to print a failed
// comparison; it has to stay in the same namespace as DetailState.
void PrintTo(const DetailState& s, std::ostream* os) {
  *os << "{owned " << s.owned << ", price " << s.price << ", buy " << s.buy << "}";
}

// Each test starts with services built against the loopback server and the player's data already
// in the store; Open then loads the scene. Replies and store values that should affect the first
// page must be set before Open, since the first page request goes out while the scene loads.
class SkillShopTest : public testing_support::WithShippedContent<testing_support::CoreServicesTest> {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    // The shipped configuration asset comes first at its path: point it at this test's server.
    tessivane::core::ApiConfig::Instance()->baseUrl = server->BaseUrl();
    // Comes after the server address is set, so the services find this test's address from the
    // start.
    BuildServices();
    SignIn();
    PlayerDataStore::Instance->Fetch();
    // The scene works out owned skills and allowed categories from the store, so the data must be
    // there before a test opens it.
    ASSERT_TRUE(RunUntil([] { return PlayerDataStore::Instance->isLoaded; }));
    ASSERT_TRUE(Settle());
    // Removes the sign-in and data requests, so that tests can count the scene's own from zero.
    server->ClearRequests();
  }

  // Loads the scene and settles the first page load.
  void Open() {
    SceneManager::LoadScene(std::string(content::lists::kSkillShopScene));
    // The scene is not assumed to be there straight after LoadScene: the search is repeated until
    // the panel turns up, and the condition stores it as it goes.
    ASSERT_TRUE(RunUntil([this] { return (panel = FindObjectOfType<RosterPanel>()) != nullptr; }));
    ASSERT_TRUE(Settle());
  }
  // Answers the next page request only; later ones get the sandbox's regular page again.
  void ScriptPage(const json& reply) {
    server->Script("POST", std::string(kPagePath), sandbox::ScriptedReply::Respond(sandbox::Reply::Json(reply)), 1);
  }
  void ScriptBuy(const json& reply) {
    server->Script("POST", std::string(kBuyPath), sandbox::ScriptedReply::Respond(sandbox::Reply::Json(reply)), 1);
  }

  // Looks the rows up afresh at each call. A page load can replace them, so pointers taken before
  // one should not be used after it.
  std::vector<SpriteSwapToggle*> Views() const {
    std::vector<SpriteSwapToggle*> views;
    for (const auto& row : panel->rows)
      if (row) views.push_back(row->GetComponent<SpriteSwapToggle>());
    return views;
  }
  std::vector<std::string> RowKeys() const {
    std::vector<std::string> keys;
    for (SpriteSwapToggle* view : Views()) keys.push_back(view->GetEntry().key);
    return keys;
  }
  // Calls the row's handler directly, without a pointer position or hit test; the last test goes
  // through the real pointer instead.
  void Click(SpriteSwapToggle* view) {
    PointerEventData pointer(nullptr);
    view->OnPointerClick(pointer);
  }
  void ClickTab(std::string_view name) {
    // A tab's object name is its category. A name that matches no tab clicks nothing.
    for (const auto& tab : panel->categoryTabs) {
      if (tab->name != name) continue;
      PointerEventData pointer(nullptr);
      tab->OnPointerClick(pointer);
    }
  }
  // Gives the text only while the message is on show, so a dismissed message reads as empty even
  // if its label still holds the old words. The instance may not exist yet, hence the first check.
  std::string Message() const {
    auto* overlay = tessivane::core::AppOverlay::Instance.get();
    return overlay->messageInstance && overlay->messageInstance->activeSelf() ? overlay->messageText->text() : "";
  }
  // Used between two checks that expect the same text, so that the second cannot pass on the
  // message left by the first.
  void ClearMessage() { tessivane::core::AppOverlay::Instance->HideMessage(); }

  DetailState Detail() const {
    return {Shown(panel->ownedMark), Shown(panel->priceLabel), Shown(panel->buyButton)};
  }

  RosterPanel* panel = nullptr;
};

TEST_F(SkillShopTest, OpensOnThePageOfCategoryOneWithItsFirstRowShown) {
  Open();
  // Opening the scene must ask for the page once, not once for the tab and again for the start.
  ASSERT_EQ(FormsTo(kPagePath).size(), 1u);
  EXPECT_EQ(FormsTo(kPagePath)[0], (sandbox::Fields{{"session", std::string(testing_support::kFixtureSession)},
                                                    {"category", "river"},
                                                    {"page", "1"}}));
  // skill_unreleased has no asset: no row.
  EXPECT_EQ(RowKeys(), (std::vector<std::string>{"skill_spark", "skill_gust"}));
  // The page count comes from the server's four offers and is not reduced for the one that gets no
  // row.
  EXPECT_EQ(panel->pageLabel->text(), "1 / 2");
  EXPECT_FALSE(panel->prevPageButton->interactable());
  EXPECT_TRUE(panel->nextPageButton->interactable());

  // The first row is selected and shown: an owned skill.
  const auto views = Views();
  EXPECT_EQ(panel->selectedRow.get(), views[0]);
  EXPECT_TRUE(Shown(views[0]->selectedMarker));
  EXPECT_FALSE(Shown(views[1]->selectedMarker));
  EXPECT_TRUE(Shown(panel->detailPanel));
  EXPECT_EQ(panel->nameLabel->text(), "Spark");
  // An owned skill shows neither price nor buy button, and so neither of the currency icons.
  EXPECT_EQ(Detail(), (DetailState{true, false, false}));
  EXPECT_FALSE(Shown(panel->primaryCurrencyIcon));
  EXPECT_FALSE(Shown(panel->secondaryCurrencyIcon));

  // Tabs: only category 1 is marked.
  for (const auto& tab : panel->categoryTabs)
    EXPECT_EQ(Shown(tab->selectedObject), tab->name == "river") << tab->name;

  // A row click moves the selection and the detail.
  Click(views[1]);
  EXPECT_FALSE(Shown(views[0]->selectedMarker));
  EXPECT_TRUE(Shown(views[1]->selectedMarker));
  EXPECT_EQ(panel->nameLabel->text(), "Gust");
  EXPECT_EQ(panel->levelLabel->text(), "3");
  EXPECT_EQ(panel->requirementLabel->text(), "3");
  EXPECT_EQ(panel->priceLabel->text(), "300");
  // Gust needs level 3 and the player has 7; the category river is a third restricted one, which
  // the player's flag allows. So both price and buy button are shown.
  EXPECT_EQ(Detail(), (DetailState{false, true, true}));
}

TEST_F(SkillShopTest, ReadsTheReplyAndReplacesTheServersOwnedState) {
  // The server claims the opposite of the player's data for both offers.
  ScriptPage(
      PageJson({Offer("skill_spark", "swift", 1, "coins", 100, 0), Offer("skill_gust", "swift", 2, "gems", 45, 1)},
               4));
  Open();
  ASSERT_EQ(RowKeys(), (std::vector<std::string>{"skill_spark", "skill_gust"}));
  // The status is worked out again from the player's own skills: Spark changes from 0 to 1 and
  // Gust from 1 to 0. Only the status is replaced; the price and the page count are taken as sent.
  EXPECT_EQ(panel->offers[0].status, 1);
  EXPECT_EQ(panel->offers[1].status, 0);
  EXPECT_EQ(panel->pageLabel->text(), "1 / 4");
  EXPECT_EQ(Detail(), (DetailState{true, false, false}));

  Click(Views()[1]);
  EXPECT_EQ(panel->value1Label->text(), "11");
  EXPECT_EQ(panel->value2Label->text(), "22");
  EXPECT_EQ(panel->value3Label->text(), "33");
  EXPECT_EQ(panel->priceLabel->text(), "45");
  EXPECT_EQ(panel->descriptionLabel->text(), panel->selectedAsset->description);
  EXPECT_EQ(panel->skillIconImage->sprite(), panel->selectedAsset->icon);
  // swift is the category of the sixth tab, which matches the sixth sprite.
  EXPECT_EQ(panel->categoryIcon->sprite(), panel->categorySprite6);
  // Gems: the secondary mark and colour.
  EXPECT_FALSE(Shown(panel->primaryCurrencyIcon));
  EXPECT_TRUE(Shown(panel->secondaryCurrencyIcon));
  EXPECT_EQ(panel->priceLabel->color(), panel->secondaryPriceColour);
  EXPECT_EQ(Detail(), (DetailState{false, true, true}));
}

TEST_F(SkillShopTest, PagesWithoutAnyKnownSkillHideTheDetail) {
  // The offers arrive but no asset is known for their keys, so the panel has offers without rows
  // and nothing to select.
  ScriptPage(PageJson({Offer("skill_unknown_a", "river"), Offer("skill_unknown_b", "river")}));
  Open();
  EXPECT_TRUE(panel->rows.empty());
  EXPECT_FALSE(Shown(panel->detailPanel));
  EXPECT_EQ(panel->pageLabel->text(), "1 / 1");
  // With a single page both directions are closed at once.
  EXPECT_FALSE(panel->prevPageButton->interactable());
  EXPECT_FALSE(panel->nextPageButton->interactable());
}

TEST_F(SkillShopTest, PageButtonsAndTabsLoadTheirPage) {
  Open();
  panel->NextPage();
  ASSERT_TRUE(Settle());
  // Index 2 is the page field: the form is sent in the order session, category, page.
  EXPECT_EQ(FormsTo(kPagePath).back()[2], (std::pair<std::string, std::string>{"page", "2"}));
  EXPECT_EQ(RowKeys(), (std::vector<std::string>{"skill_quake"}));
  EXPECT_EQ(panel->pageLabel->text(), "2 / 2");
  EXPECT_TRUE(panel->prevPageButton->interactable());
  EXPECT_FALSE(panel->nextPageButton->interactable());
  // Past the last page nothing is sent.
  panel->NextPage();
  // Settling first gives a wrongly sent request time to arrive, so the unchanged count below means
  // something.
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FormsTo(kPagePath).size(), 2u);

  // A tab starts at page 1 of its category.
  ClickTab("stone");
  ASSERT_TRUE(Settle());
  ASSERT_EQ(FormsTo(kPagePath).size(), 3u);
  EXPECT_EQ(FormsTo(kPagePath).back()[1], (std::pair<std::string, std::string>{"category", "stone"}));
  EXPECT_EQ(FormsTo(kPagePath).back()[2], (std::pair<std::string, std::string>{"page", "1"}));
  EXPECT_EQ(panel->selectedCategory, "stone");
  EXPECT_EQ(RowKeys(), (std::vector<std::string>{"skill_mend", "skill_blaze"}));
  for (const auto& tab : panel->categoryTabs) {
    EXPECT_EQ(Shown(tab->selectedObject), tab->name == "stone") << tab->name;
    EXPECT_EQ(Shown(tab->normalObject), tab->name != "stone") << tab->name;
  }
  // The selected tab again: nothing.
  ClickTab("stone");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FormsTo(kPagePath).size(), 3u);
  // Page back from 1: nothing.
  panel->PrevPage();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FormsTo(kPagePath).size(), 3u);
}

TEST_F(SkillShopTest, RestrictedCategoriesFollowTheHeldKinds) {
  Open();
  PlayerDataStore& store = *PlayerDataStore::Instance;
  struct Case {
    std::string listText;
    int flag;
    std::vector<std::string> allowed;  // of costume, companion, aura, body, item, emblem, banner
  };
  const std::vector<std::string> all{"river", "ember", "stone", "gale", "shade", "swift", "guard"};
  const std::vector<std::string> held{"stone", "shade", "swift", "guard"};
  // Up to two restricted categories may be held, or three with the flag; swift and guard are free
  // and stay allowed throughout. With stone and shade held, flag 0 closes river, ember and gale,
  // while flag 1 leaves them open until a third is taken. Spaces in the list do not matter. Text
  // that is not a complete JSON list, such as the one without its closing bracket, counts as
  // nothing held.
  const Case cases[] = {
      {R"(["stone","shade"])", 0, held},
      {R"(  [ "stone" , "shade" ] )", 0, held},
      {R"(["stone","shade"])", 1, all},
      {R"(["stone","shade","gale"])", 1, {"stone", "gale", "shade", "swift", "guard"}},
      {R"(["stone"])", 0, all},
      {R"(aura,item)", 0, all},
      {R"(["stone","shade")", 0, all},
      {"", 0, all},
      {"[]", 0, all},
  };
  for (const Case& c : cases) {
    // Written straight into the store: CanChoose must read the current values at each call and not
    // ones kept from when the scene opened.
    store.listText = c.listText;
    store.flagA = c.flag;
    std::vector<std::string> allowed;
    for (const std::string& category : all)
      if (panel->CanChoose(category)) allowed.push_back(category);
    std::vector<std::string> expected = c.allowed;
    // Both lists are sorted because only their members matter; the cases name them in another
    // order than the loop does.
    std::sort(expected.begin(), expected.end());
    std::sort(allowed.begin(), allowed.end());
    EXPECT_EQ(allowed, expected) << "'" << c.listText << "' flag " << c.flag;
  }

  // In the detail: the price stays, the buy button goes, and the confirmation does not open.
  store.listText = R"(["stone","shade"])";
  store.flagA = 0;
  Click(Views()[1]);  // skill_gust, costume
  // Level is no obstacle for Gust here, so the missing buy button comes from the category alone:
  // river would be a third one with the flag off.
  EXPECT_EQ(Detail(), (DetailState{false, true, false}));
  // Called directly since the button is hidden. The refusal is silent here, unlike the one for a
  // low level, which shows a message.
  panel->AskConfirm();
  EXPECT_FALSE(Shown(panel->confirmPopup));
  EXPECT_EQ(Message(), "");
}

TEST_F(SkillShopTest, TooLowALevelShowsThePriceAndRefusesThePurchase) {
  // One level short of the 10 that the offer asks. It is set before Open because the first row's
  // detail is worked out as the page loads. The offer uses the free category swift, so the level
  // is the only thing in the way.
  PlayerDataStore::Instance->level = 9;
  ScriptPage(PageJson({Offer("skill_quake", "swift", 10, "gems", 20)}));
  Open();
  EXPECT_EQ(Detail(), (DetailState{false, true, false}));
  EXPECT_TRUE(Shown(panel->secondaryCurrencyIcon));
  panel->AskConfirm();
  EXPECT_EQ(Message(), lists::kSkillLevelTooLowMessage);
  EXPECT_FALSE(Shown(panel->confirmPopup));
  ClearMessage();
  // Skips the confirmation, so the purchase step has to check the level again by itself before it
  // sends anything.
  panel->StartBuy();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Message(), lists::kSkillLevelTooLowMessage);
  EXPECT_TRUE(FormsTo(kBuyPath).empty());
}

TEST_F(SkillShopTest, APurchaseRefreshesTheStoresThenReloadsThePage) {
  Open();
  Click(Views()[1]);  // skill_gust, 300 coins
  panel->buyButton->onClick.Invoke();
  ASSERT_TRUE(Shown(panel->confirmPopup));
  EXPECT_EQ(panel->confirmText->text(), "Buy Gust for 300 coins?");
  // Cleared after the dialog is open, so the first recorded path is the one caused by the
  // confirmation.
  server->ClearRequests();
  panel->confirmYesButton->onClick.Invoke();
  EXPECT_FALSE(Shown(panel->confirmPopup));
  // The page is loaded last, after the purchase and the store refresh. Waiting for its request
  // makes sure the whole chain has run before the final Settle.
  ASSERT_TRUE(RunUntil([this] { return !FormsTo(kPagePath).empty(); }));
  ASSERT_TRUE(Settle());

  EXPECT_EQ(FormsTo(kBuyPath),
            (std::vector<sandbox::Fields>{
                {{"session", std::string(testing_support::kFixtureSession)}, {"skill", "skill_gust"}}}));
  const std::vector<std::string> paths = Paths();
  // Other stores may be refreshed between the player data and the page, so the test fixes the
  // first two paths and the last one but not the total.
  ASSERT_GE(paths.size(), 3u);
  EXPECT_EQ(paths.front(), kBuyPath);
  EXPECT_EQ(paths[1], tessivane::core::protocol::kPlayerDataPath);
  EXPECT_EQ(paths.back(), kPagePath);
  // The message must still be up after the page reload that follows the purchase.
  EXPECT_EQ(Message(), lists::kSkillBoughtMessage);
  EXPECT_EQ(FormsTo(kPagePath).back()[1], (std::pair<std::string, std::string>{"category", "river"}));
  // The refreshed player data owns the skill now.
  EXPECT_EQ(panel->offers[1].key, "skill_gust");
  EXPECT_EQ(panel->offers[1].status, 1);
  // 900 coins, read from the refreshed store and not from the purchase reply.
  EXPECT_EQ(PlayerDataStore::Instance->statA, 1200 - 300);
}

TEST_F(SkillShopTest, FailuresShowTheirTextAndKeepThePage) {
  Open();
  const std::vector<std::string> before = RowKeys();
  Click(Views()[1]);

  // A refused purchase ends the chain: the path list below holds the buy request alone, with no
  // store refresh and no page reload after it.
  ScriptBuy({{"success", false}, {"message", "Not enough coins."}});
  server->ClearRequests();
  panel->AskConfirm();
  panel->StartBuy();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Message(), "Not enough coins.");
  EXPECT_EQ(Paths(), (std::vector<std::string>{std::string(kBuyPath)}));

  server->Script("POST", std::string(kPagePath), sandbox::ScriptedReply::Respond(sandbox::Reply::Status(500)), 1);
  panel->NextPage();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Message(), lists::kSkillNetworkFailureMessage);
  // The old rows stay until a good page has arrived, so a failed load does not leave the list
  // empty.
  EXPECT_EQ(RowKeys(), before);

  ScriptPage({{"success", false}, {"message", "The shop is closed."}});
  panel->SelectByName("stone");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Message(), "The shop is closed.");
  EXPECT_EQ(RowKeys(), before);
  // The overlay may not have created its loading object, so that is checked before its state;
  // either way nothing may be left covering the screen.
  EXPECT_FALSE(tessivane::core::AppOverlay::Instance->loadingInstance &&
               tessivane::core::AppOverlay::Instance->loadingInstance->activeSelf());

  // A reply that is not a record ends the load with a logged error; the page stays.
  log.Clear();
  // The status is a success but the body is no JSON, so the failure comes from reading the reply
  // and not from the request.
  server->Script("POST", std::string(kPagePath),
                 sandbox::ScriptedReply::Respond(sandbox::Reply::Text("<html>busy</html>", "text/html")), 1);
  panel->SelectByName("gale");
  ASSERT_TRUE(Settle());
  // Either kind of entry will do; the log was cleared just before, so it belongs to this load.
  EXPECT_GT(log.Count(LogType::Error) + log.Count(LogType::Exception), 0);
  EXPECT_EQ(RowKeys(), before);
  EXPECT_FALSE(tessivane::core::AppOverlay::Instance->loadingInstance->activeSelf());

  // Without a session nothing is sent.
  tessivane::core::SessionManager::Instance->ClearSession();
  server->ClearRequests();
  panel->SelectByName("shade");
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(server->Requests().empty());
  EXPECT_EQ(Message(), lists::kSkillNoSessionMessage);
  EXPECT_TRUE(log.Contains(LogType::Error, lists::kSkillNoSessionLog));
}

TEST_F(SkillShopTest, PreviewDressesThePlayersCharacterAndEndsWithItsAnimation) {
  Open();
  panel->previewButton->onClick.Invoke();
  // The character and its visual are there straight after the click, with no frame in between.
  ASSERT_TRUE(panel->previewCharacter);
  ASSERT_TRUE(panel->previewVisual);
  EXPECT_TRUE(Shown(panel->previewRoot));
  // The character stands at the top level of the scene and not under the panel, so hiding the
  // panel's own objects would not remove it.
  EXPECT_EQ(panel->previewCharacter->transform()->parent(), nullptr);
  auto* actor = panel->previewCharacter->GetComponent<tessivane::battle::UnitActor>();
  ASSERT_NE(actor, nullptr);
  // Where it was placed (the animation list moves it from there).
  EXPECT_EQ(actor->homePosition, Vector3(-4.5f, 0, 0));
  EXPECT_EQ(actor->side, 0);
  EXPECT_EQ(actor->key, lists::kSkillPreviewActorKey);
  EXPECT_EQ(actor->visual.get(), panel->previewVisual.get());
  auto* rig = panel->previewCharacter->GetComponent<tessivane::appearance::CharacterRig>();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->variantText, "north");
  Color skin;
  ASSERT_TRUE(ColorUtility::TryParseHtmlString("#C08040", skin));
  EXPECT_EQ(rig->tint, skin);
  EXPECT_EQ(rig->outfitKey1, "costume_linen");
  // The body goes to the second place here, whereas the profile view puts the aura there and the
  // body third; the two previews fill the rig differently.
  EXPECT_EQ(rig->outfitKey2, "body_tall");
  EXPECT_TRUE(log.Contains("outfit 1 costume_linen, outfit 2 body_tall"));

  // A second preview replaces the first.
  const Ref<GameObject> first = panel->previewCharacter;
  panel->ShowPreview();
  // The replaced character is destroyed with the frame, so the Ref to it reads as empty only
  // afterwards.
  player->Frame();
  EXPECT_FALSE(first);
  ASSERT_TRUE(panel->previewCharacter);

  // Spark's animation list plays to its end, then the preview goes.
  ASSERT_TRUE(RunUntil([this] { return !panel->previewCharacter; }, 2000));
  // The visual and the root must go together with the character when the animation list ends by
  // itself, just as they do with HidePreview.
  EXPECT_FALSE(panel->previewVisual);
  EXPECT_FALSE(Shown(panel->previewRoot));

  // A look colour that is not a colour: a white character.
  PlayerDataStore::Instance->colourText = "not a colour";
  // An unreadable colour falls back to white with a warning; the profile view turns the same kind
  // of text into a transparent black.
  panel->ShowPreview();
  ASSERT_TRUE(panel->previewCharacter);
  EXPECT_EQ(panel->previewCharacter->GetComponent<tessivane::appearance::CharacterRig>()->tint, Color::white());
  EXPECT_TRUE(log.Contains(LogType::Warning, lists::kSkillPreviewBadColourLog));
  panel->HidePreview();
  // Checked without a frame in between: HidePreview has to let go of the character at once.
  EXPECT_FALSE(panel->previewCharacter);
  EXPECT_FALSE(Shown(panel->previewRoot));

  // Nothing selected: only a logged error.
  panel->selectedAsset = Ref<tessivane::core::InfoAsset>();
  // Without a selected asset there is no animation list to play, so no character may be created
  // either.
  panel->ShowPreview();
  EXPECT_FALSE(panel->previewCharacter);
  EXPECT_TRUE(log.Contains(LogType::Error, lists::kSkillPreviewNoAssetLog));
}

TEST_F(SkillShopTest, BackRefreshesTheStoresThenLeaves) {
  Open();
  server->ClearRequests();
  panel->backButton->onClick.Invoke();
  // Leaving waits for the refresh, so the test watches the active scene instead of checking right
  // after the click. From here on only the server's record is used, as the panel belongs to the
  // scene that was left.
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name == lists::kSkillShopReturnScene; }));
  const std::vector<std::string> paths = Paths();
  ASSERT_FALSE(paths.empty());
  EXPECT_EQ(paths.front(), tessivane::core::protocol::kPlayerDataPath);
}

// The shipped scene through the real pointer: a world-space row, a tab and the buy button.
TEST_F(SkillShopTest, ThePointerReachesRowsTabsAndButtons) {
  Open();
  player->Frame();  // the rows take their places
  const auto views = Views();
  ASSERT_EQ(views.size(), 2u);
  // Polls the web requests along with each frame, since a click on a tab or button may start one
  // that has to move on.
  auto frames = [this](int count) {
    for (int i = 0; i < count; ++i) {
      WebRequest::PollAll(2);
      player->Frame();
    }
  };
  // The pointer is moved one frame before the click, so the input system already knows what lies
  // under it; the frames after the click let press and release be handled.
  auto clickAt = [&](Vector2 screen) {
    InputDriver::SetMousePosition(screen);
    frames(1);
    InputDriver::Click();
    frames(3);
  };
  auto centreOf = [](GameObject* object) {
    auto* rect = dynamic_cast<RectTransform*>(object->transform());
    std::array<Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other, so their average is the centre: (100, 40) and (300,
    // 100) give (200, 70). The result is used as a screen position without conversion, which suits
    // the panel's buttons and tabs but not the rows.
    return Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
  };

  // Rows stand in the world, so their position has to go through the camera to become a screen
  // position.
  const Vector3 rowAt = Camera::main()->WorldToScreenPoint(views[1]->transform()->position());
  clickAt(Vector2(rowAt.x, rowAt.y));
  EXPECT_EQ(panel->selectedRow.get(), views[1]);
  EXPECT_EQ(panel->nameLabel->text(), "Gust");

  clickAt(centreOf(panel->buyButton->gameObject()));
  EXPECT_TRUE(Shown(panel->confirmPopup));
  // Hitting the No button also shows that the open dialog receives the pointer and not what lies
  // behind it.
  clickAt(centreOf(panel->confirmNoButton->gameObject()));
  EXPECT_FALSE(Shown(panel->confirmPopup));

  // The sixth tab, counted from zero, is swift.
  clickAt(centreOf(panel->categoryTabs[5]->gameObject()));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(panel->selectedCategory, "swift");
  EXPECT_EQ(RowKeys(), (std::vector<std::string>{"skill_ward"}));
}

}  // namespace
