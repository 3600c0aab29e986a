/*
 * Drives three card displays, F, A and C, with look assets, stores and a tooltip manager built in
 * code, then reads back the sprites, colours, active flags, texts and callbacks they leave on
 * their scene objects. The assets carry their key, part and variant in the sprite name, so a test
 * learns what a card picked by comparing names. Cards are never handed a store or tooltip manager:
 * a test creates the ones it needs before the draw call that should use them. The shared asset
 * fixture feeds one fixture per card and a last one that steps a frame to see animation take over
 * the renderer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/appearance/LayeredDisplayA.h"
#include "tessivane/appearance/LayeredDisplayATexts.h"
#include "tessivane/appearance/LayeredDisplayC.h"
#include "tessivane/appearance/LayeredDisplayCTexts.h"
#include "tessivane/appearance/LayeredDisplayF.h"
#include "tessivane/appearance/LookCatalog.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/LookAssets.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/TooltipManager.h"
#include "tessivane/core/widgets/CanvasWidgets.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/TooltipTesting.h"

using namespace engine;
using tessivane::appearance::ItemCard;
using tessivane::appearance::LayeredDisplay;
using tessivane::appearance::LayeredDisplayA;
using tessivane::appearance::LayeredDisplayC;
using tessivane::appearance::LayeredDisplayF;
using tessivane::appearance::LookCatalog;
using tessivane::appearance::LookCategory;
using tessivane::core::AnimatedItemAssetA;
using tessivane::core::AnimatedItemAssetB;
using tessivane::core::DataStore2;
using tessivane::core::FigureAsset;
using tessivane::core::FigureRootAsset;
using tessivane::core::ListedPlayerRecord;
using tessivane::core::LookPart;
using tessivane::core::PlayerDataStore;
using tessivane::core::SpriteItemAsset1;
using tessivane::core::TooltipManager;
using tessivane::core::VariantSpriteAsset;

namespace {

// Renderer index and pair number agree: index 0 is the figure's root and index i is pair i, so
// part 12 shows pair 12.
constexpr int kParts = LayeredDisplayF::kFigureParts;
const Color kRed(1, 0, 0, 1);

// Look assets made in code, registered under the category folders as the shipped ones are.
class LookAssetTest : public testing_support::PlayerTest {
 protected:
  // One item of each kind the cards draw: an animated companion, an aura (animated when asked), a
  // costume, a body and an emblem named "Star".
  void AddCardLooks(bool animatedAura) {
    // The keys follow the category given here, and the tests look the assets up by both. Of the
    // five looks only the companion is always animated, which lets a fixture choose an aura
    // without a controller.
    AddAnimated<AnimatedItemAssetA>(LookCategory::AnimatedA, "companion_fox", true);
    AddAnimated<AnimatedItemAssetB>(LookCategory::AnimatedB, "aura_ember", animatedAura);
    AddVariantSprite("costume_linen");
    AddFigure("body_tall");
    auto* emblem = AddLook<SpriteItemAsset1>(LookCategory::Sprite1, "emblem_star");
    emblem->sprite = MakeSprite("emblem_star");
    emblem->displayName = "Star";
  }
  // The picture itself is a blank 2 by 2 texture with its pivot in the middle. Only the name
  // matters, since the tests tell sprites apart by it.
  static Sprite* MakeSprite(const std::string& name) {
    auto* sprite = Sprite::Create(NewObject<Texture2D>(2, 2), Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f));
    sprite->name = name;
    return sprite;
  }

  // Registers an empty asset at the path "<category folder>/<key>", taking the folder from the
  // catalogue so that the path matches the one a card looks up. Ownership passes to Resources, and
  // the returned pointer is how the callers fill in the fields after registration.
  template <class T>
  T* AddLook(LookCategory category, const std::string& key) {
    auto asset = std::make_unique<T>();
    asset->key = key;
    return Resources::Add(std::string(LookCatalog::Info(category).folder) + "/" + key, std::move(asset));
  }

  // A figure whose every part (root and pairs 1-12, both variants) has a sprite named
  // "<key>.<part>.<first|second>"; pair i sits at local position (i, 0, 0).
  FigureAsset* AddFigure(const std::string& key, bool withRoot = true) {
    auto* figure = AddLook<FigureAsset>(LookCategory::Figure, key);
    // The root is an asset of its own that the figure only points to. Without it the figure has
    // pairs but nothing for part 0, which the test of a bare figure relies on.
    if (withRoot) {
      auto root = std::make_unique<FigureRootAsset>();
      root->partFirst = LookPart{MakeSprite(key + ".0.first")};
      root->partSecond = LookPart{MakeSprite(key + ".0.second")};
      figure->root = Resources::Add("Looks/Roots/" + key, std::move(root));
    }
    // Collects the separately named fields into a table so that a loop can fill them: row i - 1 is
    // pair i, column 0 the first variant and column 1 the second. For key "body_tall", i = 5 and v
    // = 1 fill pair5Second with the sprite "body_tall.5.second". The entries are pointers, so the
    // assignment in the loop changes the figure itself.
    std::optional<LookPart>* pairs[][2] = {
        {&figure->pair1First, &figure->pair1Second},   {&figure->pair2First, &figure->pair2Second},
        {&figure->pair3First, &figure->pair3Second},   {&figure->pair4First, &figure->pair4Second},
        {&figure->pair5First, &figure->pair5Second},   {&figure->pair6First, &figure->pair6Second},
        {&figure->pair7First, &figure->pair7Second},   {&figure->pair8First, &figure->pair8Second},
        {&figure->pair9First, &figure->pair9Second},   {&figure->pair10First, &figure->pair10Second},
        {&figure->pair11First, &figure->pair11Second}, {&figure->pair12First, &figure->pair12Second}};
    for (int i = 1; i <= FigureAsset::kPairs; ++i) {
      for (int v = 0; v < 2; ++v) {
        LookPart part{MakeSprite(key + "." + std::to_string(i) + (v == 0 ? ".first" : ".second"))};
        // The position differs from pair to pair, so a part that was given another pair's
        // placement is noticed. Scale and rotation are the same for all pairs but differ from a
        // new transform's values.
        part.position = Vector3(static_cast<float>(i), 0, 0);
        part.scale = Vector3(2, 2, 1);
        part.rotation = Vector3(0, 0, 30);
        *pairs[i - 1][v] = part;
      }
    }
    return figure;
  }

  // An animated item whose controller has a state named after the key (only when `animated`).
  template <class T>
  T* AddAnimated(LookCategory category, const std::string& key, bool animated) {
    T* asset = AddLook<T>(category, key);
    asset->displayName = "Name of " + key;
    asset->description = "About " + key;
    asset->sprite = MakeSprite(key);
    asset->maskSprite = MakeSprite(key + ".mask");
    asset->animated = animated;
    // "Idle" is added first and the item's own state second. A card that merely assigned the
    // controller would stay in the starting state, so finding the state named after the key proves
    // that the card asked for it.
    if (animated) {
      auto* controller = NewObject<AnimatorController>(key);
      controller->AddState("Idle", NewObject<AnimationClip>(key + "_idle", 1.0f, WrapMode::Loop));
      controller->AddState(key, NewObject<AnimationClip>(key + "_play", 1.0f, WrapMode::Loop));
      asset->controller = controller;
    }
    return asset;
  }

  // Both variants get their own sprite, name and description, so a sprite or a tooltip text shows
  // which one was chosen. A second-variant sprite reads "costume_linen.second", while its name
  // reads "Second costume_linen".
  VariantSpriteAsset* AddVariantSprite(const std::string& key) {
    auto* asset = AddLook<VariantSpriteAsset>(LookCategory::VariantSprite, key);
    asset->spriteFirst = MakeSprite(key + ".first");
    asset->spriteSecond = MakeSprite(key + ".second");
    asset->nameFirst = "First " + key;
    asset->nameSecond = "Second " + key;
    asset->descriptionFirst = "About the first " + key;
    asset->descriptionSecond = "About the second " + key;
    asset->positionSecond = Vector2(3, 4);
    return asset;
  }

  // Puts the store on an object of its own, apart from the cards. In these tests "classic" in any
  // casing selects the first variant and "north" in any casing the second; the default empty text
  // also gives the first, except on display C, which then refuses to draw.
  PlayerDataStore* MakeStore(const std::string& variantText = "") {
    auto* store = GameObject::Create("Store")->AddComponent<PlayerDataStore>();
    store->variantText = variantText;
    return store;
  }

  TooltipManager* MakeTooltip() { return testing_support::MakeTooltipManager(); }

  // Every part of a family member, each on an object of its own under the card.
  template <class T>
  static T* MakeLookCard(const std::string& name) {
    // Renderer and animator of an animated layer share one object, so switching that object off
    // hides both. The masks sit on separate objects and are therefore not covered by the layer's
    // active flag.
    GameObject* go = GameObject::Create(name);
    T* card = go->AddComponent<T>();
    // The later calls need the word "template" because the types here depend on T, and without it
    // the compiler would read the "<" after AddComponent as a comparison.
    auto child = [go](const std::string& childName) { return GameObject::Create(childName, go->transform()); };
    card->iconRenderer = child("Icon")->template AddComponent<SpriteRenderer>();
    card->spriteLayerObject = child("SpriteLayer");
    card->spriteLayerRenderer = card->spriteLayerObject->template AddComponent<SpriteRenderer>();
    card->animatedLayerAObject = child("LayerA");
    card->animatedLayerARenderer = card->animatedLayerAObject->template AddComponent<SpriteRenderer>();
    card->animatedLayerAAnimator = card->animatedLayerAObject->template AddComponent<Animator>();
    card->animatedLayerAMask = child("MaskA")->template AddComponent<SpriteMask>();
    card->animatedLayerBObject = child("LayerB");
    card->animatedLayerBRenderer = card->animatedLayerBObject->template AddComponent<SpriteRenderer>();
    card->animatedLayerBAnimator = card->animatedLayerBObject->template AddComponent<Animator>();
    card->animatedLayerBMask = child("MaskB")->template AddComponent<SpriteMask>();
    for (int i = 0; i < kParts; ++i)
      card->figureRenderers[i] = child("Part" + std::to_string(i))->template AddComponent<SpriteRenderer>();
    return card;
  }

  // Which of the look's layers are shown: sprite layer, animated A, animated B, figure.
  static std::string ShownLayers(const LayeredDisplay* card) {
    // Builds the answer in the fixed order S, A, B, F, so a card that wrongly left the sprite
    // layer on beside animated layer A would give "SA" instead of "A". An empty string means that
    // no layer is on. The figure is judged by part 0 alone, and activeSelf reads an object's own
    // flag without regard to its parents.
    std::string shown;
    if (card->spriteLayerObject->activeSelf()) shown += "S";
    if (card->animatedLayerAObject->activeSelf()) shown += "A";
    if (card->animatedLayerBObject->activeSelf()) shown += "B";
    if (card->figureRenderers[0]->gameObject()->activeSelf()) shown += "F";
    return shown;
  }

  // An empty renderer gives "(none)" instead of a null access, so a test can expect emptiness in
  // the same table column as a sprite name.
  static std::string SpriteName(const SpriteRenderer* renderer) {
    return renderer->sprite ? renderer->sprite->name : std::string("(none)");
  }
};

// --- player card (display F) ------------------------------------------------------------------------

class PlayerCardTest : public LookAssetTest {
 protected:
  // Wires the labels, badge, flag objects, button and figure parts by hand, as this card is tested
  // without the sprite and animated layers that MakeLookCard adds. The figure "body_tall" is
  // registered here because nearly all tests below draw it.
  void SetUp() override {
    LookAssetTest::SetUp();
    GameObject* go = GameObject::Create("PlayerCard");
    card = go->AddComponent<LayeredDisplayF>();
    card->levelLabel = GameObject::Create("Level", go->transform())->AddComponent<CanvasRichText>();
    card->nameLabel = GameObject::Create("Name", go->transform())->AddComponent<CanvasRichText>();
    card->badgeImage = GameObject::Create("Badge", go->transform())->AddComponent<Image>();
    card->flagOffObject = GameObject::Create("Off", go->transform());
    card->flagOnObject = GameObject::Create("On", go->transform());
    card->actionButton = GameObject::Create("Action", go->transform())->AddComponent<Button>();
    for (int i = 0; i < kParts; ++i)
      card->figureRenderers[i] =
          GameObject::Create("Part" + std::to_string(i), go->transform())->AddComponent<SpriteRenderer>();
    AddFigure("body_tall");
  }

  // The figure key goes first in list d, followed by a second entry that must have no effect on
  // the card. With an empty key the list is left as the record creates it, which stands for a
  // player without a figure.
  static ListedPlayerRecord Record(int id, const std::string& figureKey) {
    ListedPlayerRecord record;
    record.userId = id;
    record.name = "Player" + std::to_string(id);
    record.level = 7;
    if (!figureKey.empty()) record.look.d = {figureKey, "ignored"};
    return record;
  }

  SpriteRenderer* part(int i) const { return card->figureRenderers[i].get(); }
  LayeredDisplayF* card = nullptr;
};

TEST_F(PlayerCardTest, ExactlyPartsOneToThreeAndSevenToNineTakeTheColourText) {
  struct Row {
    const char* colourText;
    Color tint;
  };
  // No prefix is put in front, so a bare hex text is unreadable: transparent black.
  for (const Row& row : {Row{"", Color::white()}, Row{"#FF0000", kRed}, Row{"FF0000", Color(0, 0, 0, 0)}}) {
    // All three rows draw on the same card, so a draw must overwrite the tint of the one before
    // it: parts 1-3 and 7-9 go from white to red to transparent, while the other parts must be
    // white each time.
    card->DrawFigure("body_tall", "classic", row.colourText);
    for (int i = 0; i < kParts; ++i) {
      const bool tinted = (i >= 1 && i <= 3) || (i >= 7 && i <= 9);
      EXPECT_EQ(part(i)->color, tinted ? row.tint : Color::white()) << row.colourText << " part " << i;
      EXPECT_TRUE(part(i)->enabled()) << i;
    }
  }
  // Part 4 takes its placement from pair 4, whose x is 4. The angle is compared with a tolerance
  // because a rotation need not come back from the transform bit for bit.
  EXPECT_EQ(part(4)->transform()->localPosition(), Vector3(4, 0, 0));
  EXPECT_EQ(part(4)->transform()->localScale(), Vector3(2, 2, 1));
  EXPECT_NEAR(part(4)->transform()->localEulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(PlayerCardTest, TheVariantTextChoosesTheVariantIgnoringCaseAndDefaultsToTheFirst) {
  struct Row {
    const char* variantText;
    const char* variant;
  };
  // Only the text "classic", in either casing, and the empty text lead to the first variant;
  // "north" leads to the second. Checking part 0 and part 12 covers the root, which is stored
  // apart, and the last pair.
  for (const Row& row :
       {Row{"classic", "first"}, Row{"CLASSIC", "first"}, Row{"", "first"}, Row{"north", "second"}}) {
    card->DrawFigure("body_tall", row.variantText, "");
    EXPECT_EQ(SpriteName(part(0)), std::string("body_tall.0.") + row.variant) << row.variantText;
    EXPECT_EQ(SpriteName(part(12)), std::string("body_tall.12.") + row.variant) << row.variantText;
  }
}

TEST_F(PlayerCardTest, AMissingFigureEmptiesAndDisablesEveryPart) {
  for (const char* key : {"", "body_unknown"}) {
    // Draws a complete figure first so that the parts hold sprites and are enabled. On untouched
    // renderers the null check below would pass even if the second draw did nothing.
    card->DrawFigure("body_tall", "classic", "");
    card->DrawFigure(key, "classic", "");
    for (int i = 0; i < kParts; ++i) {
      EXPECT_EQ(part(i)->sprite, nullptr) << key << " part " << i;
      EXPECT_FALSE(part(i)->enabled()) << key << " part " << i;
    }
  }
}

TEST_F(PlayerCardTest, WithoutAResetTheRootKeepsItsSpriteWhileMissingPartsAreEmptiedAndDisabled) {
  FigureAsset* bare = AddFigure("body_bare", /*withRoot=*/false);
  // Only the first variant of pair 5 is removed, which is the one "classic" selects. The second
  // variant is still there, so this gap shows only when the first is drawn.
  bare->pair5First.reset();
  card->DrawFigure("body_tall", "classic", "");
  // Drawn straight over "body_tall", the bare figure replaces part 4 and empties part 5, but
  // leaves part 0 with the earlier figure's root sprite. A caller that reuses a card for a figure
  // without a root must expect that leftover.
  card->DrawFigure("body_bare", "classic", "");
  EXPECT_EQ(SpriteName(part(0)), "body_tall.0.first");
  EXPECT_EQ(SpriteName(part(4)), "body_bare.4.first");
  EXPECT_EQ(part(5)->sprite, nullptr);
  EXPECT_FALSE(part(5)->enabled());
}

