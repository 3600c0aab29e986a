#pragma once
// HTML colour texts: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (either case) and a fixed table of colour
// names, and the reverse as uppercase hex without '#'.

#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

class ColorUtility {
 public:
  // False, with out set to (0, 0, 0, 0), for anything else: no trimming, no '#' before a name.
  static bool TryParseHtmlString(std::string_view text, Color& out);
  // "RRGGBB" through Color32 rounding.
  static std::string ToHtmlStringRGB(Color color);
  static std::string ToHtmlStringRGBA(Color color);
};

}  // namespace engine
