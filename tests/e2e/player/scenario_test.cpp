// Scenario files: what a malformed file is refused with, and each step passing and failing, with the
// message it must give, on a small stage scene driven through the input driver on the deterministic
// clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/FileDialog.h"
#include "engine/platform/Files.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichInputField.h"
#include "player/Scenario.h"
#include "player/SceneCaptures.h"
#include "tests/support/UiFixture.h"

namespace {

using namespace engine;
using player::ParseScenario;
using player::Scenario;
using player::ScenarioRunner;

// Scenario text is parsed into steps, and a runner attached to the player carries them out while
// frames pass. The parse tests look at the steps or the error alone. The run tests share a stage
// built in SetUp and a Run helper that parses, attaches, plays to the end and returns the failure
// text, empty on success. Most step behaviour is covered by a table of short scenarios; the tests
// after it look at what a run leaves behind, such as step records, pictures and log lines.
struct Malformed {
  const char* text;
  // Searched for inside the parse error, so it may be just a part of it. The leading t is the name
  // handed to ParseScenario, followed by the line number.
  const char* error;
};

TEST(ScenarioParseTest, RefusesAMalformedLineWithItsNumber) {
  const Malformed cases[] = {
      {"wait scene", "t:1: wait scene needs what to wait for"},
      {"# a comment\n\nclick", "t:3: expected: click PATH"},
      {"wait frames many", "t:1: not a frame count: many"},
      {"wait seconds -1", "t:1: not a number of seconds: -1"},
      {"wait scene Menu within 5 parsecs", "t:1: a limit is in frames or seconds"},
      {"wait scene Menu soon", "t:1: expected nothing more"},
      {"wait for Godot", "t:1: wait for what"},
      {"wait scene Menu\nfly away", "t:2: no step named fly"},
      {"type Name \"Ada", "t:1: a quoted word is not closed"},
      {"type Name \"A\\da\"", "t:1: only \\\" and \\\\ may follow a backslash"},
      {"key Hyper", "t:1: no key named Hyper"},
      {"expect colour Label red", "t:1: expect what"},
      {"expect text Label", "t:1: expected: expect text PATH TEXT"},
      {"choose", "t:1: expected: choose FILE"},
      {"cancel everything", "t:1: expected: cancel dialog"},
      {"click text", "t:1: expected: click text CAPTION"},
      {"wait gone", "t:1: wait gone needs what to wait for"},
      {"note", "t:1: expected: note TEXT"},
      {"expect no thing Label", "t:1: expect what"},
      {"wait frames 1\nuntil object Stage", "t:2: an until with no repeat"},
      {"repeat\nwait frames 1", "t:1: a repeat with no until"},
      {"repeat\nuntil scene Menu soon", "t:2: expected nothing more"},
      {"# only a comment\n\n", "t: no steps"},
  };
  for (const Malformed& c : cases) {
    SCOPED_TRACE(c.text);
    engine::Result<Scenario> parsed = ParseScenario(c.text, "t");
    // A text that parses has no error to read, so the test stops here instead of going on to the
    // next line.
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().find(c.error), std::string::npos) << parsed.error();
  }
}

TEST(ScenarioParseTest, ReadsQuotedWordsCommentsAndLimits) {
  engine::Result<Scenario> parsed = ParseScenario(
      "# setup\n"
      "  click \"Stage/Big Button\"   # trailing comment\n"
      "type Name \"say \\\"hi\\\" \\\\ o/\"\r\n"
      "wait log \"A line\" within 2.5 seconds\n"
      "wait object Stage within 12 frames\n"
      "key Enter\n",
      "t");
  ASSERT_TRUE(parsed) << parsed.error();
  // Six lines give five steps, because the comment line is not a step.
  ASSERT_EQ(parsed->steps.size(), 5u);
  EXPECT_EQ(parsed->steps[0].target, "Stage/Big Button");
  // The step is the first in the list but keeps its line in the file, 2, which is what failure
  // messages quote.
  EXPECT_EQ(parsed->steps[0].line, 2);
  // Inside quotes a backslash yields the quote or backslash after it, and the carriage return
  // before the line break does not end up in the value.
  EXPECT_EQ(parsed->steps[1].value, "say \"hi\" \\ o/");
  // The unit of the limit picks the field that holds it: 2.5 seconds sets the flag and the
  // duration, while 12 frames fills the frame count and leaves the flag false.
  EXPECT_TRUE(parsed->steps[2].seconds);
  EXPECT_FLOAT_EQ(parsed->steps[2].duration, 2.5f);
  EXPECT_EQ(parsed->steps[3].frames, 12);
  EXPECT_FALSE(parsed->steps[3].seconds);
  // Enter is accepted as another name for the Return key.
  EXPECT_EQ(parsed->steps[4].key, KeyCode::Return);
}

