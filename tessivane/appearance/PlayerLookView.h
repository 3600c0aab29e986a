#pragma once
// PlayerLookView: the player's own figure as the player-data store last reported it: the figure item
// of the second outfit key, with the player's colour on the six skin parts. It draws at start when
// the store is loaded already (once), else on every refresh the store announces.
//
// Its variant rule is its own: the second variant only for its own fixed text (any case), the first
// for every other text. An unreadable colour text draws the skin white.
//
// Edge cases: Start and OnDestroy carry the subscription.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "tessivane/core/data/LookAssets.h"

namespace tessivane::appearance {

class PlayerLookView : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::SpriteRenderer> rootRenderer;
  // Figure parts 1, 2, 3, 7, 8, 9 in this order: drawn in the player's colour.
  std::array<engine::Ref<engine::SpriteRenderer>, 6> tintedRenderers;
  // Figure parts 4, 5, 6, 10, 11, 12 in this order: drawn white.
  std::array<engine::Ref<engine::SpriteRenderer>, 6> plainRenderers;
  std::string figureFolder;

  PlayerLookView();

  void Start() override;
  void OnDestroy() override;
  void OnPlayerDataChanged();

  void Show(std::string_view variantText, std::string_view colourText, std::string_view figureKey);
  void ApplyPart(engine::SpriteRenderer* renderer, const core::LookPart* part, engine::Color colour);

  // The view's own variant rule.
  static bool IsSecondVariant(std::string_view variantText);
};

}  // namespace tessivane::appearance
