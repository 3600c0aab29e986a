// The customisation screen over the loopback sandbox: paging and its invariants, the category and
// mode tabs, the catalogue locks and counts from the player's data, the card pool, the preview and
// try-on, and the failure table of the two list loads.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tessivane/appearance/CharacterRigTexts.h"
#include "tessivane/appearance/CustomizationTexts.h"
#include "tests/game/appearance/CustomizationFixture.h"

namespace {

using namespace testing_support;
using engine::LogType;
using sandbox::Reply;
using sandbox::ScriptedReply;
namespace appearance = tessivane::appearance;
namespace protocol = tessivane::appearance::protocol;

// Each path is used both to script replies and to pick out the recorded forms, so a script and its
// check refer to the same endpoint.
const std::string kCatalogue(protocol::kCatalogueListPath);
const std::string kOwned(protocol::kOwnedListPath);

TEST_F(CustomizationTest, OpeningLoadsPageOneOfTheFirstCategoryWithTheSessionFirst) {
  // Scripted before the screen is built, because opening the screen already sends the first load.
  ScriptCatalogue(ListJson({EntryJson("costume_linen", "costume"), EntryJson("costume_wool", "costume")}, 2));
  BuildScreen();
  const std::vector<sandbox::Fields> forms = FormsTo(kCatalogue);
  ASSERT_EQ(forms.size(), 1u);
  const sandbox::Fields expected = {{"session", std::string(kFixtureSession)},
                                    {"category", "costume"},
                                    {"page", "1"}};
  // Compares the whole form, so an extra field fails as well as a missing or wrong one.
  EXPECT_EQ(forms[0], expected);
  EXPECT_EQ(ShownCards().size(), 2u);
  // Two entries are shown but four cards exist: the cards are a fixed pool, and the ones without
  // an entry are hidden.
  EXPECT_EQ(screen->cards.size(), 4u);
  EXPECT_EQ(screen->pageLabel->text(), "1 / 2");
  EXPECT_TRUE(screen->variantSpriteTab->selected);
  EXPECT_TRUE(screen->variantSpriteTab->selectedObject->activeSelf());
  EXPECT_TRUE(screen->catalogueModeTab->selected);
  EXPECT_FALSE(screen->ownedModeTab->selected);
  EXPECT_TRUE(screen->ownedModeTab->normalObject->activeSelf());
}

TEST_F(CustomizationTest, PagingKeepsThePageWithinOneAndThePageCount) {
  ScriptCatalogue(ListJson({}, 1));
  BuildScreen();
  // Page before the reload and page count in the reply, followed by what the screen must show
  // afterwards.
  struct Case {
    int pageBefore;
    int replyPageCount;
    int page;
    int pageCount;
    const char* label;
    bool previous;
    bool next;
  };
  // The rows follow one rule: the count is at least 1 and the page is at most the count. Previous
  // is on above page 1, next below the last page. Page 5 with a reply of 3 becomes 3 / 3, with
  // only previous on.
  const Case cases[] = {
      {1, 0, 1, 1, "1 / 1", false, false},  // no pages still gives one
      {1, -4, 1, 1, "1 / 1", false, false}, {2, 3, 2, 3, "2 / 3", true, true},
      {3, 3, 3, 3, "3 / 3", true, false},  // the last page
      {5, 3, 3, 3, "3 / 3", true, false},  // above the new count: clamped
      {1, 4, 1, 4, "1 / 4", false, true},
  };
  for (const Case& c : cases) {
    // Set directly, so a row can start from a page that the buttons could not reach, such as 5
    // when the last count was 3.
    screen->page = c.pageBefore;
    // One reply per row, scripted before the reload that uses it up.
    ScriptCatalogue(ListJson({}, c.replyPageCount));
    screen->Reload();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(screen->page, c.page) << c.label;
    EXPECT_EQ(screen->pageCount, c.pageCount) << c.label;
    EXPECT_EQ(screen->pageLabel->text(), c.label);
    EXPECT_EQ(screen->previousPageButton->interactable(), c.previous) << c.label;
    EXPECT_EQ(screen->nextPageButton->interactable(), c.next) << c.label;
  }
}

TEST_F(CustomizationTest, PageButtonsStepWithinTheRangeAndLoadThatPage) {
  // Three replies are enough: the opening, the step to page 2 and the step back to page 1. The two
  // clicks at the ends of the range must send nothing.
  ScriptCatalogue(ListJson({}, 2), 3);
  BuildScreen();
  // Drops the opening request, so the forms read below come from the button clicks alone.
  server->ClearRequests();
  screen->previousPageButton->onClick.Invoke();  // on page 1: nothing
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(FormsTo(kCatalogue).empty());

  screen->nextPageButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(screen->page, 2);
  screen->nextPageButton->onClick.Invoke();  // on the last page: nothing
  ASSERT_TRUE(Settle());
  screen->previousPageButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  // The pages requested, in order. Exactly 2 and then 1 also proves that the click on the last
  // page sent no request.
  std::vector<std::string> pages;
  for (const sandbox::Fields& form : FormsTo(kCatalogue)) pages.push_back(FieldOf(form, "page"));
  EXPECT_EQ(pages, (std::vector<std::string>{"2", "1"}));
}

TEST_F(CustomizationTest, TabsGoBackToPageOneOfTheirListAndShowWhichIsSelected) {
  // Replies without a limit, since this test loads a list after each tab click and the number of
  // loads is not its subject.
  ScriptCatalogue(ListJson({}, 5), sandbox::Sandbox::kAlways);
  ScriptOwned(ListJson({}, 5), sandbox::Sandbox::kAlways);
  BuildScreen();
  // Moved off page 1 by hand; otherwise the return to page 1 could not be seen.
  screen->page = 3;

  screen->animatedBTab->Clicked.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(screen->category, "aura");
  EXPECT_TRUE(screen->animatedBTab->selected);
  EXPECT_FALSE(screen->variantSpriteTab->selected);
  EXPECT_TRUE(screen->variantSpriteTab->normalObject->activeSelf());
  // The newest form is the one from the tab click; the opening load's form comes before it.
  sandbox::Fields last = FormsTo(kCatalogue).back();
  EXPECT_EQ(FieldOf(last, "category"), "aura");
  EXPECT_EQ(FieldOf(last, "page"), "1");

  // The owned list also sends the player's own list of the category, as JSON.
  screen->page = 3;
  // Switching the mode keeps the category, so the owned list is asked for aura and not for the
  // first category.
  screen->ownedModeTab->Clicked.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(screen->mode, 1);
  EXPECT_TRUE(screen->ownedModeTab->selected);
  EXPECT_FALSE(screen->catalogueModeTab->selected);
  // Fatal, because the form is read by index below.
  ASSERT_EQ(FormsTo(kOwned).size(), 1u);
  const sandbox::Fields expected = {{"session", std::string(kFixtureSession)},
                                    {"category", "aura"},
                                    {"page", "1"},
                                    {"ownedList",
                                     R"([{"key":"aura_ember","amount":1},{"key":"aura_frost","amount":1}])"}};
  EXPECT_EQ(FormsTo(kOwned)[0], expected);

  // The selected mode tab again: page 1 of the same list once more.
  screen->page = 2;
  // A click on the tab that is already selected is not ignored: it resets the page and loads
  // again.
  screen->ownedModeTab->Clicked.Invoke();
  ASSERT_TRUE(Settle());
  ASSERT_EQ(FormsTo(kOwned).size(), 2u);
  EXPECT_EQ(FieldOf(FormsTo(kOwned)[1], "page"), "1");

  // A category the player owns nothing of sends an empty list.
  screen->sprite1Tab->Clicked.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FieldOf(FormsTo(kOwned).back(), "category"), "emblem");
  EXPECT_EQ(FieldOf(FormsTo(kOwned).back(), "ownedList"), "[]");
}

