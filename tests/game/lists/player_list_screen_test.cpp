// The player list screen opened through the popup host against the loopback game server: what each
// tab, page, search and row action sends and shows, how replies redraw it, and the own picture's
// pick and upload through the engine's file picker.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/lists/PlayerListPrefabs.h"
#include "engine/Engine.h"
#include "engine/platform/FileDialog.h"
#include "sandbox/Sandbox.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/services/FeedService.h"
#include "tessivane/core/services/ListProtocol.h"
#include "tessivane/core/services/PictureProtocol.h"
#include "tessivane/screens/lists/PlayerListScreen.h"
#include "tessivane/screens/lists/PlayerListScreenTexts.h"
#include "tessivane/screens/lists/PlayerProfileView.h"
#include "tessivane/screens/lists/PlayerRowView.h"
#include "tessivane/screens/lists/RequestRowView.h"
#include "tests/game/lists/PlayerListFixture.h"

namespace {

using engine::Color;
using engine::FileDialog;
using engine::Prefab;
using engine::Ref;
using sandbox::Reply;
using sandbox::ScriptedReply;
using tessivane::lists::PlayerListScreen;
using tessivane::lists::PlayerRowView;
using tessivane::lists::RequestRowView;
namespace protocol = tessivane::core::protocol;
namespace lists_text = tessivane::lists;

class PlayerListScreenTest : public testing_support::PlayerListTest {
 protected:
  void SetUp() override {
    PlayerListTest::SetUp();
    engine::GameObject* object =
        popups.host->Open(Prefab(std::string(content::lists::kPlayerListScreenPrefab))).get();
    ASSERT_NE(object, nullptr);
    screen = object->GetComponent<PlayerListScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(SettleAll());
  }

  template <class View>
  std::vector<View*> Rows() const {
    std::vector<View*> out;
    for (const auto& row : screen->rows)
      if (row && !row->IsDestroyPending())
        if (View* view = row->GetComponent<View>()) out.push_back(view);
    return out;
  }
  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    for (PlayerRowView* row : Rows<PlayerRowView>()) names.push_back(row->nameLabel->text());
    return names;
  }
  PlayerRowView* RowOf(int32_t id) const {
    for (PlayerRowView* row : Rows<PlayerRowView>())
      if (row->userId == id) return row;
    return nullptr;
  }
  static bool Shown(const Ref<engine::Button>& button) { return button->gameObject()->activeSelf(); }
  sandbox::Fields PageForm(const std::string& page, const std::string& search = "") const {
    sandbox::Fields fields{{Text(protocol::kPageField), page}};
    if (!search.empty()) fields.emplace_back(Text(protocol::kSearchField), search);
    return SessionAnd(fields);
  }
  std::vector<sandbox::Fields> PageForms() const { return FormsTo(Text(protocol::kListPagePath)); }
  void Type(const std::string& text) { screen->searchField->SetText(text); }

  PlayerListScreen* screen = nullptr;
};

TEST_F(PlayerListScreenTest, OpeningShowsTheFirstPageWithLinkedRowsAndCounter) {
  EXPECT_EQ(PageForms(), std::vector<sandbox::Fields>{PageForm("1")});
  // The shown name falls back to the account name.
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Bram", "cleo", "Dara"}));
  EXPECT_FALSE(RowOf(1002)->linked);
  EXPECT_TRUE(RowOf(1003)->linked);
  EXPECT_FALSE(RowOf(1004)->linked);
  EXPECT_TRUE(RowOf(1002)->markedObject->activeSelf());
  EXPECT_EQ(RowOf(1003)->tintedGraphics[0]->color(), PlayerRowView::inactiveColour);
  EXPECT_EQ(screen->pageLabel->text(), "Page 1 / 2");
  EXPECT_FALSE(Shown(screen->previousPageButton));
  EXPECT_TRUE(Shown(screen->nextPageButton));
  EXPECT_EQ(screen->linkedCountLabel->text(), "Linked: 1 / 2");
  EXPECT_FALSE(Shown(screen->playersTabButton));
  EXPECT_TRUE(Shown(screen->paneTabButton));
  EXPECT_FALSE(screen->confirmPanel->activeSelf());
  ASSERT_TRUE(pictures->cache.count(testing_support::kFixtureUserId));
  EXPECT_EQ(screen->ownPicture->sprite().get(), pictures->cache[testing_support::kFixtureUserId].get());

  Click(screen->nextPageButton);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(PageForms().back(), PageForm("2"));
  EXPECT_EQ(RowNames(), std::vector<std::string>{"Esko"});
  EXPECT_EQ(screen->page, 2);
  EXPECT_TRUE(Shown(screen->previousPageButton));
  EXPECT_FALSE(Shown(screen->nextPageButton));
  Click(screen->nextPageButton);  // past the last page: nothing asked
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(PageForms().size(), 2u);
  Click(screen->previousPageButton);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(PageForms().back(), PageForm("1"));
  EXPECT_EQ(Errors(), 0);
}

