#include "tessivane/core/interface/PopupLauncher.h"

#include "engine/platform/Debug.h"

namespace tessivane::core {

using namespace engine;

namespace {

constexpr std::string_view kPopupLauncherNoHostText = "PopupLauncher: no popup host to open the popup with.";

}  // namespace

void PopupLauncher::Awake() {
  if (!host) host = PopupHost::FindFirst();
}

Ref<GameObject> PopupLauncher::Open() {
  // Bound once: a host destroyed later is not replaced, and the click reports it instead of throwing.
  if (!host) {
    Debug::LogError(kPopupLauncherNoHostText, this);
    return {};
  }
  return host->Open(popupPrefab);
}

void PopupLauncher::Close() {
  if (!host) {
    Debug::LogError(kPopupLauncherNoHostText, this);
    return;
  }
  host->Close();
}

}  // namespace tessivane::core
