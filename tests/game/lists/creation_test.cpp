/*
 * Runs the character creation panel against the sandbox server and checks what it shows, sends and
 * logs. A test builds the panel through its fixture, makes choices through the widgets or sets
 * them directly, and calls the panel. Settle then lets the requests finish before the popup, the
 * log and the recorded forms are read. Replies are the sandbox's own unless a test scripts one
 * first. The last two tests load the shipped scene instead of the fixture's panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/lists/CreationScene.h"
#include "engine/Engine.h"
#include "engine/check/ScreenCheck.h"
#include "engine/render/Capture.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/data/StoreProtocol.h"
#include "tessivane/screens/lists/CreationProtocol.h"
#include "tessivane/screens/lists/CreationTexts.h"
#include "tests/game/lists/CreationFixture.h"

using namespace engine;
namespace lists = tessivane::lists;
namespace protocol = tessivane::lists::protocol;
using sandbox::Fields;
using testing_support::kFixtureSession;

namespace {

const std::string kSession(tessivane::core::protocol::kSessionField);
// Written out in full, so a change to the minimum length or to the wording fails the tests.
const std::string kTooShort = "A name needs at least 3 characters.";

// --- the preview ---

using PreviewTest = testing_support::CreationTest;

TEST_F(PreviewTest, StartSpawnsTheDressedPreviewAndHandsItToBothPickers) {
  BuildPanel();
  ASSERT_TRUE(panel->preview);
  GameObject* clone = panel->preview.get();
  EXPECT_EQ(clone->name, lists::kCreationPreviewName);
  EXPECT_EQ(clone->transform()->position(), Vector3(4.5f, -3.0f, 0.0f));
  EXPECT_EQ(clone->transform()->localScale(), Vector3(1.0f, 1.0f, 0.0f));
  auto* rig = clone->GetComponent<tessivane::appearance::CharacterRig>();
  // The panel and both pickers must hold the same rig, or a choice made in a picker would dress
  // something other than the preview.
  EXPECT_EQ(panel->previewRig.get(), rig);
  EXPECT_EQ(selector->rig.get(), rig);
  EXPECT_EQ(swatches->rig.get(), rig);
  EXPECT_EQ(rig->variantText, "classic");
  EXPECT_EQ(rig->outfitKey1, "costume_linen");
  EXPECT_EQ(rig->outfitKey2, "body_1");
  EXPECT_EQ(rig->outfitKey3, "companion_fox");
  EXPECT_EQ(rig->outfitKey4, "aura_ember");
  EXPECT_EQ(rig->GetTint(), Color::red());  // the first swatch
  // The text that the form sends comes from the same swatch as the tint: pure red gives FF for red
  // and 00 for green and blue.
  EXPECT_EQ(panel->selectedColour, "#FF0000");
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(PreviewTest, AMissingPrefabOrRigIsAnErrorAndSpawnsNothingDressed) {
  // With false the panel is built without a character prefab, so its start finds nothing to spawn.
  BuildPanel(false);
  EXPECT_FALSE(panel->preview);
  EXPECT_TRUE(log.Contains(LogType::Error, lists::kCreationNoPrefabLog));

  // This prefab does create an object, but one without a CharacterRig, so spawning gets past the
  // first check and fails at the second.
  Prefab::Register("Test/BareCharacter", [](Transform* parent) { return GameObject::Create("Bare", parent); });
  panel->characterPrefab = Prefab("Test/BareCharacter");
  // Called directly, since the panel's start has already been through with no prefab.
  panel->SpawnPreview();
  EXPECT_TRUE(log.Contains(LogType::Error, lists::kCreationNoRigLog));
  EXPECT_FALSE(panel->previewRig);
}

// --- the name field ---

using NameFieldTest = testing_support::CreationTest;

TEST_F(NameFieldTest, TypedNamesAreCutAndFiltered) {
  struct Row {
    std::string typed, kept, popup;
  };
  // The limit is 15 characters, so the second row loses its last letter. It counts characters and
  // not bytes: the fourth row has four letters and digits of other scripts plus ten symbols, 14
  // characters in 19 bytes, and stays whole. In the last row the literal is split because a "b"
  // right after \xB2 would be read as one more hex digit.
  const std::vector<Row> rows = {
      {"Abcdefghijklmno", "Abcdefghijklmno", "<hidden>"},
      {"Abcdefghijklmnop", "Abcdefghijklmno", "A name has at most 15 characters."},
      {"Kes trel%", "Kestrel", std::string(lists::kNameInvalidCharText)},
      // letters and digits of other scripts and the ten symbols stay
      {"\xD0\x96\xD0\xB0\xE5\x90\x8D\xD9\xA3!#$&*+-.@_", "\xD0\x96\xD0\xB0\xE5\x90\x8D\xD9\xA3!#$&*+-.@_",
       "<hidden>"},
      {"a\xC2\xB2"
       "b\tc",
       "abc", std::string(lists::kNameInvalidCharText)},  // superscript two, a tab
  };
  BuildPanel();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    // The popup and the field are reset so that a row cannot pass on what the one before it left.
    // The text is cleared without a notification, so the reset does not run the filter.
    tessivane::core::AppOverlay::Instance->HideMessage();
    input->SetTextWithoutNotify("");
    Type(row.typed);
    // The visible text and the stored name must agree, since the form is filled from the name and
    // the player sees the text.
    EXPECT_EQ(input->text(), row.kept);
    EXPECT_EQ(nameInput->currentName, row.kept);
    EXPECT_EQ(PopupText(), row.popup);
  }
}

TEST_F(NameFieldTest, EndingTheEditChecksOnlyANameOfThreeOrMore) {
  BuildPanel();
  EndEdit("  ab ");
  // Trimming comes before the length check: five typed characters become the two of "ab", which is
  // too short.
  EXPECT_EQ(nameInput->currentName, "ab");
  EXPECT_EQ(PopupText(), kTooShort);
  // Gives a request that was wrongly started a frame to reach the server before its absence is
  // checked.
  player->Frame();
  EXPECT_TRUE(server->RequestsTo(protocol::kNameCheckPath).empty());

  EndEdit(" Kestrel\t");
  EXPECT_EQ(nameInput->currentName, "Kestrel");
  ASSERT_TRUE(Settle());
  // Without a session the form holds the name alone.
  EXPECT_EQ(FormsTo(protocol::kNameCheckPath), (std::vector<Fields>{{{"name", "Kestrel"}}}));
  EXPECT_EQ(PopupText(), lists::kNameFreeText);
  EXPECT_TRUE(panel->nameAvailable);
  EXPECT_EQ(panel->checkedName, "Kestrel");
}

// --- the name check ---

using NameCheckTest = testing_support::CreationTest;

TEST_F(NameCheckTest, TheServerDecidesWhoseNameIsTaken) {
  struct Row {
    std::string name;
    bool signedIn, free;
  };
  // A name too short for the server is in the list because CheckName sends it all the same; the
  // length check belongs to the end of the edit. The panel knows only free or not free, so "no" is
  // reported as taken.
  const std::vector<Row> rows = {
      {"Kestrel", false, true}, {"admin", false, false},  // reserved, in any letter case
      {"Orla", false, false},                             // the fixture player's name
      {"Orla", true, true},                               // ... is free for that player
      {"no", false, false},                               // too short for the server
  };
  BuildPanel();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name + (row.signedIn ? " signed in" : ""));
    tessivane::core::SessionManager::Instance->SetSession(row.signedIn ? std::string(kFixtureSession) : "");
    // Leaves only this row's form for the comparison below.
    server->ClearRequests();
    // Starts from the opposite of the expected answer, so the row passes only if the check itself
    // writes the flag.
    panel->nameAvailable = !row.free;
    panel->CheckName("  " + row.name + " ");
    ASSERT_TRUE(Settle());
    Fields expected{{"name", row.name}};
    // The session goes after the name, and only when there is one. Fields compare in order, so its
    // place matters.
    if (row.signedIn) expected.emplace_back(kSession, kFixtureSession);
    EXPECT_EQ(FormsTo(protocol::kNameCheckPath), std::vector<Fields>{expected});
    EXPECT_EQ(panel->nameAvailable, row.free);
    EXPECT_EQ(panel->checkedName, row.name);
    EXPECT_EQ(PopupText(), row.free ? lists::kNameFreeText : lists::kNameTakenText);
  }
}

TEST_F(NameCheckTest, TheMarkerCountsWhereverItStandsInThePlainReply) {
  BuildPanel();
  // The marker alone decides, with any text around it. The whole reply also goes to the log behind
  // its prefix.
  ScriptText(protocol::kNameCheckPath, "well: [name:free]!");
  panel->CheckName("Kestrel");
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(panel->nameAvailable);
  EXPECT_TRUE(log.Contains(std::string(lists::kNameCheckReplyPrefix) + "well: [name:free]!"));

  // A reply that reports success as JSON but lacks the marker still means taken.
  ScriptText(protocol::kNameCheckPath, "{\"success\": true, \"message\": \"free\"}");
  panel->CheckName("Kestrel");
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(panel->nameAvailable);
  EXPECT_EQ(PopupText(), lists::kNameTakenText);
}

TEST_F(NameCheckTest, AnEmptyNameSendsNothingAndATransportFailureIsOnlyLogged) {
  BuildPanel();
  // Trimming leaves nothing, so no request is made at all.
  panel->CheckName(" \t ");
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(server->RequestsTo(protocol::kNameCheckPath).empty());

  server->Script("POST", std::string(protocol::kNameCheckPath), sandbox::ScriptedReply::DropConnection(), 1);
  panel->CheckName("Kestrel");
  // Read before Settle: the loading display must be up as soon as CheckName returns, and a failure
  // must take it down again.
  EXPECT_TRUE(LoadingShown());
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(LoadingShown());
  EXPECT_TRUE(log.Contains(LogType::Error, lists::kNameCheckErrorPrefix));
  EXPECT_EQ(PopupText(), "<hidden>");
  // A request that failed says nothing about the name, so it is not recorded as checked.
  EXPECT_TRUE(panel->checkedName.empty());
}

// --- creating ---

class CreateTest : public testing_support::CreationTest {
 protected:
  // The order matters: the session comes before the fetch that needs it, and the player's data is
  // loaded before the panel is built. The requests are cleared last, so that in each test the
  // creation is the first one counted.
  void SetUp() override {
    CreationTest::SetUp();
    SignIn();
    tessivane::core::PlayerDataStore::Instance->Fetch();
    ASSERT_TRUE(RunUntil([] { return tessivane::core::PlayerDataStore::Instance->isLoaded; }));
    ASSERT_TRUE(Settle());
    BuildPanel();
    server->ClearRequests();
  }
  // A full, valid set of choices: north, level 2, aura then costume, blue.
  void ChooseAll(std::string_view name = "Kestrel") {
    Type(name);
    selector->NextName();
    selector->NextLevel();
    // Picked against the order of the entries, and the form keeps the order of picking: entry 2
    // becomes kind1 "stone" and entry 0 becomes kind2 "river".
    PickKind(2);
    PickKind(0);
    swatches->swatches[1]->onClick.Invoke();
  }
  void CreateAndSettle() {
    panel->Create();
    ASSERT_TRUE(Settle());
  }
};

TEST_F(CreateTest, LocalChecksComeInOrderAndSendNothing) {
  struct Row {
    std::string name;
    int kinds;
    bool signedIn;
    std::string popup;
  };
  // The checks run from the name to the kinds to the session, and the first that fails gives the
  // popup. The second row breaks two rules at once, a short name and a single kind, and so shows
  // which comes first.
  const std::vector<Row> rows = {
      {"", 2, true, std::string(lists::kNameMissingText)},
      {"ab", 1, true, kTooShort},  // too short comes before the kinds
      {"Kestrel", 1, true, std::string(lists::kKindsMissingText)},
      {"Kestrel", 2, false, std::string(lists::kCreationNotLoggedInText)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.popup);
    tessivane::core::SessionManager::Instance->SetSession(row.signedIn ? std::string(kFixtureSession) : "");
    // Sets the state directly instead of typing, so the field's own filter and popup play no part.
    nameInput->currentName = row.name;
    kinds->selected.clear();
    for (int i = 0; i < row.kinds; ++i) kinds->selected.push_back(kinds->entries[i].name);
    CreateAndSettle();
    EXPECT_EQ(PopupText(), row.popup);
  }
  // The requests are not cleared between rows, so this one check covers all four.
  EXPECT_TRUE(server->RequestsTo(protocol::kCreationPath).empty());
}

TEST_F(CreateTest, ASuccessfulCreationRefreshesBothStoresThenLoadsTheMenu) {
  ChooseAll();
  // Create is called without settling, so that the loading display can be seen while the request
  // is still out.
  panel->Create();
  EXPECT_TRUE(LoadingShown());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FormsTo(protocol::kCreationPath), (std::vector<Fields>{{{"name", "Kestrel"},
                                                                    {"part", "north"},
                                                                    {"level", "body_2"},
                                                                    {"kind1", "stone"},
                                                                    {"kind2", "river"},
                                                                    {"flag", "1"},
                                                                    {kSession, std::string(kFixtureSession)},
                                                                    {"colour", "#0000FF"}}}));
  EXPECT_EQ(PopupText(), lists::kCreatedText);
  EXPECT_TRUE(log.Contains("name: Kestrel, part: north, level: body_2, kinds: stone and river, colour: #0000FF"));
  // The log line names the choices but must never hold the session.
  EXPECT_FALSE(log.Contains(kFixtureSession));

  // Nothing happens before the delay has passed.
  for (int i = 0; i < 150; ++i) player->Frame();
  // Only the creation has been sent so far; the refresh of the stores waits as well as the scene.
  EXPECT_EQ(server->RequestCount(), 1u);
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name == "Menu"; }));
  const std::vector<std::string> paths = Paths();
  // The player data first, then the second store, before the scene changed.
  ASSERT_GE(paths.size(), 3u);
  // Index 0 is the creation itself. The count above is a minimum, so requests made after these two
  // do no harm.
  EXPECT_EQ(paths[1], tessivane::core::protocol::kPlayerDataPath);
  EXPECT_EQ(paths[2], tessivane::core::protocol::kKeyDetailsPath);
  // The store started with the fixture player's data, so these values can only have come from the
  // refresh.
  EXPECT_EQ(tessivane::core::PlayerDataStore::Instance->displayName, "Kestrel");
  EXPECT_EQ(tessivane::core::PlayerDataStore::Instance->listText, "[\"stone\",\"river\"]");
  EXPECT_EQ(tessivane::core::PlayerDataStore::Instance->colourText, "#0000FF");
}

TEST_F(CreateTest, AReplyWithoutTheMarkerShowsItWholeAndTheServerRefusesASecondCharacter) {
  ChooseAll();
  // The marker is missing, so this is a failure whatever the JSON says, and the player sees the
  // reply unshortened.
  ScriptText(protocol::kCreationPath, "{\"success\": true, \"message\": \"created\"}");
  CreateAndSettle();
  EXPECT_EQ(PopupText(),
            std::string(lists::kCreationFailurePrefix) + "{\"success\": true, \"message\": \"created\"}");

  // A scripted reply never reaches the sandbox's creation route, so the account still has no
  // character after this success.
  ScriptText(protocol::kCreationPath, "text before[character:created]and after");
  CreateAndSettle();
  EXPECT_EQ(PopupText(), lists::kCreatedText);

  CreateAndSettle();  // the sandbox now makes the character
  EXPECT_EQ(PopupText(), lists::kCreatedText);
  // The second creation to reach the sandbox is refused, and its text is shown behind the failure
  // prefix.
  CreateAndSettle();
  EXPECT_EQ(PopupText(), std::string(lists::kCreationFailurePrefix) + "This account already has a character.");
}

TEST_F(CreateTest, ATransportFailureIsLoggedAndShown) {
  ChooseAll();
  // A reused connection that is dropped is tried again, so the body is cut short instead.
  server->Script("POST", std::string(protocol::kCreationPath), sandbox::ScriptedReply::TruncateBody(), 1);
  CreateAndSettle();
  EXPECT_FALSE(LoadingShown());
  EXPECT_TRUE(log.Contains(LogType::Error, lists::kCreationErrorPrefix));
  EXPECT_EQ(PopupText(), lists::kCreationNetworkFailureText);
  // Runs well past the 150 frames that the success test waits. The count then shows neither a
  // second try nor a refresh of the stores.
  for (int i = 0; i < 240; ++i) player->Frame();
  EXPECT_EQ(server->RequestCount(), 1u);
}

}  // namespace

// --- the shipped scene ---

using CreationSceneTest = testing_support::CreationTest;

TEST_F(CreationSceneTest, TheSceneWiresThePanelAndItsCreateButton) {
  SceneManager::LoadScene(std::string(content::lists::kCreationScene));
  // The frames let the scene load and its objects start, since the preview checked below is
  // spawned by the panel's start.
  player->Frame();
  player->Frame();
  GameObject* panelObject = GameObject::Find(std::string(content::lists::kCreationPanelName));
  ASSERT_NE(panelObject, nullptr);
  auto* scenePanel = panelObject->GetComponent<lists::SelectionPanel>();
  ASSERT_NE(scenePanel, nullptr);
  // Fatal, because the lines below use these references.
  ASSERT_TRUE(scenePanel->nameInput && scenePanel->appearanceSelector && scenePanel->kindPicker &&
              scenePanel->colourPicker);
  EXPECT_EQ(scenePanel->nameInput->owner.get(), scenePanel);
  EXPECT_EQ(scenePanel->kindPicker->entries.size(), 5u);
  ASSERT_TRUE(scenePanel->previewRig);
  EXPECT_EQ(scenePanel->appearanceSelector->rig.get(), scenePanel->previewRig.get());
  EXPECT_NE(scenePanel->selectedColour, lists::kSelectionDefaultColour);  // the first swatch reported
  EXPECT_EQ(log.Count(LogType::Error), 0);

  // SetText notifies, unlike SetTextWithoutNotify, so the filter runs as it would for typing and
  // drops the space.
  scenePanel->nameInput->inputField->SetText("Kes trel");
  EXPECT_EQ(scenePanel->nameInput->currentName, "Kestrel");
  // The popup proves that the button reaches Create. The name is valid and no kind is picked, and
  // the kinds are checked before the session, so no sign-in is needed.
  GameObject::Find(std::string(content::lists::kCreationButtonName))->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(PopupText(), lists::kKindsMissingText);
}

TEST_F(CreationSceneTest, TheSceneShowsNoScreenFinding) {
  SceneManager::LoadScene(std::string(content::lists::kCreationScene));
  for (int frame = 0; frame < 3; ++frame) player->Frame();
  // Brings the layout up to date before drawing, so the check sees final positions and sizes.
  Canvas::ForceUpdateCanvases();
  int width = 0, height = 0;
  const std::vector<Color32> pixels = engine::detail::DrawScreen(width, height);
  ASSERT_EQ(width, 1920);
  // Collects all findings into one text, so a failure prints the full list and not just the first.
  std::string lines;
  for (const ScreenFinding& finding : CheckScreen({pixels.data(), width, height}))
    lines += finding.ToString() + "\n";
  // Headings that wrapped ran out of their boxes and over the stepper above them.
  EXPECT_EQ(lines, "");
}
