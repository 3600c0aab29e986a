/*
 * Tests a look variant text against the first variant, ignoring case, and reports that first
 * variant as the current one.
 */
#include "tessivane/core/LookVariant.h"

#include "engine/platform/TextCase.h"
#include "tessivane/core/Constants.h"

namespace tessivane::core {

bool LookVariant::IsFirst(std::string_view variantText) {
  return engine::TextCase::ToLower(variantText) == kLookVariantFirst;
}

std::string LookVariant::Current() { return std::string(kLookVariantFirst); }

}  // namespace tessivane::core
