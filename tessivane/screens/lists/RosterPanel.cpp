/*
 * Runs a paged shop list with a detail area, a preview and a purchase. Choosing a category or
 * turning a page starts LoadPage, which replaces the offers, and BuildList then makes a row for
 * those with a local asset and selects the first. The selected offer and asset are the shared
 * state that the detail area, the preview and the purchase work from. Assets must be loaded before
 * a page reply arrives, since offers are matched to them by key. Ownership, level and held
 * categories are read from the player data store, not from the page reply.
 */
#include "tessivane/screens/lists/RosterPanel.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/math/ColorUtility.h"
#include "engine/platform/Debug.h"
#include "engine/platform/TextTools.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/UnitActor.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/core/widgets/WidgetTexts.h"
#include "tessivane/screens/lists/SkillShopProtocol.h"
#include "tessivane/screens/lists/SkillShopTexts.h"

namespace tessivane::lists {

using namespace engine;
using core::AppOverlay;
using core::PlayerDataStore;

// The first tab starts selected through the tab's own default, which must be category 1.
static_assert(protocol::kSkillCategoryTexts[0] == core::kRosterDefaultTabName);

namespace {

// The held-kinds text is a bracketed list.
constexpr char kChosenListStart = '[';
constexpr char kChosenListEnd = ']';

// The restricted categories a player may hold, without and with the special flag.
constexpr int kChosenLimit = 2;
// These limits count different categories, not skills: a player at the limit can still buy more
// within a category already held.
constexpr int kChosenLimitSpecial = 3;
constexpr float kSkillPreviewX = -4.5f;

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const Ref<RichText>& label, std::string_view text) {
  if (label) label->SetText(text);
}

void SetNumber(const Ref<RichText>& label, int value) { SetText(label, std::to_string(value)); }

}  // namespace

// Copies the first five category texts, the ones CanChoose puts under the limit. This relies on
// the restricted categories standing at the front of the text array.
RosterPanel::RosterPanel() : selectedCategory(protocol::kSkillCategoryTexts[0]) {
  for (std::size_t i = 0; i < protocol::kRestrictedSkillCategoryCount; ++i)
    restrictedCategories.emplace_back(protocol::kSkillCategoryTexts[i]);
}

// The order matters: BuildList drops offers whose key is not in the asset map, so the map is
// filled before the first page is requested. The tabs are also initialised before SelectByName
// marks one of them.
void RosterPanel::Start() {
  LoadAssets();
  Wire();
  SelectByName(std::string(protocol::kSkillCategoryTexts[0]));
}

void RosterPanel::LoadAssets() {
  for (core::InfoAsset* asset : Resources::LoadAll<core::InfoAsset>(battle::kSkillFolder)) {
    if (asset == nullptr) continue;
    // The first asset with a key wins.
    assets.try_emplace(asset->key, Ref<core::InfoAsset>(asset));
  }
  Debug::Log(std::string(kSkillAssetsLoadedPrefix) + std::to_string(assets.size()) +
                 std::string(kSkillAssetsLoadedSuffix),
             this);
}

void RosterPanel::Wire() {
  if (prevPageButton) prevPageButton->onClick.AddListener(this, &RosterPanel::PrevPage);
  if (nextPageButton) nextPageButton->onClick.AddListener(this, &RosterPanel::NextPage);
  if (previewButton) previewButton->onClick.AddListener(this, &RosterPanel::ShowPreview);
  if (buyButton) buyButton->onClick.AddListener(this, &RosterPanel::AskConfirm);
  if (confirmYesButton) confirmYesButton->onClick.AddListener(this, &RosterPanel::StartBuy);
  if (confirmNoButton) confirmNoButton->onClick.AddListener(this, &RosterPanel::CancelConfirm);
  if (backButton) backButton->onClick.AddListener(this, &RosterPanel::StartLeave);
  for (const Ref<core::RosterNameTab>& tab : categoryTabs)
    if (tab) tab->Init(this);
}

// The page goes back to 1 because a page number has meaning only within its category: page 4 of
// one may not exist in the next. Tabs are matched by object name, so a tab must be named exactly
// like its category text to light up.
void RosterPanel::SelectByName(const std::string& category) {
  selectedCategory = category;
  page = 1;
  StartCoroutine(LoadPage(category));
  for (const Ref<core::RosterNameTab>& tab : categoryTabs)
    if (tab) tab->SetSelected(tab->name == category);
}

