#include "tessivane/samples/text/TextReveal.h"

#include "engine/platform/Debug.h"
#include "tessivane/samples/text/Constants.h"

namespace tessivane::samples {

using namespace engine;

namespace {

constexpr float kTypewriterStepSeconds = 0.05f;
constexpr float kRevealHoldSeconds = 1.0f;
constexpr float kWordRevealStepSeconds = 0.1f;

}  // namespace

void TypewriterReveal::Awake() {
  label = GetComponent<RichText>();
  if (!label) return;
  label->SetText(firstText);
  label->SetEnableWordWrapping(true);
  label->SetAlignment(Combine(HorizontalAlignment::Center, VerticalAlignment::Top));
}

void TypewriterReveal::Start() { StartCoroutine(RevealRoutine()); }

Task TypewriterReveal::RevealRoutine() {
  if (!label) {
    Debug::LogError(kNoLabelText, this);
    co_return;
  }
  label->ForceMeshUpdate();
  // Taken once: the second text shows cut to the first one's length.
  const int total = label->textInfo().characterCount;
  for (int counter = 0; label; ++counter) {
    const int visible = counter % (total + 1);
    label->SetMaxVisibleCharacters(visible);
    if (visible >= total) {
      co_await WaitForSeconds(kRevealHoldSeconds);
      if (!label) break;
      label->SetText(secondText);
      co_await WaitForSeconds(kRevealHoldSeconds);
      if (!label) break;
      label->SetText(firstText);
      co_await WaitForSeconds(kRevealHoldSeconds);
    }
    co_await WaitForSeconds(kTypewriterStepSeconds);
  }
}

void ConsoleReveal::Awake() { label = GetComponent<RichText>(); }

void ConsoleReveal::OnEnable() { RichText::TextChangedEvent().Add(this, &ConsoleReveal::OnTextChanged); }

void ConsoleReveal::OnDisable() { RichText::TextChangedEvent().Remove(this, &ConsoleReveal::OnTextChanged); }

void ConsoleReveal::Start() { StartCoroutine(RevealByCharacter(label)); }

void ConsoleReveal::OnTextChanged(Object*) { textDirty = true; }

Task ConsoleReveal::RevealByCharacter(Ref<RichText> target) {
  if (!target) {
    Debug::LogError(kNoLabelText, this);
    co_return;
  }
  target->ForceMeshUpdate();
  int total = target->textInfo().characterCount;
  int visible = 0;
  while (target) {
    if (textDirty) {
      total = target->textInfo().characterCount;
      textDirty = false;
    }
    if (visible > total) {
      co_await WaitForSeconds(kRevealHoldSeconds);
      if (!target) break;
      visible = 0;
    }
    target->SetMaxVisibleCharacters(visible);
    ++visible;
    co_await NextFrame();
  }
}

Task ConsoleReveal::RevealByWord(Ref<RichText> target) {
  if (!target) {
    Debug::LogError(kNoLabelText, this);
    co_return;
  }
  target->ForceMeshUpdate();
  const TextInfo& info = target->textInfo();
  const int words = std::min(info.wordCount, static_cast<int>(info.wordInfo.size()));
  const int total = info.characterCount;
  // Word ends as they were when the reveal began, like the counts.
  std::vector<int> wordEnds;
  for (int w = 0; w < words; ++w)
    wordEnds.push_back(info.wordInfo[static_cast<std::size_t>(w)].lastCharacterIndex + 1);
  for (int counter = 0; target; ++counter) {
    const int w = counter % (words + 1);
    const int visible = w == 0 ? 0 : (w < words ? wordEnds[static_cast<std::size_t>(w - 1)] : total);
    target->SetMaxVisibleCharacters(visible);
    if (visible >= total) co_await WaitForSeconds(kRevealHoldSeconds);
    co_await WaitForSeconds(kWordRevealStepSeconds);
  }
}

}  // namespace tessivane::samples
