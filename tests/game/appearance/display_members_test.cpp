// Displays E and B and the reward card: how each differs from the family's card.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/platform/TextCase.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/appearance/LayeredDisplayB.h"
#include "tessivane/appearance/LayeredDisplayBTexts.h"
#include "tessivane/appearance/LayeredDisplayE.h"
#include "tessivane/appearance/LayeredDisplayETexts.h"
#include "tessivane/appearance/LookCatalog.h"
#include "tessivane/appearance/LookRecords.h"
#include "tessivane/appearance/RewardItemDisplay.h"
#include "tessivane/appearance/RewardItemDisplayTexts.h"
#include "tessivane/appearance/RowLookHelpers.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/TooltipManager.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/TooltipTesting.h"

using namespace engine;
using namespace tessivane::appearance;
using tessivane::core::FillPlaceholder;
using tessivane::core::FillPlaceholders;
using tessivane::core::PlayerDataStore;
namespace core = tessivane::core;

namespace {

const Vector3 kOne{1, 1, 1};
const Vector3 kZero{0, 0, 0};

// FillPlaceholders and std::string concatenation need owned strings, while the text constants are
// views. Joining two views with + does not compile, so each constant passes through here first.
std::string Str(std::string_view text) { return std::string(text); }

// Gives the colour a test expects on the icon for one entry of the numbered catalogue table. The
// lookup result is dereferenced unchecked, so the name must exist in that table, in lower case as
// the tests pass it. An unreadable entry fails the calling test through EXPECT_TRUE but does not
// stop it.
Color TableTint(int table, std::string_view name) {
  Color colour;
  EXPECT_TRUE(LookCatalog::ParseColourText(*LookCatalog::TableColour(table, name), colour));
  return colour;
}

// Shared ground for the three display fixtures. Assets are registered in Resources under the paths
// where the displays look them up, so a test steers a display only by what it registers, by the
// store it makes and by the arguments it passes. A key that was never registered stands for a
// missing asset.
class DisplayMembersTest : public testing_support::PlayerTest {
 protected:
  // Each call makes a new sprite, so tests can compare pointers to tell which asset a renderer
  // took. The name has to be unique within a test, as it is also the resource path.
  Sprite* MakeSprite(const std::string& name) {
    auto* texture = NewObject<Texture2D>(2, 2);
    return Resources::Add("TestSprites/" + name, Sprite::Make(texture, Rect(0, 0, 2, 2), {0.5f, 0.5f}, 100));
  }

  // The path is built from the category's folder, so T must be the type the catalogue loads for
  // that category. Resources takes over the asset. The returned pointer is only borrowed, and
  // tests go on filling in fields through it after registration.
  template <class T>
  T* AddLook(LookCategory category, const std::string& key) {
    auto asset = std::make_unique<T>();
    asset->key = key;
    return Resources::Add(std::string(LookCatalog::Info(category).folder) + "/" + key, std::move(asset));
  }

  // The key goes into the path with its case kept, which lets tests show that a differently cased
  // key finds nothing. The colour text is stored unchecked, so a test can pass one that does not
  // parse.
  core::ItemIconAsset* AddItemIcon(const std::string& key, const std::string& colourText) {
    auto asset = std::make_unique<core::ItemIconAsset>();
    asset->sprite = MakeSprite("item_" + key);
    asset->colourText = colourText;
    return Resources::Add(Str(kItemIconFolder) + "/" + key, std::move(asset));
  }

  // A controller whose default state is "idle", with a looping state named after the item.
  AnimatorController* ItemController(const std::string& itemKey) {
    auto* controller = NewObject<AnimatorController>(itemKey);
    controller->AddState("idle", NewObject<AnimationClip>(itemKey + "_idle", 1.0f, WrapMode::Loop));
    // This state bears the item's key so that the two outcomes can be told apart: a display that
    // replayed the item's state would make IsName("idle") false.
    controller->AddState(itemKey, NewObject<AnimationClip>(itemKey + "_play", 1.0f, WrapMode::Loop));
    return controller;
  }

  // Fills the fields that both animated asset types share, with values unlike a fresh transform's
  // so that a missed copy shows up. Rotation is left to the caller because the A type holds a
  // vector and the B type a single Z angle.
  template <class A>
  A* AddAnimated(LookCategory category, const std::string& key, bool animated, bool withMask) {
    auto* asset = AddLook<A>(category, key);
    asset->sprite = MakeSprite(key);
    asset->scale = {2, 3, 1};
    asset->position = {4, 5};
    asset->animated = animated;
    asset->controller = ItemController(key);
    // Without a mask the mask sprite stays null. Display E then keeps the old mask, while display
    // B clears it.
    if (withMask) {
      asset->maskSprite = MakeSprite(key + "_mask");
      asset->maskPosition = {7, 8, 0};
      asset->maskScale = {9, 9, 1};
    }
    return asset;
  }

  // Builds a figure of one root part and twelve numbered parts, filling only the first variant of
  // each. Tests that draw it therefore use a store whose variant selects the first look.
  core::FigureAsset* AddFigure(const std::string& key) {
    auto* figure = AddLook<core::FigureAsset>(LookCategory::Figure, key);
    auto root = std::make_unique<core::FigureRootAsset>();
    root->partFirst = core::LookPart{MakeSprite(key + "_root"), {}, kOne, {}};
    figure->root = Resources::Add("TestRoots/" + key, std::move(root));
    using Pair = std::optional<core::LookPart> core::FigureAsset::*;
    // The parts are separate numbered fields, not an array, so a table of member pointers lets the
    // loop below reach them by index.
    const Pair firstParts[] = {&core::FigureAsset::pair1First,  &core::FigureAsset::pair2First,
                               &core::FigureAsset::pair3First,  &core::FigureAsset::pair4First,
                               &core::FigureAsset::pair5First,  &core::FigureAsset::pair6First,
                               &core::FigureAsset::pair7First,  &core::FigureAsset::pair8First,
                               &core::FigureAsset::pair9First,  &core::FigureAsset::pair10First,
                               &core::FigureAsset::pair11First, &core::FigureAsset::pair12First};
    // Pairs count from 1 and the table from 0: pair 3 uses firstParts[2], which is pair3First, and
    // gets the sprite key_3 at x = 3. Each part thus has its own sprite and position, and a
    // swapped part is noticed.
    for (int pair = 1; pair <= core::FigureAsset::kPairs; ++pair)
      figure->*firstParts[pair - 1] =
          core::LookPart{MakeSprite(key + "_" + std::to_string(pair)), {float(pair), 0, 0}, kOne, {}};
    return figure;
  }

