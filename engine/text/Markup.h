#pragma once
// The rich-text markup of labels, turned into a flat list of elements with their resolved styles.
//
// Tags (names case-insensitive, values quoted or not):
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=name> </color>   names: black blue green orange purple red
//                                                             white yellow
//   <link=id> <link="id"> </link>                             a new <link> ends the open one
//   <sprite=N> <sprite name="x">                              N indexes the label's sprite asset; a name
//                                                             is looked up in it and its fallbacks
//   <b> </b> <i> </i>
//   <size=N> </size>                                          absolute, 0 < N <= 10000
//   <lt>                                                      a literal '<' (see EscapeRichText)
// A tag that is unknown or malformed, refers to a missing sprite, or has no '>' within 256 bytes is
// shown as text. A closing tag with nothing open is dropped. Invalid UTF-8 bytes become U+FFFD.

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextMath.h"
#include "engine/text/TextTypes.h"

namespace engine {

struct TextElement {
  char32_t code = 0;
  TextElementType type = TextElementType::Character;
  int sourceIndex = 0;
  int style = FontStyleNormal;
  // Size from a <size> tag; 0 means the label's font size.
  float size = 0;
  bool hasColor = false;
  Color32 color;
  int linkIndex = -1;
  const SpriteAsset* spriteAsset = nullptr;
  int spriteIndex = -1;
};

struct ParsedLink {
  std::string id;
  int firstElement = 0;
  int elementCount = 0;
};

struct ParsedText {
  std::vector<TextElement> elements;
  std::vector<ParsedLink> links;
  void Clear() {
    elements.clear();
    links.clear();
  }
};

// Parses `text` into `out` (cleared first; its storage is reused).
void ParseRichText(std::string_view text, const SpriteAsset* spriteAsset, ParsedText& out);

// `text` as a label shows it, character for character, with no tag taking effect: for text that
// others wrote (a chat message, a player's name), which must not restyle or hide what is around it.
std::string EscapeRichText(std::string_view text);

}  // namespace engine
