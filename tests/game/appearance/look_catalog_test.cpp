/*
 * Checks the look catalogue against its two inputs: look assets registered in Resources, and the
 * player data held by a store component in the scene. The fixture files an asset under its
 * category's folder, and the tests look it up again by category and key, so the path settles the
 * order while the key settles the match. Other tests cover the category texts, the two colour
 * tables, icon lookup, and the player's colour and variant, which have defaults until a store
 * exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/appearance/LookCatalog.h"
#include "tessivane/core/data/LookVariant.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using tessivane::appearance::LookCatalog;
using tessivane::appearance::LookCategory;
using tessivane::core::PlayerDataStore;

namespace {

class LookCatalogTest : public testing_support::PlayerTest {
 protected:
  // The path ends in the display name, not the key, so a test can give two assets the same key and
  // still choose which comes first in path order. Resources takes over the asset; the returned
  // pointer only serves to compare with lookup results.
  template <class T>
  T* AddLook(LookCategory category, const std::string& key, const std::string& name) {
    auto asset = std::make_unique<T>();
    asset->key = key;
    asset->displayName = name;
    const std::string path = std::string(LookCatalog::Info(category).folder) + "/" + name;
    return Resources::Add(path, std::move(asset));
  }
};

TEST_F(LookCatalogTest, CategoryTextsMatchExactlyAndTheTwoSecondTextsBelongToTheRig) {
  using tessivane::appearance::kCategoryAnimatedB;
  using tessivane::appearance::kCategoryAnimatedBSecond;
  using tessivane::appearance::kCategoryFigure;
  using tessivane::appearance::kCategoryFigureSecond;
  // The two parsers split the Figure texts between them: each accepts one and returns nullopt for
  // the other, so a caller must pick the parser that fits the origin of its text.
  EXPECT_EQ(LookCatalog::FromCatalogueText(kCategoryFigure), LookCategory::Figure);
  EXPECT_EQ(LookCatalog::FromCatalogueText(kCategoryFigureSecond), std::nullopt);
  EXPECT_EQ(LookCatalog::FromText(kCategoryFigureSecond), LookCategory::Figure);
  EXPECT_EQ(LookCatalog::FromText(kCategoryFigure), std::nullopt);
  EXPECT_EQ(LookCatalog::FromText(kCategoryAnimatedBSecond), LookCategory::AnimatedB);
  EXPECT_EQ(LookCatalog::FromAnyText(kCategoryAnimatedB), LookCategory::AnimatedB);
  const std::string upper = "COSTUME";
  EXPECT_EQ(LookCatalog::FromAnyText(upper), std::nullopt);  // ordinal, case-sensitive
  EXPECT_TRUE(LookCatalog::IsWearable(LookCategory::AnimatedA));
  EXPECT_FALSE(LookCatalog::IsWearable(LookCategory::Sprite2));
}

TEST_F(LookCatalogTest, AKeyIsFoundOnlyAmongItsCategorysOwnAssets) {
  // Both assets carry the key "shared", so only the category can tell them apart.
  auto* coat = AddLook<tessivane::core::VariantSpriteAsset>(LookCategory::VariantSprite, "shared", "a");
  auto* flag = AddLook<tessivane::core::SpriteItemAsset2>(LookCategory::Sprite2, "shared", "b");
  // An asset of another class in the folder is not one of the category's.
  AddLook<tessivane::core::SpriteItemAsset1>(LookCategory::Sprite2, "odd", "c");
  EXPECT_EQ(LookCatalog::Find(LookCategory::VariantSprite, "shared"), coat);
  EXPECT_EQ(LookCatalog::Find(LookCategory::Sprite2, "shared"), flag);
  EXPECT_EQ(LookCatalog::Find(LookCategory::Sprite2, "odd"), nullptr);
  // Keys are compared with their case: "SHARED" does not match the asset keyed "shared".
  EXPECT_EQ(LookCatalog::Find(LookCategory::Sprite2, "SHARED"), nullptr);
  EXPECT_EQ(LookCatalog::FindAs<tessivane::core::SpriteItemAsset2>(LookCategory::Sprite2, "shared"), flag);
}

// Lookups go through an index, but assets registered after a lookup still count, and the first in
// path order keeps winning.
TEST_F(LookCatalogTest, AssetsAddedAfterALookupShowAndTheFirstOfAKeyWins) {
  using tessivane::core::FigureAsset;
  // This asset sits at "m" and the next one at "b", which sorts first and so takes over the key
  // "tall". The key "short" is asked for while absent, to show that a miss is not remembered once
  // the asset at "z" supplies it.
  auto* later = AddLook<FigureAsset>(LookCategory::Figure, "tall", "m");
  EXPECT_EQ(LookCatalog::Find(LookCategory::Figure, "tall"), later);
  EXPECT_EQ(LookCatalog::Find(LookCategory::Figure, "short"), nullptr);
  auto* earlier = AddLook<FigureAsset>(LookCategory::Figure, "tall", "b");
  auto* fresh = AddLook<FigureAsset>(LookCategory::Figure, "short", "z");
  EXPECT_EQ(LookCatalog::Find(LookCategory::Figure, "tall"), earlier);
  EXPECT_EQ(LookCatalog::Find(LookCategory::Figure, "short"), fresh);
}

TEST_F(LookCatalogTest, PlayerColourAndVariantFollowTheStore) {
  // With no store in the scene the defaults apply: the first variant and white.
  EXPECT_TRUE(LookCatalog::FamilyVariantIsFirst());
  EXPECT_EQ(LookCatalog::PlayerColour(), Color::white());
  auto* store = GameObject::Create("Store")->AddComponent<PlayerDataStore>();
  struct Row {
    const char* variant;
    bool first;
  };
  // An empty variant counts as the first, and so does "CLASSIC"; "north" selects the second.
  for (const Row& row : {Row{"", true}, Row{"CLASSIC", true}, Row{"north", false}}) {
    store->variantText = row.variant;
    EXPECT_EQ(LookCatalog::FamilyVariantIsFirst(), row.first) << row.variant;
    // The names handed to the assets follow the variant drawn.
    EXPECT_EQ(tessivane::core::LookVariant::IsFirst(LookCatalog::FamilyVariantText()), row.first) << row.variant;
  }
  store->colourText = "FF0000";  // the prefix is put in front
  EXPECT_EQ(LookCatalog::PlayerColour(), Color(1, 0, 0, 1));
  store->colourText = "#00FF00";
  EXPECT_EQ(LookCatalog::PlayerColour(), Color(0, 1, 0, 1));
  store->colourText = "not a colour";  // the parser's output stands: transparent black
  EXPECT_EQ(LookCatalog::PlayerColour(), Color(0, 0, 0, 0));
}

TEST_F(LookCatalogTest, TheTwoColourTablesShareNamesButOnlyTheFirstColour) {
  for (const char* name : {"white", "red", "blue", "green", "gold"}) {
    // ASSERT is needed here because the optionals are dereferenced below.
    ASSERT_TRUE(LookCatalog::TableColour(0, name)) << name;
    ASSERT_TRUE(LookCatalog::TableColour(1, name)) << name;
    // The tables must agree on "white" and differ on the other four names, so the expected outcome
    // of the comparison is whether the name is "white".
    EXPECT_EQ(*LookCatalog::TableColour(0, name) == *LookCatalog::TableColour(1, name),
              std::string(name) == "white")
        << name;
  }
  EXPECT_TRUE(LookCatalog::TableColour(0, "purple"));
  EXPECT_FALSE(LookCatalog::TableColour(1, "purple"));
  EXPECT_FALSE(LookCatalog::TableColour(0, "Red"));  // callers lower-case
  // A figure takes its tint from table 0; a sprite category that is not worn, or no category,
  // falls to table 1.
  EXPECT_EQ(LookCatalog::TableFor(LookCategory::Figure), 0);
  EXPECT_EQ(LookCatalog::TableFor(LookCategory::Sprite1), 1);
  EXPECT_EQ(LookCatalog::TableFor(std::nullopt), 1);
  EXPECT_EQ(LookCatalog::HtmlText(Color(1, 0, 0, 1)), "#FF0000");
}

TEST_F(LookCatalogTest, IconKeysAreLowerCasedAndCannotLeaveTheIconFolder) {
  auto* texture = NewObject<Texture2D>(2, 2);
  Sprite* icon = Resources::Add("Icons/red_gem", Sprite::Make(texture, Rect(0, 0, 2, 2), {0.5f, 0.5f}, 100));
  // The sprite is registered as "red_gem", so "Red_GEM" can only find it after lower-casing.
  EXPECT_EQ(LookCatalog::IconSprite("Red_GEM"), icon);
  EXPECT_EQ(LookCatalog::IconSprite("../Config/ApiConfig"), nullptr);
  EXPECT_EQ(LookCatalog::ItemIcon("a/b"), nullptr);
}

}  // namespace
