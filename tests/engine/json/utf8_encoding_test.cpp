// The shared UTF-8 encoder: each sequence length at its bounds, and what is not a character.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/Utf8Encoding.h"

namespace {

TEST(Utf8Encoding, EncodesEachLengthAtItsBoundsAndReplacesWhatIsNoCharacter) {
  struct Case {
    char32_t code;
    std::string bytes;
  };
  const std::string replacement = "\xEF\xBF\xBD";
  const Case cases[] = {
      {0x0000, std::string(1, '\0')},
      {0x0041, "A"},
      {0x007F, "\x7F"},
      {0x0080, "\xC2\x80"},
      {0x00E9, "\xC3\xA9"},
      {0x07FF, "\xDF\xBF"},
      {0x0800, "\xE0\xA0\x80"},
      {0x65E5, "\xE6\x97\xA5"},
      {0xD7FF, "\xED\x9F\xBF"},
      {0xE000, "\xEE\x80\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      // Surrogates alone and values past Unicode are no characters.
      {0xD800, replacement},
      {0xDBFF, replacement},
      {0xDC00, replacement},
      {0xDFFF, replacement},
      {0x110000, replacement},
      {0xFFFFFFFF, replacement},
  };
  for (const Case& test : cases) {
    std::string out = "x";
    engine::AppendUtf8(out, test.code);
    EXPECT_EQ(out, "x" + test.bytes) << "U+" << std::hex << static_cast<unsigned long>(test.code);
  }
}

}  // namespace
