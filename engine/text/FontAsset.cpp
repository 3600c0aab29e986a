/*
 * Checks the requested sizes and then makes a font asset with its own distance-field material,
 * recording the sizes on the asset and passing the atlas size and padding on to the shader,
 * without drawing any glyph.
 */
#include "engine/text/FontAsset.h"

#include <string>

#include "engine/platform/Debug.h"
#include "engine/text/ShaderUtilities.h"

namespace engine {
namespace {
constexpr int kMaxAtlasSide = 8192;
}

FontAsset* FontAsset::CreateFontAsset(Font* font, int samplingPointSize, int atlasPadding,
                                      GlyphRenderMode renderMode, int atlasWidth, int atlasHeight,
                                      AtlasPopulationMode populationMode, bool enableMultiAtlasSupport) {
  if (font == nullptr) {
    Debug::LogError("Cannot make a font asset: no font");
    return nullptr;
  }
  // The padding on both sides must leave room for a glyph: an atlas 64 wide takes a padding of 31,
  // while 32 fills it (2 * 32 >= 64) and is refused.
  if (samplingPointSize <= 0 || atlasPadding < 0 || atlasWidth <= 0 || atlasHeight <= 0 ||
      atlasWidth > kMaxAtlasSide || atlasHeight > kMaxAtlasSide || 2 * atlasPadding >= atlasWidth ||
      2 * atlasPadding >= atlasHeight) {
    Debug::LogError("Cannot make a font asset from " + font->name + ": sampling size " +
                    std::to_string(samplingPointSize) + ", padding " + std::to_string(atlasPadding) + ", atlas " +
                    std::to_string(atlasWidth) + " x " + std::to_string(atlasHeight) + " out of range");
    return nullptr;
  }
  // Has to come before Shader::Find below, which asks for the distance-field shader.
  ShaderUtilities::RegisterShaders();
  auto* asset = NewObject<FontAsset>(font->name + " SDF");
  asset->sourceFontFile = font;
  asset->samplingPointSize = samplingPointSize;
  asset->atlasPadding = atlasPadding;
  asset->atlasRenderMode = renderMode;
  asset->atlasWidth = atlasWidth;
  asset->atlasHeight = atlasHeight;
  asset->atlasPopulationMode = populationMode;
  asset->isMultiAtlasTexturesEnabled = enableMultiAtlasSupport;

  auto* material = NewObject<Material>(Shader::Find(ShaderUtilities::kDistanceFieldShader));
  material->name = asset->name + " Material";
  material->SetFloat(ShaderUtilities::ID_TextureWidth(), static_cast<float>(atlasWidth));
  material->SetFloat(ShaderUtilities::ID_TextureHeight(), static_cast<float>(atlasHeight));
  // One more than the padding, so a padding of 0 still gives a scale of 1, and 9 gives 10.
  material->SetFloat(ShaderUtilities::ID_GradientScale(), static_cast<float>(atlasPadding + 1));
  asset->material = material;
  return asset;
}

}  // namespace engine
