// The look cards and rows from their prefabs: every part their display reads is wired, they stack like
// the catalogue card, they draw the shipped looks and plain items, and the pointer reaches them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/appearance/CatalogueCardPrefab.h"
#include "content/appearance/CharacterRigPrefab.h"
#include "content/appearance/LookCardPrefabs.h"
#include "engine/Engine.h"
#include "engine/math/ColorUtility.h"
#include "engine/physics/Collider2D.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/appearance/LayeredDisplayA.h"
#include "tessivane/appearance/LayeredDisplayB.h"
#include "tessivane/appearance/LayeredDisplayC.h"
#include "tessivane/appearance/LayeredDisplayD.h"
#include "tessivane/appearance/LayeredDisplayE.h"
#include "tessivane/appearance/LayeredDisplayF.h"
#include "tessivane/appearance/RewardItemDisplay.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/TooltipManager.h"
#include "tessivane/screens/panels/OutfitSetTexts.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TooltipTesting.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using namespace tessivane::appearance;
using tessivane::core::PlayerDataStore;
using tessivane::core::TooltipManager;

namespace {

namespace prefabs = content::appearance;

std::string SpriteName(const Ref<Sprite>& sprite) { return IsAlive(sprite.get()) ? sprite->name : "<none>"; }
std::string SpriteName(SpriteRenderer* renderer) {
  return renderer ? SpriteName(renderer->sprite) : "<no renderer>";
}

// The look parts a family member reads, by name, that are unset.
std::vector<std::string> MissingLookParts(const LayeredDisplay& display) {
  // Names are collected rather than asserted one by one, so a single failed comparison with an
  // empty list prints all the unset parts of a prefab together.
  std::vector<std::string> missing;
  auto need = [&](bool set, const std::string& what) {
    if (!set) missing.push_back(what);
  };
  need(IsAlive(display.iconRenderer.get()), "iconRenderer");
  need(IsAlive(display.spriteLayerObject.get()), "spriteLayerObject");
  need(IsAlive(display.spriteLayerRenderer.get()), "spriteLayerRenderer");
  need(IsAlive(display.animatedLayerAObject.get()), "animatedLayerAObject");
  need(IsAlive(display.animatedLayerARenderer.get()), "animatedLayerARenderer");
  need(IsAlive(display.animatedLayerAAnimator.get()), "animatedLayerAAnimator");
  need(IsAlive(display.animatedLayerAMask.get()), "animatedLayerAMask");
  need(IsAlive(display.animatedLayerBObject.get()), "animatedLayerBObject");
  need(IsAlive(display.animatedLayerBRenderer.get()), "animatedLayerBRenderer");
  need(IsAlive(display.animatedLayerBAnimator.get()), "animatedLayerBAnimator");
  need(IsAlive(display.animatedLayerBMask.get()), "animatedLayerBMask");
  // The index goes into the name, so an unset third part is reported as "figureRenderers[2]".
  for (int i = 0; i < LayeredDisplay::kFigureParts; ++i)
    need(IsAlive(display.figureRenderers[i].get()), "figureRenderers[" + std::to_string(i) + "]");
  return missing;
}

// The fields beyond the look parts, per prefab.
std::vector<std::string> MissingOwnFields(GameObject* root) {
  // Each block runs only if the root carries that component, and a root with none of them gives an
  // empty list. An empty result therefore doesn't prove that a display is present; the caller
  // checks that separately.
  std::vector<std::string> missing;
  auto need = [&](bool set, const std::string& what) {
    if (!set) missing.push_back(what);
  };
  if (auto* a = root->GetComponent<LayeredDisplayA>()) {
    need(IsAlive(a->lockMarker.get()), "lockMarker");
    need(IsAlive(a->equipButton.get()), "equipButton");
    need(IsAlive(a->useButton.get()), "useButton");
    need(IsAlive(a->countLabel.get()), "countLabel");
    need(IsAlive(a->levelLabel.get()), "levelLabel");
    need(IsAlive(a->cardButton.get()), "cardButton");
    need(IsAlive(root->GetComponent<Canvas>()), "the card's own canvas");
  }
  // LayeredDisplayF is not a LayeredDisplay, so MissingLookParts can't take it. Its figure parts
  // are checked here instead.
  if (auto* f = root->GetComponent<LayeredDisplayF>()) {
    need(IsAlive(f->levelLabel.get()), "levelLabel");
    need(IsAlive(f->nameLabel.get()), "nameLabel");
    need(IsAlive(f->badgeImage.get()), "badgeImage");
    need(IsAlive(f->flagOffObject.get()), "flagOffObject");
    need(IsAlive(f->flagOnObject.get()), "flagOnObject");
    need(IsAlive(f->actionButton.get()), "actionButton");
    for (int i = 0; i < LayeredDisplayF::kFigureParts; ++i)
      need(IsAlive(f->figureRenderers[i].get()), "figureRenderers[" + std::to_string(i) + "]");
  }
  if (auto* e = root->GetComponent<LayeredDisplayE>()) need(IsAlive(e->amountLabel.get()), "amountLabel");
  if (auto* b = root->GetComponent<LayeredDisplayB>()) need(IsAlive(b->countLabel.get()), "countLabel");
  if (auto* r = root->GetComponent<RewardItemDisplay>()) need(IsAlive(r->amountLabel.get()), "amountLabel");
  return missing;
}

// The prefabs whose root carries a LayeredDisplay. The player card is left out, because tests that
// loop over this list use that base type directly.
const std::vector<std::string_view> kLookPrefabs = {prefabs::kItemCardPrefab, prefabs::kPreviewCardPrefab,
                                                    prefabs::kListRowPrefab, prefabs::kItemRowPrefab,
                                                    prefabs::kRewardCardPrefab};
// The look prefabs plus the player card. A test that loops over this list has to branch for the
// player card before it touches a LayeredDisplay.
const std::vector<std::string_view> kAllPrefabs = {prefabs::kItemCardPrefab,   prefabs::kPreviewCardPrefab,
                                                   prefabs::kPlayerCardPrefab, prefabs::kListRowPrefab,
                                                   prefabs::kItemRowPrefab,    prefabs::kRewardCardPrefab};

// The shipped content, the fixture player's look settings in the store, and a camera whose
// Physics2DRaycaster and the cards' canvases bring the pointer: 100 pixels per world unit, the
// origin at the screen's centre.
class LookCardPrefabsTest : public testing_support::WithShippedContent<testing_support::UiTest> {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    content::RegisterAll();
    // Looks drawn without an explicit variant or colour take them from this store. With "north",
    // for example, the item row draws "costume_linen" as the sprite "costume_linen_second".
    store = GameObject::Create("Store")->AddComponent<PlayerDataStore>();
    store->variantText = "north";
    store->colourText = "#C08040";

    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    // Half the visible height in world units: 2 * 3.6 = 7.2 units over a 720 pixel screen gives
    // 100 pixels per unit. The pointer positions in the tests below depend on this.
    camera->orthographicSize = 3.6f;
    // Brings the pointer to the cards that have a 2D collider on their root. The item card has no
    // collider and is reached through its own canvas.
    cameraObject->AddComponent<Physics2DRaycaster>();

