/*
 * Builds small scenes of 2D box and circle colliders and checks which points and rays they meet.
 * The shape table asks a collider directly through its own OverlapPoint, so it isolates the
 * geometry from scene queries. The other tests go through Physics2D, where enabled state, layer
 * mask and draw order decide what is found and in which order. Scene queries look at whatever
 * colliders exist at that moment, so the tests change a component or layer and ask again, and each
 * expectation depends on the changes before it.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SortingLayer.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/RenderScene.h"

using namespace engine;

namespace {

using Collider2DTest = testing_support::PlayerTest;

// Offset is given in the collider's local space, so it is scaled and turned with the object. With
// scale 2 and offset 1 the box centre moves to x = 2 and its half-width grows to 2, so the right
// edge is at x = 4 and the point 3.9 lies inside. Turned by 90 degrees, a circle's offset (1, 0)
// becomes (0, 1), which brings (0, 1.2) within the radius of 0.5.
TEST_F(Collider2DTest, ShapesFollowOffsetRotationAndScale) {
  // One row places a collider and asks about one world-space point. The text in what names the
  // object and identifies the row when an expectation fails.
  struct Case {
    const char* what;
    bool circle;
    Vector3 position;
    float rotationZ;
    // A circle takes the larger of the x and y scales for its radius instead of becoming an
    // ellipse: scale (3, 1) gives 0.5 * 3 = 1.5, so (0, 1.4) is inside and (1.6, 0) outside. A box
    // scaled to zero height contains nothing, not even its centre.
    Vector3 scale;
    Vector2 offset;
    // For the box turned 45 degrees, turning the point back gives its local position: (0.6, 0.6)
    // becomes about (0.85, 0), inside the half-size (1, 0.5), while (0.6, -0.6) becomes about (0,
    // -0.85) and falls outside.
    Vector2 point;
    bool inside;
  };
  // Boxes are 2 x 1, circles have radius 0.5.
  const Case cases[] = {
      {"box", false, {1, 1, 0}, 0, {1, 1, 1}, {}, {1.9f, 1.4f}, true},
      {"box, right of it", false, {1, 1, 0}, 0, {1, 1, 1}, {}, {2.1f, 1.0f}, false},
      {"box, above it", false, {1, 1, 0}, 0, {1, 1, 1}, {}, {1.0f, 1.6f}, false},
      {"box, on its corner", false, {1, 1, 0}, 0, {1, 1, 1}, {}, {2.0f, 1.5f}, true},
      {"box, offset", false, {1, 1, 0}, 0, {1, 1, 1}, {1, 0}, {2.9f, 1.0f}, true},
      {"box, offset away", false, {1, 1, 0}, 0, {1, 1, 1}, {1, 0}, {0.5f, 1.0f}, false},
      {"box, turned", false, {1, 1, 0}, 90, {1, 1, 1}, {}, {1.0f, 1.9f}, true},
      {"box, turned away", false, {1, 1, 0}, 90, {1, 1, 1}, {}, {1.9f, 1.0f}, false},
      {"box, turned 45", false, {0, 0, 0}, 45, {1, 1, 1}, {}, {0.6f, 0.6f}, true},
      {"box, turned 45 away", false, {0, 0, 0}, 45, {1, 1, 1}, {}, {0.6f, -0.6f}, false},
      {"box, scaled", false, {1, 1, 0}, 0, {2, 2, 1}, {}, {2.9f, 1.9f}, true},
      {"box, offset scaled", false, {0, 0, 0}, 0, {2, 2, 1}, {1, 0}, {3.9f, 0.0f}, true},
      {"box, scaled flat", false, {0, 0, 0}, 0, {1, 0, 1}, {}, {0.0f, 0.0f}, false},
      {"box, at another depth", false, {1, 1, 7}, 0, {1, 1, 1}, {}, {1.9f, 1.4f}, true},
      {"circle", true, {0, 0, 0}, 0, {1, 1, 1}, {}, {0.3f, 0.3f}, true},
      {"circle, outside", true, {0, 0, 0}, 0, {1, 1, 1}, {}, {0.4f, 0.4f}, false},
      {"circle, stays round when scaled", true, {0, 0, 0}, 0, {3, 1, 1}, {}, {0.0f, 1.4f}, true},
      {"circle, scaled", true, {0, 0, 0}, 0, {3, 1, 1}, {}, {1.6f, 0.0f}, false},
      {"circle, offset scaled", true, {0, 0, 0}, 0, {2, 2, 1}, {1, 0}, {2.9f, 0.0f}, true},
      {"circle, offset turned", true, {0, 0, 0}, 90, {1, 1, 1}, {1, 0}, {0.0f, 1.2f}, true},
  };
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create(c.what);
    go->transform()->SetPosition(c.position);
    go->transform()->SetLocalEulerAngles({0, 0, c.rotationZ});
    go->transform()->SetLocalScale(c.scale);
    Collider2D* collider = nullptr;
    if (c.circle) {
      collider = go->AddComponent<CircleCollider2D>();
    } else {
      collider = go->AddComponent<BoxCollider2D>();
      static_cast<BoxCollider2D*>(collider)->size = {2, 1};
    }
    collider->offset = c.offset;
    EXPECT_EQ(collider->OverlapPoint(c.point), c.inside) << c.what;
    // Bounds may be larger than the shape, so they are checked only in one direction: a point in
    // the shape must be in the bounds. The z comes from the object, since a 2D point has none and
    // the bounds lie at the object's depth.
    if (c.inside) {
      EXPECT_TRUE(collider->bounds().Contains({c.point.x, c.point.y, c.position.z})) << c.what;
    }
    Object::DestroyImmediate(go);
  }
}

TEST_F(Collider2DTest, DisabledAndInactiveCollidersOverlapNothing) {
  GameObject* go = GameObject::Create("Box");
  auto* box = go->AddComponent<BoxCollider2D>();
  // Finding the box first proves that the later null results come from the state changes and not
  // from a badly placed collider.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
  box->SetEnabled(false);
  EXPECT_FALSE(box->OverlapPoint({0, 0}));
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  // Enabled again, so that the inactive object alone explains the next null.
  box->SetEnabled(true);
  go->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(Collider2DTest, OverlapPointHonoursTheLayerMask) {
  GameObject* go = GameObject::Create("Box");
  go->AddComponent<BoxCollider2D>();
  go->layer = 8;
  EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
  // Bit n of the mask stands for layer n, so ~(1 << 8) accepts every layer but 8.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, ~(1 << 8)), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({0, 0}, 1 << 8), nullptr);
  go->layer = 2;  // Ignore Raycast: only found when asked for
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({0, 0}, Physics2D::AllLayers), nullptr);
}

TEST_F(Collider2DTest, TheTopmostIsTheOneDrawnLast) {
  // The layer has to exist before a renderer is given its name below. It ranks above Default,
  // which is why order -3 on Front still beats order 5 on Default.
  SortingLayer::Add("Front");
  // Passing a null layer leaves the object without a renderer; the order is then ignored.
  auto add = [](const char* name, const char* layer, int order) {
    GameObject* go = GameObject::Create(name);
    auto* collider = go->AddComponent<BoxCollider2D>();
    if (layer != nullptr) {
      auto* r = go->AddComponent<SpriteRenderer>();
      r->sprite = testing_support::SolidSprite(1, 1, Color32(1, 1, 1, 255));
      r->SetSortingLayerName(layer);
      r->sortingOrder = order;
    }
    return collider;
  };
  Collider2D* bare = add("Bare", nullptr, 0);
  Collider2D* barer = add("Barer", nullptr, 0);
  Collider2D* high = add("High order", "Default", 5);
  Collider2D* front = add("Front layer", "Front", -3);
  Collider2D* low = add("Low order", "Default", 2);

  // A unit whose renderers are its children ranks by them.
  GameObject* unit = GameObject::Create("Unit");
  Collider2D* unitCollider = unit->AddComponent<BoxCollider2D>();
  SpriteRenderer* part = testing_support::AddSprite("Part",
                                                    testing_support::SolidSprite(1, 1, Color32(1, 1, 1, 255)), {});
  part->transform()->SetParent(unit->transform());
  part->sortingOrder = 3;

  // Sorting layer is compared first, then order: 5, 3 from the unit's child, then 2. Colliders
  // without a renderer come last, the later created one first, hence barer before bare.
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}),
            (std::vector<Collider2D*>{front, high, unitCollider, low, barer, bare}));
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), front);

  // Without its renderer the unit drops among the unrendered colliders and, being the newest,
  // leads them: front, high, low, unit, barer, bare.
  part->SetEnabled(false);  // a renderer that draws nothing does not count
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0})[3], unitCollider);
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0})[2], low);
}

}  // namespace

namespace {

TEST_F(Collider2DTest, RaysMeetCollidersInTheirOwnPlanesWithinTheDistance) {
  GameObject* near = GameObject::Create("Near");
  near->transform()->SetPosition({0.8f, 0, 5});
  Collider2D* nearBox = near->AddComponent<BoxCollider2D>();
  GameObject* far = GameObject::Create("Far");
  far->transform()->SetPosition({2, 0, 50});
  Collider2D* farBox = far->AddComponent<BoxCollider2D>();
  // From (0, 0, -10) towards (2, 0, 50): it crosses z = 5 at x = 0.5 and z = 50 at x = 2.
  const Ray ray({0, 0, -10}, {2, 0, 60});
  // Far comes first although the ray reaches Near sooner: neither has a renderer, so the newer one
  // leads, as with points. Results are not sorted by distance.
  EXPECT_EQ(Physics2D::GetRayIntersectionAll(ray), (std::vector<Collider2D*>{farBox, nearBox}));
  // Near's plane is 15 units of depth from the origin and Far's is 60, so a limit of 30 keeps only
  // Near.
  EXPECT_EQ(Physics2D::GetRayIntersectionAll(ray, 30.0f), std::vector<Collider2D*>{nearBox});
  // A ray along x runs parallel to the collider planes and never crosses one.
  EXPECT_TRUE(Physics2D::GetRayIntersectionAll(Ray({0, 0, -10}, {1, 0, 0})).empty());
  EXPECT_TRUE(Physics2D::GetRayIntersectionAll(Ray({0, 0, 60}, {0, 0, 1})).empty());  // both behind
}

}  // namespace
