// The player search panel against the loopback game server, signed in as the fixture player 1001: the
// typed id, the action each relation code gives, send and accept with their failures, and a panel
// closed while its requests run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/lists/PlayerSearchPanelPrefab.h"
#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "sandbox/Sandbox.h"
#include "sandbox/core/ListEndpoints.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/services/ListDataService.h"
#include "tessivane/core/services/ListProtocol.h"
#include "tessivane/core/services/PictureProtocol.h"
#include "tessivane/core/services/RemoteImageLoader.h"
#include "tessivane/screens/lists/PlayerSearchPanel.h"
#include "tessivane/screens/lists/PlayerSearchProtocol.h"
#include "tessivane/screens/lists/PlayerSearchTexts.h"
#include "tests/support/CoreSocialFixture.h"

namespace {

using sandbox::Reply;
using sandbox::ScriptedReply;
using tessivane::core::AppOverlay;
using tessivane::lists::PlayerSearchPanel;
namespace core_protocol = tessivane::core::protocol;
namespace lists = tessivane::lists;

// The protocol and text constants are passed around as views, and std::string has no implicit
// conversion from std::string_view, so this makes the owned copy wherever a std::string is
// expected.
std::string Text(std::string_view text) { return std::string(text); }

// A lookup reply as the server writes it, in the members' own names.
Reply LookupJson(int id, const std::string& accountName, const std::string& displayName,
                 const std::string& relation) {
  // The arguments are pasted in unescaped, so a quote or backslash in a name would make the parse
  // throw. The list holds exactly one player, and the level is fixed at 3 because no test here
  // looks at it.
  return Reply::Json(nlohmann::json::parse(R"({"success": true, "message": "", "players": [{"id": )" +
                                           std::to_string(id) + R"(, "accountName": ")" + accountName +
                                           R"(", "displayName": ")" + displayName +
                                           R"(", "level": 3, "relation": ")" + relation + R"("}]})"));
}

// A reply that arrives intact but reports failure, as opposed to a dropped connection. An empty
// message makes the panel fall back on its own text. The message goes in unescaped here too.
Reply Refused(const std::string& message) {
  return Reply::Json(nlohmann::json::parse(R"({"success": false, "message": ")" + message + R"("})"));
}

// Puts one panel on a canvas against the server. Tests drive it through SearchFor and PressAction,
// then compare what the panel shows with the requests the server recorded.
class PlayerSearchTest : public testing_support::CoreSocialTest {
 protected:
  // The list service and the picture loader are created before the panel that relies on them. The
  // frame runs before the requests are cleared, so anything sent during startup stays out of the
  // counts the tests make.
  void SetUp() override {
    CoreSocialTest::SetUp();
    AddListService();
    engine::GameObject::Create("Pictures")->AddComponent<tessivane::core::RemoteImageLoader>();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    panel = engine::Instantiate<PlayerSearchPanel>(engine::Prefab(Text(content::lists::kPlayerSearchPanelPrefab)),
                                                   canvas->transform());
    ASSERT_NE(panel, nullptr);
    player->Frame();
    server->ClearRequests();
  }

  // Types the text and presses Search, then lets every request end.
  void SearchFor(const std::string& text) {
    // The click event is invoked directly, so neither visibility nor interactability of the button
    // is tested here. A failed ASSERT returns from this helper only, which is also why it has to
    // return void.
    panel->idInput->SetText(text);
    panel->searchButton->onClick.Invoke();
    ASSERT_TRUE(SettleAll());
  }
  // Presses whatever action the last lookup attached. As the event is invoked directly, even a
  // hidden or disabled button would run its listeners, so tests check those states separately.
  void PressAction() {
    panel->actionButton->onClick.Invoke();
    ASSERT_TRUE(SettleAll());
  }
  // Gives the popup text only while the popup is active. An empty result therefore means that no
  // popup was made yet, that it was hidden, or that its text is empty.
  std::string Message() const {
    const auto& overlay = AppOverlay::Instance;
    return overlay->messageInstance && overlay->messageInstance->activeSelf() ? overlay->messageText->text() : "";
  }
  // Hides the popup without touching its text, which is enough because Message ignores an inactive
  // popup. Without it, a text left by one case could satisfy the check of the next.
  void ClearMessage() {
    if (AppOverlay::Instance->messageInstance) AppOverlay::Instance->messageInstance->SetActive(false);
  }
  // Reads the part's own flag and not its parents', so a part counts as shown even when something
  // above it is inactive.
  bool Shown(const engine::Component* part) const { return part->gameObject()->activeSelf(); }
  // The picture's visibility is read from its parent object, since that is the object expected to
  // be switched on and off with the result.
  bool PictureShown() const { return panel->picture->transform()->parent()->gameObject()->activeSelf(); }
  // The action button carries its text in three labels that must agree, so they are compared
  // together against Three.
  std::vector<std::string> ActionTexts() const {
    return {panel->actionText1->text(), panel->actionText2->text(), panel->actionText3->text()};
  }
  std::vector<std::string> Three(std::string_view text) const { return {Text(text), Text(text), Text(text)}; }
  // Adds the fixture's session to the expected fields, so every form comparison also proves that
  // the request went out under the signed-in player's session.
  sandbox::Fields SessionAnd(sandbox::Fields fields) const {
    fields.insert(fields.begin(), {Text(core_protocol::kSessionField), Text(testing_support::kFixtureSession)});
    return fields;
  }

