// The entry list screen: its page request and what the reply shows (rows, detail, badges, start
// button, paging), its failures, the battle start, the player cards and their removal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tessivane/appearance/LayeredDisplayF.h"
#include "tessivane/battle/BattleApiProtocol.h"
#include "tessivane/battle/Protocol.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/services/ListProtocol.h"
#include "tessivane/screens/lists/EntryListTexts.h"
#include "tests/game/lists/EntryListFixture.h"

namespace {

using namespace testing_support;
namespace protocol = tessivane::lists::protocol;
using engine::LogType;
using nlohmann::json;

// The protocol names are not std::strings, while the forms and Script take them as such.
std::string Text(std::string_view text) { return std::string(text); }

std::string FieldOf(const sandbox::Fields& form, std::string_view name) {
  for (const auto& [field, value] : form)
    if (field == name) return value;
  return "<none>";
}

TEST_F(EntryListTest, StartShowsTheListHiddenAndOnlyTwoCategoryButtonsLive) {
  BuildScreen();
  EXPECT_FALSE(screen->listPanel->activeSelf());
  EXPECT_FALSE(StartShown());
  EXPECT_TRUE(screen->firstCategoryButton->interactable());
  EXPECT_FALSE(screen->secondCategoryButton->interactable());
  EXPECT_FALSE(screen->thirdCategoryButton->interactable());
  EXPECT_TRUE(screen->fourthCategoryButton->interactable());
  // Building the screen asks for no page; the first request comes when a category is opened.
  EXPECT_TRUE(FormsTo(protocol::kEntryPagePath).empty());
}

// The sandbox's own fixture: the campaign's two stages for the level 7 player, then the challenges,
// where ambush has two starts left and summit wants level 20.
TEST_F(EntryListTest, CategoriesLoadTheSandboxEntriesAndSendTheFormInOrder) {
  BuildScreen();
  OpenFirst();
  // Fatal, because the next line indexes the first form.
  ASSERT_EQ(FormsTo(protocol::kEntryPagePath).size(), 1u);
  const sandbox::Fields form = FormsTo(protocol::kEntryPagePath)[0];
  // Compared as a whole, so an extra field or another order fails too. The numbers travel as text.
  const sandbox::Fields expected = {{Text(tessivane::core::protocol::kSessionField), Text(kFixtureSession)},
                                    {"category", "campaign"},
                                    {"page", "1"},
                                    {"pageSize", "4"}};
  EXPECT_EQ(form, expected);
  EXPECT_TRUE(screen->listPanel->activeSelf());
  EXPECT_EQ(screen->categoryLabel->text(), "campaign");
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Meadow", "Old Keep"}));
  // The first row is selected as the page arrives, without a click. The key comes from the record,
  // while the name "Meadow" comes from the definition for that key.
  EXPECT_EQ(screen->selectedKey, "meadow");
  EXPECT_EQ(screen->detailNameLabel->text(), "Meadow");
  EXPECT_EQ(screen->detailDescriptionLabel->text(), "A quiet field.");
  EXPECT_EQ(screen->pageLabel->text(), "1 / 1");
  EXPECT_TRUE(StartShown());

  screen->fourthCategoryButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FieldOf(FormsTo(protocol::kEntryPagePath).back(), "category"), "challenge");
  // No definition for these: the key is the name and the description is empty.
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"ambush", "summit"}));
  EXPECT_EQ(screen->detailDescriptionLabel->text(), "");
  // Checked first because operator[] below would insert an empty record for a missing key and hide
  // the real fault.
  ASSERT_EQ(screen->entriesByKey.count("ambush"), 1u);
  EXPECT_EQ(screen->entriesByKey["ambush"].remaining, 2);
  EXPECT_TRUE(StartShown());
  // Selecting is enough to update the detail: summit is not available to this player, so the start
  // button goes away without a new request.
  Rows()[1]->OnClick();
  EXPECT_FALSE(screen->entriesByKey["summit"].available);
  EXPECT_FALSE(StartShown());
}

