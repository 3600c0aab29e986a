/*
 * Checks when objects really die and what a Ref reports before and after. Destroy marks an object
 * and leaves it usable until the frame ends, while DestroyImmediate ends it within the call. Refs
 * are taken while the object is alive and examined afterwards, including when its slot has been
 * reused or when the destruction happens inside the update loop.
 */
#include <gtest/gtest.h>

#include "tests/support/PlayerFixture.h"

using namespace engine;
using testing_support::PlayerTest;

namespace {

struct Marker : MonoBehaviour {};

using Liveness = PlayerTest;

TEST_F(Liveness, DestroyedObjectLivesUntilTheEndOfTheFrame) {
  GameObject* go = GameObject::Create("a");
  Ref<GameObject> ref = go;
  Ref<Marker> marker = go->AddComponent<Marker>();
  Object::Destroy(go);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(marker);
  EXPECT_TRUE(ref->IsDestroyPending());
  player->Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(marker);
  // A dead Ref can be tested or read with get(), which gives null; going through -> throws
  // instead.
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_THROW((void)ref->name, MissingReferenceError);
}

TEST_F(Liveness, DestroyIsIdempotentAndDestroyImmediateIsNow) {
  GameObject* go = GameObject::Create("a");
  Ref<GameObject> ref = go;
  Object::Destroy(go);
  Object::Destroy(go);
  player->Frame();
  EXPECT_FALSE(ref);
  // get() on the dead Ref is null, so null is what Destroy receives here.
  Object::Destroy(ref.get());  // a dead handle's object: nothing happens
  Ref<GameObject> other = GameObject::Create("b");
  Object::DestroyImmediate(other.get());
  EXPECT_FALSE(other);
}

TEST_F(Liveness, StaleHandleNeverRevivesOnAReusedSlot) {
  Ref<GameObject> first = GameObject::Create("first");
  // Saved while the object is alive, to recognise the slot when it is handed out again.
  const auto slot = first.handle().index;
  Object::DestroyImmediate(first.get());
  // Objects reuse freed slots; the old handle must stay dead whatever lands there.
  bool reused = false;
  std::vector<Ref<GameObject>> made;
  for (int i = 0; i < 64 && !reused; ++i) {
    made.emplace_back(GameObject::Create("again"));
    // Creating an object also creates components, and any of them may land in the old slot, so
    // their handles are checked as well as the object's. The loop gives up after 64 objects.
    for (const auto& c : made.back()->components()) reused |= c->Handle().index == slot;
    reused |= made.back().handle().index == slot;
  }
  EXPECT_TRUE(reused);
  EXPECT_FALSE(first);
  EXPECT_EQ(first.get(), nullptr);
}

TEST_F(Liveness, ChildrenAndComponentsDieWithTheirObject) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  Ref<Marker> childMarker = child->AddComponent<Marker>();
  Ref<Transform> childTransform = child->transform();
  Object::DestroyImmediate(parent);
  EXPECT_FALSE(childMarker);
  EXPECT_FALSE(childTransform);
}

struct SelfDestroyer : MonoBehaviour {
  // Holds this component's own object too, which Update skips so that it is not destroyed at once
  // while its method is running.
  std::vector<Ref<GameObject>>* others = nullptr;
  int* updates = nullptr;
  void Update() override {
    ++*updates;
    // Destroying neighbours, at once and deferred, while the frame loop walks the update list.
    for (auto& o : *others)
      if (o && o.get() != gameObject()) Object::DestroyImmediate(o.get());
    Object::Destroy(gameObject());
  }
};

TEST_F(Liveness, DestroyDuringUpdateIteration) {
  std::vector<Ref<GameObject>> objects;
  int updates = 0;
  for (int i = 0; i < 5; ++i) {
    GameObject* go = GameObject::Create("o" + std::to_string(i));
    auto* s = go->AddComponent<SelfDestroyer>();
    s->others = &objects;
    s->updates = &updates;
    objects.emplace_back(go);
  }
  player->Frame();
  EXPECT_EQ(updates, 1);  // the first destroyed the rest before their turn
  for (auto& o : objects) EXPECT_FALSE(o);
  player->Frame();
  // The survivor's deferred destruction took effect at the end of the first frame, so the second
  // finds nothing to update.
  EXPECT_EQ(updates, 1);
}

// The log sits below the object model and names a context object through a hook the model installs.
TEST_F(Liveness, LogEntriesNameTheirContextObject) {
  GameObject* go = GameObject::Create("Named Thing");
  // Hides the fixture's member of the same name; just the two entries logged below are counted.
  LogCapture log;
  Debug::LogWarning("something odd", go);
  Debug::Log("no context");
  ASSERT_EQ(log.Entries().size(), 2u);
  EXPECT_EQ(log.Entries()[0].message, "something odd (Named Thing)");
  EXPECT_EQ(log.Entries()[1].message, "no context");
}

TEST_F(Liveness, RefConvertsAndCompares) {
  GameObject* go = GameObject::Create("a");
  Marker* m = go->AddComponent<Marker>();
  // A Ref converts to a Ref of a base type by itself. RefCast goes the other way and gives an
  // empty Ref when the type does not match.
  Ref<MonoBehaviour> base = Ref<Marker>(m);
  EXPECT_TRUE(base == Ref<Marker>(m));
  EXPECT_EQ(RefCast<Marker>(base).get(), m);
  EXPECT_FALSE(RefCast<Transform>(base));
  Ref<Marker> none;
  EXPECT_TRUE(none == nullptr);
  EXPECT_THROW(*none, MissingReferenceError);
}

}  // namespace
