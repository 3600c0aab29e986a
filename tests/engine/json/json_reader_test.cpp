// Both reader profiles over one reply-shaped record: where they agree, and where the engine JSON
// utility keeps defaults while the typed reader raises.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/json/JsonConvert.h"
#include "engine/json/JsonUtility.h"
#include "tests/engine/json/TestRecords.h"

namespace {

using engine::JsonConvert;
using engine::JsonError;
using engine::JsonUtility;
using jsontest::Reply;

// One input with the checks on its record. The check runs once for each reader, so it may state
// only what both have in common; inputs on which they differ belong in the wrong-kinds test.
struct ReadCase {
  const char* name;
  std::string text;
  std::function<void(const Reply&)> check;
};

TEST(JsonReaders, ReadTheSameRecordInBothProfiles) {
  const std::vector<ReadCase> cases = {
      {"missing members keep defaults", "{}",
       [](const Reply& r) {
         EXPECT_FALSE(r.success);
         EXPECT_EQ(r.message, "");
         // 7 is the default of this field, not zero, so the check tells an untouched field from
         // one that was reset.
         EXPECT_EQ(r.level, 7);
         EXPECT_FALSE(r.optionA.has_value());
         EXPECT_TRUE(r.extra.IsNull());
       }},
      {"base members of a derived record", R"({"success":true,"message":"m","redirect":true,"level":3})",
       [](const Reply& r) {
         EXPECT_TRUE(r.success);
         EXPECT_EQ(r.message, "m");
         EXPECT_TRUE(r.redirect);
         EXPECT_EQ(r.level, 3);
       }},
      {"unknown members are ignored", R"({"nope":{"deep":[1]},"level":3,"Level":9})",
       [](const Reply& r) { EXPECT_EQ(r.level, 3); }},
      {"null keeps the default, and optional becomes none", R"({"level":null,"message":null,"optionA":null})",
       [](const Reply& r) {
         // A null for a plain field counts as if the member were missing: the level stays 7 and
         // does not become 0.
         EXPECT_EQ(r.level, 7);
         EXPECT_EQ(r.message, "");
         EXPECT_FALSE(r.optionA.has_value());
       }},
      {"optional tells zero from none", R"({"optionA":0,"counter":{"text":"t"}})",
       [](const Reply& r) {
         // The ASSERT ends the check before the dereference below when the optional is empty.
         ASSERT_TRUE(r.optionA.has_value());
         EXPECT_EQ(*r.optionA, 0);
         ASSERT_TRUE(r.counter.has_value());
         EXPECT_EQ(r.counter->text, "t");
       }},
      {"64-bit integers keep every digit", R"({"big":9007199254740993})",
       [](const Reply& r) { EXPECT_EQ(r.big, 9007199254740993LL); }},
      {"lowest 64-bit integer", R"({"big":-9223372036854775808})",
       [](const Reply& r) { EXPECT_EQ(r.big, std::numeric_limits<std::int64_t>::min()); }},
      {"integral numbers read as integers", R"({"level":2.0,"big":1e3})",
       [](const Reply& r) {
         // A number written with a fraction or an exponent fits an integer field as long as its
         // value is whole: 2.0 gives 2 and 1e3 gives 1000. A value such as 1.5 is a mismatch,
         // covered in the wrong-kinds test.
         EXPECT_EQ(r.level, 2);
         EXPECT_EQ(r.big, 1000);
       }},
      {"integers read as floats", R"({"ratio":3,"precise":0.1})",
       [](const Reply& r) {
         EXPECT_FLOAT_EQ(r.ratio, 3.0f);
         EXPECT_DOUBLE_EQ(r.precise, 0.1);
       }},
      {"enum from its integer", R"({"state":6})",
       [](const Reply& r) { EXPECT_EQ(r.state, jsontest::State::Failed); }},
      {"lists of records with missing members", R"({"counters":[{"text":"a"},{"value":2},null]})",
       [](const Reply& r) {
         // The null element keeps its place in the list as a record with default values, so three
         // elements in the text give three records.
         ASSERT_EQ(r.counters.size(), 3u);
         EXPECT_EQ(r.counters[0].text, "a");
         EXPECT_EQ(r.counters[0].value, 0);
         EXPECT_EQ(r.counters[1].value, 2);
         EXPECT_EQ(r.counters[2].text, "");
       }},
      {"nested lists", R"({"grid":[[1,2],[],[3]]})",
       [](const Reply& r) {
         EXPECT_EQ(r.grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));
       }},
      {"a shorter fixed array fills the rest with defaults", R"({"claims":[4]})",
       [](const Reply& r) {
         // One element for three slots is accepted, and the other two become 0. Too many elements
         // count as a mismatch instead.
         EXPECT_EQ(r.claims, (std::array<int, 3>{4, 0, 0}));
       }},
      {"a renamed field reads its JSON name only", R"({"renamed":"member name","other_name":"json name"})",
       [](const Reply& r) { EXPECT_EQ(r.renamed, "json name"); }},
      {"a tree-view field keeps the value as received", R"({"extra":{"k":[1,"two"]}})",
       [](const Reply& r) {
         // The field stays a tree that can be walked by key and index, and converts to a type only
         // when asked.
         EXPECT_EQ(r.extra["k"][1].ToObject<std::string>(), "two");
         EXPECT_EQ(r.extra.ToJson(), R"({"k":[1,"two"]})");
       }},
      {"the last of duplicate members counts", R"({"level":1,"level":2})",
       [](const Reply& r) { EXPECT_EQ(r.level, 2); }},
      {"escapes and non-ASCII text", R"({"message":"a\"b\\c\u00e9\ud83d\ude00 \u65e5"})",
       [](const Reply& r) { EXPECT_EQ(r.message, "a\"b\\c\xC3\xA9\xF0\x9F\x98\x80 \xE6\x97\xA5"); }},
      {"a byte-order mark is skipped", "\xEF\xBB\xBF{\"level\":4}", [](const Reply& r) { EXPECT_EQ(r.level, 4); }},
  };
  // Each text goes through both readers with the same check. The ASSERTs on the results stop the
  // test before an empty optional is dereferenced.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto utility = JsonUtility::FromJson<Reply>(c.text);
    ASSERT_TRUE(utility.has_value());
    c.check(*utility);
    auto typed = JsonConvert::DeserializeObject<Reply>(c.text);
    ASSERT_TRUE(typed.has_value());
    c.check(*typed);
  }
}