  // Not cleared when the panel is destroyed. After a close and the next frame it must not be used;
  // a Ref has to be taken beforehand to observe the destruction.
  PlayerSearchPanel* panel = nullptr;
};

TEST_F(PlayerSearchTest, StartsWithOnlyTheFieldAndItsButtons) {
  EXPECT_FALSE(PictureShown());
  EXPECT_FALSE(Shown(panel->nameLabel.get()));
  EXPECT_FALSE(Shown(panel->actionButton.get()));
  EXPECT_FALSE(Shown(panel->pendingMark.get()));
  EXPECT_TRUE(Shown(panel->idInput.get()));
  EXPECT_TRUE(Shown(panel->searchButton.get()));
  EXPECT_TRUE(Shown(panel->closeButton.get()));
}

// The typed text is trimmed and read as a number, and the number is written out again for the
// form: "+42" is sent as "42". Refused text must cause no request at all, only the popup.
TEST_F(PlayerSearchTest, OnlyAPositive32BitIdIsLookedUp) {
  struct Case {
    const char* typed;
    const char* sent;  // nullptr: refused before sending
  };
  // The limits are exact: 2147483647, the largest signed 32-bit value, is sent, while 2147483648
  // is refused. The twenty nines do not fit in 64 bits either, so an overflow while parsing has to
  // be refused and must not wrap round to some valid id.
  for (const Case& c : {Case{" 42 ", "42"}, Case{"+42", "42"}, Case{"\t1101", "1101"},
                        Case{"2147483647", "2147483647"}, Case{"0", nullptr}, Case{"-5", nullptr},
                        Case{"4x", nullptr}, Case{"", nullptr}, Case{"   ", nullptr}, Case{"+-4", nullptr},
                        Case{"4 2", nullptr}, Case{"2147483648", nullptr}, Case{"99999999999999999999", nullptr}}) {
    SCOPED_TRACE(c.typed);
    server->ClearRequests();
    ClearMessage();
    SearchFor(c.typed);
    if (c.sent == nullptr) {
      EXPECT_EQ(server->RequestCount(), 0u);
      EXPECT_EQ(Message(), lists::kSearchInvalidIdText);
    } else {
      EXPECT_EQ(FormsTo(core_protocol::kListNumberLookupPath),
                std::vector<sandbox::Fields>{SessionAnd({{Text(core_protocol::kNumberField), c.sent}})});
      // The server may or may not know the id, so a lookup may still end in another popup. Only
      // the text for an invalid id is ruled out.
      EXPECT_NE(Message(), lists::kSearchInvalidIdText);
    }
  }
}

