#include "sandbox/account/AccountEndpoints.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "engine/json/JsonUtility.h"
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
constexpr int kDefaultIterations = 60000;
constexpr int kCodeAlphabetSize = 32;
// No 0/O or 1/I: the code is read from a mail and typed.
constexpr char kCodeAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

template <class Record>
Reply Send(const Record& record) {
  return Reply::Text(engine::JsonUtility::ToJson(record), "application/json");
}
Reply Form(bool success, std::string message) { return Send(AccountFormReply{success, std::move(message)}); }
Reply Details(bool success, bool available, std::string message) {
  return Send(AccountDetailsReply{success, available, std::move(message)});
}

std::string Hex(const unsigned char* bytes, std::size_t size) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  if (RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1) throw std::runtime_error("no random bytes");
  return Hex(buffer.data(), bytes);
}

std::string RandomCode() {
  unsigned char bytes[tessivane::startup::kCodeLength];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes");
  std::string code;
  for (unsigned char b : bytes) code += kCodeAlphabet[b % kCodeAlphabetSize];
  return code;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string FieldText(const Request& request, std::string_view name) {
  const std::string* value = request.Field(name);
  return value ? *value : std::string();
}

json& DocumentOf(Documents& documents, const char* name, json fallback) {
  auto found = documents.find(name);
  if (found == documents.end()) found = documents.emplace(name, std::move(fallback)).first;
  return found->second;
}

int Setting(Documents& documents, const char* name, int fallback) {
  const json& settings = DocumentOf(documents, kAccountSettings, json::object());
  auto value = settings.find(name);
  return value != settings.end() && value->is_number_integer() ? value->get<int>() : fallback;
}

long long NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The user whose address this is, or null.
json* UserByAddress(Documents& documents, const std::string& address) {
  json& users = DocumentOf(documents, kAccountUsers, json::object());
  const std::string wanted = Lower(address);
  for (auto& [key, user] : users.items())
    if (user.is_object() && Lower(user.value("address", "")) == wanted) return &user;
  return nullptr;
}

bool PasswordMatches(const json& user, const std::string& password) {
  const std::string expected = user.value("hash", "");
  const std::string actual = HashPassword(password, user.value("salt", ""),
                                          user.value("iterations", kDefaultIterations));
  return expected.size() == actual.size() && CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
}

void StorePassword(Documents& documents, json& user, const std::string& password) {
  const int iterations = Setting(documents, "iterations", kDefaultIterations);
  user["salt"] = RandomHex(16);
  user["iterations"] = iterations;
  user["hash"] = HashPassword(password, user["salt"].get<std::string>(), iterations);
}

// Sends a fresh code to the outbox; the older code for the same purpose and address stops counting.
void MailCode(Documents& documents, const std::string& address, const char* purpose) {
  const std::string code = RandomCode();
  json& codes = DocumentOf(documents, kAccountCodes, json::object());
  codes[std::string(purpose) + ":" + Lower(address)] = {{"code", code},
                                                        {"expires",
                                                         NowSeconds() + Setting(documents, "codeSeconds", 600)},
                                                        {"tries", Setting(documents, "codeTries", 5)}};
  DocumentOf(documents, kAccountOutbox, json::array())
      .push_back({{"address", address}, {"code", code}, {"purpose", purpose}});
}

// Whether the code is the live one for the address; a wrong code uses up one try, and a code with no
// tries left or past its time is gone. `consume` removes a right code.
bool CheckCode(Documents& documents, const std::string& address, const char* purpose, const std::string& code,
               bool consume) {
  json& codes = DocumentOf(documents, kAccountCodes, json::object());
  const std::string key = std::string(purpose) + ":" + Lower(address);
  auto entry = codes.find(key);
  if (entry == codes.end()) return false;
  if ((*entry)["expires"].get<long long>() < NowSeconds()) {
    codes.erase(key);
    return false;
  }
  const std::string expected = (*entry)["code"].get<std::string>();
  const bool right = expected.size() == code.size() &&
                     CRYPTO_memcmp(expected.data(), code.data(), code.size()) == 0;
  if (right) {
    if (consume) codes.erase(key);
    return true;
  }
  const int tries = (*entry)["tries"].get<int>() - 1;
  if (tries <= 0)
    codes.erase(key);
  else
    (*entry)["tries"] = tries;
  return false;
}

bool NameTaken(Documents& documents, const std::string& name) {
  return DocumentOf(documents, kAccountUsers, json::object()).contains(Lower(name));
}

bool ValidName(const std::string& name) {
  return tessivane::startup::CharacterCount(name) >= tessivane::startup::kNameMinimum &&
         tessivane::startup::MatchesNamePattern(name);
}

bool ValidRegistrationPassword(const std::string& password) {
  return tessivane::startup::CharacterCount(password) >= tessivane::startup::kRegistrationPasswordMinimum &&
         tessivane::startup::MeetsAllPasswordRules(password);
}

// A new player's data: the shipped player's as a template, under the new id and name.
void CreatePlayer(Documents& documents, int userId, const std::string& name) {
  json& players = DocumentOf(documents, kCorePlayers, json::object());
  json player = players.contains(std::to_string(kFixturePlayerId)) ? players[std::to_string(kFixturePlayerId)]
                                                                   : json::object();
  player["userId"] = userId;
  player["displayName"] = name;
  player["level"] = 1;
  players[std::to_string(userId)] = std::move(player);
}

int NextUserId(Documents& documents) {
  int highest = kFixturePlayerId;
  for (const auto& [key, user] : DocumentOf(documents, kAccountUsers, json::object()).items())
    if (user.is_object()) highest = std::max(highest, user.value("userId", 0));
  return highest + 1;
}

std::string Route(std::string_view suffix) { return std::string(protocol::kAccountPath) + std::string(suffix); }

}  // namespace

