/*
 * Runs the item screen as a loop of state change, request and redraw. A tab or page button changes
 * category, mode or page, refreshes its controls and calls Reload, which replaces the list
 * coroutine in flight. LoadList sends category and page to the path of the current mode, takes
 * pageCount from the reply and hands the entries to ShowEntries, which fills the pooled cards and
 * entriesByKey. Purchase and sale events look their item up in that map and end in Trade, directly
 * or through the quantity picker. A successful trade refreshes the player data first and then
 * reloads the list. SetUp has to run before Open, which relies on the registered tabs and the card
 * pool.
 */
#include "tessivane/appearance/CustomizationScreen.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/json/JsonConvert.h"
#include "engine/json/JsonError.h"
#include "engine/math/Color.h"
#include "engine/math/ColorUtility.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Debug.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/appearance/CustomizationTexts.h"
#include "tessivane/appearance/LayeredDisplayD.h"
#include "tessivane/appearance/LookCatalog.h"
#include "tessivane/appearance/Protocol.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/screens/shared/QuantityPickerPopup.h"

namespace tessivane::appearance {

using engine::Debug;
using engine::GameObject;
using engine::Ref;
using engine::Task;

namespace {

// A list reply longer than this is cut in the unreadable-reply log line.
constexpr std::size_t kListReadErrorMaxReply = 4096;

// Every log line of a request starts with its label (the request helper's address and reply lines too).
constexpr std::string_view kCatalogueLabel = "Catalogue list";
constexpr std::string_view kOwnedLabel = "Owned list";
constexpr std::string_view kPurchaseLabel = "Purchase";
constexpr std::string_view kSaleLabel = "Sale";
constexpr std::string_view kTradeUnreadablePrefix = "reply unreadable: ";
constexpr std::string_view kSaleDefaultFailureText = "The sale could not be made.";
constexpr std::string_view kSaleSuccessFormat = "Sold for {} coins.";
constexpr std::string_view kTradeBadQuantityWarning =
    "Customisation: a trade of fewer than one piece was not sent: ";

std::string Text(std::string_view text) { return std::string(text); }

void Popup(std::string_view text) { core::AppOverlay::ShowMessage(text, -1.0f); }

// Gives an empty string when ApiConfig yields no address for the path.
std::string UrlOf(std::string_view path) { return core::ApiConfig::Url(path).value_or(std::string()); }

}  // namespace

CustomizationScreen::CustomizationScreen() : category(kCategoryVariantSprite) {}

void CustomizationScreen::Awake() { SetUp(); }

void CustomizationScreen::OnEnable() { Open(); }

void CustomizationScreen::OnDisable() { DestroyPreview(); }

// The setUp_ guard keeps a second call from adding every listener again, which would make one
// click reload twice or one picker confirmation send two trades.
void CustomizationScreen::SetUp() {
  if (setUp_) return;
  setUp_ = true;
  if (quantityPicker) quantityPicker->Confirmed.Add(this, &CustomizationScreen::OnQuantityConfirmed);
  RegisterTabs();
  if (catalogueModeTab) catalogueModeTab->Clicked.AddListener(this, [this] { SelectMode(0, true); });
  if (ownedModeTab) ownedModeTab->Clicked.AddListener(this, [this] { SelectMode(1, true); });
  if (previousPageButton) previousPageButton->onClick.AddListener(this, &CustomizationScreen::PreviousPage);
  if (nextPageButton) nextPageButton->onClick.AddListener(this, &CustomizationScreen::NextPage);
  FillEntryPool();
}

void CustomizationScreen::RegisterTabs() {
  // Holds pointers to the members, so a tab left unset in the scene is seen as empty in the loops
  // and skipped.
  const std::pair<Ref<TabButton>*, std::string_view> fields[] = {
      {&variantSpriteTab, kCategoryVariantSprite},
      {&animatedATab, kCategoryAnimatedA},
      {&animatedBTab, kCategoryAnimatedB},
      {&figureTab, kCategoryFigure},
      {&sprite3Tab, kCategorySprite3},
      {&sprite1Tab, kCategorySprite1},
      {&sprite2Tab, kCategorySprite2},
  };
  for (const auto& [tab, text] : fields) {
    if (!*tab) continue;
    tabs.push_back(*tab);
    tabsByCategory[Text(text)] = *tab;
  }
  // Each listener owns its category as a std::string, because it runs long after this function has
  // returned and SelectCategory takes a string.
  for (const auto& [tab, text] : fields) {
    if (!*tab) continue;
    (*tab)->Clicked.AddListener(this, [this, selected = Text(text)] { SelectCategory(selected, true); });
  }
}

// State is reset before the tabs, paging and load read it. pageCount is not reset here; it keeps
// its last value until a list reply sets it.
void CustomizationScreen::Open() {
  BuildPreview();
  category = Text(kCategoryVariantSprite);
  mode = 0;
  page = 1;
  RefreshCategoryTabs();
  RefreshModeTabs();
  RefreshPaging();
  Reload();
}

// Both references are cleared along with the object, so a later OnPreviewRequested finds no rig
// and returns.
void CustomizationScreen::DestroyPreview() {
  if (previewInstance) Object::Destroy(previewInstance.get());
  previewInstance = {};
  previewRig = {};
}

// Without a prefab or player data the function returns before it touches an existing preview.
// Otherwise the old instance is destroyed first, so there is one preview at a time.
void CustomizationScreen::BuildPreview() {
  if (!previewPrefab.valid() || !core::PlayerDataStore::Instance) return;
  if (previewInstance) Object::Destroy(previewInstance.get());
  GameObject* instance = engine::Instantiate(previewPrefab, previewPosition, engine::Quaternion::identity());
  previewInstance = instance;
  previewRig = {};
  if (instance == nullptr) return;
  instance->transform()->SetLocalScale(previewScale);
  CharacterRig* rig = instance->GetComponent<CharacterRig>();
  // The rig may sit on the root or on a child; the root is tried first, and the true argument asks
  // for inactive children too.
  if (rig == nullptr) rig = instance->GetComponentInChildren<CharacterRig>(true);
  previewRig = rig;
  if (rig == nullptr) {
    Debug::LogError(kPreviewNoRigError);
    return;
  }
  // A preview whose animator has no such state (or no controller yet) stays in its pose.
  if (auto* animator = instance->GetComponent<engine::Animator>();
      animator != nullptr && animator->runtimeAnimatorController() != nullptr &&
      animator->HasState(0, engine::Animator::StringToHash(kPreviewStateName)))
    animator->Play(Text(kPreviewStateName));
  const core::PlayerDataStore& store = *core::PlayerDataStore::Instance;
  // White is the colour when the player has no colour text stored.
  engine::Color colour(1.0f, 1.0f, 1.0f, 1.0f);
  // Used whether or not it parses (the parser leaves transparent black for a text it cannot read).
  if (!store.colourText.empty()) engine::ColorUtility::TryParseHtmlString(store.colourText, colour);
  rig->SetPartColour(store.variantText, colour);
  rig->ApplyOutfit(store.outfit1, store.outfit2, store.outfit3, store.outfit4);
}

// Tops the pool up to poolSize, counting the cards already there: with 15 wanted and 15 present it
// makes none.
void CustomizationScreen::FillEntryPool() {
  if (!entryPrefab.valid() || !entryParent) return;
  while (static_cast<int>(cards.size()) < poolSize) {
    GameObject* object = engine::Instantiate(entryPrefab, entryParent.get());
    if (object == nullptr) return;
    LayeredDisplayD* card = object->GetComponent<LayeredDisplayD>();
    if (card == nullptr) card = object->GetComponentInChildren<LayeredDisplayD>(true);
    // Leaving the function here also ends the loop. The pool did not grow, so going on would
    // instantiate the same unusable prefab without end.
    if (card == nullptr) {
      Debug::LogError(kCardNoDisplayError);
      Object::Destroy(object);
      return;
    }
    // Cards start hidden and wait for ShowEntries to switch on as many as a page needs.
    card->gameObject()->SetActive(false);
    card->PurchaseRequested.Add(this, &CustomizationScreen::OnPurchaseRequested);
    card->SaleRequested.Add(this, &CustomizationScreen::OnSaleRequested);
    card->PreviewRequested.Add(this, &CustomizationScreen::OnPreviewRequested);
    cards.emplace_back(card);
  }
}

// Deselects every tab before selecting one, so at most one stays marked. A category without a
// registered tab leaves them all unmarked.
void CustomizationScreen::RefreshCategoryTabs() {
  for (const Ref<TabButton>& tab : tabs) {
    if (!tab) continue;
    tab->selected = false;
    tab->Refresh(false);
  }
  auto found = tabsByCategory.find(category);
  if (found != tabsByCategory.end() && found->second) {
    found->second->selected = true;
    found->second->Refresh(false);
  }
}

void CustomizationScreen::RefreshModeTabs() {
  if (catalogueModeTab) {
    catalogueModeTab->selected = mode == 0;
    catalogueModeTab->Refresh(false);
  }
  if (ownedModeTab) {
    ownedModeTab->selected = mode == 1;
    ownedModeTab->Refresh(false);
  }
}

void CustomizationScreen::RefreshPaging() {
  // pageCount is fixed first because page is clamped against it. With pageCount 0 and page 4,
  // pageCount becomes 1 and page becomes 1, and both buttons are disabled; with pageCount 3 and
  // page 4, page becomes 3 and only the previous button works.
  pageCount = std::max(pageCount, 1);
  page = page < 1 ? 1 : std::min(page, pageCount);
  if (pageLabel) {
    const std::string current = std::to_string(page);
    const std::string last = std::to_string(pageCount);
    pageLabel->SetText(core::FillPlaceholders(kValueOfMaxFormat, {current, last}));
  }
  if (previousPageButton) previousPageButton->SetInteractable(page > 1);
  if (nextPageButton) nextPageButton->SetInteractable(page < pageCount);
}

// Checks the bound itself rather than relying on the button being disabled, so a direct call on
// page 1 sends no request.
void CustomizationScreen::PreviousPage() {
  if (page <= 1) return;
  --page;
  RefreshPaging();
  Reload();
}

void CustomizationScreen::NextPage() {
  if (page >= pageCount) return;
  ++page;
  RefreshPaging();
  Reload();
}

// Returns to page 1 because a page number of the old category means nothing in the new one. With
// reload false only the tabs and paging controls change, and the caller has to start the load.
void CustomizationScreen::SelectCategory(const std::string& text, bool reload) {
  category = text;
  page = 1;
  RefreshCategoryTabs();
  RefreshPaging();
  if (reload) Reload();
}

void CustomizationScreen::SelectMode(int newMode, bool reload) {
  mode = newMode;
  page = 1;
  RefreshModeTabs();
  RefreshPaging();
  if (reload) Reload();
}

// Stopping the earlier load keeps a slow reply for the previous category, mode or page from
// overwriting the newer list. Trades are not held in loadRoutine, so Trade can call this without
// stopping itself.
void CustomizationScreen::Reload() {
  if (loadRoutine) StopCoroutine(loadRoutine);
  loadRoutine = StartCoroutine(mode != 0 ? LoadOwned() : LoadCatalogue());
}

// Card i shows entry i. With 15 cards and 12 entries, cards 0 to 11 are filled and cards 12 to 14
// are hidden; a null list counts as empty and hides them all.
void CustomizationScreen::ShowEntries(const std::vector<CatalogueEntry>* entries, int entryMode) {
  entriesByKey.clear();
  const std::size_t count = entries != nullptr ? entries->size() : 0;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Ref<LayeredDisplayD>& card = cards[i];
    if (!card) continue;
    if (i >= count) {
      card->gameObject()->SetActive(false);
      continue;
    }
    const CatalogueEntry& entry = (*entries)[i];
    card->gameObject()->SetActive(true);
    card->Show(entry, entryMode);
    // Recorded as a copy, since the reply that owns the entries ends with its coroutine. An entry
    // without a key is shown but cannot be looked up for a trade, and of two entries with the same
    // key the later one is kept.
    if (!entry.key.empty()) entriesByKey[entry.key] = entry;
  }
}

