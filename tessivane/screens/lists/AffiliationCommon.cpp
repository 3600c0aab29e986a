/*
 * Gives the affiliation panels their bonus texts, emblem sprites and a snapshot of the player's
 * affiliation. Bad input ends quietly in an empty text, false or a default state, so callers can
 * draw the result without checks.
 */
#include "tessivane/screens/lists/AffiliationCommon.h"

#include <charconv>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/platform/Debug.h"
#include "engine/platform/TextTools.h"
#include "engine/render/Sprite.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/screens/lists/AffiliationRules.h"
#include "tessivane/screens/lists/AffiliationTexts.h"

namespace tessivane::lists {

namespace {

// Shortest text that reads back as the same float: 2.5 × 3 gives "7.5", 2.5 × 10 gives "25".
std::string Fraction(float value) {
  // The shortest form of any float fits in 32 characters, so the error code is not tested.
  // to_chars writes no terminator, hence the end taken from result.ptr.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatAffiliationBonus(std::string_view kind, int n) {
  const float f = static_cast<float>(n);
  const auto whole = [](int value) { return std::to_string(value); };
  std::vector<std::string> args;
  // The factors 2.5 and 0.5 are exact in binary, so small levels give short texts: kind 2 at n = 3
  // yields "7.5", "1.5" and "3". The order and number of arguments must match the kind's format;
  // kind 4 has four, the others three.
  switch (AffiliationKindNumber(kind)) {
    case 1:
      args = {Fraction(2.5f * f), whole(2 * n), whole(n)};
      break;
    case 2:
      args = {Fraction(2.5f * f), Fraction(0.5f * f), whole(n)};
      break;
    case 3:
      args = {whole(6 * n), whole(n), whole(n)};
      break;
    case 4:
      args = {whole(2 * n), whole(5 * n), whole(3 * n), whole(n)};
      break;
    case 5:
      args = {whole(3 * n), whole(n), whole(n)};
      break;
    default:
      return {};
  }
  // The default case has returned by now, so the number is 1 to 5 and the index 0 to 4.
  return engine::FillIndexed(kAffiliationBonusFormats[AffiliationKindNumber(kind) - 1], args);
}

bool SetAffiliationSprite(const engine::Ref<engine::Image>& image, std::string_view name) {
  if (!image) return false;
  auto* sprite = engine::Resources::LoadKeyed<engine::Sprite>(kAffiliationEmblemFolder, name);
  if (sprite == nullptr) return false;
  image->SetSprite(sprite);
  return true;
}

bool AffiliationState::member() const { return HasAffiliationKind(kind); }

// The store's field names do not show what they hold for affiliations: counterText is the kind,
// counterValue the level and statD the points. The result is a copy, so it must be read again
// after a store refresh.
AffiliationState ReadAffiliationState() {
  AffiliationState state;
  const core::PlayerDataStore* store = core::PlayerDataStore::Instance.get();
  if (store == nullptr) return state;
  state.kind = store->counterText;
  state.level = store->counterValue;
  state.points = store->statD;
  return state;
}

}  // namespace tessivane::lists
