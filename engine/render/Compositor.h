#pragma once
// The software compositor behind Camera::Render and screen captures. Engine-internal.
//
// A camera draws its sprite renderers and whatever the other modules add through a camera draw source
// (world and camera canvases, world text), all sorted together by sorting layer, order, distance and
// creation. The screen is the cameras without a target texture, by depth, then the overlay draw sources
// (screen-space overlay canvases) on top.
//
// Pixel coordinates count from the bottom-left corner of the target, as screen points do.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
namespace detail {

struct DrawTarget {
  Color32* pixels = nullptr;
  int width = 0;
  int height = 0;
};

struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// How a camera maps the world onto its target.
struct CameraView {
  const Camera* camera = nullptr;
  Matrix4x4 worldToView;
  Matrix4x4 projection;
  Matrix4x4 worldToClip;
  Rect pixelRect;
  PixelBox viewport;
  float nearPlane = 0, farPlane = 0;
  bool orthographic = false;
  int cullingMask = -1;
  Vector3 position;

  // Where a world point lands in target pixels; false behind the camera or outside near..far.
  bool ToPixel(Vector3 world, Vector2& pixel) const;
  // The distance sprites sort by (farther first).
  float SortDistance(Vector3 world) const;
  // Whether the camera draws objects of `layer`.
  bool Sees(int layer) const { return (cullingMask & (1 << (layer & 31))) != 0; }
};

// Something another module draws among the sprites of a camera.
struct SortedDraw {
  int sortingLayerID = 0;
  int sortingOrder = 0;
  float distance = 0;
  int instanceId = 0;
  std::function<void(DrawTarget)> draw;
};

using CameraDrawSource = void (*)(const CameraView& view, std::vector<SortedDraw>& out);
using OverlayDrawSource = void (*)(DrawTarget target);
// Registered once per process by the modules that draw (the same source twice is kept once).
void AddCameraDrawSource(CameraDrawSource source);
void AddOverlayDrawSource(OverlayDrawSource source);

// Clears the camera's rect per its clear flags and draws what it sees into `target`, which has the
// camera's output size.
void RenderCamera(const Camera& camera, DrawTarget target);
// The whole screen into `target` (screen-sized): black, each camera drawing to the screen by depth,
// then the overlays.
void RenderScreen(DrawTarget target);

// What a quad samples: straight-alpha colour texels, or 8-bit coverage (glyphs), or nothing (the
// vertex colours alone). Texel coordinates outside [minX, maxX] x [minY, maxY] clamp to that region.
struct TexelSource {
  const Color32* colour = nullptr;
  const uint8_t* coverage = nullptr;
  int width = 0, height = 0;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// A convex quad in target pixels, corners bottom-left, top-left, top-right, bottom-right, with texel
// coordinates and colours per corner. Texels are sampled nearest, multiplied by the interpolated
// colour, and blended source-over.
struct PixelQuad {
  Vector2 corner[4];
  Vector2 texel[4];
  Color32 colour[4];
};

// Draws `quad` within `clip`. A pixel is drawn when its centre is inside; quads sharing an edge never
// both draw a pixel on it. `keep`, when set, is asked per pixel centre (radial fills).
void FillQuad(DrawTarget target, PixelBox clip, const PixelQuad& quad, const TexelSource* texels,
              const std::function<bool(float x, float y)>* keep = nullptr);

}  // namespace detail
}  // namespace engine
