#include "engine/text/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>

#include "engine/assets/RecordAssets.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/World.h"
#include "engine/text/FontFiles.h"

namespace engine::detail {

struct GlyphCache::Faces {
  FT_Library library = nullptr;
  FT_Face regular = nullptr;
  FT_Face bold = nullptr;
  bool opened = false;
  int regularSize = 0, boldSize = 0;

  ~Faces() {
    if (bold != nullptr) FT_Done_Face(bold);
    if (regular != nullptr) FT_Done_Face(regular);
    if (library != nullptr) FT_Done_FreeType(library);
  }

  FT_Face OpenFace(const std::string& path) {
    FT_Face face = nullptr;
    if (path.empty() || FT_New_Face(library, path.c_str(), 0, &face) != 0) return nullptr;
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
      FT_Done_Face(face);
      return nullptr;
    }
    return face;
  }

  // Opens the faces the setting names, once; every failure is one warning and boxes.
  void Open() {
    if (opened) return;
    opened = true;
    RegisterRecordAsset<FontFiles>("FontFiles");
    const FontFiles* files = Resources::Load<FontFiles>(FontFiles::kPath);
    if (files == nullptr) {
      Debug::LogWarning(std::string("No font files setting at '") + FontFiles::kPath +
                        "'; text is drawn as boxes.");
      return;
    }
    if (FT_Init_FreeType(&library) != 0) {
      Debug::LogWarning("The font library did not start; text is drawn as boxes.");
      return;
    }
    regular = OpenFace(files->regular);
    if (regular == nullptr) {
      Debug::LogWarning("The font file '" + files->regular + "' could not be opened; text is drawn as boxes.");
      return;
    }
    if (!files->bold.empty()) bold = OpenFace(files->bold);
  }
};

namespace {

struct CacheModule : WorldModule {
  GlyphCache cache;
};

uint64_t Key(char32_t code, int width, int height, bool bold, bool italic) {
  return uint64_t{code & 0x1FFFFFu} | uint64_t(width) << 21 | uint64_t(height) << 31 | uint64_t{bold} << 41 |
         uint64_t{italic} << 42;
}

// A hollow box inset in the cell: what a glyph looks like without a font.
void DrawBox(GlyphCell& cell) {
  const int w = cell.width, h = cell.height;
  const int left = w / 8, right = w - 1 - w / 8, bottom = h / 5, top = h - 1 - h / 10;
  if (right <= left || top <= bottom) return;
  for (int y = bottom; y <= top; ++y)
    for (int x = left; x <= right; ++x)
      if (x == left || x == right || y == bottom || y == top)
        cell.coverage[static_cast<std::size_t>(y) * w + x] = 255;
}

}  // namespace

GlyphCache::GlyphCache() : faces_(std::make_unique<Faces>()) {}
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
  const std::size_t now = kept.inputs_.capacity() + kept.pixels.bytes();
  keptBytes_ = keptBytes_ - kept.counted_ + now;
  kept.counted_ = now;
  if (keptBytes_ <= kMaxKeptBytes) return;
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
  faces_->Open();
  FT_Face face = bold && faces_->bold != nullptr ? faces_->bold : faces_->regular;
  if (face == nullptr) {
    DrawBox(cell);
    return;
  }
  const int em = std::max(1, static_cast<int>(std::lround(cell.height * 0.85)));
  int& setSize = face == faces_->bold ? faces_->boldSize : faces_->regularSize;
  if (setSize != em) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)) != 0) {
      DrawBox(cell);
      return;
    }
    setSize = em;
  }
  if (FT_Load_Char(face, code, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
      face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
    DrawBox(cell);
    return;
  }
  FT_GlyphSlot slot = face->glyph;
  FT_Outline* outline = &slot->outline;
  if (bold && face != faces_->bold) FT_Outline_Embolden(outline, em * 2);  // 26.6: em / 32 pixels
  const double advance = slot->advance.x / 64.0;
  const double scale = advance > cell.width ? cell.width / advance : 1.0;
  FT_Matrix matrix{static_cast<FT_Fixed>(scale * 0x10000), italic ? static_cast<FT_Fixed>(0.2 * 0x10000) : 0, 0,
                   0x10000};
  FT_Outline_Transform(outline, &matrix);
  const double pen = (cell.width - advance * scale) * 0.5;
  const double baseline = cell.height * 0.2;
  FT_Outline_Translate(outline, static_cast<FT_Pos>(std::lround(pen * 64)),
                       static_cast<FT_Pos>(std::lround(baseline * 64)));
  // Rendered straight into the cell: the outline is in cell pixels, y up, like the cell's rows.
  FT_Bitmap target{};
  target.rows = static_cast<unsigned>(cell.height);
  target.width = static_cast<unsigned>(cell.width);
  target.pitch = -cell.width;  // negative: the first row in memory is the bottom one
  target.buffer = cell.coverage.data();
  target.num_grays = 256;
  target.pixel_mode = FT_PIXEL_MODE_GRAY;
  FT_Raster_Params params{};
  params.target = &target;
  params.flags = FT_RASTER_FLAG_AA;
  FT_Outline_Render(faces_->library, outline, &params);
}

}  // namespace engine::detail
