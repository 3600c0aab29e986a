/*
 * Answers sign-in, name and address checks, registration and password reset for the loopback
 * server. The handlers keep users, codes, verified addresses, mails, sessions and players in the
 * shared JSON documents, while failure counts and code limits live in one Guards object per
 * installation. Registration goes in order: a code is sent, verifying it marks the address as
 * verified, and registering needs that mark and removes it. A reset sends a code, may check it
 * without using it up, and consumes it when the new password is stored. Users are keyed by
 * lower-cased name, codes by purpose and lower-cased address.
 */
#include "sandbox/account/AccountEndpoints.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/json/JsonUtility.h"
#include "engine/platform/TextTools.h"
#include "sandbox/GameServer.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/startup/AccountProtocol.h"
#include "tessivane/startup/AccountRecords.h"
#include "tessivane/startup/AccountRules.h"

namespace sandbox {

namespace protocol = tessivane::startup::protocol;
using nlohmann::json;
using tessivane::startup::AccountDetailsReply;
using tessivane::startup::AccountFormReply;
using tessivane::startup::SignInReply;

namespace {

constexpr const char* kWrongSignIn = "The name or the password is wrong.";
constexpr const char* kCodeRefused = "That code is not right, or it has expired. Ask for a new one.";
constexpr const char* kSpacedPassword = "A password cannot start or end with a space.";
// Also the count assumed for a stored user without an "iterations" value, so changing it makes the
// hashes of such records stop matching.
constexpr int kDefaultIterations = 60000;
// Must equal the number of characters in kCodeAlphabet: 24 letters and 8 digits.
constexpr int kCodeAlphabetSize = 32;
// No 0/O or 1/I: the code is read from a mail and typed.
constexpr char kCodeAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

// Refusals go out with status 200 as well; only the record's fields tell them from a success.
template <class Record>
Reply Send(const Record& record) {
  return Reply::Text(engine::JsonUtility::ToJson(record), "application/json");
}
Reply Form(bool success, std::string message) { return Send(AccountFormReply{success, std::move(message)}); }
// The two flags are independent: a check of a taken name succeeds but reports it as not available.
Reply Details(bool success, bool available, std::string message) {
  return Send(AccountDetailsReply{success, available, std::move(message)});
}

// Writes two digits per byte, high half first, so 0x0f becomes "0f" and the length is always twice
// the size.
std::string Hex(const unsigned char* bytes, std::size_t size) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

// The argument counts bytes, not characters: 16 gives 32 hex digits. It throws when the generator
// fails, so no predictable salt or session is handed out.
std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  if (RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1) throw std::runtime_error("no random bytes");
  return Hex(buffer.data(), bytes);
}

std::string RandomCode() {
  unsigned char bytes[tessivane::startup::kCodeLength];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes");
  std::string code;
  // 256 is a multiple of 32, so each letter comes from exactly 8 byte values and none is favoured.
  // Byte 70, for example, gives 70 % 32 = 6, the letter G.
  for (unsigned char b : bytes) code += kCodeAlphabet[b % kCodeAlphabetSize];
  return code;
}

// A missing field and an empty one look the same to the handlers, which leave it to the later
// checks to refuse them.
std::string FieldText(const Request& request, std::string_view name) {
  const std::string* value = request.Field(name);
  return value ? *value : std::string();
}

// Creates the document from the fallback on first use. The map keeps its elements in place when
// others are added, so a handler may hold one document's reference while it fetches another.
json& DocumentOf(Documents& documents, const char* name, json fallback) {
  auto found = documents.find(name);
  if (found == documents.end()) found = documents.emplace(name, std::move(fallback)).first;
  return found->second;
}

// A value of another type, such as the string "600", counts as not set and gives the fallback.
int Setting(Documents& documents, const char* name, int fallback) {
  const json& settings = DocumentOf(documents, kAccountSettings, json::object());
  auto value = settings.find(name);
  return value != settings.end() && value->is_number_integer() ? value->get<int>() : fallback;
}

// Failures per key (an account name, a peer address): a few are free, then each one makes the key
// wait, twice as long as the failure before, up to a cap.
class FailureThrottle {
 public:
  FailureThrottle(int freeFailures, double firstWait, double longestWait, double forgetAfter)
      : free_(freeFailures), firstWait_(firstWait), longestWait_(longestWait), forgetAfter_(forgetAfter) {}

