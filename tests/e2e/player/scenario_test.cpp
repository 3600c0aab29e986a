// Scenario files: what a malformed file is refused with, and each step passing and failing on a small
// stage scene driven through the input driver on the deterministic clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/FileDialog.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichInputField.h"
#include "player/Scenario.h"
#include "tests/support/UiFixture.h"

namespace {

using namespace engine;
using player::ParseScenario;
using player::Scenario;
using player::ScenarioRunner;

struct Malformed {
  const char* text;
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
  };
  for (const Malformed& c : cases) {
    SCOPED_TRACE(c.text);
    engine::Result<Scenario> parsed = ParseScenario(c.text, "t");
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
  ASSERT_EQ(parsed->steps.size(), 5u);
  EXPECT_EQ(parsed->steps[0].target, "Stage/Big Button");
  EXPECT_EQ(parsed->steps[0].line, 2);
  EXPECT_EQ(parsed->steps[1].value, "say \"hi\" \\ o/");
  EXPECT_TRUE(parsed->steps[2].seconds);
  EXPECT_FLOAT_EQ(parsed->steps[2].duration, 2.5f);
  EXPECT_EQ(parsed->steps[3].frames, 12);
  EXPECT_FALSE(parsed->steps[3].seconds);
  EXPECT_EQ(parsed->steps[4].key, KeyCode::Return);
}

// Logs the keys the scenario presses.
class KeyLogger : public MonoBehaviour {
 public:
  void Update() override {
    if (Input::GetKeyDown(KeyCode::Return)) Debug::Log("Return pressed");
  }
  void Ping() { Debug::Log("pinged"); }
  // Opens the file dialog for pictures and logs what it ends with.
  void Pick() {
    FileDialog::SetFilters({{"Pictures", {"png"}}});
    FileDialog::ShowLoadDialog({});
    picking = true;
  }
  void LateUpdate() override {
    if (!picking || FileDialog::IsOpen()) return;
    picking = false;
    Debug::Log(FileDialog::Succeeded() ? "picked " + FileDialog::ChosenPaths().at(0) : "picked nothing");
  }
  bool picking = false;
  ENGINE_MESSAGES(KeyLogger, MonoBehaviour, ENGINE_MESSAGE(Ping), ENGINE_MESSAGE(Pick))
};

class ScenarioRunTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    FileDialog::Reset();
    SceneManager::RegisterScene("Later", [] { GameObject::Create("LaterThing"); });
    root()->gameObject()->name = "Stage";
    Button* go = MakeImage("Go", root(), 10, 10, 100, 40)->gameObject()->AddComponent<Button>();
    auto* label = MakeRect("Label", root(), 10, 60, 200, 40)->gameObject()->AddComponent<CanvasRichText>();
    label->SetText("waiting");
    Ref<CanvasRichText> shown(label);
    go->onClick.AddListener([shown] {
      Debug::Log("Go pressed");
      if (shown) shown->SetText("pressed");
    });
    MakeImage("Name", root(), 10, 120, 200, 30)->gameObject()->AddComponent<RichInputField>();
    GameObject::Create("Keys")->AddComponent<KeyLogger>();
  }

  // Runs the scenario to its end; the failure message, or "" when every step passed.
  std::string Run(const std::string& text) {
    engine::Result<Scenario> parsed = ParseScenario(text, "t");
    EXPECT_TRUE(parsed) << parsed.error();
    if (!parsed) return "unparsed";
    ScenarioRunner::Options options;
    options.variables = {{"WHO", "Ada L."}, {"SECRET", "s3cret"}};
    ScenarioRunner runner(std::move(*parsed), std::move(options));
    runner.Attach(*player);
    EXPECT_TRUE(player->RunUntil([&] { return runner.finished(); }, 5000)) << "the scenario never ended";
    return runner.failure();
  }
};

struct RunCase {
  const char* name;
  const char* scenario;
  const char* failure;  // "" when it passes
};

class ScenarioStepTest : public ScenarioRunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ScenarioStepTest, PassesOrFailsWithItsLine) {
  const RunCase& c = GetParam();
  const std::string failure = Run(c.scenario);
  if (std::string(c.failure).empty()) {
    EXPECT_EQ(failure, "");
    EXPECT_EQ(player->exitCode(), 0);
  } else {
    EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
    EXPECT_EQ(player->exitCode(), player::kScenarioFailedExitCode);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ScenarioStepTest,
    ::testing::Values(
        RunCase{"WaitSceneFound", "wait scene Untitled", ""},
        RunCase{"WaitSceneTimesOutInFrames", "wait scene Nowhere within 5 frames",
                "t:1: wait scene Nowhere within 5 frames: timed out waiting for the scene"},
        RunCase{"WaitObjectFound", "wait object Stage/Go", ""},
        RunCase{"WaitObjectByIndex", "wait object Stage/Go[1]", ""},
        RunCase{"WaitObjectMissing", "wait object Stage/Go[2] within 3 frames", "timed out waiting for the object"},
        RunCase{"ClickReachesTheButton", "click Stage/Go\nwait log \"Go pressed\" within 5 frames", ""},
        RunCase{"WaitLogTimesOutInSeconds", "wait log \"never\" within 0.5 seconds", "t:1: wait log"},
        RunCase{"WaitTextAfterAClick", "click Stage/Go\nwait text Stage/Label pressed within 5 frames", ""},
        RunCase{"WaitTextTimesOut", "wait text Stage/Label pressed within 5 frames",
                "timed out waiting for the text"},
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
        RunCase{"CaptureUnwritable", "capture /nonexistent-folder/shot.png", "the picture was not written"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ScenarioRunTest, StopsAtTheFirstFailingStep) {
  const std::string failure = Run("expect log \"never\"\nload Later");
  EXPECT_NE(failure.find("t:1:"), std::string::npos);
  player->RunFrames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Untitled") << "the steps after the failure did not run";
}

TEST_F(ScenarioRunTest, AFailureQuotesTheStepAsWrittenAndAPasswordFieldAsShown) {
  auto* field = GameObject::Find("Name")->GetComponent<RichInputField>();
  field->SetContentType(RichInputField::ContentType::Password);
  const std::string failure = Run("type Stage/Name \"${SECRET}\"\nexpect text Stage/Name \"${WHO}\"");
  EXPECT_EQ(field->text(), "s3cret");
  EXPECT_NE(failure.find("t:2: expect text Stage/Name \"${WHO}\": it shows \"******\""), std::string::npos)
      << failure;
  for (const LogEntry& entry : log.Entries())
    EXPECT_EQ(entry.message.find("s3cret"), std::string::npos) << entry.message;
}

TEST_F(ScenarioRunTest, CapturesTheScreen) {
  const std::filesystem::path file = dataRoot / "shot.png";
  std::filesystem::create_directories(dataRoot);
  EXPECT_EQ(Run("capture \"" + file.string() + "\""), "");
  EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
