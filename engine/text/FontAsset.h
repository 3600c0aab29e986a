#pragma once
// Fonts as the labels refer to them: an identity with a material (the label's font asset, the legacy
// text mesh's font). Glyphs are measured and drawn from the font files setting (FontFiles, FontFace).

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {

// How glyphs are rasterised into the atlas, by the engine's values.
enum class GlyphRenderMode : int {
  Raster = 4101,
  RasterHinted = 4105,
  Smooth = 4117,
  SmoothHinted = 4121,
  Sdf = 4134,
  Sdfaa = 4165,
  SdfaaHinted = 4169,
};

enum class AtlasPopulationMode : int { Static = 0, Dynamic = 1 };

// An engine font, as the legacy text mesh uses it.
class Font : public Object {
 public:
  using Object::Object;
  Ref<Material> material;
};

// A font asset of the rich-text labels.
class FontAsset : public Object {
 public:
  using Object::Object;

  // A font asset made at run time from `font`, with a material of its own on the distance-field text
  // shader. Nullptr, with a logged error, for a missing font or sizes out of range (the atlas at most
  // 8192 on a side). The player owns the asset and its material.
  static FontAsset* CreateFontAsset(Font* font, int samplingPointSize, int atlasPadding, GlyphRenderMode renderMode,
                                    int atlasWidth, int atlasHeight,
                                    AtlasPopulationMode populationMode = AtlasPopulationMode::Dynamic,
                                    bool enableMultiAtlasSupport = true);

  // The material the asset's labels draw with.
  Ref<Material> material;

  // What the asset was made from; layout does not read these.
  Ref<Font> sourceFontFile;
  int samplingPointSize = 0;
  int atlasPadding = 0;
  GlyphRenderMode atlasRenderMode = GlyphRenderMode::SdfaaHinted;
  int atlasWidth = 0;
  int atlasHeight = 0;
  AtlasPopulationMode atlasPopulationMode = AtlasPopulationMode::Static;
  bool isMultiAtlasTexturesEnabled = false;
};

}  // namespace engine
