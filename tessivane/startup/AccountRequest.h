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
  // Replies may echo the contact address: LogExchange logs their code and size only.
  policy.logReply = false;
  policy.timeout = timeoutSeconds;
  return policy;
}

// Logs each completed exchange by its response code and reply size. The contact address, the reply
// text (which may echo it), codes and passwords never reach the log.
inline void LogExchange(core::ServerRequestBase& request, std::string_view prefix) {
  request.onCompleted = [prefix = std::string(prefix)](const core::ServerRequestBase& sent, std::string_view text) {
    engine::Debug::Log(prefix + std::string(kReplyLog) + std::to_string(sent.responseCode()) + ", " +
                       std::to_string(text.size()) + " bytes");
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
