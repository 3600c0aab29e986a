#pragma once
// OptionRequestPanel: six fixed offers, each with two amounts and a mark. Choosing one shows a
// question built from its amounts; confirming buys it by its number, and after a success both stores
// refresh and the box closes. The sixth offer is shown only while the account's special flag is
// not set.
//
// Errors show in the confirmation box in place of the question; the message popup is not used.
//
// Choices where the design is silent:
// - A reply that holds no record shows the core's unreadable-answer text in the box.
// - Without a player-data store the sixth offer stays shown (the server decides).

#include <string>

#include "engine/core/Ref.h"
#include "engine/json/JsonRecord.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/interface/PanelBase.h"

namespace tessivane::panels {

// One offer as the scene sets it up; `number` is overwritten with its position (1 to 6) on waking.
struct PanelOption {
  int32_t firstAmount = 0;
  int32_t secondAmount = 0;
  bool marked = false;
  int32_t number = 0;
};

struct OptionReply {
  bool success = false;
  std::string message;
};
ENGINE_JSON_RECORD(OptionReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, core::protocol::kMessageMember))

class OptionRequestPanel : public core::PanelBase {
 public:
  engine::Ref<engine::Button> optionButton1;
  engine::Ref<engine::Button> optionButton2;
  engine::Ref<engine::Button> optionButton3;
  engine::Ref<engine::Button> optionButton4;
  engine::Ref<engine::Button> optionButton5;
  engine::Ref<engine::Button> optionButton6;
  engine::Ref<engine::Button> closeButton;
  PanelOption option1;
  PanelOption option2;
  PanelOption option3;
  PanelOption option4;
  PanelOption option5;
  PanelOption option6;
  engine::Ref<engine::GameObject> confirmBox;
  engine::Ref<engine::RichText> confirmLabel;
  engine::Ref<engine::Button> confirmYesButton;
  engine::Ref<engine::Button> confirmNoButton;
  const PanelOption* selectedOption = nullptr;
  bool busy = false;

  void Awake() override;
  void Start() override;

  void UpdateSixthOption();
  void Select(const PanelOption& option);
  void StartRequest();
  engine::Task OptionRequest();

  // The question for an option.
  static std::string Question(const PanelOption& option);

  ENGINE_MESSAGES(OptionRequestPanel, core::PanelBase, ENGINE_MESSAGE(UpdateSixthOption),
                  ENGINE_MESSAGE(StartRequest))
};

}  // namespace tessivane::panels
