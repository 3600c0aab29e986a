#include "engine/json/JsonNode.h"

#include "engine/json/JsonCodec.h"

namespace engine {
namespace {

const json_detail::Json& NullValue() {
  static const json_detail::Json null;
  return null;
}

}  // namespace

JsonNode::JsonNode() : node_(&NullValue()) {}

JsonNode JsonNode::Parse(std::string_view text, const JsonLimits& limits) {
  auto parsed = json_detail::ParseText(text, limits);
  if (!parsed) throw JsonError("JSON text is empty");
  return json_detail::NodeAccess::Adopt(std::move(*parsed));
}

JsonKind JsonNode::Kind() const {
  using Type = json_detail::Json::value_t;
  switch (node_->type()) {
    case Type::boolean:
      return JsonKind::Boolean;
    case Type::number_integer:
    case Type::number_unsigned:
      return JsonKind::Integer;
    case Type::number_float:
      return JsonKind::Number;
    case Type::string:
      return JsonKind::String;
    case Type::array:
      return JsonKind::Array;
    case Type::object:
      return JsonKind::Object;
    case Type::null:
    case Type::binary:
    case Type::discarded:
      break;
  }
  return JsonKind::Null;
}

std::optional<JsonNode> JsonNode::Property(std::string_view name) const {
  if (!node_->is_object()) return std::nullopt;
  const auto& members = node_->get_ref<const json_detail::Json::object_t&>();
  const auto found = members.find(name);
  if (found == members.end()) return std::nullopt;
  return Child(&found->second);
}

JsonNode JsonNode::operator[](std::string_view name) const {
  auto member = Property(name);
  return member ? *member : JsonNode();
}

JsonNode JsonNode::operator[](std::size_t index) const {
  if (!node_->is_array() || index >= node_->size()) return JsonNode();
  return Child(&(*node_)[index]);
}

std::size_t JsonNode::Size() const { return node_->is_array() || node_->is_object() ? node_->size() : 0; }

std::vector<std::pair<std::string, JsonNode>> JsonNode::Entries() const {
  std::vector<std::pair<std::string, JsonNode>> entries;
  if (!node_->is_object()) return entries;
  for (const auto& [key, value] : node_->get_ref<const json_detail::Json::object_t&>())
    entries.emplace_back(key, Child(&value));
  return entries;
}

std::vector<std::string> JsonNode::Keys() const {
  std::vector<std::string> keys;
  if (!node_->is_object()) return keys;
  for (const auto& member : node_->get_ref<const json_detail::Json::object_t&>()) keys.push_back(member.first);
  return keys;
}

std::vector<JsonNode> JsonNode::Elements() const {
  std::vector<JsonNode> elements;
  if (!node_->is_array()) return elements;
  for (const auto& element : *node_) elements.push_back(Child(&element));
  return elements;
}

std::string JsonNode::ToJson(bool indented) const { return json_detail::DumpText(*node_, indented); }

}  // namespace engine
