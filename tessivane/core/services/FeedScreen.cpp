#include "tessivane/core/services/FeedScreen.h"

#include <utility>

namespace tessivane::core {

void FeedScreen::ShowEntry(int32_t peerId, std::string peerName) {
  partnerId = peerId;
  partnerName = std::move(peerName);
}

void FeedScreen::ShowTextEntry() { expanded = true; }

void FeedScreen::Collapse() { expanded = false; }

}  // namespace tessivane::core
