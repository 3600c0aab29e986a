#pragma once
// Texts of the request helper and the session that other screens and the tests share: the log lines'
// leads and the configuration's path. The texts the player is shown are ServerRequest.h's.

#include <string_view>

namespace tessivane::core {

inline constexpr std::string_view kApiConfigPath = "Config/ApiConfig";
inline constexpr std::string_view kExpiredWarning = "Session: the session has expired; signing out.";
// Request log lines: each starts with the request's label and ": ".
inline constexpr std::string_view kLogTransportPrefix = "request failed: ";
inline constexpr std::string_view kLogUnreadablePrefix = "reply unreadable: ";
inline constexpr std::string_view kLogNoConfigText = "no server configuration; nothing sent";
inline constexpr std::string_view kLogNoSessionServiceText = "no session service; nothing sent";
inline constexpr std::string_view kLogNoCheckServiceText = "no session service to check the reply";
inline constexpr std::string_view kLogNoOverlayText = "no loading overlay; nothing sent";
inline constexpr std::string_view kLogNoStoreText = "no data store to refresh; skipped";

}  // namespace tessivane::core
