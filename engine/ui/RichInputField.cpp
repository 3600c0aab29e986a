/*
 * Edits a line or block of text from the keyboard events of each frame while the field has focus.
 * The text is held as code points, and anchor_ and focus_ are positions in it: equal they are a
 * caret, apart they bound a selection. Keys and characters arrive in OnUpdateSelected, are worked
 * out on a copy of the text, and reach the field through Commit, which also updates the label and
 * tells listeners. ActivateInputField starts an edit and keeps the original text;
 * DeactivateInputField ends it and may put that text back after Escape.
 */
#include "engine/ui/RichInputField.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Utf8.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsUpper(char32_t c) { return c >= U'A' && c <= U'Z'; }
bool IsLower(char32_t c) { return c >= U'a' && c <= U'z'; }
// The two cases of an ASCII letter are 32 apart; other characters pass unchanged.
char32_t ToUpper(char32_t c) { return IsLower(c) ? c - 32 : c; }
char32_t ToLower(char32_t c) { return IsUpper(c) ? c + 32 : c; }
// Covers tab and line breaks too, so Append refuses them; a newline is typed through the Return
// branch of KeyPressed.
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

constexpr std::u32string_view kEmailSpecials = U"!#$%&'*+-/=?^_`{|}~";

bool Shift() { return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift); }
bool Control() {
  return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl) ||
         Input::GetKey(KeyCode::LeftCommand) || Input::GetKey(KeyCode::RightCommand);
}

}  // namespace

std::string RichInputField::text() const { return detail::EncodeUtf8(text_); }

// The mask has one asteriskChar for each code point, not for each byte: three characters that take
// four bytes in UTF-8 show as three.
std::string RichInputField::displayText() const {
  if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin)
    return detail::EncodeUtf8(std::u32string(text_.size(), asteriskChar));
  return detail::EncodeUtf8(text_);
}

// Applies a preset of line type and validation. Standard and Autocorrected leave the line type
// alone, and Custom leaves both. Text already in the field is not validated again; the label is
// redrawn because the masking may have changed.
void RichInputField::SetContentType(ContentType type) {
  contentType_ = type;
  switch (type) {
    case ContentType::Standard:
    case ContentType::Autocorrected:
      characterValidation = CharacterValidation::None;
      break;
    case ContentType::IntegerNumber:
      lineType = LineType::SingleLine;
      characterValidation = CharacterValidation::Integer;
      break;
    case ContentType::DecimalNumber:
      lineType = LineType::SingleLine;
      characterValidation = CharacterValidation::Decimal;
      break;
    case ContentType::Alphanumeric:
      lineType = LineType::SingleLine;
      characterValidation = CharacterValidation::Alphanumeric;
      break;
    case ContentType::Name:
      lineType = LineType::SingleLine;
      characterValidation = CharacterValidation::Name;
      break;
    case ContentType::EmailAddress:
      lineType = LineType::SingleLine;
      characterValidation = CharacterValidation::EmailAddress;
      break;
    case ContentType::Password:
      lineType = LineType::SingleLine;
      characterValidation = CharacterValidation::None;
      break;
    case ContentType::Pin:
      lineType = LineType::SingleLine;
      characterValidation = CharacterValidation::Digit;
      break;
    case ContentType::Custom:
      break;
  }
  UpdateLabel();
}

void RichInputField::SetCharacterLimit(int limit) {
  // Zero means no limit, and negative values become zero. A limit of 3 on "hello" leaves "hel" and
  // notifies listeners.
  characterLimit_ = limit < 0 ? 0 : limit;
  if (characterLimit_ > 0 && static_cast<int>(text_.size()) > characterLimit_)
    Commit(text_.substr(0, static_cast<std::size_t>(characterLimit_)), true);
}

// Positions lie between characters, so the text's length is itself valid: three characters have
// positions 0 to 3.
int RichInputField::Clamp(int position) const { return std::clamp(position, 0, static_cast<int>(text_.size())); }

void RichInputField::SetCaretPosition(int position) { anchor_ = focus_ = Clamp(position); }
void RichInputField::SetSelectionAnchorPosition(int position) { anchor_ = Clamp(position); }
void RichInputField::SetSelectionFocusPosition(int position) { focus_ = Clamp(position); }

void RichInputField::MoveTextStart(bool shift) {
  focus_ = 0;
  // With Shift the anchor stays behind, and the selection stretches from it to the new focus.
  if (!shift) anchor_ = 0;
}

void RichInputField::MoveTextEnd(bool shift) {
  focus_ = static_cast<int>(text_.size());
  if (!shift) anchor_ = focus_;
}

