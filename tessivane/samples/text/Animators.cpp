/*
 * Moves a camera, objects and material values over time. The camera rig first turns input into
 * pitch, yaw, distance and target, then places and aims the camera from these in the same
 * LateUpdate, so input acts without a frame's delay. The mover swings and circles around the pose
 * stored in Awake. The two material animators run endless coroutines, begun in Start, on the
 * material that Awake fetched.
 */
#include "tessivane/samples/text/Animators.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Time.h"
#include "engine/text/ShaderUtilities.h"
#include "tessivane/samples/text/AnimatorsTexts.h"
#include "tessivane/samples/text/ShiftKeys.h"

namespace tessivane::samples {

using namespace engine;

namespace {

// The engine's physics step, which the position smoothing time is counted in.
constexpr float kFixedStepSeconds = 0.02f;
// Layers 10, 11, 12 and 14: what a left click may focus.
constexpr int kFocusLayers = 0x5C00;
constexpr float kFocusReach = 300.0f;
constexpr float kTouchTurn = 0.1f;
constexpr float kPinchZoom = 0.25f;
constexpr float kWheelZoom = 5.0f;
constexpr float kShiftZoomFactor = 10.0f;

// Ignores jitter: inputs within 0.01 of zero count as no movement.
bool Moved(float v) { return v > 0.01f || v < -0.01f; }

// One step of 360 is enough for turns of less than a full circle: 350 + 20 gives 370, wrapped to
// 10.
float WrapYaw(float yaw) {
  if (yaw > 360) yaw -= 360;
  if (yaw < 0) yaw += 360;
  return yaw;
}

}  // namespace

void OrbitCameraRig::Awake() {
  Application::targetFrameRate = QualitySettings::vSyncCount > 0 ? 60 : -1;
  // NOTE: the touch-to-mouse switch of the phone players has no counterpart on this player.
  cameraTransform = transform();
  savedSmoothPosition = smoothPosition;
}

Transform* OrbitCameraRig::MakeSpareTarget() {
  spareTarget = GameObject::Create(std::string(kOrbitSpareTargetName))->transform();
  return spareTarget.get();
}

void OrbitCameraRig::Start() {
  if (!target) target = MakeSpareTarget();
}

void OrbitCameraRig::TurnBy(float dx, float dy, float factor) {
  // The default limit of 85 keeps the camera from standing straight above an upright target, where
  // the look direction and the up vector would line up.
  if (Moved(dy)) pitch = Mathf::Clamp(pitch - dy * factor, minPitch, maxPitch);
  if (Moved(dx)) yaw = WrapYaw(yaw + dx * factor);
}

void OrbitCameraRig::PanTarget() {
  if (!spareTarget) MakeSpareTarget();
  if (spareTarget != target) {
    // The pan needs a place to start from.
    if (!target) return;
    // Taking over position and rotation keeps the view from jumping, since framing 0 turns the
    // offset with the target.
    spareTarget->SetPositionAndRotation(target->position(), target->rotation());
    target = spareTarget;
    savedSmoothPosition = smoothPosition;
    // Panning follows the pointer directly; the saved setting comes back when a click focuses
    // another object.
    smoothPosition = false;
  }
  dragY = Input::GetAxis(kOrbitDragYAxis);
  dragX = Input::GetAxis(kOrbitDragXAxis);
  panOffset = cameraTransform->TransformDirection(Vector3(dragX, dragY, 0));
  spareTarget->SetPosition(spareTarget->position() - panOffset);
}

void OrbitCameraRig::ReadPlayerInput() {
  panOffset = Vector3(0, 0, 0);
  zoomInput = Input::GetAxis(kOrbitWheelAxis);
  const int touches = Input::touchCount();
  // Shift or a touch opens the orbit, focus and pan controls and makes the wheel ten times
  // stronger; plain wheel zoom needs neither.
  if (ShiftHeld() || touches > 0) {
    zoomInput *= kShiftZoomFactor;
    if (Input::GetKeyDown(KeyCode::I)) framing = 1;
    if (Input::GetKeyDown(KeyCode::F)) framing = 0;
    if (Input::GetKeyDown(KeyCode::S)) smoothPosition = !smoothPosition;
    if (Input::GetMouseButton(1)) {
      dragY = Input::GetAxis(kOrbitDragYAxis);
      dragX = Input::GetAxis(kOrbitDragXAxis);
      TurnBy(dragX, dragY, dragSpeed);
    }
    if (touches == 1) {
      const Touch touch = Input::GetTouch(0);
      if (touch.phase == TouchPhase::Moved) TurnBy(touch.deltaPosition.x, touch.deltaPosition.y, kTouchTurn);
    }
    if (Input::GetMouseButton(0)) {
      if (Camera* view = Camera::main()) {
        RaycastHit hit;
        if (Physics::Raycast(view->ScreenPointToRay(Input::mousePosition()), hit, kFocusReach, kFocusLayers)) {
          if (Transform* focused = hit.transform(); focused != nullptr && target != focused) {
            target = focused;
            smoothPosition = savedSmoothPosition;
          }
          // A hit brings the yaw back to 0 even when it lands on the current target.
          yaw = 0;
        }
      }
    }
    if (Input::GetMouseButton(2)) PanTarget();
  }
  if (touches == 2) {
    const Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
    const float before = ((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition)).magnitude();
    // Positive when the fingers close: going from 200 to 160 apart gives 40, and 40 * 0.25 moves
    // the camera 10 units away.
    const float pinch = before - (t0.position - t1.position).magnitude();
    if (Moved(pinch)) distance = Mathf::Clamp(distance + pinch * kPinchZoom, minDistance, maxDistance);
  }
  if (Moved(zoomInput)) distance = Mathf::Clamp(distance - zoomInput * kWheelZoom, minDistance, maxDistance);
}

void OrbitCameraRig::LateUpdate() {
  ReadPlayerInput();
  if (!target || !cameraTransform) return;
  // With pitch 30, yaw 0 and distance 30 the camera stands 15 above and about 26 behind the
  // target.
  const Vector3 offset = Quaternion::Euler(pitch, yaw, 0) * Vector3(0, 0, -distance);
  if (framing == 0)
    goalPosition = target->position() + target->TransformDirection(offset);
  else if (framing == 1)
    goalPosition = target->position() + offset;
  if (smoothPosition) {
    const Vector3 current = cameraTransform->position();
    // The default 0.02 * 25 gives a smoothing time of 0.5 s. The velocity field must persist
    // between frames, because SmoothDamp continues from it.
    const float smoothTime = kFixedStepSeconds * positionSmoothing;
    const float dt = Time::deltaTime();
    const Vector3 moved(Mathf::SmoothDamp(current.x, goalPosition.x, velocity.x, smoothTime, Mathf::Infinity, dt),
                        Mathf::SmoothDamp(current.y, goalPosition.y, velocity.y, smoothTime, Mathf::Infinity, dt),
                        Mathf::SmoothDamp(current.z, goalPosition.z, velocity.z, smoothTime, Mathf::Infinity, dt));
    cameraTransform->SetPosition(moved);
  } else {
    cameraTransform->SetPosition(goalPosition);
  }
  // Taken after the move, so the aim fits the camera's new position.
  const Quaternion look = Quaternion::LookRotation(target->position() - cameraTransform->position(), Vector3::up());
  if (!smoothAim)
    cameraTransform->SetRotation(look);
  else
    cameraTransform->SetRotation(
        Quaternion::Lerp(cameraTransform->rotation(), look, Time::deltaTime() * aimSmoothing));
}

void ObjectMover::Awake() {
  ownTransform = transform();
  startEuler = ownTransform->eulerAngles();
  startPosition = ownTransform->position();
}

void ObjectMover::Update() {
  if (!ownTransform) return;
  const float dt = Time::deltaTime();
  if (motion == 0) {
    ownTransform->Rotate(Vector3(0, dt * turnSpeed, 0), true);
  } else if (motion == 1) {
    // The sine takes radians while swingRange is in degrees: with the defaults the object swings
    // 15 degrees to each side, one cycle in 2π / 5, about 1.26 s.
    phase += dt * turnSpeed;
    ownTransform->SetRotation(Quaternion::Euler(startEuler.x,
                                                std::sin(phase) * static_cast<float>(swingRange) + startEuler.y,
                                                startEuler.z));
  } else if (motion == 2) {
    phase += dt * pathSpeed;
    // With the default extent (5, 0, 0) only x changes, from 5 below to 5 above the start.
    ownTransform->SetPosition(Vector3(std::cos(phase) * pathExtent.x + startPosition.x,
                                      std::sin(phase) * pathExtent.z + startPosition.y,
                                      std::sin(phase) * pathExtent.y * std::cos(phase) + startPosition.z));
  }
}

void MaterialMatrixRotator::Awake() {
  label = GetComponent<RichText>();
  if (label) material = label->fontSharedMaterial();
}

void MaterialMatrixRotator::Start() { StartCoroutine(Spin()); }

Task MaterialMatrixRotator::Spin() {
  while (true) {
    // Angles come from the total time, not from added steps, so no error builds up over frames: 90
    // degrees per second gives 180 at 2 s.
    const float t = Time::time();
    const Matrix4x4 matrix = Matrix4x4::TRS(Vector3(0, 0, 0),
                                            Quaternion::Euler(angularSpeeds.x * t, angularSpeeds.y * t,
                                                              angularSpeeds.z * t),
                                            Vector3(1, 1, 1));
    if (material) material->SetMatrix(Shader::PropertyToID(kMatrixPropertyName), matrix);
    co_await NextFrame();
  }
}

int MaterialFloatAnimator::AnimatedProperty() { return ShaderUtilities::ID_GlowPower(); }

void MaterialFloatAnimator::Awake() {
  targetRenderer = GetComponent<Renderer>();
  if (targetRenderer) material = targetRenderer->material();
}

void MaterialFloatAnimator::Start() { StartCoroutine(Animate()); }

Task MaterialFloatAnimator::Animate() {
  // A random start keeps several animators from pulsing in step.
  phase = Random::Range(0.0f, 1.0f);
  while (true) {
    if (material) material->SetFloat(AnimatedProperty(), curve.Evaluate(phase));
    // Averages 0.25 per second, so one unit of the curve takes about 4 s. The phase is not
    // wrapped; past the last key the curve's wrap mode decides the value.
    phase += Time::deltaTime() * Random::Range(0.2f, 0.3f);
    co_await WaitForEndOfFrame();
  }
}

}  // namespace tessivane::samples