void CustomizationScreen::HideEntries() {
  for (const Ref<LayeredDisplayD>& card : cards)
    if (card) card->gameObject()->SetActive(false);
}

// Categories other than the two translated below reach the rig unchanged. Without a rig the
// request is dropped silently.
void CustomizationScreen::OnPreviewRequested(const std::string& entryCategory, const std::string& itemKey) {
  if (!previewRig) return;
  // The rig knows two categories under their second text.
  std::string slot = entryCategory;
  if (slot == kCategoryAnimatedB)
    slot = Text(kCategoryAnimatedBSecond);
  else if (slot == kCategoryFigure)
    slot = Text(kCategoryFigureSecond);
  previewRig->ApplyItem(itemKey, slot);
}

std::string CustomizationScreen::GetSessionValue() const {
  return core::SessionManager::Instance ? core::SessionManager::Instance->sessionValue : std::string();
}

std::string CustomizationScreen::CatalogueListUrl() { return UrlOf(protocol::kCatalogueListPath); }
std::string CustomizationScreen::OwnedListUrl() { return UrlOf(protocol::kOwnedListPath); }
std::string CustomizationScreen::PurchaseUrl() { return UrlOf(protocol::kPurchasePath); }
std::string CustomizationScreen::SaleUrl() { return UrlOf(protocol::kSalePath); }