TEST_F(PlayerListScreenTest, LiteralRepliesDrawPagesAndAFailedReplyLeavesTheRows) {
  const auto page = [](nlohmann::json players, int pageNumber, int pageCount, std::string first,
                       std::string second) {
    return ScriptedReply::Respond(Reply::Json({{"success", true},
                                               {"message", ""},
                                               {"memberCount", 0},
                                               {"pendingCount", 0},
                                               {"players", players},
                                               {"incoming", nlohmann::json::array()},
                                               {"outgoing", nlohmann::json::array()},
                                               {"page", pageNumber},
                                               {"pageCount", pageCount},
                                               {"firstLinkedId", first},
                                               {"secondLinkedId", second}}));
  };
  server->Script("POST", Text(protocol::kListPagePath), page(nlohmann::json::array(), 1, 0, "", ""), 1);
  lists->FetchPage(1, nullptr, "");
  ASSERT_TRUE(SettleAll());
  EXPECT_TRUE(RowNames().empty());
  EXPECT_EQ(screen->pageLabel->text(), lists_text::kNoPagesText);
  EXPECT_FALSE(Shown(screen->previousPageButton));
  EXPECT_FALSE(Shown(screen->nextPageButton));
  EXPECT_EQ(screen->linkedCountLabel->text(), "Linked: 0 / 2");

  const nlohmann::json players = {{{"id", 2001},
                                   {"accountName", "zed"},
                                   {"displayName", ""},
                                   {"level", 3},
                                   {"marked", true},
                                   {"active", true},
                                   {"badgeKey", "badge_silver"}},
                                  {{"id", 2002},
                                   {"accountName", "yan"},
                                   {"displayName", "Yan"},
                                   {"level", 4},
                                   {"marked", false},
                                   {"active", false},
                                   {"badgeKey", ""}}};
  server->Script("POST", Text(protocol::kListPagePath), page(players, 3, 4, "", "2002"), 1);
  lists->FetchPage(3, nullptr, "");
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"zed", "Yan"}));
  EXPECT_FALSE(RowOf(2001)->linked);
  EXPECT_TRUE(RowOf(2002)->linked) << "the second linked id counts too";
  EXPECT_EQ(RowOf(2001)->levelLabel->text(), "3");
  EXPECT_EQ(RowOf(2001)->badgeImage->sprite().get(), sprites["badge_silver"]);
  EXPECT_EQ(RowOf(2002)->badgeImage->sprite().get(), sprites["default badge"]);
  EXPECT_EQ(screen->page, 3);
  EXPECT_EQ(screen->pageLabel->text(), "Page 3 / 4");
  EXPECT_TRUE(Shown(screen->previousPageButton));
  EXPECT_TRUE(Shown(screen->nextPageButton));
  EXPECT_EQ(screen->linkedCountLabel->text(), "Linked: 1 / 2");

  server->Script("POST", Text(protocol::kListPagePath),
                 ScriptedReply::Respond(Reply::Json({{"success", false}, {"message", "busy"}})), 1);
  lists->FetchPage(1, nullptr, "");
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"zed", "Yan"}));
  EXPECT_EQ(screen->page, 3);
}

