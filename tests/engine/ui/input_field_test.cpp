/*
 * Drives text input fields with simulated clicks, keys and typed characters, then checks the text
 * they hold and the events they raise. Fields made by the fixture log their events into one shared
 * list, so a test can compare the exact order, even across two fields. The typing and key helpers
 * run frames after queuing input, because the checks that follow expect the field to have handled
 * it. Other tests set the field from code, where the filters, the character limit and change
 * notification also apply.
 */
#include <gtest/gtest.h>

#include "engine/input/Utf8.h"
#include "engine/ui/RichInputField.h"
#include "engine/ui/Text.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using testing_support::UiTest;
using Strings = std::vector<std::string>;
using Field = RichInputField;

namespace {

// The digits-only filter of the samples: appends at the end whatever the caret says.
class DigitsAtEnd : public InputValidator {
 public:
  // Returning 0 refuses the character. An accepted one is written into the text here, and the
  // caret moves on by one from wherever it was rather than jumping to the end.
  char32_t Validate(std::u32string& text, int& caret, char32_t c) override {
    if (c < U'0' || c > U'9') return 0;
    text.push_back(c);
    caret += 1;
    return c;
  }
};

class InputFieldTest : public UiTest {
 protected:
  Field* MakeField(const std::string& name = "field", float y = 100) {
    auto* f = MakeImage(name, root(), 100, y, 200, 30)->gameObject()->AddComponent<Field>();
    // Entries carry the event name and the text it was raised with, but not the field, so tests
    // with two fields tell them apart by order and text.
    f->onValueChanged.AddListener([this](const std::string& t) { events.push_back("changed:" + t); });
    f->onEndEdit.AddListener([this](const std::string& t) { events.push_back("end:" + t); });
    f->onSubmit.AddListener([this](const std::string& t) { events.push_back("submit:" + t); });
    f->onSelect.AddListener([this](const std::string& t) { events.push_back("select:" + t); });
    f->onDeselect.AddListener([this](const std::string& t) { events.push_back("deselect:" + t); });
    return f;
  }
  // Typed text gets one frame and a tapped key two before the test looks at the result.
  void Type(const std::string& text) {
    InputDriver::TypeText(text);
    player->Frame();
  }
  void Tap(KeyCode key) {
    InputDriver::TapKey(key);
    player->RunFrames(2);
  }
  Strings events;
};

TEST_F(InputFieldTest, TypingEditingAndSubmittingRaiseTheirEvents) {
  Field* f = MakeField();
  ClickAt({150, 110});
  EXPECT_TRUE(f->isFocused());
  Type("ab");
  Tap(KeyCode::Backspace);
  Tap(KeyCode::Return);
  // Every typed or deleted character raises its own change. Return ends the edit first and submits
  // afterwards, both with the final text.
  EXPECT_EQ(events, (Strings{"select:", "changed:a", "changed:ab", "changed:a", "end:a", "submit:a"}));
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(eventSystem->currentSelectedGameObject(), f->gameObject()) << "a submitted field stays selected";
  Type("zz");
  EXPECT_EQ(f->text(), "a") << "not focused, it takes no typing";

  // Return on the selected field activates it again for the next text.
  Tap(KeyCode::Return);
  EXPECT_TRUE(f->isFocused());
}

TEST_F(InputFieldTest, ContentTypesFilterTypedCharacters) {
  struct Case {
    Field::ContentType type;
    const char* typed;
    const char* text;
    const char* shown;
  };
  // A minus sign is kept only at the start of an integer, and a decimal keeps its first point.
  // Name fixes the case of letters, and drops the second space and the second apostrophe. Email
  // drops the second @ and the repeated dot. Password and Pin keep the real text and mask only
  // what is displayed.
  const Case cases[] = {
      {Field::ContentType::Standard, "Hi there!", "Hi there!", "Hi there!"},
      {Field::ContentType::IntegerNumber, "-12-3a4", "-1234", "-1234"},
      {Field::ContentType::DecimalNumber, "3.1.4x", "3.14", "3.14"},
      {Field::ContentType::Alphanumeric, "ab_c 9!", "abc9", "abc9"},
      {Field::ContentType::Name, "jOHN  o'ne'il", "John O'neil", "John O'neil"},
      {Field::ContentType::EmailAddress, "a@b@c..d", "a@bc.d", "a@bc.d"},
      {Field::ContentType::Password, "pw d", "pw d", "****"},
      {Field::ContentType::Pin, "12a3", "123", "***"},
  };
  Field* f = MakeField();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    f->SetContentType(c.type);
    // Clears what the previous case left, so each case starts from an empty field.
    f->SetTextWithoutNotify("");
    f->ActivateInputField();
    Type(c.typed);
    EXPECT_EQ(f->text(), c.text);
    EXPECT_EQ(f->displayText(), c.shown);
    f->DeactivateInputField();
  }
}

