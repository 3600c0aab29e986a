/*
 * Fills four labels from the stored level when the popup starts, each through a helper that skips
 * unset labels. Close removes the button's listeners and then destroys the whole popup object.
 */
#include "tessivane/screens/panels/LevelInfoPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/screens/panels/LevelInfoTexts.h"

namespace tessivane::panels {

namespace {

void SetNumber(const engine::Ref<engine::RichText>& label, int32_t value) {
  if (label) label->SetText(std::to_string(value));
}

// Unsigned arithmetic wraps where signed overflow would be undefined.
int32_t Wrap(uint32_t value) { return static_cast<int32_t>(value); }

}  // namespace

// Level 3 gives 40 * 3 + 60 = 180. Level 53687091 gives 2147483700, which is past the 32-bit
// maximum and wraps to -2147483596.
int32_t LevelInfoPopup::ValueA(int32_t level) { return Wrap(40u * static_cast<uint32_t>(level) + 60u); }

// Level 3 gives 12.
int32_t LevelInfoPopup::ValueC(int32_t level) { return Wrap(static_cast<uint32_t>(level) + 9u); }

void LevelInfoPopup::Start() {
  if (core::PlayerDataStore::Instance) {
    Show(core::PlayerDataStore::Instance->level);
  } else {
    // Show is skipped here, but the close button below is still wired, so the popup can be
    // dismissed.
    engine::Debug::LogWarning(kLevelInfoNoStoreWarning, this);
  }
  if (closeButton) closeButton->onClick.AddListener(this, &LevelInfoPopup::Close);
}

void LevelInfoPopup::Show(int32_t level) {
  SetNumber(levelLabel, level);
  SetNumber(valueLabelA, ValueA(level));
  SetNumber(valueLabelB, ValueA(level));
  SetNumber(valueLabelC, ValueC(level));
}

void LevelInfoPopup::Close() {
  if (closeButton) closeButton->onClick.RemoveAllListeners();
  engine::Object::Destroy(gameObject());
}

}  // namespace tessivane::panels
