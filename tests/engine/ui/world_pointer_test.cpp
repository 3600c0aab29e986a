// Pointer events through cameras: camera canvases, sprites with colliders, sorting layers, alpha
// hit tests, and the colliders' mouse messages fed by the input driver.

#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/MouseEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/support/Recorder.h"
#include "tests/support/RenderScene.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using testing_support::MessageLog;
using testing_support::UiTest;
using Strings = std::vector<std::string>;

namespace {

class Clicks : public UIBehaviour, public IPointerClickHandler {
 public:
  MessageLog* log = nullptr;
  // Logs the object's name, so one log shared by several objects tells which of them took each
  // click.
  void OnPointerClick(PointerEventData&) override { log->Add(gameObject()->name); }
};

class MouseRecorder : public MonoBehaviour, public MouseHandler {
 public:
  MessageLog* log = nullptr;
  void OnMouseEnter() override { log->Add("MouseEnter"); }
  void OnMouseUpAsButton() override { log->Add("MouseClick"); }
};

class WorldPointerTest : public UiTest {
 protected:
  // An orthographic main camera showing the screen at one world unit per pixel, centred on the origin.
  Camera* MakeCamera(bool orthographic = true) {
    GameObject* go = GameObject::Create("Camera");
    go->tag = "MainCamera";
    // The camera stands back from the sprites, which lie at z = 0.
    go->transform()->SetPosition({0, 0, -10});
    auto* camera = go->AddComponent<Camera>();
    camera->orthographic = orthographic;
    // Half the view height in world units: 2 * 360 = 720 units for a screen 720 pixels high.
    // Screen point (640, 360) is therefore world (0, 0), and (650, 360) is world (10, 0).
    camera->orthographicSize = 360;
    return camera;
  }
  // A 100 x 100 sprite with a box collider, centred at (x, y) in the world.
  GameObject* MakeSpriteObject(const std::string& name, float x, float y, int order) {
    SpriteRenderer* renderer =
        testing_support::AddSprite(name, testing_support::SolidSprite(100, 100, {255, 255, 255, 255}), {x, y, 0});
    renderer->sortingOrder = order;
    renderer->gameObject()->AddComponent<BoxCollider2D>()->size = {100, 100};
    Listen(renderer);
    return renderer->gameObject();
  }
  // The log pointer has to be set here, since the click handler uses it without a null check.
  void Listen(Component* on) { on->gameObject()->AddComponent<Clicks>()->log = &clicks; }
  MessageLog clicks;
};

TEST_F(WorldPointerTest, CameraCanvasFillsTheViewAndConvertsThroughTheCamera) {
  for (bool orthographic : {true, false}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    Camera* camera = MakeCamera(orthographic);
    Canvas* c = MakeCanvas("CameraCanvas", 0);
    c->SetRenderMode(RenderMode::ScreenSpaceCamera);
    c->worldCamera = camera;
    // Sizes the canvas to the camera's view now; no frame runs between this and the reading of the
    // corners.
    c->UpdateRootRect();
    std::array<Vector3, 4> corners;
    c->rectTransform()->GetWorldCorners(corners);
    const Vector3 lowerLeft = camera->WorldToScreenPoint(corners[0]);
    const Vector3 upperRight = camera->WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(lowerLeft.x, 0.0f, 1e-2f);
    EXPECT_NEAR(lowerLeft.y, 0.0f, 1e-2f);
    EXPECT_NEAR(upperRight.x, 1280.0f, 1e-1f);
    EXPECT_NEAR(upperRight.y, 720.0f, 1e-1f);
    EXPECT_NEAR(lowerLeft.z, 100.0f, 1e-3f) << "planeDistance in front of the camera";

    RectTransform* panel = MakeRect("panel", c->transform(), 590, 310, 100, 100);  // centred
    Vector2 local;
    // The rect spans 590 to 690 across and 310 to 410 up, so (650, 370) lies 60 units in from its
    // lower left corner on both axes. Local coordinates are thus measured from that corner.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {650, 370}, camera, local));
    EXPECT_NEAR(local.x, 60.0f, 1e-2f);
    EXPECT_NEAR(local.y, 60.0f, 1e-2f);
    // Both objects go before the next pass, so the perspective round does not start with a second
    // canvas and a second camera tagged MainCamera.
    Object::DestroyImmediate(c->gameObject());
    Object::DestroyImmediate(camera->gameObject());
  }
}

TEST_F(WorldPointerTest, ClicksReachSpritesThroughAPhysicsRaycasterUnlessUiCoversThem) {
  Camera* camera = MakeCamera();
  camera->gameObject()->AddComponent<Physics2DRaycaster>();
  // "low" covers world x from -50 to 50 and "high" from -20 to 80. Screen x 650 is world 10,
  // inside both; screen x 600 is world -40, inside "low" alone.
  MakeSpriteObject("low", 0, 0, 0);
  MakeSpriteObject("high", 30, 0, 5);

  ClickAt({650, 360});  // over both sprites
  EXPECT_EQ(clicks.entries, (Strings{"high"})) << "the sprite drawn on top";
  ClickAt({600, 360});  // over the lower one only
  EXPECT_EQ(clicks.entries, (Strings{"high", "low"}));

  // The image spans 500 to 800 across and 300 to 500 up, so it covers the point clicked next.
  Image* cover = MakeImage("cover", root(), 500, 300, 300, 200);
  Listen(cover);
  ClickAt({650, 360});
  EXPECT_EQ(clicks.entries.back(), "cover") << "overlay UI is in front of the world";
  // The image stays visible and keeps its click handler, but no longer stops the pointer, so the
  // same click falls through to the sprite.
  cover->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  ClickAt({650, 360});
  EXPECT_EQ(clicks.entries.back(), "high");
}

TEST_F(WorldPointerTest, SortingLayersOrderCanvasesBeforeTheirOrders) {
  SortingLayer::Add("Front");
  Canvas* front = MakeCanvas("Front", 0);
  front->SetSortingLayerName("Front");
  // The fixture's canvas has the higher order, 10 against 0, yet loses the click: the sorting
  // layer is compared first, and order counts only within one layer.
  canvas->sortingOrder = 10;
  Listen(MakeImage("back", root(), 0, 0, 100, 100));
  Listen(MakeImage("front", front->transform(), 0, 0, 100, 100));
  ClickAt({50, 50});
  EXPECT_EQ(clicks.entries, (Strings{"front"}));
  EXPECT_EQ(front->sortingLayerName(), "Front");
}

TEST_F(WorldPointerTest, AlphaThresholdLetsClicksThroughTransparentPixels) {
  Listen(MakeImage("behind", root(), 0, 0, 200, 100));
  // Made after "behind" under the same parent and with the same rect, so it is in front and is
  // asked first.
  Image* shape = MakeImage("shape", root(), 0, 0, 200, 100);
  Listen(shape);
  // Left half clear, right half opaque.
  Texture2D* texture = testing_support::SolidTexture(2, 1, {0, 0, 0, 0});
  texture->SetPixel(1, 0, Color::white());
  texture->Apply();
  shape->SetSprite(Sprite::Create(texture, Rect(0, 0, 2, 1), {0.5f, 0.5f}));
  // The two texels stretch over 200 units, 100 each. A click at x = 50 meets alpha 0, below 0.5,
  // and passes to "behind"; one at x = 150 meets alpha 1 and stays on "shape".
  shape->alphaHitTestMinimumThreshold = 0.5f;
  ClickAt({50, 50});
  ClickAt({150, 50});
  EXPECT_EQ(clicks.entries, (Strings{"behind", "shape"}));
}

TEST_F(WorldPointerTest, ImageTakesItsSpriteSizeInCanvasUnits) {
  Image* image = MakeImage("image", root(), 0, 0, 10, 10);
  image->SetSprite(testing_support::SolidSprite(64, 32, {255, 0, 0, 255}, 50.0f));
  canvas->referencePixelsPerUnit = 100.0f;
  // The width is 64 * 100 / 50 = 128, and the height likewise 32 * 2 = 64. The canvas value was
  // changed after the sprite was set, so the size must follow the current value.
  EXPECT_FLOAT_EQ(image->preferredWidth(), 128.0f) << "50 sprite pixels per unit against 100 for the canvas";
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->rect().size(), Vector2(128, 64));
}

TEST_F(WorldPointerTest, DrivenPointerAlsoFeedsTheCollidersMouseMessages) {
  // No Physics2DRaycaster is added to this camera, so the mouse messages do not depend on one.
  MakeCamera();
  GameObject* sprite = MakeSpriteObject("sprite", 0, 0, 0);
  MessageLog mouse;
  sprite->AddComponent<MouseRecorder>()->log = &mouse;
  // The screen centre is world (0, 0), the middle of the sprite's collider. Entering is reported
  // before the click although the pointer was never moved there separately.
  ClickAt({640, 360});
  EXPECT_EQ(mouse.entries, (Strings{"MouseEnter", "MouseClick"}));
}

}  // namespace
