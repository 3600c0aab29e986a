/*
 * Answers requests for single glyph bitmaps and for whole texts' pixels from two tables held by
 * the current world. A glyph is drawn when its lookup misses. A kept text goes through Kept, then
 * Matches, and on a mismatch through Reset, fresh pixels and Recount, which measures what is now
 * held. Each table has its own byte total and is emptied or thinned past its limit, so a later
 * call can end references handed out earlier.
 */
#include "engine/text/GlyphCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>

#include "engine/platform/Debug.h"
#include "engine/runtime/World.h"
#include "engine/text/FontFace.h"

namespace engine::detail {

namespace {

struct CacheModule : WorldModule {
  GlyphCache cache;
};

// Packs 21 bits of code, 10 each of width and height, and two flags. Cell clamps both sides to 512
// first, which fits in 10 bits, so the fields cannot overlap.
uint64_t Key(char32_t code, int width, int height, bool bold, bool italic) {
  return uint64_t{code & 0x1FFFFFu} | uint64_t(width) << 21 | uint64_t(height) << 31 | uint64_t{bold} << 41 |
         uint64_t{italic} << 42;
}

// A hollow box inset in the cell: what a glyph looks like without a font.
void DrawBox(GlyphCell& cell) {
  const int w = cell.width, h = cell.height;
  // A 16 x 20 cell gets columns 2 to 13 and rows 4 to 17; a cell one pixel wide has left equal to
  // right and stays blank.
  const int left = w / 8, right = w - 1 - w / 8, bottom = h / 5, top = h - 1 - h / 10;
  if (right <= left || top <= bottom) return;
  for (int y = bottom; y <= top; ++y)
    for (int x = left; x <= right; ++x)
      if (x == left || x == right || y == bottom || y == top)
        cell.coverage[static_cast<std::size_t>(y) * w + x] = 255;
}

}  // namespace

GlyphCache::GlyphCache() = default;
GlyphCache::~GlyphCache() = default;

GlyphCache& GlyphCache::Get() { return CurrentWorld().Module<CacheModule>().cache; }

void GlyphCache::ClearCells() {
  cells_.clear();
  bytes_ = 0;
}

void GlyphCache::Clear() {
  ClearCells();
  kept_.clear();
  keptBytes_ = 0;
}

bool KeptText::Matches(Inputs inputs) const {
  std::size_t at = 0;
  for (std::span<const std::byte> part : inputs) {
    // `at` never passes the stored size, so the subtraction cannot wrap.
    if (part.size() > inputs_.size() - at) return false;
    if (!part.empty() && std::memcmp(inputs_.data() + at, part.data(), part.size()) != 0) return false;
    at += part.size();
  }
  return at == inputs_.size();
}

void KeptText::Reset(Inputs inputs) {
  inputs_.clear();
  for (std::span<const std::byte> part : inputs) inputs_.insert(inputs_.end(), part.begin(), part.end());
  pixels.Clear();
}

std::size_t GlyphCache::KeptKeyHash::operator()(const KeptKey& k) const {
  const std::size_t h = std::hash<const void*>()(k.text) * 31 + std::hash<const void*>()(k.camera);
  return (h * 31 + static_cast<std::size_t>(k.width)) * 31 + static_cast<std::size_t>(k.height);
}

KeptText& GlyphCache::Kept(const void* text, const void* camera, int width, int height) {
  return kept_[KeptKey{text, camera, width, height}];
}

void GlyphCache::Recount(KeptText& kept) {
  ++keptAnew_;
  // Capacity is counted rather than size, because Reset clears the inputs but keeps their storage.
  const std::size_t now = kept.inputs_.capacity() + kept.pixels.bytes();
  keptBytes_ = keptBytes_ - kept.counted_ + now;
  kept.counted_ = now;
  if (keptBytes_ <= kMaxKeptBytes) return;
  // Erasing leaves the reference to `kept` valid but ends those to the other texts. The one left
  // may exceed the limit by itself.
  for (auto it = kept_.begin(); it != kept_.end();) it = &it->second == &kept ? std::next(it) : kept_.erase(it);
  keptBytes_ = now;
}

const GlyphCell& GlyphCache::Cell(char32_t code, int width, int height, bool bold, bool italic) {
  width = std::clamp(width, 1, kMaxCellSide);
  height = std::clamp(height, 1, kMaxCellSide);
  const uint64_t key = Key(code, width, height, bold, italic);
  auto found = cells_.find(key);
  if (found != cells_.end()) return found->second;
  const std::size_t bytes = static_cast<std::size_t>(width) * height;
  // Clearing comes before the insertion, so the new cell survives it. 256 cells of 512 x 512 fill
  // the limit exactly.
  if (bytes_ + bytes > kMaxBytes) ClearCells();
  bytes_ += bytes;
  GlyphCell& cell = cells_[key];
  cell.width = width;
  cell.height = height;
  cell.coverage.assign(static_cast<std::size_t>(width) * height, 0);
  Render(cell, code, bold, italic);
  return cell;
}

void GlyphCache::Render(GlyphCell& cell, char32_t code, bool bold, bool italic) {
  if (!facesAsked_) {
    // Set before the attempt, so a failure is neither retried nor warned about again.
    facesAsked_ = true;
    std::string problem;
    faces_ = PlayerFontFaces(&problem);
    if (!faces_) Debug::LogWarning(problem + "; text is drawn as boxes.");
  }
  const FontFace* face = FaceFor(faces_.get(), bold);
  // The cell shows the glyph's box, as layout placed it, stretched to the cell's pixels.
  const GlyphBox box = BoxOf(faces_.get(), code, bold, italic);
  if (face == nullptr || !face->Glyph(code).present || box.right <= box.left || box.top <= box.bottom) {
    DrawBox(cell);
    return;
  }
  // A box from -0.1 to 0.4 em in a 10 pixel cell gives 20 pixels per em and puts the origin at x =
  // 2.
  const double emX = cell.width / static_cast<double>(box.right - box.left);
  const double emY = cell.height / static_cast<double>(box.top - box.bottom);
  const bool embolden = bold && face != faces_->bold.get();
  if (!face->Render(code, emX, emY, italic ? kItalicSlant : 0.0, -box.left * emX, -box.bottom * emY, embolden,
                    cell.width, cell.height, cell.coverage.data()))
    DrawBox(cell);
}

}  // namespace engine::detail
