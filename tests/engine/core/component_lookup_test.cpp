#include <gtest/gtest.h>

#include <vector>

#include "tests/support/PlayerFixture.h"

using namespace engine;

namespace {

struct Shape {  // an interface, reached through a second base
  virtual ~Shape() = default;
};
struct Plain : MonoBehaviour {};
struct Round : MonoBehaviour, Shape {};
struct Rounder : Round {};

using ComponentLookup = testing_support::PlayerTest;

// Lookups remember per class whether it is of the asked type; asked twice, the second answers come
// from what was remembered, with the pointer adjusted for the second base.
TEST_F(ComponentLookup, FindsByClassBaseAndInterfaceAgainAndAgain) {
  GameObject* go = GameObject::Create("x");
  auto* plain = go->AddComponent<Plain>();
  auto* round = go->AddComponent<Rounder>();
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(go->GetComponent<Shape>(), static_cast<Shape*>(round)) << pass;
    EXPECT_EQ(go->GetComponent<Round>(), round) << pass;
    EXPECT_EQ(go->GetComponent<Plain>(), plain) << pass;
    EXPECT_EQ(go->GetComponents<MonoBehaviour>(), (std::vector<MonoBehaviour*>{plain, round})) << pass;
    EXPECT_EQ(go->GetComponents<Shape>(), (std::vector<Shape*>{round})) << pass;
    EXPECT_EQ(go->GetComponent<Transform>(), go->transform()) << pass;
  }
  Object::DestroyImmediate(round);
  EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
}

}  // namespace
