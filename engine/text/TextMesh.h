#pragma once
// The engine's legacy text mesh: a text drawn with an engine font, placed by an anchor. It keeps what
// it is given; nothing lays it out. It wakes with a MeshRenderer, which holds the font's material.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/text/FontAsset.h"
#include "engine/text/TextAnchor.h"

namespace engine {

class TextMesh : public Component {
 public:
  std::string text;
  Ref<Font> font;
  // 0: the font's own size.
  int fontSize = 0;
  Color color = Color::white();
  TextAnchor anchor = TextAnchor::UpperLeft;
  float characterSize = 1;

  void Awake() override;
};

}  // namespace engine
