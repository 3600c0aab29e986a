#pragma once
// TwoActionPanel: two independent one-shot actions. Each button shows only while the player data
// marks its action as available (state present and 1), its done object otherwise; a press posts the
// session to the action's endpoint and, on success, refreshes both stores, shows the server's message
// and redraws. A label shows the store's action counter. The panel reads the store on start and after
// each success only.
//
// Choices where the design is silent:
// - Without a player-data store both actions count as unavailable and the counter shows 0.
// - A missing button or label is skipped; the rest of the panel works.
// - A success without a message shows no popup.

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/json/JsonRecord.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/interface/PanelBase.h"

namespace tessivane::panels {

struct ActionReply {
  bool success = false;
  std::string message;
};
ENGINE_JSON_RECORD(ActionReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, core::protocol::kMessageMember))

class TwoActionPanel : public core::PanelBase {
 public:
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> firstActionButton;
  engine::Ref<engine::Button> secondActionButton;
  engine::Ref<engine::GameObject> firstDoneObject;
  engine::Ref<engine::GameObject> secondDoneObject;
  engine::Ref<engine::RichText> counterLabel;

  void Start() override;
  void Refresh();
  engine::Task FirstActionRequest();
  engine::Task SecondActionRequest();

  ENGINE_MESSAGES(TwoActionPanel, core::PanelBase, ENGINE_MESSAGE(Refresh))

 private:
  engine::Task ActionRequest(engine::Ref<engine::Button> button, std::string_view path, std::string_view label);
};

}  // namespace tessivane::panels
