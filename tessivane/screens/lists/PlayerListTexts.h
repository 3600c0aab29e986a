#pragma once
// Texts the player list screen and the profile view build alike from list replies.

#include <string>
#include <string_view>

#include "tessivane/core/services/ListRecords.h"

namespace tessivane::lists {

// The item's display name when it has one, else its account name.
std::string ShownName(const std::string& displayName, const std::string& accountName);
// A refused or failed link request (none: no reply): the client's own text for the two known refusals,
// else the server's message, else the fallback.
std::string LinkFailureText(const core::ListStatusReply* reply);
// An action's failure: the reply's message, or `fallback` without a reply or a message.
std::string FailureText(const std::string* message, std::string_view fallback);
// {} in `format` replaced by the arguments, in order.
std::string FormatText(std::string_view format, const std::string& first, const std::string& second = {});

}  // namespace tessivane::lists
