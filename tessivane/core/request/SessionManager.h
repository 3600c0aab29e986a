#pragma once
// SessionManager: the persistent holder of the player's session value, the names of the scenes the
// reply check leaves for, and the shared reply check itself.

#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "tessivane/core/Constants.h"

namespace tessivane::core {

class SessionManager : public engine::MonoBehaviour {
 public:
  static inline engine::Ref<SessionManager> Instance;

  // The session value; empty while there is none. Never logged.
  std::string sessionValue;
  std::string expiredScene{kExpiredSceneDefault};
  std::string redirectScene{kRedirectSceneDefault};

  void Awake() override;

  // Stores the value as given (an empty text leaves the client without a session).
  void SetSession(std::string value);
  void ClearSession();

  // The shared reply check. True: go on and read the reply. False: the client is leaving this scene
  // (a redirect or an expired session); the caller ends at once. Raises engine::JsonError for text
  // that is not JSON, or that is empty or null, or whose shared members have the wrong kind.
  bool CheckReply(std::string_view replyText);

  // The session gate: a live SessionManager with a non-empty session value.
  static bool HasSession();
};

}  // namespace tessivane::core
