#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FindObjects.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/text/ShaderUtilities.h"
#include "engine/ui/Canvas.h"
#include "tessivane/samples/text/LabelSpawners.h"
#include "tessivane/samples/text/LabelSpawnersTexts.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using namespace tessivane::samples;
using testing_support::PlayerTest;

namespace {

const Color kYellow = Color32(255, 255, 0, 255);

class Spawners : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({0, 0, -10});
    camera = go->AddComponent<Camera>();
    camera->orthographic = true;
  }
  template <class T>
  T* Spawner() {
    GameObject* go = GameObject::Create("spawner");
    go->SetActive(false);
    return go->AddComponent<T>();
  }
  // Starts the spawner, and gives the countdowns it made.
  std::vector<FloatingCountdown*> Run(MonoBehaviour* spawner) {
    spawner->gameObject()->SetActive(true);
    player->Frame();
    return FindObjectsOfType<FloatingCountdown>();
  }
  static Font* MakeFont() {
    auto* font = NewObject<Font>("Legacy");
    font->material = NewObject<Material>(Shader::Find("Sprites/Default"));
    return font;
  }
  Camera* camera = nullptr;
};

TEST_F(Spawners, WorldLabelsAreScatteredOverTheAreaEachWithACountdown) {
  auto* spawner = Spawner<FloatingLabelSpawner>();
  spawner->scaleIsStatic = true;
  const Random::State before = Random::state();
  const std::vector<FloatingCountdown*> countdowns = Run(spawner);
  ASSERT_EQ(countdowns.size(), 12u);
  // The first object's place: x drawn first, then z.
  Random::SetState(before);
  const float x = Random::Range(-95.0f, 95.0f), z = Random::Range(-95.0f, 95.0f);
  bool foundFirst = false;
  for (FloatingCountdown* countdown : countdowns) {
    const Vector3 p = countdown->transform()->position();
    EXPECT_FLOAT_EQ(p.y, 0.25f);
    EXPECT_LE(std::abs(p.x), 95);
    EXPECT_LE(std::abs(p.z), 95);
    foundFirst = foundFirst || (p.x == x && p.z == z);
    auto* label = countdown->GetComponent<WorldRichText>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), kSpawnedLabelText);
    EXPECT_EQ(label->fontSize(), 96);
    EXPECT_EQ(label->alignment(), TextAlignment::Bottom);
    EXPECT_EQ(label->color(), kYellow);
    EXPECT_EQ(label->pivot(), Vector2(0.5f, 0));
    EXPECT_TRUE(label->isTextObjectScaleStatic);
    EXPECT_EQ(countdown->labelKind, 0);
    EXPECT_TRUE(countdown->scaleIsStatic);
  }
  EXPECT_TRUE(foundFirst);
  ASSERT_TRUE(spawner->lastSpawned);
}

TEST_F(Spawners, TextMeshesAndCanvasLabelsGetTheirCountdownsWhereTheyBelong) {
  auto* meshes = Spawner<FloatingLabelSpawner>();
  meshes->labelKind = 1;
  meshes->spawnCount = 2;
  meshes->scaleIsStatic = true;
  for (FloatingCountdown* countdown : Run(meshes)) {
    EXPECT_EQ(countdown->labelKind, 1);
    EXPECT_FALSE(countdown->scaleIsStatic);
    auto* mesh = countdown->GetComponent<TextMesh>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->anchor, TextAnchor::LowerCenter);
    EXPECT_EQ(mesh->fontSize, 96);
  }
  for (FloatingCountdown* countdown : FindObjectsOfType<FloatingCountdown>())
    Object::DestroyImmediate(countdown->gameObject());

  auto* canvases = Spawner<FloatingLabelSpawner>();
  canvases->labelKind = 2;
  canvases->spawnCount = 3;
  const std::vector<FloatingCountdown*> countdowns = Run(canvases);
  ASSERT_EQ(countdowns.size(), 3u);
  for (FloatingCountdown* countdown : countdowns) {
    // On the canvas object, which holds the label as its child.
    auto* canvas = countdown->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->worldCamera.get(), camera);
    EXPECT_EQ(countdown->transform()->localScale(), Vector3(0.1f, 0.1f, 0.1f));
    EXPECT_FLOAT_EQ(countdown->transform()->position().y, 5);
    auto* label = countdown->GetComponentInChildren<CanvasRichText>();
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->gameObject(), countdown->gameObject());
    EXPECT_EQ(label->color(), kYellow);
  }
}

TEST_F(Spawners, NothingToSpawnDrawsNothing) {
  auto* none = Spawner<FloatingLabelSpawner>();
  none->labelKind = 7;
  auto* zero = Spawner<SimpleLabelSpawner>();
  zero->spawnCount = 0;
  const Random::State before = Random::state();
  none->gameObject()->SetActive(true);
  zero->gameObject()->SetActive(true);
  player->Frame();
  EXPECT_EQ(Random::state(), before);
  EXPECT_TRUE(FindObjectsOfType<FloatingCountdown>().empty());
}