Task CustomizationScreen::LoadCatalogue() { return LoadList(ListKind::Catalogue); }

Task CustomizationScreen::LoadOwned() { return LoadList(ListKind::Owned); }

// Shared by both modes; kind picks the path, log prefix and popup texts. Each early exit leaves
// the cards hidden and pageCount as it was.
Task CustomizationScreen::LoadList(ListKind kind) {
  const bool owned = kind == ListKind::Owned;
  const std::string_view logPrefix = owned ? kOwnedLogPrefix : kCatalogueLogPrefix;
  // Hides the old page before anything is awaited, so its cards cannot be clicked while the next
  // list is on its way.
  HideEntries();
  if (GetSessionValue().empty()) {
    Popup(kListNoSessionText);
    co_return;
  }

  // The helper does the exchange; the screen words and levels its own failures (and gates the session
  // with its own texts).
  core::RequestPolicy policy = core::QuietPolicy(owned ? kOwnedLabel : kCatalogueLabel);
  policy.reader = core::ReplyReader::Convert;
  core::ServerRequest<CatalogueListReply> request(Text(owned ? protocol::kOwnedListPath
                                                             : protocol::kCatalogueListPath),
                                                  std::move(policy));
  request.AddField(protocol::kCategoryField, category);
  request.AddField(protocol::kPageField, page);
  // The owned list is built from what the client holds: its category list goes along as JSON. A
  // category the store has no list for is sent as an empty list, while without a store the field
  // is left out.
  if (owned && core::PlayerDataStore::Instance) {
    const std::vector<core::CategoryEntry>* list = core::PlayerDataStore::Instance->GetCategoryList(category);
    const std::vector<core::CategoryEntry> none;
    request.AddField(protocol::kOwnedListField, engine::JsonConvert::SerializeObject(list ? *list : none));
  }

  // Guarded: the reply check's reader and the list's reader both fail with a JsonError.
  bool unreadable = false;
  // The error text is copied because the exception is gone once the handler ends, and the report
  // below is written after it.
  std::string readError;
  try {
    Task sending = request.Send();
    co_await std::move(sending);
  } catch (const engine::JsonError& error) {
    unreadable = true;
    readError = error.what();
  }
  if (unreadable) {
    std::string reply = request.replyText().substr(0, kListReadErrorMaxReply);
    Debug::LogError(Text(kListReadErrorPrefix) + readError + Text(kListReadErrorSeparator) + reply);
    Popup(owned ? kOwnedReadText : kCatalogueReadText);
    co_return;
  }

  switch (request.outcome()) {
    case core::RequestOutcome::TransportFailed:
      Debug::LogError(Text(logPrefix) + request.error());
      Popup(owned ? kOwnedTransportText : kCatalogueTransportText);
      co_return;
    case core::RequestOutcome::Succeeded:
      break;
    default:  // not sent (logged by the helper) or the reply check is changing scene
      co_return;
  }

  // Taken as a non-const reference because the catalogue branch below writes ownedCount and locked
  // into the entries before they are shown.
  std::optional<CatalogueListReply>& reply = request.reply;
  if (!reply || !reply->success) {
    Debug::LogWarning(Text(logPrefix) + (reply ? reply->message : std::string()));
    Popup(reply && !reply->message.empty() ? std::string_view(reply->message) : kListDefaultFailureText);
    co_return;
  }

  // The new pageCount has to be set before RefreshPaging, which clamps page and enables the
  // buttons from it.
  pageCount = std::max(reply->pageCount, 1);
  RefreshPaging();
  // Catalogue entries get their owned count and lock from the local player data; owned entries
  // keep what the reply gave them. The lock compares strictly: requiredLevel 5 locks the item at
  // level 4 and leaves it open at level 5.
  if (!owned && core::PlayerDataStore::Instance) {
    const core::PlayerDataStore& store = *core::PlayerDataStore::Instance;
    for (CatalogueEntry& entry : reply->entries) {
      entry.ownedCount = store.GetCategoryValue(entry.category, entry.key);
      entry.locked = entry.requiredLevel > store.level ? 1 : 0;
    }
  }
  ShowEntries(&reply->entries, owned ? 1 : 0);
}

