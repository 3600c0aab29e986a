// The player row, the request row and the profile view, built from their prefabs, against the
// loopback game server where they ask it something.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "sandbox/Sandbox.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/services/FeedService.h"
#include "tessivane/core/services/ListProtocol.h"
#include "tessivane/screens/lists/PlayerListScreenTexts.h"
#include "tessivane/screens/lists/PlayerProfileView.h"
#include "tessivane/screens/lists/PlayerRowView.h"
#include "tessivane/screens/lists/RequestRowView.h"
#include "tests/game/lists/PlayerListFixture.h"

namespace {

using engine::Color;
using engine::Prefab;
using engine::Ref;
using sandbox::Reply;
using sandbox::ScriptedReply;
using tessivane::lists::PlayerProfileView;
using tessivane::lists::PlayerRowView;
using tessivane::lists::RequestRowView;
namespace protocol = tessivane::core::protocol;

// Views are built from their prefabs under the popup host's parent, and a row set up by SetUpRow
// reports its clicks by adding a name to heard. Time passes only when a test asks for it:
// player->Frame() advances the engine and SettleAll() lets outstanding work finish, so checks
// placed before either of them see the state a view has straight after its call.
class RowViewsTest : public testing_support::PlayerListTest {
 protected:
  template <class View>
  View* Make(std::string_view prefab) {
    engine::GameObject* object = engine::Instantiate(Prefab(std::string(prefab)), popups.host->popupParent.get());
    // Null covers both cases: nothing was instantiated, or the object has no View component.
    return object != nullptr ? object->GetComponent<View>() : nullptr;
  }
  // A row set up with actions that record their names.
  PlayerRowView* SetUpRow(bool linked, bool active, const std::string& badge = "badge_gold") {
    // The argument order differs between the two functions: this helper takes linked before
    // active, while Setup takes active before linked. SetUpRow(true, false) therefore gives a
    // linked, inactive row.
    PlayerRowView* row = Make<PlayerRowView>(content::lists::kPlayerRowPrefab);
    EXPECT_NE(row, nullptr);
    row->Setup(
        1002, "Bram", 9, true, active, linked, badge, [this] { heard.push_back("remove"); },
        [this] { heard.push_back("profile"); }, [this] { heard.push_back("link"); },
        [this] { heard.push_back("chat"); }, [this] { heard.push_back("state"); });
    return row;
  }
  // Holds the names in the order the actions ran, so one comparison shows which actions ran, in
  // what order and how often.
  std::vector<std::string> heard;
};

TEST_F(RowViewsTest, PlayerRowShowsThePlayerAndRoutesItsFiveButtons) {
  // Added before the row is built, so that the row has a service to subscribe to; the subscription
  // count at the end of the test is read from it.
  tessivane::core::FeedService* feed = AddFeedService();
  player->Frame();
  PlayerRowView* row = SetUpRow(false, true);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->nameLabel->text(), "Bram");
  EXPECT_EQ(row->levelLabel->text(), "9");
  EXPECT_TRUE(row->markedObject->activeSelf());
  EXPECT_EQ(row->badgeImage->sprite().get(), sprites["badge_gold"]);
  EXPECT_EQ(row->picture->sprite().get(), placeholder) << "the placeholder shows at once";
  // The buttons are clicked in the order of the expected list, so two actions wired the wrong way
  // round show up as swapped names.
  for (const auto& button :
       {row->removeButton, row->profileButton, row->linkButton, row->chatButton, row->stateButton})
    Click(button);
  EXPECT_EQ(heard, (std::vector<std::string>{"remove", "profile", "link", "chat", "state"}));

  // A second Setup replaces the actions rather than adding to them.
  heard.clear();
  // Only the remove action is given and the other four are null. The click on chat must then do
  // nothing: neither the old "chat" action nor a call through an empty one.
  row->Setup(
      1002, "Bram", 9, false, true, false, "", [this] { heard.push_back("second remove"); }, nullptr, nullptr,
      nullptr, nullptr);
  Click(row->removeButton);
  Click(row->chatButton);
  EXPECT_EQ(heard, std::vector<std::string>{"second remove"});
  EXPECT_FALSE(row->markedObject->activeSelf());
  EXPECT_EQ(feed->UnreadChanged.Count(), 1) << "one subscription however often Setup runs";
  // Lets the loads started by the row finish before the test ends.
  ASSERT_TRUE(SettleAll());
}

