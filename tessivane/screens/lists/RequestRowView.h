#pragma once
// RequestRowView: one row of the requests tab: a player's name, level and picture, with accept and
// decline buttons for a request the player received, or one cancel button for a request they sent.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace tessivane::lists {

class RequestRowView : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::RichText> levelLabel;
  engine::Ref<engine::Image> picture;
  engine::Ref<engine::RichText> nameLabel;
  // Incoming requests only.
  engine::Ref<engine::Button> acceptButton;
  // Decline for incoming requests, cancel for outgoing ones.
  engine::Ref<engine::Button> declineButton;

  void ShowIncoming(int32_t userId, const std::string& name, int32_t level, Action onAccept, Action onDecline);
  void ShowOutgoing(int32_t userId, const std::string& name, int32_t level, Action onCancel);
  void Fill(int32_t userId, const std::string& name, int32_t level);

 private:
  Action first_;
  Action second_;
};

}  // namespace tessivane::lists
