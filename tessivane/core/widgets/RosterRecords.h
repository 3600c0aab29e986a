#pragma once
// The roster's entry as the server sends it; the roster widgets show it and the skill shop's replies
// carry it. JSON members are the field names.

#include <string>

#include "engine/json/JsonRecord.h"

namespace tessivane::core {

// One entry of the roster: what SpriteSwapToggle shows of it is the required level (first number),
// the currency kind (state text), the price (second number) and the status (1 = owned).
struct SkillOffer {
  std::string key;
  std::string category;
  int requiredLevel = 0;
  std::string currencyKind;
  int price = 0;
  int value1 = 0;
  int value2 = 0;
  int value3 = 0;
  int status = 0;
};
ENGINE_JSON_RECORD(SkillOffer, key, category, requiredLevel, currencyKind, price, value1, value2, value3, status)

}  // namespace tessivane::core
