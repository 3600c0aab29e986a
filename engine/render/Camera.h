#pragma once
// Camera: a view of the scene, orthographic or perspective, with the conversions between world,
// viewport and screen points, and Render(), which draws what it sees with the software compositor.
//
// Conventions: the camera looks along its transform's forward (+z); screen points are in pixels from
// the bottom-left corner of the output (the target texture, else the screen) with z the distance in
// front of the camera in world units; viewport points are 0..1 over the camera's rect.
//
// Render draws the enabled sprite renderers of active objects whose layer is in cullingMask, within
// near..far, sorted by sorting layer value, then sorting order, then distance (farther first), then
// creation (earlier first). Sprites are sampled nearest-neighbour through the full world transform,
// tinted, and blended source-over with straight alpha. Clear flags SolidColor and Skybox fill the
// camera's rect with backgroundColor first (there is no sky); Depth and Nothing keep what is there.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Which eye a conversion is for; there are no stereo cameras, so every value gives the mono result.
enum class MonoOrStereoscopicEye { Left = 0, Right = 1, Mono = 2 };

class Camera : public Behaviour {
 public:
  Camera();
  ~Camera() override;

  // The first enabled camera (in creation order) on an active object tagged "MainCamera", or nullptr.
  static Camera* main();
  // Enabled cameras on active objects, in creation order.
  static std::vector<Camera*> allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  float fieldOfView = 60.0f;      // vertical, in degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  int cullingMask = -1;
  float depth = 0.0f;
  // The viewport in normalised output coordinates.
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
  Ref<RenderTexture> targetTexture;

  // Width over height of the pixel rect, unless a script set it.
  float aspect() const;
  void SetAspect(float value);
  void ResetAspect();

  // The viewport in pixels of the output (clamped to it).
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // The output's size: the target texture's, else the screen's.
  int outputWidth() const;
  int outputHeight() const;

  // World to the camera's view space (which looks down -z, as the projections expect).
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToScreenPoint(Vector3 position, MonoOrStereoscopicEye eye = MonoOrStereoscopicEye::Mono) const;
  Vector3 ScreenToWorldPoint(Vector3 position, MonoOrStereoscopicEye eye = MonoOrStereoscopicEye::Mono) const;
  Vector3 WorldToViewportPoint(Vector3 position, MonoOrStereoscopicEye eye = MonoOrStereoscopicEye::Mono) const;
  Vector3 ViewportToWorldPoint(Vector3 position, MonoOrStereoscopicEye eye = MonoOrStereoscopicEye::Mono) const;
  Vector3 ScreenToViewportPoint(Vector3 position) const;
  Vector3 ViewportToScreenPoint(Vector3 position) const;
  // From the near plane through the point, along the view.
  Ray ScreenPointToRay(Vector3 position, MonoOrStereoscopicEye eye = MonoOrStereoscopicEye::Mono) const;
  Ray ViewportPointToRay(Vector3 position, MonoOrStereoscopicEye eye = MonoOrStereoscopicEye::Mono) const;

  // Draws the camera's view into its target texture, else into the screen buffer. Works whether or
  // not the camera is enabled.
  void Render();
  // Draws the view into a fresh output-sized image (black outside the camera's rect) and writes it as
  // a PNG file. False, with a logged error, when the file cannot be written.
  bool CaptureToPng(const std::string& path);

 private:
  float customAspect_ = 0.0f;  // > 0 when set by a script
};

}  // namespace engine
