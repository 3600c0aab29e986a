#pragma once
// PagedListPanel: the battle's popup list of the player's usable items, ten rows to a page with
// previous and next buttons; choosing a row's use button closes the list and hands the item to the
// battle's item action. ListEntry: one row: the item's picture, frame, count, required level, lock
// mark and use button.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/LookAssets.h"
#include "tessivane/core/interface/PanelBase.h"

namespace tessivane::battle {

// One item the list can show, as the last open found it in the stores.
struct PagedListItem {
  std::string key;
  int count = 0;
  engine::Ref<core::SpriteItemAsset3> visual;
  core::ItemDetail definition;
};

class ListEntry : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::SpriteRenderer> frameRenderer;
  engine::Ref<engine::SpriteRenderer> iconRenderer;
  engine::Ref<engine::GameObject> lockMark;
  engine::Ref<engine::RichText> countLabel;
  engine::Ref<engine::RichText> levelLabel;
  engine::Ref<engine::Button> useButton;
  std::string key;
  std::function<void(const std::string&)> onClick;

  void Awake() override;
  void OnDestroy() override;
  void OnClick();
  void Setup(std::string_view itemKey, const core::SpriteItemAsset3* visual, const core::ItemDetail& definition,
             int count, bool locked, bool usable, std::function<void(const std::string&)> callback);
};

class PagedListPanel : public core::PanelBase {
 public:
  engine::Ref<engine::Transform> entryParent;
  engine::Prefab entryPrefab;
  engine::Ref<engine::RichText> pageLabel;
  engine::Ref<engine::Button> prevButton;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Button> closeButton;
  int pageSize = 10;
  std::vector<PagedListItem> items;
  std::vector<engine::Ref<ListEntry>> entries;
  int pageIndex = 0;
  int pageCount = 1;

  void Awake() override;
  void OnDestroy() override;
  // The popup host's show: opens on the first page, built from the stores as they are now.
  void Show() override;
  void BuildItems();
  void ShowPage();
  void PreviousPage();
  void NextPage();
  void OnCloseClicked();
  void OnEntryClicked(const std::string& key);

  // A row's use button: the list has closed; the battle's item action takes the item.
  engine::Event<const std::string&> ItemChosen;

  ENGINE_MESSAGES(PagedListPanel, PanelBase, ENGINE_MESSAGE(PreviousPage), ENGINE_MESSAGE(NextPage),
                  ENGINE_MESSAGE(OnCloseClicked))
};

}  // namespace tessivane::battle
