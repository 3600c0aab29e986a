/*
 * Runs two independent flows: the player cards, loaded once by a coroutine from Start, and the
 * paged entry list. Opening a category or changing the page sets the page number and starts
 * RequestPage, which stores the reply, indexes its records by key, builds the rows and selects the
 * first. Selection goes through OnEntryClicked whether it comes from the player or from the code,
 * and leaves selectedKey for OnStartClicked. Objects that may vanish during a wait are held as
 * Refs and tested again afterwards.
 */
#include "tessivane/screens/lists/EntryListScreen.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/platform/Debug.h"
#include "tessivane/appearance/LayeredDisplayF.h"
#include "tessivane/battle/BattleDataLoader.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/data/DataTexts.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/core/services/ListDataService.h"
#include "tessivane/screens/lists/EntryListProtocol.h"
#include "tessivane/screens/lists/EntryListTexts.h"

namespace tessivane::lists {

using engine::Debug;
using engine::GameObject;
using engine::Ref;
using engine::Task;

static_assert(kEntryDefaultScene == core::kKeyedDataDefaultScene,
              "an entry without a scene of its own and a definition without one start the same battle scene");

namespace {

// The text constants are string views; a std::string copy can be joined with + and passed where a
// string reference is expected.
std::string Text(std::string_view text) { return std::string(text); }

// The amount with its thousands grouped by commas, whatever the player's locale.
std::string GroupedAmount(int32_t amount) {
  // Widened to 64 bits before the sign is turned, because the lowest int32_t has no positive
  // counterpart in 32 bits.
  const std::string digits = std::to_string(amount < 0 ? -static_cast<int64_t>(amount) : amount);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: 1234567 has 7
    // digits, so commas fall before index 1 and index 4, giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return amount < 0 ? "-" + grouped : grouped;
}

// Accepts a text only if all of it is one number that fits: "42" and "-7" pass, while "", "42x", "
// 42", "+42" and 3000000000 give no value.
std::optional<int32_t> ParseDecimal(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

// Looks on the object itself first, so a component at the root of a prefab wins over one further
// down.
template <class T>
T* ComponentOf(GameObject* object) {
  if (object == nullptr) return nullptr;
  T* component = object->GetComponent<T>();
  return component != nullptr ? component : object->GetComponentInChildren<T>(true);
}

}  // namespace

void EntryListScreen::Start() {
  if (catalog) catalog->Build();
  if (listPanel) listPanel->SetActive(false);
  if (startButton) startButton->gameObject()->SetActive(false);
  if (firstCategoryButton) firstCategoryButton->onClick.AddListener(this, &EntryListScreen::OnFirstCategory);
  // The second category sits on the fourth button; the two buttons between are switched off below.
  if (fourthCategoryButton) fourthCategoryButton->onClick.AddListener(this, &EntryListScreen::OnSecondCategory);
  if (secondCategoryButton) secondCategoryButton->SetInteractable(false);
  if (thirdCategoryButton) thirdCategoryButton->SetInteractable(false);
  if (previousPageButton) previousPageButton->onClick.AddListener(this, &EntryListScreen::PreviousPage);
  if (nextPageButton) nextPageButton->onClick.AddListener(this, &EntryListScreen::NextPage);
  if (startButton) startButton->onClick.AddListener(this, &EntryListScreen::OnStartClicked);
  StartCoroutine(ShowCards());
}

void EntryListScreen::OnFirstCategory() { OpenCategory(Text(protocol::kEntryCategoryFirst)); }

void EntryListScreen::OnSecondCategory() { OpenCategory(Text(protocol::kEntryCategorySecond)); }

// The page goes back to 1 before the request starts, because RequestPage sends whatever category
// and page the members hold.
void EntryListScreen::OpenCategory(const std::string& key) {
  categoryKey = key;
  page = 1;
  if (listPanel) listPanel->SetActive(true);
  if (categoryLabel) categoryLabel->SetText(key);
  StartCoroutine(RequestPage());
}

// The bound is the page count of the last good reply. With 3 pages, candidates 0 and 4 are ignored
// and no request goes out.
void EntryListScreen::GoToPage(int candidate) {
  if (candidate < 1 || candidate > pageCount) return;
  page = candidate;
  StartCoroutine(RequestPage());
}

void EntryListScreen::ChangePage(int delta) { GoToPage(page + delta); }

void EntryListScreen::PreviousPage() { GoToPage(page - 1); }

void EntryListScreen::NextPage() { GoToPage(page + 1); }

std::string EntryListScreen::RequestUrl() {
  return core::ApiConfig::Url(protocol::kEntryPagePath).value_or(std::string());
}

// Clears the list and hides the start button before anything is sent, so nothing from the old page
// can be started while the answer is on its way. Each early exit below therefore leaves an empty
// list and no start button.
Task EntryListScreen::RequestPage() {
  ClearList();
  if (startButton) startButton->gameObject()->SetActive(false);
  const std::string session = core::SessionManager::Instance ? core::SessionManager::Instance->sessionValue
                                                             : std::string();
  if (session.empty()) {
    Debug::LogError(kEntryNoSessionText);
    co_return;
  }

  // The page request logs its failures itself and shows nothing.
  core::RequestPolicy policy = core::QuietPolicy(kEntryPageLabel);
  policy.overlay = core::OverlayUse::None;
  // The reply's success flag is tested further down in this method, where the refusal gets its own
  // log text.
  policy.checkReply = false;
  core::ServerRequest<EntryPageReply> request(protocol::kEntryPagePath, std::move(policy));
  request.AddField(protocol::kEntryCategoryField, categoryKey);
  request.AddField(protocol::kEntryPageField, page);
  request.AddField(protocol::kEntryPageSizeField, pageSize);
  Task sending = request.Send();
  co_await std::move(sending);

  switch (request.outcome()) {
    case core::RequestOutcome::TransportFailed:
      Debug::LogError(Text(kEntryTransportPrefix) + request.error());
      co_return;
    case core::RequestOutcome::Succeeded:
      break;
    default:  // not sent: the helper logged why
      co_return;
  }
  // Kept in a member because BuildList reads the entries from there.
  lastReply = request.reply;
  if (!lastReply || !lastReply->success) {
    Debug::LogError(Text(kEntryRefusedPrefix) + (lastReply ? lastReply->message : Text(kEntryRefusedFallback)));
    co_return;
  }

  // An empty category may report 0 pages. Raised to 1, the label shows page 1 of 1 and both page
  // buttons go off, since 1 > 1 and 1 < 1 are false.
  pageCount = lastReply->pageCount < 1 ? 1 : lastReply->pageCount;
  if (pageLabel) {
    const std::string current = std::to_string(page);
    const std::string last = std::to_string(pageCount);
    pageLabel->SetText(core::FillPlaceholders(kEntryPageFormat, {current, last}));
  }
  if (previousPageButton) previousPageButton->SetInteractable(page > 1);
  if (nextPageButton) nextPageButton->SetInteractable(page < pageCount);
  // The index must be complete before SelectFirst runs, because OnEntryClicked takes the details
  // from it. If a key comes twice, the later record stands.
  entriesByKey.clear();
  if (lastReply->entries)
    for (const EntryRecord& record : *lastReply->entries) entriesByKey[record.key] = record;
  BuildList();
  SelectFirst();
}

void EntryListScreen::BuildList() {
  if (!lastReply || !lastReply->entries || !listParent || !itemPrefab.valid()) return;
  for (const EntryRecord& record : *lastReply->entries) {
    // The key serves as the name until the catalog offers a better one, so an entry the client has
    // no definition for still gets a row.
    std::string displayName = record.key;
    core::KeyedDataAsset* definition = nullptr;
    if (catalog && catalog->TryGet(record.key, definition) && Ref<core::KeyedDataAsset>(definition))
      displayName = definition->displayName;
    GameObject* clone = engine::Instantiate(itemPrefab, listParent.get());
    EntryListItem* item = ComponentOf<EntryListItem>(clone);
    if (item == nullptr) continue;
    // The callback holds the screen as a Ref, so a click that arrives after the screen is gone
    // does nothing.
    item->Setup(record.key, displayName, record.firstValue, record.secondValue, record.primaryCount,
                record.secondaryCount, true, [self = Ref<EntryListScreen>(this)](EntryListItem* clicked) {
                  if (self) self->OnEntryClicked(clicked);
                });
  }
}

void EntryListScreen::SelectFirst() {
  if (!listParent) return;
  // Rows of the previous page may still wait for the end of the frame to go.
  for (int i = 0; i < listParent->childCount(); ++i) {
    GameObject* child = listParent->GetChild(i)->gameObject();
    if (child->IsDestroyPending()) continue;
    Ref<EntryListItem> first(ComponentOf<EntryListItem>(child));
    if (first) OnEntryClicked(first.get());
    // The search ends at the first child that is not about to go, even if that child carries no
    // EntryListItem; then nothing is selected.
    return;
  }
}

void EntryListScreen::OnEntryClicked(EntryListItem* item) {
  Ref<EntryListItem> clicked(item);
  if (!clicked) return;
  // The old row is released before the new one is marked. In the other order, a second click on
  // the selected row would leave it unselected.
  if (selectedItem) selectedItem->SetSelected(false);
  selectedItem = clicked;
  clicked->SetSelected(true);
  selectedKey = clicked->key;

  auto found = entriesByKey.find(selectedKey);
  if (found == entriesByKey.end()) return;
  const EntryRecord& record = found->second;
  core::KeyedDataAsset* definition = nullptr;
  if (catalog) catalog->TryGet(selectedKey, definition);
  // The pointer is null both without a catalog and after a failed lookup, so this one test covers
  // both; the name then falls back to the key and the description to an empty text.
  const bool defined = static_cast<bool>(Ref<core::KeyedDataAsset>(definition));
  if (detailNameLabel) detailNameLabel->SetText(defined ? definition->displayName : selectedKey);
  if (detailDescriptionLabel) detailDescriptionLabel->SetText(defined ? definition->description : std::string());
  if (detailValueLabel) detailValueLabel->SetText(std::to_string(record.secondValue));
  if (detailAmountLabel) detailAmountLabel->SetText(Text(kEntryAmountPrefix) + GroupedAmount(record.amount));
  ShowBadge(record.primaryCount, record.secondaryCount, primaryBadgeMarker.get(), secondaryBadgeMarker.get(),
            detailBadgeLabel.get(), primaryBadgeColour, secondaryBadgeColour);
  // An available entry shows the button with remaining at -1 (unlimited) or 3, and hides it at 0.
  // An entry that is not available hides it whatever remains.
  if (startButton)
    startButton->gameObject()->SetActive(record.available &&
                                         (record.remaining == protocol::kEntryUnlimited || record.remaining > 0));
}

void EntryListScreen::OnStartClicked() {
  // ClearList empties the key, so a press between two pages ends here.
  if (selectedKey.empty()) return;
  // The default scene holds unless a definition exists and names a scene of its own.
  std::string sceneName = Text(kEntryDefaultScene);
  core::KeyedDataAsset* definition = nullptr;
  if (catalog && catalog->TryGet(selectedKey, definition) && Ref<core::KeyedDataAsset>(definition) &&
      !definition->sceneName.empty())
    sceneName = definition->sceneName;
  // Built on the first start and kept for later ones. It captures nothing, so it does not depend
  // on the screen being alive.
  if (!startFailed_)
    startFailed_ = [](const std::string& text) { Debug::LogError(Text(kEntryStartFailedPrefix) + text); };
  if (!battle::BattleDataLoader::Instance) {
    startFailed_(Text(kEntryNoLoaderText));
    return;
  }
  battle::BattleDataLoader::Instance->LoadAndRequest(selectedKey, 0, sceneName, nullptr, startFailed_);
}

void EntryListScreen::ClearList() {
  // Counting down keeps the indices still to be visited valid, whether a child leaves its parent
  // at once or later.
  if (listParent)
    for (int i = listParent->childCount() - 1; i >= 0; --i) Object::Destroy(listParent->GetChild(i)->gameObject());
  // Dropped together with the rows, so that the next selection does not try to release a row of
  // the old page.
  selectedItem = {};
  selectedKey.clear();
}

void EntryListScreen::ClearCards() {
  if (!cardParent) return;
  for (int i = cardParent->childCount() - 1; i >= 0; --i) Object::Destroy(cardParent->GetChild(i)->gameObject());
}

// Shows the player's own card first, then the linked ones. Each linked card is awaited before the
// next is requested, so the order on screen does not depend on which answer is faster.
Task EntryListScreen::ShowCards() {
  Ref<core::PlayerDataStore> store = core::PlayerDataStore::Instance;
  if (!store) co_return;
  // The wait also ends when the store goes away, since isLoaded could then never turn true; the
  // next line tells the two cases apart.
  co_await engine::WaitUntil([store] { return !store || store->isLoaded; });
  if (!store) co_return;
  ClearCards();
  if (cardParent && cardPrefab.valid()) {
    if (auto* display = ComponentOf<appearance::LayeredDisplayF>(engine::Instantiate(cardPrefab, cardParent.get())))
      display->ShowRecord();
  }
  if (!store->textA.empty()) {
    Task linked = ShowLinkedCard(store->textA);
    co_await std::move(linked);
  }
  // The store is tested again because it may have gone while the first linked card was loading.
  if (store && !store->textB.empty()) {
    Task linked = ShowLinkedCard(store->textB);
    co_await std::move(linked);
  }
}

// The id text is taken by value: the coroutine keeps its own copy across its waits, whatever
// happens to the store's string.
Task EntryListScreen::ShowLinkedCard(std::string idText) {
  const std::optional<int32_t> id = ParseDecimal(idText);
  if (!id) co_return;
  Ref<core::ListDataService> service = core::ListDataService::Instance;
  if (!service) co_return;
  // The flag and the reply are shared with the callback, which may still run after this coroutine
  // has ended. The record is copied there because it is read here only after the callback has
  // returned.
  auto done = std::make_shared<bool>(false);
  auto reply = std::make_shared<std::optional<core::ListedPlayerRecord>>();
  service->FetchItemB(*id, [done, reply](const core::ListedPlayerRecord* record) {
    if (record != nullptr) *reply = *record;
    *done = true;
  });
  // The request runs on the service: when the service goes, no answer comes.
  std::function<bool()> answered = [done, service] { return *done || !service; };
  co_await engine::WaitUntil(answered);
  // The reply is still empty if the service went away or answered with null. The parent is tested
  // here because it may have gone during the wait.
  if (!*reply || !(*reply)->success || !cardParent || !cardPrefab.valid()) co_return;
  GameObject* clone = engine::Instantiate(cardPrefab, cardParent.get());
  auto* display = ComponentOf<appearance::LayeredDisplayF>(clone);
  if (display == nullptr) co_return;
  // The button may be pressed much later, so it holds the card as a Ref and the id as a plain
  // copy.
  Ref<GameObject> card(clone);
  const int32_t linkedId = *id;
  display->ShowRecordWithButton(&**reply, [self = Ref<EntryListScreen>(this), linkedId, card] {
    if (self) self->RemoveLinkedCard(linkedId, card.get());
  });
}

// Asks the server to drop the link and takes the card away only once the reply confirms it with
// the status "none". After any other answer the card stays and a message appears.
void EntryListScreen::RemoveLinkedCard(int id, GameObject* card) {
  Ref<core::ListDataService> service = core::ListDataService::Instance;
  if (!service) {
    core::AppOverlay::ShowMessage(kEntryListFailureText, -1.0f);
    return;
  }
  Ref<GameObject> target(card);
  // The callback captures the card but not the screen, so the player gets the result even if the
  // screen has closed; the card is tested because it may have been destroyed meanwhile.
  service->FetchItemC(id, [target](const core::ListStatusReply* reply) {
    if (reply != nullptr && reply->success && reply->statusCode == protocol::kLinkRemovedStatus) {
      core::AppOverlay::ShowMessage(kLinkRemovedText, -1.0f);
      if (target) Object::Destroy(target.get());
      return;
    }
    // The server's own words are preferred; a null reply or an empty message falls back to the
    // general failure text.
    const bool worded = reply != nullptr && !reply->message.empty();
    core::AppOverlay::ShowMessage(worded ? std::string_view(reply->message) : kEntryListFailureText, -1.0f);
  });
}

}  // namespace tessivane::lists
