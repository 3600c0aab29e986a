#pragma once
// MeshRenderer: the renderer of objects whose geometry a component of their own builds (world-space
// labels, legacy text meshes). The compositor does not draw them; they carry the material and the
// world bounds of that geometry, which its builder keeps in localBounds.

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  // The geometry's box in the object's local space.
  Bounds localBounds;

  // localBounds through the object's world transform.
  Bounds bounds() const override;
};

}  // namespace engine
