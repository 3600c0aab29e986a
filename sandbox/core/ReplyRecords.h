#pragma once
// Helpers of the sandbox routes for the feed, pictures and lists: replies written through the client's
// own reply records (so the two sides cannot name a member apart) and strict reading of form fields.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonUtility.h"
#include "sandbox/Sandbox.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/Protocol.h"

namespace sandbox::core_records {

template <class Record>
Reply RecordReply(const Record& record) {
  return Reply::Text(engine::JsonUtility::ToJson(record), "application/json");
}

inline Reply Refusal(std::string_view message) {
  return Reply::Json(
      {{tessivane::core::protocol::kSuccessMember, false}, {tessivane::core::protocol::kMessageMember, message}});
}

inline Reply SessionExpired() { return Refusal(tessivane::core::protocol::kSessionExpiredMessage); }

// A whole decimal 32-bit number, or none.
inline std::optional<int32_t> ParseId(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

// A decimal 32-bit field, or none when it is missing or not wholly a number.
inline std::optional<int32_t> IntField(const Request& request, std::string_view name) {
  const std::string* text = request.Field(name);
  return text == nullptr ? std::nullopt : ParseId(*text);
}

// The session's user id, or none (then the reply is SessionExpired).
inline std::optional<int32_t> UserId(const Request& request, const Documents& documents) {
  const std::optional<std::string> user = SessionUser(request, documents);
  return user ? ParseId(*user) : std::nullopt;
}

// A document's integer member, or 0.
inline int32_t IntMember(const nlohmann::json& value, const char* name) {
  if (!value.is_object()) return 0;
  auto found = value.find(name);
  return found != value.end() && found->is_number_integer() ? found->get<int32_t>() : 0;
}

// A user id key of the fixture documents.
inline std::string Key(int32_t id) { return std::to_string(id); }

}  // namespace sandbox::core_records