TEST_F(CustomizationTest, TheCatalogueTakesLocksAndCountsFromThePlayerTheOwnedListFromTheServer) {
  // The player is level 7 and owns one costume_linen.
  const nlohmann::json entries = {
      EntryJson("costume_linen", "costume", 7, 9),  // level equal: open; count from the player: 1
      EntryJson("costume_silk", "costume", 8, 9),   // level above: locked; not owned: 0
  };
  // Both lists start from the same entries, so any difference in the results comes from the mode
  // alone.
  nlohmann::json page = ListJson(entries);
  // The reply calls the second entry open, yet it must end up locked, since its level 8 is above
  // the player's 7. In the catalogue the player's level wins over the reply.
  page["entries"][1]["locked"] = 0;
  ScriptCatalogue(page);
  BuildScreen();
  ASSERT_EQ(screen->entriesByKey.size(), 2u);
  // The reply says 9 and the player's own data says 1; the catalogue shows the 1.
  EXPECT_EQ(screen->entriesByKey.at("costume_linen").ownedCount, 1);
  EXPECT_EQ(screen->entriesByKey.at("costume_linen").locked, 0);
  EXPECT_EQ(screen->entriesByKey.at("costume_silk").ownedCount, 0);
  EXPECT_EQ(screen->entriesByKey.at("costume_silk").locked, 1);
  ASSERT_EQ(ShownCards().size(), 2u);
  // The cards must show the same lock state as the recorded entries, in the order of the reply.
  EXPECT_FALSE(ShownCards()[0]->locked);
  EXPECT_TRUE(ShownCards()[1]->locked);

  nlohmann::json owned = ListJson(entries);
  // The level alone would leave this entry open, as 7 is not above 7. A lock here can only come
  // from the reply.
  owned["entries"][0]["locked"] = 1;
  ScriptOwned(owned);
  screen->SelectMode(1, true);
  ASSERT_TRUE(Settle());
  // Now the reply's own values stand: the count stays 9, and the level 8 entry is open although
  // the player is level 7.
  EXPECT_EQ(screen->entriesByKey.at("costume_linen").ownedCount, 9);
  EXPECT_EQ(screen->entriesByKey.at("costume_linen").locked, 1);
  EXPECT_EQ(screen->entriesByKey.at("costume_silk").locked, 0);
}

