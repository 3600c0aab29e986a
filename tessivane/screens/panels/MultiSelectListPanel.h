#pragma once
// MultiSelectListPanel: shows up to three of the restricted categories the player holds in three fixed
// slots, lets the player select any of them and, after a confirmation that names the selection, posts
// it to the server, which releases them for one release item each. A label shows how many release
// items the player holds. The panel fills from the store on every show and after every successful
// release; it does not follow Changed.
//
// Choices where the design is silent:
// - Without a player-data store the panel shows three empty slots and no items.
// - Showing again replaces the buttons' listeners instead of adding a second set, so one yes sends
//   one request.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "tessivane/core/interface/PanelBase.h"
#include "tessivane/screens/panels/MultiSelectEntry.h"

namespace tessivane::panels {

// The held categories of the store's bracketed, comma-separated list text: trimmed, unquoted,
// lower-cased, empty parts dropped, in list order.
std::vector<std::string> ParseHeldCategories(std::string_view text);

class MultiSelectListPanel : public core::PanelBase {
 public:
  engine::Ref<MultiSelectEntry> slot1;
  engine::Ref<MultiSelectEntry> slot2;
  engine::Ref<MultiSelectEntry> slot3;
  engine::Ref<engine::Sprite> categoryIcon1;
  engine::Ref<engine::Sprite> categoryIcon2;
  engine::Ref<engine::Sprite> categoryIcon4;
  engine::Ref<engine::Sprite> categoryIcon3;
  engine::Ref<engine::Sprite> categoryIcon5;
  engine::Ref<engine::Sprite> categoryFrame1;
  engine::Ref<engine::Sprite> categoryFrame2;
  engine::Ref<engine::Sprite> categoryFrame4;
  engine::Ref<engine::Sprite> categoryFrame3;
  engine::Ref<engine::Sprite> categoryFrame5;
  engine::Ref<engine::Sprite> defaultSprite;
  engine::Ref<engine::RichText> itemCountLabel;
  engine::Ref<engine::Button> confirmButton;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::GameObject> confirmDialog;
  engine::Ref<engine::RichText> confirmLabel;
  engine::Ref<engine::Button> confirmYesButton;
  engine::Ref<engine::Button> confirmNoButton;
  std::vector<std::string> heldCategories;
  std::vector<std::string> selection;
  int itemCount = 0;
  int specialFlag = 0;

  void Show() override;
  void Close() override;
  void WireButtons();
  void Fill();
  void BuildSlots();
  void OnEntryToggled(const std::string& category, bool selected);
  void OnConfirmClicked();
  engine::Ref<engine::Sprite> IconFor(const std::string& category) const;
  engine::Ref<engine::Sprite> FrameFor(const std::string& category) const;
  void UpdateItemCountLabel();
  void UpdateConfirmButton();
  engine::Task SubmitSelectionRequest();

  ENGINE_MESSAGES(MultiSelectListPanel, core::PanelBase, ENGINE_MESSAGE(Fill), ENGINE_MESSAGE(OnConfirmClicked),
                  ENGINE_MESSAGE(UpdateItemCountLabel), ENGINE_MESSAGE(UpdateConfirmButton))

 private:
  void RemoveListeners();
};

}  // namespace tessivane::panels
