/*
 * Steps the display settings through their three window sizes and computes the camera viewport
 * that keeps a 16:9 picture on other screen shapes. The settings tests share a player fixture and
 * go through PlayerPrefs: a step changes the index, resizes the Screen and saves the index, and a
 * newly made component reads it back. Since a second DisplaySettings destroys itself, a test that
 * makes several has to remove the earlier one first. The letterbox tests build their own Player,
 * and call the calculation directly or let a camera object's first frame apply it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tessivane/core/system/AspectLetterbox.h"
#include "tessivane/core/system/DisplaySettings.h"
#include "tessivane/core/system/SystemTexts.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using namespace tessivane::core;

namespace {

class DisplaySettingsTest : public testing_support::PlayerTest {
 protected:
  // The component has restored its index and set the window by the time this returns; the tests
  // read both without running a frame.
  DisplaySettings* Make() { return GameObject::Create("Display")->AddComponent<DisplaySettings>(); }
  static int SavedIndex() {
    PlayerPrefs::Reload();  // from the file, so the value was saved
    // The fallback of -100 is a value no test saves, so a missing key cannot pass for a saved -1
    // or 0.
    return PlayerPrefs::GetInt(kResolutionIndexKey, -100);
  }
};

TEST_F(DisplaySettingsTest, StepsWrapAndEachStepAppliesAndSaves) {
  DisplaySettings* display = Make();
  EXPECT_EQ(display->currentIndex, 0);
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(display->GetLabel(), "1920 x 1080");
  EXPECT_TRUE(display->IsFirst());

  struct Step {
    bool next;
    int index;
    int width, height;
  };
  // Starts at index 0. Previous wraps to 2, then Next goes 0, 1, 2 and wraps to 0 again, so both
  // ends of the list are crossed.
  const Step steps[] = {{false, 2, 1280, 720},
                        {true, 0, 1920, 1080},
                        {true, 1, 1600, 900},
                        {true, 2, 1280, 720},
                        {true, 0, 1920, 1080}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.index);
    step.next ? display->Next() : display->Previous();
    EXPECT_EQ(display->currentIndex, step.index);
    EXPECT_EQ(Screen::width(), step.width);
    EXPECT_EQ(Screen::height(), step.height);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(SavedIndex(), step.index);
    EXPECT_EQ(display->IsLast(), step.index == 2);
  }
}

TEST_F(DisplaySettingsTest, ASavedIndexIsRestoredAndOneOutsideTheListFallsBackToTheFirst) {
  struct Row {
    int saved;
    int index;
    int width;
    bool warned;
  };
  // The list has indexes 0 to 2, so 3 is the first one past the end and -1 the last one before it;
  // the largest int would overflow if one were added to it before the range check.
  const Row rows[] = {{1, 1, 1600, false},
                      {2, 2, 1280, false},
                      {3, 0, 1920, true},
                      {-1, 0, 1920, true},
                      {2147483647, 0, 1920, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.saved);
    log.Clear();
    PlayerPrefs::SetInt(kResolutionIndexKey, row.saved);
    PlayerPrefs::Save();
    DisplaySettings* display = Make();
    EXPECT_EQ(display->currentIndex, row.index);
    EXPECT_EQ(Screen::width(), row.width);
    // The fallback is also written back: a saved 3 becomes 0 in the file.
    EXPECT_EQ(SavedIndex(), row.index);
    EXPECT_EQ(log.Contains(LogType::Warning, "out of range"), row.warned);
    // Without this the next Make would be a second copy, which destroys itself.
    Object::DestroyImmediate(display->gameObject());
  }
}

TEST_F(DisplaySettingsTest, AnIndexAssignedOutsideTheListDoesNotBreakTheSteps) {
  DisplaySettings* display = Make();
  // An index out of range counts as the first entry: -7 shows the label of 0 and Next goes to 1.
  // Likewise 9 counts as 0, so Previous wraps to 2; had it been clamped to the last entry, the
  // result would be 1.
  display->currentIndex = -7;
  EXPECT_EQ(display->GetLabel(), "1920 x 1080");
  display->Next();
  EXPECT_EQ(display->currentIndex, 1);
  display->currentIndex = 9;
  display->Previous();
  EXPECT_EQ(display->currentIndex, 2);
}

TEST_F(DisplaySettingsTest, PreferencesThatRefuseTheIndexAreLoggedAndTheWindowKeepsItsSize) {
  DisplaySettings* display = Make();
  // Removes what Make saved, so that finding the key at the end would mean the write had gone
  // through.
  PlayerPrefs::DeleteKey(kResolutionIndexKey);
  const std::string filler = "filler";
  // The longest filler the preferences take: after it not even the index fits.
  std::size_t fits = 0, refused = PlayerPrefs::kMaxFileBytes;
  // A binary search: a filler of length fits is accepted and one of length refused is not, until
  // the two are one apart.
  while (refused - fits > 1) {
    const std::size_t length = (fits + refused) / 2;
    // The earlier filler has to go first, or HasKey could report that one instead of this attempt.
    PlayerPrefs::DeleteKey(filler);
    PlayerPrefs::SetString(filler, std::string(length, 'x'));
    (PlayerPrefs::HasKey(filler) ? fits : refused) = length;
  }
  // The last attempt may have been a refused one, so the longest accepted filler is put back.
  PlayerPrefs::SetString(filler, std::string(fits, 'x'));
  // Drops anything the refused attempts logged, so the count below belongs to Next alone.
  log.Clear();
  EXPECT_NO_THROW(display->Next());
  EXPECT_EQ(display->currentIndex, 1);
  // The step still takes effect on the index and the window; what is lost is the saving.
  EXPECT_EQ(Screen::width(), 1600);
  EXPECT_EQ(Screen::height(), 900);
  EXPECT_EQ(log.Count(LogType::Exception) + log.Count(LogType::Error), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey(kResolutionIndexKey));
  EXPECT_EQ(display->GetLabel(), "1600 x 900");
}

TEST_F(DisplaySettingsTest, ASecondCopyDestroysItself) {
  DisplaySettings* first = Make();
  // A Ref turns false once its object is destroyed, which a raw pointer could not show.
  Ref<GameObject> second = Make()->gameObject();
  player->RunFrames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(DisplaySettings::Instance.get(), first);
}

TEST(AspectLetterboxTest, ViewportKeepsTheTargetShape) {
  Player player;
  LogCapture log;
  struct Row {
    int width, height;
    Rect viewport;
    bool warned;
  };
  // On a wide screen the width shrinks: 1920 / 2560 = 0.75, leaving (1 - 0.75) / 2 = 0.125 on each
  // side. On a tall one the height shrinks: 1280 wide needs 720 of 1024, which is 0.703125. A size
  // of zero gives the full view and a warning.
  const Row rows[] = {
      {2560, 1080, {0.125f, 0, 0.75f, 1}, false},
      {1280, 1024, {0, 0.1484375f, 1, 0.703125f}, false},
      {1920, 1080, {0, 0, 1, 1}, false},
      {1080, 1920, {0, 0.341796875f, 1, 0.31640625f}, false},
      {1920, 0, {0, 0, 1, 1}, true},
      {0, 0, {0, 0, 1, 1}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.width << "x" << row.height);
    log.Clear();
    const Rect v = AspectLetterbox::ViewportFor(row.width, row.height, 16.0f / 9.0f);
    EXPECT_NEAR(v.x, row.viewport.x, 1e-6f);
    EXPECT_NEAR(v.y, row.viewport.y, 1e-6f);
    EXPECT_NEAR(v.width, row.viewport.width, 1e-6f);
    EXPECT_NEAR(v.height, row.viewport.height, 1e-6f);
    EXPECT_EQ(log.Count(LogType::Warning), row.warned ? 1 : 0);
  }
  // A target shape of zero also gives the full view.
  EXPECT_EQ(AspectLetterbox::ViewportFor(1920, 1080, 0.0f).width, 1.0f);
}

TEST(AspectLetterboxTest, StartSetsTheCameraViewportForTheScreen) {
  Player player;
  Screen::SetResolution(2560, 1080, false);
  GameObject* go = GameObject::Create("Camera");
  auto* camera = go->AddComponent<Camera>();
  go->AddComponent<AspectLetterbox>();
  // The viewport is set when the component starts, on the first frame, so the screen size has to
  // be in place before it.
  player.RunFrames(1);
  EXPECT_NEAR(camera->rect.x, 0.125f, 1e-6f);
  EXPECT_NEAR(camera->rect.width, 0.75f, 1e-6f);
}

}  // namespace
