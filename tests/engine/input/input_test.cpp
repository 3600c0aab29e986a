/*
 * Drives input through InputDriver and checks what Input reports. Injected events wait in a queue
 * until player->Frame() takes them in, so each step injects, runs a frame and then reads. Edges,
 * typed text and scrolling last for one frame, while held keys, the pointer position and
 * driver-set axes stay until changed. The last tests need no frames: they check key code numbers
 * and how both classes behave when no Player exists.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using testing_support::PlayerTest;

namespace {

class InputTest : public PlayerTest {};

// One key as seen in one frame: whether it is held, and whether it went down or up. Both edges can
// be true while `held` is false, when press and release fall between two frames.
struct KeyFrame {
  bool held, down, up;
};

KeyFrame Observe(KeyCode key) { return {Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)}; }

void ExpectFrame(KeyCode key, KeyFrame want, const char* when) {
  const KeyFrame got = Observe(key);
  EXPECT_EQ(got.held, want.held) << when;
  EXPECT_EQ(got.down, want.down) << when;
  EXPECT_EQ(got.up, want.up) << when;
}

TEST_F(InputTest, PressAndReleaseAreEdgesOfOneFrame) {
  InputDriver::PressKey(KeyCode::Space);
  ExpectFrame(KeyCode::Space, {false, false, false}, "injected input waits for the next frame");
  player->Frame();
  ExpectFrame(KeyCode::Space, {true, true, false}, "frame of the press");
  EXPECT_TRUE(Input::anyKeyDown());
  player->Frame();
  ExpectFrame(KeyCode::Space, {true, false, false}, "held");
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());
  InputDriver::ReleaseKey(KeyCode::Space);
  player->Frame();
  ExpectFrame(KeyCode::Space, {false, false, true}, "frame of the release");
  player->Frame();
  ExpectFrame(KeyCode::Space, {false, false, false}, "after");
}

TEST_F(InputTest, TapSpansTwoFramesAndPressReleaseInOneGapGivesBothEdges) {
  // A tap's release is kept for the following frame, unlike the explicit press and release below,
  // which both arrive in one.
  InputDriver::TapKey(KeyCode::Tab);
  player->Frame();
  ExpectFrame(KeyCode::Tab, {true, true, false}, "tap, first frame");
  player->Frame();
  ExpectFrame(KeyCode::Tab, {false, false, true}, "tap, second frame");

  InputDriver::PressKey(KeyCode::Return);
  InputDriver::ReleaseKey(KeyCode::Return);
  player->Frame();
  ExpectFrame(KeyCode::Return, {false, true, true}, "pressed and released between two frames");
}

TEST_F(InputTest, MouseButtonsAreAlsoTheirKeyCodes) {
  InputDriver::SetMousePosition({120, 40});
  // As with a key tap, the button goes down in the first frame and up in the second.
  InputDriver::Click(0);
  player->Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::mousePosition(), Vector3(120, 40, 0));
  player->Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(120, 40, 0)) << "the pointer stays where it was put";
  EXPECT_FALSE(Input::GetMouseButton(7)) << "unknown buttons read as up";
}

TEST_F(InputTest, TypedTextAndKeysKeepTheirOrderForOneFrame) {
  // The last two bytes are the UTF-8 form of one character, U+00E9, so these three bytes make two
  // character events.
  InputDriver::TypeText("a\xC3\xA9");
  InputDriver::TapKey(KeyCode::Backspace);
  InputDriver::TypeText("z");
  player->Frame();
  EXPECT_EQ(Input::inputString(), "a\xC3\xA9z");
  const auto& events = detail::FrameInputEvents();
  // Two characters, the Backspace press and one more character; the tap's release belongs to the
  // next frame. Backspace takes its place among the events but neither adds to inputString nor
  // deletes from it.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].character, U'a');
  EXPECT_EQ(events[1].character, U'\u00E9');
  EXPECT_EQ(events[2].kind, detail::InputEvent::Kind::KeyDown);
  EXPECT_EQ(events[2].key, KeyCode::Backspace);
  EXPECT_EQ(events[3].character, U'z');
  player->Frame();
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, AxesFromKeysPointerAndDriver) {
  // Sets a starting point, because the mouse axes report movement since the previous frame: 25 -
  // 10 = 15 and 4 - 10 = -6.
  InputDriver::SetMousePosition({10, 10});
  player->Frame();
  InputDriver::PressKey(KeyCode::LeftArrow);
  InputDriver::PressKey(KeyCode::W);
  InputDriver::SetMousePosition({25, 4});
  InputDriver::Scroll({0, -2});
  player->Frame();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
  EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 15.0f);
  EXPECT_EQ(Input::GetAxis("Mouse Y"), -6.0f);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), -2.0f);
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -2));

  InputDriver::SetAxis("Horizontal", 0.25f);
  player->Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.25f) << "a set axis wins over its keys";
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f) << "scrolling lasts one frame";
  // LeftArrow has been held throughout, so once the set value is cleared the axis falls back to
  // -1.
  InputDriver::ClearAxis("Horizontal");
  player->Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);

  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
  EXPECT_EQ(log.Count(LogType::Error), 1) << "an unknown axis is reported once";
}

TEST_F(InputTest, TouchesMoveThroughTheirPhases) {
  // 3 is the finger's id, while GetTouch takes a position in the list, which is 0 for the only
  // touch.
  InputDriver::SetTouch(3, {5, 5}, TouchPhase::Began);
  player->Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  player->Frame();
  // With no new input, Began lasts one frame and the touch then becomes Stationary by itself.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  InputDriver::SetTouch(3, {9, 5}, TouchPhase::Moved);
  player->Frame();
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(4, 0));
  InputDriver::SetTouch(3, {9, 5}, TouchPhase::Ended);
  player->Frame();
  // An ended touch is still listed for the frame that reports it and is gone in the next.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  player->Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  // With no touches even index 0 is out of range: a touch with finger id 0 comes back and an error
  // is logged.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_TRUE(log.Contains(LogType::Error, "out of range"));
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverythingAndDropsQueuedInput) {
  InputDriver::PressKey(KeyCode::LeftShift);
  InputDriver::PressMouseButton(0);
  player->Frame();
  InputDriver::TapKey(KeyCode::A);
  // The tap of A is still queued and is dropped, so it never shows as pressed. The key and button
  // already held are released, and their up edges appear in the next frame.
  InputDriver::ReleaseAll();
  player->Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
  EXPECT_FALSE(Input::anyKey());
}

TEST(KeyCodes, ValuesScriptsCompareWith) {
  // Scripts test keys by these numbers.
  EXPECT_EQ(static_cast<int>(KeyCode::Tab), 9);
  EXPECT_EQ(static_cast<int>(KeyCode::Return), 13);
  EXPECT_EQ(static_cast<int>(KeyCode::KeypadEnter), 271);
  EXPECT_EQ(static_cast<int>(KeyCode::RightShift), 303);
  EXPECT_EQ(static_cast<int>(KeyCode::LeftShift), 304);
  EXPECT_EQ(static_cast<int>(KeyCode::Z), 122);
  EXPECT_EQ(MouseButtonOf(KeyCode::Mouse2), 2);
  // -1 marks a key that is not a mouse button.
  EXPECT_EQ(MouseButtonOf(KeyCode::Space), -1);
}

TEST(InputWithoutPlayer, ReadsAsIdleAndInjectionIsRefused) {
  // No fixture and so no Player here: reads give idle values, while injecting throws because there
  // is nothing to receive the input.
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_THROW(InputDriver::PressKey(KeyCode::A), std::logic_error);
}

}  // namespace
