#pragma once
// Labels for text tests, without font faces so they lay out by the fixed metrics (font pictures use
// the shipped font). At font size 10 a character is 5 wide and a line 10 high; the default
// rectangle is 200 x 50 with its local origin at the top-left corner, so line 0 spans y -10..0.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextLabel.h"
#include "tests/support/MathPrinters.h"

namespace testing_support {

inline std::unique_ptr<engine::TextLabel> MakeLabel(std::string_view text, float fontSize = 10,
                                                    engine::Vector2 size = {200, 50},
                                                    engine::Vector2 pivot = {0, 1}) {
  auto label = std::make_unique<engine::TextLabel>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetRect(size, pivot);
  label->ForceMeshUpdate();
  return label;
}

inline std::string AllCharacters(const engine::TextInfo& info) {
  return info.GetCharacters(0, info.characterCount);
}

inline std::vector<std::string> LineTexts(const engine::TextInfo& info) {
  std::vector<std::string> lines;
  for (int i = 0; i < info.lineCount; ++i) {
    const engine::LineInfo& line = info.lineInfo[static_cast<std::size_t>(i)];
    lines.push_back(info.GetCharacters(line.firstCharacterIndex, line.characterCount));
  }
  return lines;
}

}  // namespace testing_support
