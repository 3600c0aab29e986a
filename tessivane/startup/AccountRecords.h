#pragma once
// The replies of the sign-in and account requests. Their JSON members are the field names.

#include <string>

#include "engine/json/JsonRecord.h"

namespace tessivane::startup {

struct SignInReply {
  bool success = false;
  std::string message;
  // 1 chooses the home screen's codeScene.
  int routeCode = 0;
  // Non-zero chooses flagScene (when routeCode is not 1).
  int routeFlag = 0;
  // Empty or absent leaves the stored session value as it was.
  std::string sessionValue;
};
ENGINE_JSON_RECORD(SignInReply, success, message, routeCode, routeFlag, sessionValue)

// The new-password form's three requests.
struct AccountFormReply {
  bool success = false;
  std::string message;
};
ENGINE_JSON_RECORD(AccountFormReply, success, message)

// The registration form's five requests; `available` is read by the name and address checks only.
struct AccountDetailsReply {
  bool success = false;
  bool available = false;
  std::string message;
};
ENGINE_JSON_RECORD(AccountDetailsReply, success, available, message)

}  // namespace tessivane::startup
