#pragma once
// The mailbox's records: a page of mails and the reply of the mail actions. Members go under their
// field names; the sandbox writes its replies through these same records.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "tessivane/appearance/LookRecords.h"

namespace tessivane::panels {

// The amounts of the three currencies; only positive ones are given.
struct MailCurrencies {
  int32_t first = 0;
  int32_t second = 0;
  int32_t third = 0;
};
ENGINE_JSON_RECORD(MailCurrencies, first, second, third)

struct MailItem {
  std::string kind;
  std::string key;
  int32_t amount = 0;
};
ENGINE_JSON_RECORD(MailItem, kind, key, amount)

struct MailAttachments {
  std::optional<MailCurrencies> currencies;
  std::optional<std::vector<MailItem>> items;
};
ENGINE_JSON_RECORD(MailAttachments, currencies, items)

// The look data of the attached items is the item list's record (its `category` is the kind).
using ItemLook = appearance::ItemListRecord;

struct MailEntry {
  int32_t id = 0;
  std::string title;
  std::string body;
  std::string sentAt;
  bool read = false;
  bool claimed = false;
  std::optional<MailAttachments> attachments;
  std::optional<std::vector<ItemLook>> itemLooks;
};
ENGINE_JSON_RECORD(MailEntry, id, title, body, sentAt, read, claimed, attachments, itemLooks)

struct MailPageReply {
  bool success = false;
  std::optional<std::vector<MailEntry>> entries;
  int32_t page = 0;
  int32_t totalPages = 0;
  std::string message;
};
ENGINE_JSON_RECORD(MailPageReply, success, entries, page, totalPages, message)

struct MailActionReply {
  bool success = false;
  std::string message;
};
ENGINE_JSON_RECORD(MailActionReply, success, message)

}  // namespace tessivane::panels
