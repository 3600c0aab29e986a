// The shipped look content: every look asset of every category loads under its key with all the
// sprites it draws, animated items name controllers that have their state, and the keys the sandbox
// and the fixed screens use all resolve, so a typo in a resource file shows here and not on screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/appearance/CharacterRigPrefab.h"
#include "engine/Engine.h"
#include "sandbox/GameServer.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/appearance/LookCatalog.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/data/LookAssets.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/ShippedContent.h"

namespace {

namespace fs = std::filesystem;
using engine::Sprite;
using tessivane::appearance::LookCatalog;
using tessivane::appearance::LookCategory;
using namespace tessivane::core;

// The file-by-file sweep in the first test walks this list, so a category left out of it is not
// swept there. The other tests pick their categories themselves or get them from catalogue texts.
constexpr std::array<LookCategory, 7> kCategories = {LookCategory::VariantSprite, LookCategory::AnimatedA,
                                                     LookCategory::AnimatedB,     LookCategory::Figure,
                                                     LookCategory::Sprite1,       LookCategory::Sprite2,
                                                     LookCategory::Sprite3};

// Asks the engine about the object behind the reference instead of only testing that a pointer is
// held.
bool Drawn(const engine::Ref<Sprite>& sprite) { return engine::IsAlive(sprite.get()); }

// Parses with exceptions off. A file that is absent or malformed gives a discarded value, which is
// not an object, so the callers' is_object assertions stop the test with a clear failure instead
// of a throw.
nlohmann::json Fixture(const std::string& folder, const std::string& name) {
  std::ifstream in(sandbox::DefaultFixturesFolder() / folder / (name + ".json"));
  return nlohmann::json::parse(in, nullptr, false);
}

// The helpers keep no state. FileKeys says what is on disk and MissingParts judges one loaded
// asset, and the first test holds the two against each other through the catalogue.
class ShippedLooksTest : public testing_support::WithShippedContent<testing_support::PlayerTest> {
 protected:
  // The item keys of a category's folder, from its file names.
  static std::vector<std::string> FileKeys(LookCategory category) {
    // Directory order is unspecified, so callers may use these keys for lookups and counts but not
    // rely on their positions.
    std::vector<std::string> keys;
    const fs::path folder = fs::path(content::ResourcesFolder()) / LookCatalog::Info(category).folder;
    // Looks at the folder itself and not below it. stem() drops the last extension, so body_1.json
    // gives the key body_1.
    for (const auto& file : fs::directory_iterator(folder))
      if (file.path().extension() == ".json") keys.push_back(file.path().stem().string());
    return keys;
  }

