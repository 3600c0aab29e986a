#pragma once
// SkillSetOverviewScreen: the player's first three skill sets side by side (name, eight skill icons,
// a button to make the set current and one to rename it), read from the scene's SkillSetScreen each
// time it is enabled. TooltipEntry: one icon, which shows the skill's tooltip while pointed at.
//
// Choices where the design is silent:
// - Without a skill set screen set on it, the overview takes the first one in the scene.
// - A rename with no set chosen (or a set that is gone) sends nothing.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Prefab.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RichInputField.h"
#include "tessivane/core/data/PlayerDataRecords.h"
#include "tessivane/screens/panels/SkillSetWidgets.h"

namespace tessivane::panels {

class SkillSetScreen;

class TooltipEntry : public engine::MonoBehaviour,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler {
 public:
  engine::Ref<engine::SpriteRenderer> iconRenderer;
  SkillRowPtr row;
  bool hasAsset = false;

  void SetIcon(engine::Sprite* sprite);
  void SetRow(SkillRowPtr value);
  void Clear();
  void HideTooltip();
  std::string BuildText() const;

  void OnPointerEnter(engine::PointerEventData&) override;
  void OnPointerExit(engine::PointerEventData&) override;
  // A tooltip shown by an icon that goes away would otherwise stay.
  void OnDisable() override;
};

class SkillSetOverviewScreen : public engine::MonoBehaviour {
 public:
  engine::Ref<SkillSetScreen> skillSetScreen;
  engine::Ref<engine::RichText> set1Label;
  engine::Ref<engine::Transform> set1Row;
  engine::Ref<engine::Button> set1SelectButton;
  engine::Ref<engine::Button> set1RenameButton;
  engine::Ref<engine::RichText> set2Label;
  engine::Ref<engine::Transform> set2Row;
  engine::Ref<engine::Button> set2SelectButton;
  engine::Ref<engine::Button> set2RenameButton;
  engine::Ref<engine::RichText> set3Label;
  engine::Ref<engine::Transform> set3Row;
  engine::Ref<engine::Button> set3SelectButton;
  engine::Ref<engine::Button> set3RenameButton;
  engine::Prefab iconPrefab;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::GameObject> renamePanel;
  engine::Ref<engine::RichInputField> nameInput;
  engine::Ref<engine::Button> confirmButton;
  engine::Ref<engine::Button> cancelButton;
  engine::Ref<engine::RichText> renameNote;
  std::vector<engine::Ref<engine::GameObject>> spawnedIcons;
  int editIndex = -1;
  // The skill set screen's sets (the store's own array), or none before they are loaded.
  std::vector<core::KeyGroup>* skillSets = nullptr;
  std::string currentSetName;

  void OnEnable() override;
  void OnDisable() override;

  void WireButtons();
  void Refresh();
  void ClearIcons();
  void BuildRow(const core::KeyGroup& set, engine::Transform* parent);
  void SelectSet(int index);
  void OpenRename(int index);
  void CancelRename();
  void ConfirmRename();
  void SetSetLabel(int index, const std::string& text);

  engine::Task RenameSetRequest(std::string name);

  ENGINE_MESSAGES(SkillSetOverviewScreen, engine::MonoBehaviour, ENGINE_MESSAGE(Refresh),
                  ENGINE_MESSAGE(CancelRename), ENGINE_MESSAGE(ConfirmRename))

 private:
  void UpdateSelectButtons();
  std::vector<engine::Ref<engine::Button>*> Buttons();
};

}  // namespace tessivane::panels
