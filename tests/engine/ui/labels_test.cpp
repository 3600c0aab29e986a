/*
 * Checks rich text labels on a canvas: the rectangle they lay text out in, the size a column gives
 * them, how they meet the pointer, and the text that other controls write into them. The tests
 * build small trees of objects under the fixture's root, drive them with frames, clicks or typed
 * text, and read the result back from the label or a click counter. Labels share one font size, so
 * text widths can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using testing_support::UiTest;

namespace {

class LabelsTest : public UiTest {
 protected:
  CanvasRichText* MakeLabel(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    auto* label = MakeRect(name, parent, x, y, w, h)->gameObject()->AddComponent<CanvasRichText>();
    label->SetFontSize(10);
    return label;
  }
};

TEST_F(LabelsTest, LabelLaysItsTextOutInItsRectTransform) {
  CanvasRichText* label = MakeLabel("label", root(), 0, 0, 120, 40);
  EXPECT_EQ(label->rectSize(), Vector2(120, 40));
  auto* rt = static_cast<RectTransform*>(label->transform());
  rt->SetPivot({0, 1});
  rt->SetSizeDelta({60, 30});
  EXPECT_EQ(label->rectSize(), Vector2(60, 30));
  EXPECT_EQ(label->pivot(), Vector2(0, 1));
}

TEST_F(LabelsTest, ColumnSizesLabelsToTheirTextAndFollowsTextChanges) {
  RectTransform* group = MakeRect("group", root(), 0, 0, 100, 400);
  auto* column = group->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->childForceExpandHeight = false;
  CanvasRichText* label = MakeLabel("label", group, 0, 0, 10, 10);
  label->SetText("short");
  player->RunFrames(2);
  auto* rt = static_cast<RectTransform*>(label->transform());
  EXPECT_FLOAT_EQ(rt->rect().width, 100.0f) << "the column gives the label its width";
  const float oneLine = rt->rect().height;
  EXPECT_GT(oneLine, 0.0f);

  // 40 characters at 5 units each need two lines in 100 units.
  label->SetText("abcd abcd abcd abcd abcd abcd abcd abcd");
  player->RunFrames(2);
  // Four words with their three spaces take 19 * 5 = 95 units and a fifth would not fit, so the
  // eight words break four and four.
  EXPECT_FLOAT_EQ(rt->rect().height, 2 * oneLine);
}

TEST_F(LabelsTest, LabelsTakeThePointerAndPassClicksToTheirButton) {
  auto* button = MakeImage("button", root(), 0, 0, 200, 50)->gameObject()->AddComponent<Button>();
  MakeLabel("caption", button->transform(), 0, 0, 200, 50)->SetText("Play");
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  ClickAt({100, 25});
  EXPECT_EQ(clicks, 1);

  // A label over another button blocks it, unless a group lets the pointer through.
  CanvasRichText* cover = MakeLabel("cover", root(), 0, 0, 200, 50);
  // The cover has no text, so it is the label's rectangle that stops the click, not its glyphs. It
  // was made after the button under the same root and so lies above it.
  ClickAt({100, 25});
  EXPECT_EQ(clicks, 1);
  cover->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  ClickAt({100, 25});
  EXPECT_EQ(clicks, 2);
}

TEST_F(LabelsTest, FieldAndDropdownWriteTheirLabels) {
  auto* field = MakeImage("field", root(), 0, 0, 200, 30)->gameObject()->AddComponent<RichInputField>();
  CanvasRichText* text = MakeLabel("text", field->transform(), 0, 0, 200, 30);
  field->textComponent = text;
  field->SetContentType(RichInputField::ContentType::Pin);
  // The field has to be active before the typing, and the frame after it is what carries the input
  // to the label.
  field->ActivateInputField();
  InputDriver::TypeText("4711");
  player->Frame();
  EXPECT_EQ(text->text(), "****");

  auto* dropdown = MakeImage("dropdown", root(), 0, 100, 200, 30)->gameObject()->AddComponent<Dropdown>();
  CanvasRichText* caption = MakeLabel("caption", dropdown->transform(), 0, 0, 200, 30);
  dropdown->captionText = caption;
  dropdown->AddOptions(std::vector<std::string>{"one", "two"});
  dropdown->SetValue(1);
  EXPECT_EQ(caption->text(), "two");
}

}  // namespace
