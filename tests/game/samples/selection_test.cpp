/*
 * Moves a simulated mouse over a label and checks which character, sprite, word, line and link
 * events come out, and in what order. Watch builds the label and adds listeners that write each
 * event as a string into `seen`; MoveTo empties that list, places the pointer, runs frames and
 * returns what was added. Expected results are therefore plain lists of strings covering a single
 * move. Two further tests check which camera the watcher picks and what the logger writes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputDriver.h"
#include "engine/render/Camera.h"
#include "tessivane/samples/text/TextSelection.h"
#include "tests/game/samples/EffectFixture.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using namespace tessivane::samples;
using samples_testing::ScreenPointOf;

namespace {

class Selection : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({0, 0, -10});
    camera = go->AddComponent<Camera>();
    camera->orthographic = true;
    // Half the view's height, so the camera sees 720 world units from bottom to top, and the 200
    // by 50 label leaves room to point beside it.
    camera->orthographicSize = 360;
  }
  // A world label at the origin with a watcher whose events are written down as they come.
  TextSelectionEvents* Watch(std::string_view text, std::shared_ptr<const SpriteAsset> sprites = nullptr) {
    GameObject* go = GameObject::Create("label");
    label = go->AddComponent<WorldRichText>();
    label->SetFontSize(10);
    label->SetRectSize({200, 50});
    if (sprites) label->SetSpriteAsset(sprites);
    label->SetText(text);
    // Builds the mesh at once, so that character positions and line counts can be read before a
    // frame has run.
    label->ForceMeshUpdate();
    auto* events = go->AddComponent<TextSelectionEvents>();
    // Characters are written as their code, so 'a' appears as "char 97" followed by its index in
    // the text.
    events->characterSelected.AddListener(
        [this](char16_t c, int i) { seen.push_back("char " + std::to_string(c) + " " + std::to_string(i)); });
    events->spriteSelected.AddListener(
        [this](char16_t c, int i) { seen.push_back("sprite " + std::to_string(c) + " " + std::to_string(i)); });
    events->wordSelected.AddListener([this](std::string w, int first, int n) {
      seen.push_back("word " + w + " " + std::to_string(first) + " " + std::to_string(n));
    });
    events->lineSelected.AddListener([this](std::string l, int first, int n) {
      seen.push_back("line '" + l + "' " + std::to_string(first) + " " + std::to_string(n));
    });
    events->linkSelected.AddListener([this](std::string id, std::string t, int i) {
      seen.push_back("link " + id + " " + t + " " + std::to_string(i));
    });
    return events;
  }
  // The events one move of the pointer raised.
  std::vector<std::string> MoveTo(Vector2 screen, int frames = 1) {
    // Cleared before the move, so the result holds nothing from earlier ones. The pointer is
    // noticed only when a frame runs, so `frames` must be at least 1.
    seen.clear();
    InputDriver::SetMousePosition(screen);
    player->RunFrames(frames);
    return seen;
  }
  std::vector<std::string> MoveToCharacter(int character, int frames = 1) {
    return MoveTo(ScreenPointOf(label, character, camera), frames);
  }
  using Events = std::vector<std::string>;
  Camera* camera = nullptr;
  WorldRichText* label = nullptr;
  std::vector<std::string> seen;
};

TEST_F(Selection, ReportsEachNewElementOnceAndAgainAfterLeaving) {
  TextSelectionEvents* events = Watch("ab cd\nef");
  EXPECT_EQ(events->eventCamera.get(), camera);
  // One frame reports character, word and line, in that order. The line break counts as a
  // character: the first line is 6 long and the "e" after it has index 6.
  EXPECT_EQ(MoveToCharacter(0), (Events{"char 97 0", "word ab 0 2", "line 'ab cd\n' 0 6"}));
  EXPECT_EQ(MoveToCharacter(0, 10), Events{});
  EXPECT_EQ(MoveToCharacter(1), Events{"char 98 1"});
  EXPECT_EQ(MoveToCharacter(3), (Events{"char 99 3", "word cd 3 2"}));
  EXPECT_EQ(MoveToCharacter(6), (Events{"char 101 6", "word ef 6 2", "line 'ef' 6 2"}));

  // Off the label: nothing, and everything forgotten.
  EXPECT_EQ(MoveTo({5, 5}), Events{});
  EXPECT_EQ(events->lastCharacterIndex, -1);
  EXPECT_EQ(events->lastWordIndex, -1);
  EXPECT_EQ(events->lastLineIndex, -1);
  EXPECT_EQ(events->lastLinkIndex, -1);
  EXPECT_EQ(MoveToCharacter(6), (Events{"char 101 6", "word ef 6 2", "line 'ef' 6 2"}));

  // Empty space inside the rectangle and back: nothing new.
  const Vector2 beside = ScreenPointOf(label, 7, camera) + Vector2(40, 0);
  EXPECT_EQ(MoveTo(beside), Events{});
  EXPECT_EQ(MoveToCharacter(6), Events{});
}

TEST_F(Selection, SpritesAndLinksRaiseTheirOwnEvents) {
  auto icons = std::make_shared<SpriteAsset>();
  icons->sprites = {{"star", 0}};
  Watch("x<sprite=0>y <link=go>here</link>", icons);
  // A sprite is no word: it raises the sprite event and its line.
  EXPECT_EQ(MoveToCharacter(1), (Events{"sprite 65532 1", "line 'x\uFFFCy here' 0 8"}));
  // The sprite takes up one index, so "here" starts at 4 and its first "e" is 5. No line event
  // comes, because the pointer is still on the line reported before.
  EXPECT_EQ(MoveToCharacter(5), (Events{"char 101 5", "word here 4 4", "link go here 0"}));
}

TEST_F(Selection, AnEmptyLastLineGivesAnEmptyLineText) {
  Watch("ab\n");
  // The break must open a second line, or the point below would not lie on any.
  ASSERT_EQ(label->textInfo().lineCount, 2);
  // Below the first line, where the empty line after the break lies.
  const Vector2 below = ScreenPointOf(label, 0, camera) + Vector2(0, -10);
  // There is no character or word to find here, so the line event comes alone, with a length of 0.
  EXPECT_EQ(MoveTo(below), Events{"line '' 2 0"});
}

TEST_F(Selection, TheCameraComesFromTheCanvasOnlyForACanvasLabel) {
  struct Case {
    RenderMode mode;
    bool canvasLabel;
    const char* camera;
  };
  // Carries no MainCamera tag, so the fixture's camera stays the main one and the two can be told
  // apart.
  Camera* canvasCamera = GameObject::Create("Canvas Camera")->AddComponent<Camera>();
  for (const Case& c :
       {Case{RenderMode::ScreenSpaceOverlay, true, "none"}, Case{RenderMode::ScreenSpaceCamera, true, "canvas"},
        Case{RenderMode::ScreenSpaceCamera, false, "main"}}) {
    canvas->SetRenderMode(c.mode);
    // Set in overlay mode too, so "none" in that case has to follow from the mode and not from a
    // missing camera.
    canvas->worldCamera = canvasCamera;
    RectTransform* rect = MakeRect("label", canvas->transform(), 0, 0, 100, 20);
    if (c.canvasLabel)
      rect->gameObject()->AddComponent<CanvasRichText>();
    else
      rect->gameObject()->AddComponent<WorldRichText>();
    auto* events = rect->gameObject()->AddComponent<TextSelectionEvents>();
    // Read straight after the component is added, with no frame in between: the camera is chosen
    // at that point.
    const Camera* got = events->eventCamera.get();
    const char* name = got == nullptr ? "none" : (got == canvasCamera ? "canvas" : (got == camera ? "main" : "?"));
    EXPECT_STREQ(name, c.camera) << static_cast<int>(c.mode) << " " << c.canvasLabel;
  }
}

TEST_F(Selection, TheLoggerWritesALinePerEventWhileEnabled) {
  TextSelectionEvents* events = Watch("<link=go>hi</link> yo");
  auto* logger = GameObject::Create("logger")->AddComponent<TextSelectionLogger>();
  // The source is assigned while the logger is disabled, so that enabling it afterwards finds the
  // events to listen to.
  logger->SetEnabled(false);
  logger->source = events;
  logger->SetEnabled(true);
  // The "i" lies in a word, a line and a link at once, so a single move brings out all four
  // messages.
  MoveToCharacter(1);
  EXPECT_TRUE(log.Contains(LogType::Log, "Character [i] at index: 1 has been selected."));
  EXPECT_TRUE(
      log.Contains(LogType::Log, "Word [hi] with first character index: 0 and length: 2 has been selected."));
  EXPECT_TRUE(
      log.Contains(LogType::Log, "Line [hi yo] with first character index: 0 and length: 5 has been selected."));
  EXPECT_TRUE(log.Contains(LogType::Log, "Link index: 0 with id: [go] and text: \"hi\" has been selected."));

  logger->SetEnabled(false);
  log.Clear();
  MoveToCharacter(3);
  // Shows that the move did raise events, so the empty log below is due to the disabled logger.
  EXPECT_FALSE(seen.empty());
  EXPECT_EQ(log.Count(LogType::Log), 0);
}

}  // namespace
