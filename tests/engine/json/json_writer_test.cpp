// Writing records: member order and names, number forms, round trips through both readers, and the
// bare-array helper the forms use.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/json/JsonArrayHelper.h"
#include "engine/json/JsonConvert.h"
#include "engine/json/JsonUtility.h"
#include "tests/engine/json/TestRecords.h"

namespace {

using engine::JsonArrayHelper;
using engine::JsonConvert;
using engine::JsonUtility;
using jsontest::Counter;
using jsontest::KeyGroup;
using jsontest::Reply;

TEST(JsonWriters, WriteMembersInDeclarationOrderUnderTheirJsonNames) {
  // Members left unset are still expected in the text: empty lists as [], empty optionals and the
  // empty tree as null, the fixed array as three zeros.
  Reply reply;
  reply.success = true;
  reply.message = "ok";
  reply.big = 9007199254740993LL;
  // Must be written as 0.1, the shortest text that reads back to the same float. Widening it to
  // double first would print the digits of 0.10000000149011612.
  reply.ratio = 0.1f;
  // JSON has no form for NaN, so null is written and the text stays valid.
  reply.precise = std::numeric_limits<double>::quiet_NaN();
  reply.state = jsontest::State::Checking;
  reply.counters = {{"a", 1}};
  reply.renamed = "r";
  const std::string expected =
      R"({"success":true,"message":"ok","redirect":false,"level":7,"big":9007199254740993,"ratio":0.1,)"
      R"("precise":null,"state":1,"counters":[{"text":"a","value":1}],"grid":[],"claims":[0,0,0],)"
      R"("optionA":null,"counter":null,"extra":null,"other_name":"r"})";
  EXPECT_EQ(JsonUtility::ToJson(reply), expected);
  EXPECT_EQ(JsonConvert::SerializeObject(reply), expected);
}

TEST(JsonWriters, PrettyTextIndentsByFourSpaces) {
  EXPECT_EQ(JsonUtility::ToJson(Counter{"a", 1}, true), "{\n    \"text\": \"a\",\n    \"value\": 1\n}");
}

TEST(JsonWriters, InvalidUtf8IsReplacedNotFatal) {
  // Writing is more lenient than reading: the stray byte becomes the three bytes of U+FFFD here,
  // while both readers raise on invalid UTF-8.
  EXPECT_EQ(JsonUtility::ToJson(Counter{"a\xFFz", 0}), "{\"text\":\"a\xEF\xBF\xBDz\",\"value\":0}");
}

TEST(JsonWriters, RecordsRoundTripThroughBothReaders) {
  Reply reply;
  reply.success = true;
  reply.message = "line\nbreak \"quoted\" \xE6\x97\xA5";
  reply.level = -3;
  // Extremes are chosen on purpose: this value and the int maximum below would lose digits or
  // overflow in a narrower type, and 1.0f / 3.0f has no exact decimal form.
  reply.big = std::numeric_limits<std::int64_t>::min();
  reply.ratio = 1.0f / 3.0f;
  reply.precise = 1e-300;
  reply.counters = {{"a", 1}, {"", std::numeric_limits<int>::max()}};
  reply.grid = {{1}, {}, {2, 3}};
  reply.claims = {1, 2, 3};
  reply.optionA = 0;
  reply.counter = Counter{"c", 9};
  reply.extra = engine::JsonNode::Parse(R"({"any":[true,null,1.5]})");
  reply.renamed = "r";

  const std::string text = JsonUtility::ToJson(reply);
  for (const auto& read : {JsonUtility::FromJson<Reply>(text), JsonConvert::DeserializeObject<Reply>(text)}) {
    ASSERT_TRUE(read.has_value());
    // Writing the record again and comparing the texts covers all written members at once. The
    // three checks below compare values directly, the float exactly and without a tolerance.
    EXPECT_EQ(JsonUtility::ToJson(*read), text);
    EXPECT_EQ(read->ratio, reply.ratio) << "a float survives its shortest text";
    EXPECT_EQ(read->big, reply.big);
    EXPECT_EQ(read->extra, reply.extra);
  }
}

TEST(JsonWriters, TypedWriterWritesPlainLists) {
  EXPECT_EQ(JsonConvert::SerializeObject(std::vector<std::string>{"a", "b"}), R"(["a","b"])");
  EXPECT_EQ(JsonConvert::SerializeObject(std::vector<std::string>{}), "[]");
}

TEST(JsonArrayHelper, WritesTheElementsAsABareArray) {
  EXPECT_EQ(JsonArrayHelper::ToJsonArray(std::vector<KeyGroup>{}), "[]");
  // An empty inner list is written as [] and its key is not left out.
  EXPECT_EQ(JsonArrayHelper::ToJsonArray(std::vector<KeyGroup>{{"first", {"k1", "k2"}}, {"second", {}}}),
            R"([{"name":"first","skillKeys":["k1","k2"]},{"name":"second","skillKeys":[]}])");
  // Brackets inside the texts do not move the cut.
  EXPECT_EQ(JsonArrayHelper::ToJsonArray(std::vector<KeyGroup>{{"]x[", {"[", "]"}}}),
            R"([{"name":"]x[","skillKeys":["[","]"]}])");
  // The helper is not limited to vectors of records: plain texts and a fixed-size array give a
  // bare array too.
  EXPECT_EQ(JsonArrayHelper::ToJsonArray(std::vector<std::string>{"a"}), R"(["a"])");
  EXPECT_EQ(JsonArrayHelper::ToJsonArray(std::array<int, 2>{1, 2}), "[1,2]");
}

}  // namespace
