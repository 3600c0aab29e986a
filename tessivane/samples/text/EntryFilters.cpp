#include "tessivane/samples/text/EntryFilters.h"

#include <algorithm>

#include "engine/platform/Debug.h"
#include "tessivane/samples/text/Constants.h"

namespace tessivane::samples {

using namespace engine;

namespace {
constexpr std::size_t kPhoneLength = 14;
}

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
