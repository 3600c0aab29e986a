#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/appearance/LayeredDisplayF.h"
#include "tessivane/appearance/LookCatalog.h"
#include "tessivane/core/LookAssets.h"
#include "tessivane/core/PlayerDataStore.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using tessivane::appearance::LayeredDisplayF;
using tessivane::appearance::LookCatalog;
using tessivane::appearance::LookCategory;
using tessivane::core::FigureAsset;
using tessivane::core::FigureRootAsset;
using tessivane::core::ListedPlayerRecord;
using tessivane::core::LookPart;
using tessivane::core::PlayerDataStore;

namespace {

constexpr int kParts = LayeredDisplayF::kFigureParts;
const Color kRed(1, 0, 0, 1);

// Look assets made in code, registered under the category folders as the shipped ones are.
class LookAssetTest : public testing_support::PlayerTest {
 protected:
  static Sprite* MakeSprite(const std::string& name) {
    auto* sprite = Sprite::Create(NewObject<Texture2D>(2, 2), Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f));
    sprite->name = name;
    return sprite;
  }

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
    if (withRoot) {
      auto root = std::make_unique<FigureRootAsset>();
      root->partFirst = LookPart{MakeSprite(key + ".0.first")};
      root->partSecond = LookPart{MakeSprite(key + ".0.second")};
      figure->root = Resources::Add("Looks/Roots/" + key, std::move(root));
    }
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
        part.position = Vector3(static_cast<float>(i), 0, 0);
        part.scale = Vector3(2, 2, 1);
        part.rotation = Vector3(0, 0, 30);
        *pairs[i - 1][v] = part;
      }
    }
    return figure;
  }

  PlayerDataStore* MakeStore() { return GameObject::Create("Store")->AddComponent<PlayerDataStore>(); }

  static std::string SpriteName(const SpriteRenderer* renderer) {
    return renderer->sprite ? renderer->sprite->name : std::string("(none)");
  }
};

// --- player card (display F) ------------------------------------------------------------------------

class PlayerCardTest : public LookAssetTest {
 protected:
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
    card->DrawFigure("body_tall", "classic", row.colourText);
    for (int i = 0; i < kParts; ++i) {
      const bool tinted = (i >= 1 && i <= 3) || (i >= 7 && i <= 9);
      EXPECT_EQ(part(i)->color, tinted ? row.tint : Color::white()) << row.colourText << " part " << i;
      EXPECT_TRUE(part(i)->enabled()) << i;
    }
  }
  EXPECT_EQ(part(4)->transform()->localPosition(), Vector3(4, 0, 0));
  EXPECT_EQ(part(4)->transform()->localScale(), Vector3(2, 2, 1));
  EXPECT_NEAR(part(4)->transform()->localEulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(PlayerCardTest, TheVariantTextChoosesTheVariantIgnoringCaseAndDefaultsToTheFirst) {
  struct Row {
    const char* variantText;
    const char* variant;
  };
  for (const Row& row : {Row{"classic", "first"}, Row{"CLASSIC", "first"}, Row{"", "first"}, Row{"north", "second"}}) {
    card->DrawFigure("body_tall", row.variantText, "");
    EXPECT_EQ(SpriteName(part(0)), std::string("body_tall.0.") + row.variant) << row.variantText;
    EXPECT_EQ(SpriteName(part(12)), std::string("body_tall.12.") + row.variant) << row.variantText;
  }
}

TEST_F(PlayerCardTest, AMissingFigureEmptiesAndDisablesEveryPart) {
  for (const char* key : {"", "body_unknown"}) {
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
  bare->pair5First.reset();
  card->DrawFigure("body_tall", "classic", "");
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

  Sprite* stageBadge = Resources::Add("Badges/rank_stage2_a", std::unique_ptr<Sprite>(
      Sprite::Make(NewObject<Texture2D>(2, 2), Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f))));
  PlayerDataStore* store = MakeStore();
  store->userId = 1001;
  store->displayName = "Ayla";
  store->level = 12;
  store->flagA = 1;
  store->statusA = 1;
  store->statusB = 1;  // rank_stage2_a
  store->outfit2 = "body_tall";
  store->variantText = "North";
  store->colourText = "#FF0000";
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
  std::sort(badges.begin(), badges.end());
  EXPECT_EQ(std::unique(badges.begin(), badges.end()), badges.end()) << "each status its own badge";
  EXPECT_EQ(LayeredDisplayF::BadgeForStatus("anything else"), tessivane::appearance::kBadgeDefault);
}

TEST_F(PlayerCardTest, AListedPlayersCardShowsTheRecordAndItsButtonCallsOnlyTheLatestAction) {
  Sprite* gold = Resources::Add("Badges/gold", std::unique_ptr<Sprite>(
      Sprite::Make(NewObject<Texture2D>(2, 2), Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f))));
  card->actionButton->gameObject()->SetActive(false);
  ListedPlayerRecord first = Record(5, "body_tall");
  first.badgeKey = "gold";
  first.colourKey = "NORTH";
  first.colourText = "#FF0000";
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
  card->actionButton->onClick.Invoke();
  EXPECT_EQ(calls, std::vector<int>{6});

  card->ShowRecordWithButton(&second, nullptr);  // no action: the button shows and does nothing
  card->actionButton->onClick.Invoke();
  EXPECT_EQ(calls, std::vector<int>{6});
  EXPECT_TRUE(card->actionButton->gameObject()->activeSelf());

  card->ShowRecordWithButton(nullptr, [&] { calls.push_back(0); });
  EXPECT_EQ(card->playerId, 6);
}

}  // namespace