TEST_F(CustomizationTest, APageShowsAsManyEntriesAsThereAreCardsAndTheLaterOfTwoKeys) {
  ScriptCatalogue(
      ListJson({EntryJson("twin", "costume", 1, 0, 10), EntryJson("twin", "costume", 1, 0, 20),
                EntryJson("", "costume"), EntryJson("fourth", "costume"), EntryJson("fifth", "costume")}));
  // Five entries meet four cards, so the fifth is neither shown nor recorded.
  BuildScreen(4);
  EXPECT_EQ(ShownCards().size(), 4u);
  // Four cards but two keys: the repeated key is recorded once, and the third entry is not among
  // the keys at all.
  EXPECT_EQ(RecordedKeys(), (std::vector<std::string>{"fourth", "twin"}));
  // The two entries differ only in price, 10 and then 20, so the 20 shows that the later one
  // replaced the earlier.
  EXPECT_EQ(screen->entriesByKey.at("twin").purchasePrice, 20);

  // A shorter page hides the cards left over.
  ScriptCatalogue(ListJson({EntryJson("only", "costume")}));
  screen->Reload();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ShownCards().size(), 1u);
  // The record is rebuilt with each page: the keys of the page before are gone, not added to.
  EXPECT_EQ(RecordedKeys(), (std::vector<std::string>{"only"}));
}

TEST_F(CustomizationTest, ANewLoadStopsTheOneInFlight) {
  // The stalled reply is scripted once and first, so the opening load takes it and the next load
  // gets the fast one.
  server->Script("POST", kCatalogue,
                 ScriptedReply::Stall(std::chrono::milliseconds(300),
                                      Reply::Json(ListJson({EntryJson("slow", "costume")}))),
                 1);
  ScriptCatalogue(ListJson({EntryJson("fast", "costume")}));
  BuildScreen();  // the first load is stalled when the second starts below
  // Waits until the server has the first request. Without this the reload could overtake it and
  // take the stalled reply itself.
  EXPECT_TRUE(RunUntil([&] { return server->RequestsTo(kCatalogue).size() >= 1; }));
  screen->Reload();
  ASSERT_TRUE(Settle());
  // Had the first load gone on, its late answer would have recorded slow.
  EXPECT_EQ(RecordedKeys(), (std::vector<std::string>{"fast"}));
  // The stopped load must not leave the shared loading overlay on the screen.
  EXPECT_FALSE(tessivane::core::AppOverlay::Instance->loadingInstance->activeSelf());
}

