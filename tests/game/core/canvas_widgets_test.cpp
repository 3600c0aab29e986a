// The canvas widgets as a prefab carries them: the sorting setter lifts its nested canvas above the
// later siblings one frame after it starts, and the alpha threshold lets clicks on see-through pixels
// reach what lies underneath.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "tessivane/core/widgets/CanvasWidgets.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using tessivane::core::AlphaHitThreshold;
using tessivane::core::CanvasSortingSetter;

namespace {

constexpr const char* kBadgePrefab = "CanvasWidgetsTest/Badge";

// A 4 x 4 picture whose left half is almost transparent and whose right half is opaque.
Sprite* HalfClearSprite() {
  auto* texture = NewObject<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, Color(1, 1, 1, x < 2 ? 0.05f : 1.0f));
  texture->Apply();
  return Sprite::Create(texture, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f));
}

class CanvasWidgetsTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Prefab::Register(kBadgePrefab, [](Transform* parent) {
      RectTransform* rect = MakeRect("Badge", parent, 100, 100, 200, 200);
      GameObject* badge = rect->gameObject();
      badge->AddComponent<Canvas>();
      badge->AddComponent<GraphicRaycaster>();
      badge->AddComponent<CanvasSortingSetter>();
      Image* picture = MakeImage("Picture", badge->transform(), 0, 0, 200, 200);
      picture->SetSprite(HalfClearSprite());
      picture->gameObject()->AddComponent<AlphaHitThreshold>();
      picture->gameObject()->AddComponent<Button>();
      return badge;
    });
  }
  // Counts the clicks of the button on `image`'s object.
  void Count(Image* image, const std::string& name) {
    Button* button = image->gameObject()->GetComponent<Button>();
    if (button == nullptr) button = image->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([this, name] { clicks.push_back(name); });
  }
  std::vector<std::string> clicks;
};

TEST_F(CanvasWidgetsTest, ThePrefabsCanvasRisesAfterAFrameAndItsClearPixelsLetClicksThrough) {
  GameObject* badge = Instantiate(Prefab(kBadgePrefab), root());
  ASSERT_NE(badge, nullptr);
  // Drawn after the badge, so on top of it until the badge's canvas sorts itself higher.
  Image* cover = MakeImage("Cover", root(), 100, 100, 200, 200);
  Count(cover, "cover");
  Image* picture = badge->GetComponentInChildren<Image>();
  Count(picture, "badge");
  Canvas* nested = badge->GetComponent<Canvas>();

  player->Frame();  // starts: the threshold is set, the sorting waits a frame
  EXPECT_FLOAT_EQ(picture->alphaHitTestMinimumThreshold, 0.1f);
  EXPECT_FALSE(nested->overrideSorting);
  player->Frame();
  EXPECT_TRUE(nested->overrideSorting);
  EXPECT_EQ(nested->sortingLayerName(), std::string(tessivane::core::kCanvasSortingDefaultLayer));
  EXPECT_EQ(nested->sortingOrder, tessivane::core::kCanvasSortingDefaultOrder);

  ClickAt({250, 200});  // the opaque half
  ClickAt({150, 200});  // the clear half
  EXPECT_EQ(clicks, (std::vector<std::string>{"badge", "cover"}));
}

TEST_F(CanvasWidgetsTest, WithoutACanvasOrAnImageNothingChanges) {
  GameObject* plain = MakeRect("Plain", root(), 0, 0, 10, 10)->gameObject();
  plain->AddComponent<CanvasSortingSetter>();
  plain->AddComponent<AlphaHitThreshold>();
  player->RunFrames(3);
  EXPECT_EQ(plain->GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Exception), 0);
}

}  // namespace