// A key that is not on the page now shown is ignored. With a picker nothing is sent yet, and the
// trade starts in OnQuantityConfirmed; without one a single piece is bought at once.
void CustomizationScreen::OnPurchaseRequested(const std::string& itemKey, const std::string& currencyCode) {
  auto found = entriesByKey.find(itemKey);
  if (found == entriesByKey.end()) return;
  // Copied, so the values do not depend on the map, which ShowEntries clears on each new page.
  const CatalogueEntry entry = found->second;
  const std::string name = ResolveDisplayName(entry.category, itemKey);
  if (quantityPicker) {
    quantityPicker->OpenWithKind(itemKey, name, currencyCode, entry.purchasePrice);
  } else {
    StartCoroutine(Purchase(itemKey, currencyCode, 1));
  }
}

void CustomizationScreen::OnSaleRequested(const std::string& itemKey) {
  auto found = entriesByKey.find(itemKey);
  if (found == entriesByKey.end()) return;
  const CatalogueEntry entry = found->second;
  const std::string name = ResolveDisplayName(entry.category, itemKey);
  if (quantityPicker) {
    // Unlike a purchase, a sale also hands the picker the count the player owns.
    quantityPicker->Open(itemKey, name, entry.salePrice, entry.ownedCount);
  } else {
    StartCoroutine(Sell(itemKey, 1));
  }
}

