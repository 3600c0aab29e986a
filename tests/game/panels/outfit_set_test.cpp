// The outfit set panel: its previews, look cards and description, the status reply's views and the
// acquisition against the sandbox's outfit routes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/panels/ItemPanelPrefabs.h"
#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/appearance/LayeredDisplayC.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/interface/PopupHost.h"
#include "tessivane/core/request/RequestTexts.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/core/widgets/ItemDescriptionText.h"
#include "tessivane/screens/panels/OutfitProtocol.h"
#include "tessivane/screens/panels/OutfitSetPanel.h"
#include "tessivane/screens/panels/OutfitSetTexts.h"
#include "tests/support/CoreServicesFixture.h"
#include "tests/support/FixturePlayer.h"
#include "tests/support/PopupScreen.h"
#include "tests/support/ShippedContent.h"

using namespace engine;
using namespace tessivane::core;
using namespace tessivane::panels;
using nlohmann::json;
using tessivane::appearance::CharacterRig;
using tessivane::appearance::LayeredDisplayC;

namespace {

// Held as a std::string so that it can stand as a value in the expected form fields, which are
// compared whole with what the server received.
const std::string kSession(testing_support::kFixtureSession);
const std::string kStatusPath(tessivane::panels::protocol::kOutfitStatusPath);
const std::string kAcquirePath(tessivane::panels::protocol::kOutfitAcquirePath);
// Names under which the tests register their own cards. They replace the panel's entry prefab to
// show how the card's build decides what the panel does with it.
constexpr const char* kRectCardPrefab = "Tests/OutfitRectCard";
constexpr const char* kNestedCardPrefab = "Tests/OutfitNestedCard";

// The fixture player (colour #C08040, 1200 coins, none of the set's parts) with the panel opened
// through a popup host and its first frame not yet run, so a test may change its settings first.
class OutfitSetTest : public testing_support::WithShippedContent<testing_support::CoreServicesTest> {
 protected:
  // The order matters: the address is replaced before the services are built and the player signs
  // in, and the last step loads both stores, so a panel opened by a test finds its player data
  // already there.
  void SetUp() override {
    WithShippedContent::SetUp();
    // The shipped configuration file wins over the one the base adds: point it at this server.
    ASSERT_NE(tessivane::core::ApiConfig::Instance(), nullptr);
    tessivane::core::ApiConfig::Instance()->baseUrl = server->BaseUrl();
    BuildServices();
    SignIn();
    popups.Build(*player);
    // This card has a rectangle transform and the display on its root. It differs from the shipped
    // card, whose plain transform takes the full three-part position.
    Prefab::Register(kRectCardPrefab, [](Transform* parent) {
      GameObject* card = GameObject::Create("RectCard", parent);
      card->AddComponent<RectTransform>();
      card->AddComponent<LayeredDisplayC>();
      return card;
    });
    Fetch();
  }
  // Waits for both loaded flags and then for the exchanges still under way. The ASSERT lines
  // return from this helper alone, so a failure here is recorded but the calling test goes on.
  void Fetch() {
    PlayerDataStore::Instance->Fetch();
    DataStore2::Instance->Fetch();
    ASSERT_TRUE(RunUntil([] { return PlayerDataStore::Instance->isLoaded && DataStore2::Instance->isLoaded; }));
    ASSERT_TRUE(Settle());
  }
  // Both stores fetched again: the panel reads the second store's details too.
  void SetPlayer(const json& members) {
    // The server's record changes first and the stores are fetched afterwards. The other way
    // round, the client would keep showing the old values. Call it before Open, since the panel
    // reads the stores when it starts.
    testing_support::PatchFixturePlayer(*server, members);
    Fetch();
  }
  // Reads the server's own record, not the client's store, so a test can tell a payment the server
  // booked from a number changed on the client.
  json ServerPlayer() const { return testing_support::FixturePlayer(*server); }
  // Answers the status request with this literal text.
  void StatusReplies(std::string text) {
    // The handler captures the text by value because it runs later, when the request arrives and
    // this function has returned. It stays in place for further requests, and calling the function
    // again puts the new text in force.
    server->Route("POST", kStatusPath, [text](const sandbox::Request&, sandbox::Documents&) {
      return sandbox::Reply::Text(text, "application/json");
    });
  }

