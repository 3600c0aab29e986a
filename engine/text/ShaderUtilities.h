#pragma once
// The text shaders and the ids of the material properties that text materials carry. Ids come from
// Shader::PropertyToID, so they match a material's properties set by name.

namespace engine {

class ShaderUtilities {
 public:
  // The shader of run-time font assets and of the default font.
  static constexpr const char* kDistanceFieldShader = "Text/Distance Field";
  static constexpr const char* kMobileDistanceFieldShader = "Text/Mobile/Distance Field";
  static constexpr const char* kBitmapShader = "Text/Bitmap";

  static int ID_MainTex();
  static int ID_FaceColor();
  static int ID_FaceDilate();
  static int ID_OutlineColor();
  static int ID_OutlineWidth();
  static int ID_OutlineSoftness();
  static int ID_UnderlayColor();
  static int ID_UnderlayOffsetX();
  static int ID_UnderlayOffsetY();
  static int ID_UnderlaySoftness();
  static int ID_GlowColor();
  static int ID_GlowOffset();
  static int ID_GlowPower();
  static int ID_LightAngle();
  static int ID_EnvMatrix();
  static int ID_GradientScale();
  static int ID_TextureWidth();
  static int ID_TextureHeight();
  static int ID_WeightNormal();
  static int ID_WeightBold();

  // Registers the text shaders with their properties (once per process; later calls do nothing).
  static void RegisterShaders();
};

}  // namespace engine
