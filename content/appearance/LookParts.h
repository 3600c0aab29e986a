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

// Builds the stack under `parent` and sets every part field of `display`. The three layers and the
// figure start hidden, as a reset display has them.
void BuildLookParts(tessivane::appearance::LayeredDisplay& display, engine::Transform* parent);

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
