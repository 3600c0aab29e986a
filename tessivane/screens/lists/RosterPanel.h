#pragma once
// RosterPanel: the skill shop. The player browses the server's skill offers one category and one page
// at a time, sees one skill in the detail area, watches its animation list played by a preview of the
// own character, and buys it after a confirmation. Offers whose skill asset the client lacks are not
// listed. Categories 1 to 5 are restricted: skills of at most two of them (three with the special
// flag) can be bought, counted by the categories the player already holds.
//
// Choices where the design is silent:
// - A completion of a preview that a newer preview replaced leaves the newer one alone.
// - A look colour that is not a colour gives a white character (and a warning).
// - A page reply that cannot be read ends the load with the engine's logged error; the list stays.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Prefab.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tessivane/core/data/InfoAsset.h"
#include "tessivane/core/widgets/RosterWidgets.h"
#include "tessivane/screens/lists/SkillShopRecords.h"

namespace tessivane::lists {

using core::SpriteSwapToggle;

class RosterPanel : public core::RosterPanelBase {
 public:
  std::vector<engine::Ref<core::RosterNameTab>> categoryTabs;
  engine::Ref<engine::Transform> rowParent;
  engine::Prefab rowPrefab;
  engine::Ref<engine::Button> prevPageButton;
  engine::Ref<engine::Button> nextPageButton;
  engine::Ref<engine::RichText> pageLabel;
  engine::Ref<engine::GameObject> detailPanel;
  engine::Ref<engine::Image> categoryIcon;
  engine::Ref<engine::Sprite> categorySprite1;
  engine::Ref<engine::Sprite> categorySprite2;
  engine::Ref<engine::Sprite> categorySprite3;
  engine::Ref<engine::Sprite> categorySprite4;
  engine::Ref<engine::Sprite> categorySprite5;
  engine::Ref<engine::Sprite> categorySprite6;
  engine::Ref<engine::Sprite> categorySprite7;
  engine::Ref<engine::RichText> nameLabel;
  engine::Ref<engine::RichText> levelLabel;
  engine::Ref<engine::RichText> value2Label;
  engine::Ref<engine::RichText> value1Label;
  engine::Ref<engine::RichText> value3Label;
  engine::Ref<engine::Image> skillIconImage;
  engine::Ref<engine::RichText> descriptionLabel;
  engine::Ref<engine::RichText> requirementLabel;
  engine::Ref<engine::GameObject> primaryCurrencyIcon;
  engine::Ref<engine::GameObject> secondaryCurrencyIcon;
  engine::Ref<engine::GameObject> ownedMark;
  engine::Ref<engine::RichText> priceLabel;
  engine::Ref<engine::GameObject> previewRoot;
  engine::Prefab previewCharacterPrefab;
  engine::Prefab previewVisualPrefab;
  engine::Ref<engine::Button> previewButton;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::GameObject> confirmPopup;
  engine::Ref<engine::RichText> confirmText;
  engine::Ref<engine::Button> confirmYesButton;
  engine::Ref<engine::Button> confirmNoButton;
  engine::Ref<engine::GameObject> previewCharacter;
  engine::Ref<engine::GameObject> previewVisual;
  engine::Ref<engine::Button> backButton;
  engine::Color primaryPriceColour{248.0f / 255.0f, 217.0f / 255.0f, 13.0f / 255.0f, 1.0f};
  engine::Color secondaryPriceColour{23.0f / 255.0f, 250.0f / 255.0f, 1.0f, 1.0f};
  std::map<std::string, engine::Ref<core::InfoAsset>, std::less<>> assets;
  std::vector<std::string> restrictedCategories;
  std::string selectedCategory;
  int page = 1;
  int pageCount = 1;
  std::vector<SkillOffer> offers;
  std::vector<engine::Ref<engine::GameObject>> rows;
  engine::Ref<SpriteSwapToggle> selectedRow;
  SkillOffer selectedOffer;
  engine::Ref<core::InfoAsset> selectedAsset;

  RosterPanel();

  void Start() override;
  void LoadAssets();
  void Wire();
  void SelectByName(const std::string& category) override;
  void ShowSubPanel(SpriteSwapToggle* view, const SkillOffer& offer, core::InfoAsset* asset) override;
  engine::Task LoadPage(std::string category);
  void BuildList();
  void RefreshDetail();
  bool CanChoose(std::string_view category) const;
  static int GetPlayerLevel();
  static std::vector<std::string> GetChosenList();
  engine::Sprite* GetCategorySprite(std::string_view category) const;
  void CloseDetail();
  void UpdatePageLabel();
  void PrevPage();
  void NextPage();
  void ShowPreview();
  void HidePreview();
  void AskConfirm();
  void CancelConfirm();
  void StartBuy();
  void StartLeave();
  static std::string GetBaseUrl();

 private:
  engine::Task BuyRoutine();
  engine::Task LeaveRoutine();
};

}  // namespace tessivane::lists
