#pragma once
// SingleRequestPanel: a panel with one button that posts the session to one endpoint and closes the
// panel once the transfer has ended, whatever the server answered. Every click sends a request of its
// own; the first to end closes the panel.

#include <string>

#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/ui/Button.h"
#include "tessivane/core/interface/PanelBase.h"

namespace tessivane::panels {

class SingleRequestPanel : public core::PanelBase {
 public:
  engine::Ref<engine::Button> actionButton;

  void Start() override;
  void OnAction();
  // The base address followed by the endpoint path (empty without a configuration asset).
  std::string RequestUrl() const;

  ENGINE_MESSAGES(SingleRequestPanel, core::PanelBase, ENGINE_MESSAGE(OnAction))

 private:
  engine::Task SendRequest();
};

}  // namespace tessivane::panels
