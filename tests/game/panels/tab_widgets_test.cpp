// The gradient text effect on the deterministic clock, and the category tab's toggle widget.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/panels/MenuWidgetPrefabs.h"
#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "engine/text/TextInfo.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UI.h"
#include "tessivane/screens/panels/GradientTextEffect.h"
#include "tessivane/screens/panels/ToggleWidget.h"
#include "tessivane/screens/panels/ToggleWidgetTexts.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using namespace tessivane::panels;

namespace {

// Both widgets are instantiated from their prefabs under a fresh canvas, after SetUp has
// registered the content those prefabs come from. The gradient tests step the player frame by
// frame and use the effect's elapsed value as the sign that another character was coloured, then
// read the vertex colours back from the label's text info. The toggle tests call the click,
// pointer and selection methods directly and compare the three state objects and the captured log.
class TabWidgetsTest : public testing_support::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    content::RegisterAll();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
  }
  GameObject* canvas = nullptr;
};

class GradientTextEffectTest : public TabWidgetsTest {
 protected:
  // A title with a black-to-white ramp, so a colour's grey level tells its gradient position.
  GradientTextEffect* MakeTitle(const std::string& text) {
    GameObject* object = Instantiate(Prefab(std::string(content::panels::kGradientTitlePrefab)),
                                     canvas->transform());
    object->GetComponent<RichText>()->SetText(text);
    auto* effect = object->GetComponent<GradientTextEffect>();
    effect->gradient.SetKeys({{Color(0, 0, 0, 1), 0.0f}, {Color(1, 1, 1, 1), 1.0f}}, {{1.0f, 0.0f}});
    return effect;
  }
  // Comparisons happen after conversion to 8-bit channels. One frame of 1/60 is about 4 of the 255
  // steps, so neighbouring positions still give different greys.
  static Color32 Grey(float position) { return Color(position, position, position, 1); }
  // The colours of a character's four vertices in its material's record.
  static std::vector<Color32> Corners(const GradientTextEffect* effect, int c) {
    const TextInfo& info = effect->label->textInfo();
    // c counts every character of the text, spaces included: in "ab c" the letter c is index 3.
    const CharacterInfo& character = info.characterInfo[static_cast<std::size_t>(c)];
    const auto& colours = info.meshInfo[static_cast<std::size_t>(character.materialReferenceIndex)].colors32;
    // A character's vertices lie in a row from vertexIndex. The first two carry the colour the
    // previous character ended on, the last two the new one.
    const auto first = static_cast<std::size_t>(character.vertexIndex);
    return {colours[first], colours[first + 1], colours[first + 2], colours[first + 3]};
  }
  // Frames until `elapsed` moves on from its current value.
  int FramesToNextColouring(const GradientTextEffect* effect) {
    const float before = effect->elapsed;
    int frames = 0;
    // The exact float comparison works because elapsed changes only when a character is coloured.
    // The limit of 1000 keeps a stopped effect from hanging the test; the result is then 1000.
    while (effect->elapsed == before && frames < 1000) {
      player->Frame();
      ++frames;
    }
    return frames;
  }
};

TEST_F(GradientTextEffectTest, EachStepColoursOneCharacterFromThePreviousColourToTheNext) {
  GradientTextEffect* effect = MakeTitle("ab c");
  // elapsed grows by one frame length per coloured character, not by the time waited between
  // steps. Even the wait across the space, two steps long, adds only one dt.
  const float dt = 1.0f / 60.0f;
  player->Frame();  // starts: the first character takes the colour at 0 on both edges
  EXPECT_FLOAT_EQ(effect->elapsed, dt);
  EXPECT_EQ(Corners(effect, 0), std::vector<Color32>(4, Grey(0)));

  const int stepFrames = FramesToNextColouring(effect);
  // The colour is taken at elapsed before elapsed moves on: it stood at dt, so the new edge is
  // Grey(dt), and afterwards it is 2 * dt. The other edge repeats the 0 on which character 0
  // ended.
  EXPECT_EQ(Corners(effect, 1), (std::vector<Color32>{Grey(0), Grey(0), Grey(dt), Grey(dt)}));
  EXPECT_FLOAT_EQ(effect->elapsed, 2 * dt);

  // The space takes a step of its own without colouring or moving the position.
  const int spaceFrames = FramesToNextColouring(effect);
  EXPECT_EQ(spaceFrames, 2 * stepFrames);
  EXPECT_EQ(Corners(effect, 3), (std::vector<Color32>{Grey(dt), Grey(dt), Grey(2 * dt), Grey(2 * dt)}));
  EXPECT_FLOAT_EQ(effect->elapsed, 3 * dt);

  // The changed colours reached the drawn mesh too.
  const TextInfo& info = effect->label->textInfo();
  EXPECT_EQ(info.meshInfo[0].mesh->colors32, info.meshInfo[0].colors32);

  // The ring goes on with the first character.
  FramesToNextColouring(effect);
  // Index 0 had Grey(0) on all four vertices from the start. On the second round it begins at 2 *
  // dt, where the last letter ended, so the ramp runs on across the wrap.
  EXPECT_EQ(Corners(effect, 0), (std::vector<Color32>{Grey(2 * dt), Grey(2 * dt), Grey(3 * dt), Grey(3 * dt)}));
}

