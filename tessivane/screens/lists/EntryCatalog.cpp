/*
 * Loads the keyed definitions of one folder into a map and answers lookups from it. The map is
 * optional, so "not read yet" differs from "read and found empty", and a folder without assets is
 * not read again on every lookup.
 */
#include "tessivane/screens/lists/EntryCatalog.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/Resources.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/screens/lists/EntryListTexts.h"

namespace tessivane::lists {

static_assert(kEntryFolder == battle::kStageFolder, "the catalog and the battle loader read the same assets");

EntryCatalog::EntryCatalog() : folderPath(kEntryFolder) {}

void EntryCatalog::Build() {
  // Replaces any earlier map, so a second Build starts from nothing instead of adding to old
  // entries.
  assetsByKey.emplace();
  for (core::KeyedDataAsset* asset : engine::Resources::LoadAll<core::KeyedDataAsset>(folderPath)) {
    if (asset == nullptr || !engine::Ref<core::KeyedDataAsset>(asset)) continue;
    const std::string& key = asset->key;
    // all_of is true for an empty key, so this covers it too. The cast matters because isspace is
    // undefined for negative char values.
    const bool blank = std::all_of(key.begin(), key.end(),
                                   [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    if (blank) continue;
    assetsByKey->emplace(key, asset);
  }
}

bool EntryCatalog::TryGet(const std::string& key, core::KeyedDataAsset*& asset) {
  if (!assetsByKey) Build();
  asset = nullptr;
  auto found = assetsByKey->find(key);
  // An asset can go while its entry stays in the map, so the Ref is tested as well; the caller
  // then gets false and a null asset, as for an unknown key.
  if (found == assetsByKey->end() || !found->second) return false;
  asset = found->second.get();
  return true;
}

}  // namespace tessivane::lists
