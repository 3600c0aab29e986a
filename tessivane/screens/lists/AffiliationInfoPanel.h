#pragma once
// AffiliationInfoPanel: a read-only card of the player's affiliation: its emblem, its name and what
// it grants at the highest level. It draws from the player-data store each time it is shown.

#include "engine/core/Ref.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tessivane/core/interface/PanelBase.h"

namespace tessivane::lists {

class AffiliationInfoPanel : public core::PanelBase {
 public:
  engine::Ref<engine::Image> emblemImage;
  engine::Ref<engine::RichText> nameLabel;
  engine::Ref<engine::RichText> bonusLabel;
  engine::Ref<engine::Button> closeButton;

  void Awake() override;
  void Show() override;
  void Redraw();

  ENGINE_MESSAGES(AffiliationInfoPanel, core::PanelBase, ENGINE_MESSAGE(Redraw))
};

}  // namespace tessivane::lists
