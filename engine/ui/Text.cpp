/*
 * Stores a label's string and font size, marks the layout dirty when either changes, and computes
 * the size the label would like from its explicit line breaks alone, without wrapping.
 * SetLabelText lets callers set a label without knowing which of the two label classes it is.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/input/Utf8.h"
#include "engine/text/FontFace.h"
#include "engine/text/RichText.h"

namespace engine {

Text::Text() { SetColor(Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f)); }

void Text::SetText(std::string value) {
  // Writing the same text again costs no layout pass.
  if (text_ == value) return;
  text_ = std::move(value);
  SetLayoutDirty();
}

void Text::SetFontSize(int value) {
  if (fontSize_ == value) return;
  fontSize_ = value;
  SetLayoutDirty();
}

float Text::preferredWidth() const {
  // Fetched once and held for the whole measurement, so each line is measured with the same faces.
  const std::shared_ptr<const FontFaceSet> faces = detail::PlayerFontFaces();
  std::u32string line;
  float longest = 0;
  for (char32_t c : detail::DecodeUtf8(text_)) {
    if (c == U'\n') {
      longest = std::max(longest, PlainLineWidth(faces.get(), line, static_cast<float>(fontSize_)));
      line.clear();
    } else if (c != U'\r') {
      line.push_back(c);
    }
  }
  // The last line has no newline after it, so the loop has not measured it yet.
  return std::max(longest, PlainLineWidth(faces.get(), line, static_cast<float>(fontSize_)));
}

float Text::preferredHeight() const {
  if (text_.empty()) return 0.0f;
  // Counting bytes is enough, since a newline byte never occurs inside a longer UTF-8 sequence. A
  // trailing newline counts as a further line: "a\n" at size 14 and spacing 1 is 28 high.
  const auto lines = 1 + std::count(text_.begin(), text_.end(), '\n');
  return static_cast<float>(lines) * static_cast<float>(fontSize_) * lineSpacing;
}

}  // namespace engine

namespace engine::detail {

bool SetLabelText(Behaviour* label, const std::string& text) {
  if (auto* rich = dynamic_cast<RichText*>(label)) {
    rich->SetText(text);
    return true;
  }
  if (auto* t = dynamic_cast<Text*>(label)) {
    t->SetText(text);
    return true;
  }
  return false;
}

}  // namespace engine::detail
