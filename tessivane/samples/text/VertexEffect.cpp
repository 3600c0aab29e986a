/*
 * Runs a label effect as one coroutine that Start launches and that ends once the label is gone.
 * The text-changed handler only raises textDirty and the coroutine lowers it, so several rebuilds
 * between two steps cost a single Refresh. Derived classes fill in the SetUp, Refresh, Work and
 * PushRecord hooks.
 */
#include "tessivane/samples/text/VertexEffect.h"

#include "engine/platform/Debug.h"
#include "tessivane/samples/text/Constants.h"

namespace tessivane::samples {

using namespace engine;

namespace {

// Seconds between two steps of an effect.
constexpr float kVertexEffectStepSeconds = 0.1f;

}  // namespace

void VertexEffect::Awake() { label = GetComponent<RichText>(); }

void VertexEffect::OnEnable() { RichText::TextChangedEvent().Add(this, &VertexEffect::OnTextChanged); }

void VertexEffect::OnDisable() { RichText::TextChangedEvent().Remove(this, &VertexEffect::OnTextChanged); }

void VertexEffect::Start() { StartCoroutine(Animate()); }

void VertexEffect::OnTextChanged(Object* changed) {
  // A missing label stands for a missing or destroyed object, as engine handles compare.
  const bool same = label ? changed == static_cast<Object*>(label.get()) : !IsAlive(changed);
  if (same) textDirty = true;
}

Task VertexEffect::Animate() {
  if (!label) {
    Debug::LogError(kNoLabelText, this);
    co_return;
  }
  label->ForceMeshUpdate();
  SetUp(label->textInfo());
  // Raised by hand so that the first pass runs Refresh even when no text-changed event has
  // arrived.
  textDirty = true;
  while (label) {
    TextInfo& info = label->textInfo();
    if (textDirty) {
      Refresh(info);
      textDirty = false;
    }
    if (info.characterCount == 0) {
      co_await WaitForSeconds(kVertexEffectIdleSeconds);
      continue;
    }
    Work(info);
    for (int i = 0; i < static_cast<int>(info.meshInfo.size()); ++i) PushRecord(info, i);
    co_await WaitForSeconds(kVertexEffectStepSeconds);
  }
}

// Replaces the mesh's whole vertex array, so positions must cover the full mesh and not just the
// changed characters. The index is not range-checked and must name an existing record.
void VertexEffect::PushPositions(TextInfo& info, int index, const std::vector<Vector3>& positions) {
  Mesh& mesh = *info.meshInfo[static_cast<std::size_t>(index)].mesh;
  mesh.vertices = positions;
  label->UpdateGeometry(mesh, index);
}

}  // namespace tessivane::samples
