#pragma once
// LayeredDisplayF: a player card of the list screens: name, level, rank badge, a two-state marker and
// the player's figure, drawn from a figure key with a variant and colour text of its own (not the
// local player's). Cards of listed players also show an action button.
//
// Unlike the other look displays the card does not reset before drawing: part 0 keeps its sprite when
// the new figure has no root part, while parts 1 to 12 are always redrawn or emptied, and an empty
// part's renderer is disabled rather than tinted white.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tessivane/core/data/LookAssets.h"
#include "tessivane/core/services/ListRecords.h"

namespace tessivane::appearance {

class LayeredDisplayF : public engine::MonoBehaviour {
 public:
  static constexpr int kFigureParts = 13;

  engine::Ref<engine::RichText> levelLabel;
  engine::Ref<engine::RichText> nameLabel;
  engine::Ref<engine::Image> badgeImage;
  engine::Ref<engine::GameObject> flagOffObject;
  engine::Ref<engine::GameObject> flagOnObject;
  // Part 0 is the figure root.
  std::array<engine::Ref<engine::SpriteRenderer>, kFigureParts> figureRenderers;
  engine::Ref<engine::Button> actionButton;
  int32_t playerId = 0;

  // The local player from the player-data store (nothing without one); the action button is hidden.
  void ShowRecord();
  // A listed player; the button is shown and calls only `action` (when given) from now on.
  void ShowRecordWithButton(const core::ListedPlayerRecord* record, std::function<void()> action);
  void DrawFigure(std::string_view figureKey, std::string_view variantText, std::string_view colourText);
  void ApplyPart(engine::SpriteRenderer* renderer, const core::LookPart* part, engine::Color tint);
  // Empties and disables all thirteen renderers.
  void ClearFigure();

  // The badge name for a status text of the player-data store.
  static std::string_view BadgeForStatus(std::string_view statusText);

 private:
  // A name without a sprite keeps the badge shown; the image stays hidden until it has one.
  void ShowBadge(std::string_view badgeName);
  void ShowFlag(bool set);
};

}  // namespace tessivane::appearance