  // Uses EXPECT because gtest's ASSERT macros need a function that returns void. A failed opening
  // therefore gives null, which the callers check. Each call points the panel member at the newly
  // opened panel, so checks after a second Open concern the second one.
  OutfitSetPanel* Open() {
    Ref<GameObject> opened = popups.host->Open(Prefab(std::string(content::panels::kOutfitSetPanelPrefab)));
    EXPECT_TRUE(opened);
    panel = opened ? opened->GetComponent<OutfitSetPanel>() : nullptr;
    return panel.get();
  }
  // The first frame starts the panel and its status request; then the exchange settles.
  void Run() {
    // Settings such as the entry prefab, the positions or the slot parts have to be changed before
    // this call, as the first frame starts the panel that uses them.
    player->Frame();
    ASSERT_TRUE(Settle());
  }

  // Searches the whole card, root and children, so it also finds a display that the panel itself
  // does not fill. An empty entry gives a null in its place, which keeps the indexes equal to
  // those of spawnedEntries.
  std::vector<LayeredDisplayC*> Cards() const {
    std::vector<LayeredDisplayC*> cards;
    for (const Ref<GameObject>& entry : panel->spawnedEntries)
      cards.push_back(entry ? entry->GetComponentInChildren<LayeredDisplayC>() : nullptr);
    return cards;
  }
  // Looks at the object's own active flag and not at its parents. An object that is unset or
  // destroyed counts as not shown.
  static bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }
  static bool Shown(const Ref<Button>& button) { return button && button->gameObject()->activeSelf(); }
  // Gives an empty string when there is no overlay, no message object, or a hidden one. A text
  // left in a closed popup is therefore not taken for a current message.
  static std::string PopupMessage() {
    const auto& overlay = AppOverlay::Instance;
    if (!overlay || !overlay->messageInstance || !overlay->messageInstance->activeSelf()) return {};
    return overlay->messageText ? overlay->messageText->text() : std::string();
  }

  testing_support::PopupScreen popups;
  // A Ref and not a raw pointer: it turns false once the panel is destroyed, which the closing
  // test checks.
  Ref<OutfitSetPanel> panel;
};

// Both members must be true for the owned view. A reply with "success": false and "owned": true
// still shows the acquire button, as does a successful reply with "owned": false.
TEST_F(OutfitSetTest, TheAcquireButtonShowsUnlessTheReplySaysSuccessAndOwned) {
  struct Case {
    const char* reply;
    bool owned;
  };
  for (const Case& c :
       {Case{R"({"success": true, "owned": false})", false}, Case{R"({"success": false, "owned": true})", false},
        Case{R"({"success": true, "owned": true})", true}}) {
    // Set before the panel opens, because the status request leaves on the panel's first frame.
    StatusReplies(c.reply);
    ASSERT_NE(Open(), nullptr);
    Run();
    EXPECT_EQ(Shown(panel->acquireButton), !c.owned) << c.reply;
    EXPECT_EQ(Shown(panel->ownedObject), c.owned) << c.reply;
    EXPECT_FALSE(Shown(panel->confirmDialog));
  }
}

