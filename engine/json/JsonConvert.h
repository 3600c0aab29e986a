#pragma once
// The typed JSON reader/writer: any mappable value (a record, a list, a text, a number) read from and
// written as JSON text. It is strict where JsonUtility is lenient: a value of the wrong kind raises
// JsonError with the member's place. The full table of both readers is in JsonUtility.h.

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonCodec.h"
#include "engine/json/JsonDirect.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonNode.h"
#include "engine/json/JsonRecord.h"

namespace engine {

class JsonConvert {
 public:
  // The value read from `text`, or none for empty text or "null".
  template <json_detail::Mappable T>
  static std::optional<T> DeserializeObject(std::string_view text, const JsonLimits& limits = {}) {
    if constexpr (json_detail::Record<T>) {
      std::optional<T> direct;
      if (json_detail::direct::ReadWhole(text, limits, json_detail::Profile::Convert, direct)) return direct;
    }
    auto parsed = json_detail::ParseText(text, limits);
    if (!parsed || parsed->is_null()) return std::nullopt;
    T out{};
    json_detail::ReadValue(*parsed, out, json_detail::Profile::Convert, nullptr);
    return out;
  }

  template <json_detail::Mappable T>
  static std::string SerializeObject(const T& value, bool indented = false) {
    return json_detail::DumpText(json_detail::WriteValue(value), indented);
  }
};

}  // namespace engine
