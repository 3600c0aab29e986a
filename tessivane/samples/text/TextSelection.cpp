#include "tessivane/samples/text/TextSelection.h"

#include <string_view>
#include <typeinfo>

#include "engine/input/Input.h"
#include "engine/platform/Debug.h"
#include "engine/text/TextInfo.h"

namespace tessivane::samples {

using namespace engine;

namespace {

constexpr std::string_view kSelectedCharacterHeading = "Character [";
constexpr std::string_view kSelectedSpriteHeading = "Sprite [";
constexpr std::string_view kSelectedWordHeading = "Word [";
constexpr std::string_view kSelectedLineHeading = "Line [";
constexpr std::string_view kSelectedLinkHeading = "Link index: ";
constexpr std::string_view kSelectedIndexSeparator = "] at index: ";
constexpr std::string_view kSelectedFirstIndexSeparator = "] with first character index: ";
constexpr std::string_view kSelectedLengthSeparator = " and length: ";
constexpr std::string_view kSelectedEnding = " has been selected.";
constexpr std::string_view kSelectedIdSeparator = " with id: [";
constexpr std::string_view kSelectedTextSeparator = "] and text: \"";
constexpr std::string_view kSelectedLinkEnding = "\" has been selected.";

}  // namespace

void TextSelectionEvents::Awake() {
  label = GetComponent<RichText>();
  if (!label) return;
  // An exact type test: only the canvas label takes its camera from a canvas.
  const RichText& found = *label;
  if (typeid(found) != typeid(CanvasRichText)) {
    eventCamera = Camera::main();
    return;
  }
  parentCanvas = GetComponentInParent<Canvas>();
  if (parentCanvas && parentCanvas->renderMode() != RenderMode::ScreenSpaceOverlay)
    eventCamera = parentCanvas->worldCamera;
}

void TextSelectionEvents::Update() {
  if (!label) return;
  const Vector3 pointer = Input::mousePosition();
  const Camera* camera = eventCamera.get();
  if (!IsIntersectingRectTransform(*label, pointer, camera)) {
    lastCharacterIndex = lastWordIndex = lastLineIndex = lastLinkIndex = -1;
    return;
  }
  const TextInfo& info = label->textInfo();

  const int character = FindIntersectingCharacter(*label, pointer, camera, true);
  if (character != -1 && character != lastCharacterIndex &&
      character < static_cast<int>(info.characterInfo.size())) {
    lastCharacterIndex = character;
    const CharacterInfo& c = info.characterInfo[static_cast<std::size_t>(character)];
    const auto code = static_cast<char16_t>(c.character);
    if (c.elementType == TextElementType::Character)
      RaiseCharacterSelected(code, character);
    else if (c.elementType == TextElementType::Sprite)
      RaiseSpriteSelected(code, character);
  }

  const int word = FindIntersectingWord(*label, pointer, camera);
  if (word != -1 && word != lastWordIndex && word < static_cast<int>(info.wordInfo.size())) {
    lastWordIndex = word;
    const WordInfo& w = info.wordInfo[static_cast<std::size_t>(word)];
    RaiseWordSelected(info.GetCharacters(w.firstCharacterIndex, w.lastCharacterIndex - w.firstCharacterIndex + 1),
                      w.firstCharacterIndex, w.characterCount);
  }

  const int line = FindIntersectingLine(*label, pointer, camera);
  if (line != -1 && line != lastLineIndex && line < static_cast<int>(info.lineInfo.size())) {
    lastLineIndex = line;
    const LineInfo& l = info.lineInfo[static_cast<std::size_t>(line)];
    RaiseLineSelected(info.GetCharacters(l.firstCharacterIndex, l.characterCount), l.firstCharacterIndex,
                      l.characterCount);
  }

  const int link = FindIntersectingLink(*label, pointer, camera);
  if (link != -1 && link != lastLinkIndex && link < static_cast<int>(info.linkInfo.size())) {
    lastLinkIndex = link;
    const LinkInfo& l = info.linkInfo[static_cast<std::size_t>(link)];
    RaiseLinkSelected(l.id, info.GetCharacters(l.firstCharacterIndex, l.characterCount), link);
  }
}

void TextSelectionEvents::RaiseCharacterSelected(char16_t character, int index) {
  characterSelected.Invoke(character, index);
}
void TextSelectionEvents::RaiseSpriteSelected(char16_t character, int index) {
  spriteSelected.Invoke(character, index);
}
void TextSelectionEvents::RaiseWordSelected(const std::string& word, int firstIndex, int length) {
  wordSelected.Invoke(word, firstIndex, length);
}
void TextSelectionEvents::RaiseLineSelected(const std::string& line, int firstIndex, int length) {
  lineSelected.Invoke(line, firstIndex, length);
}
void TextSelectionEvents::RaiseLinkSelected(const std::string& id, const std::string& text, int index) {
  linkSelected.Invoke(id, text, index);
}

void TextSelectionLogger::OnEnable() {
  if (!source) return;
  source->characterSelected.AddListener(this, &TextSelectionLogger::LogCharacter);
  source->spriteSelected.AddListener(this, &TextSelectionLogger::LogSprite);
  source->wordSelected.AddListener(this, &TextSelectionLogger::LogWord);
  source->lineSelected.AddListener(this, &TextSelectionLogger::LogLine);
  source->linkSelected.AddListener(this, &TextSelectionLogger::LogLink);
}

void TextSelectionLogger::OnDisable() {
  if (!source) return;
  source->characterSelected.RemoveListener(this, &TextSelectionLogger::LogCharacter);
  source->spriteSelected.RemoveListener(this, &TextSelectionLogger::LogSprite);
  source->wordSelected.RemoveListener(this, &TextSelectionLogger::LogWord);
  source->lineSelected.RemoveListener(this, &TextSelectionLogger::LogLine);
  source->linkSelected.RemoveListener(this, &TextSelectionLogger::LogLink);
}

namespace {

std::string Utf8(char16_t code) {
  std::string out;
  AppendUtf8(out, code);
  return out;
}

}  // namespace

void TextSelectionLogger::LogCharacter(char16_t character, int index) {
  Debug::Log(std::string(kSelectedCharacterHeading) + Utf8(character) + std::string(kSelectedIndexSeparator) +
                 std::to_string(index) + std::string(kSelectedEnding),
             this);
}

void TextSelectionLogger::LogSprite(char16_t character, int index) {
  Debug::Log(std::string(kSelectedSpriteHeading) + Utf8(character) + std::string(kSelectedIndexSeparator) +
                 std::to_string(index) + std::string(kSelectedEnding),
             this);
}

void TextSelectionLogger::LogWord(std::string word, int firstIndex, int length) {
  Debug::Log(std::string(kSelectedWordHeading) + word + std::string(kSelectedFirstIndexSeparator) +
                 std::to_string(firstIndex) + std::string(kSelectedLengthSeparator) + std::to_string(length) +
                 std::string(kSelectedEnding),
             this);
}

void TextSelectionLogger::LogLine(std::string line, int firstIndex, int length) {
  Debug::Log(std::string(kSelectedLineHeading) + line + std::string(kSelectedFirstIndexSeparator) +
                 std::to_string(firstIndex) + std::string(kSelectedLengthSeparator) + std::to_string(length) +
                 std::string(kSelectedEnding),
             this);
}

void TextSelectionLogger::LogLink(std::string id, std::string text, int index) {
  Debug::Log(std::string(kSelectedLinkHeading) + std::to_string(index) + std::string(kSelectedIdSeparator) + id +
                 std::string(kSelectedTextSeparator) + text + std::string(kSelectedLinkEnding),
             this);
}

}  // namespace tessivane::samples