// Returns the character to insert at `pos`, perhaps with its case changed, or 0 to refuse it.
// `text` is the text before the insertion, with any selection already taken out.
char32_t RichInputField::ValidateByRule(const std::u32string& text, int pos, char32_t c) const {
  const auto at = [&](int i) { return text[static_cast<std::size_t>(i)]; };
  const int length = static_cast<int>(text.size());
  switch (characterValidation) {
    case CharacterValidation::None:
    // Append gets here with CustomValidator when no validator object is set; the character then
    // passes as typed.
    case CharacterValidation::CustomValidator:
      return c;
    case CharacterValidation::Digit:
      return IsDigit(c) ? c : 0;
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal: {
      // Nothing goes in front of a leading minus sign.
      const bool beforeMinus = pos == 0 && length > 0 && at(0) == U'-';
      // With the caret at the start of "-5" even a digit is refused, as it would leave the minus
      // in the middle.
      if (beforeMinus) return 0;
      if (IsDigit(c)) return c;
      if (c == U'-' && pos == 0) return c;
      if (c == U'.' && characterValidation == CharacterValidation::Decimal &&
          text.find(U'.') == std::u32string::npos)
        return c;
      return 0;
    }
    case CharacterValidation::Alphanumeric:
      return IsAsciiLetter(c) || IsDigit(c) ? c : 0;
    case CharacterValidation::Name: {
      // The start of the text counts as following a space, which makes the first letter upper
      // case. Typing "john o'NEIL" gives "John O'Neil": the N after the apostrophe is kept, and
      // the letters after it are lowered.
      const char32_t before = pos > 0 ? at(pos - 1) : U' ';
      const char32_t after = pos < length ? at(pos) : U'\0';
      if (IsAsciiLetter(c)) {
        // Words start upper case and go on lower case (after an apostrophe either is kept).
        if (IsLower(c) && before == U' ') return ToUpper(c);
        if (IsUpper(c) && pos > 0 && before != U' ' && before != U'\'') return ToLower(c);
        return c;
      }
      // The pos > 0 test leaves out the space assumed at the start, so an apostrophe may open the
      // text, while a typed space may not.
      const bool nextToSeparator = (pos > 0 && (before == U' ' || before == U'\'')) || after == U' ' ||
                                   after == U'\'';
      if (c == U'\'' && text.find(U'\'') == std::u32string::npos && !nextToSeparator) return c;
      if (c == U' ' && pos != 0 && !nextToSeparator) return c;
      return 0;
    }
    case CharacterValidation::EmailAddress: {
      if (IsAsciiLetter(c) || IsDigit(c)) return c;
      if (c == U'@') return text.find(U'@') == std::u32string::npos ? c : 0;
      if (kEmailSpecials.find(c) != std::u32string_view::npos) return c;
      if (c == U'.') {
        const char32_t before = pos > 0 ? at(pos - 1) : U' ';
        const char32_t after = pos < length ? at(pos) : U'\n';
        // No dot may be put beside another, on either side of the caret.
        return before != U'.' && after != U'.' ? c : 0;
      }
      return 0;
    }
  }
  return 0;
}

// Replaces the whole text from code. readOnly does not stop it, and an InputValidator object is
// not consulted; a set onValidateInput is, ahead of the built-in rule.
void RichInputField::SetText(std::string_view value, bool notify) {
  std::u32string in = detail::DecodeUtf8(value);
  if (lineType == LineType::SingleLine)
    in.erase(std::remove_if(in.begin(), in.end(),
                            [](char32_t c) { return c == U'\n' || c == U'\r' || c == U'\t'; }),
             in.end());
  std::u32string out;
  const bool filtered = onValidateInput || (characterValidation != CharacterValidation::None &&
                                            characterValidation != CharacterValidation::CustomValidator);
  if (filtered) {
    for (char32_t c : in) {
      if (characterLimit_ > 0 && static_cast<int>(out.size()) >= characterLimit_) break;
      const int pos = static_cast<int>(out.size());
      // Each character is judged as if typed at the end of what was kept so far, and only kept
      // ones count towards the limit. Under the Integer rule "1-2a" becomes "12": the minus is not
      // at position 0 and the letter is no digit.
      const char32_t kept = onValidateInput ? onValidateInput(out, pos, c) : ValidateByRule(out, pos, c);
      if (kept != 0) out.push_back(kept);
    }
  } else {
    out = std::move(in);
    if (characterLimit_ > 0 && static_cast<int>(out.size()) > characterLimit_)
      out.resize(static_cast<std::size_t>(characterLimit_));
  }
  Commit(std::move(out), notify);
}

