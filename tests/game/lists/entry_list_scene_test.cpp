// The entry list scene as shipped: its screen wired to the row and card prefabs and to the shipped
// stage definitions, from the campaign button to the battle scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/appearance/LookCardPrefabs.h"
#include "content/lists/EntryListScene.h"
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI.h"
#include "tessivane/battle/BattleApiProtocol.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/Protocol.h"
#include "tessivane/screens/lists/EntryListScreen.h"
#include "tests/support/CoreServicesFixture.h"
#include "tests/support/ShippedContent.h"

namespace {

using namespace testing_support;
using tessivane::lists::EntryListItem;
using tessivane::lists::EntryListScreen;

class EntryListSceneTest : public WithShippedContent<CoreServicesTest> {
 protected:
  void SetUp() override {
    WithShippedContent::SetUp();
    // The shipped configuration asset wins over the fixture's: point it at this test's server.
    tessivane::core::ApiConfig::Instance()->baseUrl = server->BaseUrl();
  }
  // Signed in with the player's data loaded, the scene open with its two cards: the player's own and
  // the fixture's linked player's. Null when it does not get there.
  EntryListScreen* OpenSignedIn() {
    BuildServices();
    SignIn();
    tessivane::core::PlayerDataStore::Instance->Fetch();
    if (!RunUntil([] { return tessivane::core::PlayerDataStore::Instance->isLoaded; })) return nullptr;
    engine::SceneManager::LoadScene(std::string(content::lists::kEntryListScene));
    if (!Settle()) return nullptr;
    auto* screen = engine::FindObjectOfType<EntryListScreen>();
    if (screen == nullptr || !RunUntil([screen] { return screen->cardParent->childCount() == 2; })) return nullptr;
    return Settle() ? screen : nullptr;
  }
};

engine::Button* ButtonAt(const std::string& canvas, const std::string& name) {
  engine::GameObject* object = engine::GameObject::Find(canvas);
  engine::Transform* found = object != nullptr ? object->transform()->Find(name) : nullptr;
  return found != nullptr ? found->GetComponent<engine::Button>() : nullptr;
}

TEST_F(EntryListSceneTest, TheCampaignButtonListsTheShippedStagesAndStartLeadsToTheBattle) {
  EntryListScreen* screen = OpenSignedIn();
  ASSERT_NE(screen, nullptr);

  const std::string canvas(content::lists::kEntryListCanvasName);
  engine::Button* campaign = ButtonAt(canvas, "CampaignButton");
  ASSERT_NE(campaign, nullptr);
  campaign->onClick.Invoke();
  ASSERT_TRUE(Settle());
  std::vector<std::string> names;
  for (int i = 0; i < screen->listParent->childCount(); ++i)
    names.emplace_back(screen->listParent->GetChild(i)->GetComponent<EntryListItem>()->nameLabel->text());
  EXPECT_EQ(names, (std::vector<std::string>{"Meadow", "Old Keep"}));
  EXPECT_EQ(screen->detailDescriptionLabel->text(), "A quiet field with one slime in it.");

  screen->listParent->GetChild(1)->GetComponent<EntryListItem>()->OnClick();
  engine::Button* start = ButtonAt(canvas, "StartButton");
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(start->gameObject()->activeSelf());
  start->onClick.Invoke();
  ASSERT_TRUE(
      RunUntil([] { return engine::SceneManager::GetActiveScene().name == tessivane::battle::kBattleScene; }));
  const auto forms = FormsTo(tessivane::battle::protocol::kBattleEndpointPath);
  ASSERT_FALSE(forms.empty());
  bool keep = false;
  for (const auto& [field, value] : forms.front())
    keep = keep || (field == tessivane::battle::protocol::kStageField && value == "keep");
  EXPECT_TRUE(keep);
}

// A dressed figure stands more than twice a card's height: each card's figure keeps on its card.
TEST_F(EntryListSceneTest, EachPlayerCardsFigureKeepsOnItsCard) {
  EntryListScreen* screen = OpenSignedIn();
  ASSERT_NE(screen, nullptr);
  int parts = 0;
  for (int i = 0; i < screen->cardParent->childCount(); ++i) {
    engine::Transform* card = screen->cardParent->GetChild(i);
    const engine::Vector3 at = card->position();
    const engine::Vector2 half = content::appearance::kPlayerCardSize * 0.5f;
    for (engine::SpriteRenderer* part : card->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
      if (!part->sprite) continue;
      ++parts;
      const engine::Bounds drawn = part->bounds();
      EXPECT_GE(drawn.min().x, at.x - half.x) << part->gameObject()->name;
      EXPECT_LE(drawn.max().x, at.x + half.x) << part->gameObject()->name;
      EXPECT_GE(drawn.min().y, at.y - half.y) << part->gameObject()->name;
      EXPECT_LE(drawn.max().y, at.y + half.y) << part->gameObject()->name;
    }
  }
  EXPECT_GT(parts, 0) << "the player's own card shows a dressed figure";
}

}  // namespace
