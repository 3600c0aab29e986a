/*
 * Loads data assets from JSON files written by each test and checks what the fields hold
 * afterwards. A file names its type and fields; a reference is written as a resource path and
 * resolved while its owner loads. Two rules run through the tests: a field left out keeps the
 * default of a new instance, and what cannot be resolved becomes empty or falls back instead of
 * failing the load. The last tests need no files and check colour parsing and the choice between
 * two look variants on objects made in code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/data/DataTexts.h"
#include "tessivane/core/data/GameDataAssets.h"
#include "tessivane/core/data/InfoAsset.h"
#include "tessivane/core/data/LookAssets.h"
#include "tessivane/core/data/LookVariant.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/system/AudioClipLibrary.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/TemporaryFolder.h"

using namespace engine;
using namespace tessivane::core;

namespace {

// A resources folder of the test's own, with files written by each test and one sprite from code.
class DataAssetsTest : public testing_support::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    texture = NewObject<Texture2D>(4, 4);
    // The sprite is registered under a path, so "Sprites/hat" in a JSON text resolves to this very
    // object and the tests can compare pointers.
    hat = Resources::Add("Sprites/hat", Sprite::Make(texture, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f)));
  }
  // The folder member is initialised when the fixture is constructed, before SetUp runs, so its
  // path is ready when the player is started with these options.
  PlayerOptions Options() override {
    PlayerOptions options;
    options.resourcesFolder = folder.string();
    return options;
  }
  // Takes the resource path without its extension, the same text that Load and references inside
  // other files use. A file must be written before something asks for it.
  void Write(const std::string& path, const std::string& text) {
    const auto file = folder / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // folder is indexed again.
    std::ofstream(file) << text;
    Resources::SetFolder(folder.string());  // the folder was indexed when the sprite was added
  }

  // Has to stay above folder: members are initialised in the order of their declaration, and
  // folder takes its path from this one.
  testing_support::TemporaryFolder temporary;
  std::filesystem::path folder = temporary.path();
  Texture2D* texture = nullptr;
  Sprite* hat = nullptr;
};

// After loading, every part of the item exists and has a usable scale, whatever the file says. An
// unknown member is skipped and does not spoil the rest.
TEST_F(DataAssetsTest, VariantSpriteItemReadsItsFieldsAndNormalisesItsParts) {
  Write("Looks/Sets/set_a", R"({"type": "PartSetAsset", "fields": {"part1First": {"sprite": "Sprites/hat"}}})");
  Write("Looks/Variant/coat_01", R"({"type": "VariantSpriteAsset", "fields": {
      "key": "coat_01", "nameFirst": "Coat", "nameSecond": "Jacket", "unknownMember": 3,
      "spriteFirst": "Sprites/hat", "scaleSecond": {"x": 2, "y": 3, "z": 4}, "partSet": "Looks/Sets/set_a",
      "flat1First": {"sprite": "Sprites/hat", "position": {"x": 1, "y": 2}, "scale": {"x": 0, "y": 0}},
      "flat2First": {"scale": {"x": 0.5, "y": 0}},
      "flat3First": {"scale": {"x": 0.000001, "y": 0}},
      "flat17Second": {"sprite": "Sprites/hat", "flag": true, "scale": {"x": 3, "y": 3}},
      "flat18First": null}})");

  const auto* coat = Resources::Load<VariantSpriteAsset>("Looks/Variant/coat_01");
  ASSERT_NE(coat, nullptr);
  EXPECT_EQ(coat->key, "coat_01");
  EXPECT_EQ(coat->spriteFirst.get(), hat);
  EXPECT_FALSE(coat->spriteSecond);
  EXPECT_EQ(coat->scaleFirst, Vector3::one());  // missing: the new instance's default
  EXPECT_EQ(coat->scaleSecond, Vector3(2, 3, 4));
  ASSERT_TRUE(coat->partSet);
  // A pair number and a side stand for one field: 1 and true read part1First of the set, and
  // FlatPart works the same way on the flat fields.
  ASSERT_NE(coat->partSet->Part(1, true), nullptr);
  EXPECT_EQ(coat->partSet->Part(1, true)->sprite.get(), hat);
  EXPECT_EQ(coat->partSet->text, kPartSetDefaultText);

  struct PartRow {
    int pair;
    bool first;
    Vector2 scale;
    bool hasSprite;
  };
  // A scale becomes one only if the whole vector counts as zero. {0, 0} and {0.000001, 0} do,
  // while {0.5, 0} has one real component and stays as it is, including its 0.
  const PartRow rows[] = {
      {1, true, {1, 1}, true},      // zero scale becomes one
      {2, true, {0.5f, 0}, false},  // not zero: kept
      {3, true, {1, 1}, false},     // within the engine's vector equality of zero
      {1, false, {1, 1}, false},    // missing: a new empty part
      {17, false, {3, 3}, true},    // a rig part
      {18, true, {1, 1}, false},    // null: a new empty part
      {20, false, {1, 1}, false},
  };
  for (const PartRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "pair " << row.pair << (row.first ? " first" : " second"));
    const SpritePart* part = coat->FlatPart(row.pair, row.first);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->scale, row.scale);
    EXPECT_EQ(static_cast<bool>(part->sprite), row.hasSprite);
  }
  // Replacing the zero scale leaves the other values of the part alone.
  EXPECT_EQ(coat->FlatPart(1, true)->position, Vector2(1, 2));
  // Pairs count from 1 to 20; outside that range the result is null, so a caller that computes the
  // number has to check it.
  EXPECT_EQ(coat->FlatPart(0, true), nullptr);
  EXPECT_EQ(coat->FlatPart(21, true), nullptr);
  // Every part of the set is there after its own check, too.
  for (int pair = 1; pair <= PartSetAsset::kPairs; ++pair) EXPECT_NE(coat->partSet->Part(pair, false), nullptr);
}

// These values reach loaded assets too, since a field missing from a file keeps them. Changing a
// default thus changes the content of files that never mention the field, which is why literal
// numbers are compared here.
TEST_F(DataAssetsTest, NewInstancesHoldTheirDefaults) {
  auto* variant = ScriptableObject::CreateInstance<VariantSpriteAsset>();
  for (int pair = 1; pair <= VariantSpriteAsset::kFlatPairs; ++pair)
    for (bool first : {true, false}) {
      ASSERT_NE(variant->FlatPart(pair, first), nullptr);
      EXPECT_EQ(variant->FlatPart(pair, first)->scale, Vector2::one());
    }
  auto* animated = ScriptableObject::CreateInstance<AnimatedItemAssetA>();
  EXPECT_EQ(animated->rigScale, Vector3::one());
  EXPECT_EQ(animated->maskScale, Vector3::one());
  // Kind 4 is the plain attack of a battle unit, without a variant state.
  EXPECT_EQ(animated->attackKind, 4);
  EXPECT_EQ(ScriptableObject::CreateInstance<InfoAsset>()->numberA, 1);
  EXPECT_EQ(ScriptableObject::CreateInstance<KeyedDataAsset>()->sceneName, kKeyedDataDefaultScene);
  EXPECT_EQ(ScriptableObject::CreateInstance<NumberTableAsset>()->number4, 5);
}

TEST_F(DataAssetsTest, ReferencesResolveByPathAndAMissingOneIsNoneWithAWarning) {
  Write("Clips/slash", R"({"type": "AnimationClip", "fields": {"length": 0.5}})");
  Write("Skills/step_1", R"({"type": "ClipEntry", "fields": {"clip": "Clips/slash", "target": 1,
      "relative": true, "position2": {"x": 4, "y": 5}}})");
  Write("Skills/fireball", R"({"type": "InfoAsset", "fields": {"key": "fireball", "displayName": "Fireball",
      "icon": "Sprites/hat", "extra": ["Skills/step_1", "Skills/missing_step"]}})");

  // One load follows the whole chain: the skill, its step and the clip of the step.
  const auto* skill = Resources::Load<InfoAsset>("Skills/fireball");
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->icon.get(), hat);
  EXPECT_EQ(skill->numberA, 1);
  // The unresolved step keeps its place as an empty reference and is not dropped, so later steps
  // would not move up. Code that walks the list must expect empty entries.
  ASSERT_EQ(skill->extra.size(), 2u);
  ASSERT_TRUE(skill->extra[0]);
  EXPECT_EQ(skill->extra[0]->target, 1);
  EXPECT_TRUE(skill->extra[0]->relative);
  EXPECT_EQ(skill->extra[0]->position2, Vector2(4, 5));
  ASSERT_TRUE(skill->extra[0]->clip);
  EXPECT_FLOAT_EQ(skill->extra[0]->clip->length, 0.5f);
  EXPECT_FALSE(skill->extra[1]);
  EXPECT_TRUE(log.Contains(LogType::Warning, "Skills/missing_step"));
}

TEST_F(DataAssetsTest, ClipLibraryFindsTheFirstEntryOfAName) {
  Write("Audio/title", R"({"type": "AudioClip", "fields": {"length": 2}})");
  Write("Audio/battle", R"({"type": "AudioClip", "fields": {"length": 3}})");
  // Title stands here twice with different clips, so the lookup has to stop at the first match:
  // the 2 s clip, not the 3 s one.
  Write("Audio/Library", R"({"type": "AudioClipLibrary", "fields": {"entries": [
      {"name": "Title", "clip": "Audio/title"}, {"name": "Title", "clip": "Audio/battle"},
      {"name": "Battle", "clip": "Audio/battle"}]}})");
  const auto* library = Resources::Load<AudioClipLibrary>("Audio/Library");
  ASSERT_NE(library, nullptr);
  // Comparing pointers works because loading the same path again returns the same object.
  EXPECT_EQ(library->FindClip("Title"), Resources::Load<AudioClip>("Audio/title"));
  EXPECT_EQ(library->FindClip("Battle"), Resources::Load<AudioClip>("Audio/battle"));
  EXPECT_EQ(library->FindClip("title"), nullptr);  // exact names only
  EXPECT_EQ(library->FindClip("Home"), nullptr);
  EXPECT_TRUE(ScriptableObject::CreateInstance<AudioClipLibrary>()->entries.empty());
}

// Absent and default are different states here: a slot without a placement in the file has no
// value, while one that is written in part exists and fills its gaps with defaults. Slot 1 gives
// no scale and gets one.
TEST_F(DataAssetsTest, BattleAssetPlacementsAreAbsentUntilAuthored) {
  Write("Battle/Enemies/slime", R"({"type": "BattleAsset", "fields": {"prefab": "SlimeUnit",
      "placementSlot1": {"position": {"x": 1, "y": 2, "z": 0}}, "strikePoint2": {"x": 7, "y": 0, "z": 0}}})");
  const auto* slime = Resources::Load<BattleAsset>("Battle/Enemies/slime");
  ASSERT_NE(slime, nullptr);
  // Only the name of the prefab is compared; nothing is instantiated.
  EXPECT_EQ(slime->prefab.name(), "SlimeUnit");
  EXPECT_FALSE(slime->placementSlot0.has_value());
  ASSERT_TRUE(slime->placementSlot1.has_value());
  EXPECT_EQ(slime->placementSlot1->position, Vector3(1, 2, 0));
  EXPECT_EQ(slime->placementSlot1->scale, Vector3::one());
  EXPECT_EQ(slime->strikePoint2, Vector3(7, 0, 0));
}

TEST(ItemIconColourTest, ReadsHtmlColoursAndFallsBackToWhite) {
  // These tests use no fixture, so the player is created first and stays alive while the assets
  // are in use.
  Player player;
  struct Row {
    std::string text;
    Color colour;
  };
  // Eight digits carry the alpha last: 80 is 128 of 255, about 0.502. Six digits leave the colour
  // opaque, and colour names are accepted. Text that cannot be read, such as digits beyond F,
  // gives white.
  const Row rows[] = {
      {std::string(kItemIconDefaultColour), Color::white()},
      {"#FF000080", Color(1, 0, 0, 128.0f / 255.0f)},
      {"#00FF00", Color(0, 1, 0, 1)},
      {"red", Color(1, 0, 0, 1)},
      {"", Color::white()},
      {"#GG0000", Color::white()},
      {"not a colour", Color::white()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    auto* icon = ScriptableObject::CreateInstance<ItemIconAsset>();
    icon->colourText = row.text;
    const Color c = icon->GetColour();
    // Channels are compared one by one with a tolerance, as 128 / 255 has no exact float value.
    EXPECT_NEAR(c.r, row.colour.r, 1e-6f);
    EXPECT_NEAR(c.g, row.colour.g, 1e-6f);
    EXPECT_NEAR(c.b, row.colour.b, 1e-6f);
    EXPECT_NEAR(c.a, row.colour.a, 1e-6f);
  }
}

// The whole text is compared without regard to case, but nothing is trimmed: a leading space or an
// extra letter selects the second variant, as does unknown text.
TEST(LookVariantTest, TheFixedTextInAnyCaseSelectsTheFirstVariant) {
  Player player;
  auto* coat = ScriptableObject::CreateInstance<VariantSpriteAsset>();
  coat->nameFirst = "Coat";
  coat->nameSecond = "Jacket";
  coat->descriptionFirst = "Warm";
  coat->descriptionSecond = "Light";
  const std::string fixed(kLookVariantFirst);
  std::string upper = fixed;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char may hold.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  struct Row {
    std::string variant;
    bool first;
  };
  const Row rows[] = {{fixed, true},     {upper, true},        {"", false},
                      {"modern", false}, {" " + fixed, false}, {fixed + "s", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.variant);
    EXPECT_EQ(LookVariant::IsFirst(row.variant), row.first);
    EXPECT_EQ(coat->GetName(row.variant), row.first ? "Coat" : "Jacket");
    EXPECT_EQ(coat->GetDescription(row.variant), row.first ? "Warm" : "Light");
  }
  // These calls take the decision as a bool and skip the text comparison.
  EXPECT_EQ(coat->GetNameForVariant(true), "Coat");
  EXPECT_EQ(coat->GetNameForVariant(false), "Jacket");
}

TEST(LookVariantTest, CallersPassTheStoresTextLowerCasedOrTheFixedText) {
  Player player;
  // Must run before the store is created below, since it checks the fallback without one.
  EXPECT_EQ(LookVariant::Current(), kLookVariantFirst);  // no store: the first variant
  auto* store = GameObject::Create("Store")->AddComponent<PlayerDataStore>();
  struct Row {
    std::string variant, current;
    bool first;
  };
  const std::string fixed(kLookVariantFirst);
  std::string upper = fixed;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The first row expects the fixed text back from its upper-case form, which works only while
  // that constant is itself lower case. "Modern" comes back as "modern" and selects the second
  // variant.
  for (const Row& row : {Row{upper, fixed, true}, Row{"", "", false}, Row{"Modern", "modern", false}}) {
    SCOPED_TRACE(row.variant);
    // The text is changed on the same store, so Current must read it anew on each call and not
    // keep an earlier answer.
    store->variantText = row.variant;
    EXPECT_EQ(LookVariant::Current(), row.current);
    EXPECT_EQ(LookVariant::IsFirst(LookVariant::Current()), row.first);
  }
}

}  // namespace
