#pragma once
// GlyphCache: glyphs rasterised from the font files (FontFiles) into the cells the layout gives them,
// kept per player so text that does not change costs only its drawing. Engine-internal.
//
// A cell is a character's quad in pixels: the glyph box (BoxOf) the layout placed, so the glyph is
// drawn at the size and place it was measured at, and stretched with the quad when a script stretches
// it. Bold uses the bold face (else the regular one thickened), italic a slant.
//
// Drawing the cells into a frame costs far more than looking them up, so the cache also keeps each
// text's glyphs as last drawn into a target (KeptText), with the inputs that decided them: a frame
// whose text, mesh and placement are unchanged blends the kept pixels and nothing more.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/Compositor.h"
#include "engine/text/FontFace.h"

namespace engine::detail {

struct GlyphCell {
  int width = 0;
  int height = 0;
  // Coverage 0..255, bottom row first.
  std::vector<uint8_t> coverage;
};

// A text's glyphs as last drawn into a target, and the inputs they were drawn from.
class KeptText {
 public:
  using Inputs = std::span<const std::span<const std::byte>>;
  // Whether `inputs`, one after another, are what the pixels were kept for.
  bool Matches(Inputs inputs) const;
  // Takes `inputs` as what the pixels are for and empties the pixels, to be drawn again.
  void Reset(Inputs inputs);

  KeptPixels pixels;

 private:
  friend class GlyphCache;
  std::vector<std::byte> inputs_;
  std::size_t counted_ = 0;  // bytes the cache counts for this text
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
  // Past this many bytes of kept texts only the one being kept stays (texts that come and go).
  static constexpr std::size_t kMaxKeptBytes = std::size_t{64} << 20;

  // The glyph of `code` in a cell of width x height pixels (each clamped to 1..kMaxCellSide).
  const GlyphCell& Cell(char32_t code, int width, int height, bool bold, bool italic);
  // What `text` last drew through `camera` (nullptr: the screen's overlays) into a width x height
  // target; new texts start empty.
  KeptText& Kept(const void* text, const void* camera, int width, int height);
  // Counts what `kept` holds now that it was placed and kept anew.
  void Recount(KeptText& kept);
  // Drops the cells and the kept texts (faces stay open).
  void Clear();
  std::size_t size() const { return cells_.size(); }
  std::size_t keptTexts() const { return kept_.size(); }
  // How many times a text's glyphs were placed and kept anew (its first frame, or after a change).
  std::size_t textsKeptAnew() const { return keptAnew_; }

 private:
  struct KeptKey {
    const void* text;
    const void* camera;
    int width, height;
    bool operator==(const KeptKey&) const = default;
  };
  struct KeptKeyHash {
    std::size_t operator()(const KeptKey& k) const;
  };
  void Render(GlyphCell& cell, char32_t code, bool bold, bool italic);
  void ClearCells();

  std::shared_ptr<const FontFaceSet> faces_;
  bool facesAsked_ = false;
  std::unordered_map<uint64_t, GlyphCell> cells_;
  std::size_t bytes_ = 0;
  std::unordered_map<KeptKey, KeptText, KeptKeyHash> kept_;
  std::size_t keptBytes_ = 0;
  std::size_t keptAnew_ = 0;
};

}  // namespace engine::detail
