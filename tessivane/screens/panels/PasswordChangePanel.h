#pragma once
// PasswordChangePanel: the current password, the new one and the new one again. The new password is
// checked against the strength rules before anything is sent; the server's message is shown, and the
// panel closes one second after a successful change.
//
// The passwords are secrets: neither they nor the reply (which may echo them) are logged; an
// unreadable reply is logged with a fixed text only.
//
// Choices where the design is silent:
// - A submission while a change is in flight is ignored.
// - A reply that holds no record, or cannot be read, shows the core's unreadable-answer text.

#include "engine/core/Ref.h"
#include "engine/json/JsonRecord.h"
#include "engine/runtime/Coroutine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichInputField.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/interface/PanelBase.h"

namespace tessivane::panels {

struct PasswordChangeReply {
  bool success = false;
  std::string message;
};
ENGINE_JSON_RECORD(PasswordChangeReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, core::protocol::kMessageMember))

class PasswordChangePanel : public core::PanelBase {
 public:
  engine::Ref<engine::RichInputField> oldPasswordInput;
  engine::Ref<engine::RichInputField> newPasswordInput;
  engine::Ref<engine::RichInputField> confirmPasswordInput;
  engine::Ref<engine::Button> submitButton;
  engine::Ref<engine::Button> closeButton;

  void Awake() override;

  engine::Task PasswordChangeRequest();
  bool requestInFlight() const { return requestInFlight_; }

 private:
  bool requestInFlight_ = false;
};

}  // namespace tessivane::panels
