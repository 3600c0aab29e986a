/*
 * Checks frame rate readouts and an instruction label that place themselves in a corner of the
 * view, in the world or on a canvas. The fixture fixes the length of a frame, so the rate a
 * readout should report is known in advance. World labels need the main camera to exist before
 * their component is added, because they look for it as they wake. Tests change the corner field
 * and run a frame to see whether the label follows.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FindObjects.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "tessivane/samples/text/CornerReadouts.h"
#include "tessivane/samples/text/CornerReadoutsTexts.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using namespace tessivane::samples;

namespace {

// A player whose frames last `frameSeconds`, with a perspective main camera.
class Readouts : public testing_support::PlayerTest {
 protected:
  PlayerOptions Options() override {
    PlayerOptions options;
    options.frameSeconds = frameSeconds;
    return options;
  }
  void MakeCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({1, 2, -10});
    camera = go->AddComponent<Camera>();
  }
  // Adds the component to an inactive object, so it does not wake yet and a test can still change
  // it before activating the object.
  template <class T>
  T* AddAsleep() {
    GameObject* go = GameObject::Create("readout");
    go->SetActive(false);
    return go->AddComponent<T>();
  }
  double frameSeconds = 1.0 / 60.0;
  Camera* camera = nullptr;
};

// Pins the limits from both sides where it matters: 9.99 is still low while 10 is already middle,
// and 30 itself counts as high.
TEST(ReadoutColours, TheTagFollowsTheFrameRate) {
  struct Case {
    float fps;
    std::string_view tag;
  };
  for (const Case& c : {Case{5, kReadoutLowTag}, Case{9.99f, kReadoutLowTag}, Case{10, kReadoutMiddleTag},
                        Case{20, kReadoutMiddleTag}, Case{30, kReadoutHighTag}, Case{120, kReadoutHighTag}})
    EXPECT_EQ(ReadoutColourTag(c.fps), c.tag) << c.fps;
}

class ReadoutRates : public Readouts, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    // Set before the base SetUp, so that Options() hands the player this frame length. A rate of
    // 20 gives frames of 0.05 seconds.
    frameSeconds = 1.0 / GetParam();
    Readouts::SetUp();
    MakeCamera();
  }
};

TEST_P(ReadoutRates, AReadingComesOncePerIntervalInRealTime) {
  auto* readout = GameObject::Create("readout")->AddComponent<FrameRateReadout>();
  EXPECT_EQ(Application::targetFrameRate, 9999);
  Time::SetTimeScale(0.25f);  // the readout goes by real time
  // At a quarter of normal speed, 4.8 real seconds are 1.2 scaled ones. The text is still empty
  // here but must appear shortly after five real seconds; by scaled time it would take twenty.
  player->RunSeconds(4.8);
  EXPECT_EQ(readout->label->text(), "");
  // Within the frame or two after five seconds.
  ASSERT_TRUE(player->RunUntil([&] { return !readout->label->text().empty(); }, 3 + GetParam() / 2));
  Time::SetTimeScale(1);
  const std::string text = readout->label->text();
  // The text is the colour tag, the rate, a line break and the milliseconds. The tag is cut off
  // first because stof needs the number at the front, and it stops by itself at whatever follows
  // the digits.
  const float fps = std::stof(text.substr(readout->colourTag.size()));
  // The frame that starts the interval counts too: one frame more over five seconds.
  EXPECT_NEAR(fps, GetParam() + 0.2f, 0.05f) << text;
  EXPECT_EQ(readout->colourTag, ReadoutColourTag(fps));
  const std::size_t ms = text.find('\n');
  ASSERT_NE(ms, std::string::npos);
  EXPECT_NEAR(std::stof(text.substr(ms + 1)), 1000.0f / fps, 1000.0f / fps * 0.002f);
  // The count starts again after a reading; at 120 frames a second it would otherwise stand above
  // 600.
  EXPECT_LT(readout->frameCount, 30);
}

// One rate for each colour: 120 reads as 601 / 5 = 120.2 (high), 20 as 101 / 5 = 20.2 (middle) and
// 5 as 26 / 5 = 5.2 (low).
INSTANTIATE_TEST_SUITE_P(Rates, ReadoutRates, ::testing::Values(120, 20, 5));

TEST_F(Readouts, TheReadoutFollowsItsCornerOnTheNextFrame) {
  MakeCamera();
  auto* readout = GameObject::Create("readout")->AddComponent<FrameRateReadout>();
  player->Frame();
  const Vector3 topRight = camera->ViewportToWorldPoint({1, 1, 100});
  EXPECT_LT(Vector3::Distance(readout->readoutTransform->position(), topRight), 1e-3f);
  EXPECT_EQ(readout->label->alignment(), TextAlignment::TopRight);
  EXPECT_EQ(readout->readoutTransform->parent(), camera->transform());

  // Corner 1 is the bottom left, viewport point (0, 0).
  readout->corner = 1;
  player->Frame();
  EXPECT_LT(Vector3::Distance(readout->readoutTransform->position(), camera->ViewportToWorldPoint({0, 0, 100})),
            1e-3f);
  EXPECT_EQ(readout->label->alignment(), TextAlignment::BottomLeft);
  EXPECT_EQ(readout->label->pivot(), Vector2(0, 0));

  // No such corner: only the margins.
  const Vector3 before = readout->readoutTransform->position();
  // Margins unlike the readout's own show that the frame sets them back to 1 even when the corner
  // is unknown.
  readout->label->SetMargin({5, 5, 5, 5});
  readout->corner = 7;
  player->Frame();
  EXPECT_EQ(readout->readoutTransform->position(), before);
  EXPECT_EQ(readout->label->margin(), Vector4(1, 1, 1, 1));
  EXPECT_EQ(readout->lastCorner, 7);
}

TEST_F(Readouts, InstructionsSitAtTheBottomLeftAHundredUnitsAhead) {
  MakeCamera();
  auto* instructions = GameObject::Create("instructions")->AddComponent<CornerInstructions>();
  ASSERT_TRUE(instructions->label);
  EXPECT_EQ(instructions->label->text(), kInstructionsText);
  EXPECT_EQ(instructions->label->fontSize(), 30);
  EXPECT_TRUE(instructions->label->isOverlay);
  EXPECT_EQ(instructions->textContainer->anchorPosition(), TextContainerAnchors::BottomLeft);
  EXPECT_EQ(instructions->textContainer->pivot(), Vector2(0, 0));
  EXPECT_LT(Vector3::Distance(instructions->overlayTransform->position(),
                              camera->ViewportToWorldPoint({0, 0, 100})),
            1e-3f);
  // It places itself on waking only.
  instructions->corner = 2;
  player->RunFrames(2);
  EXPECT_EQ(instructions->textContainer->anchorPosition(), TextContainerAnchors::BottomLeft);
  // The field alone moved nothing; SetCorner applies the corner at once, without a frame.
  instructions->SetCorner(2);
  EXPECT_EQ(instructions->textContainer->anchorPosition(), TextContainerAnchors::TopRight);
}

// Disabled before its object is activated, a component must not build its overlay. An enabled one
// without a main camera logs an error, stays without a label and must still get through the frames
// that follow.
TEST_F(Readouts, ADisabledComponentCreatesNothingAndNoCameraIsLogged) {
  auto* disabled = AddAsleep<CornerInstructions>();
  disabled->SetEnabled(false);
  disabled->gameObject()->SetActive(true);
  EXPECT_EQ(GameObject::Find(std::string(kOverlayObjectName)), nullptr);
  EXPECT_FALSE(disabled->label);

  auto* blind = GameObject::Create("blind")->AddComponent<FrameRateReadout>();
  EXPECT_FALSE(blind->label);
  EXPECT_TRUE(log.Contains(LogType::Error, "no main camera"));
  player->RunFrames(3);
}

// On a canvas the corner is set by anchors one hundredth in from the edge, 0.99 or 0.01, with a
// zero offset, so no camera is needed.
TEST_F(Readouts, TheCanvasReadoutAnchorsToItsCorner) {
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  GameObject* host = GameObject::Create("host", canvasObject->transform());
  host->AddComponent<RectTransform>();
  auto* readout = host->AddComponent<UiFrameRateReadout>();
  EXPECT_EQ(Application::targetFrameRate, 1000);
  ASSERT_TRUE(readout->readoutRect);
  EXPECT_EQ(readout->readoutRect->parent(), host->transform());
  EXPECT_EQ(readout->label->fontSize(), 36);
  EXPECT_EQ(readout->readoutRect->anchorMin(), Vector2(0.99f, 0.99f));
  EXPECT_EQ(readout->readoutRect->anchorMax(), Vector2(0.99f, 0.99f));
  EXPECT_EQ(readout->readoutRect->pivot(), Vector2(1, 1));
  readout->corner = 1;
  player->Frame();
  EXPECT_EQ(readout->readoutRect->anchorMin(), Vector2(0.01f, 0.01f));
  EXPECT_EQ(readout->readoutRect->anchoredPosition(), Vector2(0, 0));
  EXPECT_EQ(readout->label->alignment(), TextAlignment::BottomLeft);
  player->RunSeconds(5.1);
  // Searching backwards from position 0 can match only at the start, so this asks whether the text
  // begins with the high tag.
  EXPECT_EQ(readout->label->text().rfind(std::string(kReadoutHighTag), 0), 0u);
}

}  // namespace