TEST_F(EntryListTest, TheSandboxRefusesWhatItCannotServe) {
  BuildScreen();
  // Sets the screen's fields and starts the coroutine directly, since no button leads to an
  // unknown category or to another page size.
  screen->categoryKey = "nowhere";
  screen->StartCoroutine(screen->RequestPage());
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(log.Contains(LogType::Error, "There is no such category."));
  screen->categoryKey = "campaign";
  screen->pageSize = 50;
  screen->StartCoroutine(screen->RequestPage());
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(log.Contains(LogType::Error, "The page size must be a whole number from 1 to 20."));
  EXPECT_TRUE(Rows().empty());
  // A page beyond the end is the last page; the screen keeps the page it asked for.
  screen->pageSize = 1;
  // With one entry a page the two campaign stages make 2 pages, so the server answers page 9 with
  // the second stage. The buttons go by the page asked for: 9 is above 1, so previous is live, and
  // it is not below 2, so next is not.
  screen->page = 9;
  screen->StartCoroutine(screen->RequestPage());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Old Keep"}));
  EXPECT_EQ(screen->pageLabel->text(), "9 / 2");
  EXPECT_TRUE(screen->previousPageButton->interactable());
  EXPECT_FALSE(screen->nextPageButton->interactable());
}

// What decides the start button, and how the badge reads, per first record.
TEST_F(EntryListTest, DetailFollowsTheSelectedRecord) {
  struct Case {
    const char* what;
    json record;
    bool start;
    std::string badge;
    bool primaryMarker;
    bool secondaryMarker;
  };
  // After the key and the available flag come the starts left and the two badge counts. A start
  // needs an available record with starts left, or -1 for unlimited; 0 and -2 both refuse. The
  // badge shows the first count if it is above zero, otherwise the second: 0 and 4 give "4" with
  // the secondary marker, 3 and 4 give "3" with the primary one, and two zeros give no text.
  const std::vector<Case> cases = {
      {"unlimited", EntryJson("keep", true, -1), true, "", false, false},
      {"starts left", EntryJson("keep", true, 2, 0, 4), true, "4", false, true},
      {"none left", EntryJson("keep", true, 0, 3, 4), false, "3", true, false},
      {"below unlimited", EntryJson("keep", true, -2), false, "", false, false},
      {"not available", EntryJson("keep", false, -1), false, "", false, false},
  };
  BuildScreen();
  for (const Case& c : cases) {
    // The same screen serves every case, so each page must also undo what the one before it
    // showed, such as a marker or the button.
    ScriptPage(PageJson({c.record}));
    OpenFirst();
    EXPECT_EQ(StartShown(), c.start) << c.what;
    EXPECT_EQ(screen->detailBadgeLabel->text(), c.badge) << c.what;
    EXPECT_EQ(screen->primaryBadgeMarker->activeSelf(), c.primaryMarker) << c.what;
    EXPECT_EQ(screen->secondaryBadgeMarker->activeSelf(), c.secondaryMarker) << c.what;
    ASSERT_EQ(Rows().size(), 1u) << c.what;
    // The row works out its badge from the same counts and must agree with the detail.
    EXPECT_EQ(Rows()[0]->badgeLabel->text(), c.badge) << c.what;
  }
  // The last case's detail: the name from the definition, the second value, the amount grouped.
  EXPECT_EQ(screen->detailNameLabel->text(), "Old Keep");
  EXPECT_EQ(screen->detailValueLabel->text(), "50");
  EXPECT_EQ(screen->detailAmountLabel->text(), "Reward: 1,200");
}

TEST_F(EntryListTest, BadgeColoursFollowTheCountThatShows) {
  BuildScreen();
  // The counts are 2 and 5, then 0 and 5. The first row shows its first count in the primary
  // colour; the second has nothing there and falls back to the other count and colour.
  ScriptPage(PageJson({EntryJson("meadow", true, -1, 2, 5), EntryJson("keep", true, -1, 0, 5)}));
  OpenFirst();
  const std::vector<EntryListItem*> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->badgeLabel->color(), tessivane::lists::kPrimaryBadgeColour);
  EXPECT_EQ(rows[1]->badgeLabel->color(), tessivane::lists::kSecondaryBadgeColour);
  // The row shows the record's first value; the detail shows the second.
  EXPECT_EQ(rows[0]->firstValueLabel->text(), "3");
  // The detail takes the colour of the selected record, here the first row's.
  EXPECT_EQ(screen->detailBadgeLabel->color(), tessivane::lists::kPrimaryBadgeColour);
}

