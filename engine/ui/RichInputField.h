#pragma once
// RichInputField: an editable text field. While focused it takes the characters typed each frame
// (through the event system's update of the selected object) and the editing keys: Backspace,
// Delete, the arrows (Shift extends the selection), Home, End, Ctrl+A, Return, Escape.
//
// Every typed character goes through a filter first: onValidateInput when set (return 0 to refuse),
// else the Custom content type's inputValidator object (it edits the text and caret itself), else the
// rule of the content type. characterLimit (0: none) caps the length. A single-line field never holds
// line breaks or tabs. Text set by code passes the same per-character rule and the limit.
//
// Events: onValueChanged on every change of the text (not for SetTextWithoutNotify), onSelect and
// onDeselect with the selection, onEndEdit when the field stops being focused (losing the selection,
// Return, Escape, DeactivateInputField), then onSubmit after Return in a single-line or
// multi-line-submit field. onSubmit comes after the field has let go of the focus, so a listener may
// activate it again for the next line. Escape puts back the text the field had when it was activated.
//
// Selecting the field (a click, Select, SetSelectedGameObject) activates it; ActivateInputField also
// selects it. On activation the whole text is selected unless onFocusSelectAll is off.

#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A data asset that filters the typed characters of a Custom field: it may replace the text and move
// the caret; it returns the character it took, or 0 when it refused one.
class InputValidator : public ScriptableObject {
 public:
  virtual char32_t Validate(std::u32string& text, int& caretPosition, char32_t character) = 0;
};

class RichInputField : public Selectable,
                       public IUpdateSelectedHandler,
                       public IPointerClickHandler,
                       public ISubmitHandler {
 public:
  enum class ContentType {
    Standard,
    Autocorrected,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin,
    Custom,
  };
  enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
  enum class CharacterValidation {
    None,
    Digit,
    Integer,
    Decimal,
    Alphanumeric,
    Name,
    EmailAddress,
    CustomValidator
  };

  UIEvent<std::string> onValueChanged;
  UIEvent<std::string> onEndEdit;
  UIEvent<std::string> onSubmit;
  UIEvent<std::string> onSelect;
  UIEvent<std::string> onDeselect;
  // The per-character filter: the text before the character, where it goes, the character; the
  // character to insert, or 0 to refuse it.
  std::function<char32_t(const std::u32string& text, int charIndex, char32_t addedChar)> onValidateInput;
  Ref<InputValidator> inputValidator;

  // The label that shows the text (a rich-text label or a Text) and the one shown while it is empty.
  Ref<Behaviour> textComponent;
  Ref<Behaviour> placeholder;

  std::string text() const;
  void SetText(std::string_view value) { SetText(value, true); }
  void SetTextWithoutNotify(std::string_view value) { SetText(value, false); }
  // The text as the label shows it: masked for Password and Pin.
  std::string displayText() const;

  ContentType contentType() const noexcept { return contentType_; }
  // Also sets the line type and the character rule the content type implies.
  void SetContentType(ContentType type);
  CharacterValidation characterValidation = CharacterValidation::None;
  LineType lineType = LineType::SingleLine;
  int characterLimit() const noexcept { return characterLimit_; }
  void SetCharacterLimit(int limit);
  bool readOnly = false;
  bool onFocusSelectAll = true;
  bool restoreOriginalTextOnEscape = true;
  char32_t asteriskChar = U'*';

  bool isFocused() const noexcept { return focused_; }
  bool wasCanceled() const noexcept { return canceled_; }
  void ActivateInputField();
  void DeactivateInputField();

  // Positions count characters (code points) from the start of the text. The caret is the focus end
  // of the selection; setting it collapses the selection there.
  int caretPosition() const noexcept { return focus_; }
  void SetCaretPosition(int position);
  int selectionAnchorPosition() const noexcept { return anchor_; }
  void SetSelectionAnchorPosition(int position);
  int selectionFocusPosition() const noexcept { return focus_; }
  void SetSelectionFocusPosition(int position);
  void MoveTextStart(bool shift);
  void MoveTextEnd(bool shift);

  void OnUpdateSelected(BaseEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnDisable() override;
  void Start() override { UpdateLabel(); }

 protected:
  void OnInteractableChanged() override;

 private:
  void SetText(std::string_view value, bool notify);
  void Commit(std::u32string fresh, bool notify);
  void UpdateLabel();
  int Clamp(int position) const;
  bool HasSelection() const { return anchor_ != focus_; }
  void DeleteSelection(std::u32string& text, int& caret) const;
  char32_t ValidateByRule(const std::u32string& text, int pos, char32_t c) const;
  void Append(char32_t c);
  void Backspace();
  void ForwardDelete();
  void MoveCaret(int delta, bool shift);
  // Return true when the key ends editing.
  bool KeyPressed(KeyCode key);
  void Finish(bool submit);

  std::u32string text_;
  std::u32string original_;
  ContentType contentType_ = ContentType::Standard;
  int characterLimit_ = 0;
  int anchor_ = 0;
  int focus_ = 0;
  bool focused_ = false;
  bool canceled_ = false;
};

}  // namespace engine
