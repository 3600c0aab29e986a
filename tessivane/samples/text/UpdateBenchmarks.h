#pragma once
// Samples that rewrite a text every frame: the two benchmarks count through a million frames on a
// label (switching its material every thousand) or on an older text component; ElapsedTimeLabel and
// FrameNumberLabel show a running time and frame number.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/FontAsset.h"
#include "engine/text/RichText.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Text.h"

namespace tessivane::samples {

class TextUpdateBenchmark : public engine::MonoBehaviour {
 public:
  // 0: a world label, 1: a legacy text mesh, anything else: no text.
  int labelKind = 0;
  engine::Ref<engine::FontAsset> fontAsset;
  engine::Ref<engine::Font> legacyFont;
  engine::Ref<engine::WorldRichText> label;
  engine::Ref<engine::TextMesh> textMesh;
  engine::Ref<engine::Material> firstMaterial;
  engine::Ref<engine::Material> secondMaterial;

  void Start() override;
  engine::Task Run();
};

class UiTextUpdateBenchmark : public engine::MonoBehaviour {
 public:
  // 0: a canvas label, 1: the plain interface text, anything else: no text.
  int labelKind = 0;
  engine::Ref<engine::FontAsset> fontAsset;
  // Kept for scenes that set it: the plain text draws with the engine's one face.
  engine::Ref<engine::Font> legacyFont;
  engine::Ref<engine::CanvasRichText> label;
  engine::Ref<engine::Text> plainText;
  engine::Ref<engine::Material> firstMaterial;
  engine::Ref<engine::Material> secondMaterial;

  void Start() override;
  engine::Task Run();
};

class ElapsedTimeLabel : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::WorldRichText> label;
  float elapsed = 0.0f;

  void Start() override;
  void Update() override;
};

class FrameNumberLabel : public engine::MonoBehaviour {
 public:
  // Non-zero: a canvas label, 0: a world label.
  int useCanvasLabel = 0;
  bool paused = false;
  engine::Ref<engine::RichText> label;
  int frameNumber = 0;

  void Start() override;
  void Update() override;
};

}  // namespace tessivane::samples
