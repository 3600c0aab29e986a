/*
 * Checks the rules for shaders, materials, renderer materials and sorting layers against a small
 * shader registered by the test itself. Material values are looked up first on the material and
 * then in the shader's declared defaults, so the tests read a value, set it and read it again. The
 * renderer test follows one shared material through two sprite renderers to show when a private
 * copy appears and who destroys it. Property ids and sorting layer ids have to survive replacing
 * the player, while the list of sorting layers starts afresh.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;

namespace {

using MaterialTest = testing_support::PlayerTest;

// Registration runs while this constant is initialised, ahead of the test bodies and with no
// player in place, so each test can look the shader up by name. The lambda returns a bool only to
// give the constant a value. The float default sits in the first component of a four-part value,
// which is why 2 is written as {2, 0, 0, 0}.
const bool kGlowRegistered = [] {
  Shader::Register("Test/Glow", {{"_GlowColor", ShaderPropertyType::Color, {1, 0.5f, 0, 1}},
                                 {"_GlowAmount", ShaderPropertyType::Float, {2, 0, 0, 0}}});
  return true;
}();

TEST_F(MaterialTest, ShadersAreFoundByRegisteredNameOnly) {
  Shader* glow = Shader::Find("Test/Glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->name, "Test/Glow");
  EXPECT_EQ(Shader::Find("Test/Glow"), glow);
  EXPECT_NE(Shader::Find(Shader::kSpritesDefault), nullptr);
  EXPECT_EQ(Shader::Find("Test/Missing"), nullptr);
  EXPECT_EQ(Shader::Find(""), nullptr);
}

TEST_F(MaterialTest, PropertyIdsAreStableAndDistinct) {
  const int amount = Shader::PropertyToID("_GlowAmount");
  EXPECT_EQ(Shader::PropertyToID("_GlowAmount"), amount);
  EXPECT_NE(Shader::PropertyToID("_glowamount"), amount);
  EXPECT_EQ(Shader::IDToPropertyName(amount), "_GlowAmount");
  // The reset comes first so that the old player is gone before the new one is built; assigning
  // straight over it would construct the second while the first still lived.
  player.reset();
  player = std::make_unique<Player>();
  EXPECT_EQ(Shader::PropertyToID("_GlowAmount"), amount);  // ids kept in statics outlive players
}

TEST_F(MaterialTest, ValuesFallBackToTheShadersDefaults) {
  auto* material = NewObject<Material>(Shader::Find("Test/Glow"));
  EXPECT_TRUE(material->HasProperty("_GlowColor"));
  EXPECT_FALSE(material->HasProperty("_Other"));
  EXPECT_FLOAT_EQ(material->GetFloat("_GlowAmount"), 2.0f);
  EXPECT_EQ(material->GetColor("_GlowColor"), Color(1, 0.5f, 0, 1));
  // Reading a property that neither the material nor its shader has gives zero, not a failure.
  EXPECT_FLOAT_EQ(material->GetFloat("_Other"), 0.0f);

  material->SetFloat(Shader::PropertyToID("_GlowAmount"), 4.5f);
  material->SetColor("_GlowColor", Color::red());
  // Setting a value the shader never declared is allowed, and from then on HasProperty reports it.
  material->SetFloat("_Other", 1.0f);
  material->SetMatrix("_Turn", Matrix4x4::Scale({2, 2, 2}));
  EXPECT_FLOAT_EQ(material->GetFloat("_GlowAmount"), 4.5f);
  EXPECT_EQ(material->GetVector("_GlowColor"), Vector4(1, 0, 0, 1));  // colours and vectors share storage
  EXPECT_TRUE(material->HasProperty("_Other"));
  EXPECT_EQ(material->GetMatrix("_Turn"), Matrix4x4::Scale({2, 2, 2}));
  // An unset matrix reads as identity, unlike an unset float, which reads as zero.
  EXPECT_EQ(material->GetMatrix("_Unset"), Matrix4x4::identity());
}

TEST_F(MaterialTest, ACopyIsIndependent) {
  auto* original = NewObject<Material>(Shader::Find("Test/Glow"));
  original->name = "Glow";
  original->SetFloat("_GlowAmount", 3.0f);
  auto* copy = NewObject<Material>(*original);
  EXPECT_EQ(copy->name, "Glow");
  // The copy takes the name and values but points at the same shader object; only the values part
  // ways afterwards.
  EXPECT_EQ(copy->shader.get(), original->shader.get());
  copy->SetFloat("_GlowAmount", 9.0f);
  EXPECT_FLOAT_EQ(original->GetFloat("_GlowAmount"), 3.0f);
  EXPECT_FLOAT_EQ(copy->GetFloat("_GlowAmount"), 9.0f);

  auto* bare = NewObject<Material>(nullptr);
  EXPECT_TRUE(log.Contains(LogType::Warning, "without a shader"));
  EXPECT_FALSE(bare->HasProperty("_GlowAmount"));
}

TEST_F(MaterialTest, ARenderersOwnMaterialIsACopyMadeOnceAndDestroyedWithIt) {
  auto* shared = NewObject<Material>(Shader::Find("Test/Glow"));
  shared->name = "Shared";
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  auto* first = a->AddComponent<SpriteRenderer>();
  auto* second = b->AddComponent<SpriteRenderer>();
  ASSERT_NE(first->sharedMaterial(), nullptr);
  EXPECT_EQ(first->sharedMaterial()->name, "Sprites-Default");
  first->SetSharedMaterial(shared);
  second->SetSharedMaterial(shared);

  // The first call to material() makes the renderer's private copy. Later calls return that copy,
  // and sharedMaterial() on this renderer returns it too, while the other renderer still holds the
  // shared one.
  Material* own = first->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(first->material(), own);
  EXPECT_EQ(first->sharedMaterial(), own);
  own->SetFloat("_GlowAmount", 7.0f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_GlowAmount"), 2.0f);
  EXPECT_EQ(second->sharedMaterial(), shared);

  // The reference is taken before the object is destroyed, because the raw pointer can't tell
  // afterwards. It turns false once the copy has gone with its renderer.
  const Ref<Material> ownRef(own);
  Object::DestroyImmediate(a);
  EXPECT_FALSE(ownRef);
  EXPECT_TRUE(IsAlive(shared));

  // A material given as the renderer's own is used as is and survives the renderer.
  second->SetMaterial(shared);
  EXPECT_EQ(second->material(), shared);
  Object::DestroyImmediate(b);
  EXPECT_TRUE(IsAlive(shared));
}

TEST_F(MaterialTest, SortingLayersHaveStableIdsAndOrderedValues) {
  EXPECT_EQ(SortingLayer::NameToID("Default"), 0);
  const int back = SortingLayer::Add("Back");
  const int front = SortingLayer::Add("Front");
  EXPECT_EQ(SortingLayer::Add("Back"), back);
  // Ids and values are separate: the value is the place in the order, here Default 0, Back 1 and
  // Front 2, whereas the id for Back is something other than its place.
  EXPECT_NE(back, 1);  // an id is not a place
  EXPECT_EQ(SortingLayer::NameToID("Front"), front);
  EXPECT_EQ(SortingLayer::IDToName(front), "Front");
  EXPECT_EQ(SortingLayer::GetLayerValueFromID(back), 1);
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("Front"), 2);
  EXPECT_EQ(SortingLayer::layers().size(), 3u);

  EXPECT_EQ(SortingLayer::NameToID("Nowhere"), 0);
  EXPECT_EQ(SortingLayer::NameToID("Nowhere"), 0);
  // Two lookups of the same unknown name fall back to 0, the id of Default, and produce one
  // warning between them.
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  EXPECT_FALSE(SortingLayer::IsValid(12345));
  EXPECT_EQ(SortingLayer::GetLayerValueFromID(12345), 0);

  player.reset();
  player = std::make_unique<Player>();
  // Only Default is left in the new player, so added layers belong to the player and must be added
  // again.
  EXPECT_EQ(SortingLayer::layers().size(), 1u);
  EXPECT_EQ(SortingLayer::Add("Back"), back);  // the same name gives the same id in every player
}

}  // namespace
