#pragma once
// VertexEffect: the frame of the effects that rewrite a rich-text label's mesh on a timer. The routine
// forces the label's layout once, sets the effect up, and then every step refreshes when the label
// was rebuilt since the last step, reshapes the characters and hands each mesh record's geometry to
// the label. An empty label is looked at again in longer steps and nothing is pushed.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/RichText.h"
#include "engine/text/TextInfo.h"

namespace tessivane::samples {

class VertexEffect : public engine::MonoBehaviour {
 public:
  // The label on the same object, found on waking.
  engine::Ref<engine::RichText> label;
  // Set when the label rebuilt; the next step refreshes and clears it.
  bool textDirty = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Handler of the global text-changed event: marks a rebuild of this effect's own label.
  void OnTextChanged(engine::Object* changed);
  engine::Task Animate();

 protected:
  virtual void SetUp(engine::TextInfo& info) = 0;
  virtual void Refresh(engine::TextInfo& info) = 0;
  virtual void Work(engine::TextInfo& info) = 0;
  // Hands mesh record `index` to the label.
  virtual void PushRecord(engine::TextInfo& info, int index) = 0;

  // Makes `positions` the drawn positions of mesh record `index`.
  void PushPositions(engine::TextInfo& info, int index, const std::vector<engine::Vector3>& positions);
};

// Whether a character's quad at `vertexIndex` lies within arrays of `size` vertices: a label rebuilt
// while its effect was not listening leaves the effect's arrays shorter than the new text.
inline bool QuadFits(std::size_t size, int vertexIndex) {
  return vertexIndex >= 0 && static_cast<std::size_t>(vertexIndex) + 4 <= size;
}

// The characters of the text info that exist in its character array too.
inline int CharacterCount(const engine::TextInfo& info) {
  return std::min(info.characterCount, static_cast<int>(info.characterInfo.size()));
}

}  // namespace tessivane::samples