// Logs the keys the scenario presses.
class KeyLogger : public MonoBehaviour {
 public:
  void Update() override {
    // GetKeyDown holds just in the frame the key goes down, so one press gives one log line even
    // if the key stays down longer.
    if (Input::GetKeyDown(KeyCode::Return)) Debug::Log("Return pressed");
  }
  void Ping() { Debug::Log("pinged"); }
  void Complain() { Debug::LogError("it broke"); }
  // Needs an object named Status with a rich text on it; SetUp makes none, so a test that sends
  // this message has to make one first.
  void ClearStatus() { GameObject::Find("Status")->GetComponent<CanvasRichText>()->SetText(""); }
  // Opens the file dialog for pictures and logs what it ends with.
  void Pick() {
    // With png as the sole filter, choosing notes.txt is refused while pictures/me.png is
    // accepted.
    FileDialog::SetFilters({{"Pictures", {"png"}}});
    FileDialog::ShowLoadDialog({});
    // The dialog stays open over later frames, so the result is left for LateUpdate to collect.
    picking = true;
  }
  void LateUpdate() override {
    // Polls each frame after a Pick until the dialog has closed, by a choice or by a cancel.
    if (!picking || FileDialog::IsOpen()) return;
    // Lowered before logging, so one Pick reports one result.
    picking = false;
    // The first path is read only after a success, since a cancelled dialog has no choice to
    // report.
    Debug::Log(FileDialog::Succeeded() ? "picked " + FileDialog::ChosenPaths().at(0) : "picked nothing");
  }
  bool picking = false;
  // The send steps reach these methods by name. Pong is not listed, and the case SendToNoTaker
  // expects exactly that refusal.
  ENGINE_MESSAGES(KeyLogger, MonoBehaviour, ENGINE_MESSAGE(Ping), ENGINE_MESSAGE(Complain),
                  ENGINE_MESSAGE(ClearStatus), ENGINE_MESSAGE(Pick))
};

class ScenarioRunTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The dialog is reached through static calls, so one left open or filtered by an earlier test
    // would otherwise carry over into this one.
    FileDialog::Reset();
    SceneManager::RegisterScene("Later", [] { GameObject::Create("LaterThing"); });
    // The paths in the scenarios start at this name, as in Stage/Go.
    root()->gameObject()->name = "Stage";
    Button* go = MakeImage("Go", root(), 10, 10, 100, 40)->gameObject()->AddComponent<Button>();
    auto* label = MakeRect("Label", root(), 10, 60, 200, 40)->gameObject()->AddComponent<CanvasRichText>();
    label->SetText("waiting");
    // The listener holds a Ref and tests it before use, because the button's callback could run
    // after the label is gone.
    Ref<CanvasRichText> shown(label);
    go->onClick.AddListener([shown] {
      // A click leaves two traces, a log line for the log steps and a changed label for the text
      // steps.
      Debug::Log("Go pressed");
      if (shown) shown->SetText("pressed");
    });
    MakeImage("Name", root(), 10, 120, 200, 30)->gameObject()->AddComponent<RichInputField>();
    GameObject::Create("Keys")->AddComponent<KeyLogger>();
    // The tags are part of the text but not of what is shown, so a click by the caption Go! must
    // find this label. The label lies inside the button, and the click has to end up at the
    // button.
    MakeRect("Caption", go->transform(), 10, 10, 80, 20)
        ->gameObject()
        ->AddComponent<CanvasRichText>()
        ->SetText("<b>Go!</b>");
    // A button under a panel drawn after it, one switched off, and one that hides itself when clicked.
    MakeImage("Hidden", root(), 300, 10, 100, 40)->gameObject()->AddComponent<Button>();
    // Spans 290 to 430 across and 0 to 60 down, so it contains the whole of Hidden. A click at the
    // middle of Hidden, (300 + 50, 10 + 20) = (350, 30), therefore lands on this panel.
    MakeImage("Cover", root(), 290, 0, 140, 60);
    MakeImage("Off", root(), 450, 10, 100, 40)->gameObject()->AddComponent<Button>()->SetInteractable(false);
    Button* closer = MakeImage("Closer", root(), 600, 10, 100, 40)->gameObject()->AddComponent<Button>();
    Ref<GameObject> closing(closer->gameObject());
    // Hiding itself makes the object inactive without destroying it, which the gone and no object
    // steps must both accept as absent.
    closer->onClick.AddListener([closing] {
      if (closing) closing->SetActive(false);
    });
    // Two objects of one name under different parents.
    MakeRect("Twin", MakeRect("A", root(), 0, 300, 50, 50), 0, 0, 10, 10);
    // The bare name Twin now matches two objects, while A/Twin and B/Twin each still name one.
    MakeRect("Twin", MakeRect("B", root(), 100, 300, 50, 50), 0, 0, 10, 10);
  }

  // Runs the scenario to its end; the failure message, or "" when every step passed.
  std::string Run(const std::string& text, ScenarioRunner::Options options = {}) {
    engine::Result<Scenario> parsed = ParseScenario(text, "t");
    EXPECT_TRUE(parsed) << parsed.error();
    // Returns before the move below, which needs a parsed scenario; the expectation above has
    // already failed the test.
    if (!parsed) return "unparsed";
    // Replaces whatever variables the caller passed, so a scenario can fill in these two names and
    // no others.
    options.variables = {{"WHO", "Ada L."}, {"SECRET", "s3cret"}};
    // Kept in the fixture rather than in a local, so that tests can read the records and the
    // picture path after Run returns.
    runner = std::make_unique<ScenarioRunner>(std::move(*parsed), std::move(options));
    runner->Attach(*player);
    // The bound turns a scenario that hangs into a failed test instead of an endless one.
    EXPECT_TRUE(player->RunUntil([&] { return runner->finished(); }, 5000)) << "the scenario never ended";
    return runner->failure();
  }
  // Null until the first Run and replaced by the next one.
  std::unique_ptr<ScenarioRunner> runner;
};

struct RunCase {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  const char* scenario;
  const char* failure;  // "" when it passes
};

// SetUp runs anew for each row, so a click or a loaded scene in one case does not reach the next.
class ScenarioStepTest : public ScenarioRunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ScenarioStepTest, PassesOrFailsWithItsLine) {
  const RunCase& c = GetParam();
  const std::string failure = Run(c.scenario);
  // A passing row needs an exactly empty failure, while a failing row needs its text somewhere in
  // the message. The exit code is checked on both paths, since that is how the player reports the
  // outcome to its caller.
  if (std::string(c.failure).empty()) {
    EXPECT_EQ(failure, "");
    EXPECT_EQ(player->exitCode(), 0);
  } else {
    EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
    EXPECT_EQ(player->exitCode(), player::kScenarioFailedExitCode);
  }
}