  // Seconds until the key may try again; 0 when it may now.
  double WaitLeft(const std::string& key, double now) {
    auto entry = entries_.find(key);
    if (entry == entries_.end()) return 0;
    // Both conditions are needed: without the first, a wait longer than forgetAfter_ would end
    // early. Once forgotten, the key has all its free failures again.
    if (now >= entry->second.until && now - entry->second.last >= forgetAfter_) {
      entries_.erase(entry);
      return 0;
    }
    // A key still within its free failures has until at 0, which would make the difference
    // negative.
    return std::max(0.0, entry->second.until - now);
  }
  void Failed(const std::string& key, double now) {
    Entry& entry = entries_[key];
    ++entry.failures;
    entry.last = now;
    // With free_ at 3, a first wait of 2 and a cap of 10, failures one and two cost nothing, the
    // third waits 2 seconds, the fourth 4, the fifth 8 and the sixth 10. Limiting the exponent to
    // 30 keeps the power bounded however many failures pile up.
    if (entry.failures >= free_) {
      const double wait = firstWait_ * std::pow(2.0, std::min(entry.failures - free_, 30));
      entry.until = now + std::min(wait, longestWait_);
    }
  }
  void Succeeded(const std::string& key) { entries_.erase(key); }

 private:
  // Both times are in seconds of the clock the caller passes in: last decides when the entry is
  // forgotten, until when the key may try again.
  struct Entry {
    int failures = 0;
    double last = 0;
    double until = 0;
  };
  int free_;
  double firstWait_;
  double longestWait_;
  double forgetAfter_;
  std::map<std::string, Entry> entries_;
};

// At most `count` events per key within any `window` seconds.
class WindowLimit {
 public:
  WindowLimit(int count, double window) : count_(count), window_(window) {}
  // Records the event and returns 0, or returns the seconds until one is allowed again.
  double Take(const std::string& key, double now) {
    // Times are appended as they happen, so with a clock that never goes back the oldest is at the
    // front and expired ones can be dropped from there.
    std::deque<double>& times = events_[key];
    while (!times.empty() && now - times.front() >= window_) times.pop_front();
    // A refused event is not recorded, so asking again does not lengthen the wait. With a count of
    // 2, a window of 60 and events at 0 and 10, a call at 30 returns 0 + 60 - 30 = 30. The result
    // is above zero because events as old as the window were just removed; callers take any
    // positive value as a refusal.
    if (static_cast<int>(times.size()) >= count_) return times.front() + window_ - now;
    times.push_back(now);
    return 0;
  }

