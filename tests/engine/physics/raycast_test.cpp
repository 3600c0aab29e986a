/*
 * Checks 3D ray casts against boxes and spheres, from exact surface hits to the choice between
 * several colliders. Add builds a posed object with one collider, and the tests then cast through
 * Physics and inspect the filled RaycastHit. The first test covers the geometry one shape at a
 * time, the second narrows the candidates by enabled state, layer and distance, and the last one
 * joins camera projection with the cast.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using test_support::Near;

namespace {

class RaycastTest : public testing_support::PlayerTest {
 protected:
  // Position and rotation are set in world space and scale in local space; these agree here
  // because the object has no parent. The collider is returned, and its object is reached through
  // it.
  template <class C>
  C* Add(const char* name, Vector3 position, Vector3 euler = {}, Vector3 scale = {1, 1, 1}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    return go->AddComponent<C>();
  }
};

TEST_F(RaycastTest, HitsBoxesAndSpheresAtTheirSurface) {
  struct Case {
    const char* what;
    bool sphere;
    Vector3 position, euler, scale;
    Ray ray;
    float maxDistance;
    bool hit;
    // Distance and normal are compared only for rows that expect a hit, so the missing rows leave
    // them at zero.
    float distance;
    Vector3 normal;
  };
  const Ray forward({0, 0, 0}, {0, 0, 1});
  // A unit box at z = 10 is met at 9.5; scaled by 4 in depth, at 10 - 2 = 8. For the box turned 45
  // degrees the near edge is at 10 - 1.414, and half a unit to the side the face lies 0.5 deeper,
  // about 9.086. A sphere takes its largest scale: 0.5 * 2 = 1, so 0.6 off centre it is met at 10
  // - sqrt(1 - 0.36) = 9.2. Rays starting inside a shape do not hit it.
  const Case cases[] = {
      {"box", false, {0, 0, 10}, {}, {1, 1, 1}, forward, 100, true, 9.5f, {0, 0, -1}},
      {"box, stretched in depth", false, {0, 0, 10}, {}, {1, 1, 4}, forward, 100, true, 8, {0, 0, -1}},
      {"box, turned a quarter", false, {0, 0, 10}, {0, 90, 0}, {4, 1, 1}, forward, 100, true, 8, {0, 0, -1}},
      {"box, from the side", false, {5, 0, 0}, {}, {2, 2, 2}, Ray({0, 0, 0}, {1, 0, 0}), 100, true, 4, {-1, 0, 0}},
      {"box, turned 45 face",
       false,
       {0, 0, 10},
       {0, 45, 0},
       {2, 2, 2},
       Ray({0.5f, 0, 0}, {0, 0, 1}),
       100,
       true,
       10 - 1.41421356f + 0.5f,
       {0.70710678f, 0, -0.70710678f}},  // the face turned towards +x
      {"box, missed beside", false, {3, 0, 10}, {}, {1, 1, 1}, forward, 100, false, 0, {}},
      {"box, behind", false, {0, 0, -10}, {}, {1, 1, 1}, forward, 100, false, 0, {}},
      {"box, too far", false, {0, 0, 10}, {}, {1, 1, 1}, forward, 9, false, 0, {}},
      {"box, from inside", false, {0, 0, 0}, {}, {1, 1, 1}, forward, 100, false, 0, {}},
      {"sphere", true, {0, 0, 10}, {}, {2, 2, 2}, forward, 100, true, 9, {0, 0, -1}},
      {"sphere, off centre", true, {0, 0.6f, 10}, {}, {2, 1, 1}, forward, 100, true, 9.2f, {0, -0.6f, -0.8f}},
      {"sphere, missed", true, {0, 1.1f, 10}, {}, {2, 2, 2}, forward, 100, false, 0, {}},
      {"sphere, from inside", true, {0, 0, 0.2f}, {}, {2, 2, 2}, forward, 100, false, 0, {}},
  };
  for (const Case& c : cases) {
    // Both branches are cast to the base because the conditional operator needs one common type.
    Collider* collider = c.sphere
                             ? static_cast<Collider*>(Add<SphereCollider>(c.what, c.position, c.euler, c.scale))
                             : static_cast<Collider*>(Add<BoxCollider>(c.what, c.position, c.euler, c.scale));
    RaycastHit hit;
    // An assertion that stops the test, since the checks below would read a hit that was never
    // filled.
    ASSERT_EQ(Physics::Raycast(c.ray, hit, c.maxDistance), c.hit) << c.what;
    if (c.hit) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
      EXPECT_TRUE(Near(hit.normal, c.normal, 1e-4f)) << c.what;
      EXPECT_TRUE(Near(hit.point, c.ray.GetPoint(c.distance), 1e-4f)) << c.what;
      EXPECT_EQ(hit.collider, collider) << c.what;
      EXPECT_EQ(hit.transform(), collider->transform()) << c.what;
    }
    // Removed before the next row, because many rows use the same ray and a leftover collider
    // could be hit instead.
    Object::DestroyImmediate(collider->gameObject());
  }
}

TEST_F(RaycastTest, TheNearestLiveColliderOnTheMaskWins) {
  BoxCollider* far = Add<BoxCollider>("Far", {0, 0, 20});
  BoxCollider* near = Add<BoxCollider>("Near", {0, 0, 10});
  SphereCollider* nearest = Add<SphereCollider>("Nearest", {0, 0, 5});
  const Ray ray({0, 0, 0}, {0, 0, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, nearest);
  // From here on each step takes the current winner out by another means, so the next collider
  // behind it has to be found.
  nearest->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, near);
  near->gameObject()->layer = 9;
  ASSERT_TRUE(Physics::Raycast(ray, hit, 100, ~(1 << 9)));
  EXPECT_EQ(hit.collider, far);
  // Far's front face is at 20 - 0.5 = 19.5, beyond the limit of 15, and Near is masked out.
  EXPECT_FALSE(Physics::Raycast(ray, 15, ~(1 << 9)));
  far->gameObject()->layer = 2;  // Ignore Raycast, left out by the default mask
  // Nothing is left: the sphere is disabled, Near's bit 9 is cleared and Far is on a layer the
  // default mask omits.
  EXPECT_FALSE(Physics::Raycast(ray, hit, 100, Physics::DefaultRaycastLayers & ~(1 << 9)));
}

TEST_F(RaycastTest, ARayFromTheMainCameraThroughThePointerFindsTheObject) {
  GameObject* go = GameObject::Create("Camera");
  go->tag = "MainCamera";
  go->transform()->SetPosition({0, 20, -30});
  go->transform()->SetEulerAngles({30, 0, 0});
  Camera* camera = go->AddComponent<Camera>();
  BoxCollider* target = Add<BoxCollider>("Target", {4, 1, 2});
  target->gameObject()->layer = 11;
  // Projecting the target's centre and casting back through that pixel must lead to the target
  // again, which ties the two camera conversions together.
  const Vector3 pointer = Camera::main()->WorldToScreenPoint({4, 1, 2});
  RaycastHit hit;
  // 0x5C00 has bits 10, 11, 12 and 14 set, so layer 11 is accepted, while layer 9 below is not.
  // The target is about 37 units away, well within 300.
  ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(pointer), hit, 300, 0x5C00));
  EXPECT_EQ(hit.transform(), target->transform());
  target->gameObject()->layer = 9;
  EXPECT_FALSE(Physics::Raycast(camera->ScreenPointToRay(pointer), hit, 300, 0x5C00));
}

}  // namespace