TEST_F(RowViewsTest, PlayerRowLinkedStateTintAndBadge) {
  // Linked and inactive, the opposite of the row in the previous test, so the hidden link button
  // and the dark tint are both in view from the start.
  PlayerRowView* row = SetUpRow(true, false);
  EXPECT_FALSE(row->linkButton->gameObject()->activeSelf());
  EXPECT_TRUE(row->linkedMarker->activeSelf());
  for (const auto& graphic : row->tintedGraphics)
    EXPECT_EQ(graphic->color(), Color(engine::Color32(51, 40, 40, 255)));

  // The setters are called without a new Setup, so each has to bring its own part of the row up to
  // date. Link button and linked marker are opposites: one is shown exactly when the other is
  // hidden.
  row->SetLinked(false);
  row->SetActiveState(true);
  EXPECT_TRUE(row->linkButton->gameObject()->activeSelf());
  EXPECT_FALSE(row->linkedMarker->activeSelf());
  for (const auto& graphic : row->tintedGraphics) EXPECT_EQ(graphic->color(), Color::white());
  // Disabling is separate from hiding: SetLinked(true) takes the button away, while this call only
  // stops it from reacting.
  row->SetLinkInteractable(false);
  EXPECT_FALSE(row->linkButton->IsInteractable());

  // The row came with badge_gold, so an empty key must actively put the default sprite in its
  // place.
  row->SetBadge("");
  EXPECT_EQ(row->badgeImage->sprite().get(), sprites["default badge"]);
  // Runs after the empty key has put the default sprite there, so the image being kept is the
  // default and not badge_gold.
  row->SetBadge("badge_unknown");
  EXPECT_EQ(row->badgeImage->sprite().get(), sprites["default badge"]) << "a key without a sprite keeps the image";
  ASSERT_TRUE(SettleAll());
}

TEST_F(RowViewsTest, PlayerRowFollowsUnreadCountsUntilDestroyed) {
  tessivane::core::FeedService* feed = AddFeedService();
  player->Frame();
  PlayerRowView* row = SetUpRow(false, true);
  // Checked before UnreadChanged has been raised by the test, so the badge has to start out hidden
  // rather than wait for a first event.
  EXPECT_FALSE(row->unreadBadge->activeSelf()) << "no unread messages";
  struct Case {
    int32_t count;
    bool shown;
    std::string text;
  };
  // All cases run on the same row, so each starts from the state the previous one left. 99 is the
  // last count written out and 100 the first cut to "99+"; going from 100 to 1 shows that the plus
  // sign goes away again, and the closing 0 hides a badge that was showing.
  for (const Case& c : {Case{99, true, "99"}, Case{100, true, "99+"}, Case{1, true, "1"}, Case{250, true, "99+"},
                        Case{0, false, ""}}) {
    SCOPED_TRACE(c.count);
    // The event hands over the whole table of counts, keyed by player id, and the row must pick
    // out its own entry, 1002.
    feed->unreadCounts[1002] = c.count;
    feed->unreadCounts[1003] = 7;  // another player's count is not this row's
    feed->UnreadChanged.Invoke(feed->unreadCounts);
    EXPECT_EQ(row->unreadBadge->activeSelf(), c.shown);
    // A hidden badge makes no promise about its label, so the text is compared only while the
    // badge is shown.
    if (c.shown) {
      EXPECT_EQ(row->unreadLabel->text(), c.text);
    }
  }
  engine::Object::Destroy(row->gameObject());
  // Destroy takes effect with the frame, not at the call, so the subscription count is read only
  // after it.
  player->Frame();
  EXPECT_EQ(feed->UnreadChanged.Count(), 0);
  feed->unreadCounts[1002] = 5;
  // Raised with a fresh count for the destroyed row's player: a handler left behind would now run
  // on a row that is gone.
  feed->UnreadChanged.Invoke(feed->unreadCounts);
  ASSERT_TRUE(SettleAll());
}

TEST_F(RowViewsTest, RequestRowsOfferAcceptAndDeclineOrOnlyCancel) {
  RequestRowView* row = Make<RequestRowView>(content::lists::kRequestRowPrefab);
  ASSERT_NE(row, nullptr);
  // In this form the two buttons carry one action each; both are clicked before the row is reused
  // below.
  row->ShowIncoming(
      1006, "Fenn", 5, [this] { heard.push_back("accept"); }, [this] { heard.push_back("decline"); });
  EXPECT_EQ(row->nameLabel->text(), "Fenn");
  EXPECT_EQ(row->levelLabel->text(), "5");
  EXPECT_TRUE(row->acceptButton->gameObject()->activeSelf());
  Click(row->acceptButton);
  Click(row->declineButton);

  // The same row is turned into an outgoing request. The decline button stays and takes over the
  // cancel action, so its click below must add "cancel" and not a second "decline".
  row->ShowOutgoing(1007, "Gil", 3, [this] { heard.push_back("cancel"); });
  EXPECT_EQ(row->nameLabel->text(), "Gil");
  EXPECT_FALSE(row->acceptButton->gameObject()->activeSelf());
  EXPECT_TRUE(row->declineButton->gameObject()->activeSelf());
  Click(row->declineButton);
  Click(row->acceptButton);  // hidden, and no longer the earlier request's accept
  EXPECT_EQ(heard, (std::vector<std::string>{"accept", "decline", "cancel"}));
  ASSERT_TRUE(SettleAll());
}

