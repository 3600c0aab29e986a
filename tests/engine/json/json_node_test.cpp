// The tree view: a property by exact name, entries by key, elements, kinds, and conversion of an
// entry to a record.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/JsonNode.h"
#include "tests/engine/json/TestRecords.h"

namespace {

using engine::JsonError;
using engine::JsonKind;
using engine::JsonNode;

// The keys under "items" are out of alphabetical order on purpose, so a test can tell sorted keys
// from keys in source order. "bad" carries a text where the record has a number, which makes its
// conversion fail. "list" holds one element for each kind that the kinds test expects, in the same
// order.
const char* const kReply = R"({
  "success": true,
  "items": {"second": {"text": "b", "value": 2}, "first": {"text": "a", "value": 1}, "bad": {"value": "x"}},
  "list": [1, 2.5, "three", null, false, []]
})";

TEST(JsonNode, FindsPropertiesByExactName) {
  const JsonNode root = JsonNode::Parse(kReply);
  ASSERT_TRUE(root.Property("items").has_value());
  EXPECT_FALSE(root.Property("Items").has_value());
  EXPECT_FALSE(root.Property("missing").has_value());
  EXPECT_FALSE(root["list"].Property("items").has_value()) << "an array has no properties";
  // The first missing step already yields the null node, and a name or an index applied to that
  // yields it again, so a chain needs no check between its steps.
  EXPECT_TRUE(root["missing"]["deeper"][3].IsNull()) << "missing steps give the null node";
}

TEST(JsonNode, ListsEntriesByKeyAndConvertsThemToRecords) {
  const JsonNode items = JsonNode::Parse(kReply)["items"];
  EXPECT_EQ(items.Keys(), (std::vector<std::string>{"bad", "first", "second"}));
  const auto first = items["first"].ToObject<jsontest::Counter>();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->text, "a");
  EXPECT_EQ(first->value, 1);
  // An absent entry converts to an empty optional, while an entry that is present but does not fit
  // raises on the next line.
  EXPECT_FALSE(items["none"].ToObject<jsontest::Counter>().has_value());
  EXPECT_THROW((void)items["bad"].ToObject<jsontest::Counter>(), JsonError) << "the typed reader's rules";
  EXPECT_EQ(items.Entries().size(), 3u);
}

TEST(JsonNode, ReportsKindsAndElements) {
  const JsonNode list = JsonNode::Parse(kReply)["list"];
  const std::vector<JsonKind> kinds = {JsonKind::Integer, JsonKind::Number,  JsonKind::String,
                                       JsonKind::Null,    JsonKind::Boolean, JsonKind::Array};
  ASSERT_EQ(list.Size(), kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(list[i].Kind(), kinds[i]) << i;
  // The index equal to the size is the first one past the end; it gives the null node instead of
  // raising.
  EXPECT_TRUE(list[kinds.size()].IsNull());
  EXPECT_EQ(list.Elements().size(), kinds.size());
  EXPECT_EQ(list[2].ToObject<std::string>(), "three");
  EXPECT_THROW((void)list[2].ToObject<int>(), JsonError);
}

TEST(JsonNode, ANodeKeepsItsDocumentAlive) {
  // Declared outside the block so that it outlives the root. The nested node must keep the parsed
  // data alive by itself once the root is destroyed.
  JsonNode value;
  {
    const JsonNode root = JsonNode::Parse(R"({"a":{"b":"kept"}})");
    value = root["a"]["b"];
  }
  EXPECT_EQ(value.ToObject<std::string>(), "kept");
}

TEST(JsonNode, ParseRefusesWhatTheReadersRefuse) {
  for (const std::string& text : std::vector<std::string>{"", "  ", "{", "[1,]", std::string(100, '['),
                                                          std::string(R"({"a":1})") + '\0' + "garbage"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW((void)JsonNode::Parse(text), JsonError);
  }
  // The text "null" is a valid document, whereas empty or blank text raises here, although the
  // record readers accept blank text and return no record.
  EXPECT_TRUE(JsonNode::Parse("null").IsNull());
  // Keys come out sorted and whitespace is dropped, so "b" before "a" in the input becomes "a"
  // before "b".
  EXPECT_EQ(JsonNode::Parse(R"( {"b":1, "a":[true]} )").ToJson(), R"({"a":[true],"b":1})");
}

}  // namespace