TEST_F(PlayerCardTest, TheLocalPlayersCardComesFromTheStoreAndHidesTheButton) {
  card->ShowRecord();  // no store: nothing changes
  EXPECT_EQ(card->nameLabel->text(), "");
  EXPECT_TRUE(card->actionButton->gameObject()->activeSelf());

  // The badge path ends in the status name that statusA = 1 and statusB = 1 lead to further down.
  // The pointer is kept so that the badge image can be compared by identity, as this sprite is not
  // given a name.
  Sprite* stageBadge = Resources::Add("Badges/Warden",
                                      std::unique_ptr<Sprite>(Sprite::Make(NewObject<Texture2D>(2, 2),
                                                                           Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f))));
  PlayerDataStore* store = MakeStore();
  store->userId = 1001;
  store->displayName = "Ayla";
  store->level = 12;
  store->flagA = 1;
  store->statusA = 1;
  store->statusB = 1;  // Warden
  store->outfit2 = "body_tall";
  store->variantText = "North";
  store->colourText = "#FF0000";
  // The same card was refused a moment ago for want of a store, so the store is looked up at the
  // call and not remembered from the card's creation. The variant text "North" selects the second
  // variant, and part 3 lies in the tinted range 1-3, hence a red "body_tall.3.second".
  card->ShowRecord();
  EXPECT_EQ(card->playerId, 1001);
  EXPECT_EQ(card->nameLabel->text(), "Ayla");
  EXPECT_EQ(card->levelLabel->text(), "12");
  EXPECT_EQ(card->badgeImage->sprite(), stageBadge);
  EXPECT_TRUE(card->flagOnObject->activeSelf());
  EXPECT_FALSE(card->flagOffObject->activeSelf());
  EXPECT_EQ(SpriteName(part(3)), "body_tall.3.second");
  EXPECT_EQ(part(3)->color, kRed);
  EXPECT_FALSE(card->actionButton->gameObject()->activeSelf());
}