  // What is missing from an asset that the displays and the rig draw, or empty.
  static std::vector<std::string> MissingParts(LookAsset& asset) {
    // Collects names instead of returning a bool, so that one failed comparison with an empty list
    // prints every gap of the asset at once.
    std::vector<std::string> missing;
    // The first argument is evaluated before the call, so any guard against a null pointer has to
    // stand inside that expression or in the loop around it, not in here.
    auto need = [&](bool present, const std::string& what) {
      if (!present) missing.push_back(what);
    };
    need(!asset.displayName.empty(), "displayName");
    need(!asset.description.empty(), "description");
    // Each cast is tried on its own, not as an else-if chain, so an asset that is several of these
    // types is checked as each of them.
    if (auto* item = dynamic_cast<SpriteItemAsset*>(&asset)) need(Drawn(item->sprite), "sprite");
    if (auto* costume = dynamic_cast<VariantSpriteAsset*>(&asset)) {
      need(Drawn(costume->spriteFirst) && Drawn(costume->spriteSecond), "variant sprites");
      need(!costume->nameFirst.empty() && !costume->nameSecond.empty(), "variant names");
      need(!costume->descriptionFirst.empty() && !costume->descriptionSecond.empty(), "variant descriptions");
      need(engine::IsAlive(costume->partSet.get()), "part set");
      // Pairs count from 1 and the limit is included. With no part set the loop runs zero times,
      // so that gap is reported once by the line above and nothing is dereferenced.
      for (int pair = 1; pair <= PartSetAsset::kPairs && costume->partSet; ++pair)
        for (bool first : {true, false})
          need(Drawn(costume->partSet->Part(pair, first)->sprite), "set part " + std::to_string(pair));
      // Both variants of a pair report the same text, so "flat part 3" listed twice means that
      // both of its sprites are missing.
      for (int pair = 1; pair <= VariantSpriteAsset::kFlatPairs; ++pair)
        for (bool first : {true, false})
          need(Drawn(costume->FlatPart(pair, first)->sprite), "flat part " + std::to_string(pair));
    }
    if (auto* figure = dynamic_cast<FigureAsset*>(&asset)) {
      // The order of the conditions matters: the root and its two parts are tested before their
      // sprites are read.
      need(engine::IsAlive(figure->root.get()) && figure->root->partFirst && figure->root->partSecond &&
               Drawn(figure->root->partFirst->sprite) && Drawn(figure->root->partSecond->sprite),
           "root");
      for (int pair = 1; pair <= FigureAsset::kPairs; ++pair)
        for (bool first : {true, false}) {
          const LookPart* part = figure->Part(pair, first);
          need(part != nullptr && Drawn(part->sprite), "figure pair " + std::to_string(pair));
        }
    }
    // One text covers both sprites, so "layer sprites" means that at least one of the sprite and
    // its mask is missing.
    if (auto* a = dynamic_cast<AnimatedItemAssetA*>(&asset))
      need(Drawn(a->sprite) && Drawn(a->maskSprite), "layer sprites");
    if (auto* b = dynamic_cast<AnimatedItemAssetB*>(&asset))
      need(Drawn(b->sprite) && Drawn(b->maskSprite), "layer sprites");
    return missing;
  }
};

TEST_F(ShippedLooksTest, EveryLookAssetLoadsUnderItsFileNameWithEverythingItDraws) {
  std::size_t largest = 0;
  for (LookCategory category : kCategories) {
    const std::string_view folder = LookCatalog::Info(category).folder;
    const std::vector<std::string> keys = FileKeys(category);
    // Without a minimum, an empty folder would pass, since the loop below would have nothing to
    // check.
    EXPECT_GE(keys.size(), 3u) << folder;
    largest = std::max(largest, keys.size());
    for (const std::string& key : keys) {
      // Looks up by file name, while the comparison below uses the key stored in the asset. Both
      // have to agree, so renaming a file means changing the key inside it too.
      LookAsset* asset = LookCatalog::Find(category, key);
      ASSERT_NE(asset, nullptr) << folder << "/" << key << " is not found by its file name";
      EXPECT_EQ(asset->key, key) << folder;
      EXPECT_EQ(MissingParts(*asset), std::vector<std::string>{}) << folder << "/" << key;
    }
    // One asset per file, of the category's own class.
    EXPECT_EQ(engine::Resources::LoadAll<LookAsset>(folder).size(), keys.size()) << folder;
  }
  EXPECT_GE(largest, 8u) << "one category fills more than one catalogue page";
  EXPECT_EQ(log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error), 0)
      << "a reference names a missing asset";
}

// One lambda applies the same rules to A and B items. The counter and the two flags are read after
// both loops, so content that has no such items fails instead of passing unchecked.
TEST_F(ShippedLooksTest, AnimatedItemsNameControllersThatHaveTheirState) {
  int controlled = 0;
  bool stillAnimatedItem = false;
  bool hiddenItem = false;
  // A fatal assertion in a lambda returns from the lambda only, which is why it returns void. The
  // loops below go on with the next asset after a failure.
  auto check = [&](const LookAsset& asset, bool animated, engine::RuntimeAnimatorController* controller,
                   const Sprite* sprite) {
    // Nothing is left to check without animation or a controller. An A item with animated set and
    // a null controller sets the flag on the way out; a B item in the same state does not.
    if (!animated || controller == nullptr) {
      stillAnimatedItem = stillAnimatedItem || (animated && dynamic_cast<const AnimatedItemAssetA*>(&asset));
      return;
    }
    ++controlled;
    // Assets refer to the general controller type, but states and layers can only be read from the
    // concrete one.
    auto* states = dynamic_cast<engine::AnimatorController*>(controller);
    ASSERT_NE(states, nullptr) << asset.key;
    // The state is found on layer 0 by the hash of the asset's key, so the state's name in the
    // controller must equal that key.
    const int state = states->FindState(0, engine::Animator::StringToHash(asset.key));
    // A negative index means not found. This has to stop here, because the cast to size_t below
    // would turn -1 into a huge index.
    ASSERT_GE(state, 0) << asset.key;
    // The clip sets the layer's sprite, which the rig leaves to it: the item's own sprite first.
    const engine::AnimationClip* clip = states->layers()[0].states[static_cast<std::size_t>(state)].motion.get();
    ASSERT_NE(clip, nullptr) << asset.key;
    ASSERT_TRUE(clip->hasSpriteTrack()) << asset.key;
    // Compares pointers: the frame at time 0 must be the very sprite object the item refers to,
    // not a lookalike.
    EXPECT_EQ(clip->SpriteKeyAt(0.0)->sprite.get(), sprite) << asset.key;
    for (const engine::SpriteKeyframe& key : clip->spriteKeyframes()) {
      EXPECT_TRUE(Drawn(key.sprite)) << asset.key;
      // The bound is strict. In a clip of length 0.5 a key at 0.4 passes and one at 0.5 fails.
      EXPECT_LT(key.time, clip->length) << asset.key;
    }
    // Loads the controller again by a path made from the key, such as
    // Looks/Controllers/aura_ember, and expects the same object that the asset refers to.
    EXPECT_EQ(engine::Resources::Load<engine::RuntimeAnimatorController>("Looks/Controllers/" + asset.key),
              controller)
        << asset.key << "'s controller is filed under its key";
  };
  // Takes all assets of the class in the folder, not a list of keys, so a new item is checked
  // without touching this test.
  for (auto* a : engine::Resources::LoadAll<AnimatedItemAssetA>(LookCatalog::Info(LookCategory::AnimatedA).folder))
    check(*a, a->animated, a->controller.get(), a->sprite.get());
  for (auto* b :
       engine::Resources::LoadAll<AnimatedItemAssetB>(LookCatalog::Info(LookCategory::AnimatedB).folder)) {
    check(*b, b->animated, b->controller.get(), b->sprite.get());
    hiddenItem = hiddenItem || b->hiddenOnRig;
  }
  EXPECT_GE(controlled, 3);
  EXPECT_TRUE(stillAnimatedItem) << "an animated A item without a controller";
  EXPECT_TRUE(hiddenItem) << "an animated B item hidden on the rig";
}

