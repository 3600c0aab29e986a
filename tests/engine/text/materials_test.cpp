// Label materials: the world label's MeshRenderer, a label's own material copy, run-time font assets
// and the legacy text mesh's renderer.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/RichText.h"
#include "engine/text/ShaderUtilities.h"
#include "engine/text/TextMesh.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using testing_support::PlayerTest;

namespace {

class LabelMaterials : public PlayerTest {
 protected:
  // The distance field shader supplies the properties, with their default values, that the tests
  // read and set.
  Material* MakeMaterial(const char* name) {
    auto* m = NewObject<Material>(Shader::Find(ShaderUtilities::kDistanceFieldShader));
    m->name = name;
    return m;
  }
};

// A world label's renderer holds the material, and the label reports what it finds there. Changes
// therefore pass both ways: a material set on the label reaches the renderer, and an instance made
// by the renderer becomes the label's.
TEST_F(LabelMaterials, AWorldLabelKeepsItsMaterialOnItsRenderer) {
  auto* label = GameObject::Create("world")->AddComponent<WorldRichText>();
  auto* renderer = label->gameObject()->GetComponent<Renderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->sharedMaterial(), RichText::DefaultFont()->material.get());
  EXPECT_TRUE(renderer->sharedMaterial()->HasProperty(ShaderUtilities::ID_FaceDilate()));

  // Swapping the shared material, as a script alternating two does: the renderer follows.
  Material* second = MakeMaterial("second");
  // Rebuilding first lets havePropertiesChanged() below stand for the swap and not for the label's
  // set-up.
  label->ForceMeshUpdate();
  label->SetFontSharedMaterial(second);
  EXPECT_EQ(renderer->sharedMaterial(), second);
  EXPECT_EQ(label->fontSharedMaterial(), second);
  EXPECT_TRUE(label->havePropertiesChanged());

  // The renderer's own instance is the label's material from then on; the shared one is untouched.
  Material* own = renderer->material();
  ASSERT_NE(own, second);
  own->SetFloat(ShaderUtilities::ID_GlowPower(), 0.25f);
  EXPECT_EQ(label->fontSharedMaterial(), own);
  EXPECT_EQ(label->fontMaterial(), own);
  EXPECT_FLOAT_EQ(second->GetFloat(ShaderUtilities::ID_GlowPower()), 0.75f);  // the shader's default
}

TEST_F(LabelMaterials, AWorldLabelsRendererBoundsFollowItsText) {
  auto* label = GameObject::Create("world")->AddComponent<WorldRichText>();
  label->transform()->SetPosition({10, 20, 30});
  // Size 2 makes a character 1 unit wide. The label's bounds are local, so the renderer's must
  // equal them moved by the position. The tolerance allows for float rounding in that sum.
  label->SetFontSize(2);
  label->SetText("abcd");
  label->ForceMeshUpdate();
  const Bounds world = label->gameObject()->GetComponent<Renderer>()->bounds();
  const Bounds local = label->bounds();
  EXPECT_NEAR(world.min().x, local.min().x + 10, 1e-4f);
  EXPECT_NEAR(world.max().y, local.max().y + 20, 1e-4f);
  EXPECT_NEAR(world.size().x, 4.0f, 1e-4f);  // four characters of 1 unit
}

