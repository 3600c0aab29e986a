#pragma once
// The engine JSON utility: records read from and written as JSON text through their record mapping
// (JsonRecord.h). JsonConvert (JsonConvert.h) is the typed reader/writer over the same mapping; the two
// differ only where this table says:
//
//   input                                  JsonUtility                  JsonConvert
//   empty or whitespace-only text          none                         none
//   the text "null"                        none                         none
//   malformed text, invalid UTF-8          JsonError                    JsonError
//   text over JsonLimits (size, depth)     JsonError                    JsonError
//   top-level value of another kind        JsonError                    JsonError
//   missing member                         field keeps its default      field keeps its default
//   unknown member                         ignored                      ignored
//   member null                            field keeps its default;     same
//                                          optional fields become none
//   member of the wrong kind ("x" for an   field keeps its default      JsonError naming the member
//     int, 1.5 for an int, a number for    (silently)
//     a string, 3000000000 for int32)
//   array element of the wrong kind        element gets its default     JsonError
//   fixed array longer than the field      first N elements taken       JsonError
//   duplicate member names                 the last one counts          the last one counts
//
// Integers read from integral numbers within range (2.0 reads as 2); 64-bit fields keep all their
// digits. Writing keeps declaration order; a float is written by its shortest text; none, not-a-number
// and infinities are written as null; invalid UTF-8 in a string is written as U+FFFD.

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonCodec.h"
#include "engine/json/JsonDirect.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonNode.h"
#include "engine/json/JsonRecord.h"

namespace engine {

class JsonUtility {
 public:
  // A new record read from `text`, or none for empty text or "null". Raises JsonError (see above).
  template <json_detail::Record T>
  static std::optional<T> FromJson(std::string_view text, const JsonLimits& limits = {}) {
    std::optional<T> direct;
    if (json_detail::direct::ReadWhole(text, limits, json_detail::Profile::Utility, direct)) return direct;
    auto parsed = ParseObject(text, limits);
    if (!parsed) return std::nullopt;
    T out{};
    json_detail::ReadValue(*parsed, out, json_detail::Profile::Utility, nullptr);
    return out;
  }

  // Reads `text` over an existing record: members present in the text replace fields, the rest stay.
  // Empty text or "null" changes nothing.
  template <json_detail::Record T>
  static void FromJsonOverwrite(std::string_view text, T& target, const JsonLimits& limits = {}) {
    auto parsed = ParseObject(text, limits);
    if (parsed) json_detail::ReadValue(*parsed, target, json_detail::Profile::Utility, nullptr);
  }

  // Compact text, or indented by four spaces when `pretty`.
  template <json_detail::Record T>
  static std::string ToJson(const T& record, bool pretty = false) {
    return json_detail::DumpText(json_detail::WriteValue(record), pretty);
  }

 private:
  static std::optional<json_detail::Json> ParseObject(std::string_view text, const JsonLimits& limits) {
    auto parsed = json_detail::ParseText(text, limits);
    if (!parsed || parsed->is_null()) return std::nullopt;
    if (!parsed->is_object()) throw JsonError("JSON must represent an object type");
    return parsed;
  }
};

}  // namespace engine
