#pragma once
// A read-only view of a parsed JSON document: value kinds, a property by exact name, the entries of an
// object, array elements, and conversion of any node to a record with the typed reader. Nodes are
// cheap values that share the document; a node taken from a document keeps it alive.
//
// Also a record field type: such a field holds the JSON value as received (null when missing).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/JsonError.h"
#include "engine/json/JsonValue.h"

namespace engine {

enum class JsonKind { Null, Boolean, Integer, Number, String, Array, Object };

class JsonNode {
 public:
  // The null node.
  JsonNode();

  // Parses a whole document. Raises JsonError for malformed, empty or over-large text.
  static JsonNode Parse(std::string_view text, const JsonLimits& limits = {});

  JsonKind Kind() const;
  bool IsNull() const { return Kind() == JsonKind::Null; }
  bool IsObject() const { return Kind() == JsonKind::Object; }
  bool IsArray() const { return Kind() == JsonKind::Array; }

  // The member with exactly this name (case-sensitive); none when absent or this is not an object.
  std::optional<JsonNode> Property(std::string_view name) const;
  bool Has(std::string_view name) const { return Property(name).has_value(); }
  // The member with this name, or the null node.
  JsonNode operator[](std::string_view name) const;
  // The array element at `index`, or the null node.
  JsonNode operator[](std::size_t index) const;

  // Elements of an array or members of an object; 0 for other kinds.
  std::size_t Size() const;
  // An object's members in key order (ordinal); empty for other kinds.
  std::vector<std::pair<std::string, JsonNode>> Entries() const;
  std::vector<std::string> Keys() const;
  // An array's elements in order; empty for other kinds.
  std::vector<JsonNode> Elements() const;

  // This node read with the typed reader (JsonConvert's rules): none for the null node; raises
  // JsonError when the value does not fit T.
  template <class T>
  std::optional<T> ToObject() const;

  std::string ToJson(bool indented = false) const;

  friend bool operator==(const JsonNode& a, const JsonNode& b) { return *a.node_ == *b.node_; }

 private:
  friend struct json_detail::NodeAccess;
  JsonNode(std::shared_ptr<const json_detail::Json> root, const json_detail::Json* node)
      : root_(std::move(root)), node_(node) {}
  JsonNode Child(const json_detail::Json* node) const { return JsonNode(root_, node); }

  std::shared_ptr<const json_detail::Json> root_;
  const json_detail::Json* node_;
};

template <class T>
std::optional<T> JsonNode::ToObject() const {
  if (node_->is_null()) return std::nullopt;
  T out{};
  json_detail::ReadValue(*node_, out, json_detail::Profile::Convert, nullptr);
  return out;
}

}  // namespace engine

// The codecs that ToObject instantiates.
#include "engine/json/JsonCodec.h"
