#pragma once
// Fonts as the labels refer to them. Glyph metrics are the fixed metrics of the layout, so a font is an
// identity with a material: the label's font asset, the legacy text mesh's font.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// A font asset of the rich-text labels.
class FontAsset : public Object {
 public:
  using Object::Object;
  // The material the asset's labels draw with (an identity until the renderer has materials).
  Ref<Object> material;
};

// An engine font, as the legacy text mesh uses it.
class Font : public Object {
 public:
  using Object::Object;
  Ref<Object> material;
};

}  // namespace engine
