#pragma once
// ItemDescriptionText: the hover text of an item icon in the menu panels. SetItem builds the text from
// an info asset and, when given, the item's stats; hovering shows it through the tooltip.

#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/json/JsonRecord.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "tessivane/core/data/InfoAsset.h"

namespace tessivane::core {

// The stats of an item, as the menu panels fill it (or read it from a reply, under the member
// names). `tag` is not read here.
struct ItemStatsRecord {
  std::string tag;
  std::string name;
  int stat1 = 0;
  int stat2 = 0;
  int stat3 = 0;
  int stat4 = 0;
  int stat5 = 0;
};
ENGINE_JSON_RECORD(ItemStatsRecord, tag, name, stat1, stat2, stat3, stat4, stat5)

class ItemDescriptionText : public engine::MonoBehaviour,
                            public engine::IPointerEnterHandler,
                            public engine::IPointerExitHandler {
 public:
  std::string descriptionText;

  // Replaces the text when the asset lives (stats may be none); otherwise keeps the previous text.
  void SetItem(engine::Ref<InfoAsset> asset, const ItemStatsRecord* stats);
  // The text SetItem would build.
  static std::string BuildText(const InfoAsset& asset, const ItemStatsRecord* stats);

  void OnHoverStart();
  void OnHoverEnd();
  void OnPointerEnter(engine::PointerEventData&) override { OnHoverStart(); }
  void OnPointerExit(engine::PointerEventData&) override { OnHoverEnd(); }

  // The first character upper-cased (invariant culture), the rest as it is; empty stays empty.
  static std::string Capitalise(std::string_view text);
};

}  // namespace tessivane::core