// Takes up the trade that OnPurchaseRequested or OnSaleRequested left to the picker. Mode 0 is a
// purchase and any other value a sale, for which currencyCode is dropped.
void CustomizationScreen::OnQuantityConfirmed(int pickerMode, const std::string& itemKey,
                                              const std::string& currencyCode, int quantity) {
  if (quantity < 1) {
    Debug::LogWarning(Text(kTradeBadQuantityWarning) + std::to_string(quantity));
    return;
  }
  if (pickerMode != 0) {
    StartCoroutine(Sell(itemKey, quantity));
  } else {
    StartCoroutine(Purchase(itemKey, currencyCode, quantity));
  }
}

std::string CustomizationScreen::ResolveDisplayName(const std::string& entryCategory, const std::string& itemKey) {
  const std::optional<LookCategory> look = LookCatalog::FromCatalogueText(entryCategory);
  // Both a category without a match and a key without an asset fall back to the key, so the picker
  // has a caption to show.
  if (!look) return itemKey;
  const core::LookAsset* asset = LookCatalog::Find(*look, itemKey);
  return asset != nullptr ? asset->displayName : itemKey;
}

Task CustomizationScreen::Purchase(std::string itemKey, std::string currencyCode, int quantity) {
  return Trade(TradeKind::Purchase, std::move(itemKey), std::move(currencyCode), quantity);
}

