#pragma once
// The look family's shared vocabulary: the seven item categories with their texts and resource
// folders, finding a look asset by category and key, the family's look variant and player colour,
// and the two name-to-colour tables.
//
// Look assets are found among every asset of the category's class in its folder: the first whose key
// matches exactly. Each category keeps an index by key, built from the loaded assets and rebuilt
// whenever the resource registry changes, so an asset added later shows at once (an asset's key is
// read when it is indexed). Keys from the server never form a path here, so they need no key check;
// icon keys do (ShowIconSprite).

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "tessivane/core/data/LookAssets.h"

namespace engine {
class Sprite;
}

namespace tessivane::appearance {

enum class LookCategory { VariantSprite, AnimatedA, AnimatedB, Figure, Sprite1, Sprite2, Sprite3 };

struct LookCategoryInfo {
  LookCategory category;
  std::string_view catalogueText;  // the customisation screen's text
  std::string_view text;           // the rig's and the other displays' text
  std::string_view folder;
  bool wearable;
};

class LookCatalog {
 public:
  static const LookCategoryInfo& Info(LookCategory category);

  // Exact (ordinal) matches: the catalogue texts, or the texts the rig and most displays use.
  static std::optional<LookCategory> FromCatalogueText(std::string_view text);
  static std::optional<LookCategory> FromText(std::string_view text);
  // Either text of a category.
  static std::optional<LookCategory> FromAnyText(std::string_view text);

  static bool IsWearable(LookCategory category) { return Info(category).wearable; }
  static bool IsSprite(LookCategory category) {
    return category == LookCategory::Sprite1 || category == LookCategory::Sprite2 ||
           category == LookCategory::Sprite3;
  }

  // The first asset of the category's class in its folder whose key equals `key`; null when none.
  static core::LookAsset* Find(LookCategory category, std::string_view key);
  template <class T>
  static T* FindAs(LookCategory category, std::string_view key) {
    return dynamic_cast<T*>(Find(category, key));
  }

  // The family's look variant: first unless a player-data store lives with a variant text that,
  // lower-cased, differs from the fixed variant text.
  static bool FamilyVariantIsFirst();
  // The text handed to the variant getters of the assets: the store's, lower-cased, or the fixed one
  // when no store lives or it holds none (so names follow the variant drawn).
  static std::string FamilyVariantText();

  // The player's colour from the store's colour text (white without one). A text the parser cannot
  // read gives its output, transparent black.
  static engine::Color PlayerColour();
  // `text` read as an HTML colour after the prefix is put in front when missing.
  static bool ParseColourText(std::string_view text, engine::Color& out);
  // The prefix followed by the colour's six hex digits.
  static std::string HtmlText(engine::Color colour);

  // The name-to-colour tables: table 0 (eight names) serves the wearable categories, table 1 (five)
  // the others. None when the name is not there. Names are looked up as given (callers lower-case).
  static std::optional<std::string_view> TableColour(int table, std::string_view name);
  // Table 0 for a wearable category, else table 1.
  static int TableFor(std::optional<LookCategory> category) { return category && IsWearable(*category) ? 0 : 1; }

  // The icon sprite for an icon key (lower-cased, then looked up under the icon folder through the
  // key check); null when there is none.
  static engine::Sprite* IconSprite(std::string_view iconKey);
  // The plain item icon asset of an item key (through the key check); null when none.
  static core::ItemIconAsset* ItemIcon(std::string_view itemKey);
};

}  // namespace tessivane::appearance