TEST_F(EntryListTest, SelectionMovesAndTheLaterRecordOfAKeyWins) {
  BuildScreen();
  // Two records share the key "keep". The first is available with the value 10, the last is not
  // available and has the value 99.
  ScriptPage(PageJson(
      {EntryJson("keep", true, -1, 0, 0, 10), EntryJson("meadow"), EntryJson("keep", false, -1, 0, 0, 99)}));
  OpenFirst();
  std::vector<EntryListItem*> rows = Rows();
  // Every record gets a row, even when its key repeats; only the lookup by key keeps a single
  // record.
  ASSERT_EQ(rows.size(), 3u);
  // The first row stays selected after it started.
  EXPECT_TRUE(rows[0]->selected);
  EXPECT_TRUE(rows[0]->selectedHighlight->activeSelf());
  EXPECT_FALSE(rows[0]->normalBackground->activeSelf());
  // The first row is selected, but the detail looks its key up and finds the later record: the
  // value is 99, not 10, and the start button is hidden.
  EXPECT_EQ(screen->detailValueLabel->text(), "99");
  EXPECT_FALSE(StartShown());

  // Selecting one row must release the other, background and highlight both, so that a single row
  // looks selected.
  rows[1]->OnClick();
  EXPECT_FALSE(rows[0]->selected);
  EXPECT_TRUE(rows[0]->normalBackground->activeSelf());
  EXPECT_TRUE(rows[1]->selectedHighlight->activeSelf());
  EXPECT_EQ(screen->selectedKey, "meadow");
  EXPECT_TRUE(StartShown());

  // Hover shows on an unselected row only.
  engine::PointerEventData event(nullptr);
  rows[2]->OnPointerEnter(event);
  EXPECT_TRUE(rows[2]->hoverHighlight->activeSelf());
  // This row is the selected one, so the pointer must not put a hover highlight on it.
  rows[1]->OnPointerEnter(event);
  EXPECT_FALSE(rows[1]->hoverHighlight->activeSelf());
  rows[2]->OnPointerExit(event);
  EXPECT_FALSE(rows[2]->hoverHighlight->activeSelf());
}

TEST_F(EntryListTest, PagesStayWithinThePageCount) {
  BuildScreen();
  // The page count is 3, and the script serves three requests: the opening, page 3 and page 2. The
  // request for the other category at the end goes to the sandbox.
  ScriptPage(PageJson({EntryJson("meadow")}, 3), 3);
  OpenFirst();
  EXPECT_EQ(screen->pageLabel->text(), "1 / 3");
  EXPECT_FALSE(screen->previousPageButton->interactable());
  EXPECT_TRUE(screen->nextPageButton->interactable());
  // Invoking the event directly gets past the disabled button, so it is the page limit in the
  // handler that must stop the request.
  screen->previousPageButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FormsTo(protocol::kEntryPagePath).size(), 1u);

  // The argument is a step and not a page number: 1 plus 2 asks for page 3.
  screen->ChangePage(2);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FieldOf(FormsTo(protocol::kEntryPagePath).back(), "page"), "3");
  EXPECT_FALSE(screen->nextPageButton->interactable());
  // Already on the last page, so nothing is sent and the number of forms stays at 2.
  screen->NextPage();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FormsTo(protocol::kEntryPagePath).size(), 2u);
  screen->PreviousPage();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FieldOf(FormsTo(protocol::kEntryPagePath).back(), "page"), "2");
  EXPECT_EQ(screen->pageLabel->text(), "2 / 3");

  // A new category starts on page 1 again.
  screen->OnSecondCategory();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FieldOf(FormsTo(protocol::kEntryPagePath).back(), "page"), "1");
}

TEST_F(EntryListTest, APageCountBelowOneIsOneAndNoEntriesLeaveAnEmptyList) {
  BuildScreen();
  // The reply says 0 pages, which the screen raises to 1 so that the label never reads "1 / 0".
  // The entries are then taken out altogether, so a missing list must be read as an empty one.
  json reply = PageJson({}, 0);
  reply.erase("entries");
  ScriptPage(reply);
  OpenFirst();
  EXPECT_EQ(screen->pageCount, 1);
  EXPECT_EQ(screen->pageLabel->text(), "1 / 1");
  EXPECT_FALSE(screen->nextPageButton->interactable());
  EXPECT_FALSE(screen->previousPageButton->interactable());
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(screen->selectedKey.empty());
  EXPECT_FALSE(StartShown());
}

