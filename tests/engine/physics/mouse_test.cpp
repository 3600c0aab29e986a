/*
 * Drives the mouse messages frame by frame and compares the exact text each handler records. A
 * test places buttons in front of a pixel-sized camera, then Step sets the pointer, runs one
 * player frame and returns what that frame logged. Hover and press state live in MouseEvents and
 * carry over between frames, so the order of the steps matters and an expected list makes sense
 * only after the ones before it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/physics/Collider2D.h"
#include "engine/physics/MouseEvents.h"
#include "engine/render/Camera.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/Recorder.h"
#include "tests/support/RenderScene.h"

using namespace engine;
using testing_support::MessageLog;

namespace {

// Records each message it receives as text. The log pointer must be set before a frame can reach
// the handler, because Add dereferences it without a check.
class Clickable : public MonoBehaviour, public MouseHandler {
 public:
  MessageLog* log = nullptr;
  bool throwOnEnter = false;
  void OnMouseEnter() override {
    Add("Enter");
    // Thrown after logging, so the entry shows that the handler ran even though it failed.
    if (throwOnEnter) throw std::runtime_error("handler failed");
  }
  void OnMouseExit() override { Add("Exit"); }
  void OnMouseDown() override { Add("Down"); }
  void OnMouseUp() override { Add("Up"); }
  void OnMouseUpAsButton() override { Add("Click"); }

 private:
  void Add(const char* what) { log->Add(gameObject()->name + ":" + what); }
};

// The main camera shows the 1280 x 720 screen at one world unit per pixel: screen (640, 360) is the
// world origin.
class MouseTest : public testing_support::PlayerTest {
 protected:
  // This override replaces the base SetUp, so it has to call it before anything else is built.
  void SetUp() override {
    PlayerTest::SetUp();
    camera = testing_support::PixelCamera(1280, 720);
    camera->targetTexture = nullptr;
  }
  // With the default size a button reaches 50 pixels to each side of its centre: one at the world
  // origin covers screen x 590 to 690 and y 310 to 410.
  Clickable* AddButton(const char* name, Vector3 position, Vector2 size = {100, 100}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider2D>()->size = size;
    auto* handler = go->AddComponent<Clickable>();
    handler->log = &messages;
    return handler;
  }
  // Clearing first limits the result to this one frame. The pointer must be set before Frame,
  // which is where it is turned into messages.
  std::vector<std::string> Step(Vector3 screen, bool held) {
    messages.entries.clear();
    MouseEvents::SetPointer(screen, held);
    player->Frame();
    return messages.entries;
  }
  Camera* camera = nullptr;
  // Handlers keep a pointer to this member. It is separate from the inherited log, which receives
  // the engine's own messages.
  MessageLog messages;
};

using Events = std::vector<std::string>;

// Hover follows the pointer even while the button is held, but Up goes to the object that was
// pressed. The click follows only if the pointer is over that same object on release, and a press
// begun over nothing gives no Down, Up or click later.
TEST_F(MouseTest, EnterExitPressAndClickInOrder) {
  AddButton("A", {0, 0, 0});
  AddButton("B", {300, 0, 0});
  const Vector3 overA{640, 360, 0}, overB{940, 360, 0}, nowhere{100, 100, 0};
  struct StepCase {
    Vector3 pointer;
    bool held;
    Events expected;
  };
  const StepCase steps[] = {
      {nowhere, false, {}},
      {overA, false, {"A:Enter"}},
      {overA, false, {}},
      {overA, true, {"A:Down"}},
      {overA, true, {}},
      {overA, false, {"A:Up", "A:Click"}},
      {overB, false, {"A:Exit", "B:Enter"}},
      {overB, true, {"B:Down"}},
      {overA, true, {"B:Exit", "A:Enter"}},  // dragged off while held
      {overA, false, {"B:Up"}},              // released elsewhere: no click, nothing for A
      {nowhere, true, {"A:Exit"}},
      {overA, true, {"A:Enter"}},  // a press that started over nothing
      {overA, false, {}},
  };
  int index = 0;
  for (const StepCase& s : steps) EXPECT_EQ(Step(s.pointer, s.held), s.expected) << "step " << index++;
}

TEST_F(MouseTest, TheTopmostColliderTakesTheMessages) {
  Clickable* back = AddButton("Back", {0, 0, 0});
  // Front covers screen x 610 to 710 and Back 590 to 690, so they share 650, while 590 lies
  // exactly on Back's edge, which still counts as inside.
  Clickable* front = AddButton("Front", {20, 0, 0});
  auto* r = front->gameObject()->AddComponent<SpriteRenderer>();
  r->sprite = testing_support::SolidSprite(1, 1, Color32(1, 1, 1, 255));
  r->sortingOrder = 1;
  EXPECT_EQ(Step({650, 360, 0}, false), (Events{"Front:Enter"}));
  EXPECT_EQ(Step({590, 360, 0}, false), (Events{"Front:Exit", "Back:Enter"}));  // only Back reaches x -50
  EXPECT_EQ(MouseEvents::hovered(), back->gameObject());
}

TEST_F(MouseTest, DisabledHandlersAreSkippedAndAFailingOneDoesNotStopTheOthers) {
  Clickable* first = AddButton("A", {0, 0, 0});
  first->throwOnEnter = true;
  auto* second = first->gameObject()->AddComponent<Clickable>();
  second->log = &messages;
  auto* disabled = first->gameObject()->AddComponent<Clickable>();
  // Given a log although it should stay silent, so a wrong call would show up as a third entry.
  disabled->log = &messages;
  disabled->SetEnabled(false);
  EXPECT_EQ(Step({640, 360, 0}, false), (Events{"A:Enter", "A:Enter"}));
  // The exception is caught during the frame and ends up in the fixture's log instead of leaving
  // Frame.
  EXPECT_TRUE(log.Contains(LogType::Exception, "handler failed"));
}

TEST_F(MouseTest, NothingIsHoveredWithoutAMainCameraOrOutsideItsView) {
  Clickable* a = AddButton("A", {0, 0, 0});
  EXPECT_EQ(Step({640, 360, 0}, false), (Events{"A:Enter"}));
  // The rect is a fraction of the screen: it now starts at 0.75 * 1280 = 960, and the pointer is
  // at 640.
  camera->rect = Rect(0.75f, 0, 0.25f, 1);  // the pointer is left of the camera's rect now
  EXPECT_EQ(Step({640, 360, 0}, false), (Events{"A:Exit"}));
  camera->rect = Rect(0, 0, 1, 1);
  EXPECT_EQ(Step({640, 360, 0}, false), (Events{"A:Enter"}));
  // The main camera is found by its tag, so removing the tag leaves no camera to cast from, and
  // the hovered object gets its Exit.
  camera->gameObject()->tag = "Untagged";
  EXPECT_EQ(Step({640, 360, 0}, false), (Events{"A:Exit"}));
  camera->gameObject()->tag = "MainCamera";
  a->gameObject()->layer = 2;  // Ignore Raycast
  // The previous step already sent the Exit, so an empty list here means that A was not entered
  // again.
  EXPECT_EQ(Step({640, 360, 0}, false), (Events{}));
}

TEST_F(MouseTest, ADestroyedObjectGetsNoMessages) {
  Clickable* a = AddButton("A", {0, 0, 0});
  EXPECT_EQ(Step({640, 360, 0}, true), (Events{"A:Enter", "A:Down"}));
  // A is both hovered and pressed here, yet neither Exit nor Up may reach it afterwards. The
  // pointer a must not be used past this line.
  Object::DestroyImmediate(a->gameObject());
  EXPECT_EQ(Step({640, 360, 0}, false), (Events{}));
  EXPECT_EQ(MouseEvents::hovered(), nullptr);
}

TEST_F(MouseTest, PerspectiveRaysMeetEachColliderInItsOwnPlane) {
  camera->orthographic = false;
  camera->fieldOfView = 90;               // at distance d the screen's half-height is d
  AddButton("Far", {15, 0, 20}, {2, 2});  // 30 units away: screen x 640 + 15 / 30 * 360 = 820
  AddButton("Near", {-5, 0, 0}, {2, 2});  // 10 units away: screen x 640 - 5 / 10 * 360 = 460
  EXPECT_EQ(Step({820, 360, 0}, false), (Events{"Far:Enter"}));
  EXPECT_EQ(Step({460, 360, 0}, false), (Events{"Far:Exit", "Near:Enter"}));
  // The boxes are 2 units wide, so Far covers screen x 808 to 832 and Near 424 to 496; the centre
  // at 640 meets neither.
  EXPECT_EQ(Step({640, 360, 0}, false), (Events{"Near:Exit"}));
}

TEST_F(MouseTest, APointerSourceReplacesTheInjectedPointer) {
  AddButton("A", {0, 0, 0});
  MouseEvents::SetPointer({10, 10, 0}, false);
  // While a source is set, its pointer wins over the injected (10, 10), so A is entered and
  // pressed in the same frame.
  MouseEvents::SetPointerSource([] { return MouseEvents::Pointer{{640, 360, 0}, true}; });
  messages.entries.clear();
  player->Frame();
  EXPECT_EQ(messages.entries, (Events{"A:Enter", "A:Down"}));
  // Passing null brings the injected pointer back. The next step has it off A and released, which
  // gives Exit before Up and no click.
  MouseEvents::SetPointerSource(nullptr);
  EXPECT_EQ(Step({10, 10, 0}, false), (Events{"A:Exit", "A:Up"}));
}

}  // namespace