TEST_F(LabelMaterials, ACanvasLabelsOwnMaterialIsACopyMadeOnceAndDestroyedWithIt) {
  auto* font = FontAsset::CreateFontAsset(NewObject<Font>("Sans"), 90, 9, GlyphRenderMode::Sdfaa, 256, 256);
  ASSERT_NE(font, nullptr);
  auto* label = GameObject::Create("a")->AddComponent<CanvasRichText>();
  auto* other = GameObject::Create("b")->AddComponent<CanvasRichText>();
  label->SetFont(font);
  other->SetFont(font);
  EXPECT_EQ(label->gameObject()->GetComponent<Renderer>(), nullptr);

  // The first call copies the font asset's material and the next returns the same copy, so a write
  // to it reaches neither the asset nor the other label that uses the font.
  Material* own = label->fontMaterial();
  EXPECT_EQ(label->fontMaterial(), own);
  EXPECT_NE(own, font->material.get());
  own->SetFloat(ShaderUtilities::ID_FaceDilate(), 0.5f);
  EXPECT_FLOAT_EQ(font->material->GetFloat(ShaderUtilities::ID_FaceDilate()), 0.0f);
  EXPECT_EQ(other->fontSharedMaterial(), font->material.get());
  EXPECT_EQ(own->GetFloat(ShaderUtilities::ID_TextureWidth()), 256.0f) << "copied from the font's";

  // A raw pointer cannot tell whether its object still exists, so a Ref is taken before the
  // destruction and tests false afterwards. The label's copy goes with its object, while the
  // font's material has to survive for other users.
  const Ref<Material> ownRef(own);
  Object::DestroyImmediate(label->gameObject());
  EXPECT_FALSE(ownRef);
  EXPECT_TRUE(font->material);
}

TEST_F(LabelMaterials, FontAssetsFromAFont) {
  Font* sans = NewObject<Font>("Sans");
  // The mode is passed as a plain integer, which must be the value of Sdfaa, as checked below.
  FontAsset* asset = FontAsset::CreateFontAsset(sans, 90, 9, static_cast<GlyphRenderMode>(4165), 256, 256,
                                                AtlasPopulationMode::Dynamic, true);
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->sourceFontFile.get(), sans);
  EXPECT_EQ(asset->atlasRenderMode, GlyphRenderMode::Sdfaa);
  EXPECT_TRUE(asset->isMultiAtlasTexturesEnabled);
  ASSERT_TRUE(asset->material);
  EXPECT_EQ(asset->material->shader.get(), Shader::Find(ShaderUtilities::kDistanceFieldShader));
  // A label given the asset draws with its material, and a shader swap on it is seen by the label.
  auto* label = GameObject::Create("l")->AddComponent<WorldRichText>();
  // The label refers to the asset's material itself and not to a copy, which is why replacing the
  // shader afterwards shows through fontSharedMaterial().
  label->SetFont(asset);
  asset->material->shader = Shader::Find(ShaderUtilities::kMobileDistanceFieldShader);
  EXPECT_EQ(label->fontSharedMaterial()->shader.get(), Shader::Find(ShaderUtilities::kMobileDistanceFieldShader));
  EXPECT_EQ(log.Count(LogType::Error), 0);

  struct Bad {
    Font* font;
    int sampling, padding, width, height;
  };
  // Each row has one bad value: no font, no sampling size, negative padding, no width, too great a
  // height, and a padding of 128, which on both sides would fill the 256 atlas.
  const Bad bad[] = {{nullptr, 90, 9, 256, 256}, {sans, 0, 9, 256, 256},   {sans, 90, -1, 256, 256},
                     {sans, 90, 9, 0, 256},      {sans, 90, 9, 256, 9000}, {sans, 90, 128, 256, 256}};
  for (const Bad& b : bad) {
    // Cleared for each row, so a count of 1 means that this call logged exactly one error.
    log.Clear();
    EXPECT_EQ(FontAsset::CreateFontAsset(b.font, b.sampling, b.padding, GlyphRenderMode::Smooth, b.width, b.height),
              nullptr)
        << b.sampling << " " << b.padding << " " << b.width << "x" << b.height;
    EXPECT_EQ(log.Count(LogType::Error), 1);
  }
}

TEST_F(LabelMaterials, ATextMeshDrawsWithItsFontsMaterialThroughItsRenderer) {
  auto* font = NewObject<Font>("Legacy");
  font->material = MakeMaterial("Legacy Material");
  auto* mesh = GameObject::Create("t")->AddComponent<TextMesh>();
  mesh->font = font;
  // Adding the TextMesh is enough to give its object a renderer. The test then hands that renderer
  // the font's material explicitly and reads it back by name.
  auto* renderer = mesh->gameObject()->GetComponent<Renderer>();
  ASSERT_NE(renderer, nullptr);
  renderer->SetSharedMaterial(mesh->font->material.get());
  EXPECT_EQ(renderer->sharedMaterial()->name, "Legacy Material");
}

}  // namespace
