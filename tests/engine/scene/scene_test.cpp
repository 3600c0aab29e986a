/*
 * Exercises scene loading, object persistence and the transform hierarchy by running frames and
 * comparing what is left. Two registered scenes build objects whose Recorder components write
 * their lifecycle messages into one log, so the order of teardown and start-up can be compared as
 * text. Loads asked for during a test are carried out by later frames, which is why the tests step
 * the player between a request and its check. The hierarchy tests use no fixture and create a
 * player of their own.
 */
#include <gtest/gtest.h>

#include "tests/support/PlayerFixture.h"
#include "tests/support/Recorder.h"

using namespace engine;
using testing_support::MessageLog;
using testing_support::PlayerTest;
using testing_support::Recorder;

namespace {

// The scene builders capture nothing and reach the current test's log through this pointer. SetUp
// points it at the new fixture's log for each test, before any scene is built.
MessageLog* messagesOf = nullptr;

class Scenes : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    messagesOf = &messages;
    // Builds one object that leaves the scene at once for the persistent one and one that goes
    // down with the scene.
    SceneManager::RegisterScene("scenes.first", [] {
      GameObject* keep = GameObject::Create("keeper");
      keep->AddComponent<Recorder>()->log = messagesOf;
      DontDestroyOnLoadOnAwake(keep);
      GameObject::Create("first.thing")->AddComponent<Recorder>()->log = messagesOf;
    });
    SceneManager::RegisterScene("scenes.second", [] {
      GameObject::Create("second.thing")->AddComponent<Recorder>()->log = messagesOf;
    });
  }
  static void DontDestroyOnLoadOnAwake(GameObject* go) { Object::DontDestroyOnLoad(go); }
  MessageLog messages;
};

TEST_F(Scenes, SingleLoadReplacesTheSceneButKeepsPersistentObjects) {
  std::vector<std::string> loaded;
  // Added before Boot, so the first scene's load is recorded as well.
  SceneManager::sceneLoaded().Add([&](Scene* s, LoadSceneMode) { loaded.push_back(s->name); });
  ASSERT_TRUE(player->Boot("scenes.first"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "scenes.first");
  player->Frame();
  // Drops the start-up messages of the first scene, so that the list below holds the exchange of
  // scenes alone.
  messages.entries.clear();

  SceneManager::LoadScene("scenes.second");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "scenes.first");  // takes effect next frame
  player->Frame();
  EXPECT_EQ(SceneManager::GetActiveScene().name, "scenes.second");
  EXPECT_EQ(loaded, (std::vector<std::string>{"scenes.first", "scenes.second"}));
  // Old scene torn down before the new one wakes; the persistent object lives on.
  EXPECT_EQ(messages.Only("thing"),
            (std::vector<std::string>{"first.thing:OnDisable", "first.thing:OnDestroy", "second.thing:Awake",
                                      "second.thing:OnEnable", "second.thing:Start", "second.thing:Update",
                                      "second.thing:LateUpdate"}));
  EXPECT_EQ(messages.Only("keeper:OnDestroy").size(), 0u);
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
  EXPECT_EQ(GameObject::Find("first.thing"), nullptr);
}

TEST_F(Scenes, AsyncLoadHoldsActivationBack) {
  ASSERT_TRUE(player->Boot("scenes.first"));
  auto op = SceneManager::LoadSceneAsync("scenes.second");
  ASSERT_NE(op, nullptr);
  // Must be set before a frame runs, or the load could activate the scene straight away.
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  player->RunFrames(5);
  // A held load stops at 0.9 however many frames pass; the last tenth stands for the activation,
  // which brings it to 1.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name, "scenes.first");
  int completed = 0;
  // Added while the load is still held, so the count shows that the event fires once, in the frame
  // that activates the scene.
  op->completed.Add([&](AsyncOperation*) { ++completed; });
  op->allowSceneActivation = true;
  player->Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "scenes.second");
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndNothingChanges) {
  ASSERT_TRUE(player->Boot("scenes.first"));
  EXPECT_EQ(SceneManager::LoadSceneAsync("scenes.none"), nullptr);
  // A frame is run so that a load wrongly queued by the failed call would show as a change of
  // scene.
  player->Frame();
  EXPECT_EQ(SceneManager::GetActiveScene().name, "scenes.first");
  EXPECT_TRUE(log.Contains(LogType::Error, "scenes.none"));
}