// The same panel goes through all cases in turn, so each search must also undo what the previous
// relation left on the button and the pending mark.
TEST_F(PlayerSearchTest, TheRelationCodeChoosesTheAction) {
  struct Case {
    const char* id;
    const char* name;
    bool buttonShown;
    std::string_view text;  // when shown
    bool interactable;
    int listeners;
  };
  // From 1001's side: 1101 unrelated, 1006 asked 1001, 1001 asked 1007, 1002 listed; 1102 has no
  // display name.
  for (const Case& c :
       {Case{"1101", "Ivo", true, lists::kSearchSendText, true, 1},
        Case{"1102", "juno", true, lists::kSearchSendText, true, 1},
        Case{"1006", "Fenn", true, lists::kSearchAcceptText, true, 1}, Case{"1007", "Gil", false, "", false, 0},
        Case{"1002", "Bram", true, lists::kSearchRelatedText, false, 0}}) {
    SCOPED_TRACE(c.id);
    SearchFor(c.id);
    EXPECT_TRUE(PictureShown());
    EXPECT_TRUE(Shown(panel->nameLabel.get()));
    // For 1102 the expected name is "juno", the account name, which stands in when the display
    // name is missing.
    EXPECT_EQ(panel->nameLabel->text(), c.name);
    ASSERT_TRUE(panel->found);
    EXPECT_EQ(panel->found->id, std::stoi(c.id));
    EXPECT_EQ(Shown(panel->actionButton.get()), c.buttonShown);
    EXPECT_EQ(Shown(panel->pendingMark.get()), !c.buttonShown);
    // While the pending mark replaces the button, its text and interactability don't matter and
    // are not checked.
    if (c.buttonShown) {
      EXPECT_EQ(ActionTexts(), Three(c.text));
      EXPECT_EQ(panel->actionButton->IsInteractable(), c.interactable);
    }
    // Exactly one listener, even after 1101, 1102 and 1006 in a row, shows that each search
    // replaces the old listener. A leftover one would make the count 2 and a press would act for
    // an earlier player too.
    EXPECT_EQ(panel->actionButton->onClick.GetListenerCount(), c.listeners);
  }
  // SearchFor doesn't clear the recorded requests, so this total covers all five cases.
  EXPECT_EQ(server->RequestsTo(core_protocol::kPictureRoute).size(), 5u) << "one picture per player found";
  EXPECT_EQ(Errors(), 0);
}

TEST_F(PlayerSearchTest, AnUnknownRelationLeavesTheButtonAsItWasWithoutAListener) {
  // Puts the button into a recognisable state first: related text, not interactable. The unknown
  // code must then leave exactly that state in place while the name changes.
  SearchFor("1002");
  ASSERT_EQ(ActionTexts(), Three(lists::kSearchRelatedText));
  // The last argument limits the script to one call; later lookups would get the server's own
  // answer again.
  server->Script("POST", Text(core_protocol::kListNumberLookupPath),
                 ScriptedReply::Respond(LookupJson(1001, "orla", "Orla", "self")), 1);
  SearchFor("1001");
  EXPECT_EQ(panel->nameLabel->text(), "Orla");
  EXPECT_TRUE(Shown(panel->actionButton.get()));
  EXPECT_EQ(ActionTexts(), Three(lists::kSearchRelatedText));
  EXPECT_FALSE(panel->actionButton->IsInteractable());
  EXPECT_EQ(panel->actionButton->onClick.GetListenerCount(), 0);
}

TEST_F(PlayerSearchTest, AFailedLookupHidesTheResultAndKeepsTheLastPlayer) {
  struct Case {
    const char* label;
    ScriptedReply script;
    std::string_view message;
  };
  const Case cases[] = {
      {"refused with a message", ScriptedReply::Respond(Refused("Nobody by that number")), "Nobody by that number"},
      {"refused without one", ScriptedReply::Respond(Refused("")), lists::kSearchNotFoundText},
      {"no players",
       ScriptedReply::Respond(
           Reply::Json(nlohmann::json::parse(R"({"success": true, "message": "", "players": []})"))),
       lists::kSearchNotFoundText},
      {"connection lost", ScriptedReply::DropConnection(), lists::kSearchNotFoundText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts from a successful search, so there is a visible result to hide and a known
    // player in found.
    SearchFor("1006");
    ASSERT_TRUE(Shown(panel->actionButton.get()));
    // Every call: a dropped connection is tried again.
    server->Script("POST", Text(core_protocol::kListNumberLookupPath), c.script);
    SearchFor("1101");
    // The script applies to every call until cleared, so without this the next round's search for
    // 1006 would fail as well.
    server->ClearScripts();
    EXPECT_EQ(Message(), c.message);
    EXPECT_FALSE(PictureShown());
    EXPECT_FALSE(Shown(panel->nameLabel.get()));
    EXPECT_FALSE(Shown(panel->actionButton.get()));
    EXPECT_FALSE(Shown(panel->pendingMark.get()));
    // Hiding the result does not reset found: it still names 1006, although the field keeps the id
    // 1101 that failed.
    ASSERT_TRUE(panel->found);
    EXPECT_EQ(panel->found->id, 1006);
    EXPECT_EQ(panel->idInput->text(), "1101");
  }
}

TEST_F(PlayerSearchTest, SendingARequestShowsThePendingMarkAndTheServerKeepsIt) {
  SearchFor("1101");
  // Drops the lookup made by the search, leaving only what the press itself causes: the send,
  // followed by the page reload.
  server->ClearRequests();
  PressAction();
  EXPECT_EQ(FormsTo(lists::protocol::kSearchSendRequestPath),
            std::vector<sandbox::Fields>{SessionAnd({{Text(lists::protocol::kSearchUserIdField), "1101"}})});
  EXPECT_EQ(Paths().back(), core_protocol::kListPagePath) << "the service reloads its first page";
  EXPECT_EQ(Message(), "Request sent to Ivo.");
  EXPECT_FALSE(Shown(panel->actionButton.get()));
  EXPECT_TRUE(Shown(panel->pendingMark.get()));

  // The mark above could come from the panel alone. A fresh lookup shows that the server stored
  // the request.
  SearchFor("1101");
  EXPECT_FALSE(Shown(panel->actionButton.get())) << "the server now reports the request as pending";
  EXPECT_TRUE(Shown(panel->pendingMark.get()));
  EXPECT_EQ(Errors(), 0);
}

TEST_F(PlayerSearchTest, AFailedSendLeavesTheButtonToTryAgain) {
  struct Case {
    const char* label;
    ScriptedReply script;
    std::string_view message;
  };
  const Case cases[] = {
      {"refused", ScriptedReply::Respond(Refused("Try later")), "Try later"},
      {"refused silently", ScriptedReply::Respond(Refused("")), lists::kSearchSendFailedText},
      {"connection lost", ScriptedReply::DropConnection(), lists::kSearchSendFailedText},
  };
  // One search serves all the failures below. Each later press uses the same button and listener,
  // so a failure that removed either would break the next round.
  SearchFor("1101");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    server->Script("POST", Text(lists::protocol::kSearchSendRequestPath), c.script);
    PressAction();
    server->ClearScripts();
    EXPECT_EQ(Message(), c.message);
    EXPECT_TRUE(Shown(panel->actionButton.get()));
    EXPECT_FALSE(Shown(panel->pendingMark.get()));
    EXPECT_EQ(ActionTexts(), Three(lists::kSearchSendText));
  }
  // With no script left, the send succeeds. A single recorded request shows that the failed
  // attempts did not add further listeners.
  server->ClearRequests();
  PressAction();
  EXPECT_EQ(server->RequestsTo(lists::protocol::kSearchSendRequestPath).size(), 1u);
  EXPECT_TRUE(Shown(panel->pendingMark.get()));
}