// The text, the clamped positions and the label are all in place before listeners run, so a
// handler sees the field in its new state. Setting equal text still redraws the label but raises
// no event.
void RichInputField::Commit(std::u32string fresh, bool notify) {
  const bool changed = fresh != text_;
  text_ = std::move(fresh);
  anchor_ = Clamp(anchor_);
  focus_ = Clamp(focus_);
  UpdateLabel();
  if (changed && notify) onValueChanged.Invoke(text());
}

void RichInputField::UpdateLabel() {
  if (Behaviour* label = textComponent.get()) detail::SetLabelText(label, displayText());
  // The placeholder shows only while the text is empty.
  if (Behaviour* p = placeholder.get()) p->SetEnabled(text_.empty());
}

// Works on the caller's copy and leaves the members alone, so the caller can still give up. Anchor
// 4 and focus 1 erase three characters from position 1 and put the caret there; with no selection
// nothing is erased and the caret is focus_.
void RichInputField::DeleteSelection(std::u32string& text, int& caret) const {
  const int from = std::min(anchor_, focus_), to = std::max(anchor_, focus_);
  text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  caret = from;
}

void RichInputField::Append(char32_t c) {
  if (readOnly || IsControl(c)) return;
  std::u32string work = text_;
  int caret = focus_;
  // The selection goes first, so a field at its limit can still have a selection typed over, and
  // the rules see the text as it will be.
  DeleteSelection(work, caret);
  if (characterLimit_ > 0 && static_cast<int>(work.size()) >= characterLimit_) return;

  // onValidateInput, when set, takes precedence over the validator object.
  if (!onValidateInput && characterValidation == CharacterValidation::CustomValidator) {
    InputValidator* validator = inputValidator.get();
    if (validator != nullptr) {
      // The validator writes the text itself; a refusal leaves everything as it was.
      if (validator->Validate(work, caret, c) == 0) return;
      Commit(std::move(work), true);
      // The validator may have moved the caret anywhere, so it is clamped to the committed text.
      anchor_ = focus_ = Clamp(caret);
      return;
    }
  }
  const char32_t kept = onValidateInput ? onValidateInput(work, caret, c) : ValidateByRule(work, caret, c);
  if (kept == 0) return;
  work.insert(work.begin() + caret, kept);
  Commit(std::move(work), true);
  anchor_ = focus_ = caret + 1;
}

void RichInputField::Backspace() {
  if (readOnly) return;
  std::u32string work = text_;
  int caret = focus_;
  if (HasSelection()) {
    DeleteSelection(work, caret);
  } else if (caret > 0) {
    work.erase(static_cast<std::size_t>(caret - 1), 1);
    --caret;
  } else {
    // Nothing stands before the caret: no commit and no event.
    return;
  }
  Commit(std::move(work), true);
  anchor_ = focus_ = caret;
}

void RichInputField::ForwardDelete() {
  if (readOnly) return;
  std::u32string work = text_;
  int caret = focus_;
  if (HasSelection()) {
    DeleteSelection(work, caret);
  } else if (caret < static_cast<int>(work.size())) {
    // The character after the caret goes, so the caret keeps its position.
    work.erase(static_cast<std::size_t>(caret), 1);
  } else {
    return;
  }
  Commit(std::move(work), true);
  anchor_ = focus_ = caret;
}

void RichInputField::MoveCaret(int delta, bool shift) {
  if (!shift && HasSelection()) {
    // An arrow without Shift drops the selection at its edge in that direction.
    anchor_ = focus_ = delta < 0 ? std::min(anchor_, focus_) : std::max(anchor_, focus_);
    return;
  }
  focus_ = Clamp(focus_ + delta);
  if (!shift) anchor_ = focus_;
}

// Returns true when the key ended the edit, which tells OnUpdateSelected to drop the rest of the
// frame's events.
bool RichInputField::KeyPressed(KeyCode key) {
  const bool shift = Shift();
  switch (key) {
    case KeyCode::Backspace:
      Backspace();
      return false;
    case KeyCode::Delete:
      ForwardDelete();
      return false;
    case KeyCode::LeftArrow:
      MoveCaret(-1, shift);
      return false;
    case KeyCode::RightArrow:
      MoveCaret(1, shift);
      return false;
    case KeyCode::Home:
    // Up and Down go to the ends of the whole text, as Home and End do, in multi-line fields as
    // well.
    case KeyCode::UpArrow:
      MoveTextStart(shift);
      return false;
    case KeyCode::End:
    case KeyCode::DownArrow:
      MoveTextEnd(shift);
      return false;
    case KeyCode::A:
      if (Control()) {
        anchor_ = 0;
        focus_ = static_cast<int>(text_.size());
      }
      return false;
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
      // Only this line type takes a newline; the others, and a read-only field, submit. The
      // newline goes in without passing the character rules, but the limit still holds.
      if (lineType == LineType::MultiLineNewline && !readOnly) {
        std::u32string work = text_;
        int caret = focus_;
        DeleteSelection(work, caret);
        if (characterLimit_ > 0 && static_cast<int>(work.size()) >= characterLimit_) return false;
        work.insert(work.begin() + caret, U'\n');
        Commit(std::move(work), true);
        anchor_ = focus_ = caret + 1;
        return false;
      }
      Finish(true);
      return true;
    case KeyCode::Escape:
      // Must be set before Finish, since DeactivateInputField reads it to decide whether to
      // restore the text.
      canceled_ = true;
      Finish(false);
      return true;
    default:
      return false;
  }
}