std::string RosterPanel::GetBaseUrl() {
  core::ApiConfig* config = core::ApiConfig::Instance();
  return (config ? config->baseUrl : std::string()) + std::string(protocol::kSkillShopPath);
}

// Takes the category by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
Task RosterPanel::LoadPage(std::string category) {
  if (!core::SessionManager::Instance) {
    Debug::LogError(kSkillNoSessionServiceLog, this);
    AppOverlay::ShowMessage(kSkillNoSessionServiceMessage, -1.0f);
    co_return;
  }
  // The session service is tested before this line because its value is read through it. Without a
  // session value the load ends here and no request is sent.
  if (core::SessionManager::Instance->sessionValue.empty()) {
    Debug::LogError(kSkillNoSessionLog, this);
    AppOverlay::ShowMessage(kSkillNoSessionMessage, -1.0f);
    co_return;
  }
  core::RequestPolicy policy = core::ScreenPolicy(std::string(kSkillShopLabel) + " page");
  policy.reporting = core::Reporting::Popup;
  policy.transportFailureText = std::string(kSkillNetworkFailureMessage);
  policy.noRecordText = std::string(kSkillUnreadableMessage);
  // The two parts join to "/skill-shop/page".
  core::ServerRequest<SkillPageReply> request(std::string(protocol::kSkillShopPath) +
                                                  std::string(protocol::kSkillPagePath),
                                              std::move(policy));
  request.AddField(protocol::kSkillCategoryField, category);
  request.AddField(protocol::kSkillPageField, page);
  Task send = request.Send();
  co_await std::move(send);
  // A failed request leaves the present offers and rows in place. The policy above asks for popup
  // reporting, so no message is shown here.
  if (!request.succeeded()) co_return;

  SkillPageReply& reply = *request.reply;
  // Whether a skill is owned is the player's data, not the page's.
  const PlayerDataStore* store = PlayerDataStore::Instance.get();
  // Overwrites whatever status the reply carried: 1 if the key is in the player's key list,
  // otherwise 0. RefreshDetail and AskConfirm test for that 1. Without a player data store the
  // offers count as not owned.
  for (SkillOffer& offer : reply.offers) {
    const bool owned = store != nullptr &&
                       std::find(store->keyList.begin(), store->keyList.end(), offer.key) != store->keyList.end();
    offer.status = owned ? 1 : 0;
  }
  offers = std::move(reply.offers);
  // Must be set before UpdatePageLabel, which derives both the label and the next button from it.
  pageCount = reply.pageCount;
  UpdatePageLabel();
  BuildList();
}

// On page 1 of 3 the previous button is off and the next button on; on page 3 it is the reverse.
// With a single page both are off.
void RosterPanel::UpdatePageLabel() {
  SetText(pageLabel, std::to_string(page) + std::string(kSkillPageSeparator) + std::to_string(pageCount));
  if (prevPageButton) prevPageButton->SetInteractable(page > 1);
  if (nextPageButton) nextPageButton->SetInteractable(page < pageCount);
}

// The page number moves before the load starts, since LoadPage sends the field's current value.
// The guard keeps it from falling below 1 even if the call does not come from the button.
void RosterPanel::PrevPage() {
  if (page <= 1) return;
  --page;
  StartCoroutine(LoadPage(selectedCategory));
}

void RosterPanel::NextPage() {
  if (page >= pageCount) return;
  ++page;
  StartCoroutine(LoadPage(selectedCategory));
}