TEST_F(EntryListTest, FailuresAreLoggedOnlyAndLeaveTheListEmpty) {
  BuildScreen();
  OpenFirst();
  // Rows and a start button must be there first, or the checks for their absence after the failure
  // would prove nothing.
  ASSERT_EQ(Rows().size(), 2u);
  ASSERT_TRUE(StartShown());

  ScriptPage({{"success", false}, {"message", "Closed for repairs."}});
  // The old rows must go even though no new ones arrive, so a failed page cannot leave entries
  // that could still be started.
  OpenFirst();
  EXPECT_TRUE(log.Contains(LogType::Error, "Entry page: the server refused the page: Closed for repairs."));
  EXPECT_TRUE(Rows().empty());
  EXPECT_FALSE(StartShown());

  KillServer();
  OpenFirst();
  EXPECT_TRUE(log.Contains(LogType::Error, "Entry page: the request failed: "));
  // Page failures go to the log alone, and no popup opens for any of those so far.
  EXPECT_EQ(PopupText(), "<hidden>");

  // The server is already down, so getting the no-session text shows that the session is checked
  // before a request is tried.
  tessivane::core::SessionManager::Instance->SetSession("");
  server->ClearRequests();
  OpenFirst();
  EXPECT_TRUE(log.Contains(LogType::Error, tessivane::lists::kEntryNoSessionText));
  EXPECT_TRUE(server->Requests().empty());
  EXPECT_TRUE(Rows().empty());
}

TEST_F(EntryListTest, AReplyThatIsNotJsonEndsTheRequestAndTheNextOneWorks) {
  BuildScreen();
  // The reply has a good status but its body cannot be parsed, so the failure comes after the
  // transport checks. It is scripted for one request only.
  server->Script("POST", Text(protocol::kEntryPagePath),
                 sandbox::ScriptedReply::Respond(sandbox::Reply::Text("<html>busy</html>", "text/html")), 1);
  OpenFirst();
  // The parse error ends the page's coroutine and is logged as an exception, not as an error of
  // the screen.
  EXPECT_GT(log.Count(LogType::Exception), 0);
  EXPECT_TRUE(Rows().empty());
  EXPECT_FALSE(StartShown());
  // The request must be released even though the coroutine ended early.
  EXPECT_EQ(engine::WebRequest::InFlightCount(), 0);
  // The script is used up, so this request gets the sandbox's own page and shows that the screen
  // has recovered.
  OpenFirst();
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Meadow", "Old Keep"}));
}

TEST_F(EntryListTest, StartHandsTheEntryAndItsSceneToTheBattleLoader) {
  BuildScreen();
  // No page has been opened, so there is no key to start with, and the handler must not call the
  // battle route.
  screen->OnStartClicked();  // nothing selected
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(FormsTo(tessivane::battle::protocol::kBattleEndpointPath).empty());

  OpenFirst();
  Rows()[1]->OnClick();
  ASSERT_EQ(screen->selectedKey, "keep");
  screen->startButton->onClick.Invoke();
  // The scene changes only after the battle's reply has come, so waiting for it covers the request
  // too.
  ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == kEntryTestScene; }));
  const auto forms = FormsTo(tessivane::battle::protocol::kBattleEndpointPath);
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(FieldOf(forms[0], tessivane::battle::protocol::kStageField), "keep");
  EXPECT_EQ(FieldOf(forms[0], tessivane::battle::protocol::kIdField), "0");
  // The loader is read after the scene change, so it must outlive the scene it was started from
  // and still hold the stage and the reply for the battle.
  EXPECT_EQ(loader->stageName, "keep");
  EXPECT_TRUE(loader->lastReply.has_value());
}

