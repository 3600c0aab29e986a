/*
 * Shows the player's owned battle items in pages and reports the one chosen. Show collects the
 * items once and opens the first page; the page buttons then only move pageIndex and have ShowPage
 * rebuild the rows. A click travels from the row's button through ListEntry::OnClick and the
 * callback given in Setup to OnEntryClicked, which closes the panel and raises ItemChosen. The
 * collected items stay as they were until the next Show.
 */
#include "tessivane/battle/PagedListPanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/platform/TextCase.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/PlayConstants.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/data/PlayerDataStore.h"

namespace tessivane::battle {

using engine::Ref;

// --- ListEntry ---

void ListEntry::Awake() {
  if (useButton) useButton->onClick.AddListener(this, &ListEntry::OnClick);
}

void ListEntry::OnDestroy() {
  if (useButton) useButton->onClick.RemoveListener(this, &ListEntry::OnClick);
}

void ListEntry::OnClick() {
  // Before Setup has supplied a callback, a click does nothing.
  if (onClick) onClick(key);
}

void ListEntry::Setup(std::string_view itemKey, const core::SpriteItemAsset3* visual,
                      const core::ItemDetail& definition, int count, bool locked, bool usable,
                      std::function<void(const std::string&)> callback) {
  key = std::string(itemKey);
  onClick = std::move(callback);
  // The asset carries its own scale, tilt and offset, so they are applied along with the sprite.
  // If any part is missing, the row keeps the picture it already had.
  if (iconRenderer && engine::IsAlive(visual) && visual->sprite) {
    iconRenderer->sprite = visual->sprite;
    engine::Transform* picture = iconRenderer->transform();
    picture->SetLocalScale(visual->scale);
    picture->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, visual->rotationZ));
    picture->SetLocalPosition(engine::Vector3(visual->position.x, visual->position.y, 0.0f));
  }
  // The lower-cased colour name is the key of the frame sprite; when none is found, the existing
  // frame stays.
  if (frameRenderer && !definition.colourName.empty()) {
    auto* frame = engine::Resources::LoadKeyed<engine::Sprite>(kItemFrameFolder,
                                                               engine::TextCase::ToLower(definition.colourName));
    if (engine::IsAlive(frame)) {
      frameRenderer->sprite = frame;
      frameRenderer->color = engine::Color::white();
    }
  }
  // A single item shows no count, and the label is emptied rather than left with old text.
  if (countLabel) countLabel->SetText(count > 1 ? core::FillPlaceholder(kItemCountFormat, count) : std::string());
  if (levelLabel) levelLabel->SetText(core::FillPlaceholder(kItemLevelFormat, definition.numberA));
  if (lockMark) lockMark->SetActive(locked);
  if (useButton) {
    // An item of a usable type keeps its button, greyed out while it is locked or none are left.
    // For other types the button is hidden altogether.
    if (usable) {
      useButton->SetInteractable(!locked && count > 0);
    } else {
      useButton->gameObject()->SetActive(false);
    }
  }
}

// --- PagedListPanel ---

void PagedListPanel::Awake() {
  PanelBase::Awake();
  if (closeButton) closeButton->onClick.AddListener(this, &PagedListPanel::OnCloseClicked);
  if (prevButton) prevButton->onClick.AddListener(this, &PagedListPanel::PreviousPage);
  if (nextButton) nextButton->onClick.AddListener(this, &PagedListPanel::NextPage);
}

void PagedListPanel::OnDestroy() {
  if (closeButton) closeButton->onClick.RemoveListener(this, &PagedListPanel::OnCloseClicked);
  if (prevButton) prevButton->onClick.RemoveListener(this, &PagedListPanel::PreviousPage);
  if (nextButton) nextButton->onClick.RemoveListener(this, &PagedListPanel::NextPage);
}

void PagedListPanel::Show() {
  gameObject()->SetActive(true);
  if (canvasGroup) canvasGroup->alpha = 1.0f;
  // Must come before the page count, which is taken from items.
  BuildItems();
  pageIndex = 0;
  // Rounds up so that a partly filled page counts: 13 items at a pageSize of 6 make 3 pages. An
  // empty list gives 0, raised to 1 below so that the label and buttons still describe one page.
  pageCount = static_cast<int>(std::ceil(static_cast<double>(items.size()) / static_cast<double>(pageSize)));
  if (pageCount <= 0) pageCount = 1;
  ShowPage();
}