TEST_F(PlayerCardTest, EveryStatusTextHasABadgeAndUnknownTextsGetTheDefault) {
  using tessivane::core::kStatusText1;
  using tessivane::core::kStatusText2;
  using tessivane::core::kStatusText3;
  using tessivane::core::kStatusText4;
  using tessivane::core::kStatusText5;
  std::vector<std::string_view> badges;
  for (std::string_view status : {kStatusText1, kStatusText2, kStatusText3, kStatusText4, kStatusText5})
    badges.push_back(LayeredDisplayF::BadgeForStatus(status));
  // std::unique only drops equal neighbours, so the list has to be sorted first. It returns the
  // end of the range exactly when no two of the five badges are equal.
  std::sort(badges.begin(), badges.end());
  EXPECT_EQ(std::unique(badges.begin(), badges.end()), badges.end()) << "each status its own badge";
  EXPECT_EQ(LayeredDisplayF::BadgeForStatus("anything else"), tessivane::appearance::kBadgeDefault);
}

TEST_F(PlayerCardTest, AListedPlayersCardShowsTheRecordAndItsButtonCallsOnlyTheLatestAction) {
  Sprite* gold = Resources::Add("Badges/gold",
                                std::unique_ptr<Sprite>(Sprite::Make(NewObject<Texture2D>(2, 2), Rect(0, 0, 2, 2),
                                                                     Vector2(0.5f, 0.5f))));
  // Starts with the button hidden, so that finding it active after the call shows that
  // ShowRecordWithButton turned it on.
  card->actionButton->gameObject()->SetActive(false);
  ListedPlayerRecord first = Record(5, "body_tall");
  first.badgeKey = "gold";
  first.colourKey = "NORTH";
  first.colourText = "#FF0000";
  // Each action notes its record's id, so the list tells which actions ran, how often and in what
  // order.
  std::vector<int> calls;
  card->ShowRecordWithButton(&first, [&] { calls.push_back(5); });
  EXPECT_EQ(card->playerId, 5);
  EXPECT_EQ(card->nameLabel->text(), "Player5");
  EXPECT_EQ(card->levelLabel->text(), "7");
  EXPECT_EQ(card->badgeImage->sprite(), gold);
  EXPECT_FALSE(card->flagOnObject->activeSelf());
  EXPECT_TRUE(card->flagOffObject->activeSelf());
  EXPECT_EQ(SpriteName(part(2)), "body_tall.2.second");  // the record's variant text, first of list d
  EXPECT_EQ(part(2)->color, kRed);
  EXPECT_TRUE(card->actionButton->gameObject()->activeSelf());

  // The same card reused: a badge without a sprite keeps the old one, an empty list d clears the figure.
  ListedPlayerRecord second = Record(6, "");
  second.badgeKey = "no_such_badge";
  second.flag = true;
  card->ShowRecordWithButton(&second, [&] { calls.push_back(6); });
  EXPECT_EQ(card->badgeImage->sprite(), gold);
  EXPECT_TRUE(card->flagOnObject->activeSelf());
  EXPECT_FALSE(part(2)->enabled());
  // One click has to give just {6}. If the second call had added its action to the first one
  // instead of replacing it, the list would read {5, 6}.
  card->actionButton->onClick.Invoke();
  EXPECT_EQ(calls, std::vector<int>{6});

  second.badgeKey = "../gold";                   // server text is a key, never a path
  card->ShowRecordWithButton(&second, nullptr);  // no action: the button shows and does nothing
  EXPECT_EQ(card->badgeImage->sprite(), gold);
  EXPECT_TRUE(log.Contains(LogType::Warning, "../gold"));
  // The list must still be {6}: passing no action also drops the previous one. Had the action for
  // record 6 stayed attached, this click would have made it {6, 6}.
  card->actionButton->onClick.Invoke();
  EXPECT_EQ(calls, std::vector<int>{6});
  EXPECT_TRUE(card->actionButton->gameObject()->activeSelf());

  // A null record is ignored as a whole, so the card keeps the id 6 from the last record it
  // showed.
  card->ShowRecordWithButton(nullptr, [&] { calls.push_back(0); });
  EXPECT_EQ(card->playerId, 6);
}

