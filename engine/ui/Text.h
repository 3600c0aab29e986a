#pragma once
// Text: the plain UI text label (no markup). Its preferred width is its longest line measured with the
// player's font (as the rich-text label measures), a line is one font size times lineSpacing high.

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
 public:
  Text();

  const std::string& text() const noexcept { return text_; }
  std::string DumpText() const override { return text_; }
  void SetText(std::string value);
  int fontSize() const noexcept { return fontSize_; }
  void SetFontSize(int value);
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;

  float minWidth() const override { return 0.0f; }
  float minHeight() const override { return 0.0f; }
  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  std::string text_;
  int fontSize_ = 14;
};

}  // namespace engine

namespace engine::detail {
// Sets the text of a label (a rich-text label or a Text); false for anything else.
bool SetLabelText(Behaviour* label, const std::string& text);
}  // namespace engine::detail
