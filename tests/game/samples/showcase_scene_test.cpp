// The "Text Effects" showcase: every sample in it, one to a row, and what each row shows over time,
// drawn by the software compositor.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "content/Content.h"
#include "content/samples/TextEffectsScene.h"
#include "engine/check/ScreenAllowList.h"
#include "engine/check/ScreenCheck.h"
#include "engine/core/FindObjects.h"
#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "tessivane/samples/text/Animators.h"
#include "tessivane/samples/text/CharacterJitter.h"
#include "tessivane/samples/text/CharacterZoom.h"
#include "tessivane/samples/text/ChatLogPanel.h"
#include "tessivane/samples/text/CornerReadouts.h"
#include "tessivane/samples/text/CurveBender.h"
#include "tessivane/samples/text/FloatingCountdown.h"
#include "tessivane/samples/text/HoverEffects.h"
#include "tessivane/samples/text/LabelSpawners.h"
#include "tessivane/samples/text/LineShake.h"
#include "tessivane/samples/text/RandomCharacterTint.h"
#include "tessivane/samples/text/TextReveal.h"
#include "tessivane/samples/text/TextSelection.h"
#include "tessivane/samples/text/UpdateBenchmarks.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/ShippedContent.h"

using namespace engine;
using namespace tessivane::samples;

namespace {

struct Picture {
  std::vector<Color32> pixels;  // bottom row first
  int width = 0;
  int height = 0;
};

Picture Draw() {
  Picture p;
  p.pixels = detail::DrawScreen(p.width, p.height);
  return p;
}

// A band of the screen in pixels from the bottom left.
struct Band {
  int left = 0;
  int bottom = 0;
  int right = 0;
  int top = 0;
};

int ChangedPixels(const Picture& a, const Picture& b, const Band& band) {
  int changed = 0;
  for (int y = std::max(band.bottom, 0); y < std::min(band.top, a.height); ++y)
    for (int x = std::max(band.left, 0); x < std::min(band.right, a.width); ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + x;
      if (a.pixels[i] != b.pixels[i]) ++changed;
    }
  return changed;
}

int LitPixels(const Picture& p, const Band& band) {
  const Color32 background = p.pixels.front();
  int lit = 0;
  for (int y = std::max(band.bottom, 0); y < std::min(band.top, p.height); ++y)
    for (int x = std::max(band.left, 0); x < std::min(band.right, p.width); ++x)
      if (p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + x] != background) ++lit;
  return lit;
}

// With the shipped fonts, so that a changed character draws differently.
class ShowcaseScene : public testing_support::WithShippedContent<testing_support::PlayerTest> {
 protected:
  void SetUp() override {
    WithShippedContent::SetUp();
    content::RegisterAll();
    ASSERT_TRUE(player->Boot(content::samples::kTextEffectsScene));
  }

  // The row of the object of this name, a row's height about its middle: its caption's place, or the
  // samples' part of its half of the screen (right of the captions).
  static Band RowOf(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    if (go == nullptr) return {};
    const Vector3 at = go->transform()->position();
    Vector2 point;
    if (go->GetComponentInParent<Canvas>() != nullptr) {
      point = RectTransformUtility::WorldToScreenPoint(nullptr, at);
    } else {
      const Vector3 onScreen = Camera::main()->WorldToScreenPoint(at);
      point = Vector2(onScreen.x, onScreen.y);
    }
    const int y = static_cast<int>(point.y);
    if (name.rfind("Caption: ", 0) == 0) {
      const int x = static_cast<int>(point.x);
      return Band{x - 4, y - 24, x + kCaptionWidth, y + 24};
    }
    const int half = Screen::width() / 2;
    const bool left = point.x < static_cast<float>(half);
    return Band{(left ? 0 : half) + kCaptionWidth + 20, y - 24, left ? half - 10 : Screen::width(), y + 24};
  }

  static constexpr int kCaptionWidth = 240;
};

