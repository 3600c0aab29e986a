/*
 * Pages through a player's mails and lets the player read, claim or delete one. The routes that
 * name a mail start with FindTarget, which takes the player from the session and fills a
 * MailTarget with a copy of the mails and the index of the chosen one. The handler changes that
 * copy, and nothing in the mailbox is saved until StoreMails writes the list back. Claim works on
 * a copy of the player's record in the same way, so a refusal halfway leaves both documents as
 * they were.
 */
#include "sandbox/panels/MailEndpoints.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonError.h"
#include "engine/json/JsonUtility.h"
#include "sandbox/GameServer.h"
#include "sandbox/RouteHelpers.h"
#include "sandbox/core/CoreEndpoints.h"
#include "sandbox/panels/TransferEndpoints.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/panels/MailProtocol.h"
#include "tessivane/screens/panels/MailRecords.h"

namespace sandbox {

namespace protocol = tessivane::panels::protocol;
using nlohmann::json;
using routes::IntField;
using routes::Key;
using routes::RecordReply;
using routes::Refusal;
using routes::SessionExpired;
using routes::UserId;
using tessivane::panels::MailActionReply;
using tessivane::panels::MailEntry;
using tessivane::panels::MailItem;
using tessivane::panels::MailPageReply;

namespace {

// The player's mails as records, in the document's order; none when the player has no list.
std::vector<MailEntry> Mails(const Documents& documents, int32_t user) {
  std::vector<MailEntry> mails;
  auto document = documents.find(kMailDocument);
  if (document == documents.end() || !document->second.is_object()) return mails;
  auto list = document->second.find(Key(user));
  if (list == document->second.end() || !list->is_array()) return mails;
  // Each mail is converted on its own, so one that fails does not keep the others from being read.
  for (const json& mail : *list) {
    try {
      if (std::optional<MailEntry> entry = engine::JsonUtility::FromJson<MailEntry>(mail.dump()))
        mails.push_back(*entry);
    } catch (const engine::JsonError&) {
      // A malformed fixture mail is not listed.
    }
  }
  return mails;
}

// Replaces the player's whole list, so the caller must pass each mail that is to stay, in the
// document's order and not in the reversed order of the pages.
void StoreMails(Documents& documents, int32_t user, const std::vector<MailEntry>& mails) {
  json list = json::array();
  for (const MailEntry& mail : mails) list.push_back(json::parse(engine::JsonUtility::ToJson(mail)));
  json& document = documents[kMailDocument];
  if (!document.is_object()) document = json::object();
  document[Key(user)] = std::move(list);
}

MailActionReply Done(std::string message = {}) {
  MailActionReply reply;
  reply.success = true;
  reply.message = std::move(message);
  return reply;
}

// The session's player and the requested mail of that player, or the refusal to send.
struct MailTarget {
  int32_t user = 0;
  std::vector<MailEntry> mails;
  // Valid only after FindTarget has returned no reply.
  std::size_t index = 0;
};
// An empty result means success with the target filled in. A reply means the caller must send it
// and stop, as the target may then be filled only in part.
std::optional<Reply> FindTarget(const Request& request, Documents& documents, MailTarget& target) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  const std::optional<int32_t> id = IntField(request, protocol::kMailIdField);
  if (!id) return Refusal("Choose a mail.");
  target.user = *user;
  target.mails = Mails(documents, *user);
  // Only the player's own mails are searched, so the id of another player's mail gets the same
  // answer as an unknown one.
  auto found = std::find_if(target.mails.begin(), target.mails.end(),
                            [&](const MailEntry& mail) { return mail.id == *id; });
  if (found == target.mails.end()) return Refusal("There is no such mail.");
  target.index = static_cast<std::size_t>(found - target.mails.begin());
  return std::nullopt;
}

Reply List(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  // Stays 1 when the request has no page field. A field that is present but cannot be read as a
  // number empties it and is refused.
  std::optional<int32_t> page = 1;
  if (request.Field(tessivane::core::protocol::kPageField) != nullptr)
    page = IntField(request, tessivane::core::protocol::kPageField);
  if (!page) return Refusal("The page must be a number.");
  std::vector<MailEntry> mails = Mails(documents, *user);
  std::reverse(mails.begin(), mails.end());  // newest first
  const int32_t count = static_cast<int32_t>(mails.size());
  MailPageReply reply;
  reply.success = true;
  // Rounds up: at 3 mails a page, 7 mails give (7 + 2) / 3 = 3 pages, and none give 2 / 3 = 0.
  reply.totalPages = (count + kMailPageSize - 1) / kMailPageSize;
  // The upper bound is kept at 1 or more because std::clamp needs a low bound that is not above
  // the high one. An empty mailbox therefore answers page 1 of 0.
  reply.page = std::clamp(*page, 1, std::max(1, reply.totalPages));
  std::vector<MailEntry> shown;
  // Page 3 of 7 mails starts at index 6 and ends at the count, so it shows a single mail.
  for (int32_t i = (reply.page - 1) * kMailPageSize; i < count && i < reply.page * kMailPageSize; ++i)
    shown.push_back(mails[static_cast<std::size_t>(i)]);
  reply.entries = std::move(shown);
  return RecordReply(reply);
}

Reply MarkRead(const Request& request, Documents& documents) {
  MailTarget target;
  if (std::optional<Reply> refusal = FindTarget(request, documents, target)) return *refusal;
  target.mails[target.index].read = true;
  StoreMails(documents, target.user, target.mails);
  return RecordReply(Done());
}

// The balance member of each currency, in the order first, second, third.
constexpr std::array<const char*, 3> kCurrencyBalances = {"statA", "statB", "statC"};

// The sum is made in 64 bits so that it can exceed the 32-bit limit and be compared with it. A
// total of 2147483647 is stored; one more returns false and leaves the holder unchanged.
bool AddAmount(json& holder, const std::string& member, int64_t amount) {
  const int64_t total = int64_t{routes::IntMember(holder, member.c_str())} + amount;
  if (total > std::numeric_limits<int32_t>::max()) return false;
  holder[member] = total;
  return true;
}

Reply Claim(const Request& request, Documents& documents) {
  MailTarget target;
  if (std::optional<Reply> refusal = FindTarget(request, documents, target)) return *refusal;
  MailEntry& mail = target.mails[target.index];
  // Tested before anything is added, so repeating the request does not pay twice.
  if (mail.claimed) return Refusal("These attachments have already been claimed.");
  auto players = documents.find(kCorePlayers);
  if (players == documents.end() || !players->second.contains(Key(target.user))) return Refusal("No such player.");
  json player = players->second[Key(target.user)];  // changed as a copy: all or nothing

  bool any = false;
  if (mail.attachments && mail.attachments->currencies) {
    const auto& c = *mail.attachments->currencies;
    const int32_t amounts[3] = {c.first, c.second, c.third};
    for (std::size_t i = 0; i < 3; ++i) {
      // An amount of zero or less is passed over here, whereas in an item row below it refuses the
      // whole claim.
      if (amounts[i] <= 0) continue;
      if (!AddAmount(player, kCurrencyBalances[i], amounts[i])) return Refusal("That balance is full.");
      any = true;
    }
  }
  if (mail.attachments && mail.attachments->items) {
    for (const MailItem& item : *mail.attachments->items) {
      const auto& kinds = tessivane::core::protocol::kCategoryTexts;
      auto kind = std::find(kinds.begin(), kinds.end(), item.kind);
      if (kind == kinds.end() || item.key.empty() || item.amount <= 0)
        return Refusal("This mail cannot be claimed.");
      // The distance from the start of the texts is the index from 0, so the third kind goes to
      // categoryList3.
      json& list = player["categoryList" + std::to_string(kind - kinds.begin() + 1)];
      if (!list.is_array()) list = json::array();
      auto held = std::find_if(list.begin(), list.end(), [&](const json& entry) {
        return entry.is_object() && entry.value("key", std::string()) == item.key;
      });
      if (held == list.end()) {
        list.push_back({{"key", item.key}, {"amount", item.amount}});
      } else if (!AddAmount(*held, "amount", item.amount)) {
        // Currencies and earlier items may already be on the copy; returning here drops them all.
        return Refusal("You cannot hold more of this item.");
      }
      any = true;
    }
  }
  // Attachments with no items and no amount above zero end here, and the mail stays unclaimed.
  if (!any) return Refusal("This mail has nothing to claim.");
  // No refusal follows this line, so the payment and the claimed mark are stored together.
  players->second[Key(target.user)] = std::move(player);
  mail.claimed = true;
  mail.read = true;
  StoreMails(documents, target.user, target.mails);
  return RecordReply(Done());
}

// The mail goes whether or not its attachments were claimed.
Reply Delete(const Request& request, Documents& documents) {
  MailTarget target;
  if (std::optional<Reply> refusal = FindTarget(request, documents, target)) return *refusal;
  target.mails.erase(target.mails.begin() + static_cast<std::ptrdiff_t>(target.index));
  StoreMails(documents, target.user, target.mails);
  return RecordReply(Done("Mail deleted."));
}

}  // namespace

void InstallMailEndpoints(Sandbox& server) {
  server.LoadFixtures(DefaultFixturesFolder() / "panels");
  server.Route("POST", std::string(protocol::kMailListPath), List);
  server.Route("POST", std::string(protocol::kMailReadPath), MarkRead);
  server.Route("POST", std::string(protocol::kMailClaimPath), Claim);
  server.Route("POST", std::string(protocol::kMailDeletePath), Delete);
}

// Registers everything for a server that offers both screens; use it in place of the single mail
// call, not in addition to it.
void InstallMailAndTransferEndpoints(Sandbox& server) {
  InstallMailEndpoints(server);
  InstallTransferEndpoints(server);
}

}  // namespace sandbox