TEST_F(GradientTextEffectTest, ThePositionIsTheFractionalPartOfTheElapsedTime) {
  GradientTextEffect* effect = MakeTitle("abc");
  player->Frame();
  // Set between two colourings, this is the value the next one reads before adding its dt: 1.25
  // gives position 0.25. Vertex 2 is the first with the new colour.
  effect->elapsed = 1.25f;
  FramesToNextColouring(effect);
  EXPECT_EQ(Corners(effect, 1)[2], Grey(0.25f));
}

TEST_F(GradientTextEffectTest, AnEmptyLabelIsLookedAtAgainUntilItHasText) {
  GradientTextEffect* effect = MakeTitle("");
  // Sixty frames are one second, or four retry waits, and an empty label must not move elapsed in
  // any of them.
  player->RunFrames(60);
  EXPECT_EQ(effect->elapsed, 0.0f);
  effect->label->SetText("ab");
  const int frames = FramesToNextColouring(effect);
  // 0.25 seconds are 15 frames at 60 per second, plus one for the frame that notices the text.
  EXPECT_LE(frames, 16);  // within one retry wait of 0.25 seconds
  EXPECT_GT(effect->elapsed, 0.0f);
}

TEST_F(GradientTextEffectTest, AShorterTextBringsTheWalkBackIntoRange) {
  GradientTextEffect* effect = MakeTitle("abcdefgh");
  // The six calls colour indices 0 to 5, so the walk is due at index 6 when the text shrinks to
  // indices 0 and 1.
  for (int i = 0; i < 6; ++i) FramesToNextColouring(effect);
  effect->label->SetText("ab");
  FramesToNextColouring(effect);
  FramesToNextColouring(effect);
  EXPECT_EQ(log.Count(LogType::Exception), 0);
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

class ToggleWidgetTest : public TabWidgetsTest {
 protected:
  void SetUp() override {
    TabWidgetsTest::SetUp();
    tab = Instantiate<ToggleWidget>(Prefab(std::string(content::panels::kCategoryTabPrefab)), canvas->transform());
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use tab
    // without checking it.
    ASSERT_NE(tab, nullptr);
  }
  // Normal, hover, selected.
  std::vector<bool> States() const {
    return {tab->normalState->activeSelf(), tab->hoverState->activeSelf(), tab->selectedState->activeSelf()};
  }
  PointerEventData pointer{nullptr};
  ToggleWidget* tab = nullptr;
};

TEST_F(ToggleWidgetTest, AClickCallsBackWithTheKeyOnceEvenAfterASecondSetup) {
  std::vector<std::string> calls;
  tab->Setup("aura", [&](const std::string& key, ToggleWidget* widget) {
    calls.push_back(key);
    EXPECT_EQ(widget, tab);
  });
  tab->Setup("costume", [&](const std::string& key, ToggleWidget*) { calls.push_back(key); });
  // One click after two set-ups: a listener left from the first would add a second entry, so key
  // and callback are replaced together.
  tab->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(calls, std::vector<std::string>{"costume"});
  EXPECT_TRUE(log.Contains(std::string(kToggleClickPrefix) + "costume"));
  // A click does not select the tab by itself; that takes a call to Select.
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
}

TEST_F(ToggleWidgetTest, ThePointerMovesAnUnselectedTabOnlyAndEveryMoveIsLogged) {
  tab->Setup("aura", nullptr);
  tab->OnClick();  // without a callback: only the log line
  tab->OnPointerEnter(pointer);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  tab->OnPointerExit(pointer);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));

  tab->OnPointerEnter(pointer);
  // Selecting while the pointer is still inside has to turn the hover state off as well.
  tab->Select();
  EXPECT_TRUE(tab->isSelected);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  // The earlier moves logged the same lines. Clearing the log makes sure that the ones found below
  // come from the selected tab, whose look does not change.
  log.Clear();
  tab->OnPointerEnter(pointer);
  tab->OnPointerExit(pointer);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(log.Contains(std::string(kToggleEnterPrefix) + "aura"));
  EXPECT_TRUE(log.Contains(std::string(kToggleExitPrefix) + "aura"));

  tab->Deselect();
  EXPECT_FALSE(tab->isSelected);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
}

}  // namespace