 private:
  int count_;
  double window_;
  std::map<std::string, std::deque<double>> events_;
};

// The server's guessing limits; handlers run one at a time, so they need no lock of their own.
struct Guards {
  // Every time given to the limits and the code expiry comes from this clock, so they can be
  // compared with each other.
  AccountClock clock;
  // Keyed by the lower-cased name as typed, whether or not such a user exists.
  FailureThrottle accounts{kFreeSignInFailuresPerAccount, kFirstSignInWaitSeconds, kLongestSignInWaitSeconds,
                           kSignInFailuresForgottenSeconds};
  // Keyed by the peer's IP address, so one peer that tries many names is slowed too.
  FailureThrottle addresses{kFreeSignInFailuresPerAddress, kFirstSignInWaitSeconds, kLongestSignInWaitSeconds,
                            kSignInFailuresForgottenSeconds};
  // One allowance per lower-cased mail address, shared by registration and reset codes.
  WindowLimit codes{kCodesPerAddress, kCodeWindowSeconds};
};

// Rounds up so that the wait is really over when the text says so: 0.2 gives "1 second", 1.2 gives
// "2 seconds".
std::string WaitText(const char* what, double seconds) {
  const long long whole = static_cast<long long>(std::ceil(seconds));
  return std::string(what) + " Try again in " + std::to_string(whole) + (whole == 1 ? " second." : " seconds.");
}

// The user whose address this is, or null.
json* UserByAddress(Documents& documents, const std::string& address) {
  // Users are keyed by name, so an address needs a scan of all of them. The pointer leads into the
  // document: changes through it are kept, and it is good only while that user stays there.
  json& users = DocumentOf(documents, kAccountUsers, json::object());
  const std::string wanted = engine::AsciiLower(address);
  for (auto& [key, user] : users.items())
    if (user.is_object() && engine::AsciiLower(user.value("address", "")) == wanted) return &user;
  return nullptr;
}

// Hashes with the salt and iteration count stored in the record, so passwords stored under another
// "iterations" setting still match.
bool PasswordMatches(const json& user, const std::string& password) {
  const std::string expected = user.value("hash", "");
  const std::string actual = HashPassword(password, user.value("salt", ""),
                                          user.value("iterations", kDefaultIterations));
  // CRYPTO_memcmp needs equal lengths, so the sizes are compared first. An empty stored hash can
  // never match, as a computed one has 64 digits.
  return expected.size() == actual.size() && CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
}

// The iteration count is saved beside the hash, so a changed setting affects only passwords stored
// later. The salt must be set before the last line, which reads it back.
void StorePassword(Documents& documents, json& user, const std::string& password) {
  const int iterations = Setting(documents, "iterations", kDefaultIterations);
  user["salt"] = RandomHex(16);
  user["iterations"] = iterations;
  user["hash"] = HashPassword(password, user["salt"].get<std::string>(), iterations);
}

// Sends a fresh code to the outbox; the older code for the same purpose and address stops counting.
void MailCode(Documents& documents, const std::string& address, const char* purpose, double now) {
  const std::string code = RandomCode();
  json& codes = DocumentOf(documents, kAccountCodes, json::object());
  // The assignment replaces the whole entry, so a new code also starts with a new expiry time and
  // a full set of tries.
  codes[std::string(purpose) + ":" + engine::AsciiLower(address)] = {{"code", code},
                                                                     {"expires",
                                                                      now + Setting(documents, "codeSeconds", 600)},
                                                                     {"tries", Setting(documents, "codeTries", 5)}};
  // The outbox keeps the address as it was typed, while the key above is lower-cased.
  DocumentOf(documents, kAccountOutbox, json::array())
      .push_back({{"address", address}, {"code", code}, {"purpose", purpose}});
}

// Whether the code is the live one for the address; a wrong code uses up one try, and a code with no
// tries left or past its time is gone. `consume` removes a right code.
bool CheckCode(Documents& documents, const std::string& address, const char* purpose, const std::string& code,
               bool consume, double now) {
  json& codes = DocumentOf(documents, kAccountCodes, json::object());
  const std::string key = std::string(purpose) + ":" + engine::AsciiLower(address);
  auto entry = codes.find(key);
  if (entry == codes.end()) return false;
  // Tested before the code itself, so a right code that comes late is refused as well. At exactly
  // the expiry time it still counts.
  if ((*entry)["expires"].get<double>() < now) {
    codes.erase(key);
    return false;
  }
  const std::string expected = (*entry)["code"].get<std::string>();
  const bool right = expected.size() == code.size() &&
                     CRYPTO_memcmp(expected.data(), code.data(), code.size()) == 0;
  // A right code costs no try, so with consume false it can be checked again until it expires.
  if (right) {
    if (consume) codes.erase(key);
    return true;
  }
  // With 5 tries, four wrong codes leave 1 and the fifth removes the entry; after that even the
  // right code is refused.
  const int tries = (*entry)["tries"].get<int>() - 1;
  if (tries <= 0)
    codes.erase(key);
  else
    (*entry)["tries"] = tries;
  return false;
}

// Users are keyed in lower case, so "Ana" and "ana" are the same name.
bool NameTaken(Documents& documents, const std::string& name) {
  return DocumentOf(documents, kAccountUsers, json::object()).contains(engine::AsciiLower(name));
}

bool ValidName(const std::string& name) {
  return tessivane::startup::CharacterCount(name) >= tessivane::startup::kNameMinimum &&
         tessivane::startup::MatchesNamePattern(name);
}

bool ValidRegistrationPassword(const std::string& password) {
  return tessivane::startup::CharacterCount(password) >= tessivane::startup::kRegistrationPasswordMinimum &&
         tessivane::startup::MeetsAllPasswordRules(password);
}

// Differs from the registration check only in the minimum length.
bool ValidResetPassword(const std::string& password) {
  return tessivane::startup::CharacterCount(password) >= tessivane::startup::kResetPasswordMinimum &&
         tessivane::startup::MeetsAllPasswordRules(password);
}

// A new player's data: the shipped player's as a template, under the new id and name.
void CreatePlayer(Documents& documents, int userId, const std::string& name) {
  json& players = DocumentOf(documents, kCorePlayers, json::object());
  // Works on a copy, so the template player stays unchanged. Without a template the new player has
  // just the three fields set below.
  json player = players.contains(std::to_string(kFixturePlayerId)) ? players[std::to_string(kFixturePlayerId)]
                                                                   : json::object();
  player["userId"] = userId;
  player["displayName"] = name;
  player["level"] = 1;
  players[std::to_string(userId)] = std::move(player);
}

int NextUserId(Documents& documents) {
  // Starting from the shipped player's id keeps new ids above it even when there are no users. If
  // that id were 1 and the users had 4 and 9, the result would be 10.
  int highest = kFixturePlayerId;
  for (const auto& [key, user] : DocumentOf(documents, kAccountUsers, json::object()).items())
    if (user.is_object()) highest = std::max(highest, user.value("userId", 0));
  return highest + 1;
}

// Only builds the path of an account endpoint; registering it is the work of the server's member
// of the same name.
std::string Route(std::string_view suffix) { return std::string(protocol::kAccountPath) + std::string(suffix); }

}  // namespace