TEST_F(OutfitSetTest, CardsTakeTheirPartsLookAndTheDescriptionTakesTheItemRecord) {
  StatusReplies(R"({"success": true, "owned": false,
      "looks": [{"key": "costume_satin", "firstValue": 12, "partName": "blue", "secondValue": 3}],
      "item": {"tag": "t", "name": "wanderer set", "stat1": 4, "stat2": 5, "stat3": 6, "stat4": 7, "stat5": 8}})");
  ASSERT_NE(Open(), nullptr);
  // Done between Open and Run, so that the cards are made with the changed part.
  panel->slot3Part = panel->slot1Part;  // one look now matches two parts
  Run();
  const std::vector<LayeredDisplayC*> cards = Cards();
  ASSERT_EQ(cards.size(), 4u);
  for (LayeredDisplayC* card : cards) ASSERT_NE(card, nullptr);
  // Card order: slot 2, 1, 3, 4.
  EXPECT_EQ(cards[0]->tooltipText, cards[0]->BuildTooltipText(kOutfitKind2, panel->slot2Part, 0, 0));
  // A look belongs to a card when its key equals the card's part. The single look, costume_satin,
  // fits slot 1 and now slot 3, so both show 12 and 3 but keep their own kinds. Slots 2 and 4 find
  // no look and show 0 and 0.
  EXPECT_EQ(cards[1]->tooltipText, cards[1]->BuildTooltipText(kOutfitKind1, "costume_satin", 12, 3));
  EXPECT_EQ(cards[2]->tooltipText, cards[2]->BuildTooltipText(kOutfitKind3, "costume_satin", 12, 3));
  EXPECT_EQ(cards[3]->tooltipText, cards[3]->BuildTooltipText(kOutfitKind4, panel->slot4Part, 0, 0));
  // Plain transforms take the whole position.
  EXPECT_EQ(panel->spawnedEntries[0]->transform()->localPosition(), panel->entryPositions[0]);
  EXPECT_EQ(panel->spawnedEntries[3]->transform()->localPosition(), panel->entryPositions[3]);

  auto* description = panel->descriptionObject->GetComponent<ItemDescriptionText>();
  ASSERT_NE(description, nullptr);
  // The same values as the reply's item member, in the order tag, name and the five stats. A stat
  // read from the wrong member would make the two texts differ.
  ItemStatsRecord record{"t", "wanderer set", 4, 5, 6, 7, 8};
  auto* asset = Resources::Load<InfoAsset>(kOutfitDescriptionPath);
  ASSERT_NE(asset, nullptr);
  // The expected text is built from the same shipped asset, so rewording the asset does not break
  // the test. The next check adds a fixed piece of text: "wanderer set" has to come out with a
  // capital letter.
  EXPECT_EQ(description->descriptionText, ItemDescriptionText::BuildText(*asset, &record));
  EXPECT_NE(description->descriptionText.find("Wanderer set"), std::string::npos);
  // The panel shows it too, not only on hover.
  player->Frame();
  EXPECT_EQ(panel->descriptionObject->GetComponent<RichText>()->text(), description->descriptionText);
}

TEST_F(OutfitSetTest, ACardWithARectangleTransformTakesOnlyXAndY) {
  ASSERT_NE(Open(), nullptr);
  // The shipped card is swapped after opening and before the first frame, as the cards are not
  // spawned until the panel runs.
  panel->entryPrefab = Prefab(kRectCardPrefab);
  // The z of 7 is there to be dropped. With a rectangle transform the card lands at anchored
  // position (635, 250) and its local z stays 0.
  panel->entryPositions[1] = {635, 250, 7};
  Run();
  ASSERT_EQ(panel->spawnedEntries.size(), 4u);
  auto* rect = panel->spawnedEntries[1]->GetComponent<RectTransform>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(635, 250));
  EXPECT_EQ(rect->localPosition().z, 0.0f);
}

// The panel looks for the display on the card's root and does not search the children. Four cards
// are still made and placed, but their displays get no tooltip.
TEST_F(OutfitSetTest, ACardWhoseDisplayIsNotOnItsRootStaysEmpty) {
  Prefab::Register(kNestedCardPrefab, [](Transform* parent) {
    GameObject* card = GameObject::Create("NestedCard", parent);
    GameObject::Create("Inner", card->transform())->AddComponent<LayeredDisplayC>();
    return card;
  });
  ASSERT_NE(Open(), nullptr);
  panel->entryPrefab = Prefab(kNestedCardPrefab);
  Run();
  ASSERT_EQ(panel->spawnedEntries.size(), 4u);
  for (LayeredDisplayC* inner : Cards()) {
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->tooltipText, "");
  }
}