template <class... Samples>
std::vector<std::string> Missing() {
  std::vector<std::string> missing;
  ((FindObjectsOfType<Samples>().empty() ? missing.push_back(typeid(Samples).name()) : void()), ...);
  return missing;
}

TEST_F(ShowcaseScene, HoldsEverySampleOnAFullSizeScreenWithoutAnError) {
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  player->RunSeconds(6);
  EXPECT_EQ((Missing<CharacterJitter, LineShake, PulseLineShake, CharacterZoom, CurveShearBender, CurveBender,
                     RandomCharacterTint, TypewriterReveal, ConsoleReveal, HoverRecolourer, HoverMagnifier,
                     FloatingCountdown, FloatingLabelSpawner, SimpleLabelSpawner, FontAssetStack, FontSizeLadder,
                     ElapsedTimeLabel, FrameNumberLabel, TextUpdateBenchmark, UiTextUpdateBenchmark,
                     MaterialMatrixRotator, MaterialFloatAnimator, ObjectMover, OrbitCameraRig, TextSelectionEvents,
                     TextSelectionLogger, ChatLogPanel, DropdownSelectionReader, CornerInstructions,
                     FrameRateReadout, UiFrameRateReadout>()),
            std::vector<std::string>{});
  EXPECT_EQ(log.Count(LogType::Error), 0);
  EXPECT_EQ(log.Count(LogType::Exception), 0);
  EXPECT_EQ(log.Count(LogType::Warning), 0);
}

// Each sample has a row of its own: an animated one shows something else a few frames later, a still
// one shows exactly the same, and neither spills into its neighbours.
TEST_F(ShowcaseScene, AnimatedRowsChangeAndStillRowsDoNot) {
  player->RunFrames(20);
  const Picture first = Draw();
  player->RunFrames(10);
  const Picture second = Draw();
  ASSERT_EQ(first.width, 1920);

  for (const char* animated : {"Character jitter", "Line shake", "Pulse and tilt", "Character zoom",
                               "Character tint", "Typewriter", "Console reveal", "Elapsed time", "Frame number",
                               "Update benchmark", "Canvas benchmark", "Swinging object"}) {
    SCOPED_TRACE(animated);
    const Band row = RowOf(animated);
    EXPECT_GT(LitPixels(second, row), 0);
    EXPECT_GT(ChangedPixels(first, second, row), 0);
  }
  for (const char* still : {"Curve and slant", "Curve bender", "Hover recolour", "Hover magnifier",
                            "Selection events", "First dropdown", "Digits only", "Caption: Character jitter",
                            "Caption: Typewriter", "Caption: Frame number", "Caption: Swinging object"}) {
    SCOPED_TRACE(still);
    const Band row = RowOf(still);
    EXPECT_GT(LitPixels(second, row), 0);
    EXPECT_EQ(ChangedPixels(first, second, row), 0);
  }
}

// What a player would see as wrong, looked for through the animations: a zoomed character, a
// tint, a countdown or a reading can go wrong at one moment and not at the next. The findings meant so (a countdown
// fading out) are the shipped allow list's, as the tour sees them.
TEST_F(ShowcaseScene, ShowsNoScreenFindingWhileItsSamplesRun) {
  std::ifstream file(content::ScreenAllowList());
  std::stringstream text;
  text << file.rdbuf();
  ScreenAllowList allowed;
  std::string error;
  ASSERT_TRUE(allowed.Parse(text.str(), error)) << error;

  std::set<std::string> found;
  for (int look = 0; look < 24; ++look) {
    player->RunFrames(15);
    const Picture picture = Draw();
    for (const ScreenFinding& finding : CheckScreen({picture.pixels.data(), picture.width, picture.height}))
      if (!allowed.Allows(finding)) found.insert(finding.ToString());
  }
  EXPECT_EQ(found, std::set<std::string>{});
}

}  // namespace
