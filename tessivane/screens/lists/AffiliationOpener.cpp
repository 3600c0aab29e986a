/*
 * Decides at each Open whether the player may enter and which panel to show. A refused player gets
 * an overlay message, while a missing popup host is only logged as an error.
 */
#include "tessivane/screens/lists/AffiliationOpener.h"

#include <string>

#include "engine/platform/Debug.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/screens/lists/AffiliationRules.h"
#include "tessivane/screens/lists/AffiliationTexts.h"

namespace tessivane::lists {

void AffiliationOpener::Awake() {
  if (!popupHost) popupHost = core::PopupHost::FindFirst();
}

void AffiliationOpener::Open() {
  const core::PlayerDataStore* store = core::PlayerDataStore::Instance.get();
  // The null test must come first, as the second half reads through the pointer.
  if (store == nullptr || !MayJoinAffiliation(store->level, store->statusA)) {
    core::AppOverlay::ShowMessage(std::string(kAffiliationNotAvailableText), -1.0f);
    return;
  }
  // A host made after this opener woke (another scene's, say) is found now.
  if (!popupHost) popupHost = core::PopupHost::FindFirst();
  if (!popupHost) {
    engine::Debug::LogError(kAffiliationNoHostText, this);
    return;
  }
  // Only an empty text leads to the choice panel; any other text, even one that names no kind,
  // opens the member panel.
  popupHost->Open(store->counterText.empty() ? choicePanelPrefab : memberPanelPrefab);
}

}  // namespace tessivane::lists
