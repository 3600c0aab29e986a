#pragma once
// PlayerRowView: one row of the player list: name, level, picture, badge, the linked marker, a marker
// object, a bright or dimmed tint, the unread count of chat messages from the player, and five action
// buttons whose actions the screen supplies. The row follows the chat service's unread counts from
// Setup until it is destroyed.
//
// Choices: without a chat service the unread badge is hidden; Setup subscribes to the unread event
// once per row however often it runs, so a destroyed row is never called.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "tessivane/core/services/FeedService.h"

namespace tessivane::lists {

class PlayerRowView : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;
  // The five actions of one Setup.
  struct Actions {
    Action onRemove, onProfile, onLink, onChat, onState;
  };

  static const engine::Color activeColour;
  static const engine::Color inactiveColour;

  engine::Ref<engine::RichText> levelLabel;
  engine::Ref<engine::Image> picture;
  engine::Ref<engine::Image> badgeImage;
  engine::Ref<engine::RichText> nameLabel;
  engine::Ref<engine::GameObject> linkedMarker;
  std::vector<engine::Ref<engine::Graphic>> tintedGraphics;
  engine::Ref<engine::GameObject> markedObject;
  engine::Ref<engine::Button> removeButton;
  engine::Ref<engine::Button> profileButton;
  engine::Ref<engine::Button> linkButton;
  engine::Ref<engine::Button> chatButton;
  engine::Ref<engine::Button> stateButton;
  engine::Ref<engine::GameObject> unreadBadge;
  engine::Ref<engine::RichText> unreadLabel;
  int32_t userId = 0;
  bool linked = false;
  bool active = false;

  void Setup(int32_t userId, const std::string& name, int32_t level, bool marked, bool active, bool linked,
             const std::string& badgeKey, Action onRemove, Action onProfile, Action onLink, Action onChat,
             Action onState);
  void SetLinked(bool linked);
  void SetLinkInteractable(bool interactable);
  void SetActiveState(bool active);
  // An empty key loads the default badge; a key without a sprite leaves the image as it is.
  void SetBadge(const std::string& key);
  void UpdateUnread(int32_t userId);
  void OnUnreadChanged(const core::UnreadCounts& counts);
  void OnDestroy() override;

  const Actions& actions() const { return actions_; }

 private:
  Actions actions_;
  // The service subscribed to, so the row leaves the one it joined.
  engine::Ref<core::FeedService> subscribedFeed_;
};

}  // namespace tessivane::lists
