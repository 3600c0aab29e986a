#pragma once
// EntryListScreen: where the player picks one of the server's battle entries and starts it. The upper
// area shows player cards: the player's own and those of up to two linked players, each linked card
// with a removal button. Two category buttons open a paged list of the category's entries (four per
// page); the first row is selected after each page, and selecting a row fills the detail area and
// shows the start button when the entry may be started. Start hands the entry to the battle loader,
// which loads the battle scene once the server accepts it.
//
// The set-up runs at Start, once, before the player can press anything. The page request logs every
// failure and shows nothing; a page request does not cancel one in flight.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Prefab.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "tessivane/screens/lists/EntryCatalog.h"
#include "tessivane/screens/lists/EntryListItem.h"
#include "tessivane/screens/lists/EntryRecords.h"

namespace tessivane::lists {

class EntryListScreen : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> cardParent;
  // Carries a LayeredDisplayF.
  engine::Prefab cardPrefab;
  engine::Ref<engine::Button> firstCategoryButton;
  engine::Ref<engine::Button> secondCategoryButton;
  engine::Ref<engine::Button> thirdCategoryButton;
  engine::Ref<engine::Button> fourthCategoryButton;
  engine::Ref<engine::GameObject> listPanel;
  engine::Ref<engine::RichText> categoryLabel;
  engine::Ref<engine::Transform> listParent;
  // Carries an EntryListItem.
  engine::Prefab itemPrefab;
  engine::Ref<engine::RichText> pageLabel;
  engine::Ref<engine::Button> previousPageButton;
  engine::Ref<engine::Button> nextPageButton;
  engine::Ref<engine::RichText> detailNameLabel;
  engine::Ref<engine::RichText> detailDescriptionLabel;
  engine::Ref<engine::RichText> detailValueLabel;
  engine::Ref<engine::RichText> detailAmountLabel;
  engine::Ref<engine::GameObject> primaryBadgeMarker;
  engine::Ref<engine::GameObject> secondaryBadgeMarker;
  engine::Ref<engine::RichText> detailBadgeLabel;
  engine::Ref<engine::Button> startButton;
  engine::Ref<EntryCatalog> catalog;
  int pageSize = 4;
  engine::Color primaryBadgeColour = kPrimaryBadgeColour;
  engine::Color secondaryBadgeColour = kSecondaryBadgeColour;
  std::string categoryKey;
  int page = 1;
  // Never below 1.
  int pageCount = 1;
  std::optional<EntryPageReply> lastReply;
  std::map<std::string, EntryRecord, std::less<>> entriesByKey;
  engine::Ref<EntryListItem> selectedItem;
  std::string selectedKey;

  void Start() override;

  void OnFirstCategory();
  void OnSecondCategory();
  void OpenCategory(const std::string& key);
  void ChangePage(int delta);
  void PreviousPage();
  void NextPage();
  void OnEntryClicked(EntryListItem* item);
  void OnStartClicked();
  void ClearList();
  void ClearCards();
  void BuildList();
  void SelectFirst();
  void RemoveLinkedCard(int id, engine::GameObject* card);

  engine::Task RequestPage();
  engine::Task ShowCards();
  engine::Task ShowLinkedCard(std::string idText);
  static std::string RequestUrl();

 private:
  // Moves to `candidate` and loads it when it is a page of the list.
  void GoToPage(int candidate);
  std::function<void(const std::string&)> startFailed_;
};

}  // namespace tessivane::lists
