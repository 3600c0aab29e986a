/*
 * Exercises two ways of reaching a component's methods: typed subscriptions on an Event, and calls
 * by name through the tables that ENGINE_MESSAGES declares. Both fixtures are PlayerTest under
 * another name, which supplies the `player` that advances game time and the `log` that is searched
 * for warnings. Handlers append to a vector or bump a counter, so who ran, how often and in what
 * order can be compared exactly.
 */
#include <gtest/gtest.h>

#include "tests/support/PlayerFixture.h"

using namespace engine;
using testing_support::PlayerTest;

namespace {

struct Listener : MonoBehaviour {
  // Must be set before the first raise, since OnValue dereferences it unchecked.
  std::vector<std::string>* out = nullptr;
  std::string tag;
  void OnValue(int v) { out->push_back(tag + std::to_string(v)); }
};

using Events = PlayerTest;

TEST_F(Events, OrderRemovalAndDeadOwners) {
  Event<int> changed;
  std::vector<std::string> out;
  auto make = [&](const char* tag) {
    auto* l = GameObject::Create(tag)->AddComponent<Listener>();
    l->out = &out;
    l->tag = tag;
    return l;
  };
  Listener* a = make("a");
  Listener* b = make("b");
  Listener* c = make("c");
  changed.Add(a, &Listener::OnValue);
  changed.Add(b, &Listener::OnValue);
  changed.Add(c, &Listener::OnValue);
  auto token = changed.Add([&](int v) { out.push_back("f" + std::to_string(v)); });

  changed.Remove(b, &Listener::OnValue);
  changed.Remove(b, &Listener::OnValue);  // absent: nothing happens
  // c is never unsubscribed; its owner dies instead. Of the four subscriptions only a and the
  // lambda are left, so Invoke(1) gives "a1", "f1" and Count() no longer includes c.
  Object::DestroyImmediate(c->gameObject());
  changed.Invoke(1);
  EXPECT_EQ(out, (std::vector<std::string>{"a1", "f1"}));
  EXPECT_EQ(changed.Count(), 2);

  changed.Remove(token);
  out.clear();
  changed.Invoke(2);
  EXPECT_EQ(out, (std::vector<std::string>{"a2"}));
}

TEST_F(Events, HandlersMayChangeSubscriptionsWhileRaised) {
  Event<> e;
  std::vector<std::string> out;
  // Captured by reference and filled in after the first handler is added; the handler reads it
  // only during the raise, when it holds the real token.
  Event<>::Token second = 0;
  e.Add([&] {
    out.push_back("first");
    e.Remove(second);  // removed during the raise: not called in it
    // A handler added during a raise first runs in the next one. The second Invoke adds another
    // "late", which waits in turn, so the list shows one and not two.
    e.Add([&] { out.push_back("late"); });
  });
  second = e.Add([&] { out.push_back("second"); });
  e.Invoke();
  EXPECT_EQ(out, (std::vector<std::string>{"first"}));
  out.clear();
  e.Invoke();
  EXPECT_EQ(out, (std::vector<std::string>{"first", "late"}));
}

TEST_F(Events, AThrowingHandlerIsLoggedAndTheRestRun) {
  Event<> e;
  int ran = 0;
  e.Add([] { throw MissingReferenceError("dead"); });
  e.Add([&] { ++ran; });
  e.Invoke();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(log.Count(LogType::Exception), 1);
}

struct Door : MonoBehaviour {
  int opened = 0;
  int knocks = 0;
  std::string said;
  void Open() { ++opened; }
  void Knock(int times) { knocks += times; }
  void Say(std::string text) { said = text; }
  ENGINE_MESSAGES(Door, MonoBehaviour, ENGINE_MESSAGE(Open), ENGINE_MESSAGE(Knock), ENGINE_MESSAGE(Say))
};

struct FancyDoor : Door {
  int rang = 0;
  void Ring() { ++rang; }
  // Naming Door as the base lets a lookup on FancyDoor go on to Door's table, so "Open" and "Ring"
  // both resolve.
  ENGINE_MESSAGES(FancyDoor, Door, ENGINE_MESSAGE(Ring))
};

using Messages = PlayerTest;

TEST_F(Messages, SendMessageReachesDeclaredMethodsWithConvertedArguments) {
  GameObject* go = GameObject::Create("door");
  FancyDoor* door = go->AddComponent<FancyDoor>();
  EXPECT_TRUE(go->SendMessage("Open"));
  EXPECT_TRUE(go->SendMessage("Knock", 3));
  // The float is converted to Knock's int parameter: 3 + 2 makes the 5 knocks expected below.
  EXPECT_TRUE(go->SendMessage("Knock", 2.0f));
  EXPECT_TRUE(go->SendMessage("Say", std::string("hello")));
  EXPECT_TRUE(go->SendMessage("Ring"));  // the derived class's own table
  EXPECT_EQ(door->opened, 1);
  EXPECT_EQ(door->knocks, 5);
  EXPECT_EQ(door->said, "hello");
  EXPECT_EQ(door->rang, 1);
  EXPECT_FALSE(go->SendMessage("Close"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "Close"));
}

TEST_F(Messages, InvokeAndCancelInvokeOnGameTime) {
  FancyDoor* door = GameObject::Create("door")->AddComponent<FancyDoor>();
  door->Invoke("Open", 0.5f);
  door->InvokeRepeating("Ring", 0.1f, 0.1f);
  door->Invoke("Missing", 0.1f);
  // The unknown name is reported by the Invoke call itself; no frame has run yet.
  EXPECT_TRUE(log.Contains(LogType::Warning, "Missing"));
  EXPECT_TRUE(door->IsInvoking("Open"));
  // At 0.45 s Ring has come due at 0.1, 0.2, 0.3 and 0.4, while Open at 0.5 has not. The further
  // 0.1 s below carries time past 0.5.
  player->RunSeconds(0.45);
  EXPECT_EQ(door->opened, 0);
  door->CancelInvoke("Ring");
  const int rang = door->rang;
  EXPECT_GE(rang, 4);
  player->RunSeconds(0.1);
  EXPECT_EQ(door->opened, 1);
  EXPECT_EQ(door->rang, rang);
  EXPECT_FALSE(door->IsInvoking("Open"));
}

}  // namespace
