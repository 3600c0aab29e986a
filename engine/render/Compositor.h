#pragma once
// The software compositor behind Camera::Render and screen captures. Engine-internal.
//
// A camera draws its sprite renderers and whatever the other modules add through a camera draw source
// (world and camera canvases, world text), all sorted together by sorting layer, order, distance and
// creation. The screen is the cameras without a target texture, by depth, then the overlay draw sources
// (screen-space overlay canvases) on top.
//
// Pixel coordinates count from the bottom-left corner of the target, as screen points do.

#include <cstddef>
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
// camera's output size. The screen (`screen`) has no transparency: a clear colour's alpha is dropped
// there, so what is drawn translucent blends with that colour instead of replacing it.
void RenderCamera(const Camera& camera, DrawTarget target, bool screen = false);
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

// Quads drawn once and kept, to blend again while what they show stays the same: runs of consecutive
// target pixels, each with the source FillQuad would blend there, in the order it would. Blended over
// a target of the size they were kept for, they give exactly what the quads give.
struct KeptPixels {
  struct Run {
    uint32_t start = 0;  // the index of the run's first pixel in the target
    uint32_t count = 0;
  };
  std::vector<Run> runs;
  std::vector<uint32_t> sources;  // packed straight-alpha colours, run after run

  void Clear();
  std::size_t bytes() const;
};

// Keeps what a series of FillQuad calls would blend over `target`, blending nothing. In place (quads
// that never draw the same pixel, as a line of glyphs) there is a run per row of the target, from the
// first pixel drawn on it to the last; in drawing order (any quads) a run per stretch of a quad's row.
class PixelKeeper {
 public:
  // In place, the quads fall within `box`.
  PixelKeeper(DrawTarget target, PixelBox box, bool drawingOrder);
  void Quad(PixelBox clip, const PixelQuad& quad, const TexelSource* texels);
  // Fills `out`. False, with `out` empty, when kept in place and two quads drew the same pixel (or one
  // drew outside the box): keep them again in drawing order.
  bool Finish(KeptPixels& out);

 private:
  DrawTarget target_;
  PixelBox box_;
  bool drawingOrder_;
  bool overlap_ = false;
  std::vector<uint32_t> placed_;
  std::vector<int> rowFirst_, rowLast_;
  KeptPixels ordered_;
};

// Blends `kept` over `target`, of the size it was kept for.
void BlendKept(DrawTarget target, const KeptPixels& kept);

}  // namespace detail
}  // namespace engine
