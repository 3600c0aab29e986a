/*
 * Gives C++ code integer ids for the text material properties and registers the three text shaders
 * with their property lists and defaults. Each id is looked up by name on first use and then kept,
 * while registration runs once under a once-flag. The two halves meet only through the property
 * names, so a renamed property must change in both.
 */
#include "engine/text/ShaderUtilities.h"

#include <mutex>
#include <vector>

#include "engine/render/Shader.h"

namespace engine {

// Defines one accessor. The function-local static makes the lookup happen at the first call, not
// during static initialisation, and the language guarantees that concurrent first calls initialise
// it once.
#define TEXT_PROPERTY_ID(fn, property)                    \
  int ShaderUtilities::fn() {                             \
    static const int id = Shader::PropertyToID(property); \
    return id;                                            \
  }

TEXT_PROPERTY_ID(ID_MainTex, "_MainTex")
TEXT_PROPERTY_ID(ID_FaceColor, "_FaceColor")
TEXT_PROPERTY_ID(ID_FaceDilate, "_FaceDilate")
TEXT_PROPERTY_ID(ID_OutlineColor, "_OutlineColor")
TEXT_PROPERTY_ID(ID_OutlineWidth, "_OutlineWidth")
TEXT_PROPERTY_ID(ID_OutlineSoftness, "_OutlineSoftness")
TEXT_PROPERTY_ID(ID_UnderlayColor, "_UnderlayColor")
TEXT_PROPERTY_ID(ID_UnderlayOffsetX, "_UnderlayOffsetX")
TEXT_PROPERTY_ID(ID_UnderlayOffsetY, "_UnderlayOffsetY")
TEXT_PROPERTY_ID(ID_UnderlaySoftness, "_UnderlaySoftness")
TEXT_PROPERTY_ID(ID_GlowColor, "_GlowColor")
TEXT_PROPERTY_ID(ID_GlowOffset, "_GlowOffset")
TEXT_PROPERTY_ID(ID_GlowPower, "_GlowPower")
TEXT_PROPERTY_ID(ID_LightAngle, "_LightAngle")
TEXT_PROPERTY_ID(ID_EnvMatrix, "_EnvMatrix")
TEXT_PROPERTY_ID(ID_GradientScale, "_GradientScale")
TEXT_PROPERTY_ID(ID_TextureWidth, "_TextureWidth")
TEXT_PROPERTY_ID(ID_TextureHeight, "_TextureHeight")
TEXT_PROPERTY_ID(ID_WeightNormal, "_WeightNormal")
TEXT_PROPERTY_ID(ID_WeightBold, "_WeightBold")

#undef TEXT_PROPERTY_ID

void ShaderUtilities::RegisterShaders() {
  // Concurrent callers wait until the first registration has finished, so a caller can look a
  // shader up by name as soon as this returns.
  static std::once_flag once;
  std::call_once(once, [] {
    using T = ShaderPropertyType;
    // Defaults are stored as four components whatever the property type: colours use all four,
    // while a scalar puts its value first, so a texture width of 512 is written {512, 0, 0, 0}.
    const Vector4 white(1, 1, 1, 1), black(0, 0, 0, 1);
    const std::vector<ShaderProperty> common = {
        {"_MainTex", T::Texture, {}},
        {"_FaceColor", T::Color, white},
        {"_FaceDilate", T::Range, {}},
        {"_TextureWidth", T::Float, {512, 0, 0, 0}},
        {"_TextureHeight", T::Float, {512, 0, 0, 0}},
        {"_GradientScale", T::Float, {5, 0, 0, 0}},
        {"_WeightNormal", T::Float, {}},
        {"_WeightBold", T::Float, {0.5f, 0, 0, 0}},
    };
    // Extends a copy, because the unextended list is still needed for the bitmap shader below.
    std::vector<ShaderProperty> distanceField = common;
    distanceField.insert(distanceField.end(), {{"_OutlineColor", T::Color, black},
                                               {"_OutlineWidth", T::Range, {}},
                                               {"_OutlineSoftness", T::Range, {}},
                                               {"_UnderlayColor", T::Color, {0, 0, 0, 0.5f}},
                                               {"_UnderlayOffsetX", T::Range, {}},
                                               {"_UnderlayOffsetY", T::Range, {}},
                                               {"_UnderlaySoftness", T::Range, {}},
                                               {"_GlowColor", T::Color, {0, 1, 0, 0.5f}},
                                               {"_GlowOffset", T::Range, {}},
                                               {"_GlowPower", T::Range, {0.75f, 0, 0, 0}},
                                               {"_LightAngle", T::Range, {3.1416f, 0, 0, 0}}});
    // Both distance-field shaders get the same list, so a property added above reaches the two
    // together.
    Shader::Register(kDistanceFieldShader, distanceField);
    Shader::Register(kMobileDistanceFieldShader, distanceField);
    Shader::Register(kBitmapShader, common);
  });
}

}  // namespace engine
