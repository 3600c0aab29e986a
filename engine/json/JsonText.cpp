#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonValue.h"

namespace engine::json_detail {
namespace {

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsBlank(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  for (char c : text)
    if (!IsJsonSpace(c)) return false;
  return true;
}

// One pass over the text before parsing, so a hostile reply cannot make a deep tree at all.
void CheckDepth(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth)
        throw JsonError("JSON text nests deeper than " + std::to_string(maxDepth) + " levels");
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
}

// nlohmann's messages start with an internal tag ("[json.exception.parse_error.101] ").
std::string Readable(const char* what) {
  std::string_view message(what);
  if (!message.empty() && message.front() == '[') {
    const auto end = message.find("] ");
    if (end != std::string_view::npos) message.remove_prefix(end + 2);
  }
  return "JSON " + std::string(message);
}

}  // namespace

std::string RenderPath(const Path* path) {
  std::vector<const Path*> chain;
  for (const Path* p = path; p != nullptr; p = p->parent) chain.push_back(p);
  std::string text = "$";
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->isIndex) {
      text += '[';
      text += std::to_string((*it)->index);
      text += ']';
    } else {
      text += '.';
      text += (*it)->key;
    }
  }
  return text;
}

const char* KindName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::binary:
    case Json::value_t::discarded:
      break;
  }
  return "an unknown value";
}

void ThrowMismatch(const Path* path, const Json& value, std::string_view expected) {
  throw JsonError("JSON value at '" + RenderPath(path) + "' is " + KindName(value) + "; expected " +
                  std::string(expected));
}

void ThrowOutOfRange(const Path* path, const Json& value, std::string_view target) {
  throw JsonError("JSON value " + value.dump() + " at '" + RenderPath(path) + "' does not fit a " +
                  std::string(target));
}

std::optional<Json> ParseText(std::string_view text, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes)
    throw JsonError("JSON text of " + std::to_string(text.size()) + " bytes exceeds the limit of " +
                    std::to_string(limits.maxBytes) + " bytes");
  // The parser takes a NUL for the end of the text and would quietly drop whatever follows it.
  if (const auto nul = text.find('\0'); nul != std::string_view::npos)
    throw JsonError("JSON text holds a NUL byte at offset " + std::to_string(nul));
  if (IsBlank(text)) return std::nullopt;
  CheckDepth(text, limits.maxDepth);
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& error) {
    throw JsonError(Readable(error.what()));
  }
}

// Invalid UTF-8 in a field is written as U+FFFD rather than failing the whole text.
std::string DumpText(const OrderedJson& value, bool pretty) {
  return value.dump(pretty ? 4 : -1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::string DumpText(const Json& value, bool pretty) {
  return value.dump(pretty ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::json_detail