TEST_F(EntryListTest, AStartTheServerRefusesIsLoggedAndTheScreenStays) {
  BuildScreen();
  // Not a stage of the battle's fixtures: the battle route refuses it.
  ScriptPage(PageJson({EntryJson("summit")}));
  OpenFirst();
  ASSERT_TRUE(StartShown());
  // Kept before the start, so that the comparison below can tell whether a scene was loaded.
  const std::string scene = engine::SceneManager::GetActiveScene().name;
  screen->OnStartClicked();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(log.Contains(LogType::Error, tessivane::lists::kEntryStartFailedPrefix));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, scene);
  EXPECT_EQ(FieldOf(FormsTo(tessivane::battle::protocol::kBattleEndpointPath).at(0),
                    tessivane::battle::protocol::kStageField),
            "summit");
}

// Cards: the player's own, then the linked players', each linked card with a working button.
TEST_F(EntryListTest, CardsShowTheOwnThenTheLinkedPlayers) {
  struct Case {
    const char* what;
    std::string first;
    std::string second;
    std::vector<std::string> names;
  };
  // The two texts are the ids of the linked players. "12ab" is dropped as a whole and not read as
  // 12, and the second id still gets its card. An id that no player has adds no card and leaves
  // the own one in place.
  const std::vector<Case> cases = {
      {"fixture: one linked", "1002", "", {"Orla", "bram"}},
      {"only the second", "", "1002", {"Orla", "bram"}},
      {"not a number, then one", "12ab", "1003", {"Orla", "cleo"}},
      {"no such player", "4040", "", {"Orla"}},
  };
  for (const Case& c : cases) {
    // Set before the screen is built, because the cards are made from these texts when it starts.
    tessivane::core::PlayerDataStore::Instance->textA = c.first;
    tessivane::core::PlayerDataStore::Instance->textB = c.second;
    BuildScreen();
    std::vector<std::string> names;
    for (int i = 0; i < screen->cardParent->childCount(); ++i) {
      auto* card = screen->cardParent->GetChild(i)->GetComponent<tessivane::appearance::LayeredDisplayF>();
      names.emplace_back(card->nameLabel->text());
    }
    EXPECT_EQ(names, c.names) << c.what;
    // Removes the screen at once and not at the end of the frame, so that the next case does not
    // build a second one beside it.
    engine::Object::DestroyImmediate(root);
  }
}

TEST_F(EntryListTest, ARemovalTheServerConfirmsTakesTheCardAway) {
  BuildScreen();
  ASSERT_EQ(screen->cardParent->childCount(), 2);
  // Index 0 is the player's own card, so the linked player's is at 1.
  auto* linked = screen->cardParent->GetChild(1)->GetComponent<tessivane::appearance::LayeredDisplayF>();
  ASSERT_TRUE(linked->actionButton->gameObject()->activeSelf());

  // The fixture still lists 1002: the card stays and the popup says why.
  server->Script("POST", Text(tessivane::core::protocol::kListStatusPath),
                 sandbox::ScriptedReply::Respond(sandbox::Reply::Json(
                     {{"success", true}, {"message", "Still linked."}, {"statusCode", "listed"}})),
                 1);
  // Success alone does not remove the card. The status code "listed" means that the link still
  // stands, so the message is shown and the card is kept.
  linked->actionButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(PopupText(), "Still linked.");
  EXPECT_EQ(screen->cardParent->childCount(), 2);
  EXPECT_EQ(FieldOf(FormsTo(tessivane::core::protocol::kListStatusPath).at(0), "id"), "1002");

  // The refusal has an empty message, so the popup falls back to the screen's own failure text.
  server->Script("POST", Text(tessivane::core::protocol::kListStatusPath),
                 sandbox::ScriptedReply::Respond(sandbox::Reply::Json({{"success", false}, {"message", ""}})), 1);
  linked->actionButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(PopupText(), tessivane::lists::kEntryListFailureText);

  // The status code "none" is what confirms the removal. Again the message is empty, and the popup
  // takes the fixed text.
  server->Script("POST", Text(tessivane::core::protocol::kListStatusPath),
                 sandbox::ScriptedReply::Respond(
                     sandbox::Reply::Json({{"success", true}, {"message", ""}, {"statusCode", "none"}})),
                 1);
  linked->actionButton->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(PopupText(), tessivane::lists::kLinkRemovedText);
  // Only the linked card goes; the player's own remains.
  EXPECT_EQ(screen->cardParent->childCount(), 1);
}

}  // namespace
