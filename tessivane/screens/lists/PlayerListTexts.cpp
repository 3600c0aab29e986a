/*
 * Picks the wording for list items and failed requests and fills text templates. LinkFailureText
 * swaps two known server messages for local ones and hands every other case to FailureText, which
 * chooses between the server's message and a fallback.
 */
#include "tessivane/screens/lists/PlayerListTexts.h"

#include "tessivane/core/TextFormat.h"
#include "tessivane/screens/lists/PlayerListProtocol.h"
#include "tessivane/screens/lists/PlayerListScreenTexts.h"

namespace tessivane::lists {

std::string ShownName(const std::string& displayName, const std::string& accountName) {
  return displayName.empty() ? accountName : displayName;
}

std::string LinkFailureText(const core::ListStatusReply* reply) {
  if (reply != nullptr) {
    // The whole message must match exactly; a wording that differs by one character is shown as
    // the server sent it.
    if (reply->message == kLinkServerTextA) return std::string(kLinkLocalTextA);
    if (reply->message == kLinkServerTextB) return std::string(kLinkLocalTextB);
  }
  return FailureText(reply != nullptr ? &reply->message : nullptr, kLinkFallbackText);
}

std::string FailureText(const std::string* message, std::string_view fallback) {
  if (message == nullptr || message->empty()) return std::string(fallback);
  return *message;
}

std::string FormatText(std::string_view format, const std::string& first, const std::string& second) {
  return core::FillPlaceholders(format, {first, second});
}

}  // namespace tessivane::lists
