/*
 * Checks the order, arguments and lifetime of the listeners a UIEvent calls, whether bound by
 * method name, by member function or by lambda. The Panel and the lambdas append to one shared
 * list of strings, so a single comparison shows which listeners ran and in what order. The list
 * must be attached to a Panel before an event fires, because the Panel's methods write through
 * that pointer unchecked.
 */
#include <gtest/gtest.h>

#include "engine/ui/UIEvent.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using testing_support::PlayerTest;
using Strings = std::vector<std::string>;

namespace {

class Panel : public MonoBehaviour {
 public:
  Strings* calls = nullptr;
  void Close() { calls->push_back("Close"); }
  void SetVolume(float v) { calls->push_back("SetVolume " + std::to_string(static_cast<int>(v * 100))); }
  void OnValue(float v) { calls->push_back("OnValue " + std::to_string(static_cast<int>(v * 100))); }
  // OnValue is not in this list. The tests reach it by member pointer, while Close and SetVolume
  // are looked up by name.
  ENGINE_MESSAGES(Panel, MonoBehaviour, ENGINE_MESSAGE(Close), ENGINE_MESSAGE(SetVolume))
};

class UIEventTest : public PlayerTest {
 protected:
  Panel* MakePanel() {
    auto* p = GameObject::Create("panel")->AddComponent<Panel>();
    p->calls = &calls;
    return p;
  }
  Strings calls;
};

TEST_F(UIEventTest, PersistentListenersRunFirstAndSurviveRemoveAll) {
  Panel* panel = MakePanel();
  UIEvent<float> changed;
  changed.AddListener([this](float) { calls.push_back("code"); });
  changed.AddPersistentListener(panel, "SetVolume");        // takes the event's value
  changed.AddPersistentListener(panel, "SetVolume", 0.5f);  // a fixed value set in the scene
  changed.Invoke(0.25f);
  EXPECT_EQ(calls, (Strings{"SetVolume 25", "SetVolume 50", "code"}));

  calls.clear();
  changed.RemoveAllListeners();
  changed.Invoke(1.0f);
  EXPECT_EQ(calls, (Strings{"SetVolume 100", "SetVolume 50"}));
}

TEST_F(UIEventTest, ListenersGoByTokenOrMethodAndDieWithTheirOwner) {
  Panel* panel = MakePanel();
  UIEvent<float> changed;
  changed.AddListener(panel, &Panel::OnValue);
  const auto token = changed.AddListener([this](float) { calls.push_back("token"); });
  changed.RemoveListener(token);
  changed.Invoke(0.1f);
  EXPECT_EQ(calls, (Strings{"OnValue 10"}));
  changed.RemoveListener(panel, &Panel::OnValue);
  changed.Invoke(0.1f);
  EXPECT_EQ(calls.size(), 1u);

  // The lambda captures the fixture and not the panel, so it could still run after the panel is
  // gone. Only the owner given as first argument ties it to the panel's life.
  changed.AddListener(panel, [this](float) { calls.push_back("owned"); });
  Object::DestroyImmediate(panel->gameObject());
  changed.Invoke(0.1f);
  EXPECT_EQ(calls.size(), 1u) << "a listener whose owner died is skipped";
  EXPECT_EQ(changed.GetListenerCount(), 0);
}

TEST_F(UIEventTest, UnknownMethodIsWarnedAndTheRestRun) {
  Panel* panel = MakePanel();
  UIEvent<> click;
  // This name matches no entry in the Panel's message list. It is added ahead of the valid one, so
  // the recorded "Close" shows that a failed lookup does not stop the calls after it.
  click.AddPersistentListener(panel, "Clsoe");
  click.AddPersistentListener(panel, "Close");
  click.Invoke();
  EXPECT_EQ(calls, (Strings{"Close"}));
  EXPECT_TRUE(log.Contains(LogType::Warning, "Clsoe"));
}

}  // namespace