// The status exchange is not told apart when it fails: the text that arrived goes to the reply check.
TEST_F(OutfitSetTest, AFailedStatusExchangeIsJudgedByTheReplyCheck) {
  const std::string expired = json{{"success", false}, {"message", kSessionExpiredMessage}}.dump();
  // The 500 status comes with a readable body that reports an expired session. If the panel
  // stopped at the status code, the body would go unread and the player would stay signed in.
  server->Script("POST", kStatusPath, sandbox::ScriptedReply::Respond(sandbox::Reply::Status(500, expired)));
  ASSERT_NE(Open(), nullptr);
  Run();
  // The check read the error status's body: signed out, on the way to the sign-in scene.
  EXPECT_FALSE(SessionManager::HasSession());
  EXPECT_TRUE(log.Contains(LogType::Warning, kExpiredWarning));
}

// A dropped connection leaves no text to read, so the reply check logs an error. That is not an
// expired session: the player stays signed in, in contrast to the case above.
TEST_F(OutfitSetTest, ADroppedStatusExchangeIsALoggedErrorAndNoCards) {
  server->Script("POST", kStatusPath, sandbox::ScriptedReply::DropConnection());
  ASSERT_NE(Open(), nullptr);
  Run();
  // The extra frames give cards that would be spawned late a chance to appear, so the empty list
  // below is not merely read too early.
  for (int i = 0; i < 3; ++i) player->Frame();
  EXPECT_TRUE(log.Contains("the reply holds no record"));
  EXPECT_TRUE(SessionManager::HasSession());
  EXPECT_TRUE(panel->spawnedEntries.empty());
  EXPECT_FALSE(Shown(panel->ownedObject));
}

TEST_F(OutfitSetTest, PreviewsWearTheSetInBothVariantsAndLeaveWithThePanel) {
  ASSERT_NE(Open(), nullptr);
  Run();
  ASSERT_EQ(panel->spawnedCharacters.size(), 2u);
  // A copy of the references, because the panel's own list cannot be read once the panel is gone.
  // These turn false when the previews are destroyed.
  std::vector<Ref<GameObject>> previews = panel->spawnedCharacters;
  auto* first = previews[0]->GetComponent<CharacterRig>();
  auto* second = previews[1]->GetComponent<CharacterRig>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->variantText, kOutfitLookKey1);
  EXPECT_EQ(second->variantText, kOutfitLookKey2);
  Color colour;
  // The expected colour is parsed from the fixture player's text, so the check covers the way from
  // the player's record to the rig's tint.
  ASSERT_TRUE(ColorUtility::TryParseHtmlString("#C08040", colour));
  EXPECT_EQ(first->tint, colour);
  EXPECT_EQ(first->outfitKey1, panel->slot1Part);
  EXPECT_EQ(first->outfitKey2, panel->slot2Part);
  EXPECT_EQ(previews[0]->transform()->localPosition(), Vector3(-4.0f, -1.8f, 0));
  EXPECT_EQ(previews[1]->transform()->localPosition(), Vector3(-1.5f, -1.8f, 0));
  EXPECT_EQ(previews[1]->transform()->localScale(), Vector3(0.9f, 0.9f, 0.9f));

  // Closing has to take the two previews along with the panel. Two frames pass first so that the
  // destruction has taken effect before the references are read.
  panel->closeButton->onClick.Invoke();
  player->Frame();
  player->Frame();
  EXPECT_FALSE(panel);
  EXPECT_FALSE(popups.host->IsOpen());
  EXPECT_FALSE(previews[0]);
  EXPECT_FALSE(previews[1]);
}

TEST_F(OutfitSetTest, AnEmptyLookColourDressesBothPreviewsInWhite) {
  // Replaces the fixture's #C08040 with an empty text, which cannot be parsed as a colour. The
  // rigs then get white.
  SetPlayer({{"colourText", ""}});
  ASSERT_NE(Open(), nullptr);
  Run();
  ASSERT_EQ(panel->spawnedCharacters.size(), 2u);
  for (const Ref<GameObject>& preview : panel->spawnedCharacters)
    EXPECT_EQ(preview->GetComponent<CharacterRig>()->tint, Color::white());
}

