#pragma once
// EntryListItem: one row of the entry list: the entry's name, two numbers, a badge with one of two
// counts, and three looks (normal, hover, selected). A click hands the row to the screen.
//
// The click is wired when the row starts; until then Setup may already have filled it.

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

namespace tessivane::lists {

class EntryListItem;
using EntryClicked = std::function<void(EntryListItem* item)>;

// The badge colours of the rows and of the detail area.
inline const engine::Color kPrimaryBadgeColour{248.0f / 255.0f, 217.0f / 255.0f, 13.0f / 255.0f, 1.0f};
inline const engine::Color kSecondaryBadgeColour{23.0f / 255.0f, 250.0f / 255.0f, 255.0f / 255.0f, 1.0f};

// The badge rule of the rows and of the detail area: the primary count wins; neither count leaves an
// empty text in the colour it had.
void ShowBadge(int primaryCount, int secondaryCount, engine::GameObject* primaryMarker,
               engine::GameObject* secondaryMarker, engine::RichText* label, engine::Color primaryColour,
               engine::Color secondaryColour);

class EntryListItem : public engine::MonoBehaviour,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::RichText> nameLabel;
  engine::Ref<engine::RichText> firstValueLabel;
  engine::Ref<engine::RichText> secondValueLabel;
  engine::Ref<engine::GameObject> primaryBadgeMarker;
  engine::Ref<engine::GameObject> secondaryBadgeMarker;
  engine::Ref<engine::RichText> badgeLabel;
  engine::Ref<engine::GameObject> normalBackground;
  engine::Ref<engine::GameObject> hoverHighlight;
  engine::Ref<engine::GameObject> selectedHighlight;
  std::string key;
  engine::Color primaryBadgeColour = kPrimaryBadgeColour;
  engine::Color secondaryBadgeColour = kSecondaryBadgeColour;
  EntryClicked clicked;
  bool selected = false;

  void Start() override;

  // Fills the row; the name falls back to the key.
  void Setup(const std::string& entryKey, const std::string& displayName, int firstValue, int secondValue,
             int primaryCount, int secondaryCount, bool interactable, EntryClicked onClicked);
  void Refresh(bool hover, bool isSelected);
  void SetSelected(bool isSelected);
  void OnClick();

  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
};

}  // namespace tessivane::lists
