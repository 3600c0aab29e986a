#pragma once
// GlyphCache: glyphs rasterised from the font files (FontFiles) into the cells the layout gives them,
// kept per player so text that does not change costs only its drawing. Engine-internal.
//
// A cell is the layout's character cell in pixels: the glyph's baseline sits at a fifth of the cell's
// height from its bottom and its em is 0.85 of the height, so capitals with accents and descenders fit.
// A glyph wider than its cell is narrowed to fit and centred. Bold uses the bold face (else the
// regular one thickened), italic a slant.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::detail {

struct GlyphCell {
  int width = 0;
  int height = 0;
  // Coverage 0..255, bottom row first.
  std::vector<uint8_t> coverage;
};

class GlyphCache {
 public:
  GlyphCache();
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // The live player's cache.
  static GlyphCache& Get();

  // Cells larger than this on a side are drawn at this size and scaled.
  static constexpr int kMaxCellSide = 512;
  // Past this many bytes of cells the cache starts again empty (text whose size animates).
  static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

  // The glyph of `code` in a cell of width x height pixels (each clamped to 1..kMaxCellSide).
  const GlyphCell& Cell(char32_t code, int width, int height, bool bold, bool italic);
  // Drops the cells (faces stay open).
  void Clear();
  std::size_t size() const { return cells_.size(); }

 private:
  struct Faces;
  void Render(GlyphCell& cell, char32_t code, bool bold, bool italic);

  std::unique_ptr<Faces> faces_;
  std::unordered_map<uint64_t, GlyphCell> cells_;
  std::size_t bytes_ = 0;
};

}  // namespace engine::detail