TEST_F(InputFieldTest, ValidateHookSeesTextAndPositionAndCanRefuse) {
  Field* f = MakeField();
  Strings calls;
  f->onValidateInput = [&](const std::u32string& text, int index, char32_t c) -> char32_t {
    calls.push_back(detail::EncodeUtf8(text) + "@" + std::to_string(index));
    if (c == U'e' || c == U'o') return 0;
    // Lower-case ASCII letters lie 32 above their capitals: h is 104 and becomes 72, H.
    return c >= U'a' && c <= U'z' ? c - 32 : c;
  };
  f->ActivateInputField();
  Type("hello");
  EXPECT_EQ(f->text(), "HLL");
  // The hook sees the text before the character goes in. After "e" is refused nothing has changed,
  // so the first "l" is offered with "H" at position 1 again.
  EXPECT_EQ(calls, (Strings{"@0", "H@1", "H@1", "HL@2", "HLL@3"}));

  // Text set by code passes the hook too.
  f->SetText("boat");
  EXPECT_EQ(f->text(), "BAT");
}

TEST_F(InputFieldTest, CustomValidatorEditsTheTextItself) {
  Field* f = MakeField();
  f->SetContentType(Field::ContentType::Custom);
  f->characterValidation = Field::CharacterValidation::CustomValidator;
  f->inputValidator = ScriptableObject::CreateInstance<DigitsAtEnd>();
  f->SetTextWithoutNotify("12");
  // Otherwise activation would select "12" and typing would not start from a plain caret.
  f->onFocusSelectAll = false;
  f->ActivateInputField();
  f->SetCaretPosition(0);
  Type("3x4");
  EXPECT_EQ(f->text(), "1234") << "appended at the end although the caret was at the start";
  // The caret starts at 0 and moves by one for "3" and one for "4"; the refused "x" neither moves
  // it nor raises a change.
  EXPECT_EQ(f->caretPosition(), 2) << "the validator's caret";
  EXPECT_EQ(events, (Strings{"select:12", "changed:123", "changed:1234"})) << "activating selects the field";
}

TEST_F(InputFieldTest, CharacterLimitCapsTypingAndSetText) {
  Field* f = MakeField();
  f->SetCharacterLimit(3);
  f->ActivateInputField();
  Type("abcd");
  EXPECT_EQ(f->text(), "abc");
  f->SetText("wxyz");
  EXPECT_EQ(f->text(), "wxy");
  f->SetText("line\none");
  EXPECT_EQ(f->text(), "lin") << "a single-line field drops line breaks, then the limit applies";
}

TEST_F(InputFieldTest, EscapeRestoresTheTextAndLeavingTheFieldEndsTheEdit) {
  Field* f = MakeField();
  Field* other = MakeField("other", 300);
  f->SetTextWithoutNotify("keep");
  ClickAt({150, 110});
  Type("x");
  EXPECT_EQ(f->text(), "x") << "activation selects all, so typing replaces it";
  Tap(KeyCode::Escape);
  EXPECT_EQ(f->text(), "keep");
  EXPECT_TRUE(f->wasCanceled());

  // Drops the events of the cancelled edit, so the list below covers only the second one.
  events.clear();
  ClickAt({150, 110});
  Type("!");
  ClickAt({150, 310});
  // The first click adds no select event, because the field was still selected after Escape. The
  // last entry comes from the other field, which is empty.
  EXPECT_EQ(events, (Strings{"changed:!", "end:!", "deselect:!", "select:"}));
  EXPECT_TRUE(other->isFocused());
  EXPECT_FALSE(f->isFocused());
}

