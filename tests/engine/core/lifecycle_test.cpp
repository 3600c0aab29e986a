/*
 * Checks which messages a component receives, and in what order, as objects are built, switched on
 * and off, instantiated, destroyed and quit. Recorder components append "name:Message" entries to
 * one MessageLog, and each test runs frames on the player and compares the list. A recorder stays
 * silent until its log pointer is set, so a message sent inside AddComponent leaves no entry.
 * Scene and prefab builders reach the log through a file-level pointer that the fixture sets
 * before each test.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/Recorder.h"

using namespace engine;
using testing_support::MessageLog;
using testing_support::PlayerTest;
using testing_support::Recorder;
using Strings = std::vector<std::string>;

namespace {

// Lets the captureless builders find the running test's log. SetUp points it at the new fixture's
// `messages`, because the previous one died with its test.
MessageLog* sceneLog = nullptr;

// The log pointer has to be in place before Awake, as a scene's serialized fields are.
Recorder* AddRecorder(GameObject* go, MessageLog* log) {
  // While a scene or prefab is being built, or the object is inactive, waking is put off until
  // after the log is set. On an active object at run time Awake runs inside this call and goes
  // unrecorded.
  auto* r = go->AddComponent<Recorder>();
  r->log = log;
  return r;
}

class Lifecycle : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    sceneLog = &messages;
    SceneManager::RegisterScene("lifecycle.two", [] {
      AddRecorder(GameObject::Create("a"), sceneLog);
      GameObject* b = GameObject::Create("b");
      AddRecorder(b, sceneLog);
      AddRecorder(GameObject::Create("b.child", b->transform()), sceneLog);
      GameObject* off = GameObject::Create("off");
      // Switched off before the recorder is added, so the recorder does not wake with the rest of
      // the scene.
      off->SetActive(false);
      AddRecorder(off, sceneLog);
    });
  }
  MessageLog messages;
};

TEST_F(Lifecycle, SceneWakesEverythingBeforeAnyStart) {
  ASSERT_TRUE(player->Boot("lifecycle.two"));
  player->Frame();
  // Awake and OnEnable come as a pair for each object in creation order; Start, Update and
  // LateUpdate then each pass over all the objects before the next begins. "off" appears nowhere.
  EXPECT_EQ(messages.entries,
            (Strings{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "b.child:Awake", "b.child:OnEnable",
                     "a:Start", "b:Start", "b.child:Start", "a:Update", "b:Update", "b.child:Update",
                     "a:LateUpdate", "b:LateUpdate", "b.child:LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
  ASSERT_TRUE(player->Boot("lifecycle.two"));
  player->Frame();
  messages.entries.clear();
  GameObject* off = nullptr;
  // The root list includes inactive objects, which is how "off" can be found here.
  for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
    if (root->name == "off") off = root;
  ASSERT_NE(off, nullptr);
  off->SetActive(true);
  // Both messages are sent inside SetActive, before any frame runs; Start waits for the next
  // frame.
  EXPECT_EQ(messages.entries, (Strings{"off:Awake", "off:OnEnable"}));
  player->Frame();
  EXPECT_EQ(messages.Only("off:"),
            (Strings{"off:Awake", "off:OnEnable", "off:Start", "off:Update", "off:LateUpdate"}));
}

TEST_F(Lifecycle, AddComponentAtRunTimeWakesAtOnceAndStartsNextFrame) {
  GameObject* go = GameObject::Create("x");
  AddRecorder(go, &messages);
  // Awake ran inside AddComponent, before the log was set: set it, then watch the rest.
  EXPECT_TRUE(go->GetComponent<Recorder>()->isAwake());
  player->Frame();
  EXPECT_EQ(messages.entries, (Strings{"x:Start", "x:Update", "x:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyedInCreationFrameGetsNoStart) {
  GameObject* go = GameObject::Create("x");
  Recorder* r = go->AddComponent<Recorder>();
  r->log = &messages;
  // The object outlives this call until the frame ends, yet gets neither Start nor Update.
  // OnDisable is still sent because the component was enabled when added, at a time when the log
  // was not yet set.
  Object::Destroy(go);
  player->Frame();
  EXPECT_EQ(messages.entries, (Strings{"x:OnDisable", "x:OnDestroy"}));
}

TEST_F(Lifecycle, DisableAndDeactivateSendTheirMessages) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  Recorder* r = child->AddComponent<Recorder>();
  r->log = &messages;
  player->Frame();
  messages.entries.clear();

  r->SetEnabled(false);
  player->Frame();
  r->SetEnabled(true);
  parent->SetActive(false);
  // The parent's state changes only what the child counts as in the hierarchy; its own flag stays
  // true, so reactivating the parent is enough to bring it back.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  player->Frame();
  parent->SetActive(true);
  player->Frame();
  // The pairs come first from the component's own flag, then from the parent's. The frames run in
  // between add nothing, and there is no second Start because the first frame already sent it.
  EXPECT_EQ(messages.entries,
            (Strings{"c:OnDisable", "c:OnEnable", "c:OnDisable", "c:OnEnable", "c:Update", "c:LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentStillAwakesButStartsOnlyWhenEnabled) {
  GameObject* go = GameObject::Create("x");
  // Keeps Awake from running inside AddComponent, so that the log and the disabled flag are both
  // in place first.
  go->SetActive(false);
  Recorder* r = go->AddComponent<Recorder>();
  r->log = &messages;
  r->SetEnabled(false);
  go->SetActive(true);
  player->Frame();
  // Awake depends on the object being active, while OnEnable and Start also need the component to
  // be enabled.
  EXPECT_EQ(messages.entries, (Strings{"x:Awake"}));
  r->SetEnabled(true);
  player->Frame();
  EXPECT_EQ(messages.entries, (Strings{"x:Awake", "x:OnEnable", "x:Start", "x:Update", "x:LateUpdate"}));
}

TEST_F(Lifecycle, InstantiateWakesThePrefabBeforeReturning) {
  Prefab::Register("lifecycle.prefab", [](Transform* parent) {
    GameObject* root = GameObject::Create("root", parent);
    AddRecorder(root, sceneLog);
    AddRecorder(GameObject::Create("leaf", root->transform()), sceneLog);
    return root;
  });
  GameObject* holder = GameObject::Create("holder");
  GameObject* clone = Instantiate(Prefab("lifecycle.prefab"), holder->transform());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->name, "root(Clone)");
  EXPECT_EQ(clone->transform()->parent(), holder->transform());
  // The suffix goes on the root alone and is there before Awake, as the recorded name shows.
  // Everything has woken by the time Instantiate returns, with no frame run.
  EXPECT_EQ(messages.entries,
            (Strings{"root(Clone):Awake", "root(Clone):OnEnable", "leaf:Awake", "leaf:OnEnable"}));

  // Under an inactive parent nothing wakes.
  holder->SetActive(false);
  messages.entries.clear();
  Instantiate(Prefab("lifecycle.prefab"), holder->transform());
  EXPECT_TRUE(messages.entries.empty());
  // An unregistered prefab name gives null and a logged error, not an exception.
  EXPECT_EQ(Instantiate(Prefab("missing.prefab")), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "missing.prefab"));
}

TEST_F(Lifecycle, ExceptionInAMessageIsLoggedAndTheFrameGoesOn) {
  struct Thrower : MonoBehaviour {
    void Update() override { throw MissingReferenceError("gone"); }
  };
  GameObject::Create("t")->AddComponent<Thrower>();
  GameObject* go = GameObject::Create("x");
  go->AddComponent<Recorder>()->log = &messages;
  player->RunFrames(2);
  // One exception for each of the two frames: throwing does not stop the component from being
  // updated again, and the recorder created after it still gets both updates.
  EXPECT_EQ(log.Count(LogType::Exception), 2);
  EXPECT_EQ(messages.Only(":Update").size(), 2u);
}

// A persistent service: the first copy keeps its Instance, a later one destroys its own object.
struct Service : MonoBehaviour {
  static inline Ref<Service> Instance;
  void Awake() override {
    // A Ref to a destroyed object tests false, so a dead Instance is replaced and does not block a
    // new one.
    if (Instance && Instance.get() != this) {
      Destroy(gameObject());
      // Destroy is deferred, so this copy is still running; without the return it would take over
      // Instance and make itself persistent.
      return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
  }
};

TEST_F(Lifecycle, SingletonDestroysItsSecondCopyAndSurvivesLoads) {
  // The static outlives each test, so an earlier value is cleared before the scene is booted.
  Service::Instance = nullptr;
  SceneManager::RegisterScene("lifecycle.service", [] { GameObject::Create("service")->AddComponent<Service>(); });
  ASSERT_TRUE(player->Boot("lifecycle.service"));
  Ref<Service> first = Service::Instance;
  ASSERT_TRUE(first);
  SceneManager::LoadScene("lifecycle.service");
  // Leaves room for the load and for the second copy's deferred destruction, after which one
  // Service remains.
  player->RunFrames(2);
  EXPECT_EQ(Service::Instance, first);
  EXPECT_EQ(FindObjectsOfType<Service>().size(), 1u);
  EXPECT_EQ(first->gameObject()->scene()->name, "DontDestroyOnLoad");
}

TEST_F(Lifecycle, QuitSendsOnApplicationQuitAndStops) {
  GameObject::Create("x")->AddComponent<Recorder>()->log = &messages;
  int quittingRaised = 0;
  Application::quitting().Add([&] { ++quittingRaised; });
  bool refuse = true;
  // Returning false refuses the quit. `refuse` is captured by reference, so changing it below
  // changes the answer.
  Application::wantsToQuit().push_back([&] { return !refuse; });
  Application::Quit(3);
  player->Frame();
  EXPECT_FALSE(player->hasQuit());
  refuse = false;
  Application::Quit(3);
  player->Frame();
  EXPECT_TRUE(player->hasQuit());
  EXPECT_EQ(player->exitCode(), 3);
  // Quit was asked for twice but raised this once, so the refused request did not raise it.
  EXPECT_EQ(quittingRaised, 1);
  EXPECT_EQ(messages.Only("OnApplicationQuit").size(), 1u);
}

TEST(FindObjects, ActiveOnlyByDefaultInInstanceIdOrder) {
  Player p;
  struct Tag : MonoBehaviour {};
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c", a->transform());
  // Components are added in the order c, b, a, the reverse of the objects, so the expected tc, tb,
  // ta can only come from the components' own ids. Deactivating a also hides its child c, which
  // leaves tb alone.
  Tag* tc = c->AddComponent<Tag>();
  Tag* tb = b->AddComponent<Tag>();
  Tag* ta = a->AddComponent<Tag>();
  EXPECT_EQ(FindObjectOfType<Tag>(), tc);
  a->SetActive(false);
  EXPECT_EQ(FindObjectsOfType<Tag>(), (std::vector<Tag*>{tb}));
  EXPECT_EQ(FindObjectsOfType<Tag>(true), (std::vector<Tag*>{tc, tb, ta}));
}

}  // namespace