// Rebuilds the rows from scratch, so the old row objects are destroyed before their references are
// dropped. Afterwards the first row is selected, or the detail area is hidden when no offer could
// be shown.
void RosterPanel::BuildList() {
  for (const Ref<GameObject>& row : rows)
    if (row) Object::Destroy(row.get());
  rows.clear();

  for (const SkillOffer& offer : offers) {
    auto found = assets.find(offer.key);
    if (found == assets.end() || !found->second) continue;
    GameObject* row = Instantiate(rowPrefab, rowParent.get());
    if (row == nullptr) continue;
    // The view may sit on the prefab's root or on a child. A row with neither is destroyed at
    // once, so it does not stay on screen outside the rows list.
    auto* view = row->GetComponent<SpriteSwapToggle>();
    if (view == nullptr) view = row->GetComponentInChildren<SpriteSwapToggle>(true);
    if (view == nullptr) {
      Debug::LogError(kSkillRowWithoutViewLog, this);
      Object::Destroy(row);
      continue;
    }
    view->Setup(offer, found->second.get(), this);
    rows.emplace_back(row);
  }

  if (rows.empty()) {
    Show(detailPanel, false);
    return;
  }
  // Repeats the lookup from the loop. It finds a view because a row enters the list only after its
  // view was found, so the result is used without another null test.
  auto* first = rows.front()->GetComponent<SpriteSwapToggle>();
  if (first == nullptr) first = rows.front()->GetComponentInChildren<SpriteSwapToggle>(true);
  ShowSubPanel(first, first->GetEntry(), first->GetInfoAsset());
}

void RosterPanel::ShowSubPanel(SpriteSwapToggle* view, const SkillOffer& offer, core::InfoAsset* asset) {
  // The old row is deselected before the new one is selected. In this order, choosing the same row
  // twice leaves it selected.
  if (selectedRow) selectedRow->SetSelected(false);
  selectedRow = view;
  // Keeps a copy of the offer, so the selection does not depend on the offers vector, which the
  // next page load replaces.
  selectedOffer = offer;
  selectedAsset = asset;
  if (view != nullptr) view->SetSelected(true);
  RefreshDetail();
}

// Redraws the detail area from the selected offer and asset. A missing asset blanks the name,
// description and icon instead of leaving those of the previous skill.
void RosterPanel::RefreshDetail() {
  const SkillOffer& offer = selectedOffer;
  core::InfoAsset* asset = selectedAsset.get();
  if (categoryIcon) categoryIcon->SetSprite(Ref<Sprite>(GetCategorySprite(offer.category)));
  SetText(nameLabel, asset ? asset->displayName : std::string());
  SetNumber(levelLabel, offer.requiredLevel);
  SetNumber(value2Label, offer.value2);
  SetNumber(value1Label, offer.value1);
  SetNumber(value3Label, offer.value3);
  if (skillIconImage) skillIconImage->SetSprite(asset ? asset->icon : Ref<Sprite>());
  SetText(descriptionLabel, asset ? asset->description : std::string());
  SetNumber(requirementLabel, offer.requiredLevel);

  const bool owned = offer.status == 1;
  // The buy button needs three things: not owned, level reached, and category allowed. At level 10
  // an offer that requires 12 hides the button, while one that requires 10 shows it.
  const bool buyable = !owned && GetPlayerLevel() >= offer.requiredLevel && CanChoose(offer.category);
  Show(ownedMark, owned);
  Show(buyButton ? Ref<GameObject>(buyButton->gameObject()) : Ref<GameObject>(), buyable);
  if (owned) {
    if (priceLabel) priceLabel->gameObject()->SetActive(false);
    Show(primaryCurrencyIcon, false);
    Show(secondaryCurrencyIcon, false);
  } else {
    // One of the two currency marks is shown, and the price takes the matching colour. Any kind
    // other than the primary one counts as secondary.
    const bool primary = offer.currencyKind == protocol::kPrimaryCurrencyKind;
    if (priceLabel) {
      priceLabel->gameObject()->SetActive(true);
      priceLabel->SetText(std::to_string(offer.price));
      priceLabel->SetColor(primary ? primaryPriceColour : secondaryPriceColour);
    }
    Show(primaryCurrencyIcon, primary);
    Show(secondaryCurrencyIcon, !primary);
  }
  Show(detailPanel, true);
}

// The sprite order must follow the category texts, because an index found in one array is used in
// the other. The texts must not outnumber the sprites listed here. An unknown category gets the
// first sprite.
Sprite* RosterPanel::GetCategorySprite(std::string_view category) const {
  const Ref<Sprite>* sprites[] = {&categorySprite1, &categorySprite2, &categorySprite3, &categorySprite4,
                                  &categorySprite5, &categorySprite6, &categorySprite7};
  for (std::size_t i = 0; i < protocol::kSkillCategoryTexts.size(); ++i)
    if (protocol::kSkillCategoryTexts[i] == category) return sprites[i]->get();
  return categorySprite1.get();
}

