// The level-info popup: the level and its three derived values, read from the store when it starts,
// and the close button that ends it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/panels/ProfilePrefabs.h"
#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/screens/panels/LevelInfoPopup.h"
#include "tessivane/screens/panels/LevelInfoTexts.h"
#include "tests/game/panels/ProfileFixture.h"
#include "tests/support/PlayerFixture.h"

namespace {

using engine::LogType;
using tessivane::panels::LevelInfoPopup;

// Builds the level-info popup from its prefab on a fresh canvas, runs one frame so that it starts,
// and reads its four labels back as text. The first fixture brings the player store, so Start
// fills the labels from it, and Show then replaces them for a chosen level. The last test uses a
// fixture of its own, where no store is present and Start can only warn.
class LevelInfoPopupTest : public profile_testing::ProfileServicesTest {
 protected:
  LevelInfoPopup* Make() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* object = content::panels::BuildLevelInfoPopup(canvas->transform());
    player->Frame();  // Start
    return object->GetComponent<LevelInfoPopup>();
  }
  static std::vector<std::string> Values(const LevelInfoPopup& popup) {
    return {Text(popup.levelLabel), Text(popup.valueLabelA), Text(popup.valueLabelB), Text(popup.valueLabelC)};
  }
};

TEST_F(LevelInfoPopupTest, ShowsTheStoresLevelAndClosesOnItsButton) {
  LevelInfoPopup* popup = Make();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Values(*popup), (std::vector<std::string>{"7", "340", "340", "16"}));

  // Both are held as Ref because the click destroys the popup. After the frame the root Ref tests
  // false, while the raw popup pointer must no longer be used.
  engine::Ref<engine::GameObject> root = popup->gameObject();
  engine::Ref<engine::Button> close = popup->closeButton;
  close->onClick.Invoke();
  player->Frame();
  EXPECT_FALSE(root);
}

// The expected texts follow 60 + 40 * level, shown twice, and level + 9. Level 50 gives 2060 and
// 59. For INT32_MAX the product wraps to -40, so the sum is 20.
TEST_F(LevelInfoPopupTest, ValuesOfALevel) {
  struct Case {
    int32_t level;
    std::vector<std::string> values;
  };
  const std::vector<Case> cases = {
      {1, {"1", "100", "100", "10"}},
      {0, {"0", "60", "60", "9"}},
      {50, {"50", "2060", "2060", "59"}},
      // 32-bit arithmetic wraps as the server's does.
      {INT32_MAX, {"2147483647", "20", "20", "-2147483640"}},
  };
  LevelInfoPopup* popup = Make();
  ASSERT_NE(popup, nullptr);
  for (const Case& c : cases) {
    popup->Show(c.level);
    EXPECT_EQ(Values(*popup), c.values) << c.level;
  }
}

class LevelInfoPopupWithoutStoreTest : public testing_support::PlayerTest {};

TEST_F(LevelInfoPopupWithoutStoreTest, KeepsItsTextsAndWarns) {
  // This fixture does not set up the profile services, so the test registers the prefabs itself
  // before building one.
  content::panels::RegisterProfilePrefabs();
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  auto* popup = content::panels::BuildLevelInfoPopup(canvas->transform())->GetComponent<LevelInfoPopup>();
  player->Frame();
  EXPECT_EQ(std::string(popup->levelLabel->text()), "");
  EXPECT_TRUE(log.Contains(LogType::Warning, tessivane::panels::kLevelInfoNoStoreWarning));
}

}  // namespace