// Blank text, a lone byte-order mark with a space, and null all mean "no value" and give an empty
// optional without raising. The result differs from "{}", which gives a record full of defaults.
TEST(JsonReaders, EmptyTextAndNullGiveNoRecord) {
  for (const std::string text : {"", "   \r\n\t", "null", " null ", "\xEF\xBB\xBF "}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(JsonUtility::FromJson<Reply>(text).has_value());
    EXPECT_FALSE(JsonConvert::DeserializeObject<Reply>(text).has_value());
    EXPECT_FALSE(JsonConvert::DeserializeObject<std::vector<int>>(text).has_value());
  }
}

TEST(JsonReaders, UnreadableTextRaisesAReadableErrorInBothProfiles) {
  // The last field is a fragment that the error message must contain, so the test fixes the reason
  // for the refusal and not just the fact of it.
  struct Bad {
    const char* name;
    std::string text;
    const char* says;
  };
  // The 65 brackets open an array where an object is expected, yet the message must be about
  // depth, so the depth check has to win over the kind check. Texts with a NUL are joined from
  // std::string parts because a plain literal converted to a string would end at the NUL.
  const std::vector<Bad> cases = {
      {"cut off", R"({"level":3,"counters":[{"text":)", "parse error"},
      {"no value", R"({"level":})", "parse error"},
      {"trailing garbage", R"({} x)", "parse error"},
      {"single quotes", R"({'level':3})", "parse error"},
      {"invalid UTF-8", "{\"message\":\"\xFF\"}", "UTF-8"},
      {"an array where an object goes", "[1,2]", "object"},
      {"a number where an object goes", "42", "object"},
      {"a text where an object goes", R"("text")", "object"},
      {"nesting past the depth limit", std::string(65, '[') + std::string(65, ']'), "deeper"},
      {"a NUL and garbage after the value", std::string(R"({"level":1})") + '\0' + "garbage", "NUL"},
      {"a NUL inside a text", std::string(R"({"message":"a)") + '\0' + "b\"}", "NUL"},
      {"a NUL alone", std::string(1, '\0'), "NUL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A try block is used instead of EXPECT_THROW because the message is inspected too.
    // ADD_FAILURE is reached only when nothing was thrown.
    try {
      (void)JsonUtility::FromJson<Reply>(c.text);
      ADD_FAILURE() << "JsonUtility accepted it";
    } catch (const JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    try {
      (void)JsonConvert::DeserializeObject<Reply>(c.text);
      ADD_FAILURE() << "JsonConvert accepted it";
    } catch (const JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST(JsonReaders, BoundsAreConfigurable) {
  // Object, array and inner object make this text three levels deep, which the depth bounds below
  // rely on.
  const std::string text = R"({"counters":[{"text":"a"}]})";
  // The byte bound is inclusive: a limit equal to the text's size passes on the next line, and one
  // byte less raises.
  EXPECT_THROW((void)JsonUtility::FromJson<Reply>(text, {.maxBytes = text.size() - 1, .maxDepth = 64}), JsonError);
  EXPECT_NO_THROW((void)JsonUtility::FromJson<Reply>(text, {.maxBytes = text.size(), .maxDepth = 3}));
  // The byte limit is ample here, so the error can come only from the depth: three levels against
  // a limit of two.
  EXPECT_THROW((void)JsonConvert::DeserializeObject<Reply>(text, {.maxBytes = 1024, .maxDepth = 2}), JsonError);
  // Brackets inside strings are text, not nesting.
  EXPECT_NO_THROW(
      (void)JsonUtility::FromJson<Reply>(R"({"message":"[[[[[{{{{\"[["})", {.maxBytes = 1024, .maxDepth = 1}));
}

// A member whose JSON kind does not fit its field: the utility keeps the field (and reads the rest);
// the typed reader names the member.
TEST(JsonReaders, WrongKindsKeepDefaultsInTheUtilityAndRaiseInTheTypedReader) {
  // The first field is a bare name and value pair, which the loop splices into an object. The path
  // is where the typed reader must report the mismatch, with list positions counted from 0.
  struct Wrong {
    std::string member;
    const char* path;
    std::function<void(const Reply&)> utilityKept;
  };
  // Numbers out of range count as mismatches too: 3000000000 is above the int maximum of
  // 2147483647, 18446744073709551615 is above the signed 64-bit maximum, and 1e300 is too large
  // for a float. None of them may wrap or be cut to fit.
  const std::vector<Wrong> cases = {
      {R"("level":"3")", "$.level", [](const Reply& r) { EXPECT_EQ(r.level, 7); }},
      {R"("level":1.5)", "$.level", [](const Reply& r) { EXPECT_EQ(r.level, 7); }},
      {R"("level":3000000000)", "$.level", [](const Reply& r) { EXPECT_EQ(r.level, 7); }},
      {R"("big":18446744073709551615)", "$.big", [](const Reply& r) { EXPECT_EQ(r.big, 0); }},
      {R"("ratio":1e300)", "$.ratio", [](const Reply& r) { EXPECT_EQ(r.ratio, 0.0f); }},
      {R"("message":5)", "$.message", [](const Reply& r) { EXPECT_EQ(r.message, ""); }},
      {R"("success":1)", "$.success", [](const Reply& r) { EXPECT_FALSE(r.success); }},
      {R"("counters":{})", "$.counters", [](const Reply& r) { EXPECT_TRUE(r.counters.empty()); }},
      {R"("counter":[])", "$.counter", [](const Reply& r) { EXPECT_FALSE(r.counter.has_value()); }},
      {R"("optionA":"1")", "$.optionA", [](const Reply& r) { EXPECT_FALSE(r.optionA.has_value()); }},
      {R"("counters":[{"text":"a","value":"x"},{"value":2}])", "$.counters[0].value",
       [](const Reply& r) {
         // The damage stays as small as possible: only the bad value falls back to 0, while the
         // text beside it and the next record are still read.
         ASSERT_EQ(r.counters.size(), 2u);
         EXPECT_EQ(r.counters[0].text, "a");
         EXPECT_EQ(r.counters[0].value, 0);
         EXPECT_EQ(r.counters[1].value, 2);
       }},
      {R"("grid":[[1],[2,"x"]])", "$.grid[1][1]",
       [](const Reply& r) {
         // The unreadable "x" keeps its slot as 0, so the row is still two long and later elements
         // would not shift.
         EXPECT_EQ(r.grid, (std::vector<std::vector<int>>{{1}, {2, 0}}));
       }},
      {R"("claims":[1,2,3,4])", "$.claims",
       [](const Reply& r) {
         // With four elements for three slots, the utility fills the array and drops the fourth,
         // while the typed reader raises for the whole member.
         EXPECT_EQ(r.claims, (std::array<int, 3>{1, 2, 3}));
       }},
  };
  for (const auto& c : cases) {
    // For the first case this gives {"redirect":true,"level":"3"}. The added member is true
    // because false is its default, so the check on it proves that it was read.
    const std::string text = "{\"redirect\":true," + c.member + "}";
    SCOPED_TRACE(text);
    auto utility = JsonUtility::FromJson<Reply>(text);
    ASSERT_TRUE(utility.has_value());
    EXPECT_TRUE(utility->redirect) << "the members around a bad one still read";
    c.utilityKept(*utility);
    try {
      (void)JsonConvert::DeserializeObject<Reply>(text);
      ADD_FAILURE() << "JsonConvert accepted it";
    } catch (const JsonError& e) {
      // The quotes are part of the search, so an expected '$.counters' does not match a message
      // about '$.counters[0].value'.
      EXPECT_NE(std::string(e.what()).find(std::string("'") + c.path + "'"), std::string::npos) << e.what();
    }
  }
}

TEST(JsonReaders, OverwriteReplacesOnlyTheMembersGiven) {
  Reply reply;
  reply.level = 5;
  reply.message = "kept";
  // Two old entries against one new one: a merge by position would leave two, so the size check
  // below tells replacing from merging.
  reply.counters = {{"old", 1}, {"older", 2}};
  reply.optionA = 3;
  // Null acts by the type of the field: it empties the optional here, whereas a plain field would
  // keep its value. The message is not in the text and must stay as it was.
  JsonUtility::FromJsonOverwrite(R"({"level":6,"counters":[{"text":"new"}],"optionA":null})", reply);
  EXPECT_EQ(reply.level, 6);
  EXPECT_EQ(reply.message, "kept");
  ASSERT_EQ(reply.counters.size(), 1u) << "a list is replaced, not merged";
  EXPECT_EQ(reply.counters[0].text, "new");
  EXPECT_FALSE(reply.optionA.has_value());

  // Text without a value leaves the record as it is and does not reset it to defaults. Malformed
  // text still raises, as the last line checks.
  JsonUtility::FromJsonOverwrite("", reply);
  JsonUtility::FromJsonOverwrite("null", reply);
  EXPECT_EQ(reply.level, 6);
  EXPECT_THROW(JsonUtility::FromJsonOverwrite("{", reply), JsonError);
}

TEST(JsonReaders, TypedReaderReadsValuesOtherThanRecords) {
  EXPECT_EQ(JsonConvert::DeserializeObject<std::vector<std::string>>(R"(["a","b"])"),
            (std::vector<std::string>{"a", "b"}));
  // A bare number is a complete document for the typed reader; the top level need not be an object
  // or a list.
  EXPECT_EQ(JsonConvert::DeserializeObject<int>("12"), 12);
  EXPECT_THROW((void)JsonConvert::DeserializeObject<std::vector<std::string>>(R"({"a":1})"), JsonError);
  // One unfit element fails the whole list; the typed reader returns no partial result.
  EXPECT_THROW((void)JsonConvert::DeserializeObject<std::vector<std::string>>(R"(["a",1])"), JsonError);
}

}  // namespace
