/*
 * Checks which sprite and colour PlayerLookView puts on its thirteen renderers. AddFigure
 * registers an asset in which each part has its own sprite per variant, and MakeView builds a view
 * whose renderers PartRenderer can look up by part number, so a sprite pointer tells which part
 * and variant was drawn. The first tests call Show directly. The store tests let a player frame
 * start the view and then raise the store's Changed event, and the last one gets its data by a
 * fetch. A figure has to be registered before the draw that looks up its key.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tessivane/appearance/Constants.h"
#include "tessivane/appearance/PlayerLookView.h"
#include "tessivane/appearance/PlayerLookViewTexts.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tests/support/CoreServicesFixture.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/RenderScene.h"

using namespace engine;
using tessivane::appearance::PlayerLookView;
using tessivane::core::PlayerDataStore;
namespace core = tessivane::core;
namespace looks = tessivane::appearance;

namespace {

struct Figure {
  // Points at the registered asset itself, so a test can alter the figure between two draws.
  core::FigureAsset* asset = nullptr;
  // The sprite of figure part i (0: the root) in each variant.
  Sprite* first[13] = {};
  Sprite* second[13] = {};
};

// A figure asset under the figure folder whose every part has its own sprite in each variant.
Figure AddFigure(const std::string& key) {
  Figure figure;
  auto asset = std::make_unique<core::FigureAsset>();
  asset->key = key;
  auto root = std::make_unique<core::FigureRootAsset>();
  for (int part = 0; part < 13; ++part) {
    // The sprites look alike on purpose: the tests compare pointers, not pixels, so each part
    // needs two separate sprite objects.
    figure.first[part] = testing_support::SolidSprite(1, 1, Color32(255, 255, 255, 255));
    figure.second[part] = testing_support::SolidSprite(1, 1, Color32(255, 255, 255, 255));
  }
  root->partFirst = core::LookPart{figure.first[0]};
  root->partSecond = core::LookPart{figure.second[0]};
  asset->root = Resources::Add("Roots/" + key, std::move(root));
  // Row i holds part i + 1, because part 0 lives in the root asset: row 3 is pair 4 and takes
  // first[4] and second[4].
  std::optional<core::LookPart>* pairs[12][2] = {
      {&asset->pair1First, &asset->pair1Second},   {&asset->pair2First, &asset->pair2Second},
      {&asset->pair3First, &asset->pair3Second},   {&asset->pair4First, &asset->pair4Second},
      {&asset->pair5First, &asset->pair5Second},   {&asset->pair6First, &asset->pair6Second},
      {&asset->pair7First, &asset->pair7Second},   {&asset->pair8First, &asset->pair8Second},
      {&asset->pair9First, &asset->pair9Second},   {&asset->pair10First, &asset->pair10Second},
      {&asset->pair11First, &asset->pair11Second}, {&asset->pair12First, &asset->pair12Second}};
  for (int i = 0; i < 12; ++i) {
    *pairs[i][0] = core::LookPart{figure.first[i + 1], {0, 0.5f, 0}, {1, 1, 1}, {}};
    *pairs[i][1] = core::LookPart{figure.second[i + 1], {0, 0.5f, 0}, {1, 1, 1}, {}};
  }
  // The key is the last piece of the resource path, and tests hand the same key to Show or to the
  // store's outfit2.
  figure.asset = Resources::Add(std::string(looks::kFolderFigure) + "/" + key, std::move(asset));
  return figure;
}

// A view with its thirteen renderers; the figure part each renderer draws is `PartRenderer`.
PlayerLookView* MakeView() {
  GameObject* object = GameObject::Create("LookView");
  auto* view = object->AddComponent<PlayerLookView>();
  auto renderer = [object](const std::string& name) {
    return GameObject::Create(name, object->transform())->AddComponent<SpriteRenderer>();
  };
  view->rootRenderer = renderer("Part0");
  // Together the two lists cover parts 1 to 12 once each. A slot index is not a part number:
  // tintedRenderers[3] draws part 7 and plainRenderers[5] draws part 12.
  const int tinted[6] = {1, 2, 3, 7, 8, 9}, plain[6] = {4, 5, 6, 10, 11, 12};
  for (int i = 0; i < 6; ++i) {
    view->tintedRenderers[i] = renderer("Part" + std::to_string(tinted[i]));
    view->plainRenderers[i] = renderer("Part" + std::to_string(plain[i]));
  }
  return view;
}

// Reverses the layout of MakeView, so both must keep the same two lists. Part 8 is found at i = 4
// and gives tintedRenderers[4]. A number outside 0 to 12 gives null, which the callers would
// dereference.
SpriteRenderer* PartRenderer(PlayerLookView* view, int part) {
  if (part == 0) return view->rootRenderer.get();
  const int tinted[6] = {1, 2, 3, 7, 8, 9}, plain[6] = {4, 5, 6, 10, 11, 12};
  for (int i = 0; i < 6; ++i) {
    if (tinted[i] == part) return view->tintedRenderers[i].get();
    if (plain[i] == part) return view->plainRenderers[i].get();
  }
  return nullptr;
}

class LookViewTest : public testing_support::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    figure = AddFigure("body_tall");
    view = MakeView();
  }
  // True when every part shows the given variant's sprite.
  bool Drawn(bool first) const {
    // One wrong part is enough to fail. A view that has drawn nothing holds null sprites and so is
    // false for both variants.
    for (int part = 0; part < 13; ++part)
      if (PartRenderer(view, part)->sprite.get() != (first ? figure.first : figure.second)[part]) return false;
    return true;
  }
  Figure figure;
  PlayerLookView* view = nullptr;
};

struct VariantCase {
  const char* name;
  const char* variantText;
  bool first;
};

class LookViewVariantTest : public LookViewTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(LookViewVariantTest, OnlyItsOwnTextInAnyCaseDrawsTheSecondVariant) {
  view->Show(GetParam().variantText, "", "body_tall");
  EXPECT_TRUE(Drawn(GetParam().first));
}

// The first variant is the fallback: "classic", "south" and the empty text all lead to it, while
// "north" gives the second in either case.
INSTANTIATE_TEST_SUITE_P(Texts, LookViewVariantTest,
                         ::testing::Values(VariantCase{"OwnText", "north", false},
                                           VariantCase{"OwnTextInCapitals", "NORTH", false},
                                           VariantCase{"FamilyFixedText", "classic", true},
                                           VariantCase{"OtherText", "south", true},
                                           VariantCase{"NoText", "", true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct ColourCase {
  const char* name;
  const char* colourText;
  Color skin;
  int warnings;
};

class LookViewColourTest : public LookViewTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(LookViewColourTest, SkinPartsTakeThePlayersColourAndTheRestStayWhite) {
  view->Show("", GetParam().colourText, "body_tall");
  for (int part = 0; part < 13; ++part) {
    const bool skin = part == 1 || part == 2 || part == 3 || part == 7 || part == 8 || part == 9;
    EXPECT_EQ(PartRenderer(view, part)->color, skin ? GetParam().skin : Color::white()) << "part " << part;
  }
  // The count covers the whole log of the test, so a warning raised during setup would fail it
  // too.
  EXPECT_EQ(log.Count(LogType::Warning), GetParam().warnings);
}

// The bytes of C08040 as fractions of 255: C0 is 192, 80 is 128 and 40 is 64.
const Color kOchre(192 / 255.0f, 128 / 255.0f, 64 / 255.0f, 1.0f);
// Unreadable and empty texts both end in white, but an empty one counts as no colour given and
// stays silent.
INSTANTIATE_TEST_SUITE_P(Texts, LookViewColourTest,
                         ::testing::Values(ColourCase{"WithoutPrefix", "C08040", kOchre, 0},
                                           ColourCase{"WithPrefix", "#C08040", kOchre, 0},
                                           ColourCase{"Unreadable", "not-a-colour", Color::white(), 1},
                                           ColourCase{"Empty", "", Color::white(), 0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LookViewTest, AKeyThatFindsNoFigureIsAnErrorAndKeepsTheFigure) {
  view->Show("", "", "body_tall");
  for (const char* key : {"", "body_none", "../body_tall"}) {
    SCOPED_TRACE(key);
    log.Clear();
    // Asks for the other variant on purpose: if a failed lookup still redrew the old figure, its
    // second sprites would appear and Drawn(true) would fail.
    view->Show("north", "", key);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(Drawn(true));
  }
}

TEST_F(LookViewTest, EachMissingRendererWarnsOncePerDrawAndTheOthersAreDrawn) {
  // Two ways of being missing: part 1 has a null reference, while part 12 keeps a reference to a
  // destroyed object. Each accounts for one of the two warnings.
  view->tintedRenderers[0] = nullptr;
  Object::DestroyImmediate(view->plainRenderers[5]->gameObject());
  view->Show("", "", "body_tall");
  EXPECT_EQ(log.Count(LogType::Warning), 2);
  EXPECT_EQ(PartRenderer(view, 2)->sprite.get(), figure.first[2]);
  EXPECT_EQ(PartRenderer(view, 11)->sprite.get(), figure.first[11]);
}

TEST_F(LookViewTest, APartWithoutASpriteEmptiesItsRendererButLeavesItEnabled) {
  view->Show("", "", "body_tall");
  // The first draw has filled renderer 4, so the second must actively clear it rather than merely
  // skip the part.
  figure.asset->pair4First.reset();
  view->Show("", "", "body_tall");
  EXPECT_FALSE(PartRenderer(view, 4)->sprite);
  EXPECT_TRUE(PartRenderer(view, 4)->enabled());
}

// --- when it draws: once at start for a loaded store, on every refresh otherwise ---

class LookViewStoreTest : public LookViewTest {
 protected:
  void SetUp() override {
    LookViewTest::SetUp();
    store = GameObject::Create("Store")->AddComponent<PlayerDataStore>();
    other = AddFigure("body_other");
  }
  PlayerDataStore* store = nullptr;
  Figure other;
};

TEST_F(LookViewStoreTest, ALoadedStoreAtStartDrawsOnceOnly) {
  store->isLoaded = true;
  store->outfit2 = "body_tall";
  player->Frame();
  EXPECT_TRUE(Drawn(true));

  // A view still listening would now switch to the other figure; the old sprites show that the
  // event no longer reaches a draw.
  store->outfit2 = "body_other";
  store->Changed.Invoke();
  EXPECT_TRUE(Drawn(true));
}

TEST_F(LookViewStoreTest, AStoreLoadedLaterMakesEveryRefreshRedraw) {
  player->Frame();
  EXPECT_FALSE(PartRenderer(view, 1)->sprite);

  store->isLoaded = true;
  store->outfit2 = "body_tall";
  store->Changed.Invoke();
  EXPECT_TRUE(Drawn(true));

  store->outfit2 = "body_other";
  // Key and variant change together, so the sprite expected below proves that a refresh reads both
  // again.
  store->variantText = "North";
  store->Changed.Invoke();
  EXPECT_EQ(PartRenderer(view, 1)->sprite.get(), other.second[1]);

  Object::DestroyImmediate(view->gameObject());  // teardown unsubscribes
  store->Changed.Invoke();
  EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(LookViewTest, WithoutAStoreAtStartItLogsAnErrorAndNeverDraws) {
  player->Frame();
  EXPECT_TRUE(log.Contains(LogType::Error, looks::kLookViewNoStoreText));
  EXPECT_FALSE(PartRenderer(view, 1)->sprite);
}

// The fixture player fetched from the loopback server: body_tall, variant "north", colour #C08040.
class LookViewServerTest : public testing_support::CoreServicesTest {};

TEST_F(LookViewServerTest, DrawsTheFetchedPlayersFigureOnTheStoresFirstRefresh) {
  BuildServices();
  SignIn();
  Figure tall = AddFigure("body_tall");
  PlayerLookView* view = MakeView();
  // MakeView alone draws nothing; the view needs this frame to start and find the store.
  player->Frame();  // starts before the store has data, so it subscribes
  PlayerDataStore::Instance->Fetch();
  ASSERT_TRUE(Settle());
  // Part 3 is a tinted part and part 4 a plain one, so the two stand for both colour groups.
  EXPECT_EQ(PartRenderer(view, 3)->sprite.get(), tall.second[3]);
  EXPECT_EQ(PartRenderer(view, 3)->color, kOchre);
  EXPECT_EQ(PartRenderer(view, 4)->color, Color::white());
}

}  // namespace