Task CustomizationScreen::Sell(std::string itemKey, int quantity) {
  return Trade(TradeKind::Sale, std::move(itemKey), std::string(), quantity);
}

// The strings are taken by value because a coroutine keeps its parameters in its own frame.
// References would dangle once the card or picker callback that started the trade had returned.
Task CustomizationScreen::Trade(TradeKind kind, std::string itemKey, std::string currencyCode, int quantity) {
  const bool sale = kind == TradeKind::Sale;
  if (GetSessionValue().empty()) {
    Popup(kTradeNoSessionText);
    co_return;
  }
  core::RequestPolicy policy = core::QuietPolicy(sale ? kSaleLabel : kPurchaseLabel);
  policy.reader = core::ReplyReader::Convert;
  core::ServerRequest<TradeReply> request(Text(sale ? protocol::kSalePath : protocol::kPurchasePath),
                                          std::move(policy));
  request.AddField(protocol::kItemKeyField, itemKey);
  request.AddField(protocol::kQuantityField, quantity);
  // Only a purchase names a currency; Sell passes an empty one, which never reaches the request.
  if (!sale) request.AddField(protocol::kCurrencyField, currencyCode);

  // Sending and awaiting both stand inside the try, so a JsonError from either step ends this
  // trade and does not leave the coroutine.
  bool unreadable = false;
  try {
    Task sending = request.Send();
    co_await std::move(sending);
  } catch (const engine::JsonError& error) {
    Debug::LogError(Text(sale ? kSaleLogPrefix : kPurchaseLogPrefix) + Text(kTradeUnreadablePrefix) + error.what());
    unreadable = true;
  }
  if (unreadable) co_return;

  switch (request.outcome()) {
    case core::RequestOutcome::TransportFailed:
      Debug::LogError(Text(sale ? kSaleLogPrefix : kPurchaseLogPrefix) + request.error());
      Popup(sale ? kSaleTransportText : kPurchaseTransportText);
      co_return;
    case core::RequestOutcome::Succeeded:
      break;
    // Ends without a popup or refresh, as LoadList does for the same outcomes.
    default:
      co_return;
  }

  // A request can succeed while the trade is refused. The server's message is preferred, and the
  // fixed text covers a missing reply or an empty message.
  const std::optional<TradeReply>& reply = request.reply;
  if (!reply || !reply->success) {
    if (reply && !reply->message.empty())
      Popup(reply->message);
    else
      Popup(sale ? kSaleDefaultFailureText : kPurchaseDefaultFailureText);
    co_return;
  }

  // Shown before the refreshes, so the player sees the result without waiting for them. An amount
  // of 40 reads "Sold for 40 coins."
  if (sale)
    Popup(core::FillPlaceholder(kSaleSuccessFormat, reply->amount));
  else
    Popup(kPurchaseSuccessText);

  // The stores are refreshed one after the other and before Reload, because LoadList reads owned
  // counts and the player's level from PlayerDataStore and sends its category list. Reloading
  // first would show the counts from before the trade.
  if (Ref<core::PlayerDataStore> store = core::PlayerDataStore::Instance) {
    Task refresh = store->RefreshRoutine();
    co_await std::move(refresh);
  }
  if (Ref<core::DataStore2> second = core::DataStore2::Instance) {
    Task refresh = second->RefreshRoutine();
    co_await std::move(refresh);
  }
  // Loads the category, mode and page selected now, which may differ from those at the start of
  // the trade.
  Reload();
}

}  // namespace tessivane::appearance