  // The displays are not handed this store by the tests. They find it through
  // PlayerDataStore::Instance, so a test that changes stores between cases has to destroy the old
  // one first.
  PlayerDataStore* MakeStore(const std::string& variant, const std::string& colour) {
    auto* store = GameObject::Create("Store")->AddComponent<PlayerDataStore>();
    store->variantText = variant;
    store->colourText = colour;
    return store;
  }

  core::TooltipManager* MakeTooltip() { return testing_support::MakeTooltipManager(); }

  // A row as its prefab builds it: every layer with renderer, animator and mask, the figure root with
  // its twelve parts below it, and a label.
  template <class D>
  D* MakeDisplay(Ref<RichText> D::*label) {
    // The label is passed as a member pointer because the display types name it differently:
    // amountLabel in E and the reward card, countLabel in B. Everything else is wired through
    // member names that all three types share.
    GameObject* row = GameObject::Create("Row");
    auto* display = row->AddComponent<D>();
    auto child = [](const std::string& name, GameObject* parent) {
      return GameObject::Create(name, parent->transform());
    };
    // The lambda's type depends on D, so the compiler needs the template keyword before
    // AddComponent here. The calls on plain GameObject pointers below do without it.
    display->iconRenderer = child("Icon", row)->template AddComponent<SpriteRenderer>();
    GameObject* layer = child("SpriteLayer", row);
    display->spriteLayerObject = layer;
    display->spriteLayerRenderer = layer->AddComponent<SpriteRenderer>();
    GameObject* a = child("LayerA", row);
    display->animatedLayerAObject = a;
    display->animatedLayerARenderer = a->AddComponent<SpriteRenderer>();
    display->animatedLayerAAnimator = a->AddComponent<Animator>();
    // The mask sits below its layer, so switching the layer object off also takes the mask out of
    // the scene, even when its sprite is left over from an earlier item.
    display->animatedLayerAMask = child("MaskA", a)->template AddComponent<SpriteMask>();
    GameObject* b = child("LayerB", row);
    display->animatedLayerBObject = b;
    display->animatedLayerBRenderer = b->AddComponent<SpriteRenderer>();
    display->animatedLayerBAnimator = b->AddComponent<Animator>();
    display->animatedLayerBMask = child("MaskB", b)->template AddComponent<SpriteMask>();
    GameObject* figure = child("Figure", row);
    // Index 0 is the root and 1 to 12 are its children. Switching the root object off hides the
    // whole figure, and that is why FigureShown looks at index 0 alone.
    display->figureRenderers[0] = figure->AddComponent<SpriteRenderer>();
    for (int part = 1; part < 13; ++part)
      display->figureRenderers[part] =
          child("Part" + std::to_string(part), figure)->template AddComponent<SpriteRenderer>();
    display->*label = child("Label", row)->template AddComponent<WorldRichText>();
    return display;
  }

