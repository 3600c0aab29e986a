#pragma once
// LayeredDisplayA: the item card of the category items screen, one per held item: icon, look,
// required level, held count and lock marker, an equip button for wearable items and a use button for
// usable ones, with the card, equip and use clicks handed back to the screen with the card's record.
//
// How it differs from the catalogue card: category texts are the rig's, compared unchanged (an
// upper-case text is no category, except in the name and description lookups, which lower-case it);
// the look is drawn layer by layer; the card puts its own canvas above its list; the tooltip's extra
// line shows for every category.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "tessivane/appearance/ItemCard.h"
#include "tessivane/appearance/LayeredCardDisplay.h"

namespace tessivane::appearance {

using ItemCardCallback = std::function<void(const ItemCard&)>;

class LayeredDisplayA : public LayeredCardDisplay {
 public:
  engine::Ref<engine::GameObject> lockMarker;
  engine::Ref<engine::Button> equipButton;
  engine::Ref<engine::Button> useButton;
  engine::Ref<engine::RichText> countLabel;
  engine::Ref<engine::RichText> levelLabel;
  engine::Ref<engine::Button> cardButton;
  // The record of the last Build; none before.
  std::optional<ItemCard> entry;
  ItemCardCallback onCardClicked;
  ItemCardCallback onEquipClicked;
  ItemCardCallback onUseClicked;

  // Fills the card once, right after the screen created it. The click listeners are added, not
  // replaced, so a card built twice reports each click twice.
  void Build(const ItemCard& card, bool locked, bool worn, ItemCardCallback cardClicked,
             ItemCardCallback equipClicked, ItemCardCallback useClicked);

  void OnCardClicked();
  void OnEquipClicked();
  void OnUseClicked();

  // The variant sprite, animated A, animated B (rig text) or, through the sprite layer, everything else.
  void ApplyLook(const ItemCard& card);
  // Sprite categories, the variant sprite and the figure; an unknown category gets an empty,
  // active sprite layer at the default placement.
  void ApplySpriteLayer(const ItemCard& card, std::string_view variantText);

  // The family's lookups over the category text lower-cased; a variant sprite's texts follow the
  // store's variant text, the fixed one when there is none.
  using LayeredDisplay::GetDescription;
  using LayeredDisplay::GetDisplayName;
  std::string GetDisplayName(const ItemCard& card) const;
  std::string GetDescription(const ItemCard& card) const;
  std::string BuildTooltipText(const ItemCard& card) const;

  // The store's variant text lower-cased; the fixed variant text without a store or a text.
  static std::string CardVariantText();

 private:
  void PutCanvasOnTop();
  void ShowLabels(const ItemCard& card);
  void ShowButtons(const ItemCard& card, bool locked, bool worn);
  void Report(std::string_view text, const ItemCardCallback& callback);
};

}  // namespace tessivane::appearance
