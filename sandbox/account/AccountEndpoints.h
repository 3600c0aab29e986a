#pragma once
// Real accounts on the sandbox: sign-in, registration with name and address checks and an emailed
// code, and a password reset, over the documents of sandbox/fixtures/account:
//   account_users     {"<lower-case name>": {name, userId, address, salt, hash, iterations,
//                      routeCode, routeFlag}}; passwords only as salted PBKDF2-SHA256 hashes
//   account_settings  {codeSeconds, codeTries, iterations}: how long a code lives, how many wrong
//                      tries it allows, the hash cost of new passwords
//   account_outbox    [{address, code, purpose}]: the "mail" the server sent; tests read it
// A sign-in issues a fresh random session value into core_sessions. Unknown names and wrong
// passwords get the same reply and cost the same hashing.
//
// Guessing is bounded as a real server bounds it: after some failed sign-ins for one account name,
// or from one peer address, further tries wait a time that doubles with each failure (the right
// password is refused too while they wait), and each contact address gets only so many codes in a
// window. Refusals are ordinary replies with `success` false and a message saying how long to wait.
// The limits run on an injected clock, so tests move time without sleeping.

#include <functional>
#include <string>

#include "sandbox/Sandbox.h"

namespace sandbox {

inline constexpr const char* kAccountUsers = "account_users";
inline constexpr const char* kAccountSettings = "account_settings";
inline constexpr const char* kAccountOutbox = "account_outbox";
// Codes in flight and addresses proven for a registration: server state, not fixtures.
inline constexpr const char* kAccountCodes = "account_codes";
inline constexpr const char* kAccountVerified = "account_verified";
// The purposes of a code in the outbox.
inline constexpr const char* kRegisterPurpose = "register";
inline constexpr const char* kPasswordPurpose = "password";

// Monotonic seconds.
using AccountClock = std::function<double()>;
// The steady clock of the machine.
AccountClock SteadyAccountClock();

// Failed sign-ins allowed before the waits begin, per account name and per peer address (many
// players may share one), the first wait, which doubles with each further failure, its cap, and
// how long after the last failure the count is forgotten. A sign-in that succeeds clears the
// account's count, not the address's.
inline constexpr int kFreeSignInFailuresPerAccount = 5;
inline constexpr int kFreeSignInFailuresPerAddress = 20;
inline constexpr double kFirstSignInWaitSeconds = 30;
inline constexpr double kLongestSignInWaitSeconds = 15 * 60;
inline constexpr double kSignInFailuresForgottenSeconds = 60 * 60;
// Codes mailed to one contact address (registration and new password together) within the window.
inline constexpr int kCodesPerAddress = 3;
inline constexpr double kCodeWindowSeconds = 15 * 60;

void InstallAccountEndpoints(Sandbox& server, AccountClock clock = SteadyAccountClock());

// The fixture player's own sign-in, for the player's default run against the embedded sandbox
// (sandbox/fixtures/account/demo_account.json). Empty texts when the file cannot be read.
struct DemoAccount {
  std::string name;
  std::string password;
};
DemoAccount LoadDemoAccount();

// The newest code the outbox holds for the address and purpose; empty when none.
std::string LatestCode(const Sandbox& server, const std::string& address, const std::string& purpose);

// The account of a user id, or null.
nlohmann::json* AccountOfUser(Documents& documents, const std::string& userId);
// Whether the password hashes to the account's stored hash (same cost for a wrong one).
bool AccountPasswordMatches(const nlohmann::json& account, const std::string& password);
// Stores a fresh salted hash of the password on the account.
void StoreAccountPassword(Documents& documents, nlohmann::json& account, const std::string& password);

// A salted PBKDF2-SHA256 hash of the password, as the users document stores it (lower-case hex).
std::string HashPassword(const std::string& password, const std::string& saltHex, int iterations);

}  // namespace sandbox