class ProfileViewTest : public RowViewsTest {
 protected:
  // Returns only after the reply has been handled. Tests that look at the view while the request
  // is still running call Make and Show themselves.
  PlayerProfileView* Open(int32_t id) {
    PlayerProfileView* profile = Make<PlayerProfileView>(content::lists::kPlayerProfilePrefab);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so cannot be
    // used in a function that returns one.
    EXPECT_NE(profile, nullptr);
    profile->Show(id);
    EXPECT_TRUE(SettleAll());
    return profile;
  }
};

TEST_F(ProfileViewTest, ShowsTheCardAndDressesThePreview) {
  PlayerProfileView* profile = Make<PlayerProfileView>(content::lists::kPlayerProfilePrefab);
  profile->Show(1001);
  // Nothing has been settled since Show, so this is the card before its reply: the loading text
  // stands in for the name and the level is blank.
  EXPECT_EQ(profile->nameLabel->text(), tessivane::lists::kProfileLoadingText);
  EXPECT_EQ(profile->levelLabel->text(), "");
  ASSERT_TRUE(SettleAll());
  // Comparing the whole list also proves that exactly one request was sent; the id travels as text
  // beside the session.
  EXPECT_EQ(FormsTo(Text(protocol::kListDetailPath)),
            std::vector<sandbox::Fields>{SessionAnd({{Text(protocol::kIdField), "1001"}})});

  EXPECT_EQ(profile->nameLabel->text(), "orla");
  EXPECT_EQ(profile->displayName, "orla");
  EXPECT_EQ(profile->levelLabel->text(), "7");
  EXPECT_EQ(profile->userIdLabel->text(), "1001");
  EXPECT_EQ(profile->firstIcon->sprite().get(), sprites["icon_sun"]);
  EXPECT_EQ(profile->secondIcon->sprite().get(), sprites["icon_leaf"]);
  EXPECT_EQ(profile->thirdIcon->sprite().get(), sprites["default icon"]) << "two icons: the third is the default";
  EXPECT_EQ(profile->badgeImage->sprite().get(), sprites["badge_gold"]);
  EXPECT_TRUE(profile->flagOnObject->activeSelf());
  EXPECT_FALSE(profile->flagOffObject->activeSelf());

  ASSERT_TRUE(profile->character);
  tessivane::appearance::CharacterRig& rig = *profile->character;
  EXPECT_EQ(rig.transform()->localPosition(), engine::Vector3(-300, -275, 0));
  EXPECT_EQ(rig.transform()->localScale(), engine::Vector3(100, 100, 1));
  EXPECT_EQ(rig.variantText, "north");
  // The tint is the fixture player's colour #C08040 written as bytes, with full alpha.
  EXPECT_EQ(rig.tint, Color(engine::Color32(0xC0, 0x80, 0x40, 0xFF)));
  // Lists a, d, b, c.
  EXPECT_EQ(rig.outfitKey1, "costume_linen");
  // The preview's keys do not follow the alphabetical order of the lists: d fills the second place
  // and b the third, so the aura comes before the body.
  EXPECT_EQ(rig.outfitKey2, "aura_ember");
  EXPECT_EQ(rig.outfitKey3, "body_tall");
  EXPECT_EQ(rig.outfitKey4, "companion_fox");
  // A card that loads well reports nothing to the player.
  EXPECT_EQ(TakeMessage(), "");
}

