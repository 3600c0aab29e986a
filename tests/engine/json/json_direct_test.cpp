// The readers read whole replies straight from the text and fall back to the parsed tree for
// anything unusual. Both paths must give the same record or the same error for every text: a table
// of the texts where they could part, then many damaged variants of reply-shaped texts.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/json/JsonConvert.h"
#include "engine/json/JsonUtility.h"
#include "tests/engine/json/TestRecords.h"

namespace {

using engine::JsonConvert;
using engine::JsonError;
using engine::JsonUtility;
using engine::json_detail::Profile;
using jsontest::Reply;

// What a reader made of a text: the record as written again, "none", or the error.
std::string Outcome(const std::function<std::optional<Reply>()>& read) {
  try {
    const std::optional<Reply> reply = read();
    return reply ? "record " + JsonUtility::ToJson(*reply) : "none";
  } catch (const JsonError& e) {
    return std::string("error ") + e.what();
  }
}

// The tree path alone, as both readers read before the direct one.
std::optional<Reply> ThroughTree(const std::string& text, Profile profile) {
  auto parsed = engine::json_detail::ParseText(text, {});
  if (!parsed || parsed->is_null()) return std::nullopt;
  if (profile == Profile::Utility && !parsed->is_object()) throw JsonError("JSON must represent an object type");
  Reply out{};
  engine::json_detail::ReadValue(*parsed, out, profile, nullptr);
  return out;
}

void ExpectSameAsTree(const std::string& text) {
  EXPECT_EQ(Outcome([&] { return JsonUtility::FromJson<Reply>(text); }),
            Outcome([&] { return ThroughTree(text, Profile::Utility); }))
      << "utility, text: " << text;
  EXPECT_EQ(Outcome([&] { return JsonConvert::DeserializeObject<Reply>(text); }),
            Outcome([&] { return ThroughTree(text, Profile::Convert); }))
      << "typed, text: " << text;
}

const std::string kReply =
    R"({"success":true,"message":"caf\u00e9 \ud83d\ude00 \"q\" \\ \/ \b\f\n\r\t é日😀","redirect":false,)"
    R"("level":-12,"big":-9223372036854775808,"ratio":1.5e-3,"precise":-0.0,"state":6,)"
    R"("counters":[{"text":"a","value":1},{"text":"b","value":2.0,"extra":[{}]}],"grid":[[1,2],[],[3]],)"
    R"("claims":[1,0,1],"optionA":0,"counter":{"text":"t","value":-1},"extra":{"k":[1,"two",null,true]},)"
    R"("other_name":"renamed","unknown":{"deep":[[[{"x":1e10}]]]}})";

TEST(JsonDirectRead, TextsWhereTheTwoPathsCouldPartReadAlike) {
  const std::vector<std::string> texts = {
      kReply,
      "{}",
      " \t\r\n{ \"level\" : 3 , \"message\" : \"x\" } \n",
      "null",
      " null ",
      "",
      "\xEF\xBB\xBF{\"level\":1}",
      // numbers at the edges of the fields and of 64 bits
      R"({"level":2147483647})",
      R"({"level":2147483648})",
      R"({"level":-2147483649})",
      R"({"level":3.0})",
      R"({"level":3.5})",
      R"({"level":1e2})",
      R"({"level":-0})",
      R"({"big":18446744073709551615})",
      R"({"big":18446744073709551616})",
      R"({"big":-9223372036854775809})",
      R"({"big":9223372036854775807})",
      R"({"ratio":3.5e38})",
      R"({"ratio":1e400})",
      R"({"precise":1e-400})",
      R"({"precise":4.9e-324})",
      R"({"precise":123456789012345678901234567890})",
      R"({"state":1.0})",
      // the number grammar
      R"({"level":01})",
      R"({"level":1.})",
      R"({"level":.5})",
      R"({"level":1e})",
      R"({"level":+1})",
      R"({"level":-})",
      R"({"level":NaN})",
      R"({"level":1E+2})",
      // strings
      R"({"message":"\u0000"})",
      R"({"message":"\ud800"})",
      R"({"message":"\udc00"})",
      R"({"message":"\ud800\u0041"})",
      R"({"message":"\x"})",
      R"({"message":"\u12G4"})",
      "{\"message\":\"a\tb\"}",
      "{\"message\":\"\xC0\x80\"}",
      "{\"message\":\"\xED\xA0\x80\"}",
      "{\"message\":\"\xF4\x90\x80\x80\"}",
      "{\"message\":\"\xE2\x82\"}",
      "{\"mess\\u0061ge\":\"escaped name\"}",
      // duplicates: the last one counts, whole
      R"({"level":1,"level":2})",
      R"({"counter":{"text":"first","value":1},"counter":{"text":"second"}})",
      R"({"level":"x","level":4})",
      R"({"level":4,"level":"x"})",
      // kinds that do not fit, and nulls
      R"({"level":"3","message":3,"success":1,"counters":{},"claims":"no","counter":[]})",
      R"({"counters":[null,{"text":null},3,{"value":"v"}],"grid":[[1,"x"],null]})",
      R"({"claims":[1,2,3,4]})",
      R"({"claims":[1]})",
      R"({"optionA":"x","counter":null,"extra":null})",
      R"({"extra":[1,2})",
      // structure
      R"({"level":1,})",
      R"({"level":1 "message":"x"})",
      R"({"level"1})",
      R"({level:1})",
      R"([{"level":1}])",
      R"("text")",
      R"(42)",
      R"({"level":1}{})",
      R"({"level":1} x)",
      R"({"level":tru})",
      R"({"success":True})",
      std::string(64, '[') + std::string(64, ']'),
      "{\"extra\":" + std::string(62, '[') + std::string(62, ']') + "}",
      "{\"extra\":" + std::string(63, '[') + std::string(63, ']') + "}",
      "{\"unknown\":" + std::string(64, '[') + std::string(64, ']') + "}",
      std::string(R"({"level":1})") + '\0',
  };
  for (const std::string& text : texts) ExpectSameAsTree(text);
}

// Damaged replies: cut, with bytes replaced, inserted or dropped, using the characters that matter
// to the grammar.
TEST(JsonDirectRead, DamagedRepliesReadAlikeOnBothPaths) {
  const std::string alphabet = "{}[]\",:\\ -+.eE0129tfnul\x01\x7f\xc3\xa9\xed\xf0";
  const std::vector<std::string> seeds = {
      kReply, R"({"counters":[{"text":"a","value":1}],"claims":[1,2,3],"level":5})",
      R"({"big":123,"ratio":0.25,"precise":1e5,"optionA":7,"counter":{"value":3}})"};
  std::mt19937 random(20261231);
  for (int round = 0; round < 2500; ++round) {
    std::string text = seeds[static_cast<std::size_t>(round) % seeds.size()];
    const int edits = 1 + static_cast<int>(random() % 3);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const std::size_t at = random() % text.size();
      const char ch = alphabet[random() % alphabet.size()];
      switch (random() % 4) {
        case 0:
          text[at] = ch;
          break;
        case 1:
          text.insert(text.begin() + static_cast<long>(at), ch);
          break;
        case 2:
          text.erase(at, 1);
          break;
        default:
          text.resize(at);
      }
    }
    SCOPED_TRACE("round " + std::to_string(round));
    ExpectSameAsTree(text);
    if (HasFailure()) return;
  }
}

}  // namespace
