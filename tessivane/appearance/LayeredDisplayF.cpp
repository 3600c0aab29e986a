/*
 * Fills a player card and draws the player's figure from a root renderer and twelve part
 * renderers. ShowRecord reads the local player from the store, ShowRecordWithButton a listed
 * player's record, and both use the same badge, marker and figure steps. Cards are reused, so each
 * step also settles what happens to the previous player's content.
 */
#include "tessivane/appearance/LayeredDisplayF.h"

#include <algorithm>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/ColorUtility.h"
#include "engine/platform/TextCase.h"
#include "engine/render/Sprite.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/appearance/LookCatalog.h"
#include "tessivane/core/data/PlayerDataStore.h"

namespace tessivane::appearance {

namespace {

// Parts 1-3 and 7-9 take the player's colour; the others stay white.
constexpr bool IsTintedPart(int part) { return (part >= 1 && part <= 3) || (part >= 7 && part <= 9); }

void SetText(const engine::Ref<engine::RichText>& label, std::string_view text) {
  if (label) label->SetText(std::string(text));
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// The match is exact, including case. The returned view refers to the badge constants, not to the
// argument, so it does not depend on how long statusText lives.
std::string_view LayeredDisplayF::BadgeForStatus(std::string_view statusText) {
  for (std::string_view rank : kBadgeRanks)
    if (rank == statusText) return rank;
  return kBadgeDefault;
}

void LayeredDisplayF::ShowRecord() {
  core::PlayerDataStore* store = core::PlayerDataStore::Instance.get();
  if (store == nullptr) return;
  playerId = store->userId;
  SetText(nameLabel, store->displayName);
  SetText(levelLabel, std::to_string(store->level));
  ShowBadge(BadgeForStatus(store->GetStatusText()));
  ShowFlag(store->flagA == 1);
  DrawFigure(store->outfit2, store->variantText, store->colourText);
  // Only hidden: a listener from an earlier listed player stays attached until
  // ShowRecordWithButton replaces it.
  if (actionButton) actionButton->gameObject()->SetActive(false);
}

void LayeredDisplayF::ShowRecordWithButton(const core::ListedPlayerRecord* record, std::function<void()> action) {
  if (record == nullptr) return;
  playerId = record->userId;
  SetText(nameLabel, record->name);
  SetText(levelLabel, std::to_string(record->level));
  ShowBadge(record->badgeKey);
  ShowFlag(record->flag);
  // The record's colourKey is passed as the variant text, so it selects between first and second
  // sprites; the tint comes from colourText alone.
  DrawFigure(core::ListedPlayerOutfit::KeyOf(record->look.d), record->colourKey, record->colourText);
  if (actionButton) {
    actionButton->gameObject()->SetActive(true);
    // Replaced, not added: a reused card must call only the player it shows now.
    actionButton->onClick.RemoveAllListeners();
    // The listener owns the action by move. An empty function must not be called, hence the check
    // inside.
    actionButton->onClick.AddListener(this, [action = std::move(action)] {
      if (action) action();
    });
  }
}

void LayeredDisplayF::DrawFigure(std::string_view figureKey, std::string_view variantText,
                                 std::string_view colourText) {
  engine::Color tint = engine::Color::white();
  // No prefix is added here: the list server sends full colour texts, and one it cannot read tints
  // with the parser's output (transparent black) rather than falling back to white.
  if (!colourText.empty()) engine::ColorUtility::TryParseHtmlString(colourText, tint);
  // An empty variant text counts as the first variant; any text other than the first variant's
  // name, ignoring case, selects the second.
  const bool first = variantText.empty() || engine::TextCase::ToLower(variantText) == core::kLookVariantFirst;

  if (figureKey.empty()) {
    ClearFigure();
    return;
  }
  // An unknown key is handled like an empty one: the figure is cleared, so the previous player's
  // figure never stays under a new name.
  const auto* figure = LookCatalog::FindAs<core::FigureAsset>(LookCategory::Figure, figureKey);
  if (figure == nullptr) {
    ClearFigure();
    return;
  }

  // The root is replaced only when the chosen variant has a sprite for it. It is always white, and
  // it is enabled again because ClearFigure may have disabled it.
  engine::SpriteRenderer* root = figureRenderers[0].get();
  if (root != nullptr && figure->root) {
    const auto& rootPart = first ? figure->root->partFirst : figure->root->partSecond;
    if (rootPart && rootPart->sprite) {
      root->sprite = rootPart->sprite;
      root->color = engine::Color::white();
      root->SetEnabled(true);
    }
  }
  // Starts at 1 because the root was handled above. Part 3, for example, takes the tint while part
  // 4 is drawn white.
  for (int i = 1; i < kFigureParts; ++i)
    ApplyPart(figureRenderers[i].get(), figure->Part(i, first), IsTintedPart(i) ? tint : engine::Color::white());
}

void LayeredDisplayF::ApplyPart(engine::SpriteRenderer* renderer, const core::LookPart* part, engine::Color tint) {
  CharacterRig::ApplyLookPart(renderer, part, tint);
}

void LayeredDisplayF::ClearFigure() {
  for (const auto& renderer : figureRenderers) {
    if (!renderer) continue;
    renderer->sprite = nullptr;
    renderer->SetEnabled(false);
  }
}

void LayeredDisplayF::ShowBadge(std::string_view badgeName) {
  if (!badgeImage) return;
  // An empty name skips the load and then follows the same path as a badge that was not found.
  engine::Sprite* sprite = badgeName.empty()
                               ? nullptr
                               : engine::Resources::LoadKeyed<engine::Sprite>(kBadgeFolder, badgeName);
  if (sprite != nullptr) {
    badgeImage->SetSprite(sprite);
    badgeImage->SetEnabled(true);
  } else if (!badgeImage->activeSprite()) {
    // A badge it cannot find keeps the one shown; with none yet, an empty image would draw a white block.
    badgeImage->SetEnabled(false);
  }
}

// One call sets both objects to opposite states, so the two markers are not shown together.
void LayeredDisplayF::ShowFlag(bool set) {
  SetActive(flagOffObject, !set);
  SetActive(flagOnObject, set);
}

}  // namespace tessivane::appearance
