#pragma once
// TextSelectionEvents and TextSelectionLogger: the watcher raises an event whenever the pointer comes
// onto a new character, sprite, word, line or link of the label on its object; the logger writes a
// line to the debug log for each event of the watcher it is given, while it is enabled.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/text/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIEvent.h"

namespace tessivane::samples {

// Character code (16 bits), character index.
class CharacterSelectedEvent : public engine::UIEvent<char16_t, int> {};
// Character code of the sprite element (16 bits), character index.
class SpriteSelectedEvent : public engine::UIEvent<char16_t, int> {};
// Word text, index of its first character, its character count.
class WordSelectedEvent : public engine::UIEvent<std::string, int, int> {};
// Line text, index of its first character, its character count.
class LineSelectedEvent : public engine::UIEvent<std::string, int, int> {};
// Link identifier, link text, link index.
class LinkSelectedEvent : public engine::UIEvent<std::string, std::string, int> {};

class TextSelectionEvents : public engine::MonoBehaviour {
 public:
  CharacterSelectedEvent characterSelected;
  SpriteSelectedEvent spriteSelected;
  WordSelectedEvent wordSelected;
  LineSelectedEvent lineSelected;
  LinkSelectedEvent linkSelected;
  engine::Ref<engine::RichText> label;
  engine::Ref<engine::Camera> eventCamera;
  engine::Ref<engine::Canvas> parentCanvas;
  // The elements last reported; -1 after the pointer left the label.
  int lastLinkIndex = -1;
  int lastCharacterIndex = -1;
  int lastWordIndex = -1;
  int lastLineIndex = -1;

  void Awake() override;
  void Update() override;

  void RaiseCharacterSelected(char16_t character, int index);
  void RaiseSpriteSelected(char16_t character, int index);
  void RaiseWordSelected(const std::string& word, int firstIndex, int length);
  void RaiseLineSelected(const std::string& line, int firstIndex, int length);
  void RaiseLinkSelected(const std::string& id, const std::string& text, int index);
};

class TextSelectionLogger : public engine::MonoBehaviour {
 public:
  engine::Ref<TextSelectionEvents> source;

  void OnEnable() override;
  void OnDisable() override;

  void LogCharacter(char16_t character, int index);
  void LogSprite(char16_t character, int index);
  void LogWord(std::string word, int firstIndex, int length);
  void LogLine(std::string line, int firstIndex, int length);
  void LogLink(std::string id, std::string text, int index);
};

}  // namespace tessivane::samples