TEST_F(Scenes, DontDestroyOnLoadWantsARoot) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root->transform());
  // A child is refused with a warning and stays in its scene. The root is accepted, here through
  // its transform, and takes the child along.
  Object::DontDestroyOnLoad(child);
  EXPECT_TRUE(log.Contains(LogType::Warning, "root"));
  EXPECT_NE(child->scene()->name, "DontDestroyOnLoad");
  Object::DontDestroyOnLoad(root->transform());
  EXPECT_EQ(child->scene()->name, "DontDestroyOnLoad");
}

// Roots and updaters leave in any order, many at a time: the rest keep their order.
TEST_F(Scenes, RootsAndUpdatesKeepTheirOrderAsObjectsLeave) {
  std::vector<GameObject*> roots;
  for (int i = 0; i < 10; ++i) {
    roots.push_back(GameObject::Create("r" + std::to_string(i)));
    roots.back()->AddComponent<Recorder>()->log = &messages;
  }
  player->Frame();
  messages.entries.clear();
  // Every way of leaving is tried before one frame: r1, r3 and r8 are destroyed, r5 becomes a
  // child of r0, r7 is inactive, r2 has its recorder disabled and r6 moves to the persistent
  // scene.
  for (int i : {1, 3, 8}) Object::DestroyImmediate(roots[static_cast<std::size_t>(i)]);
  roots[5]->transform()->SetParent(roots[0]->transform());
  roots[7]->SetActive(false);
  roots[2]->GetComponent<Recorder>()->SetEnabled(false);
  Object::DontDestroyOnLoad(roots[6]);
  player->Frame();

  // r2 and r7 are switched off in part or whole but are still roots, whereas r5 and r6 have left
  // the list. For updates it is the other way round: r5 and r6 still run, r2 and r7 do not.
  std::vector<std::string> names;
  for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) names.push_back(root->name);
  EXPECT_EQ(names, (std::vector<std::string>{"r0", "r2", "r4", "r7", "r9"}));
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 5);
  EXPECT_EQ(messages.Only(":Update"),
            (std::vector<std::string>{"r0:Update", "r4:Update", "r5:Update", "r6:Update", "r9:Update"}));
  // Only r0 leaves the list, since r5 below it was no longer a root.
  Object::DestroyImmediate(roots[0]);
  names.clear();
  for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) names.push_back(root->name);
  EXPECT_EQ(names, (std::vector<std::string>{"r2", "r4", "r7", "r9"}));
}

TEST(Hierarchy, WorldTransformsFollowParents) {
  Player p;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetLocalEulerAngles({0, 0, 90});
  parent->transform()->SetLocalScale({2, 2, 2});
  child->transform()->SetLocalPosition({1, 0, 0});
  // The local point (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees about z to (0, 2, 0)
  // and moved by the parent's position to (10, 2, 0).
  Vector3 world = child->transform()->position();
  EXPECT_NEAR(world.x, 10, 1e-4);
  EXPECT_NEAR(world.y, 2, 1e-4);
  EXPECT_NEAR(child->transform()->lossyScale().x, 2, 1e-5);

  // Re-parenting keeps the world position by default, the local one on request.
  child->transform()->SetParent(nullptr);
  EXPECT_NEAR(child->transform()->position().y, 2, 1e-4);
  // Without a parent, the child's local position is its world position (10, 2, 0). Passing false
  // keeps those local numbers under the parent, so the child moves in the world to about (6, 20,
  // 0).
  child->transform()->SetParent(parent->transform(), false);
  EXPECT_NEAR(child->transform()->localPosition().y, 2, 1e-4);
}

TEST(Hierarchy, FindSiblingsAndCycles) {
  Player p;
  LogCapture log;
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* b = GameObject::Create("b", a->transform());
  GameObject* c = GameObject::Create("c", root->transform());
  b->SetActive(false);
  // The path is walked name by name from the children of root, and b is found although it is
  // inactive.
  EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
  EXPECT_EQ(root->transform()->Find("a/x"), nullptr);
  EXPECT_EQ(c->transform()->GetSiblingIndex(), 1);
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->GetChild(0), c->transform());
  // b is a descendant of root, so this would close a loop. The call logs an error and leaves root
  // without a parent.
  root->transform()->SetParent(b->transform());
  EXPECT_TRUE(log.Contains(LogType::Error, "ancestor"));
  EXPECT_EQ(root->transform()->parent(), nullptr);
  // Moving under an inactive parent deactivates in the hierarchy.
  c->transform()->SetParent(b->transform());
  // c was not switched off itself; the inactive b above it is enough.
  EXPECT_FALSE(c->activeInHierarchy());
}

}  // namespace
