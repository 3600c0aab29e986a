#pragma once
// LevelInfoPopup: a small popup with the player's level and three values derived from it, and a close
// button. It reads the level once, when it starts. Without a player-data store it keeps its prefab
// texts (a warning in the log).

#include <cstdint>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"

namespace tessivane::panels {

class LevelInfoPopup : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RichText> levelLabel;
  engine::Ref<engine::RichText> valueLabelA;
  engine::Ref<engine::RichText> valueLabelB;
  engine::Ref<engine::RichText> valueLabelC;
  engine::Ref<engine::Button> closeButton;

  void Start() override;
  void Show(int32_t level);
  void Close();

  // The values for a level, with 32-bit wrap-around as the server's integers have.
  static int32_t ValueA(int32_t level);
  static int32_t ValueC(int32_t level);

  ENGINE_MESSAGES(LevelInfoPopup, engine::MonoBehaviour, ENGINE_MESSAGE(Close))
};

}  // namespace tessivane::panels
