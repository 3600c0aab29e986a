/*
 * Follows text effects frame by frame and checks what a label shows and for how long. The reveal
 * tests start a typewriter, console or word reveal, then let Watch fold the frames into a list of
 * states with durations to compare with the expected steps. The countdown tests work out the
 * random start count from the first measured rise and predict number and fade from it. Durations
 * come from the player's clock at 60 frames per second, so the tolerances are about one or two
 * frames wide.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "tessivane/samples/text/FloatingCountdown.h"
#include "tessivane/samples/text/TextReveal.h"
#include "tests/game/samples/EffectFixture.h"

using namespace engine;
using namespace tessivane::samples;
using samples_testing::EffectTest;

namespace {

// A label's shown state, and how long it lasted.
struct Shown {
  int visible;
  std::string text;
  double seconds = 0;
};

class Reveals : public EffectTest {
 protected:
  // Runs `seconds` and gives the states the label went through, each with its duration.
  std::vector<Shown> Watch(RichText* label, double seconds) {
    // Looks once after each frame and merges equal neighbours, so a change undone within one frame
    // goes unseen, while a state that comes back later gets a new entry. A frame's whole time goes
    // to the state found at its end. The last state is usually cut short by the end of the watch.
    std::vector<Shown> states;
    const double end = Time::timeAsDouble() + seconds;
    while (Time::timeAsDouble() < end) {
      const double before = Time::timeAsDouble();
      player->Frame();
      const int visible = label->maxVisibleCharacters();
      const std::string text = label->text();
      if (states.empty() || states.back().visible != visible || states.back().text != text)
        states.push_back({visible, text});
      states.back().seconds += Time::timeAsDouble() - before;
    }
    return states;
  }
  // A component added while its object is inactive, so its fields can be set before it wakes.
  template <class T>
  T* AddAsleep(WorldRichText* label) {
    // The object stays inactive on return; the caller has to activate it once the fields are set,
    // or the reveal never starts.
    label->gameObject()->SetActive(false);
    return label->gameObject()->AddComponent<T>();
  }
};

TEST_F(Reveals, TypewriterStepsThroughTheTextThenShowsTheSecondCutToItsLength) {
  WorldRichText* label = MakeLabel("");
  auto* reveal = AddAsleep<TypewriterReveal>(label);
  reveal->firstText = "abc";
  reveal->secondText = "alongersecondtext";
  label->gameObject()->SetActive(true);
  EXPECT_EQ(label->text(), "abc");
  EXPECT_EQ(label->alignment(), TextAlignment::Top);
  EXPECT_TRUE(label->enableWordWrapping());

  // The first six states take 0.05 * 3 + 1 + 1 + 1.05 = 3.2 s, so 3.5 s is enough to see the
  // seventh begin.
  const std::vector<Shown> states = Watch(label, 3.5);
  ASSERT_GE(states.size(), 7u);
  const std::vector<std::pair<int, std::string>> expected = {
      {0, "abc"}, {1, "abc"}, {2, "abc"}, {3, "abc"}, {3, "alongersecondtext"}, {3, "abc"}, {0, "abc"}};
  // One entry fewer than the states, since the seventh is cut off by the end of the watch. The
  // 1.05 is a one-second hold plus one more step of 0.05.
  const std::vector<double> lasting = {0.05, 0.05, 0.05, 1.0, 1.0, 1.05};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(states[i].visible, expected[i].first) << i;
    EXPECT_EQ(states[i].text, expected[i].second) << i;
    if (i < lasting.size()) {
      EXPECT_NEAR(states[i].seconds, lasting[i], 0.02) << i;
    }
  }
  // The second text shows only as many characters as the first has.
  player->RunSeconds(0.2);
  player->RunUntil([&] { return label->text() != "abc"; }, 400);
  // One more frame lets the mesh catch up with the new text. The visible characters are then
  // counted there, because text() and characterCount cover all 17 characters whether shown or not.
  player->Frame();
  int shown = 0;
  for (int i = 0; i < label->textInfo().characterCount; ++i) shown += label->textInfo().characterInfo[i].isVisible;
  EXPECT_EQ(shown, 3);
}

TEST_F(Reveals, TypewriterOnAnEmptyTextHoldsThreeSecondsEachStep) {
  WorldRichText* label = MakeLabel("");
  auto* reveal = AddAsleep<TypewriterReveal>(label);
  reveal->firstText = "";
  reveal->secondText = "second";
  label->gameObject()->SetActive(true);
  const std::vector<Shown> states = Watch(label, 6.2);
  ASSERT_GE(states.size(), 4u);
  EXPECT_EQ(states[0].text, "");
  EXPECT_NEAR(states[0].seconds, 1.0, 0.02);
  EXPECT_EQ(states[1].text, "second");
  EXPECT_NEAR(states[1].seconds, 1.0, 0.02);
  EXPECT_EQ(states[2].text, "");
  // Two stretches of empty text run together here: the 1.05 s that end one round and the 1 s that
  // opens the next. The second text stays hidden as well, because its limit is the first text's
  // length, 0.
  EXPECT_NEAR(states[2].seconds, 2.05, 0.03);
  for (const Shown& s : states) EXPECT_EQ(s.visible, 0);
}

TEST_F(Reveals, ConsoleShowsOneMoreCharacterEachFrameAndHoldsTheWholeText) {
  WorldRichText* label = MakeLabel("abcd");
  label->gameObject()->AddComponent<ConsoleReveal>();
  std::vector<int> perFrame;
  for (int f = 0; f < 6; ++f) {
    player->Frame();
    perFrame.push_back(label->maxVisibleCharacters());
  }
  // The count starts at 0, so four characters need five frames, and the sixth is already part of
  // the hold.
  EXPECT_EQ(perFrame, (std::vector<int>{0, 1, 2, 3, 4, 4}));
  const std::vector<Shown> states = Watch(label, 1.2);
  ASSERT_GE(states.size(), 2u);
  EXPECT_EQ(states[0].visible, 4);
  // The hold began before Watch did, so a frame already spent at 4 is added back; the tolerance of
  // nearly two frames takes up the rest.
  EXPECT_NEAR(states[0].seconds + 1 / 60.0, 1.0, 0.03);
  EXPECT_EQ(states[1].visible, 0);
}

TEST_F(Reveals, ConsoleFollowsTheNewCountAndRestartsWhenItIsPastIt) {
  WorldRichText* label = MakeLabel("abcdefgh");
  label->gameObject()->AddComponent<ConsoleReveal>();
  // Six frames show 0 to 5, which leaves the reveal at 5 of 8 characters. Cutting the text to two
  // then puts its count past the end.
  player->RunFrames(6);
  ASSERT_EQ(label->maxVisibleCharacters(), 5);
  label->SetText("ab");
  player->Frame();  // the rebuild after this frame tells the reveal
  const std::vector<Shown> states = Watch(label, 1.1);
  ASSERT_GE(states.size(), 2u);
  // Past the new end: a pause, then from none again.
  EXPECT_NEAR(states[0].seconds, 1.0, 0.03);
  EXPECT_EQ(states[1].visible, 0);
}

TEST_F(Reveals, ConsoleWordRevealGoesAWordAtATime) {
  struct Case {
    const char* text;
    std::vector<int> steps;
  };
  // Each step ends with a word and leaves out the space after it: "ab" is 2, "ab cd" is 5 and the
  // whole text 8.
  for (const Case& c : {Case{"ab cd ef", {0, 2, 5, 8}}, Case{"", {0}}}) {
    WorldRichText* label = MakeLabel(c.text, c.text);
    auto* reveal = label->gameObject()->AddComponent<ConsoleReveal>();
    // Two reveals would otherwise write the same visible count. The coroutine started by hand runs
    // even though the component is disabled.
    reveal->SetEnabled(false);  // not its own reveal
    reveal->StartCoroutine(reveal->RevealByWord(label));
    const std::vector<Shown> states = Watch(label, 1.6);
    ASSERT_GE(states.size(), c.steps.size()) << c.text;
    for (std::size_t i = 0; i < c.steps.size(); ++i) EXPECT_EQ(states[i].visible, c.steps[i]) << c.text << i;
    if (c.steps.size() > 1) {
      // The whole text holds a second before the next step, which starts from none.
      EXPECT_NEAR(states[c.steps.size() - 1].seconds, 1.1, 0.03) << c.text;
      ASSERT_GT(states.size(), c.steps.size());
      EXPECT_EQ(states[c.steps.size()].visible, 0);
    } else {
      EXPECT_EQ(states.size(), 1u) << "an empty label shows nothing, ever";
    }
    // Ends this case's coroutine before the next label is made.
    reveal->gameObject()->SetActive(false);
  }
}

class Countdowns : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    auto* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({0, 0, -10});
    camera = go->AddComponent<Camera>();
  }
  // The kind is assigned after the component has been added, so it takes effect only because the
  // countdown reads it later, while running. The floating object itself exists before the first
  // frame.
  FloatingCountdown* Add(int kind, Vector3 at = {10, 0, 0}) {
    GameObject* go = GameObject::Create("spawned");
    go->transform()->SetPosition(at);
    auto* countdown = go->AddComponent<FloatingCountdown>();
    countdown->labelKind = kind;
    return countdown;
  }
  Camera* camera = nullptr;
};

TEST_F(Countdowns, ALabelCountsDownRisingAtItsStartCountAndFadesOverTheLastThree) {
  FloatingCountdown* countdown = Add(0);
  ASSERT_TRUE(countdown->floatingObject);
  EXPECT_EQ(countdown->floatingObject->name, "spawned (countdown)");
  player->Frame();
  WorldRichText* label = countdown->floatingLabel.get();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->fontSize(), 24);
  EXPECT_EQ(label->alignment(), TextAlignment::Center);
  EXPECT_EQ(label->rectSize(), Vector2(3, 3));
  EXPECT_EQ(label->color().a, 1.0f);

  const float y0 = countdown->floatingTransform->position().y;
  EXPECT_GT(y0, 15.0f);
  player->Frame();
  // Risen by the start count per second; the count falls by half of it per second.
  const float startCount = (countdown->floatingTransform->position().y - y0) * 60;
  ASSERT_GE(startCount, 5 - 1e-2f);
  ASSERT_LE(startCount, 20 + 1e-2f);
  // The count falls by startCount / 2 per second, so its last three take 6 / startCount seconds;
  // from 12 that is the final 0.5 s of the two.
  const float fadeSeconds = 3 / startCount * 2;
  // The routine counts twice in its first frame: once when it starts, once at the end of that frame.
  double elapsed = 3 / 60.0;
  bool sawZero = false;
  while (elapsed < 2.0 - 1e-6) {
    player->Frame();
    elapsed += 1 / 60.0;
    const double count = startCount * (1 - elapsed / 2);
    const std::string& text = label->text();
    // The label shows whole numbers, and a step a moment early or late can put it one off the
    // truncated count.
    EXPECT_NEAR(std::stod(text), std::trunc(count), 1.01) << elapsed;
    sawZero = sawZero || text == "0";
    const double fading = std::max(0.0, elapsed - (2 - fadeSeconds));
    EXPECT_NEAR(label->color().a, std::max(0.0, 1 - fading / fadeSeconds), 0.05) << elapsed;
  }
  EXPECT_TRUE(sawZero);
  // A count that ends slightly below zero could be printed with a minus sign.
  EXPECT_NE(label->text(), "-0");

  // After a pause of at most 0.95 s it starts again from where it began.
  player->RunSeconds(1.0);
  EXPECT_LT(countdown->floatingTransform->position().y, y0 + 20);
  EXPECT_EQ(countdown->runningCoroutineCount(), 1);
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(Countdowns, ATextMeshCountsWithTheLegacyFont) {
  // Has to be registered before the countdown builds its mesh. The font gets a material of its own
  // so that the renderer's can be compared with it.
  auto* font = Resources::Add("Fonts/Legacy", std::make_unique<Font>("Legacy"));
  font->material = NewObject<Material>(Shader::Find("Sprites/Default"));
  FloatingCountdown* countdown = Add(1);
  player->RunFrames(3);
  TextMesh* mesh = countdown->floatingMesh.get();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->font.get(), font);
  EXPECT_EQ(countdown->floatingObject->GetComponent<Renderer>()->sharedMaterial(), font->material.get());
  EXPECT_EQ(mesh->anchor, TextAnchor::LowerCenter);
  EXPECT_EQ(mesh->fontSize, 24);
  EXPECT_FALSE(mesh->text.empty());
  // Three frames make four counting steps, as the first frame counts twice. At no more than 20 per
  // second that is a rise of at most 1.33 from 15.
  EXPECT_NEAR(countdown->floatingTransform->position().y, 15, 20 * 4 / 60.0 + 1e-3);
}

TEST_F(Countdowns, AnUnknownKindBuildsNothing) {
  FloatingCountdown* countdown = Add(2);
  player->RunFrames(3);
  EXPECT_EQ(countdown->floatingObject->GetComponents<Component>().size(), 1u);  // its transform
  EXPECT_EQ(countdown->runningCoroutineCount(), 0);
}

TEST_F(Countdowns, TurnAwayFromTheCameraOnlyWhenItMoves) {
  FloatingCountdown* countdown = Add(0, {10, 0, 0});
  player->Frame();
  // The camera at (0, 0, -10): the object looks along (10, 0, 10).
  const Vector3 forward = countdown->transform()->rotation() * Vector3::forward();
  EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-4f);

  // The identity rotation serves as a marker: any new turn by the countdown would overwrite it.
  countdown->transform()->SetRotation(Quaternion::identity());
  camera->transform()->SetPosition({0.0004f, 0, -10});  // within a thousandth
  player->RunFrames(2);
  EXPECT_EQ(countdown->transform()->rotation(), Quaternion::identity());

  // From here the object lies along (-10, 0, 10), which gives the negative x below. The camera is
  // also rotated, to tell the two rules apart: the object turns by the camera's position, its
  // floating label copies the camera's rotation.
  camera->transform()->SetPosition({20, 0, -10});
  camera->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
  player->Frame();
  const Vector3 turned = countdown->transform()->rotation() * Vector3::forward();
  EXPECT_NEAR(turned.x, -std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(turned.z, std::sqrt(0.5f), 1e-4f);
  EXPECT_LT(Quaternion::Angle(countdown->floatingTransform->rotation(), Quaternion::Euler(0, 30, 0)), 0.01f);
}

}  // namespace
