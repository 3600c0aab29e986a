/*
 * Runs a table of UTF-8 strings through the four case conversions and compares each result byte
 * for byte. Rows hold ASCII, accented letters and malformed bytes, so a conversion has to decode
 * whole code points and still pass broken input through.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/TextCase.h"

using engine::TextCase;

namespace {

struct CaseRow {
  std::string text, lower, upper, upperFirst, upperFirstLowerRest;
};

TEST(TextCaseTest, MapsCodePointByCodePoint) {
  // The columns follow the fields of CaseRow. In "12ab" the first code point is a digit, so
  // UpperFirst leaves the text alone rather than looking for the first letter.
  const CaseRow rows[] = {
      {"", "", "", "", ""},
      {"a", "a", "A", "A", "A"},
      {"hELLo World", "hello world", "HELLO WORLD", "HELLo World", "Hello world"},
      {"\xC3\x89"
       "clair",
       "\xC3\xA9"
       "clair",
       "\xC3\x89"
       "CLAIR",
       "\xC3\x89"
       "clair",
       "\xC3\x89"
       "clair"},  // É
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", "\xC3\x89t\xC3\xA9", "\xC3\x89t\xC3\xA9"},
      {"12ab", "12ab", "12AB", "12ab", "12ab"},
      // A stray continuation byte and a cut-off sequence stay as they were.
      {"\x80"
       "Ab\xC3",
       "\x80"
       "ab\xC3",
       "\x80"
       "AB\xC3",
       "\x80"
       "Ab\xC3",
       "\x80"
       "ab\xC3"},
  };
  for (const CaseRow& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(TextCase::ToLower(row.text), row.lower);
    EXPECT_EQ(TextCase::ToUpper(row.text), row.upper);
    EXPECT_EQ(TextCase::UpperFirst(row.text), row.upperFirst);
    EXPECT_EQ(TextCase::UpperFirstLowerRest(row.text), row.upperFirstLowerRest);
  }
}

}  // namespace
