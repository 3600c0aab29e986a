/*
 * Opens a popup by checking the prefab and the parent, closing the tracked popup, instantiating
 * the new one and sorting its canvases before its panel is shown. Open and Close share
 * currentPopup, which holds the new popup's panel; it stays empty for a popup without a panel, so
 * a later Open or Close leaves that popup standing.
 */
#include "tessivane/core/interface/PopupHost.h"

#include <string>

#include "engine/core/FindObjects.h"
#include "engine/platform/Debug.h"
#include "engine/ui/Canvas.h"

namespace tessivane::core {

using namespace engine;

namespace {

constexpr std::string_view kPopupNoPrefabText = "PopupHost: no popup prefab to open.";
constexpr std::string_view kPopupNoParentText = "PopupHost: no popup parent is set.";
constexpr std::string_view kPopupNoPanelText = "PopupHost: the popup has no panel: ";

}  // namespace

Ref<GameObject> PopupHost::Open(const Prefab& prefab) {
  if (!prefab.valid()) {
    Debug::LogWarning(kPopupNoPrefabText, this);
    return {};
  }
  if (!popupParent) {
    Debug::LogError(kPopupNoParentText, this);
    return {};
  }
  // Both checks come first, so a missing prefab or parent leaves the open popup alone. From here
  // on it is gone, even if Instantiate fails.
  Close();

  GameObject* popup = Instantiate(prefab, popupParent.get(), false);
  if (popup == nullptr) return {};  // Instantiate has logged why

  if (Canvas* hostCanvas = popupParent->GetComponentInParent<Canvas>(false)) {
    Canvas* rootCanvas = popup->GetComponent<Canvas>();
    if (rootCanvas != nullptr) {
      rootCanvas->overrideSorting = true;
      rootCanvas->SetSortingLayerName(hostCanvas->sortingLayerName());
      // With the host canvas at order 5, the popup's root canvas gets 6.
      rootCanvas->sortingOrder = hostCanvas->sortingOrder + 1;
    }
    // Nested canvases keep their own order; they only join the host's layer.
    for (Canvas* nested : popup->GetComponentsInChildren<Canvas>(true)) {
      if (nested == rootCanvas) continue;
      nested->overrideSorting = true;
      nested->SetSortingLayerName(hostCanvas->sortingLayerName());
    }
  }

  currentPopup = popup->GetComponent<PanelBase>();
  if (currentPopup) {
    currentPopup->Show();
  } else {
    Debug::LogWarning(std::string(kPopupNoPanelText) + prefab.name(), this);
  }
  return popup;
}

void PopupHost::Close() {
  if (!currentPopup) return;  // a stale panel stays referenced; IsOpen reports false for it
  currentPopup->Close();
  currentPopup.reset();
}

PopupHost* PopupHost::FindFirst() { return FindObjectOfType<PopupHost>(false); }

}  // namespace tessivane::core