TEST_F(ShippedLooksTest, TheKeysOfThePlayersAndTheScreensResolve) {
  // The outfit of every fixture player, in the rig's slot categories.
  const nlohmann::json players = Fixture("core", "core_players");
  // An unread or unparsable fixture ends the test here; otherwise the loop below would run over
  // nothing and prove nothing.
  ASSERT_TRUE(players.is_object());
  // The member numbers do not follow the order of kCategories: outfit2 is the Figure, which stands
  // fourth there. The pairs have to be spelled out.
  const std::array<std::pair<const char*, LookCategory>, 4> slots = {{{"outfit1", LookCategory::VariantSprite},
                                                                      {"outfit2", LookCategory::Figure},
                                                                      {"outfit3", LookCategory::AnimatedA},
                                                                      {"outfit4", LookCategory::AnimatedB}}};
  for (const auto& [id, player] : players.items()) {
    // An absent member is looked up as an empty key instead of throwing, so the failure text can
    // still name the player and the member.
    for (const auto& [member, category] : slots)
      EXPECT_NE(LookCatalog::Find(category, player.value(member, std::string())), nullptr) << id << " " << member;
    // Every item a player owns, by its list's category.
    for (std::size_t i = 0; i < kCategoryTexts.size(); ++i)
      for (const nlohmann::json& owned :
           player.value("categoryList" + std::to_string(i + 1), nlohmann::json::array()))
        EXPECT_NE(LookCatalog::Find(*LookCatalog::FromCatalogueText(kCategoryTexts[i]),
                                    owned.value("key", std::string())),
                  nullptr)
            << id << " owns " << owned.dump();
  }
  const nlohmann::json& fixturePlayer = players["1001"];
  // Pins these four keys because the two outfit tests below use them literally; a changed fixture
  // should fail here first.
  EXPECT_EQ(std::make_tuple(fixturePlayer["outfit1"], fixturePlayer["outfit2"], fixturePlayer["outfit3"],
                            fixturePlayer["outfit4"]),
            std::make_tuple("costume_linen", "body_tall", "companion_fox", "aura_ember"));

  // The appearance selector's figures by path, and its fixed keys.
  for (int i = 1; i <= 5; ++i)
    EXPECT_NE(engine::Resources::Load<FigureAsset>("Looks/Body/body_" + std::to_string(i)), nullptr) << i;

  // Everything the sandbox's catalogue offers, with its icon.
  const nlohmann::json catalogue = Fixture("appearance", "looks_catalogue");
  ASSERT_TRUE(catalogue.is_object());
  // Counts the entries actually visited, so a catalogue whose lists are all empty cannot pass.
  std::size_t offers = 0;
  for (const auto& [text, entries] : catalogue.items()) {
    const std::optional<LookCategory> category = LookCatalog::FromCatalogueText(text);
    // Has to be fatal, as the optional is dereferenced for each entry below.
    ASSERT_TRUE(category) << text;
    for (const nlohmann::json& entry : entries) {
      ++offers;
      EXPECT_NE(LookCatalog::Find(*category, entry.value("key", std::string())), nullptr) << entry.dump();
      EXPECT_NE(LookCatalog::IconSprite(entry.value("iconKey", std::string())), nullptr) << entry.dump();
    }
  }
  EXPECT_GE(offers, 21u);

  // The plain items' icon assets carry a sprite and a colour that parses.
  for (const char* key : {"item_tonic", "item_bomb", "item_feather"}) {
    ItemIconAsset* item = LookCatalog::ItemIcon(key);
    ASSERT_NE(item, nullptr) << key;
    EXPECT_TRUE(Drawn(item->sprite)) << key;
    // Only receives the parsed value. The test asks whether the text parses, not which colour it
    // gives.
    engine::Color colour;
    EXPECT_TRUE(engine::ColorUtility::TryParseHtmlString(item->colourText, colour)) << key;
  }
  EXPECT_EQ(log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error), 0);
}

