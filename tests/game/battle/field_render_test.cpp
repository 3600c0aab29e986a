/*
 * Renders the battle field and the unit portraits and checks the pixels. The field test renders
 * once with the units and once without them, then compares both pictures at chosen world points.
 * The portrait test follows the sprites and textures held by PortraitCapture from capture through
 * release to the unloading of the scene.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "sandbox/battle/BattleEndpoints.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/PlayConstants.h"
#include "tessivane/battle/PortraitCapture.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tests/support/BattleFixture.h"

using namespace engine;
using namespace tessivane::battle;

namespace {

constexpr int kWidth = 356;
constexpr int kHeight = 200;

// The set-up field through the main camera, as the compositor draws it.
class FieldRenderTest : public testing_support::BattleTest {
 protected:
  FieldRenderTest() : BattleTest(testing_support::kEnteredBattle) {}
  // The texture stays set as the camera's target afterwards. At maps world points through that
  // same camera, so call this before At.
  RenderTexture* RenderField() {
    Camera* camera = Camera::main();
    EXPECT_NE(camera, nullptr);
    auto* target = NewObject<RenderTexture>(kWidth, kHeight);
    camera->targetTexture = target;
    camera->Render();
    return target;
  }
  // Drops the fraction of the screen point to pick one pixel; the world point has to lie inside
  // the camera's view.
  static Color32 At(RenderTexture* texture, Vector3 world) {
    const Vector3 p = Camera::main()->WorldToScreenPoint(world);
    return texture->GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static bool Same(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
};

TEST_F(FieldRenderTest, TheUnitsStandAtTheirPlaces) {
  ASSERT_TRUE(EnterBattle(sandbox::kFullStage)) << startError;
  player->Frame();  // the animators show their first frames
  BattleController* c = controller();
  std::vector<GameObject*> units = {c->PlayerUnit()};
  for (const auto& [slot, unit] : c->EnemyUnits()) units.push_back(unit.get());
  for (const auto& [index, unit] : c->AllyUnits()) units.push_back(unit.get());
  ASSERT_EQ(units.size(), 6u);
  RenderTexture* withUnits = RenderField();
  for (GameObject* unit : units) unit->SetActive(false);
  // With the units switched off this is the bare field, so a pixel that differs from withUnits was
  // drawn by a unit.
  RenderTexture* empty = RenderField();
  for (GameObject* unit : units) unit->SetActive(true);

  // Each unit draws over the field within a unit of its place (enemies centred on it, the
  // characters standing on it).
  for (GameObject* unit : units) {
    const Vector3 place = unit->transform()->position();
    bool drawn = false;
    // Samples up to nine heights, from 0.5 below the place to 1.5 above it, and stops at the first
    // that differs. Steps of 0.25 are exact in a float, so 1.5 itself is tried.
    for (float dy = -0.5f; dy <= 1.5f && !drawn; dy += 0.25f)
      drawn = !Same(At(withUnits, place + Vector3(0, dy, 0)), At(empty, place + Vector3(0, dy, 0)));
    EXPECT_TRUE(drawn) << unit->name << " at " << place.x << ", " << place.y;
  }
  // Nothing is drawn between the two sides.
  EXPECT_TRUE(Same(At(withUnits, {0.0f, 1.0f, 0.0f}), At(empty, {0.0f, 1.0f, 0.0f})));
  EXPECT_EQ(c->PlayerUnit()->transform()->position(), BattleController::SpawnPoint0);
  EXPECT_EQ(c->AllyUnit(0)->transform()->position(), BattleController::SpawnPoint1);
}

TEST_F(FieldRenderTest, PortraitsAreSmallPicturesOfTheDressedUnit) {
  ASSERT_TRUE(EnterBattle(sandbox::kOneEnemyStage)) << startError;
  PortraitCapture* capture = PortraitCapture::Instance.get();
  ASSERT_NE(capture, nullptr);
  Sprite* portrait = controller()->actionTrack->Find(kPlayerKey)->image->sprite().get();
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->pivot(), (Vector2{34.0f, 70.0f}));
  // Kept as a Ref to the end of the test, where it must test false once the scene has let go of
  // its portraits.
  Ref<Texture2D> texture = portrait->texture();
  ASSERT_NE(texture, nullptr);
  int drawn = 0;
  // Counts the pixels that are not fully transparent, since an empty capture would still give a
  // sprite of the right size.
  for (int y = 0; y < texture->height(); ++y)
    for (int x = 0; x < texture->width(); ++x) drawn += texture->GetPixel(x, y).a > 0.0f ? 1 : 0;
  EXPECT_GT(drawn, 50);

  // Nothing is made without a prefab; freeing a portrait frees its texture.
  const int held = capture->HeldPortraits();
  EXPECT_EQ(capture->Capture(Prefab(), "", "", "", "", "", ""), nullptr);
  EXPECT_EQ(capture->HeldPortraits(), held);
  // Adds one portrait to those held; releasing it must bring the count back to held and, a frame
  // later, destroy its texture.
  Sprite* extra = capture->Capture(controller()->unitPrefab, "north", "", "", "", "", "");
  ASSERT_NE(extra, nullptr);
  Ref<Texture2D> extraTexture = extra->texture();
  capture->Release(extra);
  player->Frame();
  EXPECT_FALSE(extraTexture);
  EXPECT_EQ(capture->HeldPortraits(), held);

  // A second capture component goes; the first stays.
  Ref<GameObject> second = GameObject::Create("SecondCapture");
  second->AddComponent<PortraitCapture>();
  player->Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(PortraitCapture::Instance.get(), capture);

  // Leaving the scene frees every portrait still held.
  SceneManager::LoadScene(std::string(kBattleScene));
  player->RunFrames(2);
  EXPECT_FALSE(texture);
}

}  // namespace