  template <class D>
  static bool FigureShown(const D& d) {
    return d.figureRenderers[0]->gameObject()->activeSelf();
  }
};

// ---------------------------------------------------------------- display E

class DisplayETest : public DisplayMembersTest {
 protected:
  void SetUp() override {
    DisplayMembersTest::SetUp();
    // No store is made here. Display E draws without one, so the tests that need a variant or a
    // player colour make their own.
    row = MakeDisplay<LayeredDisplayE>(&LayeredDisplayE::amountLabel);
  }
  LayeredDisplayE* row = nullptr;
};

// Covers the three outcomes for the label colour: a readable colour text is used (#FF0000 gives
// red), an unreadable one gives white, and a missing asset leaves the label as it was. Amount and
// tooltip are written in all three.
TEST_F(DisplayETest, PlainItemIsDrawnFromItsIconAssetAtTheLayerOrigin) {
  struct Case {
    const char* key;
    const char* colourText;  // nullptr: no asset
    Color labelColour;
  };
  // A colour that no case would produce by itself, so finding it again proves that the label
  // colour was not touched.
  const Color unchanged(0.2f, 0.3f, 0.4f, 1);
  for (const Case& c : {Case{"Gold_Coin", "#FF0000", Color(1, 0, 0, 1)},
                        Case{"Bad_Colour", "not a colour", Color::white()}, Case{"No_Asset", nullptr, unchanged}}) {
    SCOPED_TRACE(c.key);
    if (c.colourText != nullptr) AddItemIcon(c.key, c.colourText);
    // The starting position and the black icon are set on purpose so that the checks below prove a
    // reset, not a value left from setup.
    row->spriteLayerRenderer->transform()->SetLocalPosition({3, 3, 3});
    row->iconRenderer->color = Color(0, 0, 0, 1);
    row->amountLabel->SetColor(unchanged);
    row->ShowItem(c.key, 7);
    EXPECT_EQ(row->spriteLayerObject->activeSelf(), c.colourText != nullptr);
    if (c.colourText != nullptr) {
      EXPECT_EQ(row->spriteLayerRenderer->sprite.get(), LookCatalog::ItemIcon(c.key)->sprite.get());
      EXPECT_EQ(row->spriteLayerRenderer->transform()->localScale(), Vector3(kPlainItemScale, kPlainItemScale, 1));
      EXPECT_EQ(row->spriteLayerRenderer->transform()->localPosition(), kZero);
      EXPECT_EQ(row->iconRenderer->color, Color::white());
    }
    EXPECT_EQ(row->amountLabel->color(), c.labelColour);
    EXPECT_EQ(row->amountLabel->text(), Str(kAmountPrefix) + "7");
    EXPECT_EQ(row->tooltipText, FillPlaceholders(kItemTooltipFormatE, {LayeredDisplay::NormaliseKey(c.key), "7"}));
  }
  // The key is used as given, not lower-cased.
  row->ShowItem("gold_coin", 1);
  EXPECT_FALSE(row->spriteLayerObject->activeSelf());
}

// Ties each kind text to the one layer it may switch on. The last two cases use keys whose assets
// exist, so nothing but the kind text can be the reason that nothing is drawn.
TEST_F(DisplayETest, KindIsLowerCasedAndOnlyTheRigsTextsAreKnown) {
  AddAnimated<core::AnimatedItemAssetA>(LookCategory::AnimatedA, "fox", false, false);
  AddAnimated<core::AnimatedItemAssetB>(LookCategory::AnimatedB, "ember", false, false);
  auto* flag = AddLook<core::SpriteItemAsset1>(LookCategory::Sprite1, "star");
  flag->sprite = MakeSprite("star");
  AddFigure("tall");
  struct Case {
    std::string kind;
    std::string key;
    bool spriteLayer, layerA, layerB, figure;
  };
  const Case cases[] = {
      {"COMPANION", "fox", false, true, false, false},
      {"Halo", "ember", false, false, true, false},
      {"FIGURE", "tall", false, false, false, true},
      {"eMBLEM", "star", true, false, false, false},
      // The catalogue's texts of animated B and the figure are not display E's.
      {Str(kCategoryAnimatedB), "ember", false, false, false, false},
      {Str(kCategoryFigure), "tall", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The warning check below is made per case, and a warning left from an earlier case would
    // spoil it.
    log.Clear();
    row->ApplyLook(c.kind, c.key, 1, nullptr);
    EXPECT_EQ(row->spriteLayerObject->activeSelf(), c.spriteLayer);
    EXPECT_EQ(row->animatedLayerAObject->activeSelf(), c.layerA);
    EXPECT_EQ(row->animatedLayerBObject->activeSelf(), c.layerB);
    EXPECT_EQ(FigureShown(*row), c.figure);
    const bool known = c.spriteLayer || c.layerA || c.layerB || c.figure;
    // Works both ways: a known kind must not log this warning, and an unknown one must log it with
    // the kind in lower case.
    EXPECT_EQ(log.Contains(LogType::Warning, Str(kUnknownKindWarningE) + TextCase::ToLower(c.kind)), !known);
  }
}

// An unknown kind stops only the drawing. The icon tint still comes from the record, with "RED"
// found as "red" in table 1, and the label shows the amount argument 4, not the record's 3.
TEST_F(DisplayETest, UnknownKindStillSetsIconAmountAndTooltip) {
  const RewardLook record{"x", "Relic", 3, "RED", 0, {}, {}};
  row->ApplyLook("Relic", "x", 4, &record);
  EXPECT_TRUE(log.Contains(LogType::Warning, Str(kUnknownKindWarningE) + "relic"));
  EXPECT_EQ(row->iconRenderer->color, TableTint(1, "red"));
  EXPECT_EQ(row->amountLabel->text(), Str(kAmountPrefix) + "4");
  EXPECT_EQ(row->amountLabel->color(), Color::white());
  EXPECT_NE(row->tooltipText.find("Relic"), std::string::npos);
}

TEST_F(DisplayETest, IconColourTableIsChosenWithTheLowerCasedKind) {
  struct Case {
    const char* kind;
    int table;
  };
  // The two animated kinds use table 0, the others table 1. "COMPANION" landing in table 0 shows
  // that the kind is lower-cased before the table is chosen. The key has no asset, so the tint
  // does not depend on one.
  for (const Case& c : {Case{"COMPANION", 0}, Case{"Halo", 0}, Case{"Emblem", 1}, Case{"ITEM", 1}}) {
    SCOPED_TRACE(c.kind);
    const RewardLook record{"k", "", 1, "Red", 0, {}, {}};
    row->ApplyLook(c.kind, "missing", 1, &record);
    EXPECT_EQ(row->iconRenderer->color, TableTint(c.table, "red"));
  }
  row->iconRenderer->color = Color(0, 0, 0, 1);
  row->ApplyLook("companion", "missing", 1, nullptr);  // no record: white
  EXPECT_EQ(row->iconRenderer->color, Color::white());
}

// One row shows two A items in turn, so what the second leaves alone can be seen against the
// first. The asset "still" has neither controller, animated flag nor mask.
TEST_F(DisplayETest, AnimatedItemsSetTheAnimatorWithoutReplayAndMasksOnlyWithAMaskSprite) {
  auto* fox = AddAnimated<core::AnimatedItemAssetA>(LookCategory::AnimatedA, "fox", true, true);
  fox->rotation = {10, 20, 30};
  auto* still = AddAnimated<core::AnimatedItemAssetA>(LookCategory::AnimatedA, "still", false, false);
  still->controller = nullptr;
  auto* ember = AddAnimated<core::AnimatedItemAssetB>(LookCategory::AnimatedB, "ember", true, false);
  ember->rotationZ = 45;

  row->ApplyLook("companion", "fox", 1, nullptr);
  Animator* animator = row->animatedLayerAAnimator.get();
  EXPECT_EQ(animator->runtimeAnimatorController(), fox->controller.get());
  EXPECT_TRUE(animator->enabled());
  // Not told to play the item's state: the controller's default state runs.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  EXPECT_EQ(row->animatedLayerARenderer->sprite.get(), fox->sprite.get());
  EXPECT_EQ(row->animatedLayerARenderer->transform()->localScale(), Vector3(2, 3, 1));
  // The asset's position has two components. The display puts it at z = 0, so {4, 5} becomes (4,
  // 5, 0).
  EXPECT_EQ(row->animatedLayerARenderer->transform()->localPosition(), Vector3(4, 5, 0));
  // Angles are compared with a tolerance because they are read back from the transform's rotation
  // and may differ by rounding.
  EXPECT_NEAR(row->animatedLayerARenderer->transform()->localEulerAngles().z, 30, 1e-3);
  EXPECT_EQ(row->animatedLayerAMask->sprite.get(), fox->maskSprite.get());
  EXPECT_EQ(row->animatedLayerAMask->transform()->localPosition(), Vector3(7, 8, 0));

  // No controller and no animated flag: the animator is left without one and disabled; the mask
  // keeps the previous item's sprite.
  row->ApplyLook("companion", "still", 1, nullptr);
  EXPECT_EQ(animator->runtimeAnimatorController(), nullptr);
  EXPECT_FALSE(animator->enabled());
  EXPECT_EQ(row->animatedLayerAMask->sprite.get(), fox->maskSprite.get());

  row->ApplyLook("HALO", "ember", 1, nullptr);
  EXPECT_NEAR(row->animatedLayerBRenderer->transform()->localEulerAngles().z, 45, 1e-3);
  EXPECT_TRUE(row->animatedLayerBAnimator->enabled());
}

// Hiding treats the parts of a row differently. The figure's renderers lose sprite and tint, while
// an animated layer is only switched off and keeps its sprite, controller and mask.
TEST_F(DisplayETest, HideLookLeavesTheLayersContentButHidesThemAndClearsTheFigure) {
  auto* fox = AddAnimated<core::AnimatedItemAssetA>(LookCategory::AnimatedA, "fox", true, true);
  AddFigure("tall");
  row->ApplyLook("figure", "tall", 1, nullptr);
  // Applying a second look has to take down the first: the figure drawn just before is hidden and
  // all thirteen renderers go back to no sprite and white.
  row->ApplyLook("companion", "fox", 1, nullptr);
  EXPECT_FALSE(FigureShown(*row));
  for (const auto& part : row->figureRenderers) {
    EXPECT_EQ(part->sprite.get(), nullptr);
    EXPECT_EQ(part->color, Color::white());
  }
  // This key has no icon asset, so the call amounts to hiding the old look. Layer A goes off with
  // the fox's content still in its components.
  row->ShowItem("nothing", 1);
  EXPECT_FALSE(row->animatedLayerAObject->activeSelf());
  EXPECT_EQ(row->animatedLayerARenderer->sprite.get(), fox->sprite.get());
  EXPECT_EQ(row->animatedLayerAAnimator->runtimeAnimatorController(), fox->controller.get());
  EXPECT_EQ(row->animatedLayerAMask->sprite.get(), fox->maskSprite.get());
}

// The store's colour has no leading # and still reads as green. It reaches parts 3 and 9 only; the
// other parts stay white.
TEST_F(DisplayETest, FigureTintsPartsThreeAndNineWithThePlayerColour) {
  auto* tall = AddFigure("tall");
  MakeStore("classic", "00FF00");
  row->ApplyLook("figure", "tall", 1, nullptr);
  EXPECT_TRUE(FigureShown(*row));
  EXPECT_EQ(row->figureRenderers[0]->sprite.get(), tall->root->partFirst->sprite.get());
  for (int part = 1; part < 13; ++part) {
    SCOPED_TRACE(part);
    // The flag true asks the asset for the first variant's part, which is what the store's
    // "classic" should lead to.
    EXPECT_EQ(row->figureRenderers[part]->sprite.get(), tall->Part(part, true)->sprite.get());
    EXPECT_EQ(row->figureRenderers[part]->color, part == 3 || part == 9 ? Color(0, 1, 0, 1) : Color::white());
  }
}

// The text is built as name, category, level, extra, then separator and description. The category
// comes from the record, with "COSTUME" written as "Costume", and is left out when empty.
TEST_F(DisplayETest, TooltipHasNameRecordLinesAndDescription) {
  auto* coat = AddLook<core::VariantSpriteAsset>(LookCategory::VariantSprite, "coat");
  coat->nameFirst = "Linen coat";
  coat->nameSecond = "North coat";
  coat->descriptionFirst = "Plain.";
  coat->descriptionSecond = "Warm.";
  auto* star = AddLook<core::SpriteItemAsset1>(LookCategory::Sprite1, "star");
  star->displayName = "Star";
  const std::string open = Str(kTooltipOpening), close = Str(kTooltipClosing);
  const std::string category = Str(kTooltipCategoryPrefix) + "Costume" + Str(kTooltipCategorySuffix);
  // With a record, the level line appears even at 0, whereas the extra line needs a value: this
  // record gives level 0 and extra 5. The next one has level 2 and extra 0 and so gives the level
  // line alone.
  const RewardLook withExtra{"coat", "COSTUME", 0, "", 5, {}, {}};
  const RewardLook noExtra{"coat", "", 2, "", 0, {}, {}};
  struct Case {
    const char* variant;  // nullptr: no store
    const char* kind;
    const char* key;
    const RewardLook* record;
    std::string text;
  };
  const Case cases[] = {
      {nullptr, "costume", "coat", &withExtra,
       open + "Linen coat" + close + category + FillPlaceholder(kTooltipLevelFormat, 0) +
           FillPlaceholder(kTooltipExtraFormat, 5) + Str(kTooltipSeparator) + "Plain."},
      // A store without a variant text draws and names the first variant.
      {"", "costume", "coat", nullptr, open + "Linen coat" + close + Str(kTooltipSeparator) + "Plain."},
      {"north", "costume", "coat", &noExtra,
       open + "North coat" + close + FillPlaceholder(kTooltipLevelFormat, 2) + Str(kTooltipSeparator) + "Warm."},
      {nullptr, "emblem", "star", nullptr, open + "Star" + close},
      // No asset: only the record's lines.
      {nullptr, "emblem", "gone", &noExtra, FillPlaceholder(kTooltipLevelFormat, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + "/" + c.key + "/" + (c.variant ? c.variant : "no store"));
    PlayerDataStore* store = c.variant ? MakeStore(c.variant, "") : nullptr;
    row->ApplyLook(c.kind, c.key, 1, c.record);
    EXPECT_EQ(row->tooltipText, c.text);
    // The store is reached through a global instance, so it must be gone at once for the next case
    // to run with its own store or with none.
    if (store != nullptr) Object::DestroyImmediate(store->gameObject());
  }
}

TEST_F(DisplayETest, AnEmptyTooltipTextShowsNoTooltip) {
  core::TooltipManager* tooltip = MakeTooltip();
  row->ApplyLook("emblem", "gone", 1, nullptr);
  // A failed check ends the test here, because the next step means nothing unless the text is
  // really empty. No record and no asset leave nothing to write.
  ASSERT_EQ(row->tooltipText, "");
  row->ShowTooltip();
  EXPECT_FALSE(tooltip->tooltipRoot->activeSelf());
  // "Gold" has no icon asset either, but a plain item's tooltip is made from key and amount, so
  // there is text to show.
  row->ShowItem("Gold", 2);
  row->ShowTooltip();
  EXPECT_TRUE(tooltip->tooltipRoot->activeSelf());
  EXPECT_EQ(tooltip->tooltipLabel->text(), row->tooltipText);
  row->HideTooltip();
  EXPECT_FALSE(tooltip->tooltipRoot->activeSelf());
}

// ---------------------------------------------------------------- display B

class DisplayBTest : public DisplayMembersTest {
 protected:
  void SetUp() override {
    DisplayMembersTest::SetUp();
    row = MakeDisplay<LayeredDisplayB>(&LayeredDisplayB::countLabel);
    // Unlike E, display B draws no look without a store that has a variant text, so each test
    // starts with one.
    store = MakeStore("classic", "");
  }
  LayeredDisplayB* row = nullptr;
  PlayerDataStore* store = nullptr;
};

// At counts of 1 and below the label is hidden and its text is not rewritten, so "before"
// survives. From 2 on it shows the prefix and the number.
TEST_F(DisplayBTest, CountLabelShowsOnlyAboveOneInBothOperations) {
  AddItemIcon("Gem", "#0000FF");
  auto* star = AddLook<core::SpriteItemAsset1>(LookCategory::Sprite1, "star");
  star->sprite = MakeSprite("star");
  for (const bool plain : {true, false}) {
    for (const int count : {-1, 0, 1, 2, 12}) {
      SCOPED_TRACE(std::string(plain ? "plain " : "look ") + std::to_string(count));
      row->countLabel->SetText("before");
      if (plain)
        row->ShowItem("Gem", count);
      else
        row->ApplyLook("emblem", "star", count, nullptr);
      EXPECT_EQ(row->countLabel->gameObject()->activeSelf(), count > 1);
      EXPECT_EQ(row->countLabel->text(), count > 1 ? Str(kAmountPrefix) + std::to_string(count) : "before");
      // The colour is set whether or not the label is shown: the icon asset's blue for the plain
      // item, white for a look.
      EXPECT_EQ(row->countLabel->color(), plain ? Color(0, 0, 1, 1) : Color::white());
    }
  }
}

// Display B sets only the layer's sprite for a plain item. The scale (2, 2, 2) stays, where E
// would write kPlainItemScale, and the icon keeps its sprite.
TEST_F(DisplayBTest, PlainItemKeepsThePlacementAndRepeatsTheKeyInItsTooltip) {
  AddItemIcon("Gem", "unreadable");
  row->spriteLayerRenderer->transform()->SetLocalScale({2, 2, 2});
  Sprite* before = MakeSprite("before");
  row->iconRenderer->sprite = before;
  row->ShowItem("Gem", 3);
  EXPECT_TRUE(row->spriteLayerObject->activeSelf());
  EXPECT_EQ(row->spriteLayerRenderer->sprite.get(), LookCatalog::ItemIcon("Gem")->sprite.get());
  EXPECT_EQ(row->spriteLayerRenderer->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(row->iconRenderer->sprite.get(), before);
  EXPECT_EQ(row->countLabel->color(), Color::white());
  // The tooltip takes the key twice and a suffix that depends on the count: present at 3, empty at
  // 1 in the second half. The key is written with only its first letter in upper case, so
  // "gem_DUST" becomes "Gem_dust".
  EXPECT_EQ(row->tooltipText, FillPlaceholders(kItemTooltipFormatB, {"Gem", "3", "Gem", kCountSuffixB}));
  row->ShowItem("gem_DUST", 1);  // no asset: the layer stays on with the old sprite
  EXPECT_TRUE(row->spriteLayerObject->activeSelf());
  EXPECT_EQ(row->spriteLayerRenderer->sprite.get(), LookCatalog::ItemIcon("Gem")->sprite.get());
  EXPECT_EQ(row->tooltipText, FillPlaceholders(kItemTooltipFormatB, {"Gem_dust", "1", "Gem_dust", ""}));
}

// In each of these cases the old look is hidden first and then nothing else happens: no icon, no
// count, no tooltip.
TEST_F(DisplayBTest, WithoutStoreOrVariantTextOrCategoryNothingIsDrawnOrSet) {
  auto* star = AddLook<core::SpriteItemAsset1>(LookCategory::Sprite1, "star");
  star->sprite = MakeSprite("star");
  const ItemListRecord record{"star", "emblem", 1, "Red_Gem", 0, 0};
  // The icon sprite exists, so a null sprite on the icon renderer cannot be put down to a missing
  // resource.
  Resources::Add("Icons/Red_Gem", Sprite::Make(NewObject<Texture2D>(2, 2), Rect(0, 0, 2, 2), {0.5f, 0.5f}, 100));
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string category;
  };
  const Case cases[] = {
      {"no store", [&] { Object::DestroyImmediate(store->gameObject()); }, "emblem"},
      {"no variant text", [&] { MakeStore("", ""); }, "emblem"},
      {"no category", [&] { MakeStore("classic", ""); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    row->tooltipText = "kept";
    row->countLabel->SetText("kept");
    row->spriteLayerObject->SetActive(true);
    row->ApplyLook(c.category, "star", 5, &record);
    EXPECT_FALSE(row->spriteLayerObject->activeSelf());
    EXPECT_EQ(row->iconRenderer->sprite.get(), nullptr);
    EXPECT_EQ(row->countLabel->text(), "kept");
    EXPECT_EQ(row->tooltipText, "kept");
    if (PlayerDataStore::Instance) Object::DestroyImmediate(PlayerDataStore::Instance->gameObject());
  }
}

// A missing asset does not hide the layer in display B. The layer of the category is switched on,
// emptied and put back to scale 1 and position 0. An unknown category such as "Relic" falls to the
// sprite layer.
TEST_F(DisplayBTest, MissingAssetOrUnknownCategoryShowsAnEmptyLayerAtTheDefaultPlacement) {
  Sprite* icon = Resources::Add("Icons/Red_Gem",
                                Sprite::Make(NewObject<Texture2D>(2, 2), Rect(0, 0, 2, 2), {0.5f, 0.5f}, 100));
  const ItemListRecord record{"k", "emblem", 3, "Red_Gem", 0, 0};
  for (const char* category : {"Relic", "EMBLEM", "companion", "halo"}) {
    SCOPED_TRACE(category);
    // All three layers get an old sprite and an odd placement, so whichever one is drawn has
    // something to clear.
    for (auto* renderer :
         {row->spriteLayerRenderer.get(), row->animatedLayerARenderer.get(), row->animatedLayerBRenderer.get()}) {
      renderer->sprite = MakeSprite("old");
      renderer->transform()->SetLocalScale({5, 5, 5});
      renderer->transform()->SetLocalPosition({5, 5, 5});
    }
    row->iconRenderer->color = Color(0, 0, 0, 1);
    row->ApplyLook(category, "missing", 2, &record);
    const std::string lower = TextCase::ToLower(category);
    SpriteRenderer* drawn = lower == "companion" ? row->animatedLayerARenderer.get()
                            : lower == "halo"    ? row->animatedLayerBRenderer.get()
                                                 : row->spriteLayerRenderer.get();
    EXPECT_TRUE(drawn->gameObject()->activeSelf());
    EXPECT_EQ(drawn->sprite.get(), nullptr);
    EXPECT_EQ(drawn->transform()->localScale(), kOne);
    EXPECT_EQ(drawn->transform()->localPosition(), kZero);
    EXPECT_EQ(row->iconRenderer->sprite.get(), icon);        // the name is used as given
    EXPECT_EQ(row->iconRenderer->color, Color(0, 0, 0, 1));  // and the icon is never tinted
    EXPECT_EQ(row->countLabel->text(), Str(kAmountPrefix) + "2");
    // The record has level 3, but without an asset B writes no tooltip at all, where E would still
    // list the record's lines.
    EXPECT_EQ(row->tooltipText, "");
  }
}

// The animators are switched off on every new look or plain item, and only the layer in use is
// switched on again. The controller stays on the disabled animator, so enabled() is the state to
// check.
TEST_F(DisplayBTest, HideLookDisablesBothAnimatorsAndAnAnimatedItemOnlyEnablesItsOwn) {
  auto* fox = AddAnimated<core::AnimatedItemAssetA>(LookCategory::AnimatedA, "fox", true, false);
  auto* ember = AddAnimated<core::AnimatedItemAssetB>(LookCategory::AnimatedB, "ember", true, true);
  row->ApplyLook("HALO", "ember", 1, nullptr);
  EXPECT_TRUE(row->animatedLayerBAnimator->enabled());
  EXPECT_EQ(row->animatedLayerBAnimator->runtimeAnimatorController(), ember->controller.get());
  EXPECT_TRUE(row->animatedLayerBAnimator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  EXPECT_EQ(row->animatedLayerBMask->sprite.get(), ember->maskSprite.get());
  row->ApplyLook("Companion", "fox", 1, nullptr);
  EXPECT_FALSE(row->animatedLayerBAnimator->enabled());
  EXPECT_EQ(row->animatedLayerBAnimator->runtimeAnimatorController(), ember->controller.get());
  EXPECT_TRUE(row->animatedLayerAAnimator->enabled());
  EXPECT_EQ(row->animatedLayerAAnimator->runtimeAnimatorController(), fox->controller.get());
  // Display B always sets the mask, also to none.
  EXPECT_EQ(row->animatedLayerAMask->sprite.get(), nullptr);
  row->ShowItem("Gem", 1);
  EXPECT_FALSE(row->animatedLayerAAnimator->enabled());
}

// Level, second and third value each need to be above 0 to get a line. Level 0 is therefore left
// out here, though E prints it, and {-1, 0, 6} gives the third line alone.
TEST_F(DisplayBTest, TooltipShowsEachValueOnlyWhenPositive) {
  auto* coat = AddLook<core::VariantSpriteAsset>(LookCategory::VariantSprite, "coat");
  coat->displayName = "Coat";  // B names every asset by its head name, variant or not
  coat->nameFirst = "Linen coat";
  coat->description = "Warm.";
  coat->spriteFirst = MakeSprite("first");
  coat->spriteSecond = MakeSprite("second");
  coat->scaleSecond = {3, 3, 1};
  const std::string head = Str(kTooltipOpening) + "Coat" + Str(kTooltipClosing);
  const std::string category = Str(kTooltipCategoryPrefix) + "Costume" + Str(kTooltipCategorySuffix);
  const std::string tail = Str(kTooltipSeparator) + "Warm.";
  struct Case {
    int level, second, third;
    std::string lines;
  };
  const Case cases[] = {
      {0, 0, 0, ""},
      {4, 0, 0, FillPlaceholder(kTooltipLevelFormat, 4)},
      {0, 5, 0, FillPlaceholder(kTooltipExtraFormat, 5)},
      {-1, 0, 6, FillPlaceholder(kThirdValueFormatB, 6)},
      {1, 2, 3,
       FillPlaceholder(kTooltipLevelFormat, 1) + FillPlaceholder(kTooltipExtraFormat, 2) +
           FillPlaceholder(kThirdValueFormatB, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    // The fields in order are key, category, level, icon name, second and third value. The empty
    // icon name keeps the icon out of this test.
    const ItemListRecord record{"coat", "COSTUME", c.level, "", c.second, c.third};
    row->ApplyLook("costume", "coat", 1, &record);
    EXPECT_EQ(row->tooltipText, head + category + c.lines + tail);
  }
  // Without a record the category line goes too, even though the category argument is "costume".
  row->ApplyLook("costume", "coat", 1, nullptr);
  EXPECT_EQ(row->tooltipText, head + tail);
  EXPECT_EQ(row->spriteLayerRenderer->sprite.get(), coat->spriteFirst.get());
  // The variant text is matched regardless of case. It changes sprite and scale, but not the name
  // in the tooltip.
  store->variantText = "NORTH";
  row->ApplyLook("costume", "coat", 1, nullptr);
  EXPECT_EQ(row->spriteLayerRenderer->sprite.get(), coat->spriteSecond.get());
  EXPECT_EQ(row->spriteLayerRenderer->transform()->localScale(), Vector3(3, 3, 1));
}

// The player colour is given with its # here, and tints the same parts 3 and 9 as in display E.
TEST_F(DisplayBTest, FigureItemHidesTheSpriteLayerAndTintsPartsThreeAndNine) {
  AddFigure("tall");
  store->colourText = "#FF0000";
  row->ApplyLook("Figure", "tall", 1, nullptr);
  EXPECT_FALSE(row->spriteLayerObject->activeSelf());
  EXPECT_TRUE(FigureShown(*row));
  EXPECT_EQ(row->figureRenderers[3]->color, Color(1, 0, 0, 1));
  EXPECT_EQ(row->figureRenderers[4]->color, Color::white());
}

// ---------------------------------------------------------------- reward item display

class RewardCardTest : public DisplayMembersTest {
 protected:
  void SetUp() override {
    DisplayMembersTest::SetUp();
    card = MakeDisplay<RewardItemDisplay>(&RewardItemDisplay::amountLabel);
  }
  RewardItemDisplay* card = nullptr;
};

// An applied look treats amounts 0 and 1 as not worth showing: the label is emptied and the
// tooltip has no amount line. The black label colour set before each call shows that white is
// written even then.
TEST_F(RewardCardTest, AmountLabelAndAmountLineStartAtTwo) {
  auto* star = AddLook<core::SpriteItemAsset1>(LookCategory::Sprite1, "star");
  star->displayName = "Star";
  for (const int amount : {0, 1, 2, 5}) {
    SCOPED_TRACE(amount);
    card->amountLabel->SetColor(Color(0, 0, 0, 1));
    card->ApplyLook("emblem", "star", amount, "");
    EXPECT_EQ(card->amountLabel->text(), amount < 2 ? "" : FillPlaceholder(kCardCountFormat, amount));
    EXPECT_EQ(card->amountLabel->color(), Color::white());
    // The expected text comes from the card's own builder, so this checks which arguments
    // ApplyLook passes on. The layout of the text is checked in TooltipTextPutsTheLinesInOrder.
    EXPECT_EQ(card->tooltipText, card->BuildTooltipText("Star", "emblem", "", amount));
    EXPECT_EQ(card->tooltipText.find(FillPlaceholder(kRewardAmountLineFormat, amount)) != std::string::npos,
              amount > 1);
  }
}

TEST_F(RewardCardTest, CategoryTextsAreLowerCasedAndFolded) {
  AddAnimated<core::AnimatedItemAssetB>(LookCategory::AnimatedB, "ember", true, false);
  AddFigure("tall");
  struct Case {
    std::string category;
    const char* key;
    bool layerB;
  };
  std::vector<Case> cases = {{"HALO", "ember", true}, {"Figure", "tall", false}};
  // The alias lists are read from the display's own constants, so a text added there is tested
  // too. The case is changed on purpose, because the card has to lower-case a text before it looks
  // it up.
  for (std::string_view text : kRewardAnimatedBTexts) cases.push_back({TextCase::ToUpper(text), "ember", true});
  for (std::string_view text : kRewardFigureTexts) cases.push_back({TextCase::UpperFirst(text), "tall", false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    log.Clear();
    card->ApplyLook(c.category, c.key, 1, "Red");
    EXPECT_EQ(card->iconRenderer->color, TableTint(0, "red"));  // the folded text is a wearable one
    EXPECT_EQ(card->animatedLayerBObject->activeSelf(), c.layerB);
    // Exactly one of the two looks may be visible: each case that is not the B layer is a figure.
    EXPECT_EQ(FigureShown(*card), !c.layerB);
    if (c.layerB) {  // the animator is enabled but not told to play the item's state
      EXPECT_TRUE(card->animatedLayerBAnimator->enabled());
      EXPECT_TRUE(card->animatedLayerBAnimator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    }
    EXPECT_EQ(log.Count(LogType::Warning), 0);
  }
}

// The card warns but still switches on the sprite layer with the sprite it already had. With no
// asset to name the item, the tooltip uses the key "old_key", and the category arrives in lower
// case.
TEST_F(RewardCardTest, UnknownCategoryWarnsAndShowsTheSpriteLayerAsItIs) {
  Sprite* prefabSprite = MakeSprite("prefab");
  card->spriteLayerRenderer->sprite = prefabSprite;
  card->ApplyLook("Relic", "old_key", 3, "gold");
  EXPECT_TRUE(log.Contains(LogType::Warning, Str(kRewardUnknownCategoryWarning) + "relic"));
  EXPECT_TRUE(card->spriteLayerObject->activeSelf());
  EXPECT_EQ(card->spriteLayerRenderer->sprite.get(), prefabSprite);
  EXPECT_EQ(card->iconRenderer->color, TableTint(1, "gold"));
  EXPECT_EQ(card->tooltipText, card->BuildTooltipText("old_key", "relic", "", 3));
}

TEST_F(RewardCardTest, NameAndDescriptionComeFromTheAssetInTheLookVariant) {
  auto* coat = AddLook<core::VariantSpriteAsset>(LookCategory::VariantSprite, "coat");
  coat->nameFirst = "Linen coat";
  coat->nameSecond = "North coat";
  coat->descriptionFirst = "Plain.";
  coat->descriptionSecond = "Warm.";
  coat->spriteFirst = MakeSprite("first");
  coat->spriteSecond = MakeSprite("second");
  coat->positionSecond = {6, 7};
  coat->rotationZSecond = 90;
  auto* fox = AddAnimated<core::AnimatedItemAssetA>(LookCategory::AnimatedA, "fox", true, false);
  fox->displayName = "Fox";
  fox->description = "Loyal.";
  struct Case {
    const char* variant;  // nullptr: no store
    const char* category;
    const char* key;
    std::string name, description;
    Sprite* sprite;
  };
  // The order matters: the checks after the loop read the sprite layer's placement, which must
  // still be that of the "North" case. The companion cases after it draw on layer A and leave that
  // transform alone.
  const Case cases[] = {
      {nullptr, "costume", "coat", "Linen coat", "Plain.", coat->spriteFirst.get()},
      {"", "costume", "coat", "Linen coat", "Plain.", coat->spriteFirst.get()},
      {"North", "costume", "coat", "North coat", "Warm.", coat->spriteSecond.get()},
      {nullptr, "companion", "fox", "Fox", "Loyal.", nullptr},
      {nullptr, "companion", "nobody", "nobody", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "/" + (c.variant ? c.variant : "no store"));
    PlayerDataStore* store = c.variant ? MakeStore(c.variant, "") : nullptr;
    card->ApplyLook(c.category, c.key, 1, "");
    EXPECT_EQ(card->tooltipText, card->BuildTooltipText(c.name, c.category, c.description, 1));
    if (c.sprite != nullptr) {
      EXPECT_EQ(card->spriteLayerRenderer->sprite.get(), c.sprite);
    }
    if (store != nullptr) Object::DestroyImmediate(store->gameObject());
  }
  EXPECT_EQ(card->spriteLayerRenderer->transform()->localPosition(), Vector3(6, 7, 0));
  EXPECT_NEAR(card->spriteLayerRenderer->transform()->localEulerAngles().z, 90, 1e-3);
  EXPECT_FALSE(card->animatedLayerAObject->activeSelf());  // the missing key drew nothing
}

TEST_F(RewardCardTest, TooltipTextPutsTheLinesInOrder) {
  const std::string open = Str(kTooltipOpening), close = Str(kTooltipClosing);
  // Spells out the full layout: name, category with a capital first letter and the card's own
  // suffix, amount line, separator, description.
  EXPECT_EQ(card->BuildTooltipText("Fox", "COMPANION", "Loyal.", 3),
            open + "Fox" + close + Str(kTooltipCategoryPrefix) + "Companion" + Str(kRewardCategorySuffix) +
                FillPlaceholder(kRewardAmountLineFormat, 3) + Str(kTooltipSeparator) + "Loyal.");
  // Empty parts leave no trace, and amount 1 adds no line, so the result is an empty string. A
  // description alone still brings its separator, as the next check shows.
  EXPECT_EQ(card->BuildTooltipText("", "", "", 1), "");
  EXPECT_EQ(card->BuildTooltipText("", "", "Loyal.", 1), Str(kTooltipSeparator) + "Loyal.");
}

// "body" is one of the texts that lead to the figure on this card. The colour has no # and must
// still read as blue.
TEST_F(RewardCardTest, FigureReadsAColourTextWithoutItsPrefix) {
  AddFigure("tall");
  MakeStore("classic", "0000FF");
  card->ApplyLook("body", "tall", 1, "");
  for (int part = 1; part < 13; ++part)
    EXPECT_EQ(card->figureRenderers[part]->color, part == 3 || part == 9 ? Color(0, 0, 1, 1) : Color::white())
        << part;
}

// The layer is switched on beforehand to prove that the old look is hidden before the call
// returns. An empty category is not reported as unknown, so no warning is logged.
TEST_F(RewardCardTest, AnEmptyCategoryLeavesTheCardHidden) {
  card->spriteLayerObject->SetActive(true);
  card->amountLabel->SetText("kept");
  card->tooltipText = "kept";
  card->ApplyLook("", "star", 5, "gold");
  EXPECT_FALSE(card->spriteLayerObject->activeSelf());
  EXPECT_EQ(card->amountLabel->text(), "kept");
  EXPECT_EQ(card->tooltipText, "kept");
  EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(RewardCardTest, PlainItemWritesAmountAndTooltipEvenWithoutAnAsset) {
  AddItemIcon("Gem", "#00FF00");
  card->ShowItem("Gem", 1);
  EXPECT_TRUE(card->spriteLayerObject->activeSelf());
  EXPECT_EQ(card->spriteLayerRenderer->transform()->localScale(), Vector3(kPlainItemScale, kPlainItemScale, 1));
  EXPECT_EQ(card->amountLabel->color(), Color(0, 1, 0, 1));
  // A plain item shows its amount even at 1, unlike an applied look, which starts at 2.
  EXPECT_EQ(card->amountLabel->text(), FillPlaceholder(kCardCountFormat, 1));
  // Without an asset the layer goes off, but amount and tooltip are still written, with the key as
  // "Ghost_item".
  card->ShowItem("ghost_ITEM", 4);
  EXPECT_FALSE(card->spriteLayerObject->activeSelf());
  EXPECT_EQ(card->amountLabel->text(), FillPlaceholder(kCardCountFormat, 4));
  EXPECT_EQ(card->tooltipText, FillPlaceholders(kRewardItemFormat, {"Ghost_item", "4"}));
  EXPECT_EQ(card->tooltipText, card->FormatItemText("ghost_ITEM", 4));
}

TEST_F(RewardCardTest, HoverShowsOnlyANonEmptyTextAndExitAlwaysHides) {
  core::TooltipManager* tooltip = MakeTooltip();
  card->ShowTooltip();
  EXPECT_FALSE(tooltip->tooltipRoot->activeSelf());
  // The tooltip is shared. Leaving the card hides it without asking who put the text there.
  tooltip->Show("someone else's");
  card->HideTooltip();
  EXPECT_FALSE(tooltip->tooltipRoot->activeSelf());
  // "star" has no asset in this test, but the key stands in as the name, so the text is not empty
  // and the tooltip appears.
  card->ApplyLook("emblem", "star", 1, "");
  card->ShowTooltip();
  EXPECT_TRUE(tooltip->tooltipRoot->activeSelf());
  EXPECT_EQ(tooltip->tooltipLabel->text(), card->tooltipText);
}

}  // namespace
