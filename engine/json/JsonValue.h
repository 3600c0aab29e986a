#pragma once
// The parsed-value types, the reader profiles and error helpers shared by the
// codecs, the tree view and the text functions. For the engine's own modules; scripts use
// JsonUtility.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/JsonError.h"

namespace engine::json_detail {

// Parsed input: a sorted map per object, so a field finds its member in log time.
using Json = nlohmann::json;
// Written output: members in declaration order.
using OrderedJson = nlohmann::ordered_json;

// Utility: the engine JSON utility, which keeps a field's value when the JSON kind does not fit.
// Convert: the typed reader, which raises JsonError for it.
enum class Profile { Utility, Convert };

// Where a value sits in the document, kept on the stack while reading and rendered only for errors.
struct Path {
  const Path* parent = nullptr;
  std::string_view key;
  std::size_t index = 0;
  bool isIndex = false;
};

std::string RenderPath(const Path* path);
const char* KindName(const Json& value);
[[noreturn]] void ThrowMismatch(const Path* path, const Json& value, std::string_view expected);
[[noreturn]] void ThrowOutOfRange(const Path* path, const Json& value, std::string_view target);

// Whitespace-only text gives no value; malformed, over-large or over-deep text raises JsonError.
std::optional<Json> ParseText(std::string_view text, const JsonLimits& limits);
std::string DumpText(const OrderedJson& value, bool pretty);
std::string DumpText(const Json& value, bool pretty);

// Builds and opens tree-view nodes for the codecs (JsonCodec.h).
struct NodeAccess;

// Defined in JsonCodec.h; declared here for the tree view's templates.
template <class T, class J>
bool ReadValue(J& value, T& out, Profile profile, const Path* path);
template <class T>
OrderedJson WriteValue(const T& value);

}  // namespace engine::json_detail
