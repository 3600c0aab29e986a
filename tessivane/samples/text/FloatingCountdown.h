#pragma once
// FloatingCountdown: a label of its own floating above its object that counts down from a random
// start over two seconds, rising and fading out over the last three counts, turned to the camera;
// after a short random pause it goes back to where it started and counts again. The label is a world
// rich-text label (kind 0) or a legacy text mesh (kind 1); any other kind builds nothing.

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/RichText.h"
#include "engine/text/TextMesh.h"

namespace tessivane::samples {

class FloatingCountdown : public engine::MonoBehaviour {
 public:
  // Set by whoever adds the component, before its start message.
  int labelKind = 0;
  bool scaleIsStatic = false;

  // Made on waking; not a child of this object, and never destroyed by this component.
  engine::Ref<engine::GameObject> floatingObject;
  engine::Ref<engine::WorldRichText> floatingLabel;
  engine::Ref<engine::TextMesh> floatingMesh;
  engine::Ref<engine::Transform> ownTransform;
  engine::Ref<engine::Transform> floatingTransform;
  engine::Ref<engine::Transform> cameraTransform;
  engine::Vector3 lastCameraPosition{0, 0, 0};
  engine::Quaternion lastCameraRotation = engine::Quaternion::identity();

  // Shared by every countdown: the pauses between two runs, 0.05 s to 1.00 s.
  static const std::array<engine::WaitForSeconds, 20>& RespawnWaits();

  void Awake() override;
  void Start() override;

  engine::Task CountLabelRoutine();
  engine::Task CountMeshRoutine();

 private:
  engine::Task CountRoutine(bool mesh);
  void FollowCamera();
};

}  // namespace tessivane::samples
