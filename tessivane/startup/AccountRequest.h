#pragma once
// What the two account forms' requests share besides their policy (core::AccountPolicy): the
// outcome the screen reports in its own status label, and the exchange's log line.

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
