#pragma once
// CategoryItemsScreen: the held items, one item category at a time, fifteen cards a page, with a
// preview of the player's character. Seven tabs name the item categories (the first four wearable:
// their worn item is listed first); an eighth shows the colour swatches. Trying on and picking a
// swatch change only the preview; equipping posts at once and reloads both stores and the screen; the
// chosen colour is posted by the save button, which always ends by reloading both stores and closing.
//
// Choices where the design is silent:
// - A second equip while one is in flight is sent too (the loading overlay is the only guard).
// - The preview character lives in the world, not under the panel: closing destroys it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Prefab.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/appearance/ItemCard.h"
#include "tessivane/core/interface/PanelBase.h"
#include "tessivane/screens/panels/ItemCategoryRecords.h"
#include "tessivane/screens/panels/ToggleWidget.h"

namespace tessivane::panels {

inline constexpr int kItemsPageSize = 15;

class CategoryItemsScreen : public core::PanelBase {
 public:
  engine::Ref<engine::GameObject> cardsArea;
  engine::Ref<engine::Button> saveButton;
  engine::Ref<ToggleWidget> categoryToggle1;
  engine::Ref<ToggleWidget> categoryToggle2;
  engine::Ref<ToggleWidget> categoryToggle3;
  engine::Ref<ToggleWidget> categoryToggle4;
  engine::Ref<ToggleWidget> categoryToggle5;
  engine::Ref<ToggleWidget> categoryToggle6;
  engine::Ref<ToggleWidget> categoryToggle7;
  engine::Ref<ToggleWidget> colourToggle;
  engine::Ref<engine::Button> prevButton;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::RichText> pageLabel;
  int pageSize = kItemsPageSize;
  engine::Ref<engine::GameObject> flagOnObject;
  engine::Ref<engine::GameObject> flagOffObject;
  engine::Prefab cardPrefab;
  engine::Ref<engine::GameObject> colourArea;
  std::vector<engine::Ref<engine::Button>> swatchButtons;
  engine::Prefab characterPrefab;
  engine::Vector3 characterPosition{-4.5f, -2.7f, 0.0f};
  engine::Vector3 characterScale{1.0f, 1.0f, 1.0f};
  std::string currentCategory;
  int page = 0;
  std::vector<appearance::ItemCard> cards;
  int playerLevel = 1;
  std::string lookKey;
  std::string lookColour;
  std::vector<engine::Ref<engine::GameObject>> spawnedCards;
  std::string chosenColour;
  bool togglesReady = false;
  std::optional<WornOutfit> wornOutfit;
  engine::Ref<engine::GameObject> character;
  engine::Ref<appearance::CharacterRig> characterRig;

  CategoryItemsScreen();

  void Start() override;
  void Close() override;
  void OnDestroy() override;

  void OnCategorySelected(const std::string& category, ToggleWidget* tab);
  void OnColourTabSelected(const std::string& text, ToggleWidget* tab);
  void TryOn(const appearance::ItemCard& card);
  void Equip(const appearance::ItemCard& card);
  void Use(const appearance::ItemCard& card);
  void PrevPage();
  void NextPage();
  void Save();
  void OnSwatchClicked(engine::Button* button);

  void SpawnCharacter();
  void ShowFlagObjects();
  void SetupTabs();
  void WireSwatches();
  void SelectTab(ToggleWidget* tab);
  void ShowCategory(const std::string& category);
  std::vector<appearance::ItemCard> BuildCards(const std::string& category) const;
  std::string WornItemFor(std::string_view category) const;
  bool IsWorn(std::string_view itemId, std::string_view itemType) const;
  static std::vector<appearance::ItemCard> SortCards(std::vector<appearance::ItemCard> list, std::string_view worn);
  void BuildPage();
  void BuildCard(const appearance::ItemCard& card);
  // The text as an HTML colour; opaque white when it does not parse.
  static engine::Color ParseColour(std::string_view text);
  int PageCount() const;

  engine::Task ItemsLoadRoutine();
  engine::Task EquipItemRequest(appearance::ItemCard card);
  engine::Task SaveColourRequest(std::string colour);
  engine::Task SaveColourAndCloseRoutine(std::string colour);
  engine::Task RefreshAndCloseRoutine();

  ENGINE_MESSAGES(CategoryItemsScreen, core::PanelBase, ENGINE_MESSAGE(PrevPage), ENGINE_MESSAGE(NextPage),
                  ENGINE_MESSAGE(Save))

 private:
  std::vector<ToggleWidget*> AllTabs() const;
  void ShowCardsArea(bool cardsShown);
};

}  // namespace tessivane::panels