// --- item card (display A) --------------------------------------------------------------------------

using tessivane::appearance::kCardLevelFormat;
using tessivane::appearance::kItemCardClickedText;
using tessivane::appearance::kItemCardCountPrefix;
using tessivane::appearance::kItemCardEquipText;
using tessivane::appearance::kTooltipExtraFormat;
using tessivane::core::FillPlaceholder;

// Display A is built with callbacks that write into one shared list, so a test can check what a
// click reported as well as what the card shows.
class ItemCardTest : public LookAssetTest {
 protected:
  void SetUp() override {
    LookAssetTest::SetUp();
    AddCardLooks(true);
    // A companion without a controller, next to the animated one, for the case where the layer
    // shows a still sprite.
    AddAnimated<AnimatedItemAssetA>(LookCategory::AnimatedA, "companion_still", false);
  }

  // Adds to the look's parts what only display A uses. The canvas must be on the card's own
  // object, because the test reads it from there. The tests that loop over rows call this once per
  // row, so no row inherits labels, listeners or sprites from the one before.
  LayeredDisplayA* MakeCard() {
    auto* card = MakeLookCard<LayeredDisplayA>("ItemCard");
    GameObject* go = card->gameObject();
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>();
    auto child = [go](const std::string& name) { return GameObject::Create(name, go->transform()); };
    card->lockMarker = child("Lock");
    card->equipButton = child("Equip")->AddComponent<Button>();
    card->useButton = child("Use")->AddComponent<Button>();
    card->cardButton = child("CardButton")->AddComponent<Button>();
    card->countLabel = child("Count")->AddComponent<CanvasRichText>();
    card->levelLabel = child("Level")->AddComponent<CanvasRichText>();
    return card;
  }

  // The defaults describe a plain item: not usable, a count of 1 that shows no count label, and a
  // bonus of 0 that leaves the bonus line out of the tooltip. Tests override only the field they
  // are about.
  static ItemCard Card(const std::string& type, const std::string& id, int usable = 0, int count = 1) {
    ItemCard card;
    card.itemId = id;
    card.itemType = type;
    card.requiredLevel = 4;
    card.usable = usable;
    card.count = count;
    card.bonus = 0;
    return card;
  }

