#pragma once
// Writes a list of records (or values) as a bare JSON array for a form field: the engine JSON utility
// writes a wrapper record holding the list, and the text from its first "[" through its last "]" is
// kept, so the elements are written exactly as JsonUtility writes them.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/JsonUtility.h"

namespace engine {

class JsonArrayHelper {
 public:
  // Returned when the written wrapper holds no array. The mapping always writes one, so this guards
  // the cut only.
  static constexpr std::string_view kFallbackText = "[]";

  template <class T>
  static std::string ToJsonArray(const std::vector<T>& items) {
    return Cut(JsonUtility::ToJson(Wrapper<T>{items}));
  }

  template <class T, std::size_t N>
  static std::string ToJsonArray(const std::array<T, N>& items) {
    return ToJsonArray(std::vector<T>(items.begin(), items.end()));
  }

  template <class T>
  struct Wrapper {
    std::vector<T> items;
  };

 private:
  static std::string Cut(const std::string& text) {
    const auto first = text.find('[');
    const auto last = text.rfind(']');
    if (first == std::string::npos || last == std::string::npos || first >= last) return std::string(kFallbackText);
    return text.substr(first, last - first + 1);
  }
};

template <class T>
constexpr auto EngineJsonFields(const JsonArrayHelper::Wrapper<T>*) {
  return std::make_tuple(
      json_detail::MakeField<JsonArrayHelper::Wrapper<T>>(&JsonArrayHelper::Wrapper<T>::items, "items"));
}

}  // namespace engine