TEST_F(InputFieldTest, CaretAndSelectionKeys) {
  Field* f = MakeField();
  f->SetTextWithoutNotify("abcd");
  f->onFocusSelectAll = false;
  f->ActivateInputField();
  f->SetCaretPosition(4);
  Tap(KeyCode::LeftArrow);
  // Shift stays down while the arrow is tapped, so the anchor stays at 3 and only the focus moves
  // to 2. That selects "c", which the typed "Z" then replaces.
  InputDriver::PressKey(KeyCode::LeftShift);
  Tap(KeyCode::LeftArrow);
  InputDriver::ReleaseKey(KeyCode::LeftShift);
  player->Frame();
  EXPECT_EQ(f->selectionAnchorPosition(), 3);
  EXPECT_EQ(f->selectionFocusPosition(), 2);
  Type("Z");
  EXPECT_EQ(f->text(), "abZd");
  Tap(KeyCode::Home);
  Tap(KeyCode::Delete);
  EXPECT_EQ(f->text(), "bZd");
  Tap(KeyCode::End);
  Tap(KeyCode::Backspace);
  EXPECT_EQ(f->text(), "bZ");
}

TEST_F(InputFieldTest, SettingTextNotifiesOnlyOnChange) {
  Field* f = MakeField();
  f->SetText("a");
  f->SetText("a");
  f->SetTextWithoutNotify("b");
  // The second call sets the same text and the third asks for silence, so only the first is
  // logged.
  EXPECT_EQ(events, (Strings{"changed:a"}));
  EXPECT_EQ(f->text(), "b");
}

TEST_F(InputFieldTest, SubmitListenerCanActivateTheFieldForTheNextLine) {
  Field* f = MakeField();
  // This runs in the middle of submitting, after the edit has ended. The focus it asks for must
  // outlast the rest of the submit.
  f->onSubmit.AddListener([f](const std::string&) {
    f->SetText("");
    f->ActivateInputField();
  });
  f->ActivateInputField();
  Type("hello");
  Tap(KeyCode::Return);
  EXPECT_TRUE(f->isFocused());
  Type("again");
  EXPECT_EQ(f->text(), "again");
}

TEST_F(InputFieldTest, MultiLineFieldTakesReturnAsALineBreak) {
  Field* f = MakeField();
  f->lineType = Field::LineType::MultiLineNewline;
  f->ActivateInputField();
  Type("a");
  Tap(KeyCode::Return);
  Type("b");
  EXPECT_EQ(f->text(), "a\nb");
  EXPECT_TRUE(f->isFocused());
}

TEST_F(InputFieldTest, ReadOnlyAndNonInteractableFieldsTakeNoTyping) {
  Field* f = MakeField();
  f->readOnly = true;
  f->ActivateInputField();
  Type("abc");
  EXPECT_EQ(f->text(), "");
  f->readOnly = false;
  f->SetInteractable(false);
  // Making an active field non-interactable takes its focus away at once, and activating it again
  // has no effect.
  EXPECT_FALSE(f->isFocused());
  f->ActivateInputField();
  EXPECT_FALSE(f->isFocused());
}

TEST_F(InputFieldTest, LabelAndPlaceholderFollowTheText) {
  Field* f = MakeField();
  auto* label = MakeRect("label", f->transform(), 0, 0, 200, 30)->gameObject()->AddComponent<Text>();
  auto* hint = MakeRect("hint", f->transform(), 0, 0, 200, 30)->gameObject()->AddComponent<Text>();
  f->textComponent = label;
  f->placeholder = hint;
  f->SetContentType(Field::ContentType::Password);
  f->SetText("secret");
  // The label gets the displayed text, one asterisk for each of the six letters, and the
  // placeholder is disabled while the field holds text.
  EXPECT_EQ(label->text(), "******");
  EXPECT_FALSE(hint->enabled());
  f->SetText("");
  EXPECT_TRUE(hint->enabled());
}

}  // namespace