void PagedListPanel::BuildItems() {
  items.clear();
  Ref<core::PlayerDataStore> store = core::PlayerDataStore::Instance;
  // Without a store the list stays empty, and the panel opens with no rows.
  if (!store) return;
  const std::vector<core::CategoryEntry>* owned = store->GetCategoryList(kItemCategory);
  if (owned == nullptr || owned->empty()) return;
  for (const core::CategoryEntry& entry : *owned) {
    if (entry.amount <= 0 || !core::DataStore2::Instance) continue;
    const core::ItemDetail* definition = core::DataStore2::Instance->FindEntry(entry.key);
    // Skips keys with no definition, entries defined under another category and the one excluded
    // use type.
    if (definition == nullptr || definition->category != kItemCategory || definition->textA == kExcludedUseType)
      continue;
    auto* visual = engine::Resources::LoadKeyed<core::SpriteItemAsset3>(kItemVisualFolder, entry.key);
    // An item without a picture asset is left out of the list, so it takes no place on a page.
    if (!engine::IsAlive(visual)) continue;
    items.push_back(PagedListItem{entry.key, entry.amount, visual, *definition});
  }
}

void PagedListPanel::ShowPage() {
  // Rows are not reused: each page change destroys the old ones and creates new ones.
  for (const Ref<ListEntry>& row : entries)
    if (row) Destroy(row->gameObject());
  entries.clear();
  const std::size_t first = static_cast<std::size_t>(std::max(0, pageIndex * pageSize));
  // Cuts the last page short: on page index 1 with a pageSize of 6 and 8 items, the rows run from
  // 6 up to, but not including, 8.
  const std::size_t end = std::min(first + static_cast<std::size_t>(std::max(0, pageSize)), items.size());
  // Without player data the level counts as 1, so items that need more appear locked.
  const int level = core::PlayerDataStore::Instance ? core::PlayerDataStore::Instance->level : 1;
  for (std::size_t i = first; i < end; ++i) {
    engine::GameObject* row = engine::Instantiate(entryPrefab, entryParent.get());
    auto* entry = row != nullptr ? row->GetComponent<ListEntry>() : nullptr;
    if (entry == nullptr) continue;
    const PagedListItem& item = items[i];
    const bool locked = level < item.definition.numberA;
    const bool usable = std::find(kUsableUseTypes.begin(), kUsableUseTypes.end(), item.definition.textA) !=
                        kUsableUseTypes.end();
    entry->Setup(item.key, item.visual.get(), item.definition, item.count, locked, usable,
                 [self = Ref<PagedListPanel>(this)](const std::string& key) {
                   // The callback holds a reference to the panel and tests it, so a click that
                   // arrives after the panel is gone is ignored.
                   if (self) self->OnEntryClicked(key);
                 });
    entries.emplace_back(entry);
  }
  if (pageLabel) {
    const std::string page = std::to_string(pageIndex + 1);
    const std::string pages = std::to_string(pageCount);
    pageLabel->SetText(core::FillPlaceholders(kPageFormat, {page, pages}));
  }
  // On the first page there is no way back and on the last none forward; a single page disables
  // both buttons.
  if (prevButton) prevButton->SetInteractable(pageIndex > 0);
  if (nextButton) nextButton->SetInteractable(pageIndex < pageCount - 1);
}

void PagedListPanel::PreviousPage() {
  // The same limit as the button state, so a direct call cannot leave the page range either.
  if (pageIndex <= 0) return;
  --pageIndex;
  ShowPage();
}

void PagedListPanel::NextPage() {
  if (pageIndex >= pageCount - 1) return;
  ++pageIndex;
  ShowPage();
}

void PagedListPanel::OnCloseClicked() { Close(); }

void PagedListPanel::OnEntryClicked(const std::string& key) {
  // Closing comes first, so listeners of ItemChosen run after the panel has been told to close.
  Close();
  // The item action's own steps, so the list and the action cannot drift apart.
  ItemChosen.Invoke(key);
}

}  // namespace tessivane::battle
