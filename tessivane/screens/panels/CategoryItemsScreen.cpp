#include "tessivane/screens/panels/CategoryItemsScreen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/math/ColorUtility.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Debug.h"
#include "engine/platform/TextCase.h"
#include "engine/ui/Image.h"
#include "tessivane/appearance/LayeredDisplayA.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/screens/panels/CategoryItemsProtocol.h"
#include "tessivane/screens/panels/CategoryItemsTexts.h"

namespace tessivane::panels {

using namespace engine;

namespace {

// "Page 1 / 2": the same text as the skill lists' page label.
constexpr std::string_view kItemsPageFormat = "Page {} / {}";
constexpr std::string_view kItemsIdleState = "idle";
constexpr std::string_view kItemsColourPrefix = "#";
constexpr std::string_view kItemsEquipFailedText = "The item could not be equipped.";
constexpr std::string_view kItemsColourFailedText = "The colour could not be saved.";
constexpr std::string_view kItemsColourSavedText = "Colour saved.";
constexpr std::string_view kItemsReadFailedText = "The server's answer could not be read.";
constexpr std::string_view kItemsNoStoreLog = "CategoryItemsScreen: player data is not loaded; nothing shown.";
constexpr std::string_view kItemsStartFormat = "CategoryItemsScreen: level {}, body type {}, colour {}";
constexpr std::string_view kItemsNoPrefabLog = "CategoryItemsScreen: no character prefab; no preview.";
constexpr std::string_view kItemsNoRigLog = "CategoryItemsScreen: the preview character has no CharacterRig.";
constexpr std::string_view kItemsWornLog = "CategoryItemsScreen: worn";
constexpr std::string_view kItemsWornSeparator = " | ";
constexpr std::string_view kItemsCategoryLog = "CategoryItemsScreen: category ";
constexpr std::string_view kItemsColourTabLog = "CategoryItemsScreen: colour tab";
constexpr std::string_view kItemsShowFormat = "CategoryItemsScreen: {} cards in {}, worn '{}'";
constexpr std::string_view kItemsTryOnLog = "CategoryItemsScreen: try on ";
constexpr std::string_view kItemsEquipLog = "CategoryItemsScreen: equip ";
constexpr std::string_view kItemsUseLog = "CategoryItemsScreen: use ";
constexpr std::string_view kItemsTypeOpen = " (";
constexpr std::string_view kItemsTypeClose = ")";
constexpr std::string_view kItemsSwatchLog = "CategoryItemsScreen: swatch ";
constexpr std::string_view kItemsEquipLabel = "Item equip";
constexpr std::string_view kItemsColourLabel = "Colour save";
constexpr std::string_view kItemsEquippedLog = "CategoryItemsScreen: equipped ";
constexpr std::string_view kItemsEquipRefusedLog = "CategoryItemsScreen: equip refused: ";
constexpr std::string_view kItemsColourRefusedLog = "CategoryItemsScreen: colour refused: ";

}  // namespace
using appearance::ItemCard;

namespace {

constexpr float kDefaultPopupSeconds = -1.0f;

std::string_view CategoryText(int index) { return core::kCategoryTexts[static_cast<size_t>(index)]; }

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// The invariant culture's order for plain ids: letters compare without case first, and of two ids
// that differ only in case the lower-case one comes first.
bool CultureLess(const std::string& a, const std::string& b) {
  const std::string lowerA = TextCase::ToLower(a);
  const std::string lowerB = TextCase::ToLower(b);
  if (lowerA != lowerB) return lowerA < lowerB;
  return a > b;
}

engine::Task WaitForBothStores() {
  if (core::PlayerDataStore::Instance) {
    Task playerData = core::PlayerDataStore::Instance->RefreshRoutine();
    co_await std::move(playerData);
  }
  if (core::DataStore2::Instance) {
    Task details = core::DataStore2::Instance->RefreshRoutine();
    co_await std::move(details);
  }
}

}  // namespace

CategoryItemsScreen::CategoryItemsScreen() : currentCategory(CategoryText(0)), lookKey(core::kLookVariantFirst) {}

void CategoryItemsScreen::Start() {
  SpawnCharacter();
  core::PlayerDataStore* store = core::PlayerDataStore::Instance.get();
  if (store == nullptr || !store->isLoaded) {
    Debug::LogError(kItemsNoStoreLog, this);
    return;
  }
  currentCategory = std::string(CategoryText(0));
  page = 0;
  playerLevel = store->level;
  lookKey = store->variantText;
  lookColour = store->colourText;
  Debug::Log(core::FillPlaceholders(kItemsStartFormat, {std::to_string(playerLevel), lookKey, lookColour}), this);
  if (characterRig) characterRig->SetPartColour(lookKey, ParseColour(lookColour));
  ShowFlagObjects();
  SetupTabs();
  ShowCardsArea(true);
  StartCoroutine(ItemsLoadRoutine());
}

void CategoryItemsScreen::Close() {
  if (character) Object::Destroy(character.get());
  character.reset();
  characterRig.reset();
  PanelBase::Close();
}

void CategoryItemsScreen::OnDestroy() {
  // A screen destroyed without its close (a scene change) takes its preview along.
  if (character) Object::Destroy(character.get());
  if (togglesReady) {
    if (prevButton) prevButton->onClick.RemoveListener(this, &CategoryItemsScreen::PrevPage);
    if (nextButton) nextButton->onClick.RemoveListener(this, &CategoryItemsScreen::NextPage);
    if (saveButton) saveButton->onClick.RemoveListener(this, &CategoryItemsScreen::Save);
  }
}

void CategoryItemsScreen::SpawnCharacter() {
  if (!characterPrefab) {
    Debug::LogWarning(kItemsNoPrefabLog, this);
    return;
  }
  if (character) return;
  GameObject* clone = Instantiate(characterPrefab, characterPosition, Quaternion::identity());
  if (clone == nullptr) {
    Debug::LogWarning(kItemsNoPrefabLog, this);
    return;
  }
  character = clone;
  clone->transform()->SetLocalScale(characterScale);
  characterRig = clone->GetComponent<appearance::CharacterRig>();
  if (!characterRig) Debug::LogError(kItemsNoRigLog, this);
  if (auto* animator = clone->GetComponent<Animator>())
    animator->Play(Animator::StringToHash(kItemsIdleState), -1, Animator::kDefaultTime);
}

void CategoryItemsScreen::ShowFlagObjects() {
  const bool flag = core::PlayerDataStore::Instance && core::PlayerDataStore::Instance->flagA == 1;
  SetActive(flagOnObject, flag);
  SetActive(flagOffObject, !flag);
}

std::vector<ToggleWidget*> CategoryItemsScreen::AllTabs() const {
  return {categoryToggle1.get(), categoryToggle2.get(), categoryToggle3.get(), categoryToggle4.get(),
          categoryToggle5.get(), categoryToggle6.get(), categoryToggle7.get(), colourToggle.get()};
}

void CategoryItemsScreen::SetupTabs() {
  if (togglesReady) return;
  const std::vector<ToggleWidget*> tabs = AllTabs();
  for (int i = 0; i < 7; ++i) {
    if (tabs[static_cast<size_t>(i)] == nullptr) continue;
    tabs[static_cast<size_t>(i)]->Setup(std::string(CategoryText(i)),
                                        [this](const std::string& key, ToggleWidget* tab) {
                                          OnCategorySelected(key, tab);
                                        });
  }
  if (colourToggle) {
    colourToggle->Setup(std::string(protocol::kItemsColourCategory),
                        [this](const std::string& key, ToggleWidget* tab) { OnColourTabSelected(key, tab); });
  }
  if (prevButton) prevButton->onClick.AddListener(this, &CategoryItemsScreen::PrevPage);
  if (nextButton) nextButton->onClick.AddListener(this, &CategoryItemsScreen::NextPage);
  if (saveButton) saveButton->onClick.AddListener(this, &CategoryItemsScreen::Save);
  SelectTab(categoryToggle1.get());
  WireSwatches();
  togglesReady = true;
}

void CategoryItemsScreen::WireSwatches() {
  for (const Ref<Button>& swatch : swatchButtons) {
    if (!swatch) continue;
    Button* button = swatch.get();
    button->onClick.AddListener(this, [this, button] { OnSwatchClicked(button); });
  }
}

void CategoryItemsScreen::SelectTab(ToggleWidget* tab) {
  for (ToggleWidget* each : AllTabs())
    if (each != nullptr) each->Deselect();
  if (tab != nullptr) tab->Select();
}

void CategoryItemsScreen::ShowCardsArea(bool cardsShown) {
  SetActive(cardsArea, cardsShown);
  SetActive(colourArea, !cardsShown);
}

Task CategoryItemsScreen::ItemsLoadRoutine() {
  Ref<core::AppOverlay> overlay = core::AppOverlay::Instance;
  if (overlay) overlay->ShowLoading();
  if (core::DataStore2::Instance && !core::DataStore2::Instance->isLoaded) {
    Task details = core::DataStore2::Instance->RefreshRoutine();
    co_await std::move(details);
  }
  if (overlay) overlay->HideLoading();

  WornOutfit worn;
  if (core::PlayerDataStore* store = core::PlayerDataStore::Instance.get()) {
    worn.category1Item = store->outfit1;
    worn.category2Item = store->outfit3;
    worn.category3Item = store->outfit4;
    worn.category4Item = store->outfit2;
  }
  wornOutfit = worn;
  Debug::Log(std::string(kItemsWornLog) + std::string(kItemsWornSeparator) + worn.category1Item +
                 std::string(kItemsWornSeparator) + worn.category2Item + std::string(kItemsWornSeparator) +
                 worn.category3Item + std::string(kItemsWornSeparator) + worn.category4Item,
             this);
  // Back in the rig's slot order: outfit1 to outfit4.
  if (characterRig)
    characterRig->ApplyOutfit(worn.category1Item, worn.category4Item, worn.category2Item, worn.category3Item);
  ShowCategory(currentCategory);
}

void CategoryItemsScreen::OnCategorySelected(const std::string& category, ToggleWidget* tab) {
  Debug::Log(std::string(kItemsCategoryLog) + category, this);
  currentCategory = category;
  page = 0;
  SelectTab(tab);
  ShowCardsArea(true);
  ShowCategory(category);
}

void CategoryItemsScreen::OnColourTabSelected(const std::string&, ToggleWidget* tab) {
  Debug::Log(kItemsColourTabLog, this);
  SelectTab(tab);
  ShowCardsArea(false);
}

void CategoryItemsScreen::ShowCategory(const std::string& category) {
  cards = BuildCards(category);
  const std::string worn = WornItemFor(category);
  cards = SortCards(std::move(cards), worn);
  Debug::Log(core::FillPlaceholders(kItemsShowFormat, {std::to_string(cards.size()), category, worn}), this);
  page = 0;
  BuildPage();
}

std::vector<ItemCard> CategoryItemsScreen::BuildCards(const std::string& category) const {
  std::vector<ItemCard> built;
  const core::PlayerDataStore* store = core::PlayerDataStore::Instance.get();
  const core::DataStore2* details = core::DataStore2::Instance.get();
  if (store == nullptr || details == nullptr) return built;
  const std::vector<core::CategoryEntry>* owned = store->GetCategoryList(category);
  if (owned == nullptr) return built;
  for (const core::CategoryEntry& entry : *owned) {
    if (entry.amount <= 0) continue;
    ItemCard card;
    card.itemId = entry.key;
    card.count = entry.amount;
    if (const core::ItemDetail* detail = details->FindEntry(entry.key)) {
      card.itemType = detail->category;
      card.requiredLevel = detail->numberA;
      card.number1 = detail->numberE;
      card.usable = detail->numberF;
      card.text1 = detail->colourName;
      card.text2 = detail->textA;
      card.number2 = detail->numberB;
      card.number3 = detail->numberC;
      card.text3 = detail->textB;
      card.bonus = detail->numberD;
    } else {
      card.itemType = category;
      card.bonus = 0;
    }
    built.push_back(std::move(card));
  }
  return built;
}

std::string CategoryItemsScreen::WornItemFor(std::string_view category) const {
  if (!wornOutfit) return {};
  const std::string key = TextCase::ToLower(category);
  if (key == CategoryText(0)) return wornOutfit->category1Item;
  if (key == CategoryText(1)) return wornOutfit->category2Item;
  if (key == CategoryText(2)) return wornOutfit->category3Item;
  if (key == CategoryText(3)) return wornOutfit->category4Item;
  return {};
}

bool CategoryItemsScreen::IsWorn(std::string_view itemId, std::string_view itemType) const {
  if (!wornOutfit) return false;
  const std::string type = TextCase::ToLower(itemType);
  bool wearable = false;
  for (int i = 0; i < 4; ++i) wearable = wearable || type == CategoryText(i);
  return wearable && WornItemFor(type) == itemId;
}

std::vector<ItemCard> CategoryItemsScreen::SortCards(std::vector<ItemCard> list, std::string_view worn) {
  if (list.empty()) return list;
  std::stable_sort(list.begin(), list.end(), [](const ItemCard& a, const ItemCard& b) {
    if (a.requiredLevel != b.requiredLevel) return a.requiredLevel > b.requiredLevel;
    return CultureLess(a.itemId, b.itemId);
  });
  if (!worn.empty()) {
    auto found = std::find_if(list.begin(), list.end(), [&](const ItemCard& card) { return card.itemId == worn; });
    if (found != list.end()) std::rotate(list.begin(), found, found + 1);
  }
  return list;
}

int CategoryItemsScreen::PageCount() const {
  if (pageSize <= 0) return 1;
  const int count = static_cast<int>(std::ceil(static_cast<float>(cards.size()) / static_cast<float>(pageSize)));
  return count == 0 ? 1 : count;
}

void CategoryItemsScreen::BuildPage() {
  for (const Ref<GameObject>& spawned : spawnedCards)
    if (spawned) Object::Destroy(spawned.get());
  spawnedCards.clear();
  const int n = static_cast<int>(cards.size());
  const int pageCount = PageCount();
  const int first = page * std::max(pageSize, 0);
  const int end = std::min(first + std::max(pageSize, 0), n);
  if (pageLabel)
    pageLabel->SetText(
        core::FillPlaceholders(kItemsPageFormat, {std::to_string(page + 1), std::to_string(pageCount)}));
  if (prevButton) prevButton->SetInteractable(page >= 1);
  if (nextButton) nextButton->SetInteractable(page < pageCount - 1);
  if (pageCount < 2) {
    if (prevButton) prevButton->gameObject()->SetActive(false);
    if (nextButton) nextButton->gameObject()->SetActive(false);
  } else {
    if (prevButton) prevButton->gameObject()->SetActive(page >= 1);
    if (nextButton) nextButton->gameObject()->SetActive(page < pageCount - 1);
  }
  for (int i = first; i < end; ++i) BuildCard(cards[static_cast<size_t>(i)]);
}

void CategoryItemsScreen::BuildCard(const ItemCard& card) {
  GameObject* clone = Instantiate(cardPrefab, cardsArea ? cardsArea->transform() : nullptr);
  if (clone == nullptr) return;
  spawnedCards.emplace_back(clone);
  auto* display = clone->GetComponent<appearance::LayeredDisplayA>();
  if (display == nullptr) display = clone->GetComponentInChildren<appearance::LayeredDisplayA>();
  if (display == nullptr) return;
  display->Build(
      card, playerLevel < card.requiredLevel, IsWorn(card.itemId, card.itemType),
      [this](const ItemCard& c) { TryOn(c); }, [this](const ItemCard& c) { Equip(c); },
      [this](const ItemCard& c) { Use(c); });
}

void CategoryItemsScreen::PrevPage() {
  if (page <= 0) return;
  --page;
  BuildPage();
}

void CategoryItemsScreen::NextPage() {
  if (page >= PageCount() - 1) return;
  ++page;
  BuildPage();
}

void CategoryItemsScreen::TryOn(const ItemCard& card) {
  Debug::Log(std::string(kItemsTryOnLog) + card.itemId, this);
  if (characterRig) characterRig->ApplyItem(card.itemId, card.itemType);
}

void CategoryItemsScreen::Equip(const ItemCard& card) {
  Debug::Log(std::string(kItemsEquipLog) + card.itemId + std::string(kItemsTypeOpen) + card.itemType +
                 std::string(kItemsTypeClose),
             this);
  if (characterRig) characterRig->ApplyItem(card.itemId, card.itemType);
  StartCoroutine(EquipItemRequest(card));
}

void CategoryItemsScreen::Use(const ItemCard& card) { Debug::Log(std::string(kItemsUseLog) + card.itemId, this); }

void CategoryItemsScreen::OnSwatchClicked(Button* button) {
  if (button == nullptr) return;
  auto* image = button->GetComponent<Image>();
  if (image == nullptr) return;
  const Color colour = image->color();
  const std::string hex = std::string(kItemsColourPrefix) + ColorUtility::ToHtmlStringRGB(colour);
  Debug::Log(std::string(kItemsSwatchLog) + hex, this);
  chosenColour = hex;
  if (characterRig) characterRig->SetTint(colour);
}

void CategoryItemsScreen::Save() {
  if (!chosenColour.empty()) {
    StartCoroutine(SaveColourAndCloseRoutine(chosenColour));
  } else {
    StartCoroutine(RefreshAndCloseRoutine());
  }
}

Task CategoryItemsScreen::RefreshAndCloseRoutine() {
  Task refresh = WaitForBothStores();
  co_await std::move(refresh);
  Close();
}

Task CategoryItemsScreen::SaveColourAndCloseRoutine(std::string colour) {
  // Its own routine, so that an error inside it (an unreadable reply check) still lets this one close.
  Coroutine save = StartCoroutine(SaveColourRequest(colour));
  if (save) co_await save;
  Task refresh = WaitForBothStores();
  co_await std::move(refresh);
  Close();
}

Task CategoryItemsScreen::EquipItemRequest(ItemCard card) {
  core::RequestPolicy policy = core::QuietPolicy(kItemsEquipLabel);  // the screen words every failure itself
  policy.reader = core::ReplyReader::Convert;
  core::ServerRequest<EquipReply> request(protocol::kEquipItemPath, std::move(policy));
  request.AddField(protocol::kEquipItemField, card.itemId);
  request.AddField(protocol::kEquipTypeField, card.itemType);
  Debug::Log(std::string(kItemsEquipLog) + card.itemId + std::string(kItemsTypeOpen) + card.itemType +
                 std::string(kItemsTypeClose),
             this);
  Task send = request.Send();
  co_await std::move(send);

  switch (request.outcome()) {
    case core::RequestOutcome::TransportFailed:
    case core::RequestOutcome::NotSent:
      Debug::LogError(std::string(kItemsEquipLabel) + ": " + request.error(), this);
      core::AppOverlay::ShowMessage(kItemsEquipFailedText, kDefaultPopupSeconds);
      co_return;
    case core::RequestOutcome::CheckRefused:
      co_return;
    default:
      break;
  }
  if (request.reply && request.reply->success) {
    Debug::Log(std::string(kItemsEquippedLog) + card.itemId, this);
    core::AppOverlay::ShowMessage(kItemsEquippedText, kDefaultPopupSeconds);
    Task refresh = WaitForBothStores();
    co_await std::move(refresh);
    Task reload = ItemsLoadRoutine();
    co_await std::move(reload);
    co_return;
  }
  const std::string message = request.reply ? request.reply->message : std::string();
  Debug::LogWarning(std::string(kItemsEquipRefusedLog) + message, this);
  core::AppOverlay::ShowMessage(message.empty() ? std::string(kItemsEquipFailedText) : message,
                                kDefaultPopupSeconds);
}

Task CategoryItemsScreen::SaveColourRequest(std::string colour) {
  core::RequestPolicy policy = core::QuietPolicy(kItemsColourLabel);  // the screen words every failure itself
  policy.reader = core::ReplyReader::Convert;
  policy.guarded = true;
  core::ServerRequest<EquipReply> request(protocol::kEquipItemPath, std::move(policy));
  request.AddField(protocol::kEquipItemField, colour);
  request.AddField(protocol::kEquipTypeField, protocol::kItemsColourCategory);
  Task send = request.Send();
  co_await std::move(send);

  switch (request.outcome()) {
    case core::RequestOutcome::TransportFailed:
    case core::RequestOutcome::NotSent:
      Debug::LogError(std::string(kItemsColourLabel) + ": " + request.error(), this);
      core::AppOverlay::ShowMessage(kItemsColourFailedText, kDefaultPopupSeconds);
      co_return;
    case core::RequestOutcome::CheckRefused:
      co_return;
    case core::RequestOutcome::Unreadable:
      Debug::LogError(std::string(kItemsColourLabel) + ": " + std::string(core::kNoRecordMessage), this);
      core::AppOverlay::ShowMessage(kItemsReadFailedText, kDefaultPopupSeconds);
      co_return;
    default:
      break;
  }
  if (request.reply && request.reply->success) {
    if (core::PlayerDataStore::Instance) core::PlayerDataStore::Instance->colourText = colour;
    core::AppOverlay::ShowMessage(kItemsColourSavedText, kDefaultPopupSeconds);
    co_return;
  }
  Debug::LogWarning(std::string(kItemsColourRefusedLog) + request.replyText(), this);
  const std::string message = request.reply ? request.reply->message : std::string();
  core::AppOverlay::ShowMessage(message.empty() ? std::string(kItemsColourFailedText) : message,
                                kDefaultPopupSeconds);
}

Color CategoryItemsScreen::ParseColour(std::string_view text) {
  Color colour;
  if (!ColorUtility::TryParseHtmlString(text, colour)) return Color::white();
  return colour;
}

}  // namespace tessivane::panels
