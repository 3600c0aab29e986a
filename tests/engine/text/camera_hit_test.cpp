// Hit tests of labels seen through the engine's cameras: a label on a camera canvas, a world-space
// label before a camera whose viewport covers part of the screen, and an overlay label without one.

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/text/RichText.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using testing_support::UiTest;

namespace {

class CameraHits : public UiTest {
 protected:
  Camera* MakeCamera(bool orthographic, Vector3 position) {
    GameObject* go = GameObject::Create("Camera");
    go->transform()->SetPosition(position);
    auto* camera = go->AddComponent<Camera>();
    camera->orthographic = orthographic;
    camera->orthographicSize = 360;
    return camera;
  }

  // Where the middle of character i of the label shows on the screen.
  static Vector3 CharacterOnScreen(const RichText& label, const Camera& camera, int i) {
    const CharacterInfo& c = label.textInfo().characterInfo[static_cast<std::size_t>(i)];
    const Vector3 local = (c.bottomLeft + c.topRight) * 0.5f;
    return camera.WorldToScreenPoint(label.transform()->localToWorldMatrix().MultiplyPoint3x4(local));
  }
  static Vector3 LocalOnScreen(const RichText& label, const Camera& camera, Vector3 local) {
    return camera.WorldToScreenPoint(label.transform()->localToWorldMatrix().MultiplyPoint3x4(local));
  }

  // Every character of "ab cd" is found at its own middle through `camera`, the space only when
  // invisible characters count; the word and line tests agree.
  static void ExpectEachCharacterFound(const RichText& label, const Camera& camera) {
    const int expectedWord[] = {0, 0, -1, 1, 1};
    for (int i = 0; i < 5; ++i) {
      const Vector3 p = CharacterOnScreen(label, camera, i);
      EXPECT_EQ(FindIntersectingCharacter(label, p, &camera, true), i == 2 ? -1 : i) << i;
      EXPECT_EQ(FindIntersectingCharacter(label, p, &camera, false), i) << i;
      EXPECT_EQ(FindIntersectingWord(label, p, &camera), expectedWord[i]) << i;
      EXPECT_EQ(FindIntersectingLine(label, p, &camera), 0) << i;
      EXPECT_TRUE(IsIntersectingRectTransform(label, p, &camera)) << i;
    }
  }
};

TEST_F(CameraHits, LabelOnACameraCanvas) {
  for (bool orthographic : {true, false}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    Camera* camera = MakeCamera(orthographic, {30, -20, -10});
    Canvas* c = MakeCanvas("CameraCanvas", 0);
    c->SetRenderMode(RenderMode::ScreenSpaceCamera);
    c->worldCamera = camera;
    c->UpdateRootRect();
    RectTransform* rect = MakeRect("label", c->transform(), 300, 200, 400, 100);
    auto* label = rect->gameObject()->AddComponent<CanvasRichText>();
    label->SetFontSize(40);
    label->SetText("ab cd");
    label->ForceMeshUpdate();

    ExpectEachCharacterFound(*label, *camera);
    // The canvas sits 100 units before the camera, not in screen pixels: without the camera the
    // point misses.
    EXPECT_EQ(FindIntersectingCharacter(*label, CharacterOnScreen(*label, *camera, 0), nullptr, true), -1);
    // The rectangle's lower-left corner is in, its upper-right corner is not.
    EXPECT_TRUE(IsIntersectingRectTransform(*label, LocalOnScreen(*label, *camera, {0.01f, 0.01f, 0}), camera));
    EXPECT_FALSE(IsIntersectingRectTransform(*label, LocalOnScreen(*label, *camera, {400.1f, 50, 0}), camera));
    Object::DestroyImmediate(c->gameObject());
    Object::DestroyImmediate(camera->gameObject());
  }
}

TEST_F(CameraHits, TurnedWorldLabelBeforeACameraOnHalfTheScreen) {
  Camera* camera = MakeCamera(false, {0, 0, -20});
  camera->rect = Rect(0.5f, 0, 0.5f, 1);  // the right half: pixels 640..1280
  auto* label = GameObject::Create("world")->AddComponent<WorldRichText>();
  label->transform()->SetPosition({2, 1, 5});
  label->transform()->SetRotation(Quaternion::Euler(15, 30, 5));
  label->SetFontSize(2);
  label->SetText("ab cd");
  label->ForceMeshUpdate();

  ExpectEachCharacterFound(*label, *camera);
  const Vector3 onB = CharacterOnScreen(*label, *camera, 1);
  EXPECT_GT(onB.x, 640.0f) << "seen in the camera's half";
  // The same pixel taken as if the camera covered the whole screen lands elsewhere on the label.
  camera->rect = Rect(0, 0, 1, 1);
  EXPECT_NE(FindIntersectingCharacter(*label, onB, camera, true), 1);
}

TEST_F(CameraHits, OverlayLabelTakesScreenPixels) {
  RectTransform* rect = MakeRect("label", root(), 100, 100, 200, 50);
  auto* label = rect->gameObject()->AddComponent<CanvasRichText>();
  label->SetFontSize(10);
  label->SetText("ab");
  label->SetAlignment(TextAlignment::BottomLeft);
  label->ForceMeshUpdate();
  // Bottom-left aligned: "a" covers x 100..105 and "b" 105..110, from the descender up.
  EXPECT_EQ(FindIntersectingCharacter(*label, {102, 103, 0}, nullptr, true), 0);
  EXPECT_EQ(FindIntersectingCharacter(*label, {107, 103, 0}, nullptr, true), 1);
  EXPECT_EQ(FindIntersectingCharacter(*label, {112, 103, 0}, nullptr, true), -1);
  EXPECT_TRUE(IsIntersectingRectTransform(*label, {299, 149, 0}, nullptr));
  EXPECT_FALSE(IsIntersectingRectTransform(*label, {300, 149, 0}, nullptr));
}

}  // namespace
