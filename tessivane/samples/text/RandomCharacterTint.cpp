#include "tessivane/samples/text/RandomCharacterTint.h"

#include "engine/math/Random.h"
#include "engine/platform/Debug.h"
#include "tessivane/samples/text/Constants.h"
#include "tessivane/samples/text/VertexEffect.h"

namespace tessivane::samples {

using namespace engine;

namespace {

constexpr float kTintStepSeconds = 0.05f;

}  // namespace

void RandomCharacterTint::Awake() { label = GetComponent<RichText>(); }

void RandomCharacterTint::Start() { StartCoroutine(Animate()); }

Task RandomCharacterTint::Animate() {
  if (!label) {
    Debug::LogError(kNoLabelText, this);
    co_return;
  }
  label->ForceMeshUpdate();
  current = 0;
  while (label) {
    TextInfo& info = label->textInfo();
    const int count = info.characterCount;
    if (count == 0) {
      co_await WaitForSeconds(kVertexEffectIdleSeconds);
      continue;
    }
    // NOTE: after the text shrank, an index past the new end spends its step doing nothing.
    if (current < CharacterCount(info)) TintCurrent(info);
    current = (current + 1) % count;
    co_await WaitForSeconds(kTintStepSeconds);
  }
}

void RandomCharacterTint::TintCurrent(TextInfo& info) {
  const CharacterInfo& character = info.characterInfo[static_cast<std::size_t>(current)];
  if (!character.isVisible) return;
  const int m = character.materialReferenceIndex, v = character.vertexIndex;
  if (m < 0 || m >= static_cast<int>(info.meshInfo.size())) return;
  std::vector<Color32>& colours = info.meshInfo[static_cast<std::size_t>(m)].colors32;
  if (!QuadFits(colours.size(), v)) return;
  const auto red = static_cast<uint8_t>(Random::Range(kRandomColourLowestChannel, 255));
  const auto green = static_cast<uint8_t>(Random::Range(kRandomColourLowestChannel, 255));
  const auto blue = static_cast<uint8_t>(Random::Range(kRandomColourLowestChannel, 255));
  for (int k = 0; k < 4; ++k) colours[static_cast<std::size_t>(v + k)] = Color32(red, green, blue, 255);
  label->UpdateVertexData(VertexDataUpdateFlags::Colors32);
}

}  // namespace tessivane::samples
