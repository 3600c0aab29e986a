#pragma once
// A player with an overlay canvas on a 1280 x 720 screen, an event system with its input module, and
// helpers to build rectangles and graphics and to point and click through the input driver.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputDriver.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/PlayerFixture.h"

namespace testing_support {

class UiTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    engine::Screen::SetResolution(1280, 720, false);
    canvas = MakeCanvas("Canvas", 0);
    engine::GameObject* es = engine::GameObject::Create("EventSystem");
    eventSystem = es->AddComponent<engine::EventSystem>();
    inputModule = es->AddComponent<engine::StandaloneInputModule>();
  }

  // A root overlay canvas that takes pointer rays.
  engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    auto* c = go->AddComponent<engine::Canvas>();
    c->sortingOrder = sortingOrder;
    go->AddComponent<engine::GraphicRaycaster>();
    return c;
  }

  // A rectangle under `parent` anchored at its lower left corner, at (x, y) with size (w, h).
  static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, float x, float y,
                                         float w, float h) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    return rt;
  }

  // An image that takes rays, covering (x, y, w, h) of its parent.
  static engine::Image* MakeImage(const std::string& name, engine::Transform* parent, float x, float y, float w,
                                  float h) {
    return MakeRect(name, parent, x, y, w, h)->gameObject()->AddComponent<engine::Image>();
  }

  engine::Transform* root() const { return canvas->transform(); }

  // Moves the pointer there and runs a frame.
  void PointAt(engine::Vector2 screen) {
    engine::InputDriver::SetMousePosition(screen);
    player->Frame();
  }
  // The pointer moves there in one frame, presses in the next and releases in the one after.
  void ClickAt(engine::Vector2 screen) {
    PointAt(screen);
    engine::InputDriver::Click(0);
    player->RunFrames(2);
  }

  engine::Canvas* canvas = nullptr;
  engine::EventSystem* eventSystem = nullptr;
  engine::StandaloneInputModule* inputModule = nullptr;
};

}  // namespace testing_support
