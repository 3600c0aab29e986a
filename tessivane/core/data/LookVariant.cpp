/*
 * Decides between two look variants by lower-casing the incoming text alone, so kLookVariantFirst
 * must itself be lower case to match; IsFirst leaves Current's already lower-cased result
 * unchanged.
 */
#include "tessivane/core/data/LookVariant.h"

#include "engine/platform/TextCase.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/data/PlayerDataStore.h"

namespace tessivane::core {

bool LookVariant::IsFirst(std::string_view variantText) {
  return engine::TextCase::ToLower(variantText) == kLookVariantFirst;
}

std::string LookVariant::Current() {
  if (PlayerDataStore::Instance) return engine::TextCase::ToLower(PlayerDataStore::Instance->variantText);
  return std::string(kLookVariantFirst);
}

}  // namespace tessivane::core
