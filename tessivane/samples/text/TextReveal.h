#pragma once
// TypewriterReveal and ConsoleReveal: uncover a rich-text label a character at a time.
// TypewriterReveal steps through its first text and, once it is whole, shows its second text for a
// moment before starting over; ConsoleReveal shows one more character every frame and follows changes
// of the character count. ConsoleReveal also offers a word-by-word reveal it does not start itself.

#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/RichText.h"

namespace tessivane::samples {

// The typewriter's default first and second texts.
inline constexpr std::string_view kTypewriterFirstText =
    "Every character of this line appears in turn, like keys struck on a typewriter.";
inline constexpr std::string_view kTypewriterSecondText =
    "Then a second text takes the line for a moment, cut to the length of the first.";

class TypewriterReveal : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RichText> label;
  std::string firstText{kTypewriterFirstText};
  std::string secondText{kTypewriterSecondText};

  void Awake() override;
  void Start() override;
  engine::Task RevealRoutine();
};

class ConsoleReveal : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RichText> label;
  // Set by any label's rebuild; the reveal then reads the character count again.
  bool textDirty = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void OnTextChanged(engine::Object* changed);
  engine::Task RevealByCharacter(engine::Ref<engine::RichText> target);
  engine::Task RevealByWord(engine::Ref<engine::RichText> target);
};

}  // namespace tessivane::samples