// A sprite's pixels, bottom row first.
std::vector<engine::Color> PixelsOf(const Sprite& sprite) {
  // The rect is the sprite's own area of its texture, so a sprite cut from a larger sheet is
  // judged without its neighbours' pixels.
  const engine::Rect rect = sprite.rect();
  return sprite.texture()->GetPixels(static_cast<int>(rect.x), static_cast<int>(rect.y),
                                     static_cast<int>(rect.width), static_cast<int>(rect.height));
}

// Works in two passes: flat parts must be one opaque colour each, all different, and the
// companion's main colour must then be missing from the colours gathered.
TEST_F(ShippedLooksTest, EveryPartOfTheOutfitIsItsOwnFlatColour) {
  // The sprites of the fixture outfit's four items, both variants; the companion is drawn, not flat.
  std::vector<std::pair<std::string, const Sprite*>> sprites;
  // Skips a sprite that is not there instead of failing. The size assertion after the loops
  // catches that: 4 flat, 9 set and 12 figure parts make 25 per variant, 50 for both, and the aura
  // makes 51.
  auto add = [&](const std::string& what, const engine::Ref<Sprite>& sprite) {
    if (Drawn(sprite)) sprites.emplace_back(what, sprite.get());
  };
  auto* costume = LookCatalog::FindAs<VariantSpriteAsset>(LookCategory::VariantSprite, "costume_linen");
  auto* figure = LookCatalog::FindAs<FigureAsset>(LookCategory::Figure, "body_tall");
  auto* companion = LookCatalog::FindAs<AnimatedItemAssetA>(LookCategory::AnimatedA, "companion_fox");
  auto* aura = LookCatalog::FindAs<AnimatedItemAssetB>(LookCategory::AnimatedB, "aura_ember");
  // One fatal check covers all four lookups, since each pointer is dereferenced without a further
  // test below.
  ASSERT_TRUE(costume && figure && companion && aura);
  for (bool first : {true, false}) {
    const std::string side = first ? " first" : " second";
    // Flat pairs repeat four shades per variant; pairs 1 to 4 hold each once.
    for (int pair = 1; pair <= 4; ++pair)
      add("flat " + std::to_string(pair) + side, costume->FlatPart(pair, first)->sprite);
    for (int pair = 1; pair <= PartSetAsset::kPairs; ++pair)
      add("set " + std::to_string(pair) + side, costume->partSet->Part(pair, first)->sprite);
    for (int pair = 1; pair <= FigureAsset::kPairs; ++pair)
      add("figure " + std::to_string(pair) + side, figure->Part(pair, first)->sprite);
  }
  add("aura", aura->sprite);
  // The figure's root is its shadow, translucent, not a part of the outfit.
  ASSERT_EQ(sprites.size(), 2u * (4 + 9 + 12) + 1);

  // Maps each colour to the first part that had it, so a clash can name both parts.
  std::map<std::tuple<float, float, float, float>, std::string> seen;
  for (const auto& [what, sprite] : sprites) {
    const std::vector<engine::Color> pixels = PixelsOf(*sprite);
    // Guards the front() calls that follow, which need at least one pixel.
    ASSERT_FALSE(pixels.empty()) << what;
    // Fatal, so a sprite that is not flat ends the test at its first stray pixel instead of
    // reporting pixel after pixel.
    for (const engine::Color& pixel : pixels) ASSERT_EQ(pixel, pixels.front()) << what << " is not one flat colour";
    EXPECT_EQ(pixels.front().a, 1.0f) << what;
    const auto colour = std::make_tuple(pixels.front().r, pixels.front().g, pixels.front().b, pixels.front().a);
    // emplace leaves an existing entry alone and returns an iterator to it. On a repeated colour,
    // fresh is false and at->second is the earlier part.
    const auto [at, fresh] = seen.emplace(colour, what);
    EXPECT_TRUE(fresh) << what << " has the colour of " << at->second;
  }

  // A creature with its outline cut out, shades of its own colour, and that colour no other part's.
  ASSERT_TRUE(Drawn(companion->sprite));
  // Counts pixels per colour, leaving alpha out of the key. Only alpha 0 counts as clear, so a
  // partly transparent pixel is counted by its colour as well.
  std::map<std::tuple<float, float, float>, int> opaque;
  int clear = 0;
  for (const engine::Color& pixel : PixelsOf(*companion->sprite)) {
    if (pixel.a == 0)
      ++clear;
    else
      ++opaque[std::make_tuple(pixel.r, pixel.g, pixel.b)];
  }
  EXPECT_GT(clear, 0);
  EXPECT_GE(opaque.size(), 3u);
  // The colour with the highest pixel count stands for the companion's body. With counts 40, 200
  // and 15 it is the second one.
  const auto body = std::max_element(opaque.begin(), opaque.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  // With no coloured pixel the map is empty and max_element returns end(), which must not be
  // dereferenced. The size check above does not stop the test.
  ASSERT_NE(body, opaque.end());
  // The keys in seen include alpha and this one does not, so the lookup adds 1.0, the alpha
  // expected of every flat part.
  const auto [r, g, b] = body->first;
  EXPECT_EQ(seen.count(std::make_tuple(r, g, b, 1.0f)), 0u) << "the companion has the colour of another part";
}

TEST_F(ShippedLooksTest, TheFixtureOutfitDressesTheCharacterInBothVariants) {
  // The prefab is instantiated by name, so the content has to be registered first.
  content::RegisterAll();
  auto* rig = engine::Instantiate(engine::Prefab(std::string(content::appearance::kCharacterRigPrefab)))
                  ->GetComponent<tessivane::appearance::CharacterRig>();
  ASSERT_NE(rig, nullptr);
  // An enabled renderer without a sprite draws nothing, so both conditions count.
  auto shown = [](const engine::Ref<engine::SpriteRenderer>& renderer) {
    return renderer->enabled() && renderer->sprite;
  };
  // One rig is dressed twice, so the north pass starts from a character already wearing the
  // classic outfit.
  for (const char* variant : {"classic", "north"}) {
    // ApplyOutfit takes only item keys. The variant has to be set before it, so that the outfit
    // goes on in that variant.
    rig->SetPartColour(variant, engine::Color::white());
    rig->ApplyOutfit("costume_linen", "body_tall", "companion_fox", "aura_ember");
    // Copies the three groups into vectors so that one loop serves them all. The index in the
    // failure text starts again at 0 for each group.
    for (const auto& renderers : {std::vector(rig->figureRenderers.begin(), rig->figureRenderers.end()),
                                  std::vector(rig->partSetRenderers.begin(), rig->partSetRenderers.end()),
                                  std::vector(rig->flatPartRenderers.begin(), rig->flatPartRenderers.end())})
      for (std::size_t i = 0; i < renderers.size(); ++i)
        EXPECT_TRUE(shown(renderers[i])) << variant << " part " << i;
    EXPECT_TRUE(shown(rig->layerARenderer));
    // Layer B leaves an animated item's sprite to its clip.
    EXPECT_TRUE(rig->layerBRenderer->enabled());
    // Each animated layer must be playing the state named after its item's key, the same naming
    // that the controller test checks in the assets.
    for (const auto& [layer, key] :
         {std::pair{rig->layerARenderer, "companion_fox"}, std::pair{rig->layerBRenderer, "aura_ember"}}) {
      auto* animator = layer->GetComponent<engine::Animator>();
      ASSERT_NE(animator, nullptr);
      EXPECT_TRUE(animator->enabled()) << key;
      EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, engine::Animator::StringToHash(key))
          << variant;
    }
  }
  // The other auras: one still, one never drawn on the character.
  rig->ApplyItem("aura_frost", "halo");
  // A still aura is the opposite case to aura_ember: its sprite is on the renderer and the
  // animator is off, so no clip drives the layer.
  EXPECT_TRUE(shown(rig->layerBRenderer));
  EXPECT_FALSE(rig->layerBRenderer->GetComponent<engine::Animator>()->enabled());
  rig->ApplyItem("aura_mist", "halo");
  // Passes when the renderer is off or when it has no sprite; either way nothing is drawn.
  EXPECT_FALSE(shown(rig->layerBRenderer));
  EXPECT_EQ(log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error), 0);
}

}  // namespace
