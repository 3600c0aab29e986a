#pragma once
// The battle web client's log and failure texts, which its tests compare.

#include <string_view>

namespace tessivane::battle {

// Each request's own information and transport-error prefixes (after the label).
inline constexpr std::string_view kStartReplyPrefix = "start reply: ";
inline constexpr std::string_view kActionReplyPrefix = "action reply: ";
inline constexpr std::string_view kTurnReplyPrefix = "turn reply: ";
inline constexpr std::string_view kFinishReplyPrefix = "finish reply: ";
inline constexpr std::string_view kStartTransportPrefix = "start request failed: ";
inline constexpr std::string_view kActionTransportPrefix = "action request failed: ";
inline constexpr std::string_view kTurnTransportPrefix = "turn request failed: ";
inline constexpr std::string_view kFinishTransportPrefix = "finish request failed: ";
// The shared prefix of an unreadable reply, and of a callback that raised.
inline constexpr std::string_view kReplyErrorPrefix = "cannot handle the reply: ";
inline constexpr std::string_view kCallbackErrorPrefix = "the reply's handler failed: ";
// The message of every failure record that carries no error text of the request's own.
inline constexpr std::string_view kReplyFailureText = "The battle server's answer could not be read.";
inline constexpr std::string_view kNoSessionServiceText = "No session service; the battle request was not sent.";
inline constexpr std::string_view kNoConfigText = "No server configuration; the battle request was not sent.";
inline constexpr std::string_view kTimeoutText = "The battle server did not answer in time.";

}  // namespace tessivane::battle
