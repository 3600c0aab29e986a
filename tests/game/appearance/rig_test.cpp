/*
 * Drives a CharacterRig built from its prefab through its four outfit slots and checks the
 * renderers, masks and animators that result. AddCostume, AddFigure, AddCompanion and AddAura
 * register assets under the folder of their slot, and ApplyOutfit or ApplyItem then finds them by
 * key, so an asset has to exist before its key is applied. Sprites are compared by pointer. Later
 * tests alter the registered assets in place and apply them again, or hide the parts and bring
 * them back through the rig's part list, which does not exist until an outfit or rebuild has
 * filled it.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/appearance/CharacterRigPrefab.h"
#include "engine/anim/Animation.h"
#include "engine/render/SortingLayer.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/appearance/CharacterRigTexts.h"
#include "tessivane/appearance/Constants.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/RenderScene.h"

using namespace engine;
using tessivane::appearance::CharacterRig;
namespace core = tessivane::core;
namespace looks = tessivane::appearance;

namespace {

// A rig from the prefab, and look assets made here under the category folders. Every sprite is a
// distinct 1x1 sprite, so a renderer's sprite says which part dressed it.
class RigTest : public testing_support::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    rig = content::appearance::BuildCharacterRig(nullptr)->GetComponent<CharacterRig>();
  }

  // Makes a new object on each call, which is what lets a pointer comparison tell two parts apart.
  static Sprite* NewSprite() { return testing_support::SolidSprite(1, 1, Color32(255, 255, 255, 255)); }

  // Registers an asset of type T where the rig looks for keys of that category. Ownership passes
  // to Resources, and the returned pointer lets a test go on changing the live asset.
  template <class T>
  static T* AddAsset(std::string_view folder, const std::string& key) {
    auto asset = std::make_unique<T>();
    asset->key = key;
    // Called by hand, with the key already set and before the asset can be found through
    // Resources.
    asset->OnEnable();
    return Resources::Add(std::string(folder) + "/" + key, std::move(asset));
  }

  // Every flat pair and part-set pair gets two sprites; pair i's parts sit at (i, -i) scaled (2, 3).
  core::VariantSpriteAsset* AddCostume(const std::string& key) {
    auto* costume = AddAsset<core::VariantSpriteAsset>(looks::kFolderVariantSprite, key);
    for (int pair = 1; pair <= 20; ++pair)
      for (bool first : {true, false}) {
        // FlatPart returns a pointer to const. Casting that away is legal because the asset itself
        // was created non-const.
        auto* part = const_cast<core::SpritePart*>(costume->FlatPart(pair, first));
        part->sprite = NewSprite();
        // The place encodes the pair number, pair 7 sitting at (7, -7), so a renderer's position
        // also shows which pair dressed it.
        part->position = {static_cast<float>(pair), static_cast<float>(-pair)};
        part->scale = {2, 3};
      }
    // The part set is an asset of its own that the costume refers to. Its nine pairs get sprites
    // only, and no test here looks at their placement.
    auto set = std::make_unique<core::PartSetAsset>();
    set->OnEnable();
    for (int pair = 1; pair <= 9; ++pair)
      for (bool first : {true, false}) const_cast<core::SpritePart*>(set->Part(pair, first))->sprite = NewSprite();
    costume->partSet = Resources::Add("Sets/" + key, std::move(set));
    return costume;
  }

  core::FigureAsset* AddFigure(const std::string& key) {
    auto* figure = AddAsset<core::FigureAsset>(looks::kFolderFigure, key);
    auto root = std::make_unique<core::FigureRootAsset>();
    // The two root parts differ in height, 1 against 2, so a position can tell the variants apart
    // as well as the sprite.
    root->partFirst = core::LookPart{NewSprite(), {0, 1, 0}, {1, 1, 1}, {}};
    root->partSecond = core::LookPart{NewSprite(), {0, 2, 0}, {1, 1, 1}, {}};
    figure->root = Resources::Add("Roots/" + key, std::move(root));
    std::optional<core::LookPart>* pairs[] = {&figure->pair1First,   &figure->pair1Second,  &figure->pair2First,
                                              &figure->pair2Second,  &figure->pair3First,   &figure->pair3Second,
                                              &figure->pair4First,   &figure->pair4Second,  &figure->pair5First,
                                              &figure->pair5Second,  &figure->pair6First,   &figure->pair6Second,
                                              &figure->pair7First,   &figure->pair7Second,  &figure->pair8First,
                                              &figure->pair8Second,  &figure->pair9First,   &figure->pair9Second,
                                              &figure->pair10First,  &figure->pair10Second, &figure->pair11First,
                                              &figure->pair11Second, &figure->pair12First,  &figure->pair12Second};
    // The braces are evaluated anew for each entry, so the 24 parts get 24 different sprites. The
    // last triple is a turn of 30 degrees about z.
    for (auto* pair : pairs) *pair = core::LookPart{NewSprite(), {1, 2, 0}, {1, 1, 1}, {0, 0, 30}};
    return figure;
  }

  // A controller with one state named after the item key (when `withState`).
  static AnimatorController* Controller(const std::string& key, bool withState = true) {
    auto* controller = NewObject<AnimatorController>(key);
    // The rig looks for a state named like the item. Without `withState` the controller still has
    // one state and clip, but under a name that this lookup misses.
    controller->AddState(withState ? key : "Other", NewObject<AnimationClip>(key + "_clip", 1.0f, WrapMode::Loop));
    return controller;
  }

  core::AnimatedItemAssetA* AddCompanion(const std::string& key, bool animated = false, bool withState = true) {
    auto* item = AddAsset<core::AnimatedItemAssetA>(looks::kFolderAnimatedA, key);
    item->sprite = NewSprite();
    item->maskSprite = NewSprite();
    item->maskPosition = {1, 0, 0};
    item->rigPosition = {2, 3, 0};
    item->animated = animated;
    // Items that are not animated get no controller, and then `withState` has no effect.
    if (animated) item->controller = Controller(key, withState);
    return item;
  }

  core::AnimatedItemAssetB* AddAura(const std::string& key, bool hidden = false, bool animated = false) {
    auto* item = AddAsset<core::AnimatedItemAssetB>(looks::kFolderAnimatedB, key);
    item->sprite = NewSprite();
    item->maskSprite = NewSprite();
    item->maskPosition = {1, 0, 0};
    item->maskScale = {2, 2, 1};
    item->rigPosition = {2, 3, 0};
    // The uneven scale is deliberate: combined with maskScale it gives a different number on each
    // axis, so a mask that ignored the layer's scale would be noticed.
    item->rigScale = {3, 1, 1};
    item->hiddenOnRig = hidden;
    item->animated = animated;
    if (animated) item->controller = Controller(key);
    return item;
  }

  // The four slots dressed with items named a_1 … a_4.
  void DressAll() {
    // The pointers are kept so that a test can change a worn item and apply it again.
    costume = AddCostume("costume_a");
    figure = AddFigure("figure_a");
    companion = AddCompanion("companion_a");
    aura = AddAura("aura_a");
    rig->ApplyOutfit("costume_a", "figure_a", "companion_a", "aura_a");
  }

  // The animator sits on the same object as the layer's renderer, so this also works while the
  // component is disabled.
  Animator* LayerAAnimator() const { return rig->layerARenderer->GetComponent<Animator>(); }
  Animator* LayerBAnimator() const { return rig->layerBRenderer->GetComponent<Animator>(); }
  // Needs both conditions, since an enabled renderer without a sprite draws nothing. The reference
  // itself must not be null.
  bool Shown(const Ref<SpriteRenderer>& r) const { return r->enabled() && r->sprite; }

  CharacterRig* rig = nullptr;
  // These four stay null until DressAll runs; tests that dress the rig themselves use the pointers
  // returned by the Add methods.
  core::VariantSpriteAsset* costume = nullptr;
  core::FigureAsset* figure = nullptr;
  core::AnimatedItemAssetA* companion = nullptr;
  core::AnimatedItemAssetB* aura = nullptr;
};

TEST_F(RigTest, ThePrefabIsRegisteredByNameWithEveryRendererSet) {
  // Has to come before the lookup by name below. The rig from SetUp is built directly and does not
  // need it.
  content::RegisterAll();
  auto* made = Instantiate<CharacterRig>(Prefab(std::string(content::appearance::kCharacterRigPrefab)));
  ASSERT_NE(made, nullptr);
  for (const auto& r : made->figureRenderers) EXPECT_TRUE(r);
  for (const auto& r : made->partSetRenderers) EXPECT_TRUE(r);
  for (const auto& r : made->flatPartRenderers) EXPECT_TRUE(r);
  EXPECT_TRUE(made->layerARenderer && made->layerAMask && made->layerBRenderer && made->layerBMask);
  EXPECT_NE(made->layerARenderer->GetComponent<Animator>(), nullptr);
  EXPECT_NE(made->layerBRenderer->GetComponent<Animator>(), nullptr);
  // Later tests switch this parent off and expect the rig to bring it back.
  EXPECT_NE(made->layerARenderer->transform()->parent(), nullptr);
}

// --- slot 1: flat renderers 1-4 take pairs 17-20, renderers 5-20 pairs 1-16; the variant picks ---

struct VariantCase {
  const char* name;
  const char* variantText;  // nullptr: SetPartColour is never called
  // True when the first part of each pair is expected.
  bool first;
};

class RigVariantTest : public RigTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(RigVariantTest, FlatPartsMapAndFollowTheVariant) {
  core::VariantSpriteAsset* item = AddCostume("costume_a");
  // The variant is set before dressing, because ApplyOutfit picks the parts. Skipping the call
  // tests the state of a new rig.
  if (GetParam().variantText != nullptr) rig->SetPartColour(GetParam().variantText, Color::white());
  rig->ApplyOutfit("costume_a", "", "", "");
  const bool first = GetParam().first;

  for (int renderer = 1; renderer <= 20; ++renderer) {
    // Flat renderer 3 takes pair 19, renderer 5 takes pair 1 and renderer 20 takes pair 16. The
    // array is indexed from 0, hence the renderer - 1 below.
    const int pair = renderer <= 4 ? renderer + 16 : renderer - 4;
    SCOPED_TRACE("flat renderer " + std::to_string(renderer));
    SpriteRenderer* r = rig->flatPartRenderers[renderer - 1].get();
    EXPECT_EQ(r->sprite.get(), item->FlatPart(pair, first)->sprite.get());
    EXPECT_TRUE(r->enabled());
    EXPECT_EQ(r->transform()->localPosition(), Vector3(static_cast<float>(pair), static_cast<float>(-pair), 0));
    // The costume gives x and y only, so z comes out as 0.
    EXPECT_EQ(r->transform()->localScale(), Vector3(2, 3, 0));
  }
  for (int pair = 1; pair <= 9; ++pair)
    EXPECT_EQ(rig->partSetRenderers[pair - 1]->sprite.get(), item->partSet->Part(pair, first)->sprite.get());
}

// A new rig and an empty text both behave like the fixed text, and letter case does not matter.
INSTANTIATE_TEST_SUITE_P(Variants, RigVariantTest,
                         ::testing::Values(VariantCase{"NewRig", nullptr, true},
                                           VariantCase{"FixedTextInCapitals", "CLASSIC", true},
                                           VariantCase{"OtherTextInCapitals", "North", false},
                                           VariantCase{"EmptyText", "", true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RigTest, CostumeWithoutAPartLeavesItsRendererEmptyAndDisabled) {
  core::VariantSpriteAsset* item = AddCostume("costume_a");
  // Pair 1 belongs to flat renderer 5, which is index 4. Index 5 holds pair 2, still has its
  // sprite and serves as the control.
  const_cast<core::SpritePart*>(item->FlatPart(1, true))->sprite = nullptr;
  rig->ApplyOutfit("costume_a", "", "", "");
  EXPECT_FALSE(rig->flatPartRenderers[4]->sprite);
  EXPECT_FALSE(rig->flatPartRenderers[4]->enabled());
  EXPECT_TRUE(rig->flatPartRenderers[5]->enabled());
}

// --- slot 2: the six skin parts in the tint, the rest white ---

TEST_F(RigTest, FigureTintsTheSkinPartsAndSetTintRecoloursFourAtOnce) {
  AddFigure("figure_a");
  const Color red = Color::red(), blue = Color::blue();
  // Set before the outfit so that the first dressing already uses this tint.
  rig->SetPartColour("classic", red);
  rig->ApplyOutfit("", "figure_a", "", "");

  EXPECT_EQ(rig->figureRenderers[0]->transform()->localPosition(), Vector3(0, 1, 0));  // root: the whole part
  for (int part = 0; part < 13; ++part) {
    SCOPED_TRACE("figure part " + std::to_string(part));
    EXPECT_TRUE(Shown(rig->figureRenderers[part]));
    EXPECT_EQ(rig->figureRenderers[part]->color, CharacterRig::IsTintedFigurePart(part) ? red : Color::white());
  }
  // Part 5 stands for the ordinary pairs. The tolerance allows for the conversion between Euler
  // angles and the stored rotation.
  EXPECT_NEAR(rig->figureRenderers[5]->transform()->localEulerAngles().z, 30.0f, 1e-3f);

  // Takes effect at once on parts 1, 2, 7 and 8, while 3 and 9 keep the old colour although
  // GetTint already returns the new one.
  rig->SetTint(blue);
  for (int part : {1, 2, 7, 8}) EXPECT_EQ(rig->figureRenderers[part]->color, blue) << part;
  for (int part : {3, 9}) EXPECT_EQ(rig->figureRenderers[part]->color, red) << part;
  EXPECT_EQ(rig->GetTint(), blue);

  // Dresses the rig again from its stored keys, and this full pass brings parts 3 and 9 up to the
  // current tint.
  rig->ReapplyOutfit();
  for (int part : {1, 2, 3, 7, 8, 9}) EXPECT_EQ(rig->figureRenderers[part]->color, blue) << part;
}

TEST_F(RigTest, SecondVariantFigureTakesTheRootsSecondPart) {
  core::FigureAsset* item = AddFigure("figure_a");
  // The first sprite of pair 4 is still there, so the empty renderer below also shows that the rig
  // does not fall back to the other variant.
  item->pair4Second.reset();
  rig->SetPartColour("north", Color::white());
  rig->ApplyOutfit("", "figure_a", "", "");
  EXPECT_EQ(rig->figureRenderers[0]->sprite.get(), item->root->partSecond->sprite.get());
  EXPECT_EQ(rig->figureRenderers[1]->sprite.get(), item->pair1Second->sprite.get());
  EXPECT_FALSE(rig->figureRenderers[4]->sprite);  // a missing part empties and disables its renderer
  EXPECT_FALSE(rig->figureRenderers[4]->enabled());
}

// --- the slot rules of a second ApplyOutfit over a fully dressed rig ---

struct SlotCase {
  const char* name;
  // In the order of ApplyOutfit's arguments: costume, figure, companion, aura.
  std::array<const char*, 4> keys;
  // Kept means that the sprite from the first outfit is still there and enabled, which is also the
  // result when the same item is applied again.
  bool costumeKept, figureKept, layerAShown, layerBShown;
};

class RigSlotTest : public RigTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(RigSlotTest, SecondOutfitKeepsOrClearsEachSlot) {
  DressAll();
  // Registered after the first dressing, so it plays no part until a case names its key.
  AddAura("aura_hidden", /*hidden=*/true);
  // Index 4 is flat renderer 5, and one renderer stands for its whole slot here. The sprites are
  // noted before the second outfit can replace them.
  Sprite* flatBefore = rig->flatPartRenderers[4]->sprite.get();
  Sprite* figureBefore = rig->figureRenderers[1]->sprite.get();
  const auto& keys = GetParam().keys;
  rig->ApplyOutfit(keys[0], keys[1], keys[2], keys[3]);

  // Both halves matter: a slot could keep its sprite and still be switched off.
  EXPECT_EQ(rig->flatPartRenderers[4]->sprite.get() == flatBefore && rig->flatPartRenderers[4]->enabled(),
            GetParam().costumeKept);
  EXPECT_EQ(rig->figureRenderers[1]->sprite.get() == figureBefore && rig->figureRenderers[1]->enabled(),
            GetParam().figureKept);
  EXPECT_EQ(Shown(rig->layerARenderer), GetParam().layerAShown);
  EXPECT_EQ(rig->layerAMask->enabled(), GetParam().layerAShown);
  EXPECT_EQ(Shown(rig->layerBRenderer), GetParam().layerBShown);
  EXPECT_EQ(rig->layerBMask->enabled(), GetParam().layerBShown);
  // A cleared layer must also let go of its controller, not just stop showing its sprite.
  if (!GetParam().layerAShown) {
    EXPECT_FALSE(LayerAAnimator()->enabled());
    EXPECT_EQ(LayerAAnimator()->runtimeAnimatorController(), nullptr);
  }
  // The key is stored even when nothing was found for it, so "nope" is remembered while the old
  // companion stays visible.
  EXPECT_EQ(rig->outfitKey3, keys[2]);
}

