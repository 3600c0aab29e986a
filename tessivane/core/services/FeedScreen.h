#pragma once
// FeedScreen: the message window of one conversation, as the feed service drives it. The list screens
// build the window's body (entries, input, its own refresh); these are the members the service uses.

#include <cstdint>
#include <string>

#include "engine/core/MonoBehaviour.h"

namespace tessivane::core {

class FeedScreen : public engine::MonoBehaviour {
 public:
  int32_t partnerId = 0;
  std::string partnerName;
  // True while the window's body is shown. A new window starts expanded, so the unread poll leaves
  // its peer out until the player collapses it.
  bool expanded = true;

  // Binds a freshly cloned window to its peer. Called once, by FeedService::AddRow.
  void ShowEntry(int32_t peerId, std::string peerName);
  // Shows the body again (FeedService::AddRow on an open row, the header button).
  void ShowTextEntry();
  void Collapse();
  bool IsExpanded() const { return expanded; }
};

}  // namespace tessivane::core
