// World matrices and rotations are kept between changes: after any edit of any transform, what a
// transform reports agrees with its chain of local values composed afresh.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;

namespace {

// The reference the kept values are compared with: it walks up to the root on each call and stores
// nothing. The parent's matrix stands on the left, so a point passes through the child's local
// values first. With a parent at (5,0,0) and a child at (1,0,0), the child's origin lands at
// (6,0,0).
Matrix4x4 Composed(const Transform* t) {
  Matrix4x4 m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
  return t->parent() != nullptr ? Composed(t->parent()) * m : m;
}

// Multiplies the rotations alone, so scale along the chain has no part in the result.
Quaternion ComposedRotation(const Transform* t) {
  return t->parent() != nullptr ? ComposedRotation(t->parent()) * t->localRotation() : t->localRotation();
}

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

class WorldTransforms : public testing_support::PlayerTest {};

TEST_F(WorldTransforms, EveryEditShowsInTheWorldValuesOfTheSubtree) {
  std::vector<Transform*> nodes;
  for (int i = 0; i < 12; ++i) {
    // Builds a binary tree in which each parent comes before its children: nodes 1 and 2 hang
    // under 0, 3 and 4 under 1, and 11 under 5.
    Transform* parent = i == 0 ? nullptr : nodes[static_cast<std::size_t>(i - 1) / 2];
    nodes.push_back(GameObject::Create("n" + std::to_string(i), parent)->transform());
  }
  // The fixed seed repeats the same edits on each run, so a step named in a failure can be reached
  // again.
  std::mt19937 random(11);
  auto any = [&] { return nodes[random() % nodes.size()]; };
  // A whole number from -4 to 4.
  auto small = [&] { return static_cast<float>(static_cast<int>(random() % 9) - 4); };
  const Vector3 probe(1, 2, 3);
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    Transform* t = any();
    switch (random() % 7) {
      case 0:
        t->SetLocalPosition(Vector3(small(), small(), small()));
        break;
      case 1:
        t->SetLocalEulerAngles(Vector3(small() * 20, small() * 20, small() * 20));
        break;
      case 2:
        // Ranges from 0.5 to 1.5 and is never zero, so the matrix inverse used below exists.
        t->SetLocalScale(Vector3(1 + small() / 8, 1, 1 + small() / 8));
        break;
      case 3: {
        Transform* to = any();
        // A target beneath t is skipped: it would close a cycle, and Composed would never reach a
        // root. Both values of the flag are tried; the comparison uses the local values found
        // after the call, so it holds for either.
        if (!to->IsChildOf(t)) t->SetParent(random() % 2 ? to : nullptr, random() % 2 == 0);
        break;
      }
      case 4:
        t->SetPosition(Vector3(small(), small(), small()));
        break;
      case 5:
        t->Rotate(Vector3(0, 0, small() * 10), random() % 2 == 0);
        break;
      default:
        break;  // reads only
    }
    // Read the edited node's neighbours too, so stale values would be kept and then read again.
    for (int look = 0; look < 4; ++look) {
      const Transform* seen = any();
      const Matrix4x4 expected = Composed(seen);
      ExpectNear(seen->position(), expected.MultiplyPoint3x4(Vector3(0, 0, 0)));
      ExpectNear(seen->TransformPoint(probe), expected.MultiplyPoint3x4(probe));
      ExpectNear(seen->InverseTransformPoint(probe), expected.inverse().MultiplyPoint3x4(probe));
      // Compares a turned axis and not the quaternion's components, since q and -q are the same
      // rotation.
      ExpectNear(seen->rotation() * Vector3(1, 0, 0), ComposedRotation(seen) * Vector3(1, 0, 0));
    }
  }
}

// A RectTransform that replaces a Transform takes over its place and is read afresh.
TEST_F(WorldTransforms, AReplacedTransformAndItsChildrenAreReadAfresh) {
  Transform* root = GameObject::Create("root")->transform();
  GameObject* middle = GameObject::Create("middle", root);
  Transform* leaf = GameObject::Create("leaf", middle->transform())->transform();
  middle->transform()->SetLocalPosition(Vector3(5, 0, 0));
  // This read comes before the replacement on purpose, so that a kept value exists that could go
  // stale.
  ExpectNear(leaf->position(), Vector3(5, 0, 0));
  middle->AddComponent<RectTransform>();
  // transform() is asked for again because the component has been replaced; a pointer taken
  // earlier would refer to the old one.
  middle->transform()->SetLocalPosition(Vector3(7, 1, 0));
  ExpectNear(leaf->position(), Vector3(7, 1, 0));
  root->SetLocalPosition(Vector3(0, 0, 2));
  // The root's edit must reach the leaf through the new middle: (7,1,0) plus (0,0,2).
  ExpectNear(leaf->position(), Vector3(7, 1, 2));
}

}  // namespace
