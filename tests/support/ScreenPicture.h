#pragma once
// The screen as a picture, for tests that look at what was drawn: pixels counted from the bottom-left.

#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Capture.h"

namespace testing_support {

struct Picture {
  std::vector<engine::Color32> pixels;
  int width = 0, height = 0;
  engine::Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // Pixels of the box [x0, x1) x [y0, y1) that pass `test`.
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(engine::Color32)>& test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
};

inline Picture Screen() {
  Picture p;
  p.pixels = engine::detail::DrawScreen(p.width, p.height);
  return p;
}

inline bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 2) {
  auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

inline bool Reddish(engine::Color32 c) { return c.r > 120 && c.g < 60 && c.b < 60; }
inline bool Whitish(engine::Color32 c) { return c.r > 120 && c.g > 120 && c.b > 120; }
inline bool Bluish(engine::Color32 c) { return c.b > 120 && c.r < 60 && c.g < 60; }

}  // namespace testing_support
