/*
 * Serves one page of a category's battle entries as seen by the session's player. The page handler
 * checks session, category, page and page size in turn, works out which slice of the entries to
 * show, and has RecordOf turn each of them into a reply record using the player's level and starts
 * so far. It only reads the documents, so asking again gives the same page until they change.
 */
#include "sandbox/lists/EntryEndpoints.h"

#include <algorithm>
#include <optional>
#include <string>

#include "sandbox/GameServer.h"
#include "sandbox/RouteHelpers.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/screens/lists/EntryListProtocol.h"
#include "tessivane/screens/lists/EntryRecords.h"

namespace sandbox {

namespace protocol = tessivane::lists::protocol;
using nlohmann::json;
using routes::IntField;
using routes::IntMember;
using routes::Key;
using routes::RecordReply;
using routes::Refusal;
using routes::SessionExpired;
using routes::UserId;
using tessivane::lists::EntryPageReply;
using tessivane::lists::EntryRecord;

namespace {

// Returns a reference, so the null value for a missing member has to be static. Lookups can be
// chained, since asking that null value for a member gives it back again.
const json& Member(const json& value, const std::string& name) {
  static const json kNone;
  if (!value.is_object()) return kNone;
  auto found = value.find(name);
  return found != value.end() ? *found : kNone;
}

int32_t PlayerLevel(const Documents& documents, int32_t user) {
  auto players = documents.find(kCorePlayers);
  if (players == documents.end()) return 0;
  return IntMember(Member(players->second, Key(user)), "level");
}

EntryRecord RecordOf(const json& entry, int32_t level, const json& starts) {
  EntryRecord record;
  record.key = entry.value("key", std::string());
  record.firstValue = IntMember(entry, "firstValue");
  record.secondValue = IntMember(entry, "secondValue");
  record.primaryCount = IntMember(entry, "primaryCount");
  record.secondaryCount = IntMember(entry, "secondaryCount");
  record.amount = IntMember(entry, "amount");
  record.available = level >= IntMember(entry, "requiredLevel");
  // An entry that has no limit member is unlimited; a 0 here would mean no starts left.
  const int32_t limit = entry.contains("limit") ? IntMember(entry, "limit") : protocol::kEntryUnlimited;
  // A limit of 3 with 2 starts leaves 1, and with 5 starts leaves 0, not -2; a negative limit
  // skips the sum.
  record.remaining = limit < 0 ? protocol::kEntryUnlimited
                               : std::max(0, limit - IntMember(starts, record.key.c_str()));
  return record;
}

Reply Page(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  static const json kNoDocument;
  auto found = documents.find(kListsEntries);
  const json& document = found != documents.end() ? found->second : kNoDocument;
  const std::string* category = request.Field(protocol::kEntryCategoryField);
  const json& entries = category != nullptr ? Member(Member(document, "categories"), *category) : kNoDocument;
  if (!entries.is_array()) return Refusal("There is no such category.");
  const std::optional<int32_t> page = IntField(request, protocol::kEntryPageField);
  if (!page) return Refusal("The page must be a whole number.");
  const std::optional<int32_t> size = IntField(request, protocol::kEntryPageSizeField);
  // The size must be at least 1 because the page count below divides by it.
  if (!size || *size < 1 || *size > kEntryMaxPageSize)
    return Refusal("The page size must be a whole number from 1 to " + std::to_string(kEntryMaxPageSize) + ".");

  const int32_t total = static_cast<int32_t>(entries.size());
  EntryPageReply reply;
  reply.success = true;
  // The fixture's own stamp, so replies repeat from run to run.
  reply.stamp = IntMember(document, "stamp");
  reply.totalCount = total;
  reply.pageSize = *size;
  // Rounds up: 45 entries at 20 a page give (45 + 19) / 20 = 3 pages. With no entries there is
  // still one empty page, which keeps the clamp below valid.
  reply.pageCount = std::max(1, (total + *size - 1) / *size);
  const int32_t shown = std::clamp(*page, 1, reply.pageCount);
  const int32_t level = PlayerLevel(documents, *user);
  const json& starts = Member(Member(document, "starts"), Key(*user));
  reply.entries.emplace();
  // With 45 entries and a size of 20, page 3 runs from index 40 to 44.
  for (int32_t i = (shown - 1) * *size; i < std::min(total, shown * *size); ++i)
    reply.entries->push_back(RecordOf(entries[static_cast<std::size_t>(i)], level, starts));
  return RecordReply(reply);
}

}  // namespace

void InstallEntryEndpoints(Sandbox& server) {
  server.LoadFixtures(DefaultFixturesFolder() / "lists");
  server.Route("POST", std::string(protocol::kEntryPagePath), Page);
}

}  // namespace sandbox
