/*
 * Loads the customisation scene against a sandbox server and checks both what it does and how it
 * is drawn. The set-up points the client at the server, signs in, loads the player's data and
 * waits until the screen holds catalogue entries, so the tests start from a filled page. One test
 * buys an item with pointer clicks and follows the purchase through the request, the player's
 * balance and the card's count. The other two switch pages by invoking the tabs directly, then
 * check the drawn pixels for screen findings or compare figure bounds with card bounds.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/appearance/CustomizationScene.h"
#include "engine/Engine.h"
#include "engine/check/ScreenAllowList.h"
#include "engine/check/ScreenCheck.h"
#include "engine/input/InputDriver.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/render/Screen.h"
#include "tessivane/appearance/CharacterRigTexts.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/appearance/CustomizationScreen.h"
#include "tessivane/appearance/LayeredDisplayD.h"
#include "tessivane/appearance/Protocol.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/screens/shared/QuantityPickerPopup.h"
#include "tests/support/CoreServicesFixture.h"
#include "tests/support/ShippedContent.h"

using namespace engine;
namespace appearance = tessivane::appearance;
namespace core = tessivane::core;

namespace {

// The shipped customisation scene against the sandbox's catalogue, driven by pointer clicks through
// the camera: a card click tries the item on, a card's price button opens the picker, and its
// confirmation buys the item and refreshes the page.
class CustomizationSceneTest : public testing_support::WithShippedContent<testing_support::CoreServicesTest> {
 protected:
  // The order matters: the server's address is set before the services are built and the sign-in
  // runs, and the player data is fetched with that session. A failed ASSERT here keeps the test
  // body from running.
  void SetUp() override {
    CoreServicesTest::SetUp();
    core::ApiConfig::Instance()->baseUrl = server->BaseUrl();
    BuildServices();
    SignIn();
    core::PlayerDataStore::Instance->Fetch();
    ASSERT_TRUE(RunUntil([] { return core::PlayerDataStore::Instance->isLoaded; }));
    SceneManager::LoadScene(std::string(content::appearance::kCustomizationScene));
    // The predicate also assigns `screen`. Finding the object is not enough: it exists before its
    // catalogue has arrived, so the wait goes on until there are entries.
    ASSERT_TRUE(RunUntil([this] {
      screen = FindObjectOfType<appearance::CustomizationScreen>();
      return screen != nullptr && !screen->entriesByKey.empty();
    }));
    ASSERT_TRUE(Settle());
  }
  // Projects the world point through the main camera, since the input driver takes screen
  // positions. The frame before the click lets the pointer arrive first; the three after it give
  // the screen time to react.
  void ClickWorld(Vector3 point) {
    const Vector3 screenPoint = Camera::main()->WorldToScreenPoint(point);
    InputDriver::SetMousePosition(Vector2(screenPoint.x, screenPoint.y));
    player->Frame();
    InputDriver::Click();
    for (int frame = 0; frame < 3; ++frame) player->Frame();
  }
  // Finds the active card that shows the given key, or null when the current page has none.
  // Inactive cards are skipped because they may still hold an entry.
  appearance::LayeredDisplayD* CardOf(const std::string& key) const {
    for (const auto& card : screen->cards)
      if (card && card->gameObject()->activeSelf() && card->entry && card->entry->key == key) return card.get();
    return nullptr;
  }

  // Runs a frame and forces the canvases to update before drawing, so that the pixels show the
  // current layout and not one still waiting to be rebuilt.
  std::vector<ScreenFinding> Findings() {
    player->Frame();
    Canvas::ForceUpdateCanvases();
    int width = 0, height = 0;
    const std::vector<Color32> pixels = detail::DrawScreen(width, height);
    // The tour's own list: the prices' shadow and outline lie under the price on purpose.
    std::ifstream in(std::string(TESSIVANE_SCENARIOS_DIR) + "/screen-allow.txt");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ScreenAllowList allowed;
    std::string error;
    EXPECT_TRUE(allowed.Parse(text, error)) << error;
    std::vector<ScreenFinding> findings;
    for (ScreenFinding& finding : CheckScreen({pixels.data(), width, height}))
      if (!allowed.Allows(finding)) findings.push_back(std::move(finding));
    return findings;
  }

  appearance::CustomizationScreen* screen = nullptr;
};

// Joins the findings into one text, so that a comparison with an empty string prints each of them
// when it fails.
std::string Lines(const std::vector<ScreenFinding>& findings) {
  std::string lines;
  for (const ScreenFinding& finding : findings) lines += finding.ToString() + "\n";
  return lines;
}

TEST_F(CustomizationSceneTest, ACardClickTriesTheItemOnAndItsPriceButtonBuysThroughThePicker) {
  EXPECT_EQ(screen->pageLabel->text(), "1 / 2");
  EXPECT_EQ(screen->cards.size(), 15u);
  ASSERT_TRUE(screen->previewRig);

  appearance::LayeredDisplayD* wool = CardOf("costume_wool");
  ASSERT_NE(wool, nullptr);
  // Emptied so that the text found below can only come from this click.
  log.Clear();
  ClickWorld(wool->transform()->position());
  EXPECT_TRUE(log.Contains(std::string(appearance::kRigApplyItemText) + "costume_wool (costume)"));

  ASSERT_TRUE(wool->buttonA);
  ClickWorld(wool->buttonA->transform()->position());
  auto* picker = screen->quantityPicker.get();
  ASSERT_NE(picker, nullptr);
  // The picker may show and hide a separate root object; without one, its own object tells whether
  // it is open.
  EXPECT_TRUE(picker->root ? picker->root->activeSelf() : picker->gameObject()->activeSelf());
  EXPECT_EQ(picker->itemKey, "costume_wool");
  EXPECT_EQ(picker->kind, std::string(appearance::kCurrencyCodeA));
  EXPECT_EQ(picker->unitAmount, 150);

  // Read before the confirmation, as the expected balance is relative: two pieces at 150 each take
  // 300 from it.
  const int coinsBefore = core::PlayerDataStore::Instance->statA;
  picker->SetValue(2);
  picker->Confirm(std::string(appearance::kCurrencyCodeA));
  ASSERT_TRUE(Settle());
  // Buying two pieces must send a single request, not one for each piece.
  ASSERT_EQ(FormsTo(appearance::protocol::kPurchasePath).size(), 1u);
  EXPECT_EQ(core::PlayerDataStore::Instance->statA, coinsBefore - 300);
  EXPECT_EQ(core::PlayerDataStore::Instance->GetCategoryValue("costume", "costume_wool"), 2);
  ASSERT_TRUE(Settle());
  // The reloaded page shows the new count on the card.
  ASSERT_NE(CardOf("costume_wool"), nullptr);
  // The card is looked up anew, because `wool` was taken before the page was refreshed.
  EXPECT_EQ(CardOf("costume_wool")->entry->ownedCount, 2);
  EXPECT_EQ(log.Count(LogType::Exception), 0);
}

// What a player sees of each page kind: captions inside their boxes, apart, readable on their faces
// (the gold tab and the price buttons among them), every control taking its own click.
TEST_F(CustomizationSceneTest, TheShopTheCompanionsAndTheOwnedPagesShowNoScreenFinding) {
  // Findings depend on the layout, so another screen width stops the test here instead of giving
  // misleading results.
  ASSERT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Lines(Findings()), "") << "the first shop page";
  for (appearance::TabButton* tab : {screen->animatedATab.get(), screen->ownedModeTab.get()}) {
    tab->Clicked.Invoke();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Lines(Findings()), "") << tab->gameObject()->name;
  }
  // The loop ends on the owned tab, so this is the mode that tab selects.
  EXPECT_EQ(screen->mode, 1);
  EXPECT_EQ(log.Count(LogType::Exception), 0);
}

// A figure stands taller than its card; on the bodies page each must keep inside its card and above
// the card's price buttons.
TEST_F(CustomizationSceneTest, FiguresOnTheBodiesPageKeepBetweenTheirCardsTopAndItsPrices) {
  screen->figureTab->Clicked.Invoke();
  ASSERT_TRUE(Settle());
  int checked = 0;
  for (const auto& card : screen->cards) {
    if (!card || !card->gameObject()->activeSelf() || !card->entry) continue;
    const Bounds box = card->GetComponent<BoxCollider2D>()->bounds();
    // Corner 1 is an upper corner of the button, so its y is the lowest height a figure may reach
    // down to.
    std::array<Vector3, 4> corners;
    card->buttonA->GetComponent<RectTransform>()->GetWorldCorners(corners);
    const float pricesTop = corners[1].y;
    for (const auto& part : card->figureRenderers) {
      // Parts without a sprite or under an inactive parent draw nothing, and their bounds would
      // say nothing about the figure.
      if (!part || !part->sprite || !part->gameObject()->activeInHierarchy()) continue;
      const Bounds drawn = part->bounds();
      EXPECT_LE(drawn.max().y, box.max().y) << card->entry->key << " " << part->gameObject()->name;
      EXPECT_GE(drawn.min().y, pricesTop) << card->entry->key << " " << part->gameObject()->name;
      EXPECT_GE(drawn.min().x, box.min().x) << card->entry->key;
      EXPECT_LE(drawn.max().x, box.max().x) << card->entry->key;
      // Counts drawn parts, not cards; a figure made of several renderers adds several.
      ++checked;
    }
  }
  // Without this check a page with no figures would pass, since the loops would compare nothing.
  // At least 13 parts must have been measured.
  EXPECT_GT(checked, 12) << "no figure was drawn";
}

}  // namespace