  // Builds with callbacks that record which one was called with which item.
  void Build(LayeredDisplayA* card, const ItemCard& entry, bool locked, bool worn) {
    // Makes one callback per name, and the name is kept as a pointer, which is fine for the string
    // literals passed here because they live as long as the program. An equip click on the item
    // "thing" adds "equip:thing" to the list.
    auto record = [this](const char* what) {
      return [this, what](const ItemCard& got) { calls.push_back(std::string(what) + ":" + got.itemId); };
    };
    card->Build(entry, locked, worn, record("card"), record("equip"), record("use"));
  }

  std::vector<std::string> calls;
};

TEST_F(ItemCardTest, EquipAndUseButtonsFollowCategoryLockAndWornStateAndOnlyShownOnesAnswer) {
  struct Row {
    const char* type;
    int usable;
    bool locked, worn;
    bool equip, use;
  };
  // The rows follow two rules. Equip shows for a wearable text when the card is neither locked nor
  // worn, whatever usable says. Use shows for a text that is not wearable when usable is 1 and the
  // card is not locked. So "figure" with usable 1 gets equip only, while "COSTUME" with usable 1
  // gets use only, as its casing keeps it from counting as wearable.
  const Row rows[] = {
      {"figure", 1, false, false, true, false},  // wearable: equip, never use
      {"figure", 0, false, true, false, false},  // worn: nothing to equip
      {"companion", 0, true, false, false, false}, {"item", 1, false, false, false, true},
      {"item", 1, true, false, false, false},      {"item", 0, false, false, false, false},
      {"COSTUME", 1, false, false, false, true},  // compared unchanged: not a wearable text
      {"body", 1, false, false, false, true},     // the catalogue's figure text is not this card's
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.type) + (row.locked ? " locked" : "") + (row.worn ? " worn" : ""));
    LayeredDisplayA* card = MakeCard();
    Build(card, Card(row.type, "thing", row.usable), row.locked, row.worn);
    EXPECT_EQ(card->equipButton->gameObject()->activeSelf(), row.equip);
    EXPECT_EQ(card->useButton->gameObject()->activeSelf(), row.use);
    EXPECT_EQ(card->lockMarker->activeSelf(), row.locked);
    // The list belongs to the fixture and would otherwise still hold the previous row's clicks.
    // Both buttons are then invoked even when hidden, so a hidden button that still had its action
    // would add an unexpected entry.
    calls.clear();
    card->equipButton->onClick.Invoke();
    card->useButton->onClick.Invoke();
    std::vector<std::string> expected;
    if (row.equip) expected.push_back("equip:thing");
    if (row.use) expected.push_back("use:thing");
    EXPECT_EQ(calls, expected);
  }
}

TEST_F(ItemCardTest, ClicksHandTheCardsRecordToTheScreenAndLogTheKey) {
  LayeredDisplayA* card = MakeCard();
  ItemCard entry = Card("figure", "body_tall");
  // The caption plays no part in choosing what to draw. Finding it again in the callback shows
  // that the whole record is passed on, not just its id and type.
  entry.caption = "kept";
  Build(card, entry, /*locked=*/true, false);
  card->cardButton->onClick.Invoke();  // a locked card still reports its clicks
  EXPECT_EQ(calls, std::vector<std::string>{"card:body_tall"});
  EXPECT_TRUE(log.Contains(std::string(kItemCardClickedText) + "body_tall"));

  LayeredDisplayA* unlocked = MakeCard();
  ItemCard seen;
  // Only the equip callback is given; the card and use callbacks are null, and Build has to accept
  // that. The record is copied into "seen" so that it can be examined after the click has
  // returned.
  unlocked->Build(
      entry, false, false, nullptr, [&](const ItemCard& got) { seen = got; }, nullptr);
  unlocked->equipButton->onClick.Invoke();
  unlocked->cardButton->onClick.Invoke();  // no callback: only the log line
  EXPECT_EQ(seen.caption, "kept");
  EXPECT_TRUE(log.Contains(std::string(kItemCardEquipText) + "body_tall"));
}

TEST_F(ItemCardTest, PutsItsCanvasAboveTheListAndShowsLevelAndCountLabels) {
  struct Row {
    int count;
    bool shown;
  };
  for (const Row& row : {Row{0, false}, Row{1, false}, Row{2, true}}) {
    LayeredDisplayA* card = MakeCard();
    // Gives the label a text beforehand to tell hiding from rewriting. For counts 0 and 1 the
    // label is hidden and still says "old"; for count 2 it is shown with the prefix followed by
    // "2".
    card->countLabel->SetText("old");
    ItemCard entry = Card("item", "potion", 1, row.count);
    entry.requiredLevel = 0;
    Build(card, entry, false, false);
    EXPECT_EQ(card->countLabel->gameObject()->activeSelf(), row.shown) << row.count;
    EXPECT_EQ(card->countLabel->text(), row.shown ? std::string(kItemCardCountPrefix) + "2" : "old") << row.count;
    EXPECT_EQ(card->levelLabel->text(), FillPlaceholder(kCardLevelFormat, 0));  // no lower bound
    // A nested canvas follows its parent's sorting unless overrideSorting is on, so the layer and
    // the order 1 take effect only together with that flag.
    const Canvas* canvas = card->GetComponent<Canvas>();
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingLayerName(), tessivane::core::kCanvasSortingDefaultLayer);
    EXPECT_EQ(canvas->sortingOrder, 1);
  }
}

