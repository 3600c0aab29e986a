#pragma once
// The field codec: reading parsed values into fields and writing fields as values, for every
// field type that records may hold. Read functions return false when they kept the field's value
// because the JSON kind did not fit (Utility profile); the Convert profile raises JsonError instead.
// They take the parsed value mutable when it may be consumed (strings and subtrees are moved out) and
// const when it is shared (tree-view nodes). Engine modules may add a Codec for their own field
// types (asset references) or read a file with it (preferences); scripts use JsonUtility.

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/JsonNode.h"
#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"

namespace engine::json_detail {

template <class T>
struct Codec;  // one specialisation per field type

template <class T>
concept Mappable = requires {
  sizeof(Codec<T>);
};

// A kind that does not fit: the typed reader raises, the utility keeps the field.
inline bool Mismatch(Profile profile, const Path* path, const Json& value, std::string_view expected) {
  if (profile == Profile::Convert) ThrowMismatch(path, value, expected);
  return false;
}

template <class J>
inline constexpr bool kConsumable = !std::is_const_v<J>;

template <class T, class J>
bool ReadValue(J& value, T& out, Profile profile, const Path* path) {
  static_assert(Mappable<T>, "this type cannot be a JSON record field");
  // A JSON null reads as "not given": the field keeps its value. Optional fields and tree-view
  // fields take the null itself.
  if constexpr (!Codec<T>::kTakesNull) {
    if (value.is_null()) return true;
  }
  return Codec<T>::Read(value, out, profile, path);
}

template <class T>
OrderedJson WriteValue(const T& value) {
  static_assert(Mappable<T>, "this type cannot be a JSON record field");
  return Codec<T>::Write(value);
}

template <>
struct Codec<bool> {
  static constexpr bool kTakesNull = false;
  template <class J>
  static bool Read(J& value, bool& out, Profile profile, const Path* path) {
    if (!value.is_boolean()) return Mismatch(profile, path, value, "a boolean");
    out = value.template get<bool>();
    return true;
  }
  static OrderedJson Write(bool value) { return value; }
};

template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// An integral double within range reads as an integer (1.0 is 1); a fraction does not fit.
template <Integer T>
bool DoubleToInteger(double d, T& out) {
  if (!std::isfinite(d) || d != std::trunc(d)) return false;
  const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
  const double lowest = std::is_signed_v<T> ? -limit : 0.0;
  if (d < lowest || d >= limit) return false;
  out = static_cast<T>(d);
  return true;
}

template <Integer T>
struct Codec<T> {
  static constexpr bool kTakesNull = false;
  template <class J>
  static bool Read(J& value, T& out, Profile profile, const Path* path) {
    if (value.is_number_unsigned()) {
      const auto v = value.template get<std::uint64_t>();
      if (!std::in_range<T>(v)) return OutOfRange(profile, path, value);
      out = static_cast<T>(v);
      return true;
    }
    if (value.is_number_integer()) {
      const auto v = value.template get<std::int64_t>();
      if (!std::in_range<T>(v)) return OutOfRange(profile, path, value);
      out = static_cast<T>(v);
      return true;
    }
    if (value.is_number_float()) {
      if (DoubleToInteger(value.template get<double>(), out)) return true;
      return OutOfRange(profile, path, value);
    }
    return Mismatch(profile, path, value, "an integer");
  }
  static OrderedJson Write(T value) { return value; }

 private:
  static bool OutOfRange(Profile profile, const Path* path, const Json& value) {
    if (profile == Profile::Convert) ThrowOutOfRange(path, value, TargetName());
    return false;
  }
  static std::string TargetName() {
    return std::to_string(sizeof(T) * 8) + "-bit " + (std::is_signed_v<T> ? "integer" : "unsigned integer");
  }
};

template <class T>
requires std::is_enum_v<T>
struct Codec<T> {
  static constexpr bool kTakesNull = false;
  using Underlying = std::underlying_type_t<T>;
  template <class J>
  static bool Read(J& value, T& out, Profile profile, const Path* path) {
    Underlying raw{};
    if (!Codec<Underlying>::Read(value, raw, profile, path)) return false;
    out = static_cast<T>(raw);
    return true;
  }
  static OrderedJson Write(T value) { return static_cast<Underlying>(value); }
};

// Writes a float by its own shortest text, so 0.1f is written 0.1 and not 0.100000001490116.
inline double FloatForWriting(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double widened = 0.0;
  std::from_chars(text, written.ptr, widened);
  return widened;
}

template <class T>
requires std::is_floating_point_v<T>
struct Codec<T> {
  static constexpr bool kTakesNull = false;
  template <class J>
  static bool Read(J& value, T& out, Profile profile, const Path* path) {
    if (!value.is_number()) return Mismatch(profile, path, value, "a number");
    const double d = value.template get<double>();
    if (std::abs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
      if (profile == Profile::Convert) ThrowOutOfRange(path, value, sizeof(T) == 4 ? "float" : "double");
      return false;
    }
    out = static_cast<T>(d);
    return true;
  }
  // Not-a-number and infinities have no JSON form: they are written as null (and read back as the
  // field's default).
  static OrderedJson Write(T value) {
    if constexpr (std::is_same_v<T, float>)
      return FloatForWriting(value);
    else
      return static_cast<double>(value);
  }
};

template <>
struct Codec<std::string> {
  static constexpr bool kTakesNull = false;
  template <class J>
  static bool Read(J& value, std::string& out, Profile profile, const Path* path) {
    if (!value.is_string()) return Mismatch(profile, path, value, "a string");
    if constexpr (kConsumable<J>)
      out = std::move(value.template get_ref<std::string&>());
    else
      out = value.template get_ref<const std::string&>();
    return true;
  }
  static OrderedJson Write(const std::string& value) { return value; }
};

template <class U>
struct Codec<std::optional<U>> {
  static constexpr bool kTakesNull = true;
  template <class J>
  static bool Read(J& value, std::optional<U>& out, Profile profile, const Path* path) {
    if (value.is_null()) {
      out.reset();
      return true;
    }
    U read = out ? *out : U{};
    if (!ReadValue(value, read, profile, path)) return false;
    out = std::move(read);
    return true;
  }
  static OrderedJson Write(const std::optional<U>& value) {
    return value ? WriteValue(*value) : OrderedJson(nullptr);
  }
};

template <class U>
struct Codec<std::vector<U>> {
  static constexpr bool kTakesNull = false;
  template <class J>
  static bool Read(J& value, std::vector<U>& out, Profile profile, const Path* path) {
    if (!value.is_array()) return Mismatch(profile, path, value, "an array");
    auto& elements =
        value.template get_ref<std::conditional_t<kConsumable<J>, Json::array_t&, const Json::array_t&>>();
    std::vector<U> read;
    read.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
      const Path here{path, {}, i, true};
      U element{};
      ReadValue(elements[i], element, profile, &here);
      read.push_back(std::move(element));
    }
    out = std::move(read);
    return true;
  }
  static OrderedJson Write(const std::vector<U>& value) {
    OrderedJson array = OrderedJson::array();
    array.get_ref<OrderedJson::array_t&>().reserve(value.size());
    for (const auto& element : value) array.push_back(WriteValue(static_cast<const U&>(element)));
    return array;
  }
};