// Compares the id's JSON text: the number 7 matches "7", while an id stored as a string would
// carry its quotes and not match.
json* AccountOfUser(Documents& documents, const std::string& userId) {
  json& users = DocumentOf(documents, kAccountUsers, json::object());
  for (auto& [key, user] : users.items())
    if (user.is_object() && user.contains("userId") && user["userId"].dump() == userId) return &user;
  return nullptr;
}

// Does not touch the failure counts; those belong to the sign-in handler.
bool AccountPasswordMatches(const json& account, const std::string& password) {
  return PasswordMatches(account, password);
}

// Checks no password rules and leaves open sessions alone; the reset handler takes care of both
// itself.
void StoreAccountPassword(Documents& documents, json& account, const std::string& password) {
  StorePassword(documents, account, password);
}

// PBKDF2 with HMAC-SHA256 and a 32-byte result, returned as 64 hex digits.
std::string HashPassword(const std::string& password, const std::string& saltHex, int iterations) {
  std::vector<unsigned char> salt;
  // Reads the salt two digits at a time: "0a1b" gives the bytes 10 and 27. An odd last digit is
  // ignored, and a pair that does not start with a hex digit makes stoi throw.
  for (std::size_t i = 0; i + 1 < saltHex.size(); i += 2)
    salt.push_back(static_cast<unsigned char>(std::stoi(saltHex.substr(i, 2), nullptr, 16)));
  unsigned char out[32];
  // The lower bound of 1 keeps a zero or negative count in a record from reaching OpenSSL.
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), std::max(iterations, 1), EVP_sha256(), sizeof out, out) != 1)
    throw std::runtime_error("password hashing failed");
  return Hex(out, sizeof out);
}

DemoAccount LoadDemoAccount() {
  std::ifstream file(DefaultFixturesFolder() / "account" / "demo" / "demo_account.json");
  const json value = json::parse(file, nullptr, /*allow_exceptions=*/false);
  // A missing file or broken JSON parses to a discarded value, which is not an object, so both
  // give an empty account.
  if (!value.is_object()) return {};
  return {value.value("name", ""), value.value("password", "")};
}

// Searches from the end because mails are appended, so the newest comes first. The address must be
// spelled exactly as in the request that asked for the code. As it calls the server's own member,
// it must not be used inside a handler.
std::string LatestCode(const Sandbox& server, const std::string& address, const std::string& purpose) {
  const std::optional<json> outbox = server.Document(kAccountOutbox);
  if (!outbox || !outbox->is_array()) return {};
  for (auto mail = outbox->rbegin(); mail != outbox->rend(); ++mail)
    if (mail->value("address", "") == address && mail->value("purpose", "") == purpose)
      return mail->value("code", "");
  return {};
}

