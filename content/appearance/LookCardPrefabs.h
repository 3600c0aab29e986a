#pragma once
// The look cards and rows the menu panels, list screens and the battle's result panel instantiate by
// name. Every one stacks its look with LookParts; those whose display shows a tooltip get the pointer
// on their root, where the display's enter and exit handlers are:
// - a 2D collider on the root, for a camera's Physics2DRaycaster: the preview card, the list row, the
//   item row and the reward card;
// - the item card is a canvas of its own (its display puts that canvas above its list), so a clear,
//   card-sized image with the card button takes the pointer for its GraphicRaycaster, and enter and
//   exit rise from it to the root.
// Labels sit under groups that let the pointer through, so they never hide the card beneath them.

#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::appearance {

inline constexpr std::string_view kItemCardPrefab = "Appearance/ItemCard";        // LayeredDisplayA
inline constexpr std::string_view kPreviewCardPrefab = "Appearance/PreviewCard";  // LayeredDisplayC
inline constexpr std::string_view kPlayerCardPrefab = "Appearance/PlayerCard";    // LayeredDisplayF
inline constexpr std::string_view kListRowPrefab = "Appearance/ListRow";          // LayeredDisplayE
inline constexpr std::string_view kItemRowPrefab = "Appearance/ItemRow";          // LayeredDisplayB
inline constexpr std::string_view kRewardCardPrefab = "Appearance/RewardCard";    // RewardItemDisplay

// World sizes, centred on the root: cards like the catalogue card, rows as square tiles, the player
// card as a strip with the figure on its left.
inline const engine::Vector2 kLookCardSize{2.0f, 3.0f};
inline const engine::Vector2 kLookRowSize{1.6f, 1.6f};
inline const engine::Vector2 kPlayerCardSize{4.0f, 1.6f};

engine::GameObject* BuildItemCard(engine::Transform* parent);
engine::GameObject* BuildPreviewCard(engine::Transform* parent);
engine::GameObject* BuildPlayerCard(engine::Transform* parent);
engine::GameObject* BuildListRow(engine::Transform* parent);
engine::GameObject* BuildItemRow(engine::Transform* parent);
engine::GameObject* BuildRewardCard(engine::Transform* parent);

void RegisterLookCards();

}  // namespace content::appearance
