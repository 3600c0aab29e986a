#include "engine/platform/PrefsFile.h"

#include <cmath>
#include <limits>

#include "engine/json/detail/JsonCodec.h"

namespace engine {
namespace {

using json_detail::Json;
using json_detail::OrderedJson;

constexpr std::string_view kFormat = "tessivane-preferences";
constexpr int kVersion = 1;

std::optional<float> ReadFloat(const Json& value) {
  if (value.is_number()) {
    const double d = value.get<double>();
    if (std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
  }
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<float>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
  }
  return std::nullopt;
}

OrderedJson WriteFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return json_detail::FloatForWriting(value);
}

}  // namespace

Result<PrefMap> PrefsFile::Parse(std::string_view text) {
  std::optional<Json> parsed;
  try {
    parsed = json_detail::ParseText(text, JsonLimits{kMaxFileBytes, 4});
  } catch (const JsonError& error) {
    return Fail(error.what());
  }
  if (!parsed) return Fail("the file is empty");
  if (!parsed->is_object()) return Fail("not a preferences object");
  const auto format = parsed->find("format");
  const auto version = parsed->find("version");
  if (format == parsed->end() || !format->is_string() || format->get_ref<const std::string&>() != kFormat)
    return Fail("not a preferences file");
  if (version == parsed->end() || !version->is_number_integer() || version->get<std::int64_t>() != kVersion)
    return Fail("unknown preferences version");

  PrefMap values;
  for (std::string_view section : {"int", "float", "string"}) {
    const auto found = parsed->find(section);
    if (found == parsed->end()) continue;
    if (!found->is_object()) return Fail("the \"" + std::string(section) + "\" section is not an object");
    for (const auto& [key, value] : found->items()) {
      PrefValue read;
      if (section == "int") {
        const bool fits = value.is_number_unsigned() ? std::in_range<int>(value.get<std::uint64_t>())
                                                     : value.is_number_integer() && std::in_range<int>(value.get<std::int64_t>());
        if (!fits)
          return Fail("the int value of \"" + key + "\" is not a 32-bit integer");
        read = value.get<int>();
      } else if (section == "float") {
        auto number = ReadFloat(value);
        if (!number) return Fail("the float value of \"" + key + "\" is not a float");
        read = *number;
      } else {
        if (!value.is_string()) return Fail("the string value of \"" + key + "\" is not a string");
        read = value.get<std::string>();
      }
      if (!values.emplace(key, std::move(read)).second) return Fail("\"" + key + "\" is stored under two types");
    }
  }
  return values;
}

std::string PrefsFile::Serialize(const PrefMap& values) {
  OrderedJson ints = OrderedJson::object(), floats = OrderedJson::object(), strings = OrderedJson::object();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) ints[key] = *i;
    else if (const float* f = std::get_if<float>(&value)) floats[key] = WriteFloat(*f);
    else strings[key] = std::get<std::string>(value);
  }
  OrderedJson file = OrderedJson::object();
  file["format"] = kFormat;
  file["version"] = kVersion;
  file["int"] = std::move(ints);
  file["float"] = std::move(floats);
  file["string"] = std::move(strings);
  return file.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

}  // namespace engine
