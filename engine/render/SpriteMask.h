#pragma once
// SpriteMask: a sprite shape that sprite renderers with a mask interaction are clipped by. The mask
// covers where its sprite's alpha is above alphaCutoff. It is never drawn itself.
//
// Range: without a custom range a mask clips every masked renderer. With one, it clips renderers whose
// sorting position (layer value, then order) lies above the back position and at or below the front
// position.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteMask : public Renderer {
 public:
  SpriteMask();
  ~SpriteMask() override;

  Ref<Sprite> sprite;
  float alphaCutoff = 0.2f;
  bool isCustomRangeActive = false;
  int frontSortingLayerID = 0;
  int frontSortingOrder = 0;
  int backSortingLayerID = 0;
  int backSortingOrder = 0;

  Bounds bounds() const override;
  // Whether a renderer at this sorting position is clipped by this mask.
  bool AffectsSortingPosition(int layerValue, int order) const;

 private:
  friend struct SpriteMaskAccess;
  int32_t slot_ = -1;
};

}  // namespace engine
