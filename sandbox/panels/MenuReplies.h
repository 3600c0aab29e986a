#pragma once
// The replies and the session lookup the menu panels' routes share.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "sandbox/Sandbox.h"

namespace sandbox {

Reply MenuExpired();
Reply MenuRefused(std::string_view message);
Reply MenuAccepted(std::string_view message);
// The session's player record, or none (the reply to send is then in `refusal`).
nlohmann::json* MenuPlayerOf(const Request& request, Documents& documents, std::optional<Reply>& refusal);

}  // namespace sandbox
