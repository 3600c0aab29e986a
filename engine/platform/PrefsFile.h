#pragma once
// The preferences file format (engine-internal; PlayerPrefs and its fuzz target use it). JSON with
// each value under its type, so an int stays an int across a save:
//
//   {"format": "tessivane-preferences", "version": 1,
//    "int": {"key": 3}, "float": {"volume": 0.5, "odd": "NaN"}, "string": {"name": "text"}}
//
// Floats that JSON cannot hold are the strings "NaN", "Infinity" and "-Infinity". Anything else
// (another format or version, a value of the wrong type, an int outside 32 bits, a key under two
// types) makes the whole file unreadable.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/Result.h"

namespace engine {

using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

class PrefsFile {
 public:
  // The one bound of the preferences: no larger file is read, and no value is stored that would
  // make Serialize write a larger one.
  static constexpr std::size_t kMaxFileBytes = std::size_t{8} << 20;

  static Result<PrefMap> Parse(std::string_view text);
  static std::string Serialize(const PrefMap& values);

  // What Serialize writes for no values, and what one value adds to it: sums of these bound the
  // file from above, by at most a few bytes.
  static std::size_t FrameBytes();
  static std::size_t EntryBytes(std::string_view key, const PrefValue& value);
};

}  // namespace engine