// Without a player data store the level counts as 1, so offers that require more cannot be bought.
int RosterPanel::GetPlayerLevel() { return PlayerDataStore::Instance ? PlayerDataStore::Instance->level : 1; }

// Free categories pass at once. A restricted one passes if the player already holds it or still
// has room for another. With two held, a third is refused at limit 2, but passes with the special
// flag, since 2 < 3.
bool RosterPanel::CanChoose(std::string_view category) const {
  if (std::find(restrictedCategories.begin(), restrictedCategories.end(), category) == restrictedCategories.end())
    return true;
  const std::vector<std::string> chosen = GetChosenList();
  const bool special = PlayerDataStore::Instance && PlayerDataStore::Instance->flagA == 1;
  const std::size_t limit = static_cast<std::size_t>(special ? kChosenLimitSpecial : kChosenLimit);
  return std::find(chosen.begin(), chosen.end(), category) != chosen.end() || chosen.size() < limit;
}

// Reads a text such as ["a", "b"] into the entries a and b. Text without both brackets gives an
// empty list, as do "[]" and a missing store, and CanChoose then sees no category held. The split
// is at every comma, so an entry must not contain one.
std::vector<std::string> RosterPanel::GetChosenList() {
  std::vector<std::string> chosen;
  if (!PlayerDataStore::Instance) return chosen;
  const std::string_view text = Trim(PlayerDataStore::Instance->listText);
  if (text.size() < 2 || text.front() != kChosenListStart || text.back() != kChosenListEnd) return chosen;
  std::string_view inner = text.substr(1, text.size() - 2);
  while (true) {
    const std::size_t comma = inner.find(',');
    // Spaces are trimmed before the quotes, since a quote behind a space would not be at the edge.
    // For the last piece comma is npos, and substr then takes the whole rest.
    const std::string_view piece = Trim(Trim(inner.substr(0, comma)), "\"");
    if (!piece.empty()) chosen.emplace_back(piece);
    if (comma == std::string_view::npos) break;
    inner.remove_prefix(comma + 1);
  }
  return chosen;
}

void RosterPanel::CloseDetail() { Show(detailPanel, false); }

// Plays the selected skill on a fresh copy of the player's character. An earlier preview is
// destroyed first, so two do not stand at the same spot.
void RosterPanel::ShowPreview() {
  Debug::Log(kSkillPreviewStartLog, this);
  if (!selectedAsset) {
    Debug::LogError(kSkillPreviewNoAssetLog, this);
    return;
  }
  Debug::Log(std::string(kSkillPreviewSkillPrefix) + selectedAsset->displayName, this);
  Show(previewRoot, true);
  if (previewCharacter) Object::Destroy(previewCharacter.get());
  if (previewVisual) Object::Destroy(previewVisual.get());
  previewCharacter = Ref<GameObject>();
  previewVisual = Ref<GameObject>();
  Debug::Log(kSkillPreviewClearedLog, this);

  const Vector3 position(kSkillPreviewX, 0.0f, 0.0f);
  previewCharacter = Instantiate(previewCharacterPrefab, position, Quaternion::identity());
  Debug::Log(kSkillPreviewCharacterLog, this);
  previewVisual = Instantiate(previewVisualPrefab, position, Quaternion::identity());
  if (!previewCharacter) return;

  auto* rig = previewCharacter->GetComponent<appearance::CharacterRig>();
  if (rig != nullptr && PlayerDataStore::Instance) {
    const PlayerDataStore& store = *PlayerDataStore::Instance;
    Color colour = Color::white();
    if (!store.colourText.empty()) {
      Color parsed;
      if (ColorUtility::TryParseHtmlString(store.colourText, parsed))
        colour = parsed;
      else
        Debug::LogWarning(std::string(kSkillPreviewBadColourLog) + store.colourText, this);
    }
    // Colour and outfit come from the player data store, so the preview wears the player's own
    // look. Without a store or a rig the prefab's look stays.
    rig->SetPartColour(store.variantText, colour);
    rig->ApplyOutfit(store.outfit1, store.outfit2, store.outfit3, store.outfit4);
    Debug::Log(std::string(kSkillOutfitLabel1) + store.outfit1 + std::string(kSkillOutfitLabel2) + store.outfit2 +
                   std::string(kSkillOutfitLabel3) + store.outfit3 + std::string(kSkillOutfitLabel4) +
                   store.outfit4,
               this);
  }

  if (auto* actor = previewCharacter->GetComponent<battle::UnitActor>()) {
    // The actor gets its key and its visual before the animation list starts.
    actor->Init(0, kSkillPreviewActorKey);
    actor->SetVisual(previewVisual.get());
    // Remembers which character this run belongs to, so the completion can compare it with the
    // current one. The panel is captured as a Ref rather than a bare pointer, so the callback can
    // test it before use.
    const Ref<GameObject> playing = previewCharacter;
    Ref<RosterPanel> self(this);
    actor->PlayAnimationList(selectedAsset.get(), [self, playing] {
      // A preview that a newer one replaced has nothing left to hide.
      if (self && self->previewCharacter == playing) self->HidePreview();
    });
  }
}

