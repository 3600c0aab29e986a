#pragma once
// BattleApiClient: the battle's one connection to the game server. Four requests (start, action,
// turn, finish) post to the one battle endpoint and hand their reply record to a callback; a singleton
// of the battle-related scenes. It shows no overlay and no message: the callers decide.
//
// Every request ends with exactly one call of its callback, with a record: the server's reply
// (successful or refused), or a failure record (`success` false) for a transport error (the message is
// the request's error text), a time-out, a reply it cannot read, a missing session service or server
// configuration. A callback that raises is logged and not called again. A session-expired refusal is
// passed to the shared reply check first, which may change scene; the callback still gets the reply.
//
// The time-out is the request's own (the request helper's policy), kept on the player's clock as well
// as the machine's, so it follows the deterministic clock in tests; the web request ends with it.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "tessivane/battle/BattleRecords.h"

namespace tessivane::battle {

// Seconds each battle request may take before it ends as a time-out failure record.
inline constexpr int kRequestTimeoutSeconds = 15;

using SetupCallback = std::function<void(const BattleSetupReply& reply)>;
using ActionCallback = std::function<void(const ActionReply& reply)>;
using TurnCallback = std::function<void(const TurnReply& reply)>;
using FinishCallback = std::function<void(const FinishReply& reply)>;

class BattleApiClient : public engine::MonoBehaviour {
 public:
  static inline engine::Ref<BattleApiClient> Instance;

  // Whole seconds a request may take before it ends with a time-out failure record.
  int requestTimeout = kRequestTimeoutSeconds;

  void Awake() override;
  void OnDestroy() override;

  // The server's base address followed by the battle base path; empty without a configuration.
  static std::string EndpointUrl();

  // Launchers start their routine on this client and return it.
  engine::Coroutine StartBattle(std::string mode, std::string stageName, int id, SetupCallback callback);
  engine::Coroutine SendAction(int battleId, std::string action, std::string argument, int target,
                               ActionCallback callback);
  engine::Coroutine FetchTurn(int battleId, TurnCallback callback);
  engine::Coroutine FinishBattle(int battleId, std::string outcome, FinishCallback callback);

  // The same routines, not started; they run on whichever object starts them, but their web request
  // runs on this client, so they end when the client goes.
  engine::Task StartBattleRoutine(std::string mode, std::string stageName, int id, SetupCallback callback);
  engine::Task SendActionRoutine(int battleId, std::string action, std::string argument, int target,
                                 ActionCallback callback);
  engine::Task FetchTurnRoutine(int battleId, TurnCallback callback);
  engine::Task FinishBattleRoutine(int battleId, std::string outcome, FinishCallback callback);

  // What distinguishes the four requests.
  struct Command {
    std::string_view command;
    std::string_view replyPrefix;
    std::string_view transportPrefix;
    std::vector<std::pair<std::string, std::string>> fields;  // after the command and session fields
  };

 private:
  template <class Reply>
  engine::Task Exchange(Command command, std::function<void(const Reply&)> callback);
};

}  // namespace tessivane::battle
