#pragma once
// DigitEntryFilter and PhoneEntryFormatter: character filters a Custom input field consults for every
// typed character. The digit filter takes digits only and always adds them at the end; the phone
// formatter takes anything and lays the marks of a phone number around it, up to 14 characters.

#include <string>

#include "engine/ui/RichInputField.h"

namespace tessivane::samples {

class DigitEntryFilter : public engine::InputValidator {
 public:
  char32_t Validate(std::u32string& text, int& caret, char32_t character) override;
};

class PhoneEntryFormatter : public engine::InputValidator {
 public:
  char32_t Validate(std::u32string& text, int& caret, char32_t character) override;
};

}  // namespace tessivane::samples