    tooltipRoot = testing_support::MakeTooltipManager(root(), canvas)->tooltipRoot.get();
    // The log is cleared after this frame, not before it, so that set-up messages don't count in
    // the tests that expect no errors or warnings.
    player->Frame();
    log.Clear();  // the manager is not a root object here, which it reports
  }

  // Instantiates a prefab and runs one frame, so the card comes back already started and
  // clickable. Returns null when there is nothing to instantiate. Cards made in a loop should be
  // destroyed before the next one if the pointer or the picture is used, as they would otherwise
  // share the same place.
  GameObject* Make(std::string_view name) {
    GameObject* made = Instantiate(Prefab(std::string(name)));
    if (made == nullptr) return nullptr;
    // A prefab can't refer to a camera in the scene, so the camera is set here, before the first
    // frame. Passing true includes canvases on inactive children, which may be switched on later.
    for (Canvas* own : made->GetComponentsInChildren<Canvas>(true)) own->worldCamera = camera;
    player->Frame();  // Start wires the buttons
    return made;
  }

  // The check is non-fatal because the helper returns a value: a bad text marks the test as
  // failed, and the test goes on.
  static Color Html(const std::string& text) {
    Color colour;
    EXPECT_TRUE(ColorUtility::TryParseHtmlString(text, colour)) << text;
    return colour;
  }

