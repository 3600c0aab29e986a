#pragma once
// What the affiliation panels share: the bonus text of a kind at a level, the emblems, and the
// loading overlay held across a request and the store refreshes after it.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/ui/Image.h"

namespace tessivane::core {
class PlayerDataStore;
}

namespace tessivane::lists {

// The kind's bonus format filled for level `n`; the empty text for a text that names no kind.
std::string FormatAffiliationBonus(std::string_view kind, int n);

// Sets the sprite named `name` in the emblem folder on the image; false (image unchanged) when the
// image is gone, the name is not a single resource name, or no such sprite loads.
bool SetAffiliationSprite(const engine::Ref<engine::Image>& image, std::string_view name);

// The player-data store's affiliation fields; zeros and empty text without a store.
struct AffiliationState {
  std::string kind;
  int level = 0;
  int points = 0;
  bool member() const;
};
AffiliationState ReadAffiliationState();

}  // namespace tessivane::lists
