/*
 * Runs one endless coroutine that rewrites vertex colours in the label's mesh. Awake looks up the
 * label, Start launches the loop, and each pass colours at most one character before it waits for
 * stepDelay. The character index and the last colour live in the coroutine, while the gradient
 * position is kept in the elapsed field.
 */
#include "tessivane/screens/panels/GradientTextEffect.h"

#include <cmath>
#include <cstddef>

#include "engine/math/Color.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/text/TextInfo.h"

namespace tessivane::panels {

using namespace engine;

namespace {

// How long an empty label is left before it is looked at again.
constexpr float kGradientEmptyRetrySeconds = 0.25f;
constexpr std::string_view kGradientNoLabelError = "GradientTextEffect: no rich-text label on the object.";

}  // namespace

void GradientTextEffect::Awake() { label = GetComponent<RichText>(); }

void GradientTextEffect::Start() { StartCoroutine(AnimateColours()); }

Task GradientTextEffect::AnimateColours() {
  if (!label) {
    Debug::LogError(kGradientNoLabelError, this);
    co_return;
  }
  // Builds the mesh first, so that the first pass finds character and vertex data.
  label->ForceMeshUpdate();
  TextInfo& info = label->textInfo();
  int c = 0;
  Color32 previous = gradient.Evaluate(0.0f);
  for (;;) {
    if (!label) co_return;
    const int n = info.characterCount;
    // Leaving here also keeps the modulo below from dividing by zero, and the wait keeps the loop
    // from spinning without yielding.
    if (n == 0) {
      co_await WaitForSeconds(kGradientEmptyRetrySeconds);
      continue;
    }
    if (c >= n) c = 0;
    const CharacterInfo& character = info.characterInfo[static_cast<std::size_t>(c)];
    if (character.isVisible && character.vertexIndex >= 0 &&
        character.materialReferenceIndex < static_cast<int>(info.meshInfo.size())) {
      // fmod wraps the position: an elapsed of 2.3 reads the gradient at 0.3.
      const Color32 colour = gradient.Evaluate(std::fmod(elapsed, 1.0f));
      elapsed += Time::deltaTime();
      auto& colours = info.meshInfo[static_cast<std::size_t>(character.materialReferenceIndex)].colors32;
      const auto first = static_cast<std::size_t>(character.vertexIndex);
      if (first + 4 <= colours.size()) {
        colours[first] = previous;
        colours[first + 1] = previous;
        colours[first + 2] = colour;
        colours[first + 3] = colour;
        label->UpdateVertexData(VertexDataUpdateFlags::Colors32);
      }
      // The next coloured character starts with this colour, so neighbouring edges match.
      previous = colour;
    }
    c = (c + 1) % n;
    co_await WaitForSeconds(stepDelay);
  }
}

}  // namespace tessivane::panels
