#include <gtest/gtest.h>

#include <string>

#include "engine/platform/CharClass.h"

using engine::CharClass;

namespace {

struct ClassRow {
  char32_t c;
  bool letter, digit, space;
};

TEST(CharClassTest, ClassifiesEveryScriptNotOnlyAscii) {
  const ClassRow rows[] = {
      {U'a', true, false, false},       {U'Z', true, false, false},      {U'7', false, true, false},
      {U'\u00E9', true, false, false},   // é
      {U'\u0416', true, false, false},   // Cyrillic Zhe
      {U'\u6F22', true, false, false},   // a Han ideograph (Lo)
      {U'\u01C5', true, false, false},   // titlecase Dž (Lt)
      {U'\u02B0', true, false, false},   // modifier letter (Lm)
      {U'\u0663', false, true, false},   // Arabic-Indic three
      {U'\u00B2', false, false, false},  // superscript two is a number, not a decimal digit
      {U'\u2165', false, false, false},  // Roman numeral six (Nl)
      {U'_', false, false, false},      {U'%', false, false, false},     {U' ', false, false, true},
      {U'\t', false, false, true},      {U'\u00A0', false, false, true}, {U'\u3000', false, false, true},
      {U'\u2028', false, false, true},
  };
  for (const ClassRow& row : rows) {
    SCOPED_TRACE(static_cast<unsigned>(row.c));
    EXPECT_EQ(CharClass::IsLetter(row.c), row.letter);
    EXPECT_EQ(CharClass::IsDecimalDigit(row.c), row.digit);
    EXPECT_EQ(CharClass::IsLetterOrDigit(row.c), row.letter || row.digit);
    EXPECT_EQ(CharClass::IsWhiteSpace(row.c), row.space);
  }
}

TEST(CharClassTest, TrimRemovesUnicodeSpaceAtBothEndsOnly) {
  EXPECT_EQ(CharClass::Trim(""), "");
  EXPECT_EQ(CharClass::Trim(" \t\n "), "");
  EXPECT_EQ(CharClass::Trim("  a b  "), "a b");
  EXPECT_EQ(CharClass::Trim("\xE3\x80\x80name\xC2\xA0"), "name");  // ideographic space, no-break space
  EXPECT_EQ(CharClass::Trim("\xC3\xA9t\xC3\xA9 "), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(CharClass::Trim(" \xFF "), "\xFF");  // a stray byte is kept as it is
}

}  // namespace
