#pragma once
// The skill shop's replies: a page of offers and the answer to a purchase. The offer record itself,
// SkillOffer, is the core's roster record, which its widgets show. JSON members are the field names.

#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "tessivane/core/widgets/RosterRecords.h"

namespace tessivane::lists {

using core::SkillOffer;

struct SkillPageReply {
  bool success = false;
  std::string message;
  std::vector<SkillOffer> offers;
  int pageCount = 0;
};
ENGINE_JSON_RECORD(SkillPageReply, success, message, offers, pageCount)

struct SkillBuyReply {
  bool success = false;
  std::string message;
};
ENGINE_JSON_RECORD(SkillBuyReply, success, message)

}  // namespace tessivane::lists