TEST_F(CustomizationTest, EveryWayAListLoadFailsLeavesNoCardsAndTellsThePlayer) {
  // Each row breaks one thing in arrange, just before a reload, and then states what the player
  // sees and what the screen logs.
  struct Case {
    const char* name;
    bool owned;
    std::function<void()> arrange;
    std::string popup;  // "<hidden>": nothing shown
    LogType level;      // of the screen's own line
    std::string line;   // its start; empty: no line of the screen
  };
  const std::string notJson = "<html>busy</html>";
  // Valid JSON with a text where a number belongs, so the failure comes from reading the member
  // and not from parsing.
  const nlohmann::json badMember = {{"success", true}, {"pageCount", "many"}};
  // Transport and read failures are logged as errors; a reply that reports failure itself is
  // logged as a warning. The first and last rows expect no line from the screen.
  const Case cases[] = {
      {"no session", false, [] { tessivane::core::SessionManager::Instance->ClearSession(); },
       std::string(appearance::kListNoSessionText), LogType::Log, ""},
      {"dead server", false, [this] { KillServer(); }, std::string(appearance::kCatalogueTransportText),
       LogType::Error, std::string(appearance::kCatalogueLogPrefix)},
      {"dead server, owned", true, [this] { KillServer(); }, std::string(appearance::kOwnedTransportText),
       LogType::Error, std::string(appearance::kOwnedLogPrefix)},
      {"HTTP error", false,
       [this] { server->Script("POST", kCatalogue, ScriptedReply::Respond(Reply::Status(500)), 1); },
       std::string(appearance::kCatalogueTransportText), LogType::Error,
       std::string(appearance::kCatalogueLogPrefix)},
      {"member of the wrong kind", false, [&] { ScriptCatalogue(badMember); },
       std::string(appearance::kCatalogueReadText), LogType::Error, std::string(appearance::kListReadErrorPrefix)},
      {"not JSON, owned", true,
       [&] { server->Script("POST", kOwned, ScriptedReply::Respond(Reply::Text(notJson, "text/html")), 1); },
       std::string(appearance::kOwnedReadText), LogType::Error, std::string(appearance::kListReadErrorPrefix)},
      {"failure with a message", false,
       [this] {
         // The server's own message goes to the player unchanged and also ends the log line.
         ScriptCatalogue({{"success", false}, {"message", "Shop closed"}});
       },
       "Shop closed", LogType::Warning, std::string(appearance::kCatalogueLogPrefix) + "Shop closed"},
      {"failure without a message, owned", true,
       [this] {
         // With no message in the reply, the popup falls back to a default text.
         ScriptOwned({{"success", false}});
       },
       std::string(appearance::kListDefaultFailureText), LogType::Warning,
       std::string(appearance::kOwnedLogPrefix)},
      {"null reply", false,
       [this] { server->Script("POST", kCatalogue, ScriptedReply::Respond(Reply::Text("null")), 1); },
       std::string(appearance::kCatalogueReadText), LogType::Error, std::string(appearance::kListReadErrorPrefix)},
      // Last: the check sends the client to another scene (one that is not registered, so the screen stays).
      {"reply check refuses", false,
       [this] {
         tessivane::core::SessionManager::Instance->redirectScene = "NoSuchScene";
         ScriptCatalogue({{"success", false}, {"redirect", true}});
       },
       "<hidden>", LogType::Log, ""},
  };
  // Only for opening the screen. The loop clears these scripts and gives each row its own.
  ScriptCatalogue(ListJson({EntryJson("a", "costume"), EntryJson("b", "costume")}), sandbox::Sandbox::kAlways);
  ScriptOwned(ListJson({EntryJson("a", "costume")}), sandbox::Sandbox::kAlways);
  BuildScreen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A full page first, so the failure has cards to hide.
    SignIn();
    // Together with the sign-in above, this gives each row a signed-in player and the live
    // server's address, whatever the row before did. The first row, for one, clears the session.
    tessivane::core::ApiConfig::Instance()->baseUrl = server->BaseUrl();
    // A row loads only one of the two lists before it breaks something, so the other list's reply
    // is left unused. Without clearing, a later row would get it first.
    server->ClearScripts();
    ScriptCatalogue(ListJson({EntryJson("a", "costume"), EntryJson("b", "costume")}));
    ScriptOwned(ListJson({EntryJson("a", "costume")}));
    screen->SelectMode(c.owned ? 1 : 0, true);
    ASSERT_TRUE(Settle());
    // Makes sure there is something to hide; otherwise the check for no cards after the failure
    // would prove nothing.
    ASSERT_FALSE(ShownCards().empty());
    // The popup, the requests and the log are reset after the good load, so what is checked below
    // belongs to the failure alone.
    HidePopup();
    server->ClearRequests();
    log.Clear();

    c.arrange();
    screen->Reload();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(ShownCards().empty());
    EXPECT_EQ(PopupText(), c.popup);
    if (!c.line.empty()) {
      bool found = false;
      // rfind from position 0 matches only at the start of the message, so it works as a test for
      // the prefix.
      for (const engine::LogEntry& entry : log.OfType(c.level))
        found = found || entry.message.rfind(c.line, 0) == 0;
      EXPECT_TRUE(found) << "no log line starting " << c.line;
    }
    // Without a session the load gives up before it sends anything, so not one request may reach
    // the server.
    if (std::string(c.name) == "no session") {
      EXPECT_EQ(server->RequestCount(), 0u);
    }
  }
  EXPECT_FALSE(log.Contains(kFixtureSession));
}

