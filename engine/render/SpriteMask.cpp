/*
 * Enters each mask in the RenderWorld's mask list for its lifetime and decides which sorting
 * positions it clips.
 */
#include "engine/render/SpriteMask.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SortingLayer.h"

namespace engine {

SpriteMask::SpriteMask() {
  if (detail::RenderWorld* world = detail::RenderWorld::GetIfAny()) world->masks.Add(this, slot_);
}

SpriteMask::~SpriteMask() {
  if (detail::RenderWorld* world = detail::RenderWorld::GetIfAny()) world->masks.Remove(slot_);
}

Bounds SpriteMask::bounds() const { return detail::SpriteWorldBounds(sprite.get(), false, false, transform()); }

bool SpriteMask::AffectsSortingPosition(int layerValue, int order) const {
  if (!isCustomRangeActive) return true;
  // Pairs compare by layer value first, then order. With back (0, 5) and front (1, 0), positions
  // (0, 6) and (1, 0) are clipped, but (0, 5) and (1, 1) are not.
  const std::pair<int, int> position{layerValue, order};
  const std::pair<int, int> front{SortingLayer::GetLayerValueFromID(frontSortingLayerID), frontSortingOrder};
  const std::pair<int, int> back{SortingLayer::GetLayerValueFromID(backSortingLayerID), backSortingOrder};
  return back < position && position <= front;
}

}  // namespace engine
