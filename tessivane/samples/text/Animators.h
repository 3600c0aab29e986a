#pragma once
// Samples that move things around the text samples: an orbit camera driven by the pointer and touches
// (zoom, orbit, pan, click to focus), an object that turns, swings or circles, and two animators of
// material properties (a spinning matrix of a label's material, a float of a renderer's own material
// driven by a curve).

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/RichText.h"

namespace tessivane::samples {

class OrbitCameraRig : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> cameraTransform;
  engine::Ref<engine::Transform> spareTarget;
  engine::Ref<engine::Transform> target;
  float distance = 30.0f;
  float maxDistance = 100.0f;
  float minDistance = 2.0f;
  float pitch = 30.0f;
  float maxPitch = 85.0f;
  float minPitch = 0.0f;
  // Kept within 0..360.
  float yaw = 0.0f;
  // 0: the offset turns with the target, 1: it is taken in the world.
  int framing = 0;
  bool smoothPosition = true;
  bool smoothAim = false;
  bool savedSmoothPosition = true;
  float positionSmoothing = 25.0f;
  float aimSmoothing = 5.0f;
  float dragSpeed = 2.0f;
  engine::Vector3 velocity{0, 0, 0};
  engine::Vector3 goalPosition{0, 0, 0};
  float dragX = 0.0f;
  float dragY = 0.0f;
  engine::Vector3 panOffset{0, 0, 0};
  float zoomInput = 0.0f;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void ReadPlayerInput();

 private:
  void TurnBy(float dx, float dy, float factor);
  void PanTarget();
  engine::Transform* MakeSpareTarget();
};

class ObjectMover : public engine::MonoBehaviour {
 public:
  // 0: turn, 1: swing, 2: circle along a path; anything else: stay.
  int motion = 0;
  engine::Vector3 pathExtent{5, 0, 0};
  float pathSpeed = 1.0f;
  // Degrees per second when turning, the phase rate when swinging.
  float turnSpeed = 5.0f;
  int swingRange = 15;
  engine::Ref<engine::Transform> ownTransform;
  float phase = 0.0f;
  engine::Vector3 startEuler{0, 0, 0};
  engine::Vector3 startPosition{0, 0, 0};

  void Awake() override;
  void Update() override;
};

class MaterialMatrixRotator : public engine::MonoBehaviour {
 public:
  // Degrees per second about x, y and z.
  engine::Vector3 angularSpeeds{0, 0, 0};
  engine::Ref<engine::RichText> label;
  // The label's shared material: every label that shares it turns with it.
  engine::Ref<engine::Material> material;

  void Awake() override;
  void Start() override;
  engine::Task Spin();
};

class MaterialFloatAnimator : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Renderer> targetRenderer;
  // The renderer's own instance: the shared material is left alone.
  engine::Ref<engine::Material> material;
  engine::AnimationCurve curve;
  float phase = 0.0f;

  void Awake() override;
  void Start() override;
  engine::Task Animate();
  // The float property of the text shader it drives.
  static int AnimatedProperty();
};

}  // namespace tessivane::samples
