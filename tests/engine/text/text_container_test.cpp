/*
 * Follows an anchor and pivot set on a world label's TextContainer until they show up in the
 * label, its RectTransform and the container's rectangle. The container comes with the label, its
 * change flag marks the label as changed, and the next frame clears that mark.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/text/RichText.h"
#include "engine/text/TextContainer.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using testing_support::PlayerTest;

namespace {

class Containers : public PlayerTest {};

TEST_F(Containers, AnchorAndPivotPlaceAWorldLabelsRectangle) {
  auto* label = GameObject::Create("corner")->AddComponent<WorldRichText>();
  auto* container = label->gameObject()->GetComponent<TextContainer>();
  // An assertion, not an expectation, since everything below dereferences the container.
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->anchorPosition(), TextContainerAnchors::Middle);
  EXPECT_EQ(container->pivot(), Vector2(0.5f, 0.5f));
  label->SetText("abc");
  player->Frame();

  struct Case {
    TextContainerAnchors anchor;
    Vector2 pivot;
  };
  const Case corners[] = {{TextContainerAnchors::TopLeft, {0, 1}},
                          {TextContainerAnchors::BottomLeft, {0, 0}},
                          {TextContainerAnchors::TopRight, {1, 1}},
                          {TextContainerAnchors::BottomRight, {1, 0}},
                          {TextContainerAnchors::Bottom, {0.5f, 0}}};
  for (const Case& c : corners) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    EXPECT_EQ(TextContainer::AnchorPivot(c.anchor), c.pivot);
    container->SetAnchorPosition(c.anchor);
    container->SetPivot(c.pivot);
    container->SetHasChanged(true);
    EXPECT_TRUE(label->havePropertiesChanged());
    player->Frame();
    EXPECT_FALSE(label->havePropertiesChanged());
    EXPECT_EQ(label->pivot(), c.pivot);
    EXPECT_EQ(label->rectTransform()->pivot(), c.pivot);
    // The default 20 x 5 rectangle hangs off the object's origin by the pivot.
    EXPECT_FLOAT_EQ(container->rect().xMin(), -20 * c.pivot.x);
    EXPECT_FLOAT_EQ(container->rect().yMin(), -5 * c.pivot.y);
  }
  // A new size reaches the RectTransform and the label at once, without a frame.
  container->SetSize({40, 8});
  EXPECT_EQ(label->rectTransform()->sizeDelta(), Vector2(40, 8));
  EXPECT_EQ(label->rectSize(), Vector2(40, 8));
}

}  // namespace
