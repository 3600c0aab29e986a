/*
 * Ties the input field's two events to this component from Start until OnDestroy. A change runs
 * the length cut, then the character filter, and stores the outcome in currentName; the end of an
 * edit trims the text and passes it to the owner panel only when it is long enough.
 */
#include "tessivane/screens/lists/NameInput.h"

#include <utility>

#include "engine/input/Utf8.h"
#include "engine/platform/CharClass.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/screens/lists/CreationRules.h"
#include "tessivane/screens/lists/CreationTexts.h"
#include "tessivane/screens/lists/SelectionPanel.h"

namespace tessivane::lists {

namespace {

void Popup(std::string_view text) { core::AppOverlay::ShowMessage(text, -1.0f); }

}  // namespace

void NameInput::Start() {
  if (!inputField) return;
  inputField->onValueChanged.AddListener(this, &NameInput::OnNameChanged);
  inputField->onEndEdit.AddListener(this, &NameInput::OnNameEdited);
}

void NameInput::OnDestroy() {
  if (!inputField) return;
  inputField->onValueChanged.RemoveListener(this, &NameInput::OnNameChanged);
  inputField->onEndEdit.RemoveListener(this, &NameInput::OnNameEdited);
}

bool NameInput::IsAllowedChar(char32_t c) { return IsAllowedNameChar(c); }

// Setting the field's text notifies again, so this handler also runs for the text it set; that run
// finds nothing left to change.
void NameInput::OnNameChanged(std::string text) {
  // Lengths are counted in code points, not UTF-8 bytes, so a two-byte letter such as "é" takes
  // one place.
  std::u32string chars = engine::detail::DecodeUtf8(text);
  if (chars.size() > kNameMaxChars) {
    // The cut comes before the filter, so a disallowed character within the limit still uses up a
    // place.
    chars.resize(kNameMaxChars);
    text = engine::detail::EncodeUtf8(chars);
    if (inputField) inputField->SetText(text);
    Popup(core::FillPlaceholder(kNameTooLongFormat, static_cast<int>(kNameMaxChars)));
  }
  std::u32string filtered;
  for (char32_t c : chars)
    if (IsAllowedChar(c)) filtered += c;
  if (filtered != chars) {
    text = engine::detail::EncodeUtf8(filtered);
    if (inputField) inputField->SetText(text);
    Popup(kNameInvalidCharText);
  }
  // The field has the last word because the nested runs may have changed it; without a field the
  // local text stands in.
  currentName = inputField ? inputField->text() : text;
}

void NameInput::OnNameEdited(std::string text) {
  text = engine::CharClass::Trim(text);
  currentName = text;
  // Counted after trimming, so surrounding blanks cannot make up the minimum.
  if (engine::detail::DecodeUtf8(text).size() < kNameMinChars) {
    Popup(core::FillPlaceholder(kNameTooShortFormat, static_cast<int>(kNameMinChars)));
    return;
  }
  if (owner && !engine::CharClass::Trim(text).empty()) owner->CheckName(text);
}

}  // namespace tessivane::lists
