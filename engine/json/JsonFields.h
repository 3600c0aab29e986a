#pragma once
// Typed reads of the fields of a JSON asset, with errors that name the field: for the engine's asset
// factories (animation, audio). Scripts read records through JsonUtility instead.

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine::detail {

class JsonFieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline const nlohmann::json* FindField(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) throw JsonFieldError("expected an object");
  auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

inline double NumberField(const nlohmann::json& object, const char* key, double fallback) {
  const nlohmann::json* value = FindField(object, key);
  if (value == nullptr) return fallback;
  if (!value->is_number()) throw JsonFieldError(std::string("field '") + key + "' must be a number");
  const double number = value->get<double>();
  if (!std::isfinite(number)) throw JsonFieldError(std::string("field '") + key + "' must be finite");
  return number;
}

inline long long IntegerField(const nlohmann::json& object, const char* key, long long fallback, long long min,
                              long long max) {
  const nlohmann::json* value = FindField(object, key);
  if (value == nullptr) return fallback;
  if (!value->is_number_integer()) throw JsonFieldError(std::string("field '") + key + "' must be a whole number");
  const std::string outOfRange = std::string("field '") + key + "' is out of range (" + std::to_string(min) +
                                 " to " + std::to_string(max) + ")";
  long long number = 0;
  if (value->is_number_unsigned()) {
    const unsigned long long u = value->get<unsigned long long>();
    if (max < 0 || u > static_cast<unsigned long long>(max)) throw JsonFieldError(outOfRange);
    number = static_cast<long long>(u);
  } else {
    number = value->get<long long>();
  }
  if (number < min || number > max) throw JsonFieldError(outOfRange);
  return number;
}

inline std::string StringField(const nlohmann::json& object, const char* key, const std::string& fallback = {}) {
  const nlohmann::json* value = FindField(object, key);
  if (value == nullptr) return fallback;
  if (!value->is_string()) throw JsonFieldError(std::string("field '") + key + "' must be a text");
  return value->get<std::string>();
}

inline bool BoolField(const nlohmann::json& object, const char* key, bool fallback) {
  const nlohmann::json* value = FindField(object, key);
  if (value == nullptr) return fallback;
  if (!value->is_boolean()) throw JsonFieldError(std::string("field '") + key + "' must be true or false");
  return value->get<bool>();
}

// An asset's "fields" as the resources hand them over: null (none given) reads as an empty object.
inline const nlohmann::json& FieldsObject(const nlohmann::json& fields) {
  static const nlohmann::json kEmpty = nlohmann::json::object();
  if (fields.is_null()) return kEmpty;
  if (!fields.is_object()) throw JsonFieldError("the fields are not a JSON object");
  return fields;
}

}  // namespace engine::detail
