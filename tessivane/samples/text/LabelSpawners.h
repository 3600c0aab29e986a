#pragma once
// Samples that fill a scene with labels when they start: two spawners scatter counting labels over a
// 190 x 190 area, FontAssetStack stacks many labels on one spot on a font asset made at run time, and
// FontSizeLadder lays a column of labels of growing size down the left edge of an orthographic view,
// each line below the one before by that line's height.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/text/FontAsset.h"
#include "tessivane/samples/text/FloatingCountdown.h"

namespace tessivane::samples {

class FloatingLabelSpawner : public engine::MonoBehaviour {
 public:
  // 0: world labels, 1: text meshes, 2: canvas labels on canvases of their own; else nothing.
  int labelKind = 0;
  int spawnCount = 12;
  bool scaleIsStatic = false;
  engine::Ref<FloatingCountdown> lastSpawned;

  void Start() override;
};

class SimpleLabelSpawner : public engine::MonoBehaviour {
 public:
  // 0: world labels, anything else: text meshes.
  int labelKind = 0;
  int spawnCount = 12;
  engine::Ref<engine::Font> legacyFont;
  engine::Ref<FloatingCountdown> lastSpawned;

  void Start() override;
};

class FontAssetStack : public engine::MonoBehaviour {
 public:
  int labelCount = 100;
  // 0..3: labels on a font asset made at start (with other shaders or render modes), 4: text meshes.
  int stackMode = 0;
  engine::Ref<engine::Font> sourceFont;

  void Start() override;
};

class FontSizeLadder : public engine::MonoBehaviour {
 public:
  // 0: build the ladder; anything else: nothing.
  int ladderKind = 0;
  int minimumSize = 12;
  int maximumSize = 64;
  int sizeStep = 4;
  engine::Ref<engine::Transform> ownTransform;

  void Start() override;
};

}  // namespace tessivane::samples