// The layers differ on an unknown key: layer A keeps what it wears and layer B is cleared. An
// empty key clears both, while costume and figure survive empty and unknown keys alike.
INSTANTIATE_TEST_SUITE_P(
    Rules, RigSlotTest,
    ::testing::Values(
        SlotCase{"AllEmptyClearsOnlyTheAnimatedLayers", {"", "", "", ""}, true, true, false, false},
        SlotCase{
            "UnknownKeysKeepThreeSlotsAndClearLayerB", {"nope", "nope", "nope", "nope"}, true, true, true, false},
        SlotCase{"HiddenOnRigClearsLayerB",
                 {"costume_a", "figure_a", "companion_a", "aura_hidden"},
                 true,
                 true,
                 true,
                 false},
        SlotCase{"SameKeysRedressEverything",
                 {"costume_a", "figure_a", "companion_a", "aura_a"},
                 true,
                 true,
                 true,
                 true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- ApplyItem: one slot by the rig's category texts, outfit keys untouched ---

struct ItemCase {
  const char* name;
  const char* category;
  const char* key;
  // True when the figure renderers should have switched from figure_a to figure_b.
  bool figureChanged;
  bool layerBShown;
};

class RigItemTest : public RigTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(RigItemTest, TriesOnTheSlotTheCategoryNames) {
  DressAll();
  // A second figure is needed because trying on the worn one would leave the same sprites and
  // prove nothing.
  core::FigureAsset* other = AddFigure("figure_b");
  // The key comes first and the category second, the reverse of SetOutfitKey.
  rig->ApplyItem(GetParam().key, GetParam().category);
  EXPECT_EQ(rig->figureRenderers[1]->sprite.get() == other->pair1First->sprite.get(), GetParam().figureChanged);
  EXPECT_EQ(Shown(rig->layerBRenderer), GetParam().layerBShown);
  // Trying an item on leaves the stored key alone, so a later ReapplyOutfit starts from the worn
  // figure again.
  EXPECT_EQ(rig->outfitKey2, "figure_a");
  EXPECT_TRUE(Shown(rig->layerARenderer));  // an unknown companion never clears layer A here
}

// The category is matched against the rig's own texts in any letter case. Other texts, "body" and
// the empty one among them, change no slot even with a valid figure key.
INSTANTIATE_TEST_SUITE_P(Categories, RigItemTest,
                         ::testing::Values(ItemCase{"FigureText", "figure", "figure_b", true, true},
                                           ItemCase{"FigureTextInCapitals", "FIGURE", "figure_b", true, true},
                                           ItemCase{"CatalogueTextDrawsNothing", "body", "figure_b", false, true},
                                           ItemCase{"EmptyCategoryDrawsNothing", "", "figure_b", false, true},
                                           ItemCase{"UnknownCompanionKeepsLayerA", "companion", "nope", false,
                                                    true},
                                           ItemCase{"UnknownHaloClearsLayerB", "halo", "nope", false, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RigTest, SetOutfitKeyStoresByCategoryAndDrawsNothing) {
  AddFigure("figure_a");
  rig->SetOutfitKey("Figure", "figure_a");
  // Leaves the figure key stored just before as it was.
  rig->SetOutfitKey("emblem", "x");
  EXPECT_EQ(rig->outfitKey2, "figure_a");
  EXPECT_FALSE(rig->figureRenderers[1]->sprite);
  // This is the step that draws: the key stored above was enough for it to find the figure.
  rig->ReapplyOutfit();
  EXPECT_TRUE(Shown(rig->figureRenderers[1]));
}

// --- layers A and B: placement, masks and animators ---

TEST_F(RigTest, LayerMasksSitAtTheirPlacementsWithTheCustomRange) {
  DressAll();
  EXPECT_EQ(rig->layerARenderer->transform()->localPosition(), Vector3(2, 3, 0));
  EXPECT_EQ(rig->layerAMask->transform()->localPosition(), Vector3(1, 0, 0));  // the asset's own
  EXPECT_EQ(rig->layerBRenderer->transform()->localPosition(), Vector3(2, 3, 0));
  // The offsets are simply added, (2, 3, 0) + (1, 0, 0) = (3, 3, 0). The layer's scale does not
  // stretch the mask offset, or x would be 5.
  EXPECT_EQ(rig->layerBMask->transform()->localPosition(), Vector3(3, 3, 0));  // relative to the layer
  // The scales are multiplied axis by axis: (3, 1, 1) times (2, 2, 1) is (6, 2, 1).
  EXPECT_EQ(rig->layerBMask->transform()->localScale(), Vector3(6, 2, 1));

  const int layerA = SortingLayer::NameToID(looks::kRigLayerASortingLayer);
  const int layerB = SortingLayer::NameToID(looks::kRigLayerBSortingLayer);
  // Stops the test here, because with equal ids the checks on separate masks below would mean
  // nothing.
  ASSERT_NE(layerA, layerB);
  for (auto [mask, layer] : {std::pair{rig->layerAMask.get(), layerA}, std::pair{rig->layerBMask.get(), layerB}}) {
    EXPECT_TRUE(mask->enabled());
    EXPECT_TRUE(mask->isCustomRangeActive);
    EXPECT_EQ(mask->frontSortingLayerID, layer);
    EXPECT_EQ(mask->backSortingLayerID, layer);
    // Front and back name the same sorting layer, so the range from 0 to 999 covers orders within
    // that layer alone.
    EXPECT_EQ(mask->frontSortingOrder, 999);
    EXPECT_EQ(mask->backSortingOrder, 0);
  }
  // Each mask clips its own layer's renderer and not the other layer's.
  EXPECT_TRUE(rig->layerAMask->AffectsSortingPosition(SortingLayer::GetLayerValueFromID(layerA),
                                                      rig->layerARenderer->sortingOrder));
  // The renderer's order might fall inside the range, yet the sorting layer keeps it out.
  EXPECT_FALSE(rig->layerAMask->AffectsSortingPosition(SortingLayer::GetLayerValueFromID(layerB),
                                                       rig->layerBRenderer->sortingOrder));

  // Edits the worn asset, which shows nothing until the item is applied again. The mask then goes
  // off while the layer itself stays visible.
  companion->maskSprite = nullptr;
  rig->ApplyItem("companion_a", "companion");
  EXPECT_FALSE(rig->layerAMask->enabled());
  EXPECT_FALSE(rig->layerAMask->sprite);
  EXPECT_TRUE(Shown(rig->layerARenderer));
}

// Both layers choose the state by the item's key, which is why Controller names its state after
// it.
TEST_F(RigTest, AnimatedLayersPlayTheItemsStateFromTheStart) {
  AddCompanion("companion_anim", /*animated=*/true);
  AddAura("aura_anim", false, /*animated=*/true);
  rig->ApplyOutfit("", "", "companion_anim", "aura_anim");

  for (auto [animator, key] :
       {std::pair{LayerAAnimator(), "companion_anim"}, std::pair{LayerBAnimator(), "aura_anim"}}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(animator->enabled());
    ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash(key));
    // A small margin instead of exact zero, since the point is that the clip begins at its start.
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.01f);
  }
  EXPECT_EQ(rig->layerARenderer->transform()->localPosition(), Vector3(2, 3, 0));
  // The clip's name, the key with "_clip" added, must turn up in the log.
  EXPECT_TRUE(log.Contains("companion_anim_clip"));
}

// The item claims to be animated, but its controller lacks the state. The layer then falls back to
// the item's own sprite and drops the controller, and the one warning names the item.
TEST_F(RigTest, LayerAControllerWithoutTheStateDrawsAStillSpriteWithOneWarning) {
  core::AnimatedItemAssetA* item = AddCompanion("companion_odd", /*animated=*/true, /*withState=*/false);
  rig->ApplyOutfit("", "", "companion_odd", "");
  EXPECT_FALSE(LayerAAnimator()->enabled());
  EXPECT_EQ(LayerAAnimator()->runtimeAnimatorController(), nullptr);
  EXPECT_EQ(rig->layerARenderer->sprite.get(), item->sprite.get());
  EXPECT_TRUE(rig->layerARenderer->enabled());
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  EXPECT_TRUE(log.Contains(LogType::Warning, "companion_odd"));
}

TEST_F(RigTest, NonAnimatedLayerBStopsItsAnimatorAndShowsTheSprite) {
  AddAura("aura_anim", false, /*animated=*/true);
  core::AnimatedItemAssetB* still = AddAura("aura_still");
  still->controller = Controller("aura_still");  // a controller without the flag is not used
  // Puts a running animator on the layer first, so that the still item has something to stop.
  rig->ApplyOutfit("", "", "", "aura_anim");
  rig->ApplyItem("aura_still", "halo");
  EXPECT_FALSE(LayerBAnimator()->enabled());
  EXPECT_EQ(LayerBAnimator()->runtimeAnimatorController(), nullptr);
  EXPECT_EQ(rig->layerBRenderer->sprite.get(), still->sprite.get());
}

// --- the part list: hide and restore around clips ---

TEST_F(RigTest, HideAllPartsBeforeAnyRebuildChangesNothing) {
  AddFigure("figure_a");
  rig->ApplyOutfit("", "figure_a", "", "");
  // No companion was found for slot 3, so the part list has not been taken yet, and hiding and
  // enabling have nothing to work on.
  ASSERT_FALSE(rig->partRenderers.has_value());
  rig->HideAllParts();
  rig->EnableAllParts();
  EXPECT_TRUE(rig->figureRenderers[1]->enabled());
  // Had EnableAllParts reached the renderers without a list, this one would now be on.
  EXPECT_FALSE(rig->layerARenderer->enabled());  // the empty slot 3 stays cleared
}

TEST_F(RigTest, HideThenRestoreBringsBackEveryPartAndRestartsLayerA) {
  AddCostume("costume_a");
  AddFigure("figure_a");
  core::AnimatedItemAssetA* item = AddCompanion("companion_anim", /*animated=*/true);
  // Done before the outfit is applied, because that is when the list is taken.
  rig->partSetRenderers[0]->gameObject()->SetActive(false);  // inactive renderers belong to the list too
  rig->ApplyOutfit("costume_a", "figure_a", "companion_anim", "");
  ASSERT_TRUE(rig->partRenderers.has_value());
  // 44 in all: 13 figure parts, 9 part-set parts, 20 flat parts and the two layer renderers. The
  // masks are not in the list.
  EXPECT_EQ(rig->partRenderers->size(), 13u + 9u + 20u + 2u);

  rig->HideAllParts();
  for (const auto& r : *rig->partRenderers) EXPECT_FALSE(r->enabled()) << r->gameObject()->name;
  // The mask and the animator are outside the list, so hiding has to deal with them separately.
  EXPECT_FALSE(rig->layerAMask->enabled());
  EXPECT_FALSE(LayerAAnimator()->enabled());
  EXPECT_EQ(LayerAAnimator()->runtimeAnimatorController(), nullptr);

  // The battle's order: ensure active, rebuild with the live item, then enable the list.
  rig->EnsurePartActive();
  // Hiding removed the controller, so the rebuild needs the item to set it again. Enabling the
  // list alone would show the layer without its animation.
  rig->RebuildParts(item);
  rig->EnableAllParts();
  EXPECT_TRUE(rig->figureRenderers[1]->enabled());
  EXPECT_TRUE(rig->layerAMask->enabled());
  EXPECT_TRUE(LayerAAnimator()->enabled());
  EXPECT_EQ(LayerAAnimator()->GetCurrentAnimatorStateInfo(0).shortNameHash,
            Animator::StringToHash("companion_anim"));
}

TEST_F(RigTest, RestorePartsWithAStillItemReenablesTheListMaskAndAnimator) {
  AddCompanion("companion_anim", /*animated=*/true);
  core::AnimatedItemAssetA* still = AddCompanion("companion_still");
  rig->ApplyOutfit("", "", "companion_anim", "");
  Animator* animator = LayerAAnimator();
  // Hiding takes the controller away, which is why the next step has to put one back.
  rig->HideAllParts();
  animator->SetRuntimeAnimatorController(Controller("companion_anim"));  // as a clip override left it
  // Moves to the middle of the clip, so that a restart can be told from a clip that just went on.
  animator->Play("companion_anim", 0, 0.5f);

  // The animator is switched on even though this item is not animated; it keeps the controller it
  // has and starts its current state over.
  rig->RestoreParts(still);
  EXPECT_TRUE(rig->layerARenderer->enabled());
  EXPECT_TRUE(rig->layerAMask->enabled());
  EXPECT_TRUE(animator->enabled());
  EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.01f);  // the current state restarted
}

TEST_F(RigTest, PartListSkipsARendererDestroyedAfterItWasTaken) {
  AddCompanion("companion_a");
  rig->ApplyOutfit("", "", "companion_a", "");
  // The list was taken when the companion was applied, so it now holds a reference to a destroyed
  // renderer.
  Object::DestroyImmediate(rig->flatPartRenderers[0]->gameObject());
  rig->HideAllParts();
  rig->RestoreParts(nullptr);
  // The next entry after the destroyed one must still be reached. No costume is worn, so it is the
  // enabled flag that counts here, not a sprite.
  EXPECT_TRUE(rig->flatPartRenderers[1]->enabled());
  EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(RigTest, ActivationStepsBringBackAnInactiveParent) {
  // The common parent is fetched while everything is active, then switched off to hide the layer
  // with it.
  GameObject* body = rig->layerARenderer->transform()->parent()->gameObject();
  body->SetActive(false);
  rig->RestoreParts(nullptr);  // no part list yet: only the parent comes back
  EXPECT_TRUE(body->activeSelf());
  EXPECT_FALSE(rig->partRenderers.has_value());

  body->SetActive(false);
  // Now the layer's own object is off as well as its parent, and EnsurePartActive must turn on
  // both.
  rig->layerARenderer->gameObject()->SetActive(false);
  rig->EnsurePartActive();
  EXPECT_TRUE(body->activeSelf());
  EXPECT_TRUE(rig->layerARenderer->gameObject()->activeSelf());
}

}  // namespace
