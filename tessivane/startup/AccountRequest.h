#pragma once
// The shape the two account forms' requests share: no session value, no reply check, the loading
// indicator while in flight (when an overlay lives), the reply read with the engine JSON utility
// inside a guard, and the screen reporting every outcome in its own status label.

#include <string>
#include <string_view>

#include "engine/platform/Debug.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/startup/AccountTexts.h"

namespace tessivane::startup {

enum class AccountOutcome {
  Accepted,         // a record with `success` set
  Refused,          // a record with `success` clear: its message is for the player
  Unreadable,       // no record could be read from the reply
  TransportFailed,  // not sent, connection error or HTTP error status
};

// `timeoutSeconds` 0: none.
inline core::RequestPolicy AccountRequestPolicy(std::string label, int timeoutSeconds) {
  core::RequestPolicy policy;
  policy.label = std::move(label);
  policy.sendSession = false;
  policy.checkReply = false;
  policy.overlay = core::OverlayUse::IfAlive;
  policy.reader = core::ReplyReader::Utility;
  // Guarded even where a failed read once ended the routine: an unguarded read left a code check
  // marked in flight for ever and the registration's back button hidden.
  policy.guarded = true;
  policy.requireSuccess = false;
  policy.reporting = core::Reporting::None;
  // LogExchange logs the reply, an HTTP error's body too.
  policy.logReply = false;
  policy.timeout = timeoutSeconds;
  return policy;
}

// Logs each completed exchange: the contact address it was for (none for a name check), the response
// code and the reply text, whatever the result. Account replies carry no secret; codes and passwords
// are never logged.
inline void LogExchange(core::ServerRequestBase& request, std::string_view prefix, std::string address) {
  constexpr std::size_t kMaxLogged = 4096;
  request.onCompleted = [prefix = std::string(prefix),
                         address = std::move(address)](const core::ServerRequestBase& sent, std::string_view text) {
    std::string line = prefix;
    if (!address.empty()) line += "for " + address + ", ";
    line += std::string(kReplyLog) + std::to_string(sent.responseCode()) + ": ";
    line += text.substr(0, kMaxLogged);
    if (text.size() > kMaxLogged) line += "...";
    engine::Debug::Log(line);
  };
}

template <class Reply>
AccountOutcome OutcomeOf(const core::ServerRequest<Reply>& request) {
  switch (request.outcome()) {
    case core::RequestOutcome::Succeeded:
      if (!request.reply) return AccountOutcome::Unreadable;
      return request.reply->success ? AccountOutcome::Accepted : AccountOutcome::Refused;
    case core::RequestOutcome::Unreadable:
    case core::RequestOutcome::Failed:
      return AccountOutcome::Unreadable;
    default:
      return AccountOutcome::TransportFailed;
  }
}

}  // namespace tessivane::startup