void RosterPanel::HidePreview() {
  if (previewCharacter) Object::Destroy(previewCharacter.get());
  if (previewVisual) Object::Destroy(previewVisual.get());
  previewCharacter = Ref<GameObject>();
  previewVisual = Ref<GameObject>();
  Show(previewRoot, false);
}

// Checks the purchase again rather than relying on the hidden buy button. An owned skill or a
// refused category ends silently; a level that is too low gets a message.
void RosterPanel::AskConfirm() {
  if (!selectedAsset) return;
  if (selectedOffer.status == 1 || !CanChoose(selectedOffer.category)) return;
  if (GetPlayerLevel() < selectedOffer.requiredLevel) {
    AppOverlay::ShowMessage(kSkillLevelTooLowMessage, -1.0f);
    return;
  }
  SetText(confirmText, std::string(kSkillConfirmText1) + selectedAsset->displayName +
                           std::string(kSkillConfirmText2) + std::to_string(selectedOffer.price) +
                           std::string(kSkillConfirmText3) + selectedOffer.currencyKind +
                           std::string(kSkillConfirmText4));
  Show(confirmPopup, true);
}

void RosterPanel::CancelConfirm() { Show(confirmPopup, false); }

void RosterPanel::StartBuy() { StartCoroutine(BuyRoutine()); }

// The popup closes before the request goes out, so its yes button is not there to be pressed again
// during the wait. The level is tested once more because the player data may have changed while
// the popup was open.
Task RosterPanel::BuyRoutine() {
  Show(confirmPopup, false);
  if (GetPlayerLevel() < selectedOffer.requiredLevel) {
    AppOverlay::ShowMessage(kSkillLevelTooLowMessage, -1.0f);
    co_return;
  }
  core::RequestPolicy policy = core::ScreenPolicy(std::string(kSkillShopLabel) + " buy");
  policy.reporting = core::Reporting::Popup;
  policy.transportFailureText = std::string(kSkillNetworkFailureMessage);
  policy.noRecordText = std::string(kSkillUnreadableMessage);
  policy.successMessage = core::SuccessMessage::Fixed;
  policy.successText = std::string(kSkillBoughtMessage);
  policy.refreshChain = true;
  core::ServerRequest<SkillBuyReply> request(std::string(protocol::kSkillShopPath) +
                                                 std::string(protocol::kSkillBuyPath),
                                             std::move(policy));
  request.AddField(protocol::kSkillKeyField, selectedOffer.key);
  Task send = request.Send();
  co_await std::move(send);
  if (!request.succeeded()) co_return;
  // Reloads the current page instead of marking the offer here. LoadPage works out ownership from
  // the player's key list, so the skill shows as owned once that list holds its key.
  StartCoroutine(LoadPage(selectedCategory));
}

void RosterPanel::StartLeave() { StartCoroutine(LeaveRoutine()); }

// Waits for both refreshes, one after the other, before it changes scene, so the scene does not
// load while they are still running. A store that does not exist is skipped, and leaving still
// goes ahead.
Task RosterPanel::LeaveRoutine() {
  if (PlayerDataStore::Instance) {
    Task refresh = PlayerDataStore::Instance->RefreshRoutine();
    co_await std::move(refresh);
  }
  if (core::DataStore2::Instance) {
    Task refresh = core::DataStore2::Instance->RefreshRoutine();
    co_await std::move(refresh);
  }
  AppOverlay::LoadSceneOrDirect(std::string(kSkillShopReturnScene));
}

}  // namespace tessivane::lists