TEST_F(ProfileViewTest, ColourTextsAndEmptyListsReachThePreviewAsTheyStand) {
  // Literal replies in the record's member names.
  struct Case {
    const char* name;
    std::string colourText;
    Color tint;
  };
  // An empty text and an unreadable one end differently: empty gives white, while unreadable gives
  // black with zero alpha. The last case shows the byte order: #4080C0 becomes red 0x40, green
  // 0x80, blue 0xC0.
  for (const Case& c :
       {Case{"empty colour", "", Color::white()}, Case{"unreadable colour", "not-a-colour", Color(0, 0, 0, 0)},
        Case{"colour", "#4080C0", Color(engine::Color32(0x40, 0x80, 0xC0, 0xFF))}}) {
    SCOPED_TRACE(c.name);
    // Scripted for one request, which this case's Open uses up, so the next case starts with its
    // own reply. The empty list is written json::array() because bare braces do not make an empty
    // array in this library.
    server->Script("POST", Text(protocol::kListDetailPath),
                   ScriptedReply::Respond(Reply::Json({{"success", true},
                                                       {"message", ""},
                                                       {"userId", 1002},
                                                       {"name", "bram"},
                                                       {"level", 9},
                                                       {"badgeKey", "badge_silver"},
                                                       {"iconKeys", {"icon_moon"}},
                                                       {"flag", false},
                                                       {"colourKey", ""},
                                                       {"colourText", c.colourText},
                                                       {"look",
                                                        {{"a", {"costume_linen"}},
                                                         {"b", nlohmann::json::array()},
                                                         {"c", {"companion_fox"}},
                                                         {"d", {"aura_ember"}}}}})),
                   1);
    PlayerProfileView* profile = Open(1002);
    ASSERT_TRUE(profile->character);
    EXPECT_EQ(profile->character->tint, c.tint);
    EXPECT_EQ(profile->character->variantText, tessivane::core::kLookVariantFirst) << "no colour key";
    // An empty list leaves its own place blank and the others do not move up: the companion from
    // list c is still in the fourth place.
    EXPECT_EQ(profile->character->outfitKey3, "") << "an empty second list";
    EXPECT_EQ(profile->character->outfitKey4, "companion_fox");
    EXPECT_FALSE(profile->flagOnObject->activeSelf());
    EXPECT_TRUE(profile->flagOffObject->activeSelf());
    // The reply names one icon only, so the second place falls back to the default.
    EXPECT_EQ(profile->secondIcon->sprite().get(), sprites["default icon"]);
    // A second card replaces the preview.
    Ref<tessivane::appearance::CharacterRig> first = profile->character;
    profile->ShowCharacter(tessivane::core::ListedPlayerRecord{});
    // The old rig is destroyed with the frame. After it the Ref taken above reads as empty, and
    // one child under the parent means that the old rig went and a new one came.
    player->Frame();
    EXPECT_FALSE(first);
    EXPECT_EQ(profile->characterParent->childCount(), 1);
    // Each case opens its own profile, so the finished one is removed before the next.
    engine::Object::Destroy(profile->gameObject());
  }
}

TEST_F(ProfileViewTest, EmptyBadgeAndIconKeysKeepTheImagesQuietly) {
  // Level, flag and colour are absent and look is an object without lists, so the view also has to
  // cope with members that are not there.
  server->Script("POST", Text(protocol::kListDetailPath),
                 ScriptedReply::Respond(Reply::Json({{"success", true},
                                                     {"userId", 1005},
                                                     {"name", "esko"},
                                                     {"badgeKey", ""},
                                                     {"iconKeys", {"", "icon_star"}},
                                                     {"look", nlohmann::json::object()}})),
                 1);
  PlayerProfileView* profile = Make<PlayerProfileView>(content::lists::kPlayerProfilePrefab);
  // A sprite the card itself would not choose is put in first; if the view reset the image for an
  // empty key, the placeholder would be gone.
  profile->badgeImage->SetSprite(placeholder);
  profile->firstIcon->SetSprite(placeholder);
  log.Clear();  // the services' own set-up notes
  profile->Show(1005);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(profile->nameLabel->text(), "esko");
  EXPECT_EQ(profile->badgeImage->sprite().get(), placeholder);
  EXPECT_EQ(profile->firstIcon->sprite().get(), placeholder);
  // The empty first key still counts as the first icon: icon_star stays in second place instead of
  // moving up.
  EXPECT_EQ(profile->secondIcon->sprite().get(), sprites["icon_star"]);
  // Each warning becomes a failure that carries its own text, so a failing run names the message
  // instead of only a count.
  for (const engine::LogEntry& entry : log.OfType(engine::LogType::Warning)) ADD_FAILURE() << entry.message;
  ASSERT_TRUE(profile->character);
  EXPECT_EQ(profile->character->outfitKey1, "") << "a card without its look lists";
}

