/*
 * Converts points between world, view, viewport and screen space, and starts the drawing of one
 * camera's view. The conversions are built from three pieces: the view matrix from the transform,
 * the projection from the lens fields, and the pixel rect from the output size. Nothing is cached,
 * so a changed field takes effect at the next call. Cameras enter themselves in the render world's
 * list for as long as they live, and main and allCameras search that list.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"
#include "engine/render/Capture.h"
#include "engine/render/Compositor.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Camera::Camera() {
  // Appending keeps the list in creation order, which decides what main returns when several
  // cameras qualify.
  if (detail::RenderWorld* world = detail::RenderWorld::GetIfAny()) world->cameras.push_back(this);
}

Camera::~Camera() {
  // GetIfAny may give no world, and then there is no list to leave.
  if (detail::RenderWorld* world = detail::RenderWorld::GetIfAny())
    world->cameras.erase(std::remove(world->cameras.begin(), world->cameras.end(), this), world->cameras.end());
}

Camera* Camera::main() {
  for (Camera* camera : detail::RenderWorld::Get().cameras)
    if (camera->gameObject() != nullptr && camera->isActiveAndEnabled() &&
        camera->gameObject()->tag == "MainCamera")
      return camera;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* camera : detail::RenderWorld::Get().cameras)
    if (camera->gameObject() != nullptr && camera->isActiveAndEnabled()) out.push_back(camera);
  return out;
}

int Camera::outputWidth() const {
  if (RenderTexture* target = targetTexture.get()) return target->width();
  return detail::RenderWorld::Get().screenWidth;
}

int Camera::outputHeight() const {
  if (RenderTexture* target = targetTexture.get()) return target->height();
  return detail::RenderWorld::Get().screenHeight;
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(outputWidth()), h = static_cast<float>(outputHeight());
  // Both edges are clamped, not the width: on an 800 pixel output, x 0.5 with width 1 gives
  // 400..800, and x -0.25 with width 0.5 gives 0..200.
  const float x0 = Mathf::Clamp01(rect.x), x1 = Mathf::Clamp01(rect.x + rect.width);
  const float y0 = Mathf::Clamp01(rect.y), y1 = Mathf::Clamp01(rect.y + rect.height);
  return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }
int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

float Camera::aspect() const {
  if (customAspect_ > 0.0f) return customAspect_;
  const Rect pr = pixelRect();
  // An empty rect gives 1, which avoids a division by zero.
  return pr.width > 0.0f && pr.height > 0.0f ? pr.width / pr.height : 1.0f;
}

void Camera::SetAspect(float value) {
  // Zero, negative, infinite and NaN values leave the aspect as it was; 0 is reserved to mean that
  // none is set.
  if (value > 0.0f && std::isfinite(value)) customAspect_ = value;
}

void Camera::ResetAspect() { customAspect_ = 0.0f; }

Matrix4x4 Camera::cameraToWorldMatrix() const {
  const Transform* t = transform();
  // The scale of the transform is left out, so scaling the object does not distort the view.
  // Flipping z maps the view's -z onto the transform's forward.
  return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()) * Matrix4x4::Scale(Vector3(1, 1, -1));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // The inverse of cameraToWorldMatrix with the factors in reverse order; the z flip is its own
  // inverse.
  return Matrix4x4::Scale(Vector3(1, 1, -1)) *
         Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  const float a = aspect();
  if (orthographic)
    return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                            nearClipPlane, farClipPlane);
  return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 position, MonoOrStereoscopicEye) const {
  const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(position);
  const Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
  // A w of exactly 0 would divide by zero, so a tiny value stands in and the point lands very far
  // out.
  const float w = clip.w != 0.0f ? clip.w : 1e-20f;
  const Rect pr = pixelRect();
  return {pr.x + (clip.x / w + 1.0f) * 0.5f * pr.width, pr.y + (clip.y / w + 1.0f) * 0.5f * pr.height, -view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position, MonoOrStereoscopicEye) const {
  const Rect pr = pixelRect();
  // Undoes the mapping of WorldToScreenPoint: in a rect at x 100 that is 200 wide, 250 gives 150 /
  // 200 * 2 - 1 = 0.5. A rect without width gives the centre.
  const float nx = pr.width > 0.0f ? (position.x - pr.x) / pr.width * 2.0f - 1.0f : 0.0f;
  const float ny = pr.height > 0.0f ? (position.y - pr.y) / pr.height * 2.0f - 1.0f : 0.0f;
  const float distance = position.z;
  const float a = aspect();
  Vector3 view;
  if (orthographic) {
    view = Vector3(nx * orthographicSize * a, ny * orthographicSize, -distance);
  } else {
    // Half the height of the view at that distance: with 60 degrees and distance 10, tan(30) * 10
    // is about 5.77 units, so the top edge lies 5.77 above the axis.
    const float halfHeight = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * distance;
    view = Vector3(nx * halfHeight * a, ny * halfHeight, -distance);
  }
  return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
  const Rect pr = pixelRect();
  return {pr.width > 0.0f ? (position.x - pr.x) / pr.width : 0.0f,
          pr.height > 0.0f ? (position.y - pr.y) / pr.height : 0.0f, position.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
  const Rect pr = pixelRect();
  return {pr.x + position.x * pr.width, pr.y + position.y * pr.height, position.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 position, MonoOrStereoscopicEye eye) const {
  return ScreenToViewportPoint(WorldToScreenPoint(position, eye));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position, MonoOrStereoscopicEye eye) const {
  return ScreenToWorldPoint(ViewportToScreenPoint(position), eye);
}

Ray Camera::ScreenPointToRay(Vector3 position, MonoOrStereoscopicEye eye) const {
  const Vector3 origin = ScreenToWorldPoint(Vector3(position.x, position.y, nearClipPlane), eye);
  // Orthographic rays run parallel. A perspective ray points from the camera's position through
  // its origin on the near plane, which needs nearClipPlane to be other than 0 to give a
  // direction.
  if (orthographic) return Ray(origin, transform()->forward());
  return Ray(origin, origin - transform()->position());
}

Ray Camera::ViewportPointToRay(Vector3 position, MonoOrStereoscopicEye eye) const {
  return ScreenPointToRay(ViewportToScreenPoint(position), eye);
}

void Camera::Render() {
  detail::RenderWorld& world = detail::RenderWorld::Get();
  if (RenderTexture* target = targetTexture.get()) {
    detail::RenderCamera(*this, {target->data(), target->width(), target->height()});
  } else {
    // The last argument makes the cleared background opaque, as the screen holds no transparency;
    // a target texture keeps the alpha of backgroundColor.
    detail::RenderCamera(*this, {world.ScreenPixels(), world.screenWidth, world.screenHeight}, true);
  }
}

bool Camera::CaptureToPng(const std::string& path) {
  const int width = outputWidth(), height = outputHeight();
  std::vector<Color32> image(static_cast<std::size_t>(width) * height, Color32(0, 0, 0, 255));
  // Draws into its own image, so neither the target texture nor the screen buffer changes.
  detail::RenderCamera(*this, {image.data(), width, height}, !targetTexture);
  return detail::WritePicture(path, image, width, height);
}

}  // namespace engine