TEST_F(Spawners, TheSimpleSpawnerUsesItsLegacyFontForTextMeshes) {
  auto* spawner = Spawner<SimpleLabelSpawner>();
  spawner->labelKind = 3;
  spawner->legacyFont = MakeFont();
  for (FloatingCountdown* countdown : Run(spawner)) {
    EXPECT_FLOAT_EQ(countdown->transform()->position().y, 0.5f);
    auto* mesh = countdown->GetComponent<TextMesh>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->font.get(), spawner->legacyFont.get());
    EXPECT_EQ(countdown->GetComponent<Renderer>()->sharedMaterial(), spawner->legacyFont->material.get());
    EXPECT_EQ(countdown->labelKind, 1);
  }
}

TEST_F(Spawners, TheStackMakesItsFontAssetAndStacksItsLabels) {
  struct Case {
    int mode;
    float size;
    const char* shader;
  };
  for (const Case& c :
       {Case{0, 128, ShaderUtilities::kDistanceFieldShader}, Case{1, 128, "Text/Mobile/Distance Field"},
        Case{3, 132, ShaderUtilities::kDistanceFieldShader}}) {
    auto* stack = Spawner<FontAssetStack>();
    stack->stackMode = c.mode;
    stack->labelCount = 3;
    stack->sourceFont = MakeFont();
    stack->gameObject()->SetActive(true);
    player->Frame();
    std::vector<WorldRichText*> labels = FindObjectsOfType<WorldRichText>();
    ASSERT_EQ(labels.size(), 3u) << c.mode;
    for (WorldRichText* label : labels) {
      EXPECT_EQ(label->fontSize(), c.size);
      EXPECT_EQ(label->transform()->position(), Vector3(0, 1.2f, 0));
      EXPECT_NE(label->font().get(), RichText::DefaultFont());
      EXPECT_EQ(label->font()->sourceFontFile.get(), stack->sourceFont.get());
      EXPECT_EQ(label->font()->material->shader->name, c.shader);
      Object::DestroyImmediate(label->gameObject());
    }
  }
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(Spawners, AStackThatCannotMakeItsFontAsset) {
  auto* shaded = Spawner<FontAssetStack>();
  shaded->stackMode = 2;
  shaded->labelCount = 2;
  shaded->gameObject()->SetActive(true);
  player->Frame();
  EXPECT_TRUE(FindObjectsOfType<WorldRichText>().empty());
  EXPECT_TRUE(log.Contains(LogType::Error, "no font asset could be made"));

  auto* plain = Spawner<FontAssetStack>();
  plain->labelCount = 2;
  plain->gameObject()->SetActive(true);
  player->Frame();
  const std::vector<WorldRichText*> labels = FindObjectsOfType<WorldRichText>();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->font().get(), RichText::DefaultFont());
}

TEST_F(Spawners, TheLadderStacksItsLinesByTheirHeightsUntilTheViewIsFull) {
  struct Case {
    int height;
    int lastSize;
  };
  for (const Case& c : {Case{400, 56}, Case{480, 64}}) {
    for (WorldRichText* label : FindObjectsOfType<WorldRichText>()) Object::DestroyImmediate(label->gameObject());
    Screen::SetResolution(800, c.height, false);
    auto* ladder = Spawner<FontSizeLadder>();
    ladder->gameObject()->SetActive(true);
    player->Frame();
    EXPECT_FLOAT_EQ(camera->orthographicSize, c.height / 2.0f);
    std::vector<WorldRichText*> labels = FindObjectsOfType<WorldRichText>();
    EXPECT_EQ(labels.size(), static_cast<std::size_t>((c.lastSize - 12) / 4 + 1)) << c.height;
    // Each line's box starts where the one above ends, the first one's top at the corner.
    float lineTop = c.height / 2.0f * 0.975f;
    const float left = -c.height / 2.0f * (800.0f / c.height) * 0.975f;
    for (int size = 12; size <= c.lastSize; size += 4) {
      GameObject* go = GameObject::Find("Font Size " + std::to_string(size) + " label");
      ASSERT_NE(go, nullptr) << size;
      auto* label = go->GetComponent<WorldRichText>();
      ASSERT_NE(label, nullptr) << size;
      EXPECT_EQ(label->text(), std::to_string(size) + " pt");
      EXPECT_EQ(label->fontSize(), size);
      const float lineHeight = label->GetPreferredValues().y;
      EXPECT_GE(lineHeight, static_cast<float>(size));
      EXPECT_NEAR(go->transform()->position().x, left, 1e-3f);
      EXPECT_NEAR(go->transform()->position().y + lineHeight / 2, lineTop, 1e-3f) << size;
      lineTop -= lineHeight;
    }
    if (c.lastSize == 56) {
      GameObject* empty = GameObject::Find("Font Size 60 label");
      ASSERT_NE(empty, nullptr);
      EXPECT_EQ(empty->GetComponent<WorldRichText>(), nullptr);
      EXPECT_EQ(GameObject::Find("Font Size 64 label"), nullptr);
      Object::DestroyImmediate(empty);
    }
  }
}

}  // namespace