  // The camera's picture on a mid-grey ground, so that a shadow shows on it: 60 pixels a world unit.
  RenderTexture* Picture() {
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = kGround;
    // 432 pixels over the 7.2 visible units gives 60 pixels per unit. The texture is square, so
    // the picture covers -3.6 to 3.6 on both axes and a point outside that has no pixel. The
    // camera keeps this target afterwards, which At relies on.
    camera->targetTexture = NewObject<RenderTexture>(432, 432);
    camera->Render();
    return camera->targetTexture.get();
  }
  Color32 At(RenderTexture* picture, Vector3 world) const {
    // The screen point is used directly as a pixel of the picture, so Picture must have run first
    // to make the texture the camera's target. The world origin then lands on pixel (216, 216),
    // and x = 0.9 on column 216 + 54 = 270. The casts drop the fraction.
    const Vector3 p = camera->WorldToScreenPoint(world);
    return picture->GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  // 0.5 * 255 = 127.5, which is stored as 128, the value IsGround compares with. The two must
  // change together.
  static inline const Color kGround{0.5f, 0.5f, 0.5f, 1.0f};
  PlayerDataStore* store = nullptr;
  Camera* camera = nullptr;
  GameObject* tooltipRoot = nullptr;
};

// An exact match with no tolerance, so even a faint tint over the ground counts as something
// drawn.
bool IsGround(Color32 pixel) { return pixel.r == 128 && pixel.g == 128 && pixel.b == 128; }
// Darker than the ground, yet the ground still shows through.
bool IsShadow(Color32 pixel) {
  // The upper bounds keep out the bare ground at 128, and the lower bounds keep out opaque black,
  // which would hide the ground. A half-transparent black over the ground gives about 64 and
  // passes.
  return pixel.r < 120 && pixel.g < 120 && pixel.b < 124 && pixel.r > 40 && pixel.g > 40 && pixel.b > 40;
}

TEST_F(LookCardPrefabsTest, EveryPrefabSetsEveryFieldItsDisplayReadsAndStartsWithAnEmptyLook) {
  for (std::string_view name : kAllPrefabs) {
    SCOPED_TRACE(std::string(name));
    GameObject* made = Make(name);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(MissingOwnFields(made), std::vector<std::string>{});
    auto* display = made->GetComponent<LayeredDisplay>();
    // The player card has no LayeredDisplay, so it gets its own checks and skips the rest of the
    // loop, which would dereference a null display.
    if (name == prefabs::kPlayerCardPrefab) {
      EXPECT_EQ(display, nullptr);
      auto* card = made->GetComponent<LayeredDisplayF>();
      ASSERT_NE(card, nullptr);
      // Display F draws into the figure without ever showing it, so it must be there from the start.
      EXPECT_TRUE(card->figureRenderers[0]->gameObject()->activeInHierarchy());
      // The action button starts hidden; a record shown through ShowRecordWithButton brings it up,
      // as the click test below relies on.
      EXPECT_FALSE(card->actionButton->gameObject()->activeSelf());
      continue;
    }
    ASSERT_NE(display, nullptr) << "the display sits on the root, where the pointer handlers are";
    EXPECT_EQ(MissingLookParts(*display), std::vector<std::string>{});
    // The layers start inactive so that a card shows nothing before its first look. The displays
    // switch on the one they draw, which the tests below check with activeInHierarchy.
    EXPECT_FALSE(display->spriteLayerObject->activeSelf());
    EXPECT_FALSE(display->animatedLayerAObject->activeSelf());
    EXPECT_FALSE(display->animatedLayerBObject->activeSelf());
    EXPECT_FALSE(display->figureRenderers[0]->gameObject()->activeSelf());
    // Hiding the root part hides the whole figure.
    for (int i = 1; i < LayeredDisplay::kFigureParts; ++i)
      EXPECT_TRUE(display->figureRenderers[i]->transform()->IsChildOf(display->figureRenderers[0]->transform()))
          << i;
    EXPECT_EQ(made->GetComponent<Collider2D>() != nullptr, name != prefabs::kItemCardPrefab)
        << "a 2D collider on the root for every card but the one with its own canvas";
  }
}

// A card stacked differently from the catalogue card would draw a look in another order beside it,
// and a mask reaching another layer's order would clip that layer too.
TEST_F(LookCardPrefabsTest, LooksStackInTheCatalogueCardsOrderAndEachMaskClipsOnlyItsLayer) {
  auto* reference = Make(prefabs::kCatalogueCardPrefab)->GetComponent<LayeredDisplayD>();
  ASSERT_NE(reference, nullptr);
  // Puts the sorting orders in one fixed sequence: icon, sprite layer, animated layer A, animated
  // layer B, then the figure parts by index. Two lists can then be compared entry by entry.
  auto orders = [](const LayeredDisplay& d) {
    std::vector<int> list = {d.iconRenderer->sortingOrder, d.spriteLayerRenderer->sortingOrder,
                             d.animatedLayerARenderer->sortingOrder, d.animatedLayerBRenderer->sortingOrder};
    for (const auto& part : d.figureRenderers) list.push_back(part->sortingOrder);
    return list;
  };
  const std::vector<int> expected = orders(*reference);
  for (std::string_view name : kLookPrefabs) {
    SCOPED_TRACE(std::string(name));
    auto* display = Make(name)->GetComponent<LayeredDisplay>();
    ASSERT_NE(display, nullptr);
    // The numbers themselves must match, not just their relative order, because the renderers of
    // neighbouring cards are sorted against each other by these values.
    EXPECT_EQ(orders(*display), expected);
    const std::pair<SpriteRenderer*, SpriteMask*> layers[] = {{display->animatedLayerARenderer.get(),
                                                               display->animatedLayerAMask.get()},
                                                              {display->animatedLayerBRenderer.get(),
                                                               display->animatedLayerBMask.get()}};
    // Three settings work together: the renderer must ask to be masked, the mask must use its
    // custom range, and the range must end at the renderer's own order. A layer at order 12, for
    // instance, needs a mask from 11 to 12.
    for (auto [renderer, mask] : layers) {
      EXPECT_EQ(renderer->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
      EXPECT_TRUE(mask->isCustomRangeActive);
      EXPECT_EQ(mask->backSortingOrder, renderer->sortingOrder - 1);
      EXPECT_EQ(mask->frontSortingOrder, renderer->sortingOrder);
    }
    // Animation clips address components starting from the animator's own object, so the animator
    // has to sit on the same object as the renderer it drives.
    EXPECT_EQ(display->animatedLayerAAnimator->gameObject(), display->animatedLayerARenderer->gameObject());
    EXPECT_EQ(display->animatedLayerBAnimator->gameObject(), display->animatedLayerBRenderer->gameObject());
  }
  auto* playerCard = Make(prefabs::kPlayerCardPrefab)->GetComponent<LayeredDisplayF>();
  for (int i = 0; i < LayeredDisplayF::kFigureParts; ++i)
    EXPECT_EQ(playerCard->figureRenderers[i]->sortingOrder, reference->figureRenderers[i]->sortingOrder) << i;
}

// One shipped item on each prefab, as the screens show them, with the fixture player's second variant
// and colour.
TEST_F(LookCardPrefabsTest, EachPrefabDrawsAShippedItem) {
  const Color playerColour = Html("#C08040");
  // A generic lambda, because the preview card and the player card declare their figure parts in
  // unrelated classes. It checks 13 parts, and expects the player's colour on parts 3 and 9.
  auto figureDrawn = [&](const auto& parts) {
    for (int i = 0; i < 13; ++i) {
      EXPECT_NE(SpriteName(parts[i].get()).find("body_tall"), std::string::npos) << "part " << i;
      EXPECT_TRUE(parts[i]->enabled()) << "part " << i;
    }
    EXPECT_TRUE(parts[0]->gameObject()->activeInHierarchy());
    EXPECT_EQ(parts[3]->color, playerColour);
    EXPECT_EQ(parts[9]->color, playerColour);
  };
  // The sprite's name is searched for the key rather than compared with it, since an animation
  // frame's name may carry more than the key. The mask needs a sprite too: a renderer visible only
  // inside a mask draws nothing when the mask has no shape.
  auto animatedDrawn = [](GameObject* object, SpriteRenderer* renderer, Animator* animator, SpriteMask* mask,
                          const std::string& key) {
    EXPECT_TRUE(object->activeInHierarchy());
    EXPECT_NE(SpriteName(renderer).find(key), std::string::npos) << SpriteName(renderer);
    EXPECT_NE(animator->runtimeAnimatorController(), nullptr);
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(IsAlive(mask->sprite.get()));
  };
  auto label = [](const Ref<RichText>& text) { return std::string(text->text()); };

  struct Row {
    std::string_view prefab;
    std::function<void(GameObject*)> showAndCheck;
  };
  const std::vector<Row> rows = {
      {prefabs::kItemCardPrefab,
       [&](GameObject* root) {
         auto* card = root->GetComponent<LayeredDisplayA>();
         ItemCard item;
         item.itemId = "companion_fox";
         item.itemType = std::string(kCategoryAnimatedA);
         // The level and the count differ on purpose, so that finding '3' in one label and '2' in
         // the other shows that the two were not swapped.
         item.requiredLevel = 3;
         item.count = 2;
         item.bonus = 0;
         // The callbacks can be null here because nothing is clicked. With both flags false, the
         // equip button is shown and the use button is hidden.
         card->Build(item, false, false, nullptr, nullptr, nullptr);
         animatedDrawn(card->animatedLayerAObject.get(), card->animatedLayerARenderer.get(),
                       card->animatedLayerAAnimator.get(), card->animatedLayerAMask.get(), "companion_fox");
         EXPECT_NE(label(card->levelLabel).find('3'), std::string::npos) << label(card->levelLabel);
         EXPECT_NE(label(card->countLabel).find('2'), std::string::npos) << label(card->countLabel);
         EXPECT_TRUE(card->equipButton->gameObject()->activeInHierarchy());
         EXPECT_FALSE(card->useButton->gameObject()->activeInHierarchy());
         EXPECT_TRUE(root->GetComponent<Canvas>()->overrideSorting);
         // The card is a canvas scaled down to world size; its look must still be drawn in world units.
         const Transform* fox = card->animatedLayerARenderer->transform();
         // A child of a scaled-down canvas would inherit the small scale, so a world scale of
         // exactly 2 shows that the layer cancels it. The position is checked in world units for
         // the same reason.
         EXPECT_EQ(fox->lossyScale(), Vector3(2, 2, 1));
         EXPECT_EQ(fox->position(), Vector3(0.3f, -0.2f, 0));
       }},
      {prefabs::kPreviewCardPrefab,
       [&](GameObject* root) {
         auto* card = root->GetComponent<LayeredDisplayC>();
         // Show is given no colour or variant name, so the colour figureDrawn expects and the
         // "second" sprite on part 12 come from the store. The player card below gets both as
         // arguments instead.
         card->Show(kCategoryFigureSecond, "body_tall", "", 1, 2);
         figureDrawn(card->figureRenderers);
         EXPECT_NE(SpriteName(card->figureRenderers[12].get()).find("second"), std::string::npos);
       }},
      {prefabs::kPlayerCardPrefab,
       [&](GameObject* root) {
         auto* card = root->GetComponent<LayeredDisplayF>();
         card->DrawFigure("body_tall", "north", "#C08040");
         figureDrawn(card->figureRenderers);
       }},
      {prefabs::kListRowPrefab,
       [&](GameObject* root) {
         auto* row = root->GetComponent<LayeredDisplayE>();
         // This kind is drawn on animated layer B, so layer A has to stay hidden.
         row->ApplyLook("HALO", "aura_ember", 4, nullptr);
         animatedDrawn(row->animatedLayerBObject.get(), row->animatedLayerBRenderer.get(),
                       row->animatedLayerBAnimator.get(), row->animatedLayerBMask.get(), "aura_ember");
         EXPECT_FALSE(row->animatedLayerAObject->activeSelf());
         EXPECT_NE(label(row->amountLabel).find('4'), std::string::npos) << label(row->amountLabel);
       }},
      {prefabs::kItemRowPrefab,
       [&](GameObject* root) {
         auto* row = root->GetComponent<LayeredDisplayB>();
         row->ApplyLook(kCategoryVariantSprite, "costume_linen", 5, nullptr);
         EXPECT_TRUE(row->spriteLayerObject->activeInHierarchy());
         // Compared exactly, because the suffix is the point: the first variant's sprite would
         // also contain "costume_linen".
         EXPECT_EQ(SpriteName(row->spriteLayerRenderer.get()), "costume_linen_second");
         EXPECT_NE(label(row->countLabel).find('5'), std::string::npos) << label(row->countLabel);
       }},
      {prefabs::kRewardCardPrefab,
       [&](GameObject* root) {
         auto* card = root->GetComponent<RewardItemDisplay>();
         card->ShowItem("item_tonic", 3);
         EXPECT_TRUE(card->spriteLayerObject->activeInHierarchy());
         EXPECT_EQ(SpriteName(card->spriteLayerRenderer.get()), "item_tonic");
         EXPECT_EQ(card->amountLabel->color(), Html("#7FE07F")) << "the plain item's colour";
         EXPECT_NE(label(card->amountLabel).find('3'), std::string::npos) << label(card->amountLabel);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.prefab));
    GameObject* made = Make(row.prefab);
    ASSERT_NE(made, nullptr);
    row.showAndCheck(made);
    // The counts run on from set-up and are not reset between rows, so a message logged by one row
    // also fails the rows after it. The first row that fails is the one to look at.
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    // Destruction is deferred, so a frame has to pass before the card is really gone and the next
    // one is made.
    Object::Destroy(made);
    player->Frame();
  }
}

TEST_F(LookCardPrefabsTest, ThePointerOverACardShowsItsTooltipAndLeavingHidesIt) {
  for (std::string_view name : kLookPrefabs) {
    SCOPED_TRACE(std::string(name));
    GameObject* made = Make(name);
    ASSERT_NE(made, nullptr);
    made->GetComponent<LayeredDisplay>()->tooltipText = "Tip";
    // The screen's centre, which is the world origin, where the card stands. The second point,
    // (1200, 700), is (5.6, 3.4) in world units, well clear of the card.
    PointAt({640, 360});
    EXPECT_TRUE(tooltipRoot->activeSelf());
    PointAt({1200, 700});
    EXPECT_FALSE(tooltipRoot->activeSelf());
    Object::Destroy(made);
    player->Frame();
  }
}

TEST_F(LookCardPrefabsTest, ClicksReachTheItemCardsButtonsAndThePlayerCardsAction) {
  std::vector<std::string> calls;
  // Makes a callback that notes its own label and the item it was given, such as "equip
  // costume_linen". The list is captured by reference and must outlive the card's buttons.
  auto record = [&](const char* what) {
    return [&calls, what](const ItemCard& got) { calls.push_back(std::string(what) + " " + got.itemId); };
  };
  GameObject* itemCard = Make(prefabs::kItemCardPrefab);
  ItemCard item;
  item.itemId = "costume_linen";
  item.itemType = std::string(kCategoryVariantSprite);
  item.bonus = 0;
  itemCard->GetComponent<LayeredDisplayA>()->Build(item, false, false, record("card"), record("equip"),
                                                   record("use"));
  ClickAt({640, 360});  // over the lock marker's place and the labels: they let the pointer through
  ClickAt({590, 235});  // the equip button, bottom left
  // Comparing the whole list also shows what must not happen: the click on the equip button
  // doesn't reach the card behind it, and "use" is never called.
  EXPECT_EQ(calls, (std::vector<std::string>{"card costume_linen", "equip costume_linen"}));
  // The player card is made in the same place, so the item card must be gone before the next
  // click.
  Object::Destroy(itemCard);
  player->Frame();

  int actions = 0;
  auto* playerCard = Make(prefabs::kPlayerCardPrefab)->GetComponent<LayeredDisplayF>();
  tessivane::core::ListedPlayerRecord listed;
  listed.userId = 1002;
  listed.name = "Wren";
  listed.look.d = {"body_tall"};
  playerCard->ShowRecordWithButton(&listed, [&actions] { ++actions; });
  // In world units this is (1.4, -0.3): 140 pixels right of the centre and 30 below it. Moving the
  // button in the prefab means moving this point too.
  ClickAt({780, 330});  // the action button, right of the labels
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(std::string(playerCard->nameLabel->text()), "Wren");
}

// The figure's root part is its shadow on the ground: under the feet wherever a figure stands, on the
// rig (which places the part) as on a card (which draws only its sprite, at the figure's anchor), and
// nothing else of it is drawn around the body. Points are in the anchor's space, for the tall figure.
TEST_F(LookCardPrefabsTest, AFigureStandsOnItsShadowWithNothingDrawnAroundIt) {
  // The figure's height factor sets the ground line at -0.6 * 1.15 = -0.69 in the anchor's space.
  // The points at x = 0.55 and 0.9 on that line bracket the shadow's right edge, and the one at y
  // = -0.94 bounds it from below.
  constexpr float kHeight = 1.15f;
  const Vector3 besideTheLegs{0.62f, 0.1f, 0};             // inside the body's outline, on no part
  const Vector3 besideTheFeet{0.55f, -0.6f * kHeight, 0};  // right of the right foot, on the ground
  const Vector3 pastTheShadow{0.9f, -0.6f * kHeight, 0};   // further out on the ground line
  const Vector3 underTheShadow{0.0f, -0.6f * kHeight - 0.25f, 0};

  struct Row {
    std::string name;
    std::function<Transform*()> draw;  // returns the figure's anchor
  };
  const std::vector<Row> rows = {
      {"the rig",
       [] {
         auto* rig = content::appearance::BuildCharacterRig(nullptr)->GetComponent<CharacterRig>();
         rig->SetPartColour("north", Color::white());
         rig->ApplyOutfit("", "body_tall", "", "");
         // The rig places part 0 itself: the anchor is the body the parts stand in.
         return rig->figureRenderers[0]->transform()->parent();
       }},
      {"the catalogue card",
       [&] {
         auto* card = Make(prefabs::kCatalogueCardPrefab)->GetComponent<LayeredDisplayD>();
         card->ApplyLook(kCategoryFigure, "body_tall");
         return card->figureRenderers[0]->transform();
       }},
      {"the preview card",
       [&] {
         auto* card = Make(prefabs::kPreviewCardPrefab)->GetComponent<LayeredDisplayC>();
         card->Show(kCategoryFigureSecond, "body_tall", "", 0, 0);
         return card->figureRenderers[0]->transform();
       }},
      {"the player card",
       [&] {
         auto* card = Make(prefabs::kPlayerCardPrefab)->GetComponent<LayeredDisplayF>();
         card->DrawFigure("body_tall", "north", "#C08040");
         return card->figureRenderers[0]->transform();
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Transform* anchor = row.draw();
    // The look is drawn before the picture is taken, and the points go through the anchor's
    // transform, so the same four points work for anchors at any place or scale.
    RenderTexture* picture = Picture();
    EXPECT_TRUE(IsGround(At(picture, anchor->TransformPoint(besideTheLegs))));
    EXPECT_TRUE(IsShadow(At(picture, anchor->TransformPoint(besideTheFeet))));
    EXPECT_TRUE(IsGround(At(picture, anchor->TransformPoint(pastTheShadow))));
    EXPECT_TRUE(IsGround(At(picture, anchor->TransformPoint(underTheShadow))));
    EXPECT_EQ(log.Count(LogType::Error), 0);
    // The anchor may lie deep inside a card or the rig, so the whole object is destroyed from its
    // root. Anything left behind would show up in the next row's picture.
    Object::Destroy(anchor->root()->gameObject());
    player->Frame();
  }
}

// The outfit set panel hands its cards the catalogue's kind texts; each card shows its part's look.
TEST_F(LookCardPrefabsTest, AnOutfitSetCardShowsTheLookOfEachKindThePanelHandsIt) {
  namespace panels = tessivane::panels;
  struct Row {
    std::string_view kind;
    std::string_view key;
    std::string_view name;  // of the variant the store's look key gives
    std::function<GameObject*(LayeredDisplayC&)> shown;
  };
  const std::vector<Row> rows = {
      {panels::kOutfitKind1, "costume_linen", "Linen Parka",
       [](LayeredDisplayC& c) { return c.spriteLayerObject.get(); }},
      {panels::kOutfitKind2, "body_tall", "Tall Figure",
       [](LayeredDisplayC& c) { return c.figureRenderers[0]->gameObject(); }},
      {panels::kOutfitKind3, "companion_fox", "Fox Companion",
       [](LayeredDisplayC& c) { return c.animatedLayerAObject.get(); }},
      {panels::kOutfitKind4, "aura_ember", "Ember Aura",
       [](LayeredDisplayC& c) { return c.animatedLayerBObject.get(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.kind));
    GameObject* made = Make(prefabs::kPreviewCardPrefab);
    auto* card = made->GetComponent<LayeredDisplayC>();
    // The kind is passed exactly as the panel spells it, so a kind text that Show doesn't
    // recognise would leave its layer hidden and fail the check below.
    card->Show(row.kind, row.key, "", 0, 0);
    GameObject* layer = row.shown(*card);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->activeInHierarchy());
    // Without the argument true, this finds only renderers on active objects. For the figure it
    // covers the parts below the root part as well, since they are its children. The key is
    // searched for, so a variant suffix such as "_second" is accepted.
    for (SpriteRenderer* renderer : layer->GetComponentsInChildren<SpriteRenderer>())
      EXPECT_NE(SpriteName(renderer).find(row.key), std::string::npos) << SpriteName(renderer);
    // Its name too, not only its look.
    EXPECT_NE(card->tooltipText.find(row.name), std::string::npos) << card->tooltipText;
    Object::Destroy(made);
    player->Frame();
  }
}

// A listed player's badge key may name no badge sprite: the card then draws no badge, not a white
// block, and a badge once shown stays.
TEST_F(LookCardPrefabsTest, APlayerCardDrawsNoBadgeForAKeyWithoutASprite) {
  auto* card = Make(prefabs::kPlayerCardPrefab)->GetComponent<LayeredDisplayF>();
  tessivane::core::ListedPlayerRecord listed;
  listed.userId = 1002;
  listed.name = "bram";
  listed.badgeKey = "badge_silver";
  card->ShowRecordWithButton(&listed, [] {});
  // The position is read once and used for all three pictures, so the same spot is compared each
  // time.
  const Vector3 badge = card->badgeImage->transform()->position();
  EXPECT_TRUE(IsGround(At(Picture(), badge)));

  // A key that does have a sprite. The pixel it gives is copied out as a value, so the later
  // picture can be compared with it.
  listed.badgeKey = std::string(kBadgeRanks[0]);
  card->ShowRecordWithButton(&listed, [] {});
  const Color32 shown = At(Picture(), badge);
  EXPECT_FALSE(IsGround(shown));
  listed.badgeKey = "badge_none";
  card->ShowRecordWithButton(&listed, [] {});
  EXPECT_EQ(At(Picture(), badge), shown) << "the badge shown stays";
}

}  // namespace