TEST_F(ItemCardTest, EachCategoryIsDrawnOnItsOwnLayer) {
  MakeStore("North");
  struct Row {
    const char* type;
    const char* key;
    const char* shown;        // layers shown after the build
    const char* layerSprite;  // the sprite of the shown layer, "(none)" when empty
  };
  const Row rows[] = {
      {"companion", "companion_fox", "A", "companion_fox"},
      {"halo", "aura_ember", "B", "aura_ember"},
      {"costume", "costume_linen", "S", "costume_linen.second"},  // the store's variant
      {"emblem", "emblem_star", "S", "emblem_star"},
      {"figure", "body_tall", "F", "body_tall.0.second"},
      {"emblem", "emblem_missing", "S", "(none)"},  // the layer shows, empty
      {"aura", "aura_ember", "S", "(none)"},        // the catalogue's text: an unknown category here
      {"COSTUME", "costume_linen", "S", "(none)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.type) + " " + row.key);
    LayeredDisplayA* card = MakeCard();
    // A scale of 5 stands for what an earlier look may have left behind. The "COSTUME" row has no
    // look to take a scale from, so only an explicit reset can bring it back to one.
    card->spriteLayerRenderer->transform()->SetLocalScale(Vector3(5, 5, 5));
    Build(card, Card(row.type, row.key), false, false);
    const std::string shown = ShownLayers(card);
    EXPECT_EQ(shown, row.shown);
    // The letter of the shown layer picks the renderer to examine. Any other result, such as two
    // layers at once, falls back to the sprite layer, but then the check of the shown layers has
    // already failed.
    const SpriteRenderer* layer = shown == "A"   ? card->animatedLayerARenderer.get()
                                  : shown == "B" ? card->animatedLayerBRenderer.get()
                                  : shown == "F" ? card->figureRenderers[0].get()
                                                 : card->spriteLayerRenderer.get();
    EXPECT_EQ(SpriteName(layer), row.layerSprite);
    if (std::string(row.type) == "COSTUME") {  // the default placement
      EXPECT_EQ(card->spriteLayerRenderer->transform()->localScale(), Vector3::one());
    }
  }
}

TEST_F(ItemCardTest, AnAnimatedItemReplaysItsStateAndAStillOneHasNoController) {
  LayeredDisplayA* card = MakeCard();
  Build(card, Card("companion", "companion_fox"), false, false);
  // The controller has two states and starts in the other one, so being in "companion_fox" at time
  // 0 means that the card started that state from its beginning. The renderer still holds the
  // item's own sprite, as no frame has run.
  Animator* animator = card->animatedLayerAAnimator.get();
  ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
  EXPECT_TRUE(animator->enabled());
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("companion_fox"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_EQ(SpriteName(card->animatedLayerARenderer.get()), "companion_fox");
  EXPECT_EQ(card->animatedLayerAMask->sprite->name, "companion_fox.mask");

  LayeredDisplayA* still = MakeCard();
  Build(still, Card("companion", "companion_still"), false, false);
  EXPECT_FALSE(still->animatedLayerAAnimator->enabled());
  EXPECT_EQ(still->animatedLayerAAnimator->runtimeAnimatorController(), nullptr);
  EXPECT_EQ(SpriteName(still->animatedLayerARenderer.get()), "companion_still");
}

TEST_F(ItemCardTest, AFigureTakesThePlayersColourOnPartsThreeAndNine) {
  PlayerDataStore* store = MakeStore("classic");
  // The text has no "#", yet display A turns it into red, whereas display F reads the same text as
  // transparent black. The two displays also tint different parts: here only 3 and 9, there 1-3
  // and 7-9.
  store->colourText = "FF0000";
  LayeredDisplayA* card = MakeCard();
  Build(card, Card("figure", "body_tall"), false, false);
  // Begins at 1, so the colour of the root is not checked here.
  for (int i = 1; i < kParts; ++i) {
    EXPECT_EQ(card->figureRenderers[i]->color, (i == 3 || i == 9) ? kRed : Color::white()) << i;
    EXPECT_EQ(SpriteName(card->figureRenderers[i].get()), "body_tall." + std::to_string(i) + ".first") << i;
  }
  EXPECT_FALSE(card->spriteLayerObject->activeSelf());
}

TEST_F(ItemCardTest, TheIconTintUsesTheTableOfTheCategoryAsGiven) {
  struct Row {
    const char* type;
    int table;
  };
  // The category is compared unchanged when the table is chosen: "costume" uses table 0, while
  // "COSTUME" and "item" use table 1. The key "x" has no asset, so the icon is tinted whether or
  // not the item has a look.
  for (const Row& row : {Row{"costume", 0}, Row{"COSTUME", 1}, Row{"item", 1}}) {
    LayeredDisplayA* card = MakeCard();
    ItemCard entry = Card(row.type, "x");
    entry.text1 = "Red";
    Build(card, entry, false, false);
    Color expected;
    // The expected colour comes from the catalogue's own table, so the test does not depend on the
    // values in it. The card is given "Red" and the lookup uses "red", which shows that the card
    // ignores the casing of the colour name.
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(*LookCatalog::TableColour(row.table, "red"), expected));
    EXPECT_EQ(card->iconRenderer->color, expected) << row.type;
  }
}

TEST_F(ItemCardTest, TheTooltipNamesTheItemEvenForAnUpperCaseCategoryAndShowsTheBonusForAnyCategory) {
  MakeStore();  // a store without a variant text gives the first variant's texts
  TooltipManager* tooltip = MakeTooltip();
  struct Row {
    const char* type;
    const char* key;
    const char* name;
    const char* description;
  };
  // The tooltip finds the item in lower case although the drawing compares the category unchanged.
  // So "COSTUME" gets the name "First costume_linen" here, while the layer test above shows an
  // empty sprite layer for it.
  const Row rows[] = {
      {"COSTUME", "costume_linen", "First costume_linen", "About the first costume_linen"},
      {"Companion", "companion_fox", "Name of companion_fox", "About companion_fox"},
      {"item", "potion", "potion", ""},  // no asset: the key names it
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    LayeredDisplayA* card = MakeCard();
    ItemCard entry = Card(row.type, row.key);
    entry.bonus = 3;
    Build(card, entry, false, false);
    const std::string& text = card->tooltipText;
    // Position 0 means that the text begins with the opening followed directly by the name, not
    // merely that the name occurs somewhere.
    EXPECT_EQ(text.find(std::string(tessivane::appearance::kTooltipOpening) + row.name), 0u) << text;
    EXPECT_NE(text.find(LayeredDisplay::NormaliseKey(row.type)), std::string::npos) << text;
    EXPECT_NE(text.find(FillPlaceholder(kTooltipExtraFormat, 3)), std::string::npos) << text;
    if (*row.description) {
      EXPECT_NE(text.find(row.description), std::string::npos) << text;
    }
    // The temporary event object lives until the end of the whole statement, so the reference
    // handed to the card stays valid for the length of the call.
    card->OnPointerEnter(*std::make_unique<PointerEventData>(nullptr));
    EXPECT_TRUE(tooltip->tooltipRoot->activeSelf());
    EXPECT_EQ(tooltip->tooltipLabel->text(), text);
    card->OnPointerExit(*std::make_unique<PointerEventData>(nullptr));
    EXPECT_FALSE(tooltip->tooltipRoot->activeSelf());
  }
  // A bonus of 0 must leave the line out altogether, so the test searches for the line filled in
  // with 0.
  LayeredDisplayA* noBonus = MakeCard();
  Build(noBonus, Card("figure", "body_tall"), false, false);
  EXPECT_EQ(noBonus->tooltipText.find(FillPlaceholder(kTooltipExtraFormat, 0)), std::string::npos);
}

// --- preview card (display C) -----------------------------------------------------------------------

using tessivane::appearance::kPreviewCardFirstValueFormat;

class PreviewCardTest : public LookAssetTest {
 protected:
  void SetUp() override {
    LookAssetTest::SetUp();
    // The aura is registered without animation here, which gives this fixture a look on layer B
    // whose animator has to stay off.
    AddCardLooks(false);
    // One card serves all Show calls of a test, unlike the item card tests with their new card per
    // row. Each Show must therefore undo what the previous one left on the layers.
    card = MakeLookCard<LayeredDisplayC>("PreviewCard");
  }
  static Color TableZero(const char* name) {
    Color colour;
    // Uses EXPECT because ASSERT returns without a value and so cannot be used in a function that
    // returns a colour. Names are passed in lower case, as the table is asked for them directly.
    EXPECT_TRUE(ColorUtility::TryParseHtmlString(*LookCatalog::TableColour(0, name), colour));
    return colour;
  }
  LayeredDisplayC* card = nullptr;
};

TEST_F(PreviewCardTest, NeedsAStoreWithAVariantTextAndACategoryOrDrawsNothing) {
  // An earlier text makes it visible that the three refused calls leave the tooltip alone. The
  // icon stays white for the same reason, although "red" is given. The layer objects are created
  // active, so the empty result of ShownLayers means that they have been switched off even though
  // nothing was drawn.
  card->tooltipText = "earlier";
  card->Show("costume", "costume_linen", "red", 1, 1);  // no store
  PlayerDataStore* store = MakeStore();
  card->Show("costume", "costume_linen", "red", 1, 1);  // no variant text
  store->variantText = "classic";
  card->Show("", "costume_linen", "red", 1, 1);  // no category
  EXPECT_EQ(ShownLayers(card), "");
  EXPECT_EQ(card->tooltipText, "earlier");
  EXPECT_EQ(card->iconRenderer->color, Color::white());
}

TEST_F(PreviewCardTest, OnlyTheFourWearableCategoriesHaveALookAfterLowerCasing) {
  MakeStore("NORTH");
  struct Row {
    const char* category;
    const char* key;
    const char* shown;
    const char* sprite;
  };
  // The order matters because the card is reused. The costume row leaves "costume_linen.second" on
  // the sprite layer, and the last two rows expect that layer to be both hidden and emptied. An
  // emblem has no look on this card, though display A draws it.
  const Row rows[] = {
      {"Companion", "companion_fox", "A", "companion_fox"},
      {"HALO", "aura_ember", "B", "aura_ember"},
      {"costume", "costume_linen", "S", "costume_linen.second"},
      {"Figure", "body_tall", "F", "body_tall.0.second"},
      // The catalogue's texts too: the outfit set panel hands them over.
      {"aura", "aura_ember", "B", "aura_ember"},
      {"Body", "body_tall", "F", "body_tall.0.second"},
      {"emblem", "emblem_star", "", "(none)"},
      {"costume", "costume_missing", "", "(none)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.category) + " " + row.key);
    card->Show(row.category, row.key, "", 0, 0);
    const std::string shown = ShownLayers(card);
    EXPECT_EQ(shown, row.shown);
    const SpriteRenderer* layer = shown == "A"   ? card->animatedLayerARenderer.get()
                                  : shown == "B" ? card->animatedLayerBRenderer.get()
                                  : shown == "F" ? card->figureRenderers[0].get()
                                                 : card->spriteLayerRenderer.get();
    EXPECT_EQ(SpriteName(layer), row.sprite);
  }
  // The companion has a controller and must be in its own state; the aura after it has none, so
  // the animator of layer B must end up disabled.
  card->Show("companion", "companion_fox", "", 0, 0);
  EXPECT_TRUE(card->animatedLayerAAnimator->GetCurrentAnimatorStateInfo(0).IsName("companion_fox"));
  card->Show("halo", "aura_ember", "", 0, 0);
  EXPECT_FALSE(card->animatedLayerBAnimator->enabled());
}

TEST_F(PreviewCardTest, TheIconIsTintedFromOneTableWithTheColourNameFromTheSecondStoreWhenNoneIsGiven) {
  MakeStore("classic");
  auto* details = GameObject::Create("Details")->AddComponent<DataStore2>();
  tessivane::core::ItemDetail detail;
  // The second store is searched by item key and not by category. The first row passes no colour
  // name and gets "Purple" from here, while the second row has the same key but passes "RED", and
  // the given name wins.
  detail.key = "emblem_star";
  detail.colourName = "Purple";  // a name of table 0 only: one table for every category
  details->itemDetails.push_back(detail);
  // A colour that differs from white and is put back before each row, so that "not tinted at all"
  // can be told from "tinted white". An unknown colour name gives white; no name and no entry in
  // the store leaves this marker in place.
  const Color marker(0.25f, 0.5f, 0.75f, 1);
  struct Row {
    const char* category;
    const char* key;
    const char* colourName;
    Color icon;
  };
  const Row rows[] = {
      {"emblem", "emblem_star", "", TableZero("purple")},
      {"costume", "emblem_star", "RED", TableZero("red")},
      {"figure", "body_tall", "no such colour", Color::white()},
      {"figure", "body_tall", "", marker},  // the store does not know the key: no tint at all
  };
  for (const Row& row : rows) {
    card->iconRenderer->color = marker;
    card->Show(row.category, row.key, row.colourName, 0, 0);
    EXPECT_EQ(card->iconRenderer->color, row.icon) << row.category << " " << row.colourName;
    // Show only tints the icon and never gives it a sprite.
    EXPECT_EQ(card->iconRenderer->sprite, nullptr);
  }
}

TEST_F(PreviewCardTest, TheTooltipNamesOnlyWearableItemsAndShowsEachPositiveNumber) {
  MakeStore("classic");
  TooltipManager* tooltip = MakeTooltip();
  card->Show("Companion", "companion_fox", "", 5, 3);
  // This is a reference to the card's own text, so it would change with the next Show. The checks
  // that use it therefore stand before that call.
  const std::string& text = card->tooltipText;
  EXPECT_EQ(text.find(std::string(tessivane::appearance::kTooltipOpening) + "Name of companion_fox"), 0u) << text;
  EXPECT_NE(text.find(LayeredDisplay::NormaliseKey("Companion") +
                      std::string(tessivane::appearance::kPreviewCardCategorySuffix)),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(FillPlaceholder(kPreviewCardFirstValueFormat, 5)), std::string::npos) << text;
  EXPECT_NE(text.find(FillPlaceholder(kTooltipExtraFormat, 3)), std::string::npos) << text;
  EXPECT_NE(text.find("About companion_fox"), std::string::npos) << text;

  card->Show("costume", "costume_linen", "", 0, 0);
  // The name has to begin right where the opening ends, so its position equals the opening's
  // length. The variant text "classic" makes it the first variant's name.
  EXPECT_EQ(card->tooltipText.find("First costume_linen"),
            std::string(tessivane::appearance::kTooltipOpening).size());
  EXPECT_EQ(card->tooltipText.find(FillPlaceholder(kPreviewCardFirstValueFormat, 0)), std::string::npos);
  EXPECT_EQ(card->tooltipText.find(FillPlaceholder(kTooltipExtraFormat, 0)), std::string::npos);

  card->Show("emblem", "emblem_star", "", 0, 0);  // a sprite item has no name line, not even its key
  EXPECT_EQ(card->tooltipText.find(tessivane::appearance::kTooltipOpening), std::string::npos);
  EXPECT_EQ(card->tooltipText.find("emblem_star"), std::string::npos);

  // ShowTooltip uses the text the card holds at that moment. With an empty text the tooltip stays
  // closed, and with "shown" it opens without another call to Show.
  card->tooltipText.clear();
  card->ShowTooltip();
  EXPECT_FALSE(tooltip->tooltipRoot->activeSelf());
  card->tooltipText = "shown";
  card->ShowTooltip();
  EXPECT_TRUE(tooltip->tooltipRoot->activeSelf());
}

}  // namespace

// --- the animated layers of both cards -----------------------------------------------------------------

namespace {

// Uses items whose animation changes the sprite, which the clips made by AddAnimated do not. Only
// so can a test see when the animation begins to act on a layer.
class CardAnimatedLayerTest : public LookAssetTest {
 protected:
  // An animated item whose own state opens on a frame of its own; the controller starts in another.
  template <class T>
  void AddItemWithFirstFrame(LookCategory category, const std::string& key) {
    T* asset = AddLook<T>(category, key);
    asset->sprite = MakeSprite(key);
    asset->maskSprite = MakeSprite(key + ".mask");
    asset->animated = true;
    auto* controller = NewObject<AnimatorController>(key);
    controller->AddState("Idle", NewObject<AnimationClip>(key + "_idle", 1.0f, WrapMode::Loop));
    auto* play = NewObject<AnimationClip>(key + "_play", 1.0f, WrapMode::Loop);
    // The frame at time 0 has a sprite name of its own. For "companion_owl" the renderer reads
    // "companion_owl" as long as the card's sprite is showing and "companion_owl.frame0" once the
    // state has been applied.
    play->AddSpriteKeyframe(0.0f, MakeSprite(key + ".frame0"));
    controller->AddState(key, play);
    asset->controller = controller;
  }
};

TEST_F(CardAnimatedLayerTest, BothCardsPlayTheItemsStateAfterTheUpdateSoItShowsFromTheNextFrame) {
  MakeStore("north");
  AddItemWithFirstFrame<AnimatedItemAssetA>(LookCategory::AnimatedA, "companion_owl");
  AddItemWithFirstFrame<AnimatedItemAssetB>(LookCategory::AnimatedB, "aura_owl");
  struct Layer {
    const char* key;
    std::string cardCategory;  // display A compares the rig's text unchanged
    const char* previewCategory;
    bool layerA;
  };
  // Display A needs the exact category text, so it gets the constants. Display C lowers the casing
  // first and is given "Companion" and "HALO" to show that both ways end on the same layer.
  const Layer layers[] = {
      {"companion_owl", std::string(tessivane::appearance::kCategoryAnimatedA), "Companion", true},
      {"aura_owl", std::string(tessivane::appearance::kCategoryAnimatedBSecond), "HALO", false},
  };
  for (const Layer& layer : layers) {
    ItemCard entry;
    entry.itemId = layer.key;
    entry.itemType = layer.cardCategory;
    // MakeLookCard wires the look's parts only, so this Build runs without the buttons, labels and
    // canvas that the item card fixture's MakeCard adds.
    auto* itemCard = MakeLookCard<LayeredDisplayA>("ItemCard");
    itemCard->Build(entry, false, false, nullptr, nullptr, nullptr);
    auto* previewCard = MakeLookCard<LayeredDisplayC>("PreviewCard");
    previewCard->Show(layer.previewCategory, layer.key, "", 0, 0);
    // The list type is spelled out because the two cards have different pointer types, from which
    // no common element type could be deduced.
    for (LayeredDisplay* card : std::initializer_list<LayeredDisplay*>{itemCard, previewCard}) {
      const std::string what = std::string(layer.key) + " on " + card->gameObject()->name;
      const SpriteRenderer* renderer =
          (layer.layerA ? card->animatedLayerARenderer : card->animatedLayerBRenderer).get();
      const Animator* animator = (layer.layerA ? card->animatedLayerAAnimator : card->animatedLayerBAnimator).get();
      const SpriteMask* mask = (layer.layerA ? card->animatedLayerAMask : card->animatedLayerBMask).get();
      EXPECT_TRUE(animator->enabled()) << what;
      EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(layer.key)) << what;
      EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f) << what;
      EXPECT_EQ(SpriteName(renderer), layer.key) << what << ": the state plays from the next frame";
      EXPECT_EQ(mask->sprite->name, std::string(layer.key) + ".mask") << what;
    }
    // One frame lets the animators advance and write the first keyframe over the sprite that the
    // cards had set. Until then the state is selected at time 0 but the renderer is unchanged, so
    // the checks before and after this call must not be merged.
    player->Frame();
    for (LayeredDisplay* card : std::initializer_list<LayeredDisplay*>{itemCard, previewCard}) {
      const SpriteRenderer* renderer =
          (layer.layerA ? card->animatedLayerARenderer : card->animatedLayerBRenderer).get();
      EXPECT_EQ(SpriteName(renderer), std::string(layer.key) + ".frame0")
          << layer.key << " on " << card->gameObject()->name;
    }
  }
}

}  // namespace
