#pragma once
// CustomizationScreen: the player browses the look items of the seven categories page by page, in
// the catalogue (mode 0) or among the items they own (mode 1), on a pool of LayeredDisplayD cards;
// tries wearable items on a preview of their own character; and buys or sells items, through the
// quantity picker when the scene has one. Every page and every trade is one server request.
//
// Life cycle (the engine messages that carry the screen's steps):
// - Awake: SetUp (the picker subscription, the tabs, the click listeners, the full card pool), once.
// - OnEnable: Open (the preview from the player's data, first category, catalogue, page 1, load).
// - OnDisable: DestroyPreview. So every activation of the screen opens it afresh.
// A builder sets the scene references while the object is inactive, then activates it.
//
// Edge cases:
// - A list reply that is not JSON at all fails inside the shared reply check; the list loads report
//   it like any unreadable reply (log line and popup) instead of ending without a word.
// - The unreadable-reply log line cuts the reply text at kListReadErrorMaxReply characters.
// - Trades read their reply unguarded: an unreadable reply is one error line in the log, nothing is
//   shown and nothing refreshed.
// - A picker confirmation of fewer than one piece is logged and not sent.
// - The preview plays its state only when its animator's controller has it, so a preview without
//   animations stays in its pose without a warning.

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Prefab.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "tessivane/appearance/CatalogueRecords.h"
#include "tessivane/appearance/TabButton.h"

namespace tessivane::lists {
class QuantityPickerPopup;
}

namespace tessivane::appearance {

class CharacterRig;
class LayeredDisplayD;

class CustomizationScreen : public engine::MonoBehaviour {
 public:
  // The seven category tabs, each standing for one catalogue category text.
  engine::Ref<TabButton> variantSpriteTab;
  engine::Ref<TabButton> animatedATab;
  engine::Ref<TabButton> animatedBTab;
  engine::Ref<TabButton> figureTab;
  engine::Ref<TabButton> sprite3Tab;
  engine::Ref<TabButton> sprite1Tab;
  engine::Ref<TabButton> sprite2Tab;
  engine::Ref<TabButton> catalogueModeTab;
  engine::Ref<TabButton> ownedModeTab;
  engine::Ref<engine::Button> previousPageButton;
  engine::Ref<engine::Button> nextPageButton;
  engine::Ref<engine::RichText> pageLabel;
  engine::Ref<engine::Transform> entryParent;
  // Carries a LayeredDisplayD.
  engine::Prefab entryPrefab;
  int poolSize = 15;
  engine::Ref<lists::QuantityPickerPopup> quantityPicker;
  // Carries a CharacterRig, optionally an Animator.
  engine::Prefab previewPrefab;
  engine::Vector3 previewPosition{5.3f, -2.9f, 0.0f};
  engine::Vector3 previewScale{1.0f, 1.0f, 1.0f};
  engine::Ref<engine::GameObject> previewInstance;
  engine::Ref<CharacterRig> previewRig;

  std::vector<engine::Ref<LayeredDisplayD>> cards;
  std::map<std::string, CatalogueEntry, std::less<>> entriesByKey;
  std::vector<engine::Ref<TabButton>> tabs;
  std::map<std::string, engine::Ref<TabButton>, std::less<>> tabsByCategory;
  std::string category;
  int mode = 0;
  int page = 1;
  int pageCount = 1;
  engine::Coroutine loadRoutine;

  CustomizationScreen();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetUp();
  void Open();
  void DestroyPreview();

  // Page 1 of the category or mode; reloads when asked.
  void SelectCategory(const std::string& text, bool reload);
  void SelectMode(int newMode, bool reload);

  void RegisterTabs();
  void BuildPreview();
  void FillEntryPool();
  void RefreshCategoryTabs();
  void RefreshModeTabs();
  // Clamps page and pageCount (1 <= page <= pageCount), then the label and the page buttons.
  void RefreshPaging();
  void PreviousPage();
  void NextPage();
  // Stops the list load in flight and starts the one of the current mode.
  void Reload();
  // The first cards show the entries (entries beyond the pool are neither shown nor recorded).
  void ShowEntries(const std::vector<CatalogueEntry>* entries, int entryMode);
  void HideEntries();
  // Tries a wearable item on the preview; nothing is sent and the stored look stays.
  void OnPreviewRequested(const std::string& entryCategory, const std::string& itemKey);
  // The session value, or empty without a live session manager.
  std::string GetSessionValue() const;

  engine::Task LoadCatalogue();
  engine::Task LoadOwned();
  static std::string CatalogueListUrl();
  static std::string OwnedListUrl();

  // Trades.
  void OnPurchaseRequested(const std::string& itemKey, const std::string& currencyCode);
  void OnSaleRequested(const std::string& itemKey);
  void OnQuantityConfirmed(int pickerMode, const std::string& itemKey, const std::string& currencyCode,
                           int quantity);
  // The asset's display name (also when empty) when the catalogue category has an asset of that key;
  // else the key.
  static std::string ResolveDisplayName(const std::string& entryCategory, const std::string& itemKey);
  engine::Task Purchase(std::string itemKey, std::string currencyCode, int quantity);
  engine::Task Sell(std::string itemKey, int quantity);
  static std::string PurchaseUrl();
  static std::string SaleUrl();

 private:
  enum class ListKind { Catalogue, Owned };
  engine::Task LoadList(ListKind kind);
  enum class TradeKind { Purchase, Sale };
  engine::Task Trade(TradeKind kind, std::string itemKey, std::string currencyCode, int quantity);

  bool setUp_ = false;
};

}  // namespace tessivane::appearance
