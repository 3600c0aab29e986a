#include "tessivane/samples/text/EntryFilters.h"

#include <algorithm>
#include <string_view>

#include "engine/platform/Debug.h"

namespace tessivane::samples {

using namespace engine;

namespace {

constexpr std::string_view kPhoneTraceText = "PhoneEntryFormatter: a character was typed";
// The marks of a phone number: "(" three digits ") " three digits "-" four digits. Mark 3 stands in
// for the second half of mark 2 when the text holds exactly five characters.
constexpr char32_t kPhoneMark1 = U'(';
constexpr std::u32string_view kPhoneMark2 = U") ";
constexpr char32_t kPhoneMark3 = U' ';
constexpr char32_t kPhoneMark4 = U'-';

constexpr std::size_t kPhoneLength = 14;

}  // namespace

char32_t DigitEntryFilter::Validate(std::u32string& text, int& caret, char32_t character) {
  if (character < U'0' || character > U'9') return 0;
  text += character;
  caret += 1;
  return character;
}

char32_t PhoneEntryFormatter::Validate(std::u32string& text, int& caret, char32_t character) {
  Debug::Log(kPhoneTraceText, this);
  const std::size_t length = text.size();
  switch (length) {
    case 0:
      text += kPhoneMark1;
      text += character;
      break;
    case 3:
      text += character;
      text += kPhoneMark2;
      break;
    case 4:
      text += kPhoneMark2;
      text += character;
      break;
    case 5:
      text += kPhoneMark3;
      text += character;
      break;
    case 8:
      text += character;
      text += kPhoneMark4;
      break;
    case 9:
      text += kPhoneMark4;
      text += character;
      break;
    default:
      if (length < kPhoneLength) text += character;
      break;
  }
  caret = static_cast<int>(std::min(text.size(), kPhoneLength));
  return character;
}

}  // namespace tessivane::samples