// Some rows pin rules that are easy to break. Indexes count from 1, so with one Go on the stage
// Go[1] is found and Go[2] is missing. A wait for a log line accepts lines since the step before
// began: right after the click it passes, but with wait frames 2 in between the click's line is
// too old. An expect for a log line has no such limit. An ambiguous path fails at once, even with
// 1000 frames left to wait.
INSTANTIATE_TEST_SUITE_P(
    Steps, ScenarioStepTest,
    ::testing::Values(
        RunCase{"WaitSceneFound", "wait scene Untitled", ""},
        RunCase{"WaitSceneTimesOutInFrames", "wait scene Nowhere within 5 frames",
                "t:1: wait scene Nowhere within 5 frames: timed out after 5 frames: the scene is Untitled"},
        RunCase{"WaitObjectFound", "wait object Stage/Go", ""},
        RunCase{"WaitObjectByIndex", "wait object Stage/Go[1]", ""},
        RunCase{"WaitObjectMissing", "wait object Stage/Go[2] within 3 frames",
                "timed out after 3 frames: no active object at \"Stage/Go[2]\"; Stage is there; under it: Go, "},
        RunCase{"ClickReachesTheButton", "click Stage/Go\nwait log \"Go pressed\" within 5 frames", ""},
        RunCase{"WaitLogTimesOutInSeconds", "wait log \"never\" within 0.5 seconds", "t:1: wait log"},
        RunCase{"WaitTextAfterAClick", "click Stage/Go\nwait text Stage/Label pressed within 5 frames", ""},
        RunCase{"WaitTextNamesWhatTheLabelShowsAndTheScene", "wait text Stage/Label pressed within 5 frames",
                "timed out after 5 frames: the label shows \"waiting\"\n  scene: Untitled"},
        RunCase{"ClickOnNothing", "wait frames 2\nclick Stage/Nothing",
                "t:2: click Stage/Nothing: no active object"},
        RunCase{"TypeIntoAField", "type Stage/Name \"Ada L.\"\nexpect text Stage/Name \"Ada L.\"", ""},
        RunCase{"TypeIntoNothing", "type Stage/Missing x", "no active object"},
        RunCase{"KeyPress", "key Return\nwait log \"Return pressed\" within 5 frames", ""},
        RunCase{"ExpectTextShown", "expect text Stage/Label waiting", ""},
        RunCase{"ExpectTextOther", "expect text Stage/Label pressed", "it shows \"waiting\""},
        RunCase{"ExpectTextOfNoLabel", "expect text Stage/Go[1]/x y", "no active object"},
        RunCase{"ExpectObjectMissing", "expect object Stage/Ghost",
                "t:1: expect object Stage/Ghost: no active object"},
        RunCase{"ExpectLogSeen", "click Stage/Go\nwait frames 2\nexpect log \"Go pressed\"", ""},
        RunCase{"ExpectLogMissing", "expect log \"Go pressed\"", "no such log line"},
        RunCase{"LoadAScene", "load Later\nwait scene Later within 5 frames\nexpect object LaterThing", ""},
        RunCase{"WaitFramesAndSeconds", "wait frames 3\nwait seconds 0.25", ""},
        RunCase{"SendReachesTheMethod", "send Keys Ping\nexpect log pinged", ""},
        RunCase{"SendToNoTaker", "send Keys Pong", "t:1: send Keys Pong: nothing there takes \"Pong\""},
        RunCase{"SendToNothing", "send Ghost Ping", "no active object"},
        RunCase{"VariablesFillTheText", "type Stage/Name \"${WHO}\"\nexpect text Stage/Name \"Ada L.\"", ""},
        RunCase{"UnknownVariable", "type Stage/Name \"${NOBODY}\"",
                "t:1: type Stage/Name \"${NOBODY}\": no value for ${NOBODY}"},
        RunCase{"ChooseAFileOnceTheDialogOpens",
                "send Keys Pick\nchoose pictures/me.png\nwait log \"picked pictures/me.png\" within 5 frames", ""},
        RunCase{"ChooseAFileTheDialogRefuses", "send Keys Pick\nchoose notes.txt",
                "t:2: choose notes.txt: the dialog does not take that file"},
        RunCase{"ChooseWithNoDialog", "choose me.png within 3 frames", "timed out waiting for a file dialog"},
        RunCase{"CancelTheDialog", "send Keys Pick\ncancel dialog\nwait log \"picked nothing\" within 5 frames",
                ""},
        RunCase{"CaptureUnwritable", "capture /dev/null/shot.png", "the picture was not written"},
        RunCase{"ClickByCaption", "click text Go!\nwait log \"Go pressed\" within 5 frames", ""},
        RunCase{"ClickByACaptionNobodyShows", "click text Stop",
                "t:1: click text Stop: no active label shows \"Stop\""},
        RunCase{"ClickOnACoveredButton", "click Stage/Hidden",
                "t:1: click Stage/Hidden: the click at (350, 30) on Stage/Hidden reached Stage/Cover instead"},
        RunCase{"ClickOnADisabledButton", "click Stage/Off", "t:1: click Stage/Off: Stage/Off is not interactable"},
        RunCase{"WaitInteractable", "wait interactable Stage/Go", ""},
        RunCase{"WaitInteractableTimesOut", "wait interactable Stage/Off within 3 frames",
                "timed out after 3 frames: Stage/Off is not interactable"},
        RunCase{"WaitInteractableOfALabel", "wait interactable Stage/Label within 2 frames",
                "Stage/Label is not a control"},
        RunCase{"WaitGoneAfterAClick",
                "click Stage/Closer\nwait gone Stage/Closer within 5 frames\nexpect no object Stage/Closer", ""},
        RunCase{"WaitGoneTimesOut", "wait gone Stage/Label within 3 frames", "Stage/Label is still there"},
        RunCase{"ExpectNoObjectThere", "expect no object Stage/Label",
                "t:1: expect no object Stage/Label: Stage/Label is there"},
        RunCase{"WaitLogTakesNoOlderLine", "click Stage/Go\nwait frames 2\nwait log \"Go pressed\" within 5 frames",
                "t:3: wait log \"Go pressed\" within 5 frames: timed out after 5 frames: no such line since the "
                "step before began"},
        RunCase{"PathsUnderAnyRoot", "expect object A/Twin\nexpect object Label\nclick Go", ""},
        RunCase{"AmbiguousPath", "expect object Twin",
                "t:1: expect object Twin: \"Twin\" matches 2 objects: Stage/A/Twin, Stage/B/Twin"},
        RunCase{"AmbiguousWaitFailsAtOnce", "wait object Twin within 1000 frames",
                "t:1: wait object Twin within 1000 frames: \"Twin\" matches 2 objects"},
        RunCase{"MissingNameListsLikeNames", "expect object twin",
                "no active object is named \"twin\"; objects of a like name: Stage/A/Twin, Stage/B/Twin"},
        RunCase{
            "RepeatUntilTheConditionHolds",
            "repeat\n  click Stage/Go\nuntil log \"Go pressed\" within 30 frames\nexpect text Stage/Label pressed",
            ""},
        RunCase{"RepeatEndsWhileAStepOfItWaits",
                "repeat\n  click Stage/Go\n  wait log never within 100 frames\nuntil text Stage/Label pressed "
                "within 50 frames",
                ""},
        RunCase{
            "RepeatGivesUp", "repeat\n  wait frames 1\nuntil object Stage/Ghost within 10 frames",
            "t:3: until object Stage/Ghost within 10 frames: the block gave up after 10 frames: no active object"},
        RunCase{"NoteWritesTheStory", "note \"the story so far\"\nexpect log \"the story so far\"", ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ScenarioRunTest, StopsAtTheFirstFailingStep) {
  const std::string failure = Run("expect log \"never\"\nload Later");
  EXPECT_NE(failure.find("t:1:"), std::string::npos);
  // Gives a wrongly continuing run two more frames in which to load the scene.
  player->RunFrames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Untitled") << "the steps after the failure did not run";
}

// A waiting step looks its path up frame after frame: what is shown or renamed while it waits is
// found, and a second object of the name made later makes the path fail with both named.
TEST_F(ScenarioRunTest, APathSeesObjectsShownRenamedOrMadeWhileTheStepsWait) {
  // Hidden from the start, so the first wait cannot succeed until the hook shows it.
  Ref<GameObject> shy(MakeRect("Shy", MakeRect("C", root(), 200, 300, 50, 50), 0, 0, 10, 10)->gameObject());
  shy->SetActive(false);
  Ref<GameObject> unnamed(MakeRect("Unnamed", MakeRect("D", root(), 300, 300, 50, 50), 0, 0, 10, 10)->gameObject());
  Ref<Transform> other(root()->Find("B"));
  // Shared, because the hook captures by value and cannot change a plain captured int.
  auto frames = std::make_shared<int>(0);
  // The hook works to a timetable. At frame 5 Shy appears and ends the first wait, at frame 10 the
  // rename ends the second, and at frame 15 another Shy is made while the third step waits out its
  // 10 frames. The last step then meets two of them.
  player->AddFrameHook(FramePhase::AfterFrame, [=] {
    ++*frames;
    if (*frames == 5 && shy) shy->SetActive(true);
    if (*frames == 10 && unnamed) unnamed->name = "Renamed";
    if (*frames == 15 && other) MakeRect("Shy", other.get(), 20, 20, 10, 10);
  });
  const std::string failure = Run(
      "wait object Shy within 30 frames\nwait object Renamed within 30 frames\nwait frames 10\nexpect object Shy");
  EXPECT_NE(failure.find("t:4: expect object Shy: \"Shy\" matches 2 objects: Stage/C/Shy, Stage/B/Shy"),
            std::string::npos)
      << failure;
}

TEST_F(ScenarioRunTest, AFailureQuotesTheStepAsWrittenAndAPasswordFieldAsShown) {
  auto* field = GameObject::Find("Name")->GetComponent<RichInputField>();
  // Set before the run, so the field already masks its text when the scenario types into it.
  field->SetContentType(RichInputField::ContentType::Password);
  const std::string failure = Run("type Stage/Name \"${SECRET}\"\nexpect text Stage/Name \"${WHO}\"");
  // The field holds the real value; only its display is masked, six characters as six stars.
  EXPECT_EQ(field->text(), "s3cret");
  // The message keeps ${WHO} as written instead of the filled-in value, and gives the field's
  // content as the screen shows it.
  EXPECT_NE(failure.find("t:2: expect text Stage/Name \"${WHO}\": it shows \"******\""), std::string::npos)
      << failure;
  // Looks through the whole log, so a line written by a step that passed counts as well.
  for (const LogEntry& entry : log.Entries())
    EXPECT_EQ(entry.message.find("s3cret"), std::string::npos) << entry.message;
}

TEST_F(ScenarioRunTest, AFailureTellsWhatTheScreenAndTheLogSaidAndLeavesAPictureAndTheTree) {
  MakeRect("Status", root(), 10, 200, 300, 30)->gameObject()->AddComponent<CanvasRichText>()->SetText("Bad thing");
  ScenarioRunner::Options options;
  // Folder and stem together name the two files expected below, t.failure.png and t.failure.txt.
  options.failureFolder = dataRoot / "failures";
  options.failureStem = "t";
  // The error is logged in the first step and the failure comes in the third, so the report has to
  // look back for it.
  const std::string failure = Run("send Keys Complain\nwait frames 1\nexpect object Stage/Ghost", options);
  EXPECT_NE(failure.find("\n  on screen: Stage/Status shows \"Bad thing\""), std::string::npos) << failure;
  // Checked in two parts, which leaves open what stands between the brackets.
  EXPECT_NE(failure.find("\n  last error in the log: ["), std::string::npos) << failure;
  EXPECT_NE(failure.find("] it broke"), std::string::npos) << failure;
  const std::filesystem::path picture = dataRoot / "failures" / "t.failure.png";
  EXPECT_EQ(runner->failurePicture(), picture.string());
  EXPECT_NE(failure.find("\n  picture: " + picture.string()), std::string::npos) << failure;
  EXPECT_TRUE(std::filesystem::exists(picture));
  engine::Result<std::string> tree = Files::ReadFile(dataRoot / "failures" / "t.failure.txt", 1 << 20);
  ASSERT_TRUE(tree) << tree.error();
  // The tree names an object together with its components, which tells a missing label from one
  // that is merely empty.
  EXPECT_NE(tree->find("Status [RectTransform, CanvasRichText]"), std::string::npos) << *tree;
}

TEST_F(ScenarioRunTest, AMessageTheScreenTookDownIsStillReported) {
  MakeRect("Status", root(), 10, 200, 300, 30)
      ->gameObject()
      ->AddComponent<CanvasRichText>()
      ->SetText("The name or the password is wrong.");
  // The label is up for 20 frames, then emptied, and the failure comes 20 frames later when the
  // wait for Menu runs out. By then the message can only come from what was remembered.
  const std::string failure = Run("wait frames 20\nsend Keys ClearStatus\nwait scene Menu within 20 frames");
  EXPECT_NE(failure.find("\n  on screen last: ["), std::string::npos) << failure;
  EXPECT_NE(failure.find("] Stage/Status shows \"The name or the password is wrong.\""), std::string::npos)
      << failure;
  // The label shows nothing at the moment of failure, so the section on the current screen must be
  // absent.
  EXPECT_EQ(failure.find("\n  on screen: "), std::string::npos) << failure;
}

TEST_F(ScenarioRunTest, ARunThatStopsFirstFailsTheStepItWasOn) {
  engine::Result<Scenario> parsed = ParseScenario("wait frames 2\nwait object Stage/Ghost within 100 frames", "t");
  ASSERT_TRUE(parsed);
  // A runner of its own instead of the Run helper, which would play the scenario to its end.
  ScenarioRunner early(std::move(*parsed), {});
  early.Attach(*player);
  // Two frames go to the first step and the rest to the second, far from its limit of 100, so it
  // is still waiting when the run ends.
  player->RunFrames(10);
  early.RunEnded();
  EXPECT_TRUE(early.finished());
  EXPECT_NE(early.failure().find("t:2: wait object Stage/Ghost within 100 frames: the run ended after "),
            std::string::npos)
      << early.failure();
  EXPECT_NE(early.failure().find("\n  scene: Untitled"), std::string::npos) << early.failure();
  // The step under way is marked as failed, not as never run.
  EXPECT_EQ(early.records()[1].state, player::StepRecord::State::Failed);
}

TEST_F(ScenarioRunTest, KeepsEachStepsRecordForTheReport) {
  Run("wait frames 3\nrepeat\n  click Stage/Go\nuntil text Stage/Label pressed within 30 frames\nexpect object "
      "Ghost\n"
      "wait frames 1");
  const std::vector<player::StepRecord>& records = runner->records();
  // Repeat and until have records of their own: 0 is the first wait, 1 the repeat, 2 the click, 3
  // the until, 4 the failing expect and 5 the wait after it.
  ASSERT_EQ(records.size(), 6u);
  using State = player::StepRecord::State;
  EXPECT_EQ(records[0].state, State::Passed);
  // Three frames at 60 a second are 0.05 seconds on the deterministic clock.
  EXPECT_NEAR(records[0].seconds, 3.0 / 60.0, 1e-3);
  EXPECT_EQ(records[2].state, State::Passed);
  EXPECT_EQ(records[4].state, State::Failed);
  EXPECT_EQ(records[4].line, 5);
  EXPECT_EQ(records[5].state, State::NotRun);
  // The first wait, the repeat, the click and the until.
  EXPECT_EQ(runner->stepsPassed(), 4);
}

// A scene's picture shows it as the run left it: what was typed into its field just before is there,
// though the scene had been drawn already with the field empty.
TEST_F(ScenarioRunTest, TheSceneCaptureShowsWhatWasTypedBeforeTheSceneWasLeft) {
  const std::filesystem::path folder = dataRoot / "shots";
  player::SceneCaptures captures(folder);
  // Attached before the run, so that it is in place when the scenario leaves the first scene.
  ASSERT_TRUE(captures.Attach(*player));
  const std::filesystem::path before = dataRoot / "before.png";
  // The path is quoted to stay one word even if it has spaces. The capture comes before the typing
  // and so records the empty field.
  EXPECT_EQ(Run("wait frames 2\ncapture \"" + before.string() +
                "\"\ntype Stage/Name \"Ada L.\"\nload Later\nwait scene Later within 5 frames"),
            "");
  // The number is the scene's place in the run, followed by the name of the scene that was left.
  const std::filesystem::path left = folder / "01-Untitled.png";
  ASSERT_TRUE(std::filesystem::exists(left));
  engine::Result<std::string> empty = Files::ReadFile(before, 64 << 20);
  engine::Result<std::string> typed = Files::ReadFile(left, 64 << 20);
  ASSERT_TRUE(empty && typed);
  // The bytes of the two files are compared; equal files would mean a stale picture of the scene.
  EXPECT_NE(*empty, *typed) << "the picture shows the field as it was before the run typed into it";
}

// The picture's folder is made when it is missing, as a scenario copied elsewhere expects.
TEST_F(ScenarioRunTest, CapturesTheScreenIntoAFolderItMakes) {
  // Nothing in this test makes the folder shots beforehand.
  const std::filesystem::path file = dataRoot / "shots" / "shot.png";
  EXPECT_EQ(Run("capture \"" + file.string() + "\""), "");
  EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