json* AccountOfUser(Documents& documents, const std::string& userId) {
  json& users = DocumentOf(documents, kAccountUsers, json::object());
  for (auto& [key, user] : users.items())
    if (user.is_object() && user.contains("userId") && user["userId"].dump() == userId) return &user;
  return nullptr;
}

bool AccountPasswordMatches(const json& account, const std::string& password) {
  return PasswordMatches(account, password);
}

void StoreAccountPassword(Documents& documents, json& account, const std::string& password) {
  StorePassword(documents, account, password);
}

std::string HashPassword(const std::string& password, const std::string& saltHex, int iterations) {
  std::vector<unsigned char> salt;
  for (std::size_t i = 0; i + 1 < saltHex.size(); i += 2)
    salt.push_back(static_cast<unsigned char>(std::stoi(saltHex.substr(i, 2), nullptr, 16)));
  unsigned char out[32];
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), std::max(iterations, 1), EVP_sha256(), sizeof out, out) != 1)
    throw std::runtime_error("password hashing failed");
  return Hex(out, sizeof out);
}

DemoAccount LoadDemoAccount() {
  std::ifstream file(DefaultFixturesFolder() / "account" / "demo" / "demo_account.json");
  const json value = json::parse(file, nullptr, /*allow_exceptions=*/false);
  if (!value.is_object()) return {};
  return {value.value("name", ""), value.value("password", "")};
}

std::string LatestCode(const Sandbox& server, const std::string& address, const std::string& purpose) {
  const std::optional<json> outbox = server.Document(kAccountOutbox);
  if (!outbox || !outbox->is_array()) return {};
  for (auto mail = outbox->rbegin(); mail != outbox->rend(); ++mail)
    if (mail->value("address", "") == address && mail->value("purpose", "") == purpose)
      return mail->value("code", "");
  return {};
}