// Walks through the dialog twice: refusing hides it and sends nothing, while accepting sends the
// acquisition, fetches the stores again and switches the view. No reply is scripted, so the
// sandbox's own routes do the paying and giving.
TEST_F(OutfitSetTest, AcquiringAfterConfirmationPaysGivesThePartsAndShowsTheOwnedView) {
  ASSERT_NE(Open(), nullptr);
  Run();
  EXPECT_TRUE(Shown(panel->acquireButton));
  panel->acquireButton->onClick.Invoke();
  EXPECT_TRUE(Shown(panel->confirmDialog));
  panel->confirmNoButton->onClick.Invoke();
  EXPECT_FALSE(Shown(panel->confirmDialog));
  // Checked before the second click, so a request sent by opening or refusing the dialog would be
  // noticed here and not be mixed up with the real one.
  EXPECT_TRUE(FormsTo(kAcquirePath).empty());

  panel->acquireButton->onClick.Invoke();
  panel->confirmYesButton->onClick.Invoke();
  EXPECT_FALSE(Shown(panel->confirmDialog));
  // The owned object is the last thing to appear, after the exchange and the new fetch, so waiting
  // for it covers the whole chain.
  ASSERT_TRUE(RunUntil([&] { return Shown(panel->ownedObject); }));
  const sandbox::Fields sessionOnly{{std::string(tessivane::core::protocol::kSessionField), kSession}};
  // The form carries the session and nothing else: neither a price nor part names come from the
  // client.
  EXPECT_EQ(FormsTo(kAcquirePath), std::vector<sandbox::Fields>{sessionOnly});
  // Still one status request: the switch to the owned view follows from the acquisition and does
  // not ask for the status again.
  EXPECT_EQ(FormsTo(kStatusPath), std::vector<sandbox::Fields>{sessionOnly});
  EXPECT_FALSE(Shown(panel->acquireButton));
  EXPECT_EQ(PopupMessage(), std::string(kOutfitAcquiredText));
  // The set costs 500 here: the fixture's 1200 coins become 700. The server's record is checked
  // first and the client's store after it.
  EXPECT_EQ(ServerPlayer()["statA"], 700);
  // The stores were fetched again before the owned view.
  EXPECT_EQ(PlayerDataStore::Instance->statA, 700);
  EXPECT_EQ(PlayerDataStore::Instance->GetCategoryValue("costume", "costume_satin"), 1);
  EXPECT_EQ(PlayerDataStore::Instance->GetCategoryValue("aura", "aura_mist"), 1);

  // A second panel finds the set owned.
  ASSERT_NE(Open(), nullptr);
  // The status is answered by the sandbox from its own records, so this shows that the acquisition
  // was kept there and not just drawn by the first panel.
  Run();
  EXPECT_TRUE(Shown(panel->ownedObject));
  EXPECT_FALSE(Shown(panel->acquireButton));
}

TEST_F(OutfitSetTest, ARefusedAcquisitionShowsTheServersMessageAndKeepsTheView) {
  // 100 coins do not cover the price of 500, so the server refuses. The value has to be set before
  // the panel opens.
  SetPlayer({{"statA", 100}});
  ASSERT_NE(Open(), nullptr);
  Run();
  panel->acquireButton->onClick.Invoke();
  panel->confirmYesButton->onClick.Invoke();
  // The panel has already started, so this call just runs one more frame and lets the
  // acquisition's exchange finish.
  Run();
  EXPECT_EQ(PopupMessage(), "not enough coins for this set");
  EXPECT_TRUE(Shown(panel->acquireButton));
  EXPECT_FALSE(Shown(panel->ownedObject));
  EXPECT_FALSE(Shown(panel->confirmDialog));
  // A refusal must not take a part payment: the server still holds the full 100 coins.
  EXPECT_EQ(ServerPlayer()["statA"], 100);
}

}  // namespace
