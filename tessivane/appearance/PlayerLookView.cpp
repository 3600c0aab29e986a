/*
 * Draws the player's figure from three store values: variant text, colour text and the second
 * outfit key. Start either draws at once or subscribes to the store's change event, whose handler
 * reads the same values again; both paths end in Show. Show loads the figure asset, sets the root
 * sprite, settles the colour and then sends twelve parts through ApplyPart. A missing key or asset
 * stops it before any renderer is touched, while a missing root or renderer costs only that piece.
 */
#include "tessivane/appearance/PlayerLookView.h"

#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/platform/TextCase.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/appearance/LayeredDisplay.h"
#include "tessivane/appearance/LookCatalog.h"
#include "tessivane/appearance/PlayerLookViewTexts.h"
#include "tessivane/core/data/PlayerDataStore.h"

namespace tessivane::appearance {

using engine::Debug;

namespace {

// The player look view's own variant rule: this text (lower case) selects the second variant.
constexpr std::string_view kLookViewSecondVariantText = "north";
constexpr std::string_view kLookViewPathSeparator = "/";
constexpr std::string_view kLookViewNoKeyText = "PlayerLookView: the player wears no figure";
constexpr std::string_view kLookViewShowText = "PlayerLookView: drawing figure ";
constexpr std::string_view kLookViewNoAssetText = "PlayerLookView: no figure asset at ";
constexpr std::string_view kLookViewNoRootText = "PlayerLookView: the figure has no root";
constexpr std::string_view kLookViewColourText = "PlayerLookView: player colour ";
constexpr std::string_view kLookViewBadColourText = "PlayerLookView: unreadable player colour, white used: ";
constexpr std::string_view kLookViewNoRendererText = "PlayerLookView: a figure renderer is missing";
constexpr std::string_view kLookViewDoneText = "PlayerLookView: figure drawn";

// Position i here pairs with tintedRenderers[i], so part 7, at index 3, goes to the fourth
// renderer. The loops in Show run to this array's size, so it must not outgrow the renderer array;
// the plain parts work the same way.
constexpr std::array<int, 6> kTintedParts = {1, 2, 3, 7, 8, 9};
constexpr std::array<int, 6> kPlainParts = {4, 5, 6, 10, 11, 12};

}  // namespace

PlayerLookView::PlayerLookView() : figureFolder(kFolderFigure) {}

// "North" and "NORTH" both select the second variant; an empty text selects the first.
bool PlayerLookView::IsSecondVariant(std::string_view variantText) {
  return engine::TextCase::ToLower(variantText) == kLookViewSecondVariantText;
}

void PlayerLookView::Start() {
  core::PlayerDataStore* store = core::PlayerDataStore::Instance.get();
  if (store == nullptr) {
    Debug::LogError(kLookViewNoStoreText, this);
    return;
  }
  // The store's values are not ready yet, so drawing is left to the change event. A store that is
  // already loaded is never subscribed to, so later changes do not redraw this view.
  if (!store->isLoaded) {
    store->Changed.Add(this, &PlayerLookView::OnPlayerDataChanged);
    return;
  }
  Show(store->variantText, store->colourText, store->outfit2);
}

// The store can outlive this view and would otherwise still hold a handler bound to it. The
// instance is fetched again because the store may have gone first.
void PlayerLookView::OnDestroy() {
  if (core::PlayerDataStore* store = core::PlayerDataStore::Instance.get())
    store->Changed.Remove(this, &PlayerLookView::OnPlayerDataChanged);
}

void PlayerLookView::OnPlayerDataChanged() {
  if (core::PlayerDataStore* store = core::PlayerDataStore::Instance.get())
    Show(store->variantText, store->colourText, store->outfit2);
}

void PlayerLookView::Show(std::string_view variantText, std::string_view colourText, std::string_view figureKey) {
  const bool first = !IsSecondVariant(variantText);
  if (figureKey.empty()) {
    Debug::LogError(kLookViewNoKeyText, this);
    return;
  }
  Debug::Log(std::string(kLookViewShowText) + std::string(figureKey) + " variant=" + std::string(variantText) +
                 " colour=" + std::string(colourText),
             this);
  // The key comes from the server, so it goes through the registry's key check.
  auto* figure = engine::Resources::LoadKeyed<core::FigureAsset>(figureFolder, figureKey);
  if (figure == nullptr) {
    Debug::LogError(std::string(kLookViewNoAssetText) + figureFolder + std::string(kLookViewPathSeparator) +
                        std::string(figureKey),
                    this);
    return;
  }

  if (!figure->root) {
    Debug::LogWarning(kLookViewNoRootText, this);
  } else {
    // A variant without a root part or sprite leaves the root renderer as it was, so after an
    // earlier Show it keeps that figure's sprite.
    const std::optional<core::LookPart>& part = first ? figure->root->partFirst : figure->root->partSecond;
    if (part && part->sprite && rootRenderer) {
      rootRenderer->sprite = part->sprite;
      rootRenderer->color = engine::Color::white();
    }
  }

  engine::Color colour = engine::Color::white();
  if (!colourText.empty()) {
    // Parsed into a separate value because a failed parse may still write its output; colour then
    // keeps its white.
    engine::Color parsed;
    if (LookCatalog::ParseColourText(colourText, parsed)) {
      colour = parsed;
      Debug::Log(std::string(kLookViewColourText) + std::string(colourText), this);
    } else {
      Debug::LogWarning(std::string(kLookViewBadColourText) + std::string(colourText), this);
    }
  }

  // Renderer and part may each be null here: ApplyPart handles the renderer itself and passes the
  // part on to LayeredDisplay::ApplyPart.
  for (std::size_t i = 0; i < kTintedParts.size(); ++i)
    ApplyPart(tintedRenderers[i].get(), figure->Part(kTintedParts[i], first), colour);
  for (std::size_t i = 0; i < kPlainParts.size(); ++i)
    ApplyPart(plainRenderers[i].get(), figure->Part(kPlainParts[i], first), engine::Color::white());
  Debug::Log(kLookViewDoneText, this);
}

void PlayerLookView::ApplyPart(engine::SpriteRenderer* renderer, const core::LookPart* part, engine::Color colour) {
  // Only this part is skipped; the loops in Show go on with the others.
  if (!engine::IsAlive(renderer)) {
    Debug::LogWarning(kLookViewNoRendererText, this);
    return;
  }
  LayeredDisplay::ApplyPart(engine::Ref<engine::SpriteRenderer>(renderer), part, colour);
}

}  // namespace tessivane::appearance
