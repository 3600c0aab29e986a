// A feed bubble sizes itself to its text one frame after it is shown and sits at the row's right edge
// for the player's own entries, at its left edge for the peer's.

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tessivane/core/services/FeedBubble.h"
#include "tests/support/PlayerFixture.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
using tessivane::core::FeedBubble;

class FeedBubbleTest : public testing_support::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    row = engine::GameObject::Create("Content")->AddComponent<RectTransform>();
    row->SetSizeDelta({300.0f, 400.0f});
  }
  // The bubble prefab's shape: row > background (image) > label.
  FeedBubble* MakeBubble(float fontSize) {
    engine::GameObject* root = engine::GameObject::Create("Bubble", row);
    root->AddComponent<RectTransform>();
    engine::GameObject* back = engine::GameObject::Create("Background", root->transform());
    back->AddComponent<RectTransform>();
    auto* image = back->AddComponent<engine::Image>();
    engine::GameObject* text = engine::GameObject::Create("Label", back->transform());
    text->AddComponent<RectTransform>();
    auto* label = text->AddComponent<engine::CanvasRichText>();
    label->SetFontSize(fontSize);
    auto* bubble = root->AddComponent<FeedBubble>();
    bubble->background = image;
    bubble->label = label;
    return bubble;
  }
  static RectTransform& RectOf(engine::Component* component) {
    return *dynamic_cast<RectTransform*>(component->transform());
  }

  RectTransform* row = nullptr;
};

struct BubbleCase {
  const char* name;
  std::string text;
  float fontSize;  // the layout's advance is half the size per character, a line is one size high
  bool own;
  Vector2 background;
  float x;
};

TEST_F(FeedBubbleTest, BackgroundFitsTheTextWithinTheWidestAndSitsAtItsEdge) {
  const BubbleCase cases[] = {
      // 26 characters at 4 units: 104 wide, 120 with the padding; 300 - 120 - 8 = 172.
      {"own, under the limit", "abcdefghijklmnopqrstuvwxyz", 8.0f, true, {120.0f, 20.0f}, 172.0f},
      {"peer, under the limit", "abcdefghijklmnopqrstuvwxyz", 8.0f, false, {120.0f, 20.0f}, 4.0f},
      // 12 words of 5 characters at 5 units: 355 unwrapped; wrapped at 184 into lines of 6 words
      // (at most 36 characters), so 2 lines.
      {"peer, wraps at 184",
       "aaaaa bbbbb ccccc ddddd eeeee fffff ggggg hhhhh iiiii jjjjj kkkkk lllll",
       10.0f,
       false,
       {200.0f, 32.0f},
       4.0f},
      {"own, wraps at 184",
       "aaaaa bbbbb ccccc ddddd eeeee fffff ggggg hhhhh iiiii jjjjj kkkkk lllll",
       10.0f,
       true,
       {200.0f, 32.0f},
       92.0f},
  };
  for (const BubbleCase& c : cases) {
    FeedBubble* bubble = MakeBubble(c.fontSize);
    bubble->Show(c.text, c.own, engine::Color(0.1f, 0.5f, 0.9f, 1.0f));
    EXPECT_EQ(bubble->label->text(), c.text) << c.name;
    EXPECT_EQ(bubble->background->color(), engine::Color(0.1f, 0.5f, 0.9f, 1.0f)) << c.name;
    EXPECT_EQ(bubble->label->alignment(), c.own ? engine::TextAlignment::Right : engine::TextAlignment::Left);
    EXPECT_EQ(bubble->label->textWrappingMode(), engine::TextWrappingMode::Normal) << c.name;
    // Laid out a frame later, once the window has placed it.
    EXPECT_EQ(RectOf(bubble->background.get()).rect().size(), Vector2(100.0f, 100.0f)) << c.name;
    player->Frame();

    const RectTransform& background = RectOf(bubble->background.get());
    EXPECT_EQ(background.rect().size(), c.background) << c.name;
    EXPECT_EQ(background.anchoredPosition(), Vector2(c.x, 0.0f)) << c.name;
    EXPECT_EQ(background.pivot(), Vector2(0.0f, 1.0f)) << c.name;
    EXPECT_EQ(RectOf(bubble).rect().size(), Vector2(300.0f, c.background.y + 4.0f)) << c.name;
    const RectTransform& label = RectOf(bubble->label.get());
    EXPECT_EQ(label.rect().size(), Vector2(c.background.x - 16.0f, c.background.y - 12.0f)) << c.name;
    EXPECT_EQ(label.offsetMin(), Vector2(8.0f, 6.0f)) << c.name;
    engine::Object::DestroyImmediate(bubble->gameObject());
  }
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(FeedBubbleTest, BubbleWithoutItsPartsLogsAndStaysAsItIs) {
  FeedBubble* bubble = MakeBubble(10.0f);
  bubble->label = nullptr;
  bubble->Show("hello", true, engine::Color::white());
  player->Frame();
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "FeedBubble"));
  EXPECT_EQ(RectOf(bubble->background.get()).rect().size(), Vector2(100.0f, 100.0f));
}

}  // namespace
