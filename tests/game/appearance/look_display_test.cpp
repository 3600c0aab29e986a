/*
 * Drives a catalogue card made from its prefab and checks what it draws, writes and raises. Most
 * tests register look assets in Resources, build an entry, and pass it to Show with a mode: 0 for
 * the catalogue, other values for owned items. Show picks the layer by category, fills labels,
 * buttons, lock and tooltip, and keeps the entry that later button presses and clicks act on. The
 * player's variant and colour come from a store in the scene, not from the entry. Further fixtures
 * send real pointer input through a camera and read back rendered pixels, and a few plain tests
 * parse the server's JSON records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/appearance/CatalogueCardPrefab.h"
#include "engine/Engine.h"
#include "engine/json/JsonConvert.h"
#include "engine/math/ColorUtility.h"
#include "tessivane/appearance/CatalogueRecords.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/appearance/LayeredDisplayD.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/TooltipManager.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/RenderScene.h"
#include "tests/support/TooltipTesting.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using namespace tessivane::appearance;
using tessivane::core::PlayerDataStore;
using tessivane::core::TooltipManager;

namespace {

// Owned strings, so that tests can join them with + and put them in entries. The first four name
// categories that can be worn, and so previewed; the last three name ones that cannot.
const std::string kCostume(kCategoryVariantSprite);
const std::string kCompanion(kCategoryAnimatedA);
const std::string kAura(kCategoryAnimatedB);
const std::string kBody(kCategoryFigure);
const std::string kEmblem(kCategorySprite1);
const std::string kBanner(kCategorySprite2);
const std::string kItem(kCategorySprite3);

// The check is not fatal: on unreadable text the test is marked failed but goes on with whatever
// colour the parser left.
Color Html(const std::string& text) {
  Color colour;
  EXPECT_TRUE(ColorUtility::TryParseHtmlString(text, colour)) << text;
  return colour;
}

std::string Folder(std::string_view folder, const std::string& key) { return std::string(folder) + "/" + key; }

// Look assets made in code, under the folders the catalogue loads from; one card from the prefab.
class LookDisplayTest : public testing_support::PlayerTest {
 protected:
  // The order matters: the base fixture comes first, and the content must be registered before the
  // prefab can be found by name. If the ASSERT fails, SetUp returns at once and GoogleTest skips
  // the test body, so no test runs with a null card.
  void SetUp() override {
    PlayerTest::SetUp();
    content::RegisterAll();
    texture = NewObject<Texture2D>(4, 4);
    card = Instantiate<LayeredDisplayD>(Prefab(std::string(content::appearance::kCatalogueCardPrefab)));
    ASSERT_NE(card, nullptr);
    player->Frame();  // Start wires the buttons
  }

  // The name is what the tests compare through SpriteName. The sprite is not registered in
  // Resources, so it reaches the card only by way of an asset that refers to it.
  Sprite* NewSprite(const std::string& name) {
    Sprite* sprite = Sprite::Create(texture, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f));
    sprite->name = name;
    return sprite;
  }
  // Registered under the icon folder, so the card can find it by key. Give the key in lower case,
  // because the card lower-cases what it is asked for before the lookup.
  Sprite* IconSprite(const std::string& key) {
    Sprite* sprite = Resources::Add(Folder(kIconFolder, key),
                                    Sprite::Make(texture, Rect(0, 0, 4, 4), {0.5f, 0.5f}));
    sprite->name = key;
    return sprite;
  }
  // Key and path end in the same string here, and the key must be set before the first lookup that
  // should find the asset. Resources owns the asset; the pointer lets a test fill in the rest.
  template <class T>
  T* AddAsset(std::string_view folder, const std::string& key) {
    T* asset = Resources::Add(Folder(folder, key), std::make_unique<T>());
    asset->key = key;
    return asset;
  }
  // The scale, angle and offset differ from a transform's defaults, so the placement test can tell
  // a copied value from one that was left alone.
  template <class T>
  T* AddSpriteItem(std::string_view folder, const std::string& key, Sprite* sprite) {
    T* asset = AddAsset<T>(folder, key);
    asset->sprite = sprite;
    asset->scale = {2, 3, 1};
    asset->rotationZ = 30;
    asset->position = {0.5f, -0.25f};
    return asset;
  }
  // "Idle" is added first and the wanted state second, so a test that finds stateName playing
  // knows the card asked for it by name.
  AnimatorController* Controller(const std::string& stateName) {
    auto* controller = NewObject<AnimatorController>(stateName + "_controller");
    controller->AddState("Idle", NewObject<AnimationClip>("idle", 1.0f, WrapMode::Loop));
    controller->AddState(stateName, NewObject<AnimationClip>(stateName, 2.0f, WrapMode::Loop));
    return controller;
  }
  // The flag and the controller are set independently, so a test can leave out either one and
  // check that the card then falls back to the still sprite. With a controller, the state is named
  // after the key, which is the state the card is expected to play.
  tessivane::core::AnimatedItemAssetA* AddCompanion(const std::string& key, bool animated, bool withController) {
    auto* asset = AddAsset<tessivane::core::AnimatedItemAssetA>(kFolderAnimatedA, key);
    asset->sprite = NewSprite(key);
    asset->maskSprite = NewSprite(key + "_mask");
    asset->maskPosition = {0, 1, 0};
    asset->rotation = {10, 20, 30};
    asset->animated = animated;
    if (withController) asset->controller = Controller(key);
    return asset;
  }
  // A figure whose pair i holds sprite "<key>_<i>_first" / "_second"; its root has both parts.
  tessivane::core::FigureAsset* AddFigure(const std::string& key) {
    auto* asset = AddAsset<tessivane::core::FigureAsset>(kFolderFigure, key);
    auto* root = NewObject<tessivane::core::FigureRootAsset>();
    root->partFirst = tessivane::core::LookPart{NewSprite(key + "_root_first")};
    root->partSecond = tessivane::core::LookPart{NewSprite(key + "_root_second")};
    asset->root = root;
    // The order is pair by pair, first variant before second, and the loop below relies on it: an
    // even index is a first part and an odd index a second one.
    std::optional<tessivane::core::LookPart>* pairs[] = {
        &asset->pair1First,  &asset->pair1Second,  &asset->pair2First,  &asset->pair2Second, &asset->pair3First,
        &asset->pair3Second, &asset->pair4First,   &asset->pair4Second, &asset->pair5First,  &asset->pair5Second,
        &asset->pair6First,  &asset->pair6Second,  &asset->pair7First,  &asset->pair7Second, &asset->pair8First,
        &asset->pair8Second, &asset->pair9First,   &asset->pair9Second, &asset->pair10First, &asset->pair10Second,
        &asset->pair11First, &asset->pair11Second, &asset->pair12First, &asset->pair12Second};
    // Index i belongs to pair i / 2 + 1. For example, i = 4 gives "<key>_3_first" at height 0.4,
    // and i = 23 gives "<key>_12_second" at height 2.3.
    for (int i = 0; i < 24; ++i) {
      tessivane::core::LookPart part;
      part.sprite = NewSprite(key + "_" + std::to_string(i / 2 + 1) + (i % 2 == 0 ? "_first" : "_second"));
      part.position = {0, 0.1f * static_cast<float>(i), 0};
      *pairs[i] = part;
    }
    return asset;
  }
  // The card is not handed the store; having it in the scene is enough for variant and colour to
  // apply from the next Show. A test that needs several stores in turn must destroy each one
  // before making the next.
  PlayerDataStore* Store(const std::string& variant, const std::string& colour) {
    auto* store = GameObject::Create("Store")->AddComponent<PlayerDataStore>();
    store->variantText = variant;
    store->colourText = colour;
    return store;
  }

  // The values allow a purchase with currency A at 120 in the catalogue and a sale at 40 in owned
  // mode. Currency B, the lock, the icon key and the extra value are left for a test to set.
  static CatalogueEntry Entry(const std::string& category, const std::string& key) {
    CatalogueEntry entry;
    entry.category = category;
    entry.key = key;
    entry.requiredLevel = 3;
    entry.currencyAEnabled = 1;
    entry.purchasePrice = 120;
    entry.salePrice = 40;
    entry.ownedCount = 2;
    return entry;
  }

  // Which layers are up, in the order sprite layer, A, B, figure.
  std::vector<bool> Shown() const {
    // The first figure renderer stands for the whole figure. activeSelf looks at the object's own
    // switch, not at its parents.
    return {card->spriteLayerObject->activeSelf(), card->animatedLayerAObject->activeSelf(),
            card->animatedLayerBObject->activeSelf(), card->figureRenderers[0]->gameObject()->activeSelf()};
  }
  // Turns an empty reference into "none", so a row can expect an absent sprite and a failure
  // prints a readable name.
  static std::string SpriteName(const Ref<Sprite>& sprite) { return sprite ? sprite->name : std::string("none"); }

  Texture2D* texture = nullptr;
  LayeredDisplayD* card = nullptr;
};

TEST_F(LookDisplayTest, IconSpriteByKeyOrTintByColourName) {
  Sprite* hat = IconSprite("hat");
  struct Row {
    std::string category, iconKey, sprite;
    Color colour;
  };
  // The sprite lookup comes first, and a colour name is tried only when it finds nothing. A
  // category that is worn uses table 0 and the rest use table 1, which is why "red" gives two
  // different tints and "purple" gives white for an emblem.
  const Row rows[] = {
      {kEmblem, "hat", "hat", Color::white()},
      {kEmblem, "HaT", "hat", Color::white()},    // the key is lower-cased before the lookup
      {kCostume, "Red", "hat", Html("#C62828")},  // no sprite: keeps the last one, tinted by table 0
      {kEmblem, "red", "hat", Html("#EF9A9A")},   // a category that is not worn: table 1
      {"unknown", "red", "hat", Html("#EF9A9A")},
      {kBody, "purple", "hat", Html("#6A1B9A")},  // only table 0 has it
      {kEmblem, "purple", "hat", Color::white()},
      {kCostume, "mauve", "hat", Color::white()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.category + " / " + row.iconKey);
    // Each row starts from the hat and a transparent tint. A kept sprite is then visible as "hat",
    // and an expected white can only come from the call itself.
    card->iconRenderer->sprite = hat;
    card->iconRenderer->color = Color::clear();
    card->ShowIconByKey(row.category, row.iconKey);
    EXPECT_EQ(SpriteName(card->iconRenderer->sprite), row.sprite);
    EXPECT_EQ(card->iconRenderer->color, row.colour);
  }
  card->iconRenderer->color = Color::clear();
  card->ShowIconByKey(kEmblem, "");
  EXPECT_EQ(card->iconRenderer->color, Color::white()) << "an empty key whitens the icon";
  EXPECT_EQ(SpriteName(card->iconRenderer->sprite), "hat");
}

TEST_F(LookDisplayTest, IconKeyThatLooksLikeAPathFindsNothing) {
  // The icon exists but is never put on the renderer, so a sprite after the call would mean that
  // the path-like key had been resolved.
  IconSprite("hat");
  card->ShowIconByKey(kEmblem, "../Icons/hat");
  EXPECT_FALSE(card->iconRenderer->sprite);
  EXPECT_EQ(card->iconRenderer->color, Color::white());
}

TEST_F(LookDisplayTest, EachCategoryDrawsOnItsOwnLayer) {
  // The emblem and the banner share a key on purpose: a lookup that ignored the category could
  // return the wrong one of the two.
  AddSpriteItem<tessivane::core::SpriteItemAsset1>(kFolderSprite1, "shared", NewSprite("emblem sprite"));
  AddSpriteItem<tessivane::core::SpriteItemAsset2>(kFolderSprite2, "shared", NewSprite("banner sprite"));
  AddSpriteItem<tessivane::core::SpriteItemAsset3>(kFolderSprite3, "potion", NewSprite("item sprite"));
  auto* costume = AddAsset<tessivane::core::VariantSpriteAsset>(kFolderVariantSprite, "costume_linen");
  costume->spriteFirst = NewSprite("linen first");
  costume->spriteSecond = NewSprite("linen second");
  AddCompanion("companion_fox", false, false);
  auto* aura = AddAsset<tessivane::core::AnimatedItemAssetB>(kFolderAnimatedB, "aura_ember");
  aura->sprite = NewSprite("ember");
  aura->rotationZ = 45;
  AddFigure("body_tall");

  struct Row {
    std::string category, key;
    std::vector<bool> shown;  // sprite layer, A, B, figure
    std::string sprite;       // on the layer drawn
  };
  // Rows marked none must leave all four layers down: their text is unknown to the catalogue,
  // belongs to the rig, or differs in case, or their key is missing from the category.
  const std::string none = "none";
  const Row rows[] = {
      {kEmblem, "shared", {true, false, false, false}, "emblem sprite"},
      {kBanner, "shared", {true, false, false, false}, "banner sprite"},  // same key, own category's asset
      {kItem, "potion", {true, false, false, false}, "item sprite"},
      {kCostume, "costume_linen", {true, false, false, false}, "linen first"},
      {kCompanion, "companion_fox", {false, true, false, false}, "companion_fox"},
      {kAura, "aura_ember", {false, false, true, false}, "ember"},
      {kBody, "body_tall", {false, false, false, true}, "body_tall_root_first"},
      {std::string(kCategoryFigureSecond), "body_tall", {false, false, false, false}, none},  // the rig's text
      {std::string(kCategoryAnimatedBSecond), "aura_ember", {false, false, false, false}, none},
      {"Body", "body_tall", {false, false, false, false}, none},  // compared exactly
      {"hat", "shared", {false, false, false, false}, none},
      {kEmblem, "missing", {false, false, false, false}, none},
      {kItem, "shared", {false, false, false, false}, none},  // the key is not an item
  };
  // One card goes through all the rows, so each row also checks that the layer of the row before
  // it was taken down.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.category + " / " + row.key);
    card->Show(Entry(row.category, row.key), 0);
    EXPECT_EQ(Shown(), row.shown);
    // When no layer is up this falls through to the first figure renderer. The body row filled
    // that renderer just before the first such row, so "none" there also proves that Show cleared
    // it.
    const Ref<Sprite>* drawn = row.shown[0]   ? &card->spriteLayerRenderer->sprite
                               : row.shown[1] ? &card->animatedLayerARenderer->sprite
                               : row.shown[2] ? &card->animatedLayerBRenderer->sprite
                                              : &card->figureRenderers[0]->sprite;
    EXPECT_EQ(SpriteName(*drawn), row.sprite);
  }
}

TEST_F(LookDisplayTest, LayersTakeTheAssetsPlacement) {
  AddSpriteItem<tessivane::core::SpriteItemAsset1>(kFolderSprite1, "star", NewSprite("star"));
  card->Show(Entry(kEmblem, "star"), 0);
  Transform* layer = card->spriteLayerRenderer->transform();
  // These are the values AddSpriteItem sets: scale 2, 3, 1, offset 0.5, -0.25 and a turn of 30
  // degrees. The angle is compared with a tolerance because it goes through the transform's
  // rotation and back.
  EXPECT_EQ(layer->localScale(), Vector3(2, 3, 1));
  EXPECT_EQ(layer->localPosition(), Vector3(0.5f, -0.25f, 0));
  EXPECT_NEAR(layer->localEulerAngles().z, 30.0f, 1e-3f);

  auto* fox = AddCompanion("fox", false, false);
  fox->scale = {1.5f, 1.5f, 1};
  fox->position = {1, 2};
  card->Show(Entry(kCompanion, "fox"), 0);
  EXPECT_EQ(card->animatedLayerARenderer->transform()->localPosition(), Vector3(1, 2, 0));
  EXPECT_EQ(card->animatedLayerARenderer->transform()->localScale(), Vector3(1.5f, 1.5f, 1));
  // The mask has its own sprite and its own position, apart from those of the item it cuts.
  EXPECT_EQ(SpriteName(card->animatedLayerAMask->sprite), "fox_mask");
  EXPECT_EQ(card->animatedLayerAMask->transform()->localPosition(), Vector3(0, 1, 0));
}

TEST_F(LookDisplayTest, AnimatedItemPlaysItsStateFromTheFirstFrameEachTimeItIsShown) {
  auto* fox = AddCompanion("companion_fox", true, true);
  card->Show(Entry(kCompanion, "companion_fox"), 0);
  Animator* animator = card->animatedLayerAAnimator.get();
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(animator->runtimeAnimatorController(), fox->controller.get());
  auto state = animator->GetCurrentAnimatorStateInfo(0);
  // The state carries the asset's key, not the controller's first state "Idle", so the card must
  // have started it by name.
  EXPECT_TRUE(state.IsName("companion_fox"));
  EXPECT_FLOAT_EQ(state.normalizedTime, 0.0f);

  // Moves the state on, so that the zero after the next Show comes from a restart and not from a
  // clock that never ran.
  animator->Update(0.5f);
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  card->Show(Entry(kCompanion, "companion_fox"), 0);
  state = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(state.IsName("companion_fox"));
  EXPECT_FLOAT_EQ(state.normalizedTime, 0.0f) << "showing it again restarts the state";
}

TEST_F(LookDisplayTest, AnimatedItemWithoutControllerOrFlagShowsItsSpriteWithTheAnimatorOff) {
  // One asset has the flag but no controller and the other a controller but no flag. Playing needs
  // both, so each must end with a still sprite, a disabled animator and no controller attached.
  AddCompanion("no_controller", true, false);
  AddCompanion("not_animated", false, true);
  for (const std::string key : {"no_controller", "not_animated"}) {
    SCOPED_TRACE(key);
    card->Show(Entry(kCompanion, "companion_fox"), 0);
    card->Show(Entry(kCompanion, key), 0);
    EXPECT_TRUE(card->animatedLayerAObject->activeSelf());
    EXPECT_EQ(SpriteName(card->animatedLayerARenderer->sprite), key);
    EXPECT_FALSE(card->animatedLayerAAnimator->enabled());
    EXPECT_EQ(card->animatedLayerAAnimator->runtimeAnimatorController(), nullptr);
  }
}

TEST_F(LookDisplayTest, FigureTintsPartsThreeAndNineWithThePlayersColour) {
  AddFigure("body_tall");
  struct Row {
    const char* label;
    bool store;
    std::string variant, colour;
    Color tint;
    std::string variantSuffix;
  };
  // An unreadable colour and an empty one differ: the first gives the parser's transparent black,
  // the second keeps white. The variant is chosen independently of the colour, and "Classic"
  // selects the first one.
  const Row rows[] = {
      {"no store", false, "", "", Color::white(), "_first"},
      {"fixture player", true, "north", "#C08040", Html("#C08040"), "_second"},
      {"colour without prefix", true, "Classic", "C08040", Html("#C08040"), "_first"},
      {"unreadable colour", true, "", "not a colour", Color::clear(), "_first"},
      {"empty colour", true, "north", "", Color::white(), "_second"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    PlayerDataStore* store = row.store ? Store(row.variant, row.colour) : nullptr;
    card->Show(Entry(kBody, "body_tall"), 0);
    EXPECT_EQ(SpriteName(card->figureRenderers[0]->sprite), "body_tall_root" + row.variantSuffix);
    // Index 0 is the root, checked above, and renderer i shows pair i. Only parts 3 and 9 take the
    // player's colour; the others stay white whatever the store holds.
    for (int i = 1; i < LayeredDisplay::kFigureParts; ++i) {
      const bool tinted = i == 3 || i == 9;
      EXPECT_EQ(card->figureRenderers[i]->color, tinted ? row.tint : Color::white()) << "part " << i;
      EXPECT_EQ(SpriteName(card->figureRenderers[i]->sprite), "body_tall_" + std::to_string(i) + row.variantSuffix);
    }
    // Removed at once, since no frame runs between rows and a store left over would still supply
    // its variant and colour to the next one.
    if (store) GameObject::DestroyImmediate(store->gameObject());
  }
}

TEST_F(LookDisplayTest, ApplyPartAndClearPart) {
  Ref<SpriteRenderer> renderer = card->figureRenderers[5];
  tessivane::core::LookPart part;
  part.sprite = NewSprite("arm");
  part.position = {1, 2, 3};
  part.scale = {2, 2, 2};
  part.rotation = {0, 0, 90};
  // The part supplies sprite, position, scale and rotation; the tint is a separate argument,
  // because it comes from the player and not from the asset.
  LayeredDisplay::ApplyPart(renderer, &part, Color(1, 0, 0, 1));
  EXPECT_EQ(SpriteName(renderer->sprite), "arm");
  EXPECT_EQ(renderer->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(renderer->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_NEAR(renderer->transform()->localEulerAngles().z, 90.0f, 1e-3f);
  EXPECT_EQ(renderer->color, Color(1, 0, 0, 1));

  // A part without a sprite only empties the renderer.
  LayeredDisplay::ApplyPart(renderer, &part, std::nullopt);
  // Without a tint the colour goes back to white, so the red of the call before does not linger.
  EXPECT_EQ(renderer->color, Color::white());
  tessivane::core::LookPart empty;
  // The transparent tint passed here is ignored: a part without a sprite resets the colour to
  // white and leaves position, scale and rotation as they were. A null part is treated as an empty
  // one.
  LayeredDisplay::ApplyPart(renderer, &empty, Color::clear());
  EXPECT_FALSE(renderer->sprite);
  EXPECT_EQ(renderer->color, Color::white());
  EXPECT_EQ(renderer->transform()->localPosition(), Vector3(1, 2, 3));
  LayeredDisplay::ApplyPart(renderer, nullptr);
  EXPECT_FALSE(renderer->sprite);

  // Fills the renderer again, so that ClearPart has a sprite and a tint to remove.
  renderer->sprite = part.sprite;
  renderer->color = Color::clear();
  LayeredDisplay::ClearPart(renderer);
  EXPECT_FALSE(renderer->sprite);
  EXPECT_EQ(renderer->color, Color::white());
  LayeredDisplay::ApplyPart(Ref<SpriteRenderer>(), &part);  // no renderer: nothing to do
  LayeredDisplay::ClearPart(Ref<SpriteRenderer>());
}

TEST_F(LookDisplayTest, EachShowStartsFromAnEmptyLookButKeepsTheIcon) {
  AddFigure("body_tall");
  AddCompanion("companion_fox", true, true);
  Sprite* hat = IconSprite("hat");
  // Only this entry has an icon key. The later ones leave it empty, which whitens the icon but
  // keeps its sprite, so the hat must last through both of them.
  CatalogueEntry figure = Entry(kBody, "body_tall");
  figure.iconKey = "hat";
  card->Show(figure, 0);
  card->Show(Entry(kCompanion, "companion_fox"), 0);
  // An unknown category draws nothing itself, so whatever is still up afterwards would be left
  // from the figure or the companion.
  card->Show(Entry("unknown", "anything"), 0);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
  for (const auto& part : card->figureRenderers) EXPECT_FALSE(part->sprite);
  EXPECT_FALSE(card->animatedLayerARenderer->sprite);
  EXPECT_FALSE(card->animatedLayerAMask->sprite);
  EXPECT_FALSE(card->animatedLayerAAnimator->enabled());
  EXPECT_EQ(card->animatedLayerAAnimator->runtimeAnimatorController(), nullptr);
  EXPECT_EQ(card->iconRenderer->sprite.get(), hat);
}

TEST_F(LookDisplayTest, DisplayWithMissingPartsSkipsThem) {
  AddFigure("body_tall");
  AddCompanion("companion_fox", true, true);
  // Added to a plain object, the component has none of the references that the prefab supplies: no
  // renderers, labels or buttons. Show and the handlers must get through without them, and the
  // tooltip text is still built because it needs only the entry.
  auto* bare = GameObject::Create("Bare")->AddComponent<LayeredDisplayD>();
  for (const auto& entry : {Entry(kBody, "body_tall"), Entry(kCompanion, "companion_fox"), Entry(kEmblem, "x")}) {
    bare->Show(entry, 0);
    bare->OnButtonA();
    bare->OnButtonB();
    bare->OnClicked();
    bare->ShowTooltip();
  }
  EXPECT_FALSE(bare->tooltipText.empty());
}

TEST_F(LookDisplayTest, LabelsShowTheLevelAtLeastOneAndHideAnEmptyCount) {
  struct Row {
    int level, owned;
    std::string levelText;
    bool countShown;
    std::string countText;
  };
  // The level shown never falls below 1, so 0 and -5 both read "Lv. 1". A count of zero or less
  // hides its label and empties the text, so no old count is kept in the hidden label.
  const Row rows[] = {
      {7, 3, "Lv. 7", true, "x3"},
      {0, 0, "Lv. 1", false, ""},
      {-5, -2, "Lv. 1", false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.levelText + " " + std::to_string(row.owned));
    CatalogueEntry entry = Entry(kEmblem, "x");
    entry.requiredLevel = row.level;
    entry.ownedCount = row.owned;
    card->Show(entry, 1);
    EXPECT_EQ(card->levelLabel->text(), row.levelText);
    EXPECT_EQ(card->ownedCountLabel->gameObject()->activeSelf(), row.countShown);
    EXPECT_EQ(card->ownedCountLabel->text(), row.countText);
  }
}

TEST_F(LookDisplayTest, ButtonsAndLockByModeAndEntry) {
  struct Row {
    const char* label;
    int mode, locked, currencyA, currencyB, salePrice, owned;
    bool lockShown, aShown, bShown;
    std::string aText, bText;
  };
  // In mode 0 both buttons offer the same purchase price of 120, each only if its currency flag is
  // exactly 1 and the entry is not locked. In the other modes button A becomes the sale button,
  // which needs a sale price and at least one owned item; button B stays hidden and the lock is
  // ignored.
  const Row rows[] = {
      {"catalogue, both currencies", 0, 0, 1, 1, 40, 0, false, true, true, "120", "120"},
      {"catalogue, currency B only", 0, 0, 0, 1, 40, 0, false, false, true, "", "120"},
      {"catalogue, flag other than 1", 0, 0, 2, 0, 40, 0, false, false, false, "", ""},
      {"catalogue, locked", 0, 1, 1, 1, 40, 0, true, false, false, "", ""},
      {"owned, sellable", 1, 0, 1, 1, 40, 2, false, true, false, "40", ""},
      {"owned, locked flag ignored", 2, 1, 1, 1, 40, 2, false, true, false, "40", ""},
      {"owned, none left", 1, 0, 1, 1, 40, 0, false, false, false, "", ""},
      {"owned, no sale price", 1, 0, 1, 1, 0, 2, false, false, false, "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    CatalogueEntry entry = Entry(kEmblem, "x");
    entry.locked = row.locked;
    entry.currencyAEnabled = row.currencyA;
    entry.currencyBEnabled = row.currencyB;
    entry.salePrice = row.salePrice;
    entry.ownedCount = row.owned;
    card->Show(entry, row.mode);
    // The marker and the card's locked field must agree, and both follow the mode: a locked entry
    // counts as unlocked once it is shown as owned.
    EXPECT_EQ(card->lockMarker->activeSelf(), row.lockShown);
    EXPECT_EQ(card->locked, row.lockShown);
    EXPECT_EQ(card->buttonA->gameObject()->activeSelf(), row.aShown);
    EXPECT_EQ(card->buttonA->interactable(), row.aShown);
    EXPECT_EQ(card->buttonB->gameObject()->activeSelf(), row.bShown);
    EXPECT_EQ(card->buttonB->interactable(), row.bShown);
    // A button can have several labels, and all of them must carry the same price, or be blank
    // when the button is hidden.
    for (const auto& label : card->buttonALabels) EXPECT_EQ(label->text(), row.aText);
    for (const auto& label : card->buttonBLabels) EXPECT_EQ(label->text(), row.bText);
  }
}

// Records every event of a card, in the order raised.
struct EventLog {
  std::vector<std::string> calls;
  // The handlers keep a pointer to this log, so the log must stay in place for as long as the card
  // may raise events. The name is copied into each handler, which lets one log tell several
  // subscribers apart.
  void Attach(LayeredDisplayD& card, const std::string& who) {
    card.PurchaseRequested.Add([this, who](const std::string& key, const std::string& code) {
      calls.push_back(who + " purchase " + key + " " + code);
    });
    card.SaleRequested.Add([this, who](const std::string& key) { calls.push_back(who + " sale " + key); });
    card.PreviewRequested.Add([this, who](const std::string& category, const std::string& key) {
      calls.push_back(who + " preview " + category + " " + key);
    });
  }
};

TEST_F(LookDisplayTest, ButtonsAndClicksRaiseTheirEventsInSubscriptionOrder) {
  const std::string a(kCurrencyCodeA), b(kCurrencyCodeB);
  EventLog log;
  log.Attach(*card, "first");
  log.Attach(*card, "second");

  // The handlers need an entry to act on, so before the first Show they raise nothing, although
  // the subscribers are already attached.
  card->OnButtonA();  // nothing shown yet
  card->OnButtonB();
  card->OnClicked();
  EXPECT_TRUE(log.calls.empty());

  card->Show(Entry(kBody, "body_tall"), 0);
  // Goes through the button's own click event, which the frame run in SetUp connected to the card.
  // One press must give one line per subscriber; wiring it twice would give two.
  card->buttonA->onClick.Invoke();  // wired once at start
  card->OnButtonB();
  card->OnClicked();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first purchase body_tall " + a, "second purchase body_tall " + a,
                                                 "first purchase body_tall " + b, "second purchase body_tall " + b,
                                                 "first preview " + kBody + " body_tall",
                                                 "second preview " + kBody + " body_tall"}));

  log.calls.clear();
  // The same button A now raises a sale instead of a purchase, because the meaning of a press
  // follows the mode of the last Show. A sale passes only the key, with no currency code.
  card->Show(Entry(kBody, "body_tall"), 1);
  card->OnButtonA();
  card->OnButtonB();  // no purchase in owned mode
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first sale body_tall", "second sale body_tall"}));
}

TEST_F(LookDisplayTest, PreviewOnlyForUnlockedWearableItems) {
  struct Row {
    std::string category;
    int mode, locked;
    bool preview;
  };
  // A preview needs a category that can be worn, and in mode 0 an entry without a lock. The rig's
  // own figure text is not a category the catalogue knows, so it gives no preview either.
  const Row rows[] = {
      {kCostume, 0, 0, true}, {kCompanion, 0, 0, true},
      {kAura, 0, 0, true},    {kBody, 0, 1, false},  // locked in the catalogue
      {kBody, 1, 1, true},                           // the lock does not apply to owned items
      {kEmblem, 0, 0, false}, {kBanner, 0, 0, false},
      {kItem, 0, 0, false},   {std::string(kCategoryFigureSecond), 0, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.category + " mode " + std::to_string(row.mode));
    int previews = 0;
    auto token = card->PreviewRequested.Add([&](const std::string&, const std::string&) { ++previews; });
    // No asset is registered under "k": the preview depends on category, lock and mode, not on
    // whether the look can be drawn.
    CatalogueEntry entry = Entry(row.category, "k");
    entry.locked = row.locked;
    card->Show(entry, row.mode);
    card->OnClicked();
    EXPECT_EQ(previews, row.preview ? 1 : 0);
    // The handler refers to this row's counter, which ends with the row, so it must be removed
    // before the next Show and click.
    card->PreviewRequested.Remove(token);
  }
}

// A component that receives the event through a member function. The event then identifies the
// subscriber by the object and the method together, so the same pair given to Add can be given to
// Remove without keeping a token.
class Listener : public MonoBehaviour {
 public:
  std::vector<std::string> sales;
  void OnSale(const std::string& key) { sales.push_back(key); }
};

TEST_F(LookDisplayTest, RemovingASubscriberStopsItAndRemovingAnAbsentOneDoesNothing) {
  auto* listener = GameObject::Create("Listener")->AddComponent<Listener>();
  card->SaleRequested.Remove(listener, &Listener::OnSale);  // never added
  card->SaleRequested.Add(listener, &Listener::OnSale);
  card->Show(Entry(kEmblem, "x"), 1);
  card->OnButtonA();
  // The second call removes a subscriber that is already gone and must be harmless. The press
  // after it adds no sale, so the list holds only the one made while subscribed.
  card->SaleRequested.Remove(listener, &Listener::OnSale);
  card->SaleRequested.Remove(listener, &Listener::OnSale);
  card->OnButtonA();
  EXPECT_EQ(listener->sales, (std::vector<std::string>{"x"}));
}

TEST_F(LookDisplayTest, ShowWithoutAnEntryBlanksTheCard) {
  // Shows a real entry first, so that there are buttons, labels and tooltip text for the null
  // entry to blank.
  card->Show(Entry(kEmblem, "x"), 0);
  card->Show(nullptr, 0);
  EXPECT_FALSE(card->entry.has_value());
  EXPECT_FALSE(card->buttonA->gameObject()->activeSelf());
  EXPECT_FALSE(card->buttonB->gameObject()->activeSelf());
  EXPECT_FALSE(card->lockMarker->activeSelf());
  EXPECT_EQ(card->levelLabel->text(), "");
  EXPECT_TRUE(card->tooltipText.empty());
  int events = 0;
  card->PurchaseRequested.Add([&](const std::string&, const std::string&) { ++events; });
  // The stored entry is gone, so the handlers have nothing to buy or sell and stay silent, just as
  // on a card that was never shown.
  card->OnButtonA();
  card->OnButtonB();
  card->OnClicked();
  EXPECT_EQ(events, 0);
}

TEST_F(LookDisplayTest, TooltipText) {
  // The costume has no first description and the star no display name, so the rows below also
  // cover a missing description and a name that falls back to the key.
  auto* fox = AddCompanion("companion_fox", false, false);
  fox->displayName = "Fox";
  fox->description = "A quick friend.";
  auto* star = AddSpriteItem<tessivane::core::SpriteItemAsset1>(kFolderSprite1, "star", NewSprite("star"));
  star->description = "Shiny.";
  auto* costume = AddAsset<tessivane::core::VariantSpriteAsset>(kFolderVariantSprite, "costume_linen");
  costume->nameFirst = "Linen";
  costume->nameSecond = "Linen (north)";
  costume->descriptionSecond = "Warm.";

  struct Row {
    const char* label;
    std::string category, key;
    int level, extra;
    std::string text;
  };
  // The tooltip prints the level as it stands, even 0 or -1, unlike the level label, which starts
  // at 1. The bonus line appears only for a companion with a nonzero extra value: 2 gives "+2",
  // while the emblem's 5 is left out. The blank line before the description goes away together
  // with the description.
  const Row rows[] = {
      {"all lines", kCompanion, "companion_fox", 4, 2,
       "<b>Fox</b>\nType: Companion\nRequired level: 4\nBonus: +2\n\nA quick friend."},
      {"no extra line at zero", kCompanion, "companion_fox", 4, 0,
       "<b>Fox</b>\nType: Companion\nRequired level: 4\n\nA quick friend."},
      {"extra only for companions; raw level", kEmblem, "star", 0, 5,
       "<b>star</b>\nType: Emblem\nRequired level: 0\n\nShiny."},
      {"no asset: the key as name", kAura, "gone", -1, 0, "<b>gone</b>\nType: Aura\nRequired level: -1"},
      {"no category", "", "x", 1, 0, "<b>x</b>\nType: \nRequired level: 1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    CatalogueEntry entry = Entry(row.category, row.key);
    entry.requiredLevel = row.level;
    entry.extraValue = row.extra;
    card->Show(entry, 0);
    EXPECT_EQ(card->tooltipText, row.text);
  }

  // A variant sprite names and describes the player's variant.
  EXPECT_EQ(card->BuildTooltipText(Entry(kCostume, "costume_linen")),
            "<b>Linen</b>\nType: Costume\nRequired level: 3");
  // From here the store selects the second variant, so the same entry takes the second name and
  // gains the second description. The text is built directly from the entry, without another Show.
  Store("north", "");
  EXPECT_EQ(card->BuildTooltipText(Entry(kCostume, "costume_linen")),
            "<b>Linen (north)</b>\nType: Costume\nRequired level: 3\n\nWarm.");
}

TEST_F(LookDisplayTest, PointerShowsAndHidesTheTooltipThroughTheManager) {
  card->Show(Entry(kEmblem, "star"), 0);
  PointerEventData pointer(nullptr);
  // The manager is looked for when the pointer arrives, so a card can exist before one does, and
  // the same card works once it has been made.
  card->OnPointerEnter(pointer);  // no manager: nothing happens
  card->OnPointerExit(pointer);

  // The card is not told about the manager; the pointer calls below reach it on their own.
  TooltipManager* manager = testing_support::MakeTooltipManager();
  GameObject* root = manager->tooltipRoot.get();
  RichText* label = manager->tooltipLabel.get();

  card->OnPointerEnter(pointer);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(label->text(), card->tooltipText);
  card->OnPointerExit(pointer);
  EXPECT_FALSE(root->activeSelf());

  // A locked card still shows its tooltip.
  CatalogueEntry locked = Entry(kEmblem, "star");
  // The exit above hid the tooltip, so finding it active again is the result of this second entry.
  locked.locked = 1;
  card->Show(locked, 0);
  card->OnPointerEnter(pointer);
  EXPECT_TRUE(root->activeSelf());
}

TEST(LayeredDisplayStatics, NormaliseKey) {
  // The first letter goes to upper case and the rest to lower case. "éCLAIR" checks that the first
  // character is taken whole, although it takes more than one byte in UTF-8, and empty text stays
  // empty.
  const std::pair<std::string, std::string> rows[] = {
      {"hAIR", "Hair"}, {"x", "X"}, {"", ""}, {"aura", "Aura"}, {"éCLAIR", "Éclair"}};
  for (const auto& [text, expected] : rows) EXPECT_EQ(LayeredDisplay::NormaliseKey(text), expected) << text;
}

TEST(CatalogueRecords, ReadTheListAndTradeReplies) {
  // The first entry has a member the record does not know, which is skipped. The second gives only
  // a key, so its other fields keep their defaults, such as an empty category and a currency flag
  // of 0.
  const auto reply = JsonConvert::DeserializeObject<CatalogueListReply>(
      R"({"success":true,"message":"ok","pageCount":3,"entries":[
          {"key":"costume_linen","category":"costume","iconKey":"linen","requiredLevel":2,"ownedCount":1,
           "currencyAEnabled":1,"currencyBEnabled":0,"purchasePrice":100,"salePrice":50,"locked":1,
           "extraValue":7,"unknown":"ignored"},
          {"key":"star"}]})");
  ASSERT_TRUE(reply.has_value());
  EXPECT_TRUE(reply->success);
  EXPECT_EQ(reply->pageCount, 3);
  // The size must hold before the entries are indexed, so a wrong count ends the test here.
  ASSERT_EQ(reply->entries.size(), 2u);
  const CatalogueEntry& first = reply->entries[0];
  EXPECT_EQ(first.iconKey, "linen");
  EXPECT_EQ(first.requiredLevel, 2);
  EXPECT_EQ(first.purchasePrice, 100);
  EXPECT_EQ(first.salePrice, 50);
  EXPECT_EQ(first.locked, 1);
  EXPECT_EQ(first.extraValue, 7);
  EXPECT_EQ(reply->entries[1].category, "");
  EXPECT_EQ(reply->entries[1].currencyAEnabled, 0);

  const auto trade = JsonConvert::DeserializeObject<TradeReply>(R"({"success":false,"message":"no","amount":12})");
  ASSERT_TRUE(trade.has_value());
  EXPECT_FALSE(trade->success);
  EXPECT_EQ(trade->message, "no");
  EXPECT_EQ(trade->amount, 12);
}

TEST(CatalogueRecords, MalformedReplyIsAnError) {
  bool failed = false;
  // The text breaks off inside an entry. The parser may report that by throwing or by returning an
  // empty result, and both count as failure; a thrown error must also carry a message.
  try {
    const auto reply = JsonConvert::DeserializeObject<CatalogueListReply>(R"({"success":true,"entries":[{)");
    failed = !reply.has_value();
  } catch (const std::exception& error) {
    failed = true;
    EXPECT_NE(std::string(error.what()), "");
  }
  EXPECT_TRUE(failed);
}

}  // namespace

namespace {

// The card from its prefab in front of a camera whose Physics2DRaycaster brings it the pointer, as the
// customisation screen places it: 100 pixels per world unit, the card centred on the screen.
class CatalogueCardPointerTest : public testing_support::UiTest {
 protected:
  // An orthographic size of 3.6 is half the visible height, so 7.2 units cover 720 pixels, which
  // makes 100 pixels per unit. The tooltip goes on the canvas, and the closing frame runs Start,
  // which connects the card's buttons; without it a click on button A would raise nothing.
  void SetUp() override {
    UiTest::SetUp();
    content::RegisterAll();
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 3.6f;
    cameraObject->AddComponent<Physics2DRaycaster>();
    card = Instantiate<LayeredDisplayD>(Prefab(std::string(content::appearance::kCatalogueCardPrefab)));
    ASSERT_NE(card, nullptr);

    tooltipRoot = testing_support::MakeTooltipManager(root(), canvas)->tooltipRoot.get();
    player->Frame();
  }
  Camera* camera = nullptr;
  LayeredDisplayD* card = nullptr;
  GameObject* tooltipRoot = nullptr;
};

TEST_F(CatalogueCardPointerTest, HoverShowsTheTooltipAndClicksReachTheCardOrItsButton) {
  CatalogueEntry entry;
  entry.key = "costume_linen";
  entry.category = std::string(kCategoryVariantSprite);
  // Currency A must be on, or button A would be hidden and the second click below would have no
  // button to hit.
  entry.currencyAEnabled = 1;
  entry.purchasePrice = 10;
  card->Show(entry, 0);
  std::vector<std::string> calls;
  card->PreviewRequested.Add(
      [&](const std::string&, const std::string& key) { calls.push_back("preview " + key); });
  card->PurchaseRequested.Add(
      [&](const std::string& key, const std::string& code) { calls.push_back("purchase " + key + " " + code); });

  // The centre of the screen is where the card sits. The next point is 560 pixels right and 340 up
  // from it, or 5.6 by 3.4 units, which is off the card and hides the tooltip again.
  PointAt({640, 360});
  EXPECT_TRUE(tooltipRoot->activeSelf()) << "the pointer over the card shows its tooltip";
  PointAt({1200, 700});
  EXPECT_FALSE(tooltipRoot->activeSelf());

  ClickAt({640, 360});  // over the lock marker's place and the labels: they let the pointer through
  // This point is 50 pixels left of the centre and 125 below it, or -0.5 by -1.25 units. The
  // button takes the click for itself: the list gains a purchase and no second preview.
  ClickAt({590, 235});  // button A
  EXPECT_EQ(calls, (std::vector<std::string>{"preview costume_linen",
                                             "purchase costume_linen " + std::string(kCurrencyCodeA)}));
}

}  // namespace

namespace {

const Color32 kBlack(0, 0, 0, 255), kWhite(255, 255, 255, 255), kMagenta(255, 0, 255, 255),
    kYellow(255, 255, 0, 255), kGreen(0, 255, 0, 255);

// The card from its prefab seen by a 20 x 20 pixel camera, one unit per pixel, origin at the centre.
class CatalogueCardRenderTest : public testing_support::PlayerTest {
 protected:
  // No frame runs here: these tests call Show directly and render by hand, so they do not depend
  // on the button wiring that Start does.
  void SetUp() override {
    PlayerTest::SetUp();
    content::RegisterAll();
    camera = testing_support::PixelCamera(20, 20);
    card = Instantiate<LayeredDisplayD>(Prefab(std::string(content::appearance::kCatalogueCardPrefab)));
    ASSERT_NE(card, nullptr);
    // A 16-unit white icon behind whatever the card draws.
    card->iconRenderer->sprite = testing_support::SolidSprite(16, 16, kWhite);
  }
  // Turns a world position into a pixel of the 20 x 20 target. Pass pixel centres within -9.5 to
  // 9.5: 0.5 becomes pixel 10, -3.5 becomes 6 and 9.5 becomes 19, the last one.
  Color32 At(float x, float y) const {
    return camera->targetTexture->GetPixel32(static_cast<int>(x - 0.5f + 10), static_cast<int>(y - 0.5f + 10));
  }
  template <class T>
  T* AddLook(std::string_view folder, const std::string& key) {
    T* asset = Resources::Add(std::string(folder) + "/" + key, std::make_unique<T>());
    asset->key = key;
    return asset;
  }
  static CatalogueEntry Entry(const std::string& category, const std::string& key) {
    CatalogueEntry entry;
    entry.category = category;
    entry.key = key;
    return entry;
  }
  Camera* camera = nullptr;
  LayeredDisplayD* card = nullptr;
};

TEST_F(CatalogueCardRenderTest, AnimatedLayerShowsOnlyInsideItsMaskAndOverTheIcon) {
  auto* fox = AddLook<tessivane::core::AnimatedItemAssetA>(kFolderAnimatedA, "fox");
  // The item covers -5 to 5 on both axes, and its mask, 4 units wide and centred on -3, -3, covers
  // -5 to -1. Only that corner of the item may show, while the icon behind reaches from -8 to 8.
  fox->sprite = testing_support::SolidSprite(10, 10, kMagenta);
  fox->maskSprite = testing_support::SolidSprite(4, 4, kWhite);
  fox->maskPosition = {-3, -3, 0};
  card->Show(Entry(kCompanion, "fox"), 0);
  camera->Render();
  EXPECT_EQ(At(-3.5f, -3.5f), kMagenta);  // inside the mask
  EXPECT_EQ(At(3.5f, 3.5f), kWhite);      // on the item, outside its mask: the icon shows
  EXPECT_EQ(At(-7.5f, 7.5f), kWhite);     // the icon is not cut by the layer's mask
  // Beyond the icon's edge at 8, where only the camera's background is left.
  EXPECT_EQ(At(9.5f, 9.5f), kBlack);
}

TEST_F(CatalogueCardRenderTest, FigurePartsStackInPartOrderOverTheIcon) {
  auto* figure = AddLook<tessivane::core::FigureAsset>(kFolderFigure, "body_paint");
  // Only the first and last pairs are filled, with the small square on top of the large one. If
  // the parts were stacked the other way round, the yellow square would hide the green one.
  figure->pair1First = tessivane::core::LookPart{testing_support::SolidSprite(10, 10, kYellow)};
  figure->pair12First = tessivane::core::LookPart{testing_support::SolidSprite(2, 2, kGreen)};
  // The order alone, at one unit a pixel: the card shrinks and lowers its figure to fit, which the
  // customisation scene's test looks at.
  card->figureRenderers[0]->transform()->SetLocalPosition({0, 0, 0});
  card->figureRenderers[0]->transform()->SetLocalScale({1, 1, 1});
  card->Show(Entry(kBody, "body_paint"), 0);
  camera->Render();
  // The three points step outwards: 0.5 lies in the green square, which ends at 1; 3.5 in the
  // yellow one, which ends at 5; and 7.5 on the icon, which ends at 8.
  EXPECT_EQ(At(0.5f, 0.5f), kGreen);
  EXPECT_EQ(At(3.5f, 3.5f), kYellow);
  EXPECT_EQ(At(7.5f, 7.5f), kWhite);

  // The key still names a figure, but the category is unknown, so nothing is drawn in its place
  // and the icon shows through at the centre.
  card->Show(Entry("unknown", "body_paint"), 0);
  camera->Render();
  EXPECT_EQ(At(0.5f, 0.5f), kWhite) << "the reset hides the figure";
}

}  // namespace