void InstallAccountEndpoints(Sandbox& server) {
  server.LoadFixtures(DefaultFixturesFolder() / "account");

  server.Route("POST", Route(protocol::kSignInSuffix), [](const Request& request, Documents& documents) {
    const std::string name = FieldText(request, protocol::kNameField);
    const std::string password = FieldText(request, protocol::kPasswordField);
    json& users = DocumentOf(documents, kAccountUsers, json::object());
    auto user = users.find(Lower(name));
    // An unknown name costs the same hashing as a wrong password.
    static const json kNobody = {{"salt", "00"}, {"hash", ""}, {"iterations", kDefaultIterations}};
    const bool known = user != users.end() && user->is_object();
    const bool right = PasswordMatches(known ? *user : kNobody, password) && known;
    if (!right) return Send(SignInReply{false, kWrongSignIn, 0, 0, ""});
    const std::string session = "s-" + RandomHex(16);
    DocumentOf(documents, kCoreSessions, json::object())[session] = (*user)["userId"];
    return Send(SignInReply{true, "", user->value("routeCode", 0), user->value("routeFlag", 0), session});
  });

  server.Route("POST", Route(protocol::kCheckNameSuffix), [](const Request& request, Documents& documents) {
    const std::string name = FieldText(request, protocol::kNameField);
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

  server.Route("POST", Route(protocol::kSendCodeSuffix), [](const Request& request, Documents& documents) {
    const std::string address = FieldText(request, protocol::kAddressField);
    if (!tessivane::startup::MatchesAddressPattern(address))
      return Details(false, false, "That is not an address.");
    if (UserByAddress(documents, address) != nullptr) return Details(false, false, "That address has an account.");
    MailCode(documents, address, kRegisterPurpose);
    return Details(true, false, "A code is on its way.");
  });

  server.Route("POST", Route(protocol::kVerifyCodeSuffix), [](const Request& request, Documents& documents) {
    const std::string address = FieldText(request, protocol::kAddressField);
    const std::string code = FieldText(request, protocol::kRegistrationCodeField);
    if (!CheckCode(documents, address, kRegisterPurpose, code, /*consume=*/true))
      return Details(false, false, kCodeRefused);
    DocumentOf(documents, kAccountVerified, json::object())[Lower(address)] = true;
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
    if (!verified.contains(Lower(address))) return Details(false, false, "The address is not verified.");
    if (UserByAddress(documents, address) != nullptr) return Details(false, false, "That address has an account.");
    if (password != confirmation) return Details(false, false, "The passwords differ.");
    if (!ValidRegistrationPassword(password)) return Details(false, false, "The password does not meet the rules.");
    const int userId = NextUserId(documents);
    json user = {{"name", name}, {"userId", userId}, {"address", address}, {"routeCode", 0}, {"routeFlag", 0}};
    StorePassword(documents, user, password);
    DocumentOf(documents, kAccountUsers, json::object())[Lower(name)] = std::move(user);
    verified.erase(Lower(address));
    CreatePlayer(documents, userId, name);
    return Details(true, false, "Registered.");
  });

  server.Route("POST", std::string(protocol::kPasswordSendCodePath),
               [](const Request& request, Documents& documents) {
                 const std::string address = FieldText(request, protocol::kAddressField);
                 if (!tessivane::startup::MatchesAddressPattern(address))
                   return Form(false, "That is not an address.");
                 // The same answer whether or not an account uses the address.
                 if (UserByAddress(documents, address) != nullptr) MailCode(documents, address, kPasswordPurpose);
                 return Form(true, "If an account uses this address, a code is on its way.");
               });

  server.Route("POST", std::string(protocol::kPasswordVerifyCodePath),
               [](const Request& request, Documents& documents) {
                 const std::string address = FieldText(request, protocol::kAddressField);
                 const std::string code = FieldText(request, protocol::kCodeField);
                 if (!CheckCode(documents, address, kPasswordPurpose, code, /*consume=*/false))
                   return Form(false, kCodeRefused);
                 return Form(true, "The code is right. Choose a new password.");
               });

  server.Route("POST", std::string(protocol::kPasswordResetPath), [](const Request& request, Documents& documents) {
    const std::string address = FieldText(request, protocol::kAddressField);
    const std::string code = FieldText(request, protocol::kCodeField);
    const std::string password = FieldText(request, protocol::kNewPasswordField);
    if (tessivane::startup::CharacterCount(password) < tessivane::startup::kResetPasswordMinimum ||
        !tessivane::startup::MeetsAllPasswordRules(password))
      return Form(false, "The password does not meet the rules.");
    json* user = UserByAddress(documents, address);
    if (user == nullptr || !CheckCode(documents, address, kPasswordPurpose, code, /*consume=*/true))
      return Form(false, kCodeRefused);
    StorePassword(documents, *user, password);
    // Sessions of the old password end with it.
    json& sessions = DocumentOf(documents, kCoreSessions, json::object());
    const json userId = (*user)["userId"];
    for (auto it = sessions.begin(); it != sessions.end();) it = *it == userId ? sessions.erase(it) : std::next(it);
    return Form(true, "The password is changed. Sign in with it.");
  });
}

}  // namespace sandbox
