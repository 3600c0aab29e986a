/*
 * Runs the skill set editor: it lists the player's skills by category and page and edits the slots
 * of the current set. Show reads the level and the unlocked categories, sets up the filters and
 * starts loading; BuildRows then turns the loaded records into rows, from which RefreshList and
 * BuildPage make the visible entries. The key list setSkillKeys is the working copy of the current
 * set: an edit changes it first, then starts a save that writes it into the store's array and
 * posts all sets. Entries, slots and details share the same row objects.
 */
#include "tessivane/screens/panels/SkillSetScreen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/json/JsonArrayHelper.h"
#include "engine/math/ColorUtility.h"
#include "engine/platform/Debug.h"
#include "engine/platform/TextTools.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/UnitActor.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/screens/panels/SkillSetProtocol.h"
#include "tessivane/screens/panels/SkillSetRules.h"
#include "tessivane/screens/panels/SkillSetTexts.h"

namespace tessivane::panels {

using namespace engine;

namespace {

constexpr float kSkillSetPreviewX = -4.5f;
constexpr std::string_view kSkillSetPageFormat = "{} / {}";
constexpr std::string_view kSkillSetAssetFoundLog = "SkillSetScreen: skill asset ";
constexpr std::string_view kSkillSetAssetIconLog = ", icon: ";
constexpr std::string_view kSkillSetYes = "yes";
constexpr std::string_view kSkillSetNo = "no";

}  // namespace
using core::AppOverlay;
using core::DataStore2;
using core::PlayerDataStore;

namespace {

// The first five categories need unlocking; those from index 5 on are shown to everyone.
constexpr std::size_t kRestrictedCount = 5;

void ShowObject(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

template <class C>
void ShowObjectOf(const Ref<C>& component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}

void SetNumber(const Ref<RichText>& label, int value) {
  if (label) label->SetText(std::to_string(value));
}

bool Contains(const std::vector<std::string>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Decides both whether the preview button can be pressed and whether PreviewSelected does
// anything. An asset that is missing, destroyed or has an empty extra has nothing to play.
bool HasAnimation(const core::InfoAsset* asset) { return IsAlive(asset) && !asset->extra.empty(); }

// The select and save requests read nothing the screen acts on but their outcome.
struct SkillSetReply {
  bool success = false;
  std::string message;
};
ENGINE_JSON_RECORD(SkillSetReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, core::protocol::kMessageMember))

}  // namespace

SkillSetScreen::SkillSetScreen() {
  for (std::size_t i = 0; i < categories.size(); ++i)
    categories[i] = std::string(core::protocol::kSkillCategoryTexts[i]);
}

void SkillSetScreen::Awake() {
  PanelBase::Awake();
  if (!popupHost) popupHost = FindObjectOfType<core::PopupHost>();
}

// The order matters: the filters need the unlocked categories, and the rows built by the coroutine
// need the player's level and the category the filters chose. Without a store the level is 0,
// which locks every skill that requires more.
void SkillSetScreen::Show() {
  gameObject()->SetActive(true);
  if (canvasGroup) canvasGroup->alpha = 1.0f;
  playerLevel = PlayerDataStore::Instance ? PlayerDataStore::Instance->level : 0;
  ReadUnlockedCategories();
  SetupFilters();
  WireButtons();
  ShowObject(detailPanel, false);
  StartCoroutine(LoadSkillsRoutine());
}

void SkillSetScreen::WireButtons() {
  if (prevButton) prevButton->onClick.AddListener(this, &SkillSetScreen::PrevPage);
  if (nextButton) nextButton->onClick.AddListener(this, &SkillSetScreen::NextPage);
  if (previewButton) previewButton->onClick.AddListener(this, &SkillSetScreen::PreviewSelected);
  if (infoButton) infoButton->onClick.AddListener(this, &SkillSetScreen::ShowInfo);
  if (popupButton) popupButton->onClick.AddListener(this, &SkillSetScreen::CloseAndOpenPopup);
  if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
}

// Takes off the listeners WireButtons added, so that a later Show does not wire them twice. A
// button added there has to join this list.
void SkillSetScreen::Close() {
  for (const Ref<Button>* button :
       {&prevButton, &nextButton, &previewButton, &infoButton, &popupButton, &closeButton})
    if (*button) (*button)->onClick.RemoveAllListeners();
  if (PlayerDataStore::Instance) PlayerDataStore::Instance->Fetch();
  if (DataStore2::Instance) DataStore2::Instance->Fetch();
  PanelBase::Close();
}

// Points into the store's own array, so a write through it changes the store. It is null until
// BuildRows has set setsStore_ and the store has its groups; the methods here ask for it again at
// each use.
std::vector<core::KeyGroup>* SkillSetScreen::skillSets() const {
  if (!setsStore_ || !setsStore_->keyGroups) return nullptr;
  return &*setsStore_->keyGroups;
}

// Splits the store's list text by hand: ["One", "TWO"] loses its brackets, is cut at the comma,
// and each piece loses spaces and then quotes, which gives "one" and "two". Without a store or
// with an empty list nothing is unlocked, and SetupFilters hides the first five buttons.
void SkillSetScreen::ReadUnlockedCategories() {
  unlockedCategories.clear();
  if (!PlayerDataStore::Instance) return;
  const std::string_view text = Trim(PlayerDataStore::Instance->listText, "[]");
  if (text.empty()) return;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // Without a further comma the piece runs to the end of the text, and the loop stops after it.
    // For "a,b" the pieces start at 0 and 2.
    std::string_view piece = text.substr(start,
                                         comma == std::string_view::npos ? std::string_view::npos : comma - start);
    piece = Trim(Trim(piece), "\"");
    // SetupFilters compares these with the category texts exactly, so a category text must be in
    // lower case to match.
    std::string lower = AsciiLower(piece);
    if (!lower.empty()) unlockedCategories.push_back(std::move(lower));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
}

// A button and its category share an index, so both arrays must keep the same order.
void SkillSetScreen::SetupFilters() {
  for (std::size_t i = 0; i < filterButtons.size(); ++i) {
    if (!filterButtons[i]) continue;
    const bool shown = i >= kRestrictedCount || Contains(unlockedCategories, categories[i]);
    filterButtons[i]->gameObject()->SetActive(shown);
  }
  for (std::size_t i = 0; i < filterButtons.size(); ++i)
    if (filterButtons[i])
      filterButtons[i]->Setup(categories[i], [this](const std::string& category) { OnFilterClicked(category); });
  SelectDefaultFilter();
}

// Chooses the first unlocked category among the restricted ones: if the third is the first
// unlocked, chosen is 2. If none is, index 5 stands, which needs no unlocking. The list is not
// refreshed here, as BuildRows does that once the rows are there.
void SkillSetScreen::SelectDefaultFilter() {
  for (const Ref<OptionButton>& button : filterButtons)
    if (button) button->SetSelected(false);
  std::size_t chosen = kRestrictedCount;  // category 6; category 7 is never the default
  for (std::size_t i = 0; i < kRestrictedCount; ++i) {
    if (Contains(unlockedCategories, categories[i])) {
      chosen = i;
      break;
    }
  }
  if (filterButtons[chosen]) filterButtons[chosen]->SetSelected(true);
  currentCategory = categories[chosen];
}

Task SkillSetScreen::LoadSkillsRoutine() {
  if (AppOverlay::Instance) AppOverlay::Instance->ShowLoading();
  // A reference of its own, so the store that was refreshed is also the one read after the wait,
  // even if Instance has changed.
  Ref<DataStore2> store = DataStore2::Instance;
  if (store && !store->isLoaded) {
    Task refresh = store->RefreshRoutine();
    co_await std::move(refresh);
  }
  // Comes after the wait and outside the condition, so the indicator shown above is taken down
  // whether or not a refresh was needed.
  if (AppOverlay::Instance) AppOverlay::Instance->HideLoading();
  // Both cases yield a new vector, so BuildRows works on a copy of the records. Without a store
  // the list is empty, but the current set is still read.
  BuildRows(store ? store->keyDetails : std::vector<core::KeyDetail>());
}

// Rebuilds everything from the stores. The sets store has to be assigned first because skillSets()
// reads it, and the current name must be known before its keys can be found. If no set has that
// name, the working copy stays empty.
void SkillSetScreen::BuildRows(const std::vector<core::KeyDetail>& owned) {
  setsStore_ = PlayerDataStore::Instance;
  currentSetName = setsStore_ ? setsStore_->selectedGroupName : std::string();
  setSkillKeys.clear();
  if (std::vector<core::KeyGroup>* sets = skillSets()) {
    for (const core::KeyGroup& set : *sets) {
      if (set.name != currentSetName) continue;
      setSkillKeys = set.keys;
      break;
    }
  }

  rows.clear();
  for (const core::KeyDetail& detail : owned) {
    // The key is the server's text: it must name one asset of the skill folder, nothing else.
    auto* asset = Resources::LoadKeyed<core::InfoAsset>(battle::kSkillFolder, detail.key);
    if (asset != nullptr) {
      Debug::Log(std::string(kSkillSetAssetFoundLog) + asset->displayName + std::string(kSkillSetAssetIconLog) +
                     std::string(asset->icon ? kSkillSetYes : kSkillSetNo),
                 this);
    } else {
      Debug::LogWarning(std::string(kSkillSetAssetMissingLog) + detail.key, this);
    }
    // A skill without an asset still gets a row; the details then show its key in place of a name.
    auto row = std::make_shared<SkillRow>();
    row->key = detail.key;
    row->category = detail.text;
    row->requiredLevel = detail.numberA;
    row->value1 = detail.numberB;
    row->value2 = detail.numberC;
    row->special = detail.flag == 1;
    row->value3 = detail.numberD;
    row->asset = asset;
    rows.push_back(std::move(row));
  }
  // The slots find their rows by key, so they are filled after the rows are complete.
  RefreshSlots();
  RefreshList();
}

void SkillSetScreen::OnFilterClicked(const std::string& category) {
  currentCategory = category;
  page = 1;
  for (std::size_t i = 0; i < filterButtons.size(); ++i)
    if (filterButtons[i]) filterButtons[i]->SetSelected(category == categories[i]);
  RefreshList();
}

// Filters by category and sorts by required level, highest first; the stable sort keeps the
// store's order among equal levels. With 23 rows and a page size of 10 there are 3 pages, and a
// page of 5 is brought back to 3. An empty category still counts as one page, so the label reads
// "1 / 1".
void SkillSetScreen::RefreshList() {
  shownRows.clear();
  for (const SkillRowPtr& row : rows)
    if (row->category == currentCategory) shownRows.push_back(row);
  std::stable_sort(shownRows.begin(), shownRows.end(),
                   [](const SkillRowPtr& a, const SkillRowPtr& b) { return a->requiredLevel > b->requiredLevel; });
  // A page size of zero or less counts as 1, which keeps the division below valid.
  const int size = std::max(1, pageSize);
  pageCount = std::max(1, static_cast<int>(
                              std::ceil(static_cast<float>(shownRows.size()) / static_cast<float>(size))));
  page = page < 1 ? 1 : std::min(page, pageCount);
  BuildPage();
}

// Replaces the visible entries with those of the current page. On page 3 with 10 per page and 23
// rows, first is 20 and end is 23, so three entries are made. It expects a page from 1 to
// pageCount, which RefreshList and the page buttons' methods keep.
void SkillSetScreen::BuildPage() {
  for (const Ref<SkillListEntry>& entry : entries)
    if (entry) Object::Destroy(entry->gameObject());
  entries.clear();

  const int size = std::max(1, pageSize);
  const int count = static_cast<int>(shownRows.size());
  const int first = (page - 1) * size;
  const int end = std::min(first + size, count);
  for (int i = first; i < end; ++i) {
    auto* entry = Instantiate<SkillListEntry>(entryPrefab, entryParent.get());
    if (entry == nullptr) continue;
    const SkillRowPtr& row = shownRows[static_cast<std::size_t>(i)];
    const bool locked = row->requiredLevel > playerLevel;
    // Covers a full set and a skill already in it. The level is passed separately as locked,
    // whereas RefreshAddButtons folds it into its one flag.
    const bool canAdd = static_cast<int>(setSkillKeys.size()) < kSkillSetCapacity &&
                        !Contains(setSkillKeys, row->key);
    entry->Setup(
        row, locked, canAdd, [this](const SkillRowPtr& r) { SelectRow(r); },
        [this](const SkillRowPtr& r) { AddToSet(r); });
    entries.emplace_back(entry);
  }

  if (pageLabel)
    pageLabel->SetText(
        core::FillPlaceholders(kSkillSetPageFormat, {std::to_string(page), std::to_string(pageCount)}));
  if (prevButton) prevButton->SetInteractable(page > 1);
  if (nextButton) nextButton->SetInteractable(page < pageCount);

  // With nothing to list, the old selection is dropped too, so that a preview cannot start for a
  // row that is no longer shown.
  if (entries.empty()) {
    selectedRow.reset();
    ShowObject(detailPanel, false);
    return;
  }
  const Ref<SkillListEntry> firstEntry = entries.front();
  if (firstEntry->onSelect) firstEntry->onSelect(firstEntry->row);
  SelectRow(shownRows[static_cast<std::size_t>(first)]);
}

void SkillSetScreen::PrevPage() {
  if (page <= 1) return;
  --page;
  BuildPage();
}

void SkillSetScreen::NextPage() {
  if (page >= pageCount) return;
  ++page;
  BuildPage();
}

// Marks the entry by comparing row pointers, not keys. This works because the list, the entries
// and the selection share the row objects BuildRows made.
void SkillSetScreen::SelectRow(const SkillRowPtr& row) {
  selectedRow = row;
  ShowDetails(row);
  for (const Ref<SkillListEntry>& entry : entries)
    if (entry) entry->SetMarked(entry->row == row);
}

// Selects a skill from a slot. No list entry is marked, since the skill may be on another page or
// in another category.
void SkillSetScreen::SlotClicked(const SkillRowPtr& row) {
  selectedRow = row;
  ShowDetails(row);
  for (const Ref<SkillListEntry>& entry : entries)
    if (entry) entry->SetMarked(false);
}

// Fills the panel from the row, or hides it for a null row, which a slot can have when its key is
// not among the loaded rows. Without an asset the key serves as the name, the description and icon
// are blanked so that those of the last skill do not remain, and the preview is disabled.
void SkillSetScreen::ShowDetails(const SkillRowPtr& row) {
  if (!row) {
    ShowObject(detailPanel, false);
    return;
  }
  ShowObject(detailPanel, true);
  if (categoryIconRenderer) categoryIconRenderer->sprite = Ref<Sprite>(CategoryIconFor(row->category));
  core::InfoAsset* asset = row->asset.get();
  if (asset != nullptr) {
    if (nameLabel) nameLabel->SetText(asset->displayName);
    if (descriptionLabel) descriptionLabel->SetText(asset->description);
    if (iconImage) {
      iconImage->SetSprite(asset->icon);
      iconImage->SetEnabled(static_cast<bool>(asset->icon));
    }
  } else {
    if (nameLabel) nameLabel->SetText(row->key);
    if (descriptionLabel) descriptionLabel->SetText("");
    if (iconImage) {
      iconImage->SetSprite(Ref<Sprite>());
      iconImage->SetEnabled(false);
    }
  }
  SetNumber(value2Label, row->value2);
  SetNumber(value1Label, row->value1);
  SetNumber(value3Label, row->value3);
  SetNumber(levelLabel, row->requiredLevel);
  if (previewButton) previewButton->SetInteractable(HasAnimation(asset));
}

// The icons are matched to the categories by index. A category that is not in the list yields
// null, and the details then show no category icon.
Sprite* SkillSetScreen::CategoryIconFor(std::string_view category) const {
  for (std::size_t i = 0; i < categories.size(); ++i)
    if (categories[i] == category) return categoryIcons[i].get();
  return nullptr;
}

// Returns null for a key that is not among the player's loaded skills. The overview relies on this
// to fall back to the bare asset.
SkillRowPtr SkillSetScreen::FindRow(std::string_view key) const {
  for (const SkillRowPtr& row : rows)
    if (row->key == key) return row;
  return {};
}

// Tests capacity, duplicates and level itself and does not depend on the button's state. With a
// level of 4 a skill requiring 5 is refused, as is a ninth skill. The key is added before the save
// starts because the save copies the working list.
void SkillSetScreen::AddToSet(const SkillRowPtr& row) {
  if (!row) return;
  if (static_cast<int>(setSkillKeys.size()) >= kSkillSetCapacity || Contains(setSkillKeys, row->key) ||
      playerLevel < row->requiredLevel)
    return;
  setSkillKeys.push_back(row->key);
  StartSave();
  RefreshSlots();
  RefreshAddButtons();
}

void SkillSetScreen::RemoveFromSet(const std::string& key) {
  auto found = std::find(setSkillKeys.begin(), setSkillKeys.end(), key);
  // An unknown key changes nothing and so starts no save.
  if (found == setSkillKeys.end()) return;
  setSkillKeys.erase(found);
  StartSave();
  RefreshSlots();
  RefreshAddButtons();
}

// Updates the entries in place, which keeps the page and the selection; rebuilding the page would
// select its first row again. Entries of other pages do not exist and get their state when they
// are built.
void SkillSetScreen::RefreshAddButtons() {
  const std::size_t n = setSkillKeys.size();
  for (const Ref<SkillListEntry>& entry : entries) {
    if (!entry || !entry->row) continue;
    entry->SetAddAvailable(static_cast<int>(n) < kSkillSetCapacity && !Contains(setSkillKeys, entry->row->key) &&
                           entry->row->requiredLevel <= playerLevel);
  }
}

// Keys fill the slots in order without gaps: removing the second of three keys moves the third
// into the second slot. Slots beyond the last key are cleared.
void SkillSetScreen::RefreshSlots() {
  for (std::size_t i = 0; i < setSlots.size(); ++i) {
    const Ref<SkillSetSlot>& slot = setSlots[i];
    if (!slot) continue;
    if (i < setSkillKeys.size()) {
      slot->Setup(FindRow(setSkillKeys[i]), this, [this](const SkillRowPtr& r) { SlotClicked(r); });
    } else {
      slot->Clear();
    }
  }
}

// Switches the screen and the store at once and then tells the server. The overview calls this for
// a chosen set and after renaming the current one; in the second case it has put the new name into
// the array beforehand, so the lookup finds the set. If no set matches, the working copy stays as
// it was.
void SkillSetScreen::SelectSet(const std::string& name) {
  currentSetName = name;
  if (PlayerDataStore::Instance) PlayerDataStore::Instance->selectedGroupName = name;
  if (std::vector<core::KeyGroup>* sets = skillSets()) {
    for (const core::KeyGroup& set : *sets) {
      if (set.name != name) continue;
      setSkillKeys = set.keys;
      break;
    }
  }
  RefreshSlots();
  RefreshAddButtons();
  StartCoroutine(SelectSetRequest(name));
}

// Plays the selected skill on a temporary character dressed from the player's store. An earlier
// preview is cleared first, so two never stand in the same place. The actor is initialised and
// given its visual before the animation starts.
void SkillSetScreen::PreviewSelected() {
  if (!selectedRow || !HasAnimation(selectedRow->asset.get())) return;
  ClearPreview();
  ShowObject(previewPanel, true);
  const Vector3 position(kSkillSetPreviewX, 0.0f, 0.0f);
  previewCharacter = Instantiate(previewCharacterPrefab, position, Quaternion::identity());
  if (previewVisualPrefab) previewVisual = Instantiate(previewVisualPrefab, position, Quaternion::identity());
  if (!previewCharacter) return;

  auto* rig = previewCharacter->GetComponent<appearance::CharacterRig>();
  if (rig != nullptr && PlayerDataStore::Instance) {
    const PlayerDataStore& store = *PlayerDataStore::Instance;
    // White stays in use when the store has no colour text.
    Color colour = Color::white();
    if (!store.colourText.empty()) ColorUtility::TryParseHtmlString(store.colourText, colour);
    rig->SetPartColour(store.variantText, colour);
    rig->ApplyOutfit(store.outfit1, store.outfit2, store.outfit3, store.outfit4);
  }

  auto* actor = previewCharacter->GetComponent<battle::UnitActor>();
  // The prefab need not carry the actor component; it is added when absent.
  if (actor == nullptr) actor = previewCharacter->AddComponent<battle::UnitActor>();
  actor->Init(0, kSkillSetPreviewActorKey);
  actor->SetVisual(previewVisual.get());
  // The animation may end after the screen is gone or after a newer preview has replaced this one.
  // The callback therefore holds references and acts only while this very character is still the
  // current one; otherwise a late end would close the newer preview.
  const Ref<GameObject> playing = previewCharacter;
  Ref<SkillSetScreen> self(this);
  actor->PlayAnimationList(selectedRow->asset.get(), [self, playing] {
    if (self && self->previewCharacter == playing) self->OnPreviewDone();
  });
}

void SkillSetScreen::OnPreviewDone() {
  ClearPreview();
  ShowObject(previewPanel, false);
}

// Empties the references as well as destroying the objects, so a second call finds nothing to
// destroy.
void SkillSetScreen::ClearPreview() {
  if (previewCharacter) Object::Destroy(previewCharacter.get());
  if (previewVisual) Object::Destroy(previewVisual.get());
  previewCharacter = Ref<GameObject>();
  previewVisual = Ref<GameObject>();
}

void SkillSetScreen::ShowInfo() { ShowObject(infoPanel, true); }
void SkillSetScreen::HideInfo() { ShowObject(infoPanel, false); }

void SkillSetScreen::CloseAndOpenPopup() {
  // The host outlives this panel, which is destroyed only at the end of the frame.
  const Ref<core::PopupHost> host = popupHost;
  const Prefab prefab = popupPrefab;
  Close();
  if (prefab && host) host->Open(prefab);
}

// Each edit starts a save of its own and does not wait for one still under way.
void SkillSetScreen::StartSave() { StartCoroutine(SaveSetsRequest()); }

// The name is taken by value, because the coroutine can run on after the caller's string is gone.
Task SkillSetScreen::SelectSetRequest(std::string name) {
  // The outcome is not examined: nothing is reported.
  core::RequestPolicy policy = core::QuietPolicy("SkillSetScreen select");
  policy.checkReply = false;
  policy.guarded = true;
  core::ServerRequest<SkillSetReply> request(protocol::kSkillSetSelectPath, std::move(policy));
  request.AddField(protocol::kSkillSetNameField, name);
  Task send = request.Send();
  co_await std::move(send);
}

// Copies the working keys into the current set of the store's array before the text is made, so
// the request carries the edit and the overview, which reads the same array, shows it too. All
// sets are sent, not just the changed one, since the endpoint replaces them as a whole.
Task SkillSetScreen::SaveSetsRequest() {
  std::vector<core::KeyGroup>* sets = skillSets();
  if (sets != nullptr) {
    for (core::KeyGroup& set : *sets) {
      if (set.name != currentSetName) continue;
      set.keys = setSkillKeys;
      break;
    }
  }
  // Each save sends the sets as they stand when it starts.
  const std::string text = JsonArrayHelper::ToJsonArray(sets ? *sets : std::vector<core::KeyGroup>());
  core::RequestPolicy policy = core::ScreenPolicy("SkillSetScreen save");
  policy.checkReply = false;
  policy.guarded = true;
  policy.successMessage = core::SuccessMessage::Fixed;
  policy.successText = std::string(kSkillSetSavedMessage);
  core::ServerRequest<SkillSetReply> request(protocol::kSkillSetSavePath, std::move(policy));
  request.AddField(protocol::kSkillSetsField, text);
  Task send = request.Send();
  co_await std::move(send);
}

}  // namespace tessivane::panels
