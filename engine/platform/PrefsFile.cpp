#include "engine/platform/PrefsFile.h"

#include <cmath>
#include <limits>

#include "engine/json/JsonCodec.h"

namespace engine {
namespace {

using json_detail::Json;
using json_detail::OrderedJson;

constexpr std::string_view kFormat = "tessivane-preferences";
constexpr int kVersion = 1;
constexpr int kIndent = 2;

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

// The length of `text` as the file writes it, quoted, from above: escapes for quotes, backslashes
// and control bytes, and up to three bytes (U+FFFD) for each byte of broken UTF-8. Counted by hand:
// it runs on every Set and for every key loaded.
std::size_t QuotedBytes(std::string_view text) {
  // Through a plain pointer: a filled file is a megabyte of these, and a debug build pays a call
  // for every string_view access.
  const auto* bytesIn = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t bytes = 2;
  for (std::size_t i = 0; i < size;) {
    const unsigned char c = bytesIn[i];
    if (c < 0x80) {
      if (c >= 0x20 && c != '"' && c != '\\')
        bytes += 1;
      else if (c == '"' || c == '\\' || c == '\b' || c == '\f' || c == '\n' || c == '\r' || c == '\t')
        bytes += 2;
      else
        bytes += 6;
      ++i;
      continue;
    }
    // The ranges of well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
    const std::size_t length = c >= 0xF5 ? 0 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    const unsigned char low = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
    bool whole = length > 0 && i + length <= size;
    for (std::size_t k = 1; whole && k < length; ++k) {
      const unsigned char next = bytesIn[i + k];
      whole = k == 1 ? next >= low && next <= high : (next & 0xC0) == 0x80;
    }
    if (whole) {
      bytes += length;
      i += length;
    } else {
      bytes += 3;
      ++i;
    }
  }
  return bytes;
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
        const bool fits = value.is_number_unsigned()
                              ? std::in_range<int>(value.get<std::uint64_t>())
                              : value.is_number_integer() && std::in_range<int>(value.get<std::int64_t>());
        if (!fits) return Fail("the int value of \"" + key + "\" is not a 32-bit integer");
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
  // NOTE: appended, not inserted: an ordered object searches itself whole on every insert, which
  // made saving quadratic in the number of keys. The map's keys are unique and sorted already.
  auto append = [](OrderedJson& section, const std::string& key, OrderedJson value) {
    section.get_ref<OrderedJson::object_t&>().emplace_back(key, std::move(value));
  };
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value))
      append(ints, key, *i);
    else if (const float* f = std::get_if<float>(&value))
      append(floats, key, WriteFloat(*f));
    else
      append(strings, key, std::get<std::string>(value));
  }
  OrderedJson file = OrderedJson::object();
  file["format"] = kFormat;
  file["version"] = kVersion;
  file["int"] = std::move(ints);
  file["float"] = std::move(floats);
  file["string"] = std::move(strings);
  return file.dump(kIndent, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

std::size_t PrefsFile::FrameBytes() {
  static const std::size_t empty = Serialize({}).size();
  // Each section that holds values opens a line and indents its closing brace.
  return empty + 3 * 3;
}

std::size_t PrefsFile::EntryBytes(std::string_view key, const PrefValue& value) {
  std::size_t valueBytes = 0;
  if (const int* i = std::get_if<int>(&value))
    valueBytes = std::to_string(*i).size();
  else if (const float* f = std::get_if<float>(&value))
    valueBytes = WriteFloat(*f).dump().size();
  else
    valueBytes = QuotedBytes(std::get<std::string>(value));
  // Two levels of indent, the key, ": ", the value, and ",\n".
  return 2 * kIndent + QuotedBytes(key) + 2 + valueBytes + 2;
}

}  // namespace engine