TEST_F(CustomizationTest, AnUnreadableReplyIsLoggedWithTheReadersMessageAndTheReplyText) {
  // A text where the list of entries belongs: the reply parses, but it cannot be read as a page.
  ScriptCatalogue({{"success", true}, {"entries", "none"}});
  BuildScreen();
  std::vector<engine::LogEntry> errors = log.OfType(LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  const std::string& line = errors[0].message;
  EXPECT_EQ(line.rfind(std::string(appearance::kListReadErrorPrefix), 0), 0u) << line;
  // The line is made up of the prefix, the reader's message, a separator and the reply text.
  // Finding the separator splits it for the two checks below.
  const std::size_t separator = line.find(std::string(appearance::kListReadErrorSeparator));
  ASSERT_NE(separator, std::string::npos) << line;
  EXPECT_GT(separator, appearance::kListReadErrorPrefix.size());  // the reader's message comes between
  // Searches from the separator on, so the same text quoted within the reader's message would not
  // count.
  EXPECT_NE(line.find(R"("entries":"none")", separator), std::string::npos) << line;
}

TEST_F(CustomizationTest, WithoutACardPrefabTheLoadsStillRunAndSetThePaging) {
  // Builds a plain object without the display component that a card needs.
  engine::Prefab::Register("Test/NotACard",
                           [](engine::Transform* parent) { return engine::GameObject::Create("Plain", parent); });
  ScriptCatalogue(ListJson({EntryJson("costume_linen", "costume")}, 3));
  // Put together by hand with only a few fields set, so the load also has to cope with tabs,
  // buttons and a preview that are not there.
  root = engine::GameObject::Create("CustomizationScreen");
  // Inactive while the fields are set, because activating the screen starts its first load, which
  // needs them.
  root->SetActive(false);
  screen = root->AddComponent<CustomizationScreen>();
  screen->entryParent = engine::GameObject::Create("Cards")->transform();
  screen->entryPrefab = engine::Prefab("Test/NotACard");
  screen->pageLabel = engine::GameObject::Create("Page")->AddComponent<engine::CanvasRichText>();
  root->SetActive(true);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(screen->cards.empty());
  EXPECT_TRUE(log.Contains(LogType::Error, std::string(appearance::kCardNoDisplayError)));
  EXPECT_EQ(screen->entryParent->childCount(), 0);  // the card that was no card is gone
  EXPECT_EQ(screen->pageCount, 3);
  EXPECT_EQ(screen->pageLabel->text(), "1 / 3");
  // Entries are recorded as they are put on cards, so with no cards the reply's entry leaves no
  // trace here, though its page count is used.
  EXPECT_TRUE(screen->entriesByKey.empty());
}

TEST_F(CustomizationTest, ThePreviewWearsThePlayersLookAndLeavesWithTheScreen) {
  ScriptCatalogue(ListJson({}), sandbox::Sandbox::kAlways);
  BuildScreen();
  ASSERT_TRUE(screen->previewInstance);
  ASSERT_TRUE(screen->previewRig);
  EXPECT_EQ(screen->previewInstance->transform()->position(), engine::Vector3(5.3f, -2.9f, 0.0f));
  const appearance::CharacterRig& rig = *screen->previewRig;
  EXPECT_EQ(rig.variantText, "north");
  // Compared as 8-bit channels, so float rounding in the stored tint does not matter.
  EXPECT_TRUE(engine::Color32(rig.tint) == engine::Color32(0xC0, 0x80, 0x40, 0xFF));
  EXPECT_EQ(rig.outfitKey1, "costume_linen");
  EXPECT_EQ(rig.outfitKey2, "body_tall");
  EXPECT_EQ(rig.outfitKey3, "companion_fox");
  EXPECT_EQ(rig.outfitKey4, "aura_ember");

  // Each opening builds it afresh; closing the screen takes it away.
  engine::Ref<engine::GameObject> first = screen->previewInstance;
  root->SetActive(false);
  // The destruction is only seen after a frame has run, so the checks come after one.
  player->Frame();
  EXPECT_FALSE(first);
  EXPECT_FALSE(screen->previewRig);
  root->SetActive(true);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(screen->previewInstance);

  // A preview prefab without a rig stays undressed, with an error.
  engine::Prefab::Register("Test/NoRig",
                           [](engine::Transform* parent) { return engine::GameObject::Create("Bare", parent); });
  screen->previewPrefab = engine::Prefab("Test/NoRig");
  log.Clear();
  // Called directly, so only the preview is built again and no list load mixes into the log.
  screen->BuildPreview();
  EXPECT_TRUE(screen->previewInstance);
  EXPECT_FALSE(screen->previewRig);
  EXPECT_TRUE(log.Contains(LogType::Error, std::string(appearance::kPreviewNoRigError)));
  // There is no expectation after this call: it must simply return without a rig to dress.
  screen->OnPreviewRequested("costume", "costume_linen");  // nothing to dress
}

TEST_F(CustomizationTest, TryingOnPassesTheRigsTextsForAuraAndBody) {
  // The categories cover the four that can be tried on, a plain item, and a costume locked by its
  // level of 99 against the player's 7.
  ScriptCatalogue(ListJson({EntryJson("costume_silk", "costume"), EntryJson("companion_owl", "companion"),
                            EntryJson("aura_glow", "aura"), EntryJson("body_short", "body"),
                            EntryJson("item_tonic", "item"), EntryJson("locked_robe", "costume", 99)}));
  // Six cards, one per entry, so that each entry can be clicked.
  BuildScreen(6);
  // Opening the screen dresses the preview as well, so its log lines are dropped before the clicks
  // are counted.
  log.Clear();
  for (appearance::LayeredDisplayD* card : ShownCards()) card->OnClicked();
  std::vector<std::string> tried;
  // The rig logs what it puts on. Cutting off this prefix leaves the key and the category text it
  // was given, such as aura_glow (halo).
  const std::string prefix(appearance::kRigApplyItemText);
  for (const engine::LogEntry& entry : log.Entries())
    if (entry.message.rfind(prefix, 0) == 0) tried.push_back(entry.message.substr(prefix.size()));
  // Not the plain item, not the locked costume. (The rig's line may carry its object after that.)
  const std::vector<std::string> expected = {"costume_silk (costume)", "companion_owl (companion)",
                                             "aura_glow (halo)", "body_short (figure)"};
  // Fatal, so the loop below cannot read past the shorter list.
  ASSERT_EQ(tried.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(tried[i].rfind(expected[i], 0), 0u) << tried[i];
  // A try-on changes neither the stored look nor the server's.
  EXPECT_EQ(screen->previewRig->outfitKey4, "aura_ember");
  // The aura tried on was aura_glow, so the old key here and on the rig shows that a try-on is not
  // stored.
  EXPECT_EQ(tessivane::core::PlayerDataStore::Instance->outfit4, "aura_ember");
  // The one form is from the opening load; the clicks asked for no list again.
  EXPECT_TRUE(FormsTo(kCatalogue).size() == 1u);
}

}  // namespace