TEST_F(PlayerListScreenTest, TypingSendsOneTrimmedSearchAfterThePause) {
  server->ClearRequests();
  const std::string typed[] = {" ", " d", " da", " dar", " dara "};
  for (const std::string& text : typed) {
    Type(text);
    RunSecondsWithNetwork(0.2);
  }
  EXPECT_TRUE(PageForms().empty()) << "no search while typing";
  RunSecondsWithNetwork(0.15);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(PageForms(), std::vector<sandbox::Fields>{PageForm("1", "dara")});
  EXPECT_EQ(RowNames(), std::vector<std::string>{"Dara"});
  EXPECT_EQ(screen->searchText, "dara");

  // The players tab reloads page 1 without the search; paging sends it again.
  Type("a");
  RunSecondsWithNetwork(0.4);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Bram", "Dara"}));
  Click(screen->requestsTabButton);
  server->ClearRequests();
  Click(screen->playersTabButton);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(PageForms(), std::vector<sandbox::Fields>{PageForm("1")});
  EXPECT_EQ(screen->searchField->text(), "a");
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Bram", "cleo", "Dara"}));
  Click(screen->nextPageButton);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(PageForms().back(), PageForm("2", "a"));
}

TEST_F(PlayerListScreenTest, RequestsTabDrawsTheLastReplyAndItsActionsReport) {
  server->ClearRequests();
  Click(screen->requestsTabButton);
  EXPECT_TRUE(PageForms().empty()) << "drawn from the reply the service holds";
  std::vector<RequestRowView*> rows = Rows<RequestRowView>();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->nameLabel->text(), "Fenn");
  EXPECT_TRUE(rows[0]->acceptButton->gameObject()->activeSelf());
  EXPECT_EQ(rows[1]->nameLabel->text(), "Gil");
  EXPECT_FALSE(rows[1]->acceptButton->gameObject()->activeSelf());
  EXPECT_EQ(screen->pageLabel->text(), "1 received, 1 sent");
  EXPECT_FALSE(Shown(screen->previousPageButton));
  EXPECT_FALSE(Shown(screen->nextPageButton));
  EXPECT_TRUE(Shown(screen->playersTabButton));
  EXPECT_FALSE(Shown(screen->requestsTabButton));

  Click(rows[0]->acceptButton);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(FormsTo(Text(protocol::kListChoicePath)),
            std::vector<sandbox::Fields>{
                SessionAnd({{Text(protocol::kEntryIdField), "1"},
                            {Text(protocol::kChoiceField), Text(protocol::kAcceptText)}})});
  EXPECT_EQ(TakeMessage(), "Fenn is now on your list.");
  // Page 1 came again and is drawn as requests.
  rows = Rows<RequestRowView>();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->nameLabel->text(), "Gil");
  EXPECT_TRUE(RowNames().empty());

  Click(rows[0]->declineButton);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(FormsTo(Text(protocol::kListActionBPath)),
            std::vector<sandbox::Fields>{SessionAnd({{Text(protocol::kEntryIdField), "2"}})});
  EXPECT_EQ(TakeMessage(), lists_text::kCancelledText);
  EXPECT_TRUE(Rows<RequestRowView>().empty());

  struct Case {
    const char* name;
    std::function<void()> act;
    std::optional<ScriptedReply> script;
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {"decline refused", [&] { screen->DeclineRequest(99); }, std::nullopt, Text(protocol::kListChoicePath),
       "No such request."},
      {"accept refused without message", [&] { screen->AcceptRequest(99, "X"); },
       ScriptedReply::Respond(Reply::Json({{"success", false}})), Text(protocol::kListChoicePath),
       Text(lists_text::kListActionFailedText)},
      {"cancel failed", [&] { screen->CancelRequest(5); }, ScriptedReply::Respond(Reply::Status(503, "busy")),
       Text(protocol::kListActionBPath), Text(lists_text::kListActionFailedText)},
      {"declined", [&] { screen->DeclineRequest(3); },
       ScriptedReply::Respond(Reply::Json({{"success", true}, {"message", ""}})), Text(protocol::kListChoicePath),
       Text(lists_text::kDeclinedText)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->ClearScripts();
    if (c.script) server->Script("POST", c.path, *c.script);
    c.act();
    ASSERT_TRUE(SettleAll());
    EXPECT_EQ(TakeMessage(), c.message);
  }
}

