#pragma once
// The requests of the feed and list services, whose replies go to a caller's callback (ServicePolicy:
// no session gate, no loading indicator, the reply check, the engine JSON utility, no popup, no store
// refresh).
// Every reply that passed the check reaches the callback, failure replies too; the caller reads
// `success` itself.
//
// NOTE: a reply the client cannot read (text that is not JSON, a record of the wrong shape) is logged
// and the callback receives none, as after a transport failure, so a screen waiting on its callback
// (a button made not interactable) always hears back. Only a reply check that is changing scene ends
// a request without a callback.

#include <string>
#include <string_view>

#include "engine/json/JsonError.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Coroutine.h"
#include "tessivane/core/request/RequestTexts.h"
#include "tessivane/core/request/ServerRequest.h"

namespace tessivane::core {

enum class CallbackOutcome {
  Reply,   // a record to hand over
  None,    // not sent, transport failure or unreadable reply: the callback receives none
  Silent,  // the reply check is changing scene: no callback
};

// Sends `request` (which must outlive the wait) and says what its callback gets.
template <class Reply>
engine::Task SendForCallback(ServerRequest<Reply>* request, CallbackOutcome* outcome) {
  *outcome = CallbackOutcome::None;
  bool unreadable = false;
  try {
    engine::Task send = request->Send();
    co_await std::move(send);
  } catch (const engine::JsonError& error) {
    // The reply check raises for text that is not a reply at all.
    engine::Debug::LogError(request->policy.label + ": " + std::string(kLogUnreadablePrefix) + error.what());
    unreadable = true;
  }
  if (unreadable) co_return;
  if (request->outcome() == RequestOutcome::CheckRefused) {
    *outcome = CallbackOutcome::Silent;
  } else if (request->outcome() == RequestOutcome::Succeeded && request->reply) {
    *outcome = CallbackOutcome::Reply;
  }
}

}  // namespace tessivane::core
