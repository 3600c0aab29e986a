/*
 * Drives labels through player frames and checks when they rebuild and who hears of it. A setter
 * only marks the label as changed; the rebuild comes after LateUpdate in the same frame, or at
 * once through ForceMeshUpdate, and then raises TextChangedEvent. The Labels fixture listens to
 * that event and keeps one "name:characterCount" entry per announcement, so the list shows both
 * the order and the number of rebuilds announced. The last tests cover fonts, container sizes and
 * hit tests through the label's transform.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/text/RichText.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using testing_support::PlayerTest;

namespace {

// Runs the given steps in its Update and LateUpdate.
struct Probe : MonoBehaviour {
  std::function<void()> onUpdate, onLateUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (onLateUpdate) onLateUpdate();
  }
};

// Keeps a log of text changes for the tests, which compare the whole list and so also catch an
// announcement too many.
class Labels : public PlayerTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the event is kept per player, as
    // EachPlayerHasItsOwnEvent checks.
    PlayerTest::SetUp();
    token = RichText::TextChangedEvent().Add([this](Object* changed) {
      // A sender that is no label is logged as "?", which fails the list comparison instead of
      // dereferencing null.
      auto* label = dynamic_cast<RichText*>(changed);
      announced.push_back(label != nullptr
                              ? label->gameObject()->name + ":" + std::to_string(label->textInfo().characterCount)
                              : "?");
    });
  }
  WorldRichText* MakeLabel(const char* name, const char* text) {
    auto* label = GameObject::Create(name)->AddComponent<WorldRichText>();
    label->SetText(text);
    return label;
  }
  Event<Object*>::Token token = 0;
  std::vector<std::string> announced;
};

TEST_F(Labels, RebuildAfterLateUpdateOncePerChangedFrame) {
  WorldRichText* label = MakeLabel("a", "hi");
  Probe* probe = GameObject::Create("probe")->AddComponent<Probe>();
  // Starts at -1 so that the 0 expected below proves LateUpdate ran, and ran before the first
  // rebuild.
  int seenInLateUpdate = -1;
  probe->onLateUpdate = [&] { seenInLateUpdate = label->textInfo().characterCount; };

  player->Frame();  // the first rebuild is announced too
  EXPECT_EQ(announced, (std::vector<std::string>{"a:2"}));
  EXPECT_EQ(seenInLateUpdate, 0);
  EXPECT_FALSE(label->havePropertiesChanged());

  probe->onUpdate = [&] {
    // Three changes in one frame must end in a single rebuild with the last text, announced once
    // as "a:4".
    label->SetText("abc");
    label->SetFontSize(12);
    label->SetText("abcd");
  };
  player->Frame();
  EXPECT_EQ(seenInLateUpdate, 2);  // LateUpdate still sees the old layout
  EXPECT_EQ(label->textInfo().characterCount, 4);
  EXPECT_EQ(announced, (std::vector<std::string>{"a:2", "a:4"}));

  probe->onUpdate = [&] { label->SetText("abcd"); };  // no change: no rebuild
  player->RunFrames(3);
  EXPECT_EQ(announced.size(), 2u);
}

TEST_F(Labels, ForceMeshUpdateIsImmediateAndSkipsInactiveLabels) {
  WorldRichText* label = MakeLabel("a", "hello");
  label->ForceMeshUpdate();
  EXPECT_EQ(label->textInfo().characterCount, 5);
  EXPECT_EQ(announced, (std::vector<std::string>{"a:5"}));

  label->SetText("hi");
  label->gameObject()->SetActive(false);
  // Without the argument an inactive label is passed over, so the count stays at the 5 of "hello"
  // until the call with true.
  label->ForceMeshUpdate();
  player->Frame();
  EXPECT_EQ(label->textInfo().characterCount, 5);
  label->ForceMeshUpdate(true);
  EXPECT_EQ(label->textInfo().characterCount, 2);

  label->SetText("back");
  player->Frame();
  EXPECT_EQ(label->textInfo().characterCount, 2);  // inactive: not rebuilt
  // The text set while inactive was kept as a pending change, so the next frame lays out the 4
  // characters of "back".
  label->gameObject()->SetActive(true);
  player->Frame();
  EXPECT_EQ(label->textInfo().characterCount, 4);

  label->SetEnabled(false);
  label->SetText("gone");
  player->Frame();
  EXPECT_TRUE(label->havePropertiesChanged());  // kept for when it is enabled again
  EXPECT_EQ(announced.back(), "a:4");
}

TEST_F(Labels, HandlersMayResubscribeAndCannotLoop) {
  WorldRichText* label = MakeLabel("a", "x");
  int forced = 0, late = 0;
  Event<Object*>& changed = RichText::TextChangedEvent();
  Event<Object*>::Token self = 0;
  // The lambda captures self by reference because the token is assigned only after Add has
  // returned.
  self = changed.Add([&](Object*) {
    changed.Remove(self);
    // A handler added during a round is first called in the next one: late is 0 after this frame
    // and 1 after the following.
    changed.Add([&](Object*) { ++late; });
    ++forced;
    label->SetText("xy");
    label->ForceMeshUpdate();  // rebuilt, not announced again
  });
  player->Frame();
  EXPECT_EQ(forced, 1);
  EXPECT_EQ(late, 0);
  EXPECT_EQ(label->textInfo().characterCount, 2);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  label->SetText("xyz");
  player->Frame();
  EXPECT_EQ(forced, 1);
  EXPECT_EQ(late, 1);
}

TEST_F(Labels, AHandlerMayDestroyOtherLabelsMidRound) {
  WorldRichText* first = MakeLabel("first", "1");
  WorldRichText* second = MakeLabel("second", "2");
  // The Ref turns false once its label is destroyed, whereas the raw pointer second would dangle.
  // The test on it also keeps the handler from destroying the object twice.
  Ref<WorldRichText> secondRef = second;
  RichText::TextChangedEvent().Add([&](Object* changed) {
    if (changed == first && secondRef) Object::DestroyImmediate(secondRef->gameObject());
  });
  player->Frame();
  EXPECT_FALSE(secondRef);
  // The second label was due in the same round; once destroyed it must be dropped without an
  // announcement or an exception.
  EXPECT_EQ(announced, (std::vector<std::string>{"first:1"}));
  EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(Labels, EachPlayerHasItsOwnEvent) {
  int calls = 0;
  RichText::TextChangedEvent().Add([&](Object*) { ++calls; });
  // Resetting first destroys the old player before the new one is built; plain assignment would
  // have both alive for a moment.
  player.reset();
  player = std::make_unique<Player>();
  MakeLabel("a", "x");
  player->Frame();
  EXPECT_EQ(calls, 0);
}

TEST_F(Labels, FontAndContainerSizing) {
  auto* font = NewObject<FontAsset>("font");
  auto* material = NewObject<Material>(nullptr);
  font->material = material;
  WorldRichText* label = MakeLabel("a", "abcd");
  ASSERT_EQ(label->font(), Ref<FontAsset>(RichText::DefaultFont()));
  EXPECT_EQ(label->fontSharedMaterial(), RichText::DefaultFont()->material.get());
  EXPECT_TRUE(label->fontSharedMaterial());
  label->ForceMeshUpdate();
  label->SetFont(font);
  EXPECT_TRUE(label->havePropertiesChanged());
  EXPECT_EQ(label->fontSharedMaterial(), material);

  EXPECT_EQ(label->rectSize(), Vector2(20, 5));
  EXPECT_EQ(GameObject::Create("c")->AddComponent<CanvasRichText>()->rectSize(), Vector2(200, 50));
  label->SetFontSize(10);
  label->SetAutoSizeTextContainer(true);
  player->Frame();
  // At size 10 a character is 5 wide, so "abcd" needs 4 * 5 = 20, and its one line is 10 high.
  EXPECT_EQ(label->rectSize(), Vector2(20, 10));
  EXPECT_EQ(label->textInfo().lineCount, 1);
}

TEST_F(Labels, HitTestsGoThroughTheLabelsTransform) {
  CanvasRichText* label = GameObject::Create("c")->AddComponent<CanvasRichText>();
  label->SetText("ab");
  label->SetFontSize(10);
  // The pivot is the top left corner, so the text runs right and down from (100, 200).
  label->SetPivot({0, 1});
  label->transform()->SetPosition({100, 200, 0});
  label->transform()->SetLocalScale({2, 2, 1});
  label->ForceMeshUpdate();
  // 'b' covers local x 5..10, so screen x 110..120 at this scale.
  EXPECT_EQ(FindIntersectingCharacter(*label, {110, 190, 0}, nullptr, true), 1);
  // The right edge is exclusive: 120 maps to local 10, just past 'b'.
  EXPECT_EQ(FindIntersectingCharacter(*label, {120, 190, 0}, nullptr, true), -1);
  EXPECT_EQ(FindIntersectingWord(*label, {101, 199, 0}, nullptr), 0);
  // Local y is (181 - 200) / 2 = -9.5, inside the 10 high line. A line is hit even far to the
  // right of its characters.
  EXPECT_EQ(FindIntersectingLine(*label, {500, 181, 0}, nullptr), 0);
  EXPECT_EQ(FindNearestCharacter(*label, {130, 190, 0}, nullptr, true), 1);
  // The default 200 x 50 rectangle at scale 2 spans x 100 to 500 and y 100 to 200, with x = 500
  // already outside.
  EXPECT_TRUE(IsIntersectingRectTransform(*label, {499, 101, 0}, nullptr));
  EXPECT_FALSE(IsIntersectingRectTransform(*label, {500, 101, 0}, nullptr));
  EXPECT_EQ(FindIntersectingLink(*label, {110, 190, 0}, nullptr), -1);
}

}  // namespace
