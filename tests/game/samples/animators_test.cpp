/*
 * Drives an orbiting camera rig, object movers and two material animators with simulated input and
 * stepped frames, and checks the values they reach. The rig tests write axes, keys and buttons
 * through InputDriver, run frames so that the rig reads them, then look at its fields or the
 * camera's transform. Keys and buttons pressed with Press stay down, so later steps of the same
 * test run with them held.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/InputDriver.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/text/ShaderUtilities.h"
#include "tessivane/samples/text/Animators.h"
#include "tessivane/samples/text/AnimatorsTexts.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using namespace tessivane::samples;
using testing_support::PlayerTest;

namespace {

class OrbitRig : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    camera = go->AddComponent<Camera>();
    rig = go->AddComponent<OrbitCameraRig>();
    player->Frame();
  }
  // Turns the wheel for a single frame; the axis goes back to zero so that a later frame does not
  // zoom again by the same amount.
  void Wheel(float units) {
    InputDriver::SetAxis(std::string(kOrbitWheelAxis), units);
    player->Frame();
    InputDriver::SetAxis(std::string(kOrbitWheelAxis), 0);
  }
  Camera* camera = nullptr;
  OrbitCameraRig* rig = nullptr;
};

// From the starting distance of 30, one tick gives 30 - 5 = 25 and two ticks back give 25 + 10 =
// 35. With Shift, 35 - 50 = -15 stops at the near limit 2, and 2 + 150 = 152 stops at the far
// limit 100.
TEST_F(OrbitRig, TheWheelZoomsFiveUnitsATickAndFiftyWithShiftWithinItsRange) {
  ASSERT_TRUE(rig->target);
  EXPECT_EQ(rig->target->gameObject()->name, kOrbitSpareTargetName);
  Wheel(1);
  EXPECT_FLOAT_EQ(rig->distance, 25);
  Wheel(-2);
  EXPECT_FLOAT_EQ(rig->distance, 35);
  InputDriver::PressKey(KeyCode::LeftShift);
  Wheel(1);
  EXPECT_FLOAT_EQ(rig->distance, 2);
  Wheel(-3);
  EXPECT_FLOAT_EQ(rig->distance, 100);
}

TEST_F(OrbitRig, DraggingKeepsThePitchInRangeAndWrapsTheYaw) {
  rig->dragSpeed = 1;
  InputDriver::PressKey(KeyCode::RightShift);
  InputDriver::PressMouseButton(1);
  struct Step {
    float startYaw, dx, dy;
    float yaw, pitch;
  };
  // Yaw wraps: 359 + 2 = 361 becomes 1, and 0 - 1 becomes 359. Pitch is clamped instead: from 30,
  // a large positive drag ends at 0 and a large negative one at 85.
  for (const Step& s :
       {Step{359, 2, 0, 1, 30}, Step{0, -1, 0, 359, 30}, Step{10, 0, 500, 10, 0}, Step{10, 0, -500, 10, 85}}) {
    rig->yaw = s.startYaw;
    rig->pitch = 30;
    InputDriver::SetAxis(std::string(kOrbitDragXAxis), s.dx);
    InputDriver::SetAxis(std::string(kOrbitDragYAxis), s.dy);
    player->Frame();
    EXPECT_FLOAT_EQ(rig->yaw, s.yaw) << s.startYaw << " " << s.dx;
    EXPECT_FLOAT_EQ(rig->pitch, s.pitch) << s.dy;
  }
}

TEST_F(OrbitRig, KeysActOnlyWithShiftAndTheLastOfAFrameWins) {
  InputDriver::TapKey(KeyCode::I);
  player->RunFrames(2);
  EXPECT_EQ(rig->framing, 0);
  InputDriver::PressKey(KeyCode::LeftShift);
  InputDriver::TapKey(KeyCode::I);
  player->RunFrames(2);
  EXPECT_EQ(rig->framing, 1);
  // Framing is already 1 here, so the 0 below must come from F, tapped after I.
  InputDriver::TapKey(KeyCode::I);
  InputDriver::TapKey(KeyCode::F);
  player->RunFrames(2);
  EXPECT_EQ(rig->framing, 0);
  InputDriver::TapKey(KeyCode::S);
  player->RunFrames(2);
  EXPECT_FALSE(rig->smoothPosition);
}

TEST_F(OrbitRig, ALeftClickFocusesOnlyNearObjectsOnTheFocusLayers) {
  // The camera sits 30 units behind its target and looks at it; put things on its line of sight.
  player->RunFrames(120);
  // Ten units ahead lies short of the target, and the mouse at the middle of the picture sends the
  // click along this line.
  const Vector3 ahead = camera->transform()->position() + camera->transform()->rotation() * Vector3(0, 0, 10);
  GameObject* ignored = GameObject::Create("wrong layer");
  ignored->layer = 9;
  ignored->transform()->SetPosition(ahead);
  ignored->AddComponent<BoxCollider>();
  InputDriver::PressKey(KeyCode::LeftShift);
  InputDriver::SetMousePosition({camera->pixelWidth() / 2.0f, camera->pixelHeight() / 2.0f});
  InputDriver::PressMouseButton(0);
  // The 40 is a marker: a click that finds nothing leaves it, while a new focus sets the yaw to 0.
  rig->yaw = 40;
  player->Frame();
  EXPECT_EQ(rig->target.get(), rig->spareTarget.get());
  EXPECT_FLOAT_EQ(rig->yaw, 40);

  // The button is still down, so the next frame tries again and now accepts the object's layer.
  // The two smoothing flags differ beforehand, which shows that focusing brings the saved setting
  // back.
  ignored->layer = 12;
  rig->smoothPosition = false;
  rig->savedSmoothPosition = true;
  player->Frame();
  EXPECT_EQ(rig->target.get(), ignored->transform());
  EXPECT_TRUE(rig->smoothPosition);
  EXPECT_FLOAT_EQ(rig->yaw, 0);
}

TEST_F(OrbitRig, TheCameraSettlesAtItsOffsetAndLooksAtTheTarget) {
  rig->smoothPosition = false;
  player->Frame();
  // Pitch 30 and distance 30 put the camera at about (0, 15, -25.98), with the target at the
  // origin.
  const Vector3 expected = Quaternion::Euler(30, 0, 0) * Vector3(0, 0, -30);
  const Vector3 at = camera->transform()->position();
  EXPECT_NEAR(at.x, expected.x, 1e-3f);
  EXPECT_NEAR(at.y, expected.y, 1e-3f);
  EXPECT_NEAR(at.z, expected.z, 1e-3f);
  const Vector3 forward = camera->transform()->rotation() * Vector3::forward();
  const Vector3 towards = (Vector3(0, 0, 0) - at).normalized();
  EXPECT_NEAR(Vector3::Dot(forward, towards), 1, 1e-4f);

  // Smoothed, it closes in on a moved goal without jumping there.
  rig->smoothPosition = true;
  // The goal moves 20 units along the same line, so a first step strictly between 0 and 20 has
  // started but not arrived.
  rig->distance = 10;
  player->Frame();
  const float first = (camera->transform()->position() - at).magnitude();
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 20.0f);
  player->RunSeconds(5);
  const Vector3 near = Quaternion::Euler(30, 0, 0) * Vector3(0, 0, -10);
  EXPECT_NEAR((camera->transform()->position() - near).magnitude(), 0, 1e-2f);
}

class Movers : public PlayerTest {};

// The path starts at x = 1 and reaches 5 units either way, -4 to 6. The swing starts at a yaw of
// 90 and reaches 15 degrees either way, 75 to 105. The 800 frames must be enough to meet both ends
// of both ranges.
TEST_F(Movers, APathMovesAlongXOnlyAndASwingStaysWithinItsRange) {
  GameObject* path = GameObject::Create("path");
  path->transform()->SetPosition({1, 2, 3});
  path->AddComponent<ObjectMover>()->motion = 2;
  GameObject* swing = GameObject::Create("swing");
  swing->transform()->SetEulerAngles({0, 90, 0});
  swing->AddComponent<ObjectMover>()->motion = 1;
  float minX = 1e9f, maxX = -1e9f, minYaw = 1e9f, maxYaw = -1e9f;
  for (int frame = 0; frame < 800; ++frame) {
    player->Frame();
    const Vector3 p = path->transform()->position();
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(p.z, 3);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    const float yaw = swing->transform()->eulerAngles().y;
    minYaw = std::min(minYaw, yaw);
    maxYaw = std::max(maxYaw, yaw);
  }
  EXPECT_NEAR(minX, -4, 1e-2f);
  EXPECT_NEAR(maxX, 6, 1e-2f);
  EXPECT_NEAR(minYaw, 75, 0.05f);
  EXPECT_NEAR(maxYaw, 105, 0.05f);
}

TEST_F(Movers, ATurnGoesAtItsSpeedAboutTheLocalUpAxis) {
  GameObject* go = GameObject::Create("turn");
  auto* mover = go->AddComponent<ObjectMover>();
  mover->turnSpeed = 30;
  player->RunSeconds(1);
  EXPECT_NEAR(go->transform()->eulerAngles().y, 30, 0.6f);
}

TEST_F(Movers, TheMaterialAnimatorsDriveTheirProperties) {
  auto* label = GameObject::Create("label")->AddComponent<WorldRichText>();
  auto* rotator = label->gameObject()->AddComponent<MaterialMatrixRotator>();
  rotator->angularSpeeds = {0, 0, 90};
  player->RunSeconds(1);
  const Matrix4x4 m = label->fontSharedMaterial()->GetMatrix(kMatrixPropertyName);
  // The expected matrix is built from the clock rather than a flat 90 degrees, so it matches the
  // time that the frames really added up to.
  const Matrix4x4 expected = Matrix4x4::TRS(Vector3(0, 0, 0), Quaternion::Euler(0, 0, 90 * Time::time()),
                                            Vector3(1, 1, 1));
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.m[i], expected.m[i], 0.05f) << i;

  GameObject* go = GameObject::Create("glow");
  auto* renderer = go->AddComponent<MeshRenderer>();
  Material* shared = NewObject<Material>(Shader::Find(ShaderUtilities::kDistanceFieldShader));
  renderer->SetSharedMaterial(shared);
  const float before = shared->GetFloat(MaterialFloatAnimator::AnimatedProperty());
  auto* animator = go->AddComponent<MaterialFloatAnimator>();
  // This curve returns its own time, so the property's value tells how far along it the animator
  // is. The first reading may lie anywhere from 0 to about 1, hence the check on the difference of
  // two readings.
  animator->curve = AnimationCurve::Linear(0, 0, 10, 10);
  player->Frame();
  const float first = animator->material->GetFloat(MaterialFloatAnimator::AnimatedProperty());
  EXPECT_GE(first, 0);
  EXPECT_LE(first, 1.01f);
  player->RunSeconds(2);
  const float later = animator->material->GetFloat(MaterialFloatAnimator::AnimatedProperty());
  // A quarter of a curve unit per second, give or take.
  EXPECT_NEAR(later - first, 0.5f, 0.12f);
  // The animator must write to a material of its own, or other renderers sharing this one would
  // change with it.
  EXPECT_NE(animator->material.get(), shared);
  EXPECT_EQ(shared->GetFloat(MaterialFloatAnimator::AnimatedProperty()), before);
}

}  // namespace