void RichInputField::Finish(bool submit) {
  // The edit ends before the submit event, so onEndEdit is raised ahead of onSubmit.
  DeactivateInputField();
  if (submit) onSubmit.Invoke(text());
}

void RichInputField::OnUpdateSelected(BaseEventData& eventData) {
  if (!focused_) return;
  // Keys and characters in the order they were typed this frame; Return or Escape ends it.
  const auto events = detail::FrameInputEvents();
  for (const detail::InputEvent& e : events) {
    // A listener called for an earlier event may have ended the edit.
    if (!focused_) break;
    if (e.kind == detail::InputEvent::Kind::KeyDown) {
      if (KeyPressed(e.key)) break;
    } else if (e.kind == detail::InputEvent::Kind::Character && !Control()) {
      Append(e.character);
    }
  }
  eventData.Use();
}

void RichInputField::ActivateInputField() {
  if (focused_ || !IsActive() || !IsInteractable()) return;
  EventSystem* system = EventSystem::current();
  // Selecting the object calls OnSelect, which comes back into this method and does the focusing.
  // While a selection is already under way, as in that inner call, the field goes straight on to
  // take focus.
  if (system != nullptr && system->currentSelectedGameObject() != gameObject() && !system->alreadySelecting()) {
    system->SetSelectedGameObject(gameObject());
    if (focused_) return;  // selecting activated it
  }
  focused_ = true;
  canceled_ = false;
  // Kept for Escape, which can restore the text as it was when the edit began.
  original_ = text_;
  if (onFocusSelectAll) {
    anchor_ = 0;
    focus_ = static_cast<int>(text_.size());
  } else {
    anchor_ = Clamp(anchor_);
    focus_ = Clamp(focus_);
  }
}

void RichInputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before any event is raised, so a listener that deactivates the field again returns at
  // once and onEndEdit is not raised twice.
  focused_ = false;
  // Restoring comes before onEndEdit, which therefore reports the original text; onValueChanged is
  // raised too if the text differed.
  if (canceled_ && restoreOriginalTextOnEscape) Commit(original_, true);
  anchor_ = focus_;
  onEndEdit.Invoke(text());
}

void RichInputField::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  Selectable::OnPointerDown(eventData);
  // A field takes the selection from a click even when keyboard navigation skips it.
  if (IsInteractable() && eventData.eventSystem() != nullptr &&
      eventData.eventSystem()->currentSelectedGameObject() != gameObject())
    eventData.eventSystem()->SetSelectedGameObject(gameObject(), &eventData);
  // Returns at once if selecting has already focused the field. It does the work when the field
  // was still selected but its edit had ended, as after Return.
  ActivateInputField();
}

void RichInputField::OnPointerClick(PointerEventData&) {}

void RichInputField::OnSubmit(BaseEventData& eventData) {
  if (!IsActive() || !IsInteractable()) return;
  // Lets a selected field whose edit has ended be entered again without a pointer.
  if (!focused_) ActivateInputField();
  eventData.Use();
}

void RichInputField::OnSelect(BaseEventData& eventData) {
  Selectable::OnSelect(eventData);
  onSelect.Invoke(text());
  ActivateInputField();
}

void RichInputField::OnDeselect(BaseEventData& eventData) {
  // Ends the edit first, so onEndEdit comes before onDeselect.
  DeactivateInputField();
  Selectable::OnDeselect(eventData);
  onDeselect.Invoke(text());
}

void RichInputField::OnDisable() {
  // A disabled field must not stay focused; ending the edit here still raises onEndEdit.
  DeactivateInputField();
  Selectable::OnDisable();
}

void RichInputField::OnInteractableChanged() {
  if (!interactable()) DeactivateInputField();
}

}  // namespace engine
