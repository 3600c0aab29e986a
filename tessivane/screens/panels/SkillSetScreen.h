#pragma once
// SkillSetScreen: the popup on which the player fills the current skill set (at most eight skill keys)
// from the skills they own, one category and ten rows at a time, highest required level first. Locked
// skills (required level above the player's) can be inspected and previewed but not added. Every add
// and remove saves all sets at once; the overview switches the current set through SelectSet.
//
// The sets are the player-data store's own array: edits here are seen by the store at once.
//
// Choices where the design is silent:
// - Without a player-data store the screen shows level 0 and only the free categories; without a
//   second store it lists nothing.
// - The sets-saved popup shows only when the server accepted the save; a refusal is logged like a
//   transport failure.
// - A completed preview that a newer preview replaced leaves the newer one alone.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Prefab.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataRecords.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/PanelBase.h"
#include "tessivane/core/interface/PopupHost.h"
#include "tessivane/screens/panels/SkillSetWidgets.h"

namespace tessivane::panels {

// Rows per page of the list; sets side by side on the overview.
inline constexpr int kSkillSetPageSize = 10;

class SkillSetScreen : public core::PanelBase {
 public:
  engine::Ref<core::PopupHost> popupHost;
  std::array<engine::Ref<OptionButton>, 7> filterButtons;  // filterButton1 .. filterButton7
  engine::Ref<engine::Transform> entryParent;
  engine::Prefab entryPrefab;
  int pageSize = kSkillSetPageSize;
  engine::Ref<engine::Button> prevButton;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::RichText> pageLabel;
  engine::Ref<engine::GameObject> detailPanel;
  engine::Ref<engine::SpriteRenderer> categoryIconRenderer;
  std::array<engine::Ref<engine::Sprite>, 7> categoryIcons;  // categoryIcon1 .. categoryIcon7
  engine::Ref<engine::RichText> nameLabel;
  engine::Ref<engine::RichText> value2Label;
  engine::Ref<engine::RichText> value1Label;
  engine::Ref<engine::RichText> value3Label;
  engine::Ref<engine::RichText> levelLabel;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::RichText> descriptionLabel;
  engine::Ref<engine::Button> previewButton;
  std::vector<engine::Ref<SkillSetSlot>> setSlots;
  engine::Ref<engine::GameObject> previewPanel;
  engine::Prefab previewCharacterPrefab;
  engine::Prefab previewVisualPrefab;
  engine::Ref<engine::GameObject> previewCharacter;
  engine::Ref<engine::GameObject> previewVisual;
  engine::Ref<engine::GameObject> infoPanel;
  engine::Ref<engine::Button> infoButton;
  engine::Ref<engine::Button> popupButton;
  engine::Ref<engine::Button> closeButton;
  engine::Prefab popupPrefab;
  std::vector<SkillRowPtr> rows;
  std::vector<SkillRowPtr> shownRows;
  std::vector<engine::Ref<SkillListEntry>> entries;
  std::string currentSetName;
  std::vector<std::string> setSkillKeys;
  std::string currentCategory;
  int page = 1;
  int pageCount = 1;
  SkillRowPtr selectedRow;
  int playerLevel = 0;
  std::vector<std::string> unlockedCategories;
  std::array<std::string, 7> categories;

  SkillSetScreen();

  void Awake() override;
  void Show() override;
  void Close() override;

  // The store's sets, once the skills were loaded (none before, or without a store).
  std::vector<core::KeyGroup>* skillSets() const;

  SkillRowPtr FindRow(std::string_view key) const;
  void SelectSet(const std::string& name);
  void OnFilterClicked(const std::string& category);
  void SelectRow(const SkillRowPtr& row);
  void AddToSet(const SkillRowPtr& row);
  void RemoveFromSet(const std::string& key);
  void SlotClicked(const SkillRowPtr& row);
  void PrevPage();
  void NextPage();
  void PreviewSelected();
  void ShowInfo();
  void HideInfo();
  void CloseAndOpenPopup();

  void WireButtons();
  void ReadUnlockedCategories();
  void SetupFilters();
  void SelectDefaultFilter();
  void BuildRows(const std::vector<core::KeyDetail>& owned);
  void RefreshList();
  void BuildPage();
  void ShowDetails(const SkillRowPtr& row);
  engine::Sprite* CategoryIconFor(std::string_view category) const;
  void RefreshSlots();
  void RefreshAddButtons();
  void ClearPreview();
  void OnPreviewDone();

  engine::Task LoadSkillsRoutine();
  engine::Task SelectSetRequest(std::string name);
  engine::Task SaveSetsRequest();

  ENGINE_MESSAGES(SkillSetScreen, core::PanelBase, ENGINE_MESSAGE(PrevPage), ENGINE_MESSAGE(NextPage),
                  ENGINE_MESSAGE(PreviewSelected), ENGINE_MESSAGE(ShowInfo), ENGINE_MESSAGE(HideInfo),
                  ENGINE_MESSAGE(CloseAndOpenPopup))

 private:
  void StartSave();
  engine::Ref<core::PlayerDataStore> setsStore_;
};

}  // namespace tessivane::panels
