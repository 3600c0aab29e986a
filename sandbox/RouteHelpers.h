#pragma once
// What every sandbox route needs: replies (through the client's own reply records where one fits, so
// the two sides cannot name a member apart), strict reading of form fields and of document members,
// and the session's player.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonUtility.h"
#include "sandbox/Sandbox.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/Protocol.h"

namespace sandbox::routes {

template <class Record>
Reply RecordReply(const Record& record) {
  return Reply::Text(engine::JsonUtility::ToJson(record), "application/json");
}

inline Reply Refusal(std::string_view message) {
  return Reply::Json(
      {{tessivane::core::protocol::kSuccessMember, false}, {tessivane::core::protocol::kMessageMember, message}});
}

inline Reply Accepted(std::string_view message) {
  return Reply::Json(
      {{tessivane::core::protocol::kSuccessMember, true}, {tessivane::core::protocol::kMessageMember, message}});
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

// A document's integer member, or `fallback` when it is missing or not an integer.
inline int32_t IntMember(const nlohmann::json& value, std::string_view name, int32_t fallback = 0) {
  if (!value.is_object()) return fallback;
  auto found = value.find(name);
  return found != value.end() && found->is_number_integer() ? found->get<int32_t>() : fallback;
}

// A document's text member, or `fallback` when it is missing or not a text.
inline std::string TextMember(const nlohmann::json& value, std::string_view name, std::string fallback = {}) {
  if (!value.is_object()) return fallback;
  auto found = value.find(name);
  return found != value.end() && found->is_string() ? found->get<std::string>() : fallback;
}

// The session's player document, or the reply to send instead (session expired, unknown player).
struct PlayerAccess {
  nlohmann::json* player = nullptr;
  std::string userId;
  std::optional<Reply> refusal;
  explicit operator bool() const { return player != nullptr; }
};

inline PlayerAccess RequirePlayer(const Request& request, Documents& documents) {
  PlayerAccess access;
  const std::optional<std::string> user = SessionUser(request, documents);
  if (!user) {
    access.refusal = SessionExpired();
    return access;
  }
  auto players = documents.find(kCorePlayers);
  if (players == documents.end() || !players->second.contains(*user)) {
    access.refusal = Refusal("unknown player");
    return access;
  }
  access.userId = *user;
  access.player = &players->second[*user];
  return access;
}

// A user id key of the fixture documents.
inline std::string Key(int32_t id) { return std::to_string(id); }

}  // namespace sandbox::routes
