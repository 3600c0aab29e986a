#pragma once
// The engine's legacy text mesh: a text drawn with an engine font, placed by an anchor. It keeps what
// it is given; nothing lays it out. It wakes with a MeshRenderer, which holds the font's material.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/text/FontAsset.h"

namespace engine {

enum class TextAnchor : int {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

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