// A steady clock is not moved by changes to the system time. Its seconds have no fixed starting
// date, so stored expiry times make sense only against the same clock.
AccountClock SteadyAccountClock() {
  return [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
}

void InstallAccountEndpoints(Sandbox& server, AccountClock clock) {
  server.LoadFixtures(DefaultFixturesFolder() / "account");
  // The handlers share ownership, so the guards live as long as the routes do, and each server has
  // limits of its own.
  auto guards = std::make_shared<Guards>();
  guards->clock = std::move(clock);

  server.Route("POST", Route(protocol::kSignInSuffix), [guards](const Request& request, Documents& documents) {
    const std::string name = FieldText(request, protocol::kNameField);
    const std::string password = FieldText(request, protocol::kPasswordField);
    const double now = guards->clock();
    const std::string account = engine::AsciiLower(name);
    const std::string peer = request.remoteAddress;
    // Checked before the password, so a waiting guess learns nothing, right or wrong.
    const double wait = std::max(guards->accounts.WaitLeft(account, now), guards->addresses.WaitLeft(peer, now));
    // The longer of the two waits decides. An attempt refused here is not counted as a failure, so
    // trying during the wait does not extend it.
    if (wait > 0) return Send(SignInReply{false, WaitText("Too many failed sign-ins.", wait), 0, 0, ""});
    json& users = DocumentOf(documents, kAccountUsers, json::object());
    auto user = users.find(account);
    // An unknown name costs the same hashing as a wrong password.
    static const json kNobody = {{"salt", "00"}, {"hash", ""}, {"iterations", kDefaultIterations}};
    const bool known = user != users.end() && user->is_object();
    // The hash comparison has to stand first: with known in front, an unknown name would skip the
    // hashing.
    const bool right = PasswordMatches(known ? *user : kNobody, password) && known;
    if (!right) {
      guards->accounts.Failed(account, now);
      guards->addresses.Failed(peer, now);
      return Send(SignInReply{false, kWrongSignIn, 0, 0, ""});
    }
    // Only the account's count is cleared. The peer's stays, so one good sign-in does not wipe out
    // its failures on other names.
    guards->accounts.Succeeded(account);
    const std::string session = "s-" + RandomHex(16);
    // Sessions map a token to a user id, which is how a password reset later finds the ones to
    // end.
    DocumentOf(documents, kCoreSessions, json::object())[session] = (*user)["userId"];
    return Send(SignInReply{true, "", user->value("routeCode", 0), user->value("routeFlag", 0), session});
  });

  server.Route("POST", Route(protocol::kCheckNameSuffix), [](const Request& request, Documents& documents) {
    const std::string name = FieldText(request, protocol::kNameField);
    // An unusable name is a failed check; a taken one is a check that succeeded with a negative
    // answer.
    if (!ValidName(name)) return Details(false, false, "That name cannot be used.");
    if (NameTaken(documents, name)) return Details(true, false, "That name is taken.");
    return Details(true, true, "");
  });

  server.Route("POST", Route(protocol::kCheckAddressSuffix), [](const Request& request, Documents& documents) {
    const std::string address = FieldText(request, protocol::kAddressField);
    if (!tessivane::startup::MatchesAddressPattern(address))
      return Details(false, false, "That is not an address.");
    if (UserByAddress(documents, address) != nullptr) return Details(true, false, "That address has an account.");
    return Details(true, true, "");
  });

  server.Route("POST", Route(protocol::kSendCodeSuffix), [guards](const Request& request, Documents& documents) {
    const std::string address = FieldText(request, protocol::kAddressField);
    if (!tessivane::startup::MatchesAddressPattern(address))
      return Details(false, false, "That is not an address.");
    if (UserByAddress(documents, address) != nullptr) return Details(false, false, "That address has an account.");
    const double now = guards->clock();
    // Comes after the address checks, so requests refused by them use up none of the allowance.
    if (const double wait = guards->codes.Take(engine::AsciiLower(address), now); wait > 0)
      return Details(false, false, WaitText("Too many codes were asked for this address.", wait));
    MailCode(documents, address, kRegisterPurpose, now);
    return Details(true, false, "A code is on its way.");
  });

  server.Route("POST", Route(protocol::kVerifyCodeSuffix), [guards](const Request& request, Documents& documents) {
    const std::string address = FieldText(request, protocol::kAddressField);
    const std::string code = FieldText(request, protocol::kRegistrationCodeField);
    // The code is used up here; from now on the verified mark stands for it.
    if (!CheckCode(documents, address, kRegisterPurpose, code, /*consume=*/true, guards->clock()))
      return Details(false, false, kCodeRefused);
    // The mark has no expiry time and stays until a registration uses it.
    DocumentOf(documents, kAccountVerified, json::object())[engine::AsciiLower(address)] = true;
    return Details(true, false, "Address verified.");
  });

  server.Route("POST", Route(protocol::kRegisterSuffix), [](const Request& request, Documents& documents) {
    const std::string name = FieldText(request, protocol::kNameField);
    const std::string address = FieldText(request, protocol::kAddressField);
    const std::string password = FieldText(request, protocol::kPasswordField);
    const std::string confirmation = FieldText(request, protocol::kConfirmationField);
    if (!ValidName(name)) return Details(false, false, "That name cannot be used.");
    if (NameTaken(documents, name)) return Details(false, false, "That name is taken.");
    json& verified = DocumentOf(documents, kAccountVerified, json::object());
    // The same lower-casing as when the mark was set, so a different spelling of the address still
    // finds it.
    if (!verified.contains(engine::AsciiLower(address)))
      return Details(false, false, "The address is not verified.");
    // Tested again, because an account may have taken the address since the code was sent.
    if (UserByAddress(documents, address) != nullptr) return Details(false, false, "That address has an account.");
    if (password != confirmation) return Details(false, false, "The passwords differ.");
    if (tessivane::startup::HasSurroundingSpace(password)) return Details(false, false, kSpacedPassword);
    if (!ValidRegistrationPassword(password)) return Details(false, false, "The password does not meet the rules.");
    // Handlers run one at a time, so no other registration can get the same id before this user is
    // stored.
    const int userId = NextUserId(documents);
    json user = {{"name", name}, {"userId", userId}, {"address", address}, {"routeCode", 0}, {"routeFlag", 0}};
    // Must run before the record is moved into the users document on the next line.
    StorePassword(documents, user, password);
    DocumentOf(documents, kAccountUsers, json::object())[engine::AsciiLower(name)] = std::move(user);
    // The mark is good for one account; another registration with this address would need a new
    // code.
    verified.erase(engine::AsciiLower(address));
    CreatePlayer(documents, userId, name);
    return Details(true, false, "Registered.");
  });

  server.Route("POST", std::string(protocol::kPasswordSendCodePath),
               [guards](const Request& request, Documents& documents) {
                 const std::string address = FieldText(request, protocol::kAddressField);
                 if (!tessivane::startup::MatchesAddressPattern(address))
                   return Form(false, "That is not an address.");
                 // Counted whether or not an account uses the address, so the limit tells nothing either.
                 const double now = guards->clock();
                 if (const double wait = guards->codes.Take(engine::AsciiLower(address), now); wait > 0)
                   return Form(false, WaitText("Too many codes were asked for this address.", wait));
                 // The same answer whether or not an account uses the address.
                 if (UserByAddress(documents, address) != nullptr)
                   MailCode(documents, address, kPasswordPurpose, now);
                 return Form(true, "If an account uses this address, a code is on its way.");
               });

  server.Route("POST", std::string(protocol::kPasswordVerifyCodePath),
               [guards](const Request& request, Documents& documents) {
                 const std::string address = FieldText(request, protocol::kAddressField);
                 const std::string code = FieldText(request, protocol::kCodeField);
                 // The code is kept because the reset request has to present it again. A wrong one
                 // still costs a try.
                 if (!CheckCode(documents, address, kPasswordPurpose, code, /*consume=*/false, guards->clock()))
                   return Form(false, kCodeRefused);
                 return Form(true, "The code is right. Choose a new password.");
               });

  server.Route("POST", std::string(protocol::kPasswordResetPath),
               [guards](const Request& request, Documents& documents) {
                 const std::string address = FieldText(request, protocol::kAddressField);
                 const std::string code = FieldText(request, protocol::kCodeField);
                 const std::string password = FieldText(request, protocol::kNewPasswordField);
                 // The password is checked before the code, so a password that breaks the rules
                 // neither consumes the code nor costs a try.
                 if (tessivane::startup::HasSurroundingSpace(password)) return Form(false, kSpacedPassword);
                 if (!ValidResetPassword(password)) return Form(false, "The password does not meet the rules.");
                 json* user = UserByAddress(documents, address);
                 // An unknown address gets the same answer as a wrong code.
                 if (user == nullptr ||
                     !CheckCode(documents, address, kPasswordPurpose, code, /*consume=*/true, guards->clock()))
                   return Form(false, kCodeRefused);
                 StorePassword(documents, *user, password);
                 // Sessions of the old password end with it.
                 json& sessions = DocumentOf(documents, kCoreSessions, json::object());
                 const json userId = (*user)["userId"];
                 // Erasing makes the iterator invalid, so the loop goes on from the one that erase
                 // returns.
                 for (auto it = sessions.begin(); it != sessions.end();)
                   it = *it == userId ? sessions.erase(it) : std::next(it);
                 return Form(true, "The password is changed. Sign in with it.");
               });
}

}  // namespace sandbox
