/*
 * Moves a balance between two players and keeps a history row for each side. Every route starts
 * from the session's user id; FindHolder then hides whether a player lives in the core document or
 * in the transfer document's own accounts, which use other member names. Recipient and Send share
 * CheckRecipient, so a recipient is judged alike when looked up and when paid. Send makes all its
 * checks first, then changes both balances and finally records both rows.
 */
#include "sandbox/panels/TransferEndpoints.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "sandbox/GameServer.h"
#include "sandbox/RouteHelpers.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/screens/panels/TransferProtocol.h"
#include "tessivane/screens/panels/TransferRecords.h"

namespace sandbox {

namespace protocol = tessivane::panels::protocol;
using nlohmann::json;
using routes::IntField;
using routes::IntMember;
using routes::Key;
using routes::RecordReply;
using routes::Refusal;
using routes::SessionExpired;
using routes::UserId;

namespace {

// Where a player's name and transferable balance are kept.
struct Holder {
  // Borrowed pointer into one of the documents; it must not outlive that entry. The two member
  // names say which keys to read there.
  json* record = nullptr;
  const char* nameMember = nullptr;
  const char* balanceMember = nullptr;
  std::string name() const {
    auto found = record->find(nameMember);
    return found != record->end() && found->is_string() ? found->get<std::string>() : std::string();
  }
  int32_t balance() const { return IntMember(*record, balanceMember); }
};

// The core players come first, so an id present in both documents uses the core record and its
// statC balance.
std::optional<Holder> FindHolder(Documents& documents, int32_t user) {
  auto players = documents.find(kCorePlayers);
  if (players != documents.end() && players->second.is_object()) {
    auto player = players->second.find(Key(user));
    if (player != players->second.end() && player->is_object()) return Holder{&*player, "displayName", "statC"};
  }
  auto transfer = documents.find(kTransferDocument);
  if (transfer != documents.end() && transfer->second.is_object() && transfer->second.contains("accounts")) {
    json& accounts = transfer->second["accounts"];
    auto account = accounts.find(Key(user));
    if (account != accounts.end() && account->is_object()) return Holder{&*account, "name", "balance"};
  }
  return std::nullopt;
}

std::string Now() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  // strftime returns the length it wrote without the terminator, and the string takes exactly that
  // many characters. The format yields 19 characters in UTC, well within the buffer.
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts));
}

// Writes one side of a transfer into the owner's history. The sign of the amount carries the
// direction: negative for sent, positive for received.
void Record(Documents& documents, int32_t owner, int32_t other, const std::string& otherName, int32_t amount) {
  json& document = documents[kTransferDocument];
  // Each level is turned into the right type before the next is entered, so the first transfer
  // builds the whole path from document to rows.
  if (!document.is_object()) document = json::object();
  json& history = document["history"];
  if (!history.is_object()) history = json::object();
  json& rows = history[Key(owner)];
  if (!rows.is_array()) rows = json::array();
  // Inserted at the front, so History, which keeps the stored order, lists the newest transfer
  // first.
  rows.insert(rows.begin(),
              json{{"playerId", other}, {"playerName", otherName}, {"amount", amount}, {"date", Now()}});
}

Reply Open(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  const std::optional<Holder> sender = FindHolder(documents, *user);
  if (!sender) return Refusal(protocol::kTransferUnknownPlayerCode);
  tessivane::panels::TransferOpenReply reply;
  reply.success = true;
  reply.balance = sender->balance();
  return RecordReply(reply);
}

Reply History(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  tessivane::panels::TransferHistoryReply reply;
  reply.success = true;
  auto document = documents.find(kTransferDocument);
  if (document != documents.end() && document->second.is_object()) {
    // This route does not look up a holder as Open does: a user without stored rows gets a
    // successful reply with an empty list.
    const json history = document->second.value("history", json::object());
    const json rows = history.is_object() ? history.value(Key(*user), json::array()) : json::array();
    for (const json& row : rows) {
      if (!row.is_object()) continue;
      tessivane::panels::TransferHistoryRow entry;
      entry.playerId = IntMember(row, "playerId");
      entry.playerName = row.value("playerName", std::string());
      entry.amount = IntMember(row, "amount");
      entry.date = row.value("date", std::string());
      reply.rows.push_back(std::move(entry));
    }
  }
  return RecordReply(reply);
}

