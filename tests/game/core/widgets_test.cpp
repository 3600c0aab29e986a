/*
 * Drives the roster, button and sound widgets by calling their pointer handlers directly, then
 * checks which child objects are active and what was written, logged or played. RecordingRoster
 * takes the place of the roster panel and notes the calls it gets. The fixture supplies the
 * pointer event, a helper for child objects and an audio manager on request. Where a widget
 * depends on its start or on elapsed time, the test first runs frames of the player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/system/AudioManager.h"
#include "tessivane/core/widgets/ButtonWidgets.h"
#include "tessivane/core/widgets/RosterWidgets.h"
#include "tessivane/core/widgets/WidgetTexts.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using namespace tessivane::core;

namespace {

// Keeps each call as one string in the order received, so a test can compare the whole history at
// once: a click on the offer "slash" gives "show slash".
class RecordingRoster : public RosterPanelBase {
 public:
  // Tests expect exact contents, so an extra or repeated call fails as well as a missing one.
  std::vector<std::string> calls;
  void ShowSubPanel(SpriteSwapToggle*, const SkillOffer& offer, InfoAsset*) override {
    calls.push_back("show " + offer.key);
  }
  void SelectByName(const std::string& name) override { calls.push_back("select " + name); }
};

// The pointer event is made anew for each test, after the base SetUp, and is passed to every
// handler.
class WidgetsTest : public testing_support::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    pointer = std::make_unique<PointerEventData>(nullptr);
  }
  GameObject* Child(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, parent->transform());
  }
  // Called only by tests that need sound, so the others run without a manager.
  void MakeAudioManager() {
    GameObject* go = GameObject::Create("Audio");
    // Kept inactive until the library path is cleared and both sources are assigned, so the
    // manager does not become active half wired.
    go->SetActive(false);
    auto* manager = go->AddComponent<AudioManager>();
    manager->musicLibraryPath.clear();
    manager->interfaceSource = Child("Interface", go)->AddComponent<AudioSource>();
    // The object's name matters: the audio record reports a sound's source by it.
    manager->effectsSource = Child("Effects", go)->AddComponent<AudioSource>();
    go->SetActive(true);
  }
  std::unique_ptr<PointerEventData> pointer;
};

TEST_F(WidgetsTest, RosterEntryShowsItsStateAndCurrency) {
  struct Row {
    std::string currency;
    int status;
    bool a, b, special, statusShown;
    Color colour;
  };
  // A default-constructed entry supplies the expected colours, so the test follows the component's
  // own values instead of repeating them.
  const SpriteSwapToggle defaults;
  // With status 0 the currency chooses the look: an exact match with code A activates object A,
  // and the other two currencies activate object B, "COINS" among them. With status 1 the special
  // object replaces both and the status label is hidden, even though the currency is code A. The
  // colour in that last row is not compared.
  const Row rows[] = {
      {std::string(kCurrencyCodeA), 0, true, false, false, true, defaults.firstColour},
      {std::string(kCurrencyCodeB), 0, false, true, false, true, defaults.secondColour},
      {"COINS", 0, false, true, false, true, defaults.secondColour},  // ordinal: case counts
      {std::string(kCurrencyCodeA), 1, false, false, true, false, Color::white()},
  };
  auto* asset = ScriptableObject::CreateInstance<InfoAsset>();
  asset->displayName = "Slash";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.currency + " status " + std::to_string(row.status));
    GameObject* go = GameObject::Create("Entry");
    auto* view = go->AddComponent<SpriteSwapToggle>();
    view->hoverObject = Child("Hover", go);
    view->selectedMarker = Child("Selected", go);
    view->nameLabel = Child("Name", go)->AddComponent<CanvasRichText>();
    view->numberLabel = Child("Number", go)->AddComponent<CanvasRichText>();
    view->statusLabel = Child("Status", go)->AddComponent<CanvasRichText>();
    view->stateObjectA = Child("A", go);
    view->stateObjectB = Child("B", go);
    view->specialObject = Child("Special", go);
    auto* roster = go->AddComponent<RecordingRoster>();
    // The 12 ends up in the number label and the 300 in the status label; the last value is the
    // status that selects the look. Setup comes after all references are set, since it writes to
    // them.
    view->Setup(SkillOffer{"slash", "blade", 12, row.currency, 300, 0, 0, 0, row.status}, asset, roster);

    EXPECT_EQ(view->nameLabel->text(), "Slash");
    EXPECT_EQ(view->numberLabel->text(), "12");
    EXPECT_EQ(view->statusLabel->text(), "300");  // set even when hidden
    EXPECT_EQ(view->stateObjectA->activeSelf(), row.a);
    EXPECT_EQ(view->stateObjectB->activeSelf(), row.b);
    EXPECT_EQ(view->specialObject->activeSelf(), row.special);
    EXPECT_EQ(view->statusLabel->gameObject()->activeSelf(), row.statusShown);
    if (row.statusShown) {
      EXPECT_EQ(view->statusLabel->color(), row.colour);
    }
    EXPECT_FALSE(view->hoverObject->activeSelf());
    EXPECT_FALSE(view->selectedMarker->activeSelf());
    // A click hands the offer to the roster given to Setup, which notes its key.
    view->OnPointerClick(*pointer);
    EXPECT_EQ(roster->calls, std::vector<std::string>{"show slash"});
  }
}

TEST_F(WidgetsTest, TheDefaultTabStartsSelectedAndIgnoresThePointer) {
  GameObject* go = GameObject::Create("Tab");
  auto* roster = go->AddComponent<RecordingRoster>();
  auto* tab = go->AddComponent<RosterNameTab>();
  tab->normalObject = Child("Normal", go);
  tab->hoverObject = Child("Hover", go);
  tab->selectedObject = Child("Selected", go);
  // The name must be set before Init, which compares it with the default tab's name to decide
  // whether the tab starts selected.
  tab->name = std::string(kRosterDefaultTabName);
  tab->Init(roster);
  EXPECT_TRUE(tab->selected);
  EXPECT_TRUE(tab->selectedObject->activeSelf());
  // Selecting adds the selected object on top; the normal one stays active throughout.
  EXPECT_TRUE(tab->normalObject->activeSelf());
  tab->OnPointerEnter(*pointer);
  EXPECT_FALSE(tab->hoverObject->activeSelf());
  tab->OnPointerClick(*pointer);
  EXPECT_TRUE(roster->calls.empty());

  // Once deselected, the same tab answers the pointer again: entering shows the hover object and a
  // click passes the tab's name to the roster.
  tab->SetSelected(false);
  EXPECT_TRUE(tab->normalObject->activeSelf());
  EXPECT_FALSE(tab->selectedObject->activeSelf());
  tab->OnPointerEnter(*pointer);
  EXPECT_TRUE(tab->hoverObject->activeSelf());
  tab->OnPointerClick(*pointer);
  EXPECT_EQ(roster->calls, std::vector<std::string>{"select " + std::string(kRosterDefaultTabName)});
}

TEST_F(WidgetsTest, ButtonVisualsIgnoreTheFirstFrameAndSpaceOutHoverSounds) {
  MakeAudioManager();
  AudioClip* hover = AudioClip::Create("hover", 441, 1, 44100);
  // Ten frames at a sixtieth of a second are about 0.17 s, which puts the first hover beyond the
  // 0.1 s gap; without them its sound would be held back.
  player->RunFrames(10);  // the last hover sound time starts at 0
  GameObject* go = GameObject::Create("Button");
  // The visuals are assigned while the object is inactive, and the activation below marks the
  // frame in which pointer entry is ignored.
  go->SetActive(false);
  auto* visuals = go->AddComponent<ButtonStateVisuals>();
  visuals->normalVisual = Child("Normal", go)->transform();
  visuals->hoverVisual = Child("Hover", go)->transform();
  visuals->pressedVisual = Child("Pressed", go)->transform();
  visuals->hoverClip = hover;
  go->SetActive(true);
  // Cleared just before the hovers, so the counts below hold only their sounds.
  AudioRecord::Clear();
  auto hoverShown = [&] { return visuals->hoverVisual->gameObject()->activeSelf(); };

  visuals->OnPointerEnter(*pointer);  // the frame it was enabled in
  EXPECT_FALSE(hoverShown());
  player->RunFrames(1);
  visuals->OnPointerEnter(*pointer);
  EXPECT_TRUE(hoverShown());
  visuals->OnPointerExit(*pointer);
  player->RunFrames(3);  // 0.05 s
  visuals->OnPointerEnter(*pointer);
  // The second hover came 3 frames after the first sound, so it stayed silent and the count is
  // still 1.
  EXPECT_EQ(AudioRecord::Entries().size(), 1u);
  visuals->OnPointerExit(*pointer);
  // Three and four frames make seven, about 0.117 s since the first sound. The silent hover did
  // not restart the gap, or this one would be silent too.
  player->RunFrames(4);  // past 0.1 s since the first sound
  visuals->OnPointerEnter(*pointer);
  EXPECT_EQ(AudioRecord::Entries().size(), 2u);

  // Pressed inside, released outside: back to the normal look only.
  visuals->OnPointerDown(*pointer);
  EXPECT_TRUE(visuals->pressedVisual->gameObject()->activeSelf());
  EXPECT_FALSE(visuals->normalVisual->gameObject()->activeSelf());
  EXPECT_FALSE(hoverShown());
  // The exit arrives before the release, as when the pointer is dragged off a held button; the
  // release must then not bring back the hover look.
  visuals->OnPointerExit(*pointer);
  visuals->OnPointerUp(*pointer);
  EXPECT_TRUE(visuals->normalVisual->gameObject()->activeSelf());
  EXPECT_FALSE(visuals->pressedVisual->gameObject()->activeSelf());
  EXPECT_FALSE(hoverShown());
}

TEST_F(WidgetsTest, HoverEffectAlwaysScalesFromItsRecordedScale) {
  GameObject* go = GameObject::Create("Element");
  go->AddComponent<RectTransform>();
  auto* image = go->AddComponent<Image>();
  // Set before the effect is added and initialised, so that this is the scale it records.
  go->transform()->SetLocalScale(Vector3(2, 2, 1));
  auto* effect = go->AddComponent<ButtonHoverEffect>();
  int clicks = 0;
  effect->Init(image, nullptr, [&] { ++clicks; });
  // Repeated because an error would build up: entering multiplies the recorded 2 by 1.1 to give
  // 2.2, and scaling from a value not restored would reach 2.42 on the second pass.
  for (int pass = 0; pass < 3; ++pass) {
    effect->OnPointerEnter(*pointer);
    EXPECT_EQ(go->transform()->localScale(), Vector3(2.2f, 2.2f, 1.1f));
    EXPECT_EQ(image->color(), Color(0, 1, 1, 1));
    effect->OnPointerExit(*pointer);
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 1));
    EXPECT_EQ(image->color(), Color::white());
  }
  effect->OnPointerClick(*pointer);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, ToggleButtonFlipsItsTarget) {
  GameObject* go = GameObject::Create("Toggle");
  go->AddComponent<RectTransform>();
  auto* toggle = go->AddComponent<ObjectToggleButton>();
  toggle->button = go->AddComponent<Button>();
  toggle->target = GameObject::Create("Target");
  player->RunFrames(1);  // Start wires the button
  // A new object is active, so the first click hides the target and the second shows it again.
  toggle->button->onClick.Invoke();
  EXPECT_FALSE(toggle->target->activeSelf());
  toggle->button->onClick.Invoke();
  EXPECT_TRUE(toggle->target->activeSelf());
}

TEST_F(WidgetsTest, ClickSoundLogsAndPlaysOnTheEffectsSource) {
  ClickSoundPlayer* sounds = GameObject::Create("Sounds")->AddComponent<ClickSoundPlayer>();
  AudioClip* click = AudioClip::Create("click", 441, 1, 44100);
  sounds->Play(click);  // no audio manager: logged, nothing played
  MakeAudioManager();
  AudioRecord::Clear();
  sounds->Play(click);
  // A null clip is still logged, with the no-clip text in place of a name, but adds no sound, so
  // the record holds one entry.
  sounds->Play(nullptr);
  EXPECT_TRUE(log.Contains(LogType::Log, std::string(kClickSoundPrefix) + "click"));
  EXPECT_TRUE(log.Contains(LogType::Log, std::string(kClickSoundPrefix) + std::string(kClickSoundNoClip)));
  ASSERT_EQ(AudioRecord::Entries().size(), 1u);
  EXPECT_EQ(AudioRecord::Entries()[0].source, "Effects");
}

}  // namespace
