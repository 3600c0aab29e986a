#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/TextTools.h"

namespace {

struct TrimRow {
  std::string_view text, characters, both, start, end;
};

TEST(TextToolsTest, TrimsOnlyTheGivenCharactersAtEitherEnd) {
  const TrimRow rows[] = {
      {"", " ", "", "", ""},
      {"   ", " ", "", "", ""},
      {" a b ", " ", "a b", "a b ", " a b"},
      {"\t a\r\n", " ", "\t a\r\n", "\t a\r\n", "\t a\r\n"},
      {"\t a\r\n", engine::kAsciiWhiteSpace, "a", "a\r\n", "\t a"},
      {"\v\fa\v\f", engine::kAsciiWhiteSpace, "a", "a\v\f", "\v\fa"},
      {"--a-b--", "-", "a-b", "a-b--", "--a-b"},
      // A no-break space (U+00A0) is not ASCII white space: its bytes stay.
      {"\xC2\xA0x\xC2\xA0", engine::kAsciiWhiteSpace, "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0",
       "\xC2\xA0x\xC2\xA0"},
  };
  for (const TrimRow& row : rows) {
    SCOPED_TRACE(testing::Message() << '"' << row.text << "\" by \"" << row.characters << '"');
    EXPECT_EQ(engine::Trim(row.text, row.characters), row.both);
    EXPECT_EQ(engine::TrimStart(row.text, row.characters), row.start);
    EXPECT_EQ(engine::TrimEnd(row.text, row.characters), row.end);
  }
  EXPECT_EQ(engine::Trim(" \tname\n"), "name");
}

TEST(TextToolsTest, LowersAndComparesAsciiLettersOnly) {
  EXPECT_EQ(engine::AsciiLower("Content-Type: ABC xyz 09@[`{"), "content-type: abc xyz 09@[`{");
  // UTF-8 bytes are not letters here: "É" keeps its case.
  EXPECT_EQ(engine::AsciiLower("\xC3\x89T\xC3\x89"), "\xC3\x89t\xC3\x89");

  EXPECT_TRUE(engine::EqualsIgnoreAsciiCase("Content-Length", "content-LENGTH"));
  EXPECT_TRUE(engine::EqualsIgnoreAsciiCase("", ""));
  EXPECT_FALSE(engine::EqualsIgnoreAsciiCase("abc", "abcd"));
  // '@' and '`' sit next to the letters; only a case-folding slip would match them.
  EXPECT_FALSE(engine::EqualsIgnoreAsciiCase("@", "`"));
  EXPECT_FALSE(engine::EqualsIgnoreAsciiCase("\xC3\x89", "\xC3\xA9"));
}

TEST(TextToolsTest, FillsIndexedPlaceholdersInOnePass) {
  struct Row {
    std::string_view format, filled;
  };
  const Row rows[] = {
      {"{0} {1} x {2}", "buy 3 x {1}"},  // an argument holding a placeholder is written as it is
      {"{2}{2}", "{1}{1}"},              // every occurrence
      {"{3} {9} {x} {} {0", "{3} {9} {x} {} {0"},
      {"{{0}}", "{buy}"},
      {"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.format);
    EXPECT_EQ(engine::FillIndexed(row.format, {"buy", "3", "{1}"}), row.filled);
  }
  const std::vector<std::string> values = {"a", "b"};
  EXPECT_EQ(engine::FillIndexed("{1}{0}{2}", values), "ba{2}");
}

}  // namespace