// The named recipient, or the refusal: unknown, not a number, or the sender themself.
std::optional<Reply> CheckRecipient(const Request& request, Documents& documents, int32_t sender,
                                    int32_t& recipient, std::optional<Holder>& holder) {
  const std::optional<int32_t> id = IntField(request, protocol::kTransferRecipientField);
  if (!id) return Refusal(protocol::kTransferUnknownPlayerCode);
  // Send relies on this check. With one record on both sides, a player with 100 sending 30 would
  // first be set to 70 and then to 130, because the received total is worked out before either
  // write.
  if (*id == sender) return Refusal(protocol::kRecipientSelfCode);
  holder = FindHolder(documents, *id);
  if (!holder) return Refusal(protocol::kTransferUnknownPlayerCode);
  // Both output arguments are set together only on success, so callers read them only when no
  // refusal came back.
  recipient = *id;
  return std::nullopt;
}

Reply Recipient(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  int32_t recipient = 0;
  std::optional<Holder> holder;
  if (std::optional<Reply> refusal = CheckRecipient(request, documents, *user, recipient, holder)) return *refusal;
  tessivane::panels::RecipientReply reply;
  reply.success = true;
  reply.recipientId = recipient;
  reply.recipientName = holder->name();
  return RecordReply(reply);
}

Reply Send(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  std::optional<Holder> sender = FindHolder(documents, *user);
  if (!sender) return Refusal(protocol::kTransferUnknownPlayerCode);
  int32_t recipientId = 0;
  std::optional<Holder> recipient;
  if (std::optional<Reply> refusal = CheckRecipient(request, documents, *user, recipientId, recipient))
    return *refusal;
  const std::optional<int32_t> amount = IntField(request, protocol::kTransferAmountField);
  // A missing or unreadable amount gets the same code as one below the minimum.
  if (!amount || *amount < protocol::kTransferMinimum) return Refusal(protocol::kTransferMinimumCode);
  if (*amount > sender->balance()) return Refusal(protocol::kTransferBalanceCode);
  // Added in 64 bits so the limit can be tested without overflow: 2147483600 plus 100 gives
  // 2147483700, above the 32-bit maximum of 2147483647, and is refused before the sender is
  // charged.
  const int64_t received = int64_t{recipient->balance()} + *amount;
  if (received > std::numeric_limits<int32_t>::max()) return Refusal("The recipient cannot hold this amount.");

  // Nothing is refused from here on, so both balances and both histories change together. With
  // balances of 200 and 50, sending 30 leaves 170 and 80, and the rows hold -30 for the sender and
  // 30 for the recipient.
  const std::string senderName = sender->name();
  const std::string recipientName = recipient->name();
  (*sender->record)[sender->balanceMember] = sender->balance() - *amount;
  (*recipient->record)[recipient->balanceMember] = received;
  Record(documents, *user, recipientId, recipientName, -*amount);
  Record(documents, recipientId, *user, senderName, *amount);
  tessivane::panels::TransferReply reply;
  reply.success = true;
  return RecordReply(reply);
}

}  // namespace

void InstallTransferEndpoints(Sandbox& server) {
  server.LoadFixtures(DefaultFixturesFolder() / "panels");
  server.Route("POST", std::string(protocol::kTransferOpenPath), Open);
  server.Route("POST", std::string(protocol::kTransferHistoryPath), History);
  server.Route("POST", std::string(protocol::kTransferRecipientPath), Recipient);
  server.Route("POST", std::string(protocol::kTransferSendPath), Send);
}

}  // namespace sandbox