TEST_F(ProfileViewTest, FailedCardKeepsTheLoadingTextAndSaysWhy) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    std::string message;
  };
  // The server's own message is shown when it sends one; a refusal without a message and an HTTP
  // error share the general failure text.
  const Case cases[] = {
      {"refused", ScriptedReply::Respond(Reply::Json({{"success", false}, {"message", "Hidden profile."}})),
       "Hidden profile."},
      {"refused without a message", ScriptedReply::Respond(Reply::Json({{"success", false}})),
       Text(tessivane::lists::kProfileLoadFailedText)},
      {"server error", ScriptedReply::Respond(Reply::Status(503, "busy")),
       Text(tessivane::lists::kProfileLoadFailedText)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // These replies are scripted without a count, so the previous case's reply is removed before
    // the next is added.
    server->ClearScripts();
    server->Script("POST", Text(protocol::kListDetailPath), c.reply);
    PlayerProfileView* profile = Open(1002);
    EXPECT_EQ(profile->nameLabel->text(), tessivane::lists::kProfileLoadingText);
    // No preview may be built from a card that failed to load.
    EXPECT_FALSE(profile->character);
    EXPECT_EQ(TakeMessage(), c.message);
    engine::Object::Destroy(profile->gameObject());
  }
}

TEST_F(ProfileViewTest, LinkAndFriendActionReportAndTheFriendActionClosesTheProfile) {
  PlayerProfileView* profile = Open(1002);
  Click(profile->linkButton);
  // Read before the reply is handled. The disabled button keeps a second click from starting
  // another request, and it must come back once the reply is in, after a failure as well, since it
  // is clicked again below.
  EXPECT_FALSE(profile->linkButton->IsInteractable()) << "while the request runs";
  ASSERT_TRUE(SettleAll());
  EXPECT_TRUE(profile->linkButton->IsInteractable());
  EXPECT_EQ(TakeMessage(), "You and bram are linked.");
  EXPECT_EQ(FormsTo(Text(protocol::kListStatusPath)),
            std::vector<sandbox::Fields>{SessionAnd({{Text(protocol::kIdField), "1002"}})});

  // A successful reply with an empty message: the view has to word the "none" status itself, using
  // the player's name.
  server->Script("POST", Text(protocol::kListStatusPath),
                 ScriptedReply::Respond(Reply::Json({{"success", true}, {"message", ""}, {"statusCode", "none"}})),
                 1);
  Click(profile->linkButton);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(TakeMessage(), "bram is not linked to your account.");
  server->Script("POST", Text(protocol::kListStatusPath),
                 ScriptedReply::Respond(Reply::Json({{"success", false}, {"message", "Not listed."}})), 1);
  Click(profile->linkButton);
  ASSERT_TRUE(SettleAll());
  // On a refused link request the view shows its own text and not the server's "Not listed."; the
  // refused friend action below does pass on the server's words.
  EXPECT_EQ(TakeMessage(), tessivane::lists::kLinkLocalTextB);

  // Good for one request only, so the second click on the friend button gets the sandbox's regular
  // answer and succeeds.
  server->Script("POST", Text(protocol::kListActionCPath),
                 ScriptedReply::Respond(Reply::Json({{"success", false}, {"message", "Try later."}})), 1);
  Click(profile->friendButton);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(TakeMessage(), "Try later.");
  ASSERT_TRUE(Ref<PlayerProfileView>(profile));

  // Becomes empty once the view is destroyed, which makes it the thing to ask after the click
  // below; the raw pointer must not be used from then on.
  Ref<PlayerProfileView> alive(profile);
  // Drops the refused attempt from the record, so that the form lists below hold only what the
  // successful click caused.
  server->ClearRequests();
  Click(profile->friendButton);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(TakeMessage(), tessivane::lists::kProfileFriendDoneText);
  EXPECT_FALSE(alive);
  EXPECT_EQ(FormsTo(Text(protocol::kListActionCPath)),
            std::vector<sandbox::Fields>{SessionAnd({{Text(protocol::kIdField), "1002"}})});
  EXPECT_EQ(FormsTo(Text(protocol::kListPagePath)).size(), 1u) << "the list service asks for page 1 again";
}

TEST_F(ProfileViewTest, ReplyForAClosedProfileIsDropped) {
  // Open is not used here because it would wait for the reply, and the test needs the request
  // still running when the profile closes.
  PlayerProfileView* profile = Make<PlayerProfileView>(content::lists::kPlayerProfilePrefab);
  profile->Show(1002);
  Click(profile->closeButton);
  // Gives the closed view a frame to be destroyed before the reply is let in by SettleAll.
  player->Frame();
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(TakeMessage(), "");
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