TEST_F(PlayerSearchTest, AcceptUsesTheLoadedPageOrReloadsItFirst) {
  // A copy taken before anything is accepted. Accepting changes the server's lists, so each round
  // puts this copy back to make 1006's request available again.
  const nlohmann::json fixtureLists = *server->Document(sandbox::kCoreLists);
  for (bool pageLoaded : {true, false}) {
    SCOPED_TRACE(pageLoaded ? "page loaded" : "no page yet");
    server->SetDocument(sandbox::kCoreLists, fixtureLists);
    tessivane::core::ListDataService::Instance->CurrentPage.reset();
    if (pageLoaded) {
      tessivane::core::ListDataService::Instance->FetchPage(1, nullptr, "");
      ASSERT_TRUE(SettleAll());
    }
    SearchFor("1006");
    server->ClearRequests();
    PressAction();
    std::vector<std::string> expected = {Text(core_protocol::kListChoicePath), Text(core_protocol::kListPagePath)};
    // The choice needs an entry that only a page holds. With a page the order is choice, then
    // reload; without one, a page load comes first, giving page, choice, page.
    if (!pageLoaded) expected.insert(expected.begin(), Text(core_protocol::kListPagePath));
    EXPECT_EQ(Paths(), expected);
    // The form names the entry, 1, and not the player id 1006, which is why the lookup result
    // alone is not enough to accept.
    EXPECT_EQ(FormsTo(core_protocol::kListChoicePath),
              std::vector<sandbox::Fields>{
                  SessionAnd({{Text(core_protocol::kEntryIdField), "1"},
                              {Text(core_protocol::kChoiceField), Text(core_protocol::kAcceptText)}})});
    EXPECT_EQ(Message(), "Fenn is now on your list.");
    EXPECT_TRUE(Shown(panel->actionButton.get()));
    EXPECT_EQ(ActionTexts(), Three(lists::kSearchRelatedText));
    EXPECT_FALSE(panel->actionButton->IsInteractable());
  }
}

