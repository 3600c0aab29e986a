/*
 * Pairs a ShowLoading with at most one HideLoading: Release clears held_ first, so the destructor
 * does nothing after an explicit Release.
 */
#include "tessivane/core/interface/RequestGuards.h"

#include "tessivane/core/interface/AppOverlay.h"

namespace tessivane::core {

LoadingIndicatorHold::LoadingIndicatorHold(bool show) {
  if (!show || !AppOverlay::Instance) return;
  AppOverlay::Instance->ShowLoading();
  held_ = true;
}

void LoadingIndicatorHold::Release() {
  if (!held_) return;
  held_ = false;
  if (AppOverlay::Instance) AppOverlay::Instance->HideLoading();
}

}  // namespace tessivane::core
