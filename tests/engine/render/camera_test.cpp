/*
 * Checks the camera's conversions between screen, viewport and world space, its viewport and
 * aspect, the choice of the main camera, and the screen size those conversions depend on. Fixed
 * points are worked out by hand first; then a round trip runs the conversions against each other
 * for several poses and viewports. Screen points carry the distance in front of the camera in z,
 * and the default 1280 x 720 screen underlies the pixel numbers.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using test_support::Near;

namespace {

class CameraTest : public testing_support::PlayerTest {
 protected:
  Camera* MakeCamera(const std::string& name, Vector3 position, Vector3 euler = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, OrthographicScreenPointsMapToTheViewRectangle) {
  Camera* camera = MakeCamera("Cam", {3, 2, -10});
  camera->orthographic = true;
  camera->orthographicSize = 5;  // 1280 x 720: the view is 10 high and 17.78 wide
  const float halfWidth = 5.0f * 1280.0f / 720.0f;
  EXPECT_TRUE(Near(camera->ScreenToWorldPoint({640, 360, 10}), {3, 2, 0}, 1e-4f));
  // The lower left corner lies 5 below the centre, 2 - 5 = -3, and a depth of 10 from z -10 gives
  // z 0.
  EXPECT_TRUE(Near(camera->ScreenToWorldPoint({0, 0, 10}), {3 - halfWidth, -3, 0}, 1e-4f));
  EXPECT_TRUE(Near(camera->ScreenToWorldPoint({1280, 720, 0}), {3 + halfWidth, 7, -10}, 1e-4f));
  // The depth that comes back is measured from the camera: 5 - (-10) = 15.
  EXPECT_TRUE(Near(camera->WorldToScreenPoint({3, 7, 5}), {640, 720, 15}, 1e-3f));
  EXPECT_TRUE(Near(camera->WorldToViewportPoint({3, -3, 0}), {0.5f, 0, 10}, 1e-5f));
}

TEST_F(CameraTest, PerspectivePointsScaleWithDistance) {
  Camera* camera = MakeCamera("Cam", {0, 0, -10});
  camera->fieldOfView = 90;
  camera->rect = Rect(0, 0, 720.0f / 1280.0f, 1);  // a square 720 x 720 view
  EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
  // At 90 degrees the half height equals the distance, so the upper right corner at depth 10 is
  // (10, 10) off the axis.
  EXPECT_TRUE(Near(camera->ScreenToWorldPoint({720, 720, 10}), {10, 10, 0}, 1e-3f));
  EXPECT_TRUE(Near(camera->ScreenToWorldPoint({720, 360, 20}), {20, 0, 10}, 1e-3f));
  // At depth 10 the offsets 5 and -5 are half of the half view of 360 pixels: 360 + 180 = 540 and
  // 360 - 180 = 180.
  EXPECT_TRUE(Near(camera->WorldToScreenPoint({5, -5, 0}), {540, 180, 10}, 1e-2f));
  // The mouse's depth of 0 gives the camera's own position.
  EXPECT_TRUE(Near(camera->ScreenToWorldPoint({100, 600, 0}), {0, 0, -10}, 1e-4f));
}

TEST_F(CameraTest, ScreenAndWorldConversionsRoundTrip) {
  struct Case {
    const char* name;
    bool orthographic;
    Vector3 position, euler;
    Rect viewport;
  };
  const Case cases[] = {
      {"ortho", true, {0, 0, -10}, {}, {0, 0, 1, 1}},
      {"ortho turned", true, {1, 2, 3}, {10, 30, 45}, {0, 0, 1, 1}},
      {"ortho letterboxed", true, {0, 0, -10}, {}, {0.125f, 0, 0.75f, 1}},
      {"perspective", false, {0, 1, -5}, {}, {0, 0, 1, 1}},
      {"perspective turned", false, {-2, 0, 4}, {20, -60, 5}, {0.1f, 0.2f, 0.5f, 0.6f}},
  };
  // Some of these points fall outside the smaller viewports: the letterboxed one starts at x 160,
  // so x 0 lies left of it. The conversions must extend past the edges rather than clamp.
  const Vector3 screenPoints[] = {{0, 0, 1}, {640, 360, 7}, {1000, 100, 30}, {1279, 719, 2.5f}};
  for (const Case& c : cases) {
    Camera* camera = MakeCamera(c.name, c.position, c.euler);
    camera->orthographic = c.orthographic;
    camera->rect = c.viewport;
    for (Vector3 s : screenPoints) {
      const Vector3 world = camera->ScreenToWorldPoint(s);
      // The allowed error grows with depth, since the same rounding moves a far point more: 0.002
      // at depth 1, 0.06 at depth 30.
      EXPECT_TRUE(Near(camera->WorldToScreenPoint(world), s, 2e-3f * std::max(1.0f, s.z))) << c.name;
      const Vector3 viewport = camera->ScreenToViewportPoint(s);
      EXPECT_TRUE(Near(camera->ViewportToWorldPoint(viewport), world, 1e-3f * std::max(1.0f, s.z))) << c.name;

      // The ray starts on the near plane and passes through the point.
      const Ray ray = camera->ScreenPointToRay(s);
      EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->nearClipPlane, 1e-4f) << c.name;
      // The dot product is the distance along the ray because the direction has length one.
      const float along = Vector3::Dot(world - ray.origin, ray.direction);
      EXPECT_TRUE(Near(ray.GetPoint(along), world, 2e-3f * std::max(1.0f, s.z))) << c.name;
      if (c.orthographic) {
        EXPECT_TRUE(Near(ray.direction, camera->transform()->forward(), 1e-5f)) << c.name;
      }
    }
    Object::DestroyImmediate(camera->gameObject());
  }
}

TEST_F(CameraTest, TheViewportFollowsTheOutput) {
  Camera* camera = MakeCamera("Cam", {0, 0, -10});
  // From 0.5 upwards only half the height is left: 0.5 x 720 = 360 pixels.
  camera->rect = Rect(0.25f, 0.5f, 0.5f, 2.0f);  // clamped at the top
  EXPECT_EQ(camera->pixelWidth(), 640);
  EXPECT_EQ(camera->pixelHeight(), 360);
  EXPECT_FLOAT_EQ(camera->aspect(), 640.0f / 360.0f);
  camera->targetTexture = NewObject<RenderTexture>(100, 50);
  EXPECT_EQ(camera->pixelWidth(), 50);
  EXPECT_EQ(camera->pixelHeight(), 25);
  camera->SetAspect(3);
  EXPECT_FLOAT_EQ(camera->aspect(), 3.0f);
  // Back to the value derived from the 50 x 25 pixels of the viewport.
  camera->ResetAspect();
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMain) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* untagged = MakeCamera("Untagged", {});
  Camera* first = MakeCamera("First", {});
  Camera* second = MakeCamera("Second", {});
  first->gameObject()->tag = "MainCamera";
  second->gameObject()->tag = "MainCamera";
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Disabled cameras and those on inactive objects are left out of this list too, tagged or not.
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{untagged});
  // Enabled again, the first camera would be main, so the null below comes from its destruction;
  // the second is still inactive.
  first->SetEnabled(true);
  Object::DestroyImmediate(first->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ScreenDefaultsAndRefusesUnusableSizes) {
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  Screen::SetResolution(1600, 900, false);
  EXPECT_EQ(Screen::width(), 1600);
  EXPECT_FALSE(Screen::fullScreen());
  // A zero, a negative and an oversized side: each call logs one error and leaves the earlier size
  // in force.
  for (auto [w, h] : {std::pair{0, 720}, {1280, -1}, {100000, 100}}) {
    Screen::SetResolution(w, h, true);
    EXPECT_EQ(Screen::width(), 1600);
    EXPECT_EQ(Screen::height(), 900);
  }
  EXPECT_EQ(log.Count(LogType::Error), 3);
  Screen::SetResolution(800, 600, true);
  EXPECT_TRUE(Screen::fullScreen());
  EXPECT_FALSE(Screen::resolutions().empty());
}

TEST(CameraScreenTest, EachPlayerStartsAtTheDefaultSize) {
  {
    Player first;
    Screen::SetResolution(640, 480, false);
  }
  Player second;
  EXPECT_EQ(Screen::width(), 1280);
}

}  // namespace
