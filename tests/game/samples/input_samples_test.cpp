/*
 * Checks a chat log panel, a dropdown reader and two entry filters by the text, caret and events
 * they leave behind. The component tests build objects under the fixture's canvas, assign the
 * component's fields and then raise events or call its methods by hand, with hardly a frame run.
 * The filter tests need no player: they hand text and caret to Validate by reference and look at
 * both afterwards.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/ui/Dropdown.h"
#include "engine/ui/RichInputField.h"
#include "engine/ui/Scrollbar.h"
#include "tessivane/samples/text/ChatLogPanel.h"
#include "tessivane/samples/text/ChatLogPanelTexts.h"
#include "tessivane/samples/text/EntryFilters.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using namespace tessivane::samples;

namespace {

class InputSamples : public testing_support::UiTest {
 protected:
  template <class T>
  T* Add(const char* name) {
    return MakeRect(name, canvas->transform(), 0, 0, 200, 40)->gameObject()->AddComponent<T>();
  }
};

TEST_F(InputSamples, TheChatLogStampsEachSubmittedLineAndKeepsTheFieldGoing) {
  auto* field = Add<RichInputField>("field");
  auto* label = Add<CanvasRichText>("log");
  auto* scrollbar = Add<Scrollbar>("scrollbar");
  GameObject* panelObject = GameObject::Create("panel");
  // The object is inactive while the panel is added, so the fields are in place before the panel
  // is first enabled.
  panelObject->SetActive(false);
  auto* panel = panelObject->AddComponent<ChatLogPanel>();
  panel->entryField = field;
  panel->logLabel = label;
  panel->logScrollbar = scrollbar;
  panelObject->SetActive(true);
  // Starting at 1 makes the later move to 0 a real change, and the -1 in `reported` fails the
  // check if the listener is never called.
  scrollbar->SetValue(1);
  float reported = -1;
  scrollbar->onValueChanged.AddListener([&](float v) { reported = v; });
  std::string cleared = "?";
  field->onValueChanged.AddListener([&](std::string t) { cleared = t; });

  field->SetText("hello");
  field->onSubmit.Invoke("hello");
  // An empty submission still adds a line, so the expected text ends in a bare stamp with no line
  // break after it.
  field->onSubmit.Invoke("");
  const std::regex stamped(R"(\[\d\d:\d\d:\d\d\] hello\n\[\d\d:\d\d:\d\d\] )");
  EXPECT_TRUE(std::regex_match(label->text(), stamped)) << label->text();
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(cleared, "");
  EXPECT_EQ(reported, 0.0f);
  player->Frame();
  EXPECT_TRUE(field->isFocused());

  // Disabled, it listens no more; a destroyed log only drops the line.
  panel->SetEnabled(false);
  field->onSubmit.Invoke("unheard");
  EXPECT_EQ(label->text().find("unheard"), std::string::npos);
  panel->SetEnabled(true);
  Object::DestroyImmediate(label->gameObject());
  field->SetText("x");
  field->onSubmit.Invoke("x");
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(InputSamples, TimeStampsUseTwoDigitsEach) {
  EXPECT_EQ(ChatLogPanel::TimeStamp(7, 5, 9), "[07:05:09] ");
  EXPECT_EQ(ChatLogPanel::TimeStamp(23, 59, 0), "[23:59:00] ");
}

TEST_F(InputSamples, TheReaderShowsBothValuesOrAsksForTheSecond) {
  auto* first = Add<Dropdown>("first");
  auto* second = Add<Dropdown>("second");
  first->AddOptions(std::vector<std::string>{"a", "b", "c"});
  second->AddOptions(std::vector<std::string>{"x", "y"});
  auto* result = Add<CanvasRichText>("result");
  auto* reader = GameObject::Create("reader")->AddComponent<DropdownSelectionReader>();
  reader->resultLabel = result;
  reader->firstDropdown = first;
  reader->secondDropdown = second;

  reader->ShowSelection();
  EXPECT_EQ(result->text(), "Chosen: 0 and 0");
  first->SetValue(2);
  second->SetValue(1);
  reader->ShowSelection();
  EXPECT_EQ(result->text(), "Chosen: 2 and 1");
  // Nothing chosen is allowed while the dropdown shows a placeholder.
  second->placeholder = Add<CanvasRichText>("placeholder");
  second->SetValueWithoutNotify(-1);
  // Without this the prompt check would be pointless: a dropdown that clamped -1 to 0 would still
  // have a selection.
  ASSERT_EQ(second->value(), -1);
  reader->ShowSelection();
  EXPECT_EQ(result->text(), kDropdownPrompt);
}

TEST(EntryFilters, DigitsAreAddedAtTheEndWhereverTheCaretIs) {
  DigitEntryFilter filter;
  std::u32string text = U"12";
  // The caret stands between the 1 and the 2, yet the 7 lands at the end; the caret moves on by
  // one, to 2, not to the end at 3.
  int caret = 1;
  EXPECT_EQ(filter.Validate(text, caret, U'7'), U'7');
  EXPECT_EQ(text, U"127");
  EXPECT_EQ(caret, 2);
  EXPECT_EQ(filter.Validate(text, caret, U'x'), 0);
  EXPECT_EQ(text, U"127");
  EXPECT_EQ(caret, 2);
}

TEST(EntryFilters, ThePhoneFormatterLaysTheMarksAroundTheDigits) {
  LogCapture log;
  PhoneEntryFormatter formatter;
  std::u32string text;
  int caret = 0;
  for (char32_t c : std::u32string(U"0123456789")) EXPECT_EQ(formatter.Validate(text, caret, c), c);
  EXPECT_EQ(text, U"(012) 345-6789");
  EXPECT_EQ(caret, 14);
  // An eleventh digit is still returned as typed, but the full number stays as it is. The call is
  // logged too, hence 11 entries below.
  EXPECT_EQ(formatter.Validate(text, caret, U'5'), U'5');
  EXPECT_EQ(text, U"(012) 345-6789");
  EXPECT_EQ(caret, 14);
  EXPECT_EQ(log.Count(LogType::Log), 11);

  struct Case {
    std::u32string before;
    char32_t typed;
    std::u32string after;
    int caret;
  };
  // Missing marks are filled in before the typed character: "(012" plus 3 gains ") " first and
  // ends 7 long. The caret starts at 0 but ends at the text's length, and a letter is accepted
  // like a digit.
  for (const Case& c : {Case{U"", U'a', U"(a", 2}, Case{U"(012", U'3', U"(012) 3", 7},
                        Case{U"(012)", U'3', U"(012) 3", 7}, Case{U"(012) 34", U'5', U"(012) 345-", 10}}) {
    std::u32string t = c.before;
    int at = 0;
    formatter.Validate(t, at, c.typed);
    EXPECT_EQ(t, c.after);
    EXPECT_EQ(at, c.caret);
  }
}

}  // namespace
