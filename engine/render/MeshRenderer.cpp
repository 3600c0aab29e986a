/*
 * Builds a world-space axis-aligned box from the eight transformed corners of the local box, since
 * under rotation any corner can be the extreme one.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
  const Matrix4x4 toWorld = transform()->localToWorldMatrix();
  const Vector3 lo = localBounds.min(), hi = localBounds.max();
  Bounds world(toWorld.MultiplyPoint3x4(lo), Vector3());
  // Corner 0 seeded the box; bits pick hi per axis, so corner 5 is (hi.x, lo.y, hi.z).
  for (int corner = 1; corner < 8; ++corner)
    world.Encapsulate(toWorld.MultiplyPoint3x4(
        {(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z}));
  return world;
}

}  // namespace engine
