#pragma once
// The sprite stack every look card draws on, built once for all of them, and the small world-space
// canvas pieces the cards put their labels and buttons on.
//
// Drawing order, back to front: icon, animated layer B inside its mask, the thirteen figure parts,
// the sprite layer, animated layer A inside its mask, then a card's canvas. Each mask clips only its
// own layer's sorting order. These are the catalogue card's orders, so every card stacks alike.

#include <array>
#include <string>

#include "content/CanvasPieces.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Canvas;
class CanvasRichText;
class RectTransform;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace tessivane::appearance {
class LayeredDisplay;
}

namespace content::appearance {

inline constexpr int kLookIconOrder = 0;
inline constexpr int kLookLayerBOrder = 5;
inline constexpr int kLookFigureOrder = 10;  // part i at kLookFigureOrder + i
inline constexpr int kLookSpriteLayerOrder = 30;
inline constexpr int kLookLayerAOrder = 40;
inline constexpr int kLookCanvasOrder = 50;

// Canvas units per world unit of a card.
inline constexpr float kCardCanvasScale = 0.01f;

inline constexpr int kLookFigureParts = 13;
using FigureRenderers = std::array<engine::Ref<engine::SpriteRenderer>, kLookFigureParts>;

// Where figure part 0 stands on a card. A figure stands taller than any card (about 3.8 units, its
// anchor near the bottom), and the displays dress its parts but never move its root: the card shrinks
// and lowers it once.
struct FigureFit {
  engine::Vector3 at;
  float scale = 1.0f;
};
// A 2 x 3 card: between its top row and its bottom buttons.
inline constexpr FigureFit kCardFigureFit{{0.0f, -0.55f, 0.0f}, 0.52f};
// A 1.6 unit square row tile: the whole figure inside it.
inline constexpr FigureFit kRowFigureFit{{0.0f, -0.4f, 0.0f}, 0.36f};

// Builds the stack under `parent` and sets every part field of `display`. The three layers and the
// figure start hidden, as a reset display has them.
void BuildLookParts(tessivane::appearance::LayeredDisplay& display, engine::Transform* parent,
                    const FigureFit& fit = kCardFigureFit);

// The figure alone: part 0 under `parent`, parts 1 to 12 under part 0 so that hiding the root hides
// the whole figure. Returns part 0.
engine::SpriteRenderer* BuildFigureParts(FigureRenderers& renderers, engine::Transform* parent, bool hidden);

// A world-space canvas of `worldSize` world units (kCardCanvasScale world units per canvas unit),
// sorted at `sortingOrder`; with a GraphicRaycaster when its buttons must take clicks.
engine::Canvas* BuildCardCanvas(engine::Transform* parent, engine::Vector2 worldSize, int sortingOrder,
                                bool raycaster);
// A centred label: PlainLabel without a text, for the list builders that name it so.
engine::CanvasRichText* CardLabel(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                                  engine::Vector2 size, float fontSize);
// A group whose children never take the pointer: labels would otherwise hide the card beneath them.
engine::Transform* PassThroughGroup(const std::string& name, engine::Transform* parent, engine::Vector2 size);

}  // namespace content::appearance