TEST_F(PlayerListScreenTest, RemovalWaitsForTheConfirmation) {
  PlayerRowView* dara = RowOf(1004);
  Click(dara->removeButton);
  EXPECT_TRUE(screen->confirmPanel->activeSelf());
  Click(screen->cancelButton);
  EXPECT_FALSE(screen->confirmPanel->activeSelf());
  ASSERT_TRUE(SettleAll());
  EXPECT_TRUE(FormsTo(Text(protocol::kListActionCPath)).empty());

  Click(RowOf(1004)->removeButton);
  EXPECT_TRUE(screen->confirmButton->IsInteractable());
  Click(screen->confirmButton);
  EXPECT_FALSE(screen->confirmButton->IsInteractable());
  EXPECT_FALSE(screen->confirmPanel->activeSelf());
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(FormsTo(Text(protocol::kListActionCPath)),
            std::vector<sandbox::Fields>{SessionAnd({{Text(protocol::kIdField), "1004"}})});
  EXPECT_EQ(TakeMessage(), "Dara was removed from your list.");
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Bram", "cleo", "Esko"}));

  server->Script("POST", Text(protocol::kListActionCPath),
                 ScriptedReply::Respond(Reply::Json({{"success", false}, {"message", "Not listed."}})), 1);
  Click(RowOf(1005)->removeButton);
  Click(screen->confirmButton);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(TakeMessage(), "Not listed.");
}

TEST_F(PlayerListScreenTest, LinkMarksTheRowAndReloadsTheSamePageAndSearch) {
  Type("a");
  RunSecondsWithNetwork(0.4);
  ASSERT_TRUE(SettleAll());
  PlayerRowView* dara = RowOf(1004);
  ASSERT_NE(dara, nullptr);
  ASSERT_FALSE(dara->linked);
  // The reload is refused, so the row the reply marked stays to be seen.
  server->Script("POST", Text(protocol::kListPagePath),
                 ScriptedReply::Respond(Reply::Json({{"success", false}, {"message", "busy"}})), 1);
  server->ClearRequests();
  Click(dara->linkButton);
  EXPECT_FALSE(dara->linkButton->IsInteractable());
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(FormsTo(Text(protocol::kListStatusPath)),
            std::vector<sandbox::Fields>{SessionAnd({{Text(protocol::kIdField), "1004"}})});
  EXPECT_EQ(TakeMessage(), "Dara is now linked to your account.");
  EXPECT_TRUE(dara->linked);
  EXPECT_FALSE(dara->linkButton->gameObject()->activeSelf());
  EXPECT_EQ(PageForms(), std::vector<sandbox::Fields>{PageForm("1", "a")});

  struct Case {
    const char* name;
    ScriptedReply reply;
    std::string message;
  };
  const Case cases[] = {
      {"not linked",
       ScriptedReply::Respond(Reply::Json({{"success", true}, {"message", ""}, {"statusCode", "none"}})),
       "Dara is not linked to your account."},
      {"known refusal A", ScriptedReply::Respond(Reply::Json({{"success", false}, {"message", "No such player."}})),
       Text(lists_text::kLinkLocalTextA)},
      {"other refusal", ScriptedReply::Respond(Reply::Json({{"success", false}, {"message", "Later."}})), "Later."},
      {"server error", ScriptedReply::Respond(Reply::Status(503, "busy")), Text(lists_text::kLinkFallbackText)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->ClearScripts();
    server->Script("POST", Text(protocol::kListStatusPath), c.reply);
    server->Script("POST", Text(protocol::kListPagePath),
                   ScriptedReply::Respond(Reply::Json({{"success", false}, {"message", "busy"}})));
    screen->ToggleLink(1004, dara, "Dara");
    ASSERT_TRUE(SettleAll());
    EXPECT_EQ(TakeMessage(), c.message);
    EXPECT_TRUE(dara->linkButton->IsInteractable());
  }
  EXPECT_FALSE(dara->linked);
}

TEST_F(PlayerListScreenTest, StateProfileChatAndPaneActions) {
  tessivane::core::FeedService* feed = AddFeedService();
  player->Frame();

  Click(RowOf(1003)->stateButton);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(FormsTo(Text(protocol::kListTogglePath)),
            std::vector<sandbox::Fields>{SessionAnd({{Text(protocol::kToggleIdField), "1003"}})});
  ASSERT_NE(RowOf(1003), nullptr);
  EXPECT_TRUE(RowOf(1003)->active);
  EXPECT_EQ(RowOf(1003)->tintedGraphics[0]->color(), PlayerRowView::activeColour);

  Click(RowOf(1002)->profileButton);
  ASSERT_TRUE(SettleAll());
  ASSERT_EQ(screen->detailParent->childCount(), 1);
  auto* profile = screen->detailParent->GetChild(0)->GetComponent<tessivane::lists::PlayerProfileView>();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->nameLabel->text(), "bram");
  Click(RowOf(1004)->profileButton);
  player->Frame();
  ASSERT_TRUE(SettleAll());
  ASSERT_EQ(screen->detailParent->childCount(), 1) << "a new profile replaces the old";
  EXPECT_EQ(screen->detailParent->GetChild(0)->GetComponent<tessivane::lists::PlayerProfileView>()->userId, 1004);

  Click(screen->paneTabButton);
  player->Frame();
  ASSERT_EQ(screen->detailParent->childCount(), 1);
  EXPECT_EQ(screen->detailParent->GetChild(0)->GetComponent<tessivane::lists::PlayerProfileView>(), nullptr);
  EXPECT_FALSE(Shown(screen->paneTabButton));
  EXPECT_TRUE(Shown(screen->playersTabButton));
  EXPECT_EQ(screen->mode, 0) << "the pane keeps the mode";

  Click(RowOf(1002)->chatButton);
  EXPECT_TRUE(feed->HasRow(1002));
  ASSERT_TRUE(SettleAll());
}

