/*
 * Sends the battle commands to the server and hands each typed reply, or a failure made to look
 * like one, to the caller's callback. The public calls start a routine that fills a Command with
 * fields and passes it to Exchange, which they all share. Exchange starts SendPending as a second
 * routine, waits for it, then sorts the outcome into transport failure, unreadable reply or reply.
 * Both routines hold the same PendingRequest. Callers need only look at `success` and `message` to
 * learn of a failure.
 */
#include "tessivane/battle/BattleApiClient.h"
#include "tessivane/battle/BattleApiProtocol.h"
#include "tessivane/battle/BattleApiTexts.h"

#include <exception>
#include <memory>
#include <string_view>

#include "engine/json/JsonError.h"
#include "engine/platform/Debug.h"
#include "tessivane/battle/Protocol.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/Singleton.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/request/SessionManager.h"

namespace tessivane::battle {

namespace {

constexpr std::string_view kApiClientLabel = "BattleApi";

// The request's web request ended with the client before it was answered.
constexpr std::string_view kStoppedText = "The battle request was stopped.";

// What an unreadable reply's log line names when the reply held no record at all.
constexpr std::string_view kNoRecordText = "the reply holds no record";

using engine::Debug;

// Makes a string of a view, since the log lines are joined with + and a string does not take a
// view there.
std::string Text(std::string_view text) { return std::string(text); }

void LogError(std::string_view prefix, std::string_view detail) {
  Debug::LogError(Text(kApiClientLabel) + ": " + Text(prefix) + Text(detail));
}

// Works for a reply type with `success` and `message`; its other fields keep their defaults, so
// read them only after checking `success`.
template <class Reply>
Reply Failure(std::string_view message) {
  Reply reply;
  reply.success = false;
  reply.message = std::string(message);
  return reply;
}

// The one call of a request's callback.
template <class Reply>
void Deliver(const std::function<void(const Reply&)>& callback, const Reply& reply) {
  // Calling an empty std::function would throw, so a caller that wants no answer may pass none.
  if (!callback) return;
  try {
    callback(reply);
  } catch (const std::exception& error) {
    // NOTE: a handler that failed half-way must not also run the failure path.
    LogError(kCallbackErrorPrefix, error.what());
  }
}

// The web request in flight, shared by the request routine and the routine that sends it, so either
// may end first.
template <class Reply>
struct PendingRequest {
  PendingRequest(std::string path, core::RequestPolicy policy) : request(std::move(path), std::move(policy)) {}
  core::ServerRequest<Reply> request;
  // Set once Send has ended, also after an unreadable reply; while it is false the request's
  // outcome must not be read.
  bool done = false;
  std::string readError;  // what the reader said of a reply it could not read
};

// Takes the pointer by value so that the coroutine keeps the request alive even if Exchange ends
// first.
template <class Reply>
engine::Task SendPending(std::shared_ptr<PendingRequest<Reply>> pending) {
  try {
    engine::Task send = pending->request.Send();
    co_await std::move(send);
  } catch (const engine::JsonError& error) {
    // Caught here so that `done` is still set; otherwise Exchange would report an unreadable reply
    // as a stopped request.
    pending->readError = error.what();
  }
  pending->done = true;
}

}  // namespace

void BattleApiClient::Awake() { core::ClaimSingleton(this, Instance, core::Lifetime::Scene); }

void BattleApiClient::OnDestroy() {
  // Only the registered client clears the reference, so destroying another one leaves the current
  // client in place.
  if (Instance.get() == this) Instance = {};
}

// Empty when there is no configuration.
std::string BattleApiClient::EndpointUrl() {
  const core::ApiConfig* config = core::ApiConfig::Instance();
  return config != nullptr ? config->baseUrl + Text(protocol::kBattleBasePath) : std::string();
}

// Command and callback are taken by value because the coroutine outlives the call that made it.
// Each path that reaches an end calls Deliver exactly once, so a new early exit needs its own
// Deliver before co_return.
template <class Reply>
engine::Task BattleApiClient::Exchange(Command command, std::function<void(const Reply&)> callback) {
  if (!core::SessionManager::Instance) {
    LogError({}, kNoSessionServiceText);
    Deliver(callback, Failure<Reply>(kNoSessionServiceText));
    co_return;
  }
  if (core::ApiConfig::Instance() == nullptr) {
    LogError({}, kNoConfigText);
    Deliver(callback, Failure<Reply>(kNoConfigText));
    co_return;
  }

  // The session field follows the command field (BattlePolicy).
  auto pending = std::make_shared<PendingRequest<Reply>>(Text(protocol::kBattleEndpointPath),
                                                         core::BattlePolicy(kApiClientLabel, requestTimeout));
  core::ServerRequest<Reply>& request = pending->request;
  request.AddField(Text(protocol::kCommandField), Text(command.command));
  // Moves the fields out of the command; its prefixes are still used for the log lines below.
  for (auto& [name, value] : command.fields) request.AddField(std::move(name), std::move(value));

  engine::Coroutine sending = StartCoroutine(SendPending(pending));
  // Skips the wait when the sending routine has already finished.
  if (!pending->done) {
    // Also ends when the sending routine stops without setting `done`; waiting on `done` alone
    // would then never finish.
    std::function<bool()> settled = [pending, sending] { return pending->done || !sending.running(); };
    engine::WaitUntil wait(std::move(settled));
    co_await wait;
  }
  if (!pending->done) {
    // The client went, or stopped its routines: the web request went with them.
    LogError(command.transportPrefix, kStoppedText);
    Deliver(callback, Failure<Reply>(kStoppedText));
    co_return;
  }

  switch (request.outcome()) {
    case core::RequestOutcome::TransportFailed:
      // A timeout is one kind of transport failure, so it is tested first to give the caller its
      // own text instead of the request's error.
      if (request.timedOut()) {
        LogError(command.transportPrefix, kTimeoutText);
        Deliver(callback, Failure<Reply>(kTimeoutText));
        co_return;
      }
      LogError(command.transportPrefix, request.error());
      Deliver(callback, Failure<Reply>(request.error()));
      co_return;
    // The one failure that is not logged here; the caller gets the general reply failure text.
    case core::RequestOutcome::NotSent:
      Deliver(callback, Failure<Reply>(kReplyFailureText));
      co_return;
    default:
      break;
  }

  // Logged before the reply is judged, so the raw text is there to compare when it could not be
  // read.
  Debug::LogDebug(Text(kApiClientLabel) + ": " + Text(command.replyPrefix) + request.replyText());
  if (!pending->readError.empty() || !request.reply) {
    // The log names the reader's error or the lack of a record, while the callback gets the same
    // general text for both.
    LogError(kReplyErrorPrefix, pending->readError.empty() ? Text(kNoRecordText) : pending->readError);
    Deliver(callback, Failure<Reply>(kReplyFailureText));
    co_return;
  }
  const Reply& reply = *request.reply;
  // The session manager is tested again because it may have gone during the wait. An expired
  // session is passed on to it, and the caller still receives the reply as well.
  if (!reply.success && reply.message == core::kSessionExpiredMessage && core::SessionManager::Instance) {
    try {
      core::SessionManager::Instance->CheckReply(request.replyText());
    } catch (const engine::JsonError& error) {
      LogError(kReplyErrorPrefix, error.what());
    }
  }
  Deliver(callback, reply);
}

// Not a coroutine itself: it builds the command and returns Exchange's task. An empty stage name
// leaves the stage field out.
engine::Task BattleApiClient::StartBattleRoutine(std::string mode, std::string stageName, int id,
                                                 SetupCallback callback) {
  Command command{protocol::kStartCommand, kStartReplyPrefix, kStartTransportPrefix, {}};
  command.fields.emplace_back(Text(protocol::kModeField), std::move(mode));
  command.fields.emplace_back(Text(protocol::kIdField), std::to_string(id));
  if (!stageName.empty()) command.fields.emplace_back(Text(protocol::kStageField), std::move(stageName));
  return Exchange<BattleSetupReply>(std::move(command), std::move(callback));
}

engine::Task BattleApiClient::SendActionRoutine(int battleId, std::string action, std::string argument, int target,
                                                ActionCallback callback) {
  Command command{protocol::kActionCommand, kActionReplyPrefix, kActionTransportPrefix, {}};
  command.fields.emplace_back(Text(protocol::kBattleIdField), std::to_string(battleId));
  // Worked out before `action` is moved into the fields, after which its content can no longer be
  // relied on.
  const bool item = action == protocol::kItemWord;
  command.fields.emplace_back(Text(protocol::kActionField), std::move(action));
  command.fields.emplace_back(Text(protocol::kTargetField), std::to_string(target));
  // The argument goes under the item field for the item action and under the argument field for
  // others; an empty one is not sent.
  if (!argument.empty())
    command.fields.emplace_back(Text(item ? protocol::kItemField : protocol::kArgumentField), std::move(argument));
  return Exchange<ActionReply>(std::move(command), std::move(callback));
}

engine::Task BattleApiClient::FetchTurnRoutine(int battleId, TurnCallback callback) {
  Command command{protocol::kTurnCommand, kTurnReplyPrefix, kTurnTransportPrefix, {}};
  command.fields.emplace_back(Text(protocol::kBattleIdField), std::to_string(battleId));
  return Exchange<TurnReply>(std::move(command), std::move(callback));
}

engine::Task BattleApiClient::FinishBattleRoutine(int battleId, std::string outcome, FinishCallback callback) {
  Command command{protocol::kFinishCommand, kFinishReplyPrefix, kFinishTransportPrefix, {}};
  command.fields.emplace_back(Text(protocol::kBattleIdField), std::to_string(battleId));
  command.fields.emplace_back(Text(protocol::kOutcomeField), std::move(outcome));
  return Exchange<FinishReply>(std::move(command), std::move(callback));
}

// The routine runs on this client, so it depends on the client staying alive.
engine::Coroutine BattleApiClient::StartBattle(std::string mode, std::string stageName, int id,
                                               SetupCallback callback) {
  return StartCoroutine(StartBattleRoutine(std::move(mode), std::move(stageName), id, std::move(callback)));
}

engine::Coroutine BattleApiClient::SendAction(int battleId, std::string action, std::string argument, int target,
                                              ActionCallback callback) {
  return StartCoroutine(
      SendActionRoutine(battleId, std::move(action), std::move(argument), target, std::move(callback)));
}

engine::Coroutine BattleApiClient::FetchTurn(int battleId, TurnCallback callback) {
  return StartCoroutine(FetchTurnRoutine(battleId, std::move(callback)));
}

engine::Coroutine BattleApiClient::FinishBattle(int battleId, std::string outcome, FinishCallback callback) {
  return StartCoroutine(FinishBattleRoutine(battleId, std::move(outcome), std::move(callback)));
}

}  // namespace tessivane::battle
