/*
 * Turns category texts, item keys and colour texts into look assets, sprites and colours. A text
 * is matched against one row table to give a category, and the category then picks both the asset
 * class and the folder that Find searches. Everything is static: the variant and colour functions
 * read the player-data store afresh on each call, and the only state kept between calls is the key
 * index inside FindIn. That index follows the resource registry's generation, so callers have
 * nothing to prepare or refresh.
 */
#include "tessivane/appearance/LookCatalog.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/math/ColorUtility.h"
#include "engine/platform/TextCase.h"
#include "engine/render/Sprite.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/data/LookVariant.h"
#include "tessivane/core/data/PlayerDataStore.h"

namespace tessivane::appearance {

namespace {

// Put in front of a colour text that lacks it before it is parsed.
constexpr std::string_view kHtmlColourPrefix = "#";

// Rows stand in the enum's order because Info uses the enum value as the index: Figure has value 3
// and reads the fourth row. A new category needs its row at the matching place. Animated B and the
// figure name separate constants for their two texts, which is why there are two text lookups.
constexpr std::array<LookCategoryInfo, 7> kCategories = {{
    {LookCategory::VariantSprite, kCategoryVariantSprite, kCategoryVariantSprite, kFolderVariantSprite, true},
    {LookCategory::AnimatedA, kCategoryAnimatedA, kCategoryAnimatedA, kFolderAnimatedA, true},
    {LookCategory::AnimatedB, kCategoryAnimatedB, kCategoryAnimatedBSecond, kFolderAnimatedB, true},
    {LookCategory::Figure, kCategoryFigure, kCategoryFigureSecond, kFolderFigure, true},
    {LookCategory::Sprite1, kCategorySprite1, kCategorySprite1, kFolderSprite1, false},
    {LookCategory::Sprite2, kCategorySprite2, kCategorySprite2, kFolderSprite2, false},
    {LookCategory::Sprite3, kCategorySprite3, kCategorySprite3, kFolderSprite3, false},
}};

using ColourPair = std::pair<std::string_view, std::string_view>;
// Eight names; the first five again in table 1, where only the first keeps its colour.
constexpr std::array<ColourPair, 8> kTable0 = {{{"white", "#FFFFFF"},
                                                {"red", "#C62828"},
                                                {"blue", "#1565C0"},
                                                {"green", "#2E7D32"},
                                                {"gold", "#C9A227"},
                                                {"black", "#212121"},
                                                {"pink", "#EC407A"},
                                                {"purple", "#6A1B9A"}}};
// The same name can give another colour here: "red" is #C62828 in table 0 but #EF9A9A in this one,
// and "purple" is found only in table 0.
constexpr std::array<ColourPair, 5> kTable1 = {
    {{"white", "#FFFFFF"}, {"red", "#EF9A9A"}, {"blue", "#90CAF9"}, {"green", "#A5D6A7"}, {"gold", "#FFE082"}}};

// The first asset of each key, in the order LoadAll returns them; one per category's class.
struct KeyIndex {
  // The registry generation the map was built at; a lookup rebuilds the map when the current one
  // differs.
  std::uint64_t generation = 0;
  // The transparent comparison lets find take a string_view without building a string. The
  // pointers are not owned and can outlive their assets, so FindIn tests each before use.
  std::map<std::string, core::LookAsset*, std::less<>> byKey;
};

// The static index exists once per Asset type, not per folder, so a class must always be searched
// with the same folder. Find keeps to this by taking the folder from the category's row.
template <class Asset>
core::LookAsset* FindIn(std::string_view folder, std::string_view key) {
  static KeyIndex index;
  if (index.generation != engine::Resources::Generation()) {
    // Stamped first: an asset registered while this one loads makes the next lookup index again.
    index.generation = engine::Resources::Generation();
    index.byKey.clear();
    // emplace leaves an existing entry alone, so of two assets sharing a key the one LoadAll
    // returns first wins, as it does in the slow scan below.
    for (Asset* asset : engine::Resources::LoadAll<Asset>(folder))
      if (engine::IsAlive(asset)) index.byKey.emplace(asset->key, asset);
  }
  auto found = index.byKey.find(key);
  // A key missing from the index ends the search without a scan, so an asset renamed to that key
  // after indexing is found only once the generation changes.
  if (found == index.byKey.end()) return nullptr;
  if (engine::IsAlive(found->second) && found->second->key == key) return found->second;
  // Gone or renamed since it was indexed: look the slow way.
  for (Asset* asset : engine::Resources::LoadAll<Asset>(folder))
    if (engine::IsAlive(asset) && asset->key == key) return asset;
  return nullptr;
}

// Compares names exactly, so "Red" finds nothing. The returned view points at a string literal and
// stays valid after the call.
template <std::size_t N>
std::optional<std::string_view> Lookup(const std::array<ColourPair, N>& table, std::string_view name) {
  for (const auto& [key, value] : table)
    if (key == name) return value;
  return std::nullopt;
}

}  // namespace

// No range check: the value must be one of the enumerators, so a number from outside has to be
// validated before it is cast to LookCategory.
const LookCategoryInfo& LookCatalog::Info(LookCategory category) {
  return kCategories[static_cast<std::size_t>(category)];
}

std::optional<LookCategory> LookCatalog::FromCatalogueText(std::string_view text) {
  for (const auto& info : kCategories)
    if (info.catalogueText == text) return info.category;
  return std::nullopt;
}

std::optional<LookCategory> LookCatalog::FromText(std::string_view text) {
  for (const auto& info : kCategories)
    if (info.text == text) return info.category;
  return std::nullopt;
}

// The rig's text is tried first, so it would decide if one text ever stood for different
// categories in the two columns.
std::optional<LookCategory> LookCatalog::FromAnyText(std::string_view text) {
  if (auto category = FromText(text)) return category;
  return FromCatalogueText(text);
}

// The asset class is a template argument and has to be known at compile time, hence one case per
// category; a new category needs a case here as well as a table row.
core::LookAsset* LookCatalog::Find(LookCategory category, std::string_view key) {
  const std::string_view folder = Info(category).folder;
  switch (category) {
    case LookCategory::VariantSprite:
      return FindIn<core::VariantSpriteAsset>(folder, key);
    case LookCategory::AnimatedA:
      return FindIn<core::AnimatedItemAssetA>(folder, key);
    case LookCategory::AnimatedB:
      return FindIn<core::AnimatedItemAssetB>(folder, key);
    case LookCategory::Figure:
      return FindIn<core::FigureAsset>(folder, key);
    case LookCategory::Sprite1:
      return FindIn<core::SpriteItemAsset1>(folder, key);
    case LookCategory::Sprite2:
      return FindIn<core::SpriteItemAsset2>(folder, key);
    case LookCategory::Sprite3:
      return FindIn<core::SpriteItemAsset3>(folder, key);
  }
  return nullptr;
}

// An empty text counts as the first variant here, and FamilyVariantText answers the same case with
// the first variant's text; change both together or names and drawings drift apart.
bool LookCatalog::FamilyVariantIsFirst() {
  core::PlayerDataStore* store = core::PlayerDataStore::Instance.get();
  if (store == nullptr || store->variantText.empty()) return true;
  return core::LookVariant::IsFirst(store->variantText);
}

std::string LookCatalog::FamilyVariantText() {
  // A store without a variant text draws the first variant, so its names must be the first's too.
  core::PlayerDataStore* store = core::PlayerDataStore::Instance.get();
  if (store != nullptr && store->variantText.empty()) return std::string(core::kLookVariantFirst);
  return core::LookVariant::Current();
}

// "C62828" and "#C62828" both reach the parser as "#C62828". A colour name gets the prefix too, so
// "red" is parsed as "#red"; names belong in TableColour.
bool LookCatalog::ParseColourText(std::string_view text, engine::Color& out) {
  std::string full;
  if (text.substr(0, kHtmlColourPrefix.size()) != kHtmlColourPrefix) full = kHtmlColourPrefix;
  full += text;
  return engine::ColorUtility::TryParseHtmlString(full, out);
}

// Differs from PlayerLookView::Show, which checks the parser's result and falls back to white for
// an unreadable text.
engine::Color LookCatalog::PlayerColour() {
  core::PlayerDataStore* store = core::PlayerDataStore::Instance.get();
  if (store == nullptr || store->colourText.empty()) return engine::Color::white();
  engine::Color colour;
  ParseColourText(store->colourText, colour);  // an unreadable text yields transparent black
  return colour;
}

std::string LookCatalog::HtmlText(engine::Color colour) {
  return std::string(kHtmlColourPrefix) + engine::ColorUtility::ToHtmlStringRGB(colour);
}

// Any number other than 0 selects table 1: "gold" gives #C9A227 for 0 and #FFE082 for the rest.
std::optional<std::string_view> LookCatalog::TableColour(int table, std::string_view name) {
  return table == 0 ? Lookup(kTable0, name) : Lookup(kTable1, name);
}

engine::Sprite* LookCatalog::IconSprite(std::string_view iconKey) {
  return engine::Resources::LoadKeyed<engine::Sprite>(kIconFolder, engine::TextCase::ToLower(iconKey));
}

// Unlike IconSprite, this keeps the key's case.
core::ItemIconAsset* LookCatalog::ItemIcon(std::string_view itemKey) {
  return engine::Resources::LoadKeyed<core::ItemIconAsset>(kItemIconFolder, itemKey);
}

}  // namespace tessivane::appearance