TEST_F(PlayerListScreenTest, DisableUnwiresAndEnableWiresOnce) {
  const std::vector<Ref<engine::Button>> buttons = {screen->playersTabButton, screen->paneTabButton,
                                                    screen->leaveButton,      screen->requestsTabButton,
                                                    screen->nextPageButton,   screen->previousPageButton,
                                                    screen->pictureButton,    screen->confirmButton,
                                                    screen->cancelButton,     screen->closeButton};
  screen->gameObject()->SetActive(false);
  EXPECT_EQ(lists->PageChanged.Count(), 0);
  for (const auto& button : buttons) EXPECT_EQ(button->onClick.GetListenerCount(), 0) << button->gameObject()->name;
  EXPECT_EQ(screen->searchField->onValueChanged.GetListenerCount(), 0);
  EXPECT_EQ(Rows<PlayerRowView>().size(), 3u) << "rows are left as they are";

  screen->gameObject()->SetActive(true);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(lists->PageChanged.Count(), 1);
  for (const auto& button : buttons) EXPECT_EQ(button->onClick.GetListenerCount(), 1) << button->gameObject()->name;
  EXPECT_EQ(screen->searchField->onValueChanged.GetListenerCount(), 1);
  EXPECT_EQ(PageForms().size(), 2u) << "page 1 again on enable";
}

TEST_F(PlayerListScreenTest, CloseButtonClosesThroughThePopupHost) {
  // Rows placed outside the screen outlive it; their buttons then do nothing.
  screen->rowParent = engine::GameObject::Create("OutsideRows")->transform();
  lists->FetchPage(1, nullptr, "");
  ASSERT_TRUE(SettleAll());
  Ref<PlayerRowView> outside(RowOf(1004));
  ASSERT_TRUE(outside);
  Ref<PlayerListScreen> alive(screen);
  Click(screen->closeButton);
  player->Frame();
  EXPECT_FALSE(alive);
  EXPECT_FALSE(popups.host->IsOpen());
  EXPECT_EQ(lists->PageChanged.Count(), 0) << "a closed screen hears no more pages";
  ASSERT_TRUE(outside);
  server->ClearRequests();
  for (const auto& button : {outside->removeButton, outside->profileButton, outside->linkButton,
                             outside->chatButton, outside->stateButton})
    Click(button);
  ASSERT_TRUE(SettleAll());
  EXPECT_TRUE(server->Requests().empty());
}