// A fixed array takes the first N elements; elements the JSON does not give are reset to their
// default. The typed reader refuses a longer array.
template <class U, std::size_t N>
struct Codec<std::array<U, N>> {
  static constexpr bool kTakesNull = false;
  template <class J>
  static bool Read(J& value, std::array<U, N>& out, Profile profile, const Path* path) {
    if (!value.is_array()) return Mismatch(profile, path, value, "an array");
    auto& elements =
        value.template get_ref<std::conditional_t<kConsumable<J>, Json::array_t&, const Json::array_t&>>();
    if (elements.size() > N && profile == Profile::Convert)
      throw JsonError("JSON value at '" + RenderPath(path) + "' has " + std::to_string(elements.size()) +
                      " elements; the field holds " + std::to_string(N));
    for (std::size_t i = 0; i < N; ++i) {
      out[i] = U{};
      if (i >= elements.size()) continue;
      const Path here{path, {}, i, true};
      ReadValue(elements[i], out[i], profile, &here);
    }
    return true;
  }
  static OrderedJson Write(const std::array<U, N>& value) {
    OrderedJson array = OrderedJson::array();
    for (const auto& element : value) array.push_back(WriteValue(element));
    return array;
  }
};

struct NodeAccess {
  static JsonNode Adopt(Json&& value) {
    auto root = std::make_shared<const Json>(std::move(value));
    const Json* node = root.get();
    return JsonNode(std::move(root), node);
  }
  static JsonNode Share(const Json& value) { return Adopt(Json(value)); }
  static const Json& Value(const JsonNode& node) { return *node.node_; }
};

template <>
struct Codec<JsonNode> {
  static constexpr bool kTakesNull = true;
  template <class J>
  static bool Read(J& value, JsonNode& out, Profile, const Path*) {
    if constexpr (kConsumable<J>)
      out = NodeAccess::Adopt(std::move(value));
    else
      out = NodeAccess::Share(value);
    return true;
  }
  static OrderedJson Write(const JsonNode& value) { return OrderedJson(NodeAccess::Value(value)); }
};

template <Record T>
struct Codec<T> {
  static_assert(HasUniqueNames<T>(), "two fields of this record share one JSON name");
  static constexpr bool kTakesNull = false;

  template <class J>
  static bool Read(J& value, T& out, Profile profile, const Path* path) {
    if (!value.is_object()) return Mismatch(profile, path, value, "an object");
    auto& members =
        value.template get_ref<std::conditional_t<kConsumable<J>, Json::object_t&, const Json::object_t&>>();
    std::apply([&](const auto&... field) { (ReadField(members, out, field, profile, path), ...); }, kFields);
    return true;
  }

  static OrderedJson Write(const T& value) {
    OrderedJson object = OrderedJson::object();
    std::apply([&](const auto&... field) { (WriteField(object, value, field), ...); }, kFields);
    return object;
  }

 private:
  static constexpr auto kFields = FieldsOf<T>();

  template <class Members, class Owner, class Member>
  static void ReadField(Members& members, T& out, const Field<Owner, Member>& field, Profile profile,
                        const Path* path) {
    const auto found = members.find(field.name);
    if (found == members.end()) return;  // a missing member keeps the field's value
    const Path here{path, field.name, 0, false};
    ReadValue(found->second, out.*field.member, profile, &here);
  }

  template <class Owner, class Member>
  static void WriteField(OrderedJson& object, const T& value, const Field<Owner, Member>& field) {
    object[std::string(field.name)] = WriteValue(value.*field.member);
  }
};

}  // namespace engine::json_detail