TEST_F(PlayerSearchTest, AcceptWithoutTheRequestAnywhereSendsNothing) {
  // The lookup says 1101 asked us, but no page holds such a request.
  server->Script("POST", Text(core_protocol::kListNumberLookupPath),
                 ScriptedReply::Respond(
                     LookupJson(1101, "ivo", "Ivo", Text(lists::protocol::kSearchRelationIncoming))),
                 1);
  SearchFor("1101");
  ASSERT_EQ(ActionTexts(), Three(lists::kSearchAcceptText));
  server->ClearRequests();
  PressAction();
  // One page load to look for the request, and no choice sent after it. The accept button stays as
  // it was.
  EXPECT_EQ(Paths(), std::vector<std::string>{Text(core_protocol::kListPagePath)});
  EXPECT_EQ(Message(), lists::kSearchRequestNotFoundText);
  EXPECT_EQ(ActionTexts(), Three(lists::kSearchAcceptText));
}

TEST_F(PlayerSearchTest, AFailedAcceptKeepsTheAcceptButton) {
  SearchFor("1006");
  server->Script("POST", Text(core_protocol::kListChoicePath), ScriptedReply::Respond(Refused("Too late")), 1);
  PressAction();
  server->ClearScripts();
  EXPECT_EQ(Message(), "Too late");
  EXPECT_EQ(ActionTexts(), Three(lists::kSearchAcceptText));
  EXPECT_TRUE(panel->actionButton->IsInteractable());
  // Unlimited this time, because a dropped connection is retried and the retry would otherwise
  // succeed. The press needs no new search, since the refusal above kept the button working.
  server->Script("POST", Text(core_protocol::kListChoicePath), ScriptedReply::DropConnection());
  PressAction();
  EXPECT_EQ(Message(), lists::kSearchAcceptFailedText);
  EXPECT_EQ(ActionTexts(), Three(lists::kSearchAcceptText));
}

TEST_F(PlayerSearchTest, TwoLookupsInFlightAreShownInTheOrderTheyArrive) {
  // Holds back the body of the first lookup's reply until ReleasePaused. The limit of one call
  // lets the second lookup through.
  server->Script("POST", Text(core_protocol::kListNumberLookupPath), ScriptedReply::PauseBodyAfter(0), 1);
  panel->idInput->SetText("1006");
  panel->searchButton->onClick.Invoke();
  // Waits until the server has received the lookup of 1006, so that the pause is spent on it and
  // not on the lookup of 1101.
  ASSERT_TRUE(RunUntil([this] { return server->RequestsTo(core_protocol::kListNumberLookupPath).size() == 1; }));
  panel->idInput->SetText("1101");
  panel->searchButton->onClick.Invoke();
  ASSERT_TRUE(RunUntil([this] { return panel->nameLabel->text() == "Ivo"; }));
  server->ReleasePaused();
  ASSERT_TRUE(SettleAll());
  // 1006 was asked for first but its reply ends last, so it replaces Ivo. The panel does not match
  // replies to the latest search.
  EXPECT_EQ(panel->nameLabel->text(), "Fenn") << "the later reply wins";
  EXPECT_EQ(ActionTexts(), Three(lists::kSearchAcceptText));
}

TEST_F(PlayerSearchTest, ClosingDestroysThePanelAndLateRepliesOnlyShowTheirPopup) {
  SearchFor("1101");
  panel->actionButton->onClick.Invoke();  // the send is in flight
  panel->idInput->SetText("1006");
  panel->searchButton->onClick.Invoke();  // and a lookup
  // Taken while the panel is alive, as this reference turns false once the object is destroyed,
  // which the raw panel pointer can't show.
  engine::Ref<engine::GameObject> object = panel->gameObject();
  panel->closeButton->onClick.Invoke();
  // The object still exists until the frame below has run, so this is the last place where panel
  // may be read.
  EXPECT_FALSE(panel->nameLabel->gameObject()->activeSelf()) << "the result is hidden first";
  player->Frame();
  EXPECT_FALSE(object);
  ASSERT_TRUE(SettleAll());
  // The send reports its result although the panel is gone, and the late lookup of 1006 adds no
  // popup of its own to replace it.
  EXPECT_EQ(Message(), "Request sent to Ivo.");
  EXPECT_EQ(Errors(), 0);
}

// Closing comes right after the press, while the accept is still waiting for its page. The whole
// chain of page, choice and reload must finish without the panel, including the popup with the
// player's name.
TEST_F(PlayerSearchTest, AnAcceptThatWaitsForThePageStillGoesOutAfterClosing) {
  SearchFor("1006");
  server->ClearRequests();
  panel->actionButton->onClick.Invoke();  // no page kept yet: page 1 is reloaded first
  panel->closeButton->onClick.Invoke();
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(Paths(),
            (std::vector<std::string>{Text(core_protocol::kListPagePath), Text(core_protocol::kListChoicePath),
                                      Text(core_protocol::kListPagePath)}));
  EXPECT_EQ(Message(), "Fenn is now on your list.");
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