class PictureUploadTest : public PlayerListScreenTest {
 protected:
  std::string WriteFile(const std::string& relative, std::size_t size, bool png = true) {
    const std::filesystem::path path = dataRoot / relative;
    std::filesystem::create_directories(path.parent_path());
    std::string bytes = png ? std::string("\x89PNG\r\n\x1a\n", 8) : std::string("GIF89a");
    bytes.resize(size, 'x');
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  std::size_t OwnPictureDownloads() const {
    std::size_t count = 0;
    for (const sandbox::Request& request : server->RequestsTo(Text(protocol::kPictureRoute)))
      for (const auto& [key, value] : request.query)
        if (key == protocol::kPictureUserQuery && value == "1001") ++count;
    return count;
  }
  // Opens the picker and chooses `path` (none: cancels).
  void Pick(std::optional<std::string> path) {
    Click(screen->pictureButton);
    ASSERT_TRUE(FileDialog::IsOpen());
    if (path) {
      ASSERT_TRUE(FileDialog::Choose(*path));
    } else {
      FileDialog::Cancel();
    }
    player->Frame();
    ASSERT_TRUE(SettleAll());
  }
};

TEST_F(PictureUploadTest, PickerOffersOnlyThePictureFilter) {
  FileDialog::SetFilters({{"Everything", {"txt"}}});
  Click(screen->pictureButton);
  ASSERT_EQ(FileDialog::Filters().size(), 1u);
  EXPECT_EQ(FileDialog::Filters()[0].extensions, (std::vector<std::string>{"png", "jpg", "jpeg"}));
  EXPECT_EQ(FileDialog::DefaultFilterIndex(), 0);
  EXPECT_FALSE(FileDialog::Request().pickFolders);
  EXPECT_FALSE(FileDialog::Request().allowMultipleSelection);
  EXPECT_EQ(FileDialog::Request().title, lists_text::kPictureDialogTitle);
  EXPECT_FALSE(FileDialog::Choose(WriteFile("notes.txt", 10)));
  FileDialog::Cancel();
  player->Frame();
  ASSERT_TRUE(SettleAll());
  EXPECT_TRUE(server->RequestsTo(Text(protocol::kPictureUploadPath)).empty());
  EXPECT_EQ(TakeMessage(), "") << "a cancelled dialog says nothing";
}

TEST_F(PictureUploadTest, SizeLimitIsInclusiveAndTheFileGoesWithItsBareName) {
  const std::size_t downloadsBefore = OwnPictureDownloads();
  Pick(WriteFile("too/big.png", 262145));
  EXPECT_EQ(TakeMessage(), lists_text::kPictureTooLargeText);
  EXPECT_TRUE(server->RequestsTo(Text(protocol::kPictureUploadPath)).empty());

  Pick(WriteFile("deep/folder/face.png", 262144));
  const std::vector<sandbox::Request> uploads = server->RequestsTo(Text(protocol::kPictureUploadPath));
  ASSERT_EQ(uploads.size(), 1u);
  ASSERT_EQ(uploads[0].sections.size(), 2u);
  EXPECT_EQ(uploads[0].sections[0].name, protocol::kSessionField);
  EXPECT_EQ(uploads[0].sections[0].data, testing_support::kFixtureSession);
  EXPECT_EQ(uploads[0].sections[1].name, protocol::kPictureFileField);
  EXPECT_EQ(uploads[0].sections[1].fileName, "face.png");
  EXPECT_EQ(uploads[0].sections[1].data.size(), 262144u);
  EXPECT_EQ(TakeMessage(), lists_text::kPictureSavedText);
  EXPECT_EQ(OwnPictureDownloads(), downloadsBefore + 1) << "the new picture comes from the server, not the cache";
}

TEST_F(PictureUploadTest, RefusedOrUnreadableFilesKeepTheOldPicture) {
  const std::size_t downloadsBefore = OwnPictureDownloads();
  Pick(WriteFile("face.jpg", 100, false));
  EXPECT_EQ(TakeMessage(), "Picture upload: The file is not a PNG picture.");
  EXPECT_EQ(OwnPictureDownloads(), downloadsBefore);

  // A JPEG is one of the formats the server takes.
  std::string jpeg = WriteFile("photo.jpeg", 0, false);
  std::ofstream(jpeg, std::ios::binary) << std::string("\xFF\xD8\xFF\xE0", 4) << std::string(60, 'j');
  Pick(jpeg);
  EXPECT_EQ(TakeMessage(), lists_text::kPictureSavedText);

  const int errorsBefore = Errors();
  screen->UploadPicture((dataRoot / "missing.png").string());
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(Errors(), errorsBefore + 1);
  log.Clear();
  EXPECT_EQ(TakeMessage(), "");
  EXPECT_EQ(server->RequestsTo(Text(protocol::kPictureUploadPath)).size(), 2u);
}

}  // namespace
