/*
 * Sets up entry list tests in two stages and gives them shorthand for replies, actions and
 * results. SetUp registers the scene and the definitions, builds the services, signs in and waits
 * until the player's data is loaded. BuildScreen then adds the screen and lets its first requests
 * end. In between or later a test queues page replies with ScriptPage, opens a category and reads
 * the rows, the start button or the popup.
 */
#pragma once
// The entry list screen against the loopback sandbox: the core services and the list service with the
// fixture player (Orla, level 7, linked to 1002) signed in and loaded, the battle loader with the
// battle's web client, two entry definitions of a test folder (meadow and keep; keep names a test
// scene), and a screen built in code with the content's row and player card prefabs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/appearance/LookCardPrefabs.h"
#include "content/core/SocialServices.h"
#include "content/lists/EntryListScene.h"
#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "sandbox/Sandbox.h"
#include "tessivane/battle/BattleApiClient.h"
#include "tessivane/battle/BattleDataLoader.h"
#include "tessivane/core/data/GameDataAssets.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/screens/lists/EntryListProtocol.h"
#include "tessivane/screens/lists/EntryListScreen.h"
#include "tests/support/CoreServicesFixture.h"

namespace testing_support {

// AddDefinition, the battle loader and the screen's catalog all use this folder; if one of them
// differed, the definitions would not be found there.
inline constexpr const char* kEntryTestFolder = "EntryTest/Stages";
inline constexpr const char* kEntryTestScene = "EntryTest.Field";

// One entry record as the server sends it, in the reply's own member names.
inline nlohmann::json EntryJson(std::string key, bool available = true, int remaining = -1, int primary = 0,
                                int secondary = 0, int secondValue = 50, int amount = 1200) {
  // The parameters do not follow the order of the members: remaining, primary and secondary come
  // before secondValue. EntryJson("keep", true, 2, 1) therefore means 2 remaining and a primary
  // count of 1, with 50 and 1200 left as defaults.
  return {{"key", key},
          {"firstValue", 3},
          {"available", available},
          {"secondValue", secondValue},
          {"primaryCount", primary},
          {"secondaryCount", secondary},
          {"extraA", 0},
          {"extraB", 0},
          {"remaining", remaining},
          {"amount", amount}};
}

// The total is the number of entries passed in, not the sum over all pages: two entries with a
// page count of 3 give a total of 2 and a page count of 3. The page size stays 4 however many
// entries there are.
inline nlohmann::json PageJson(std::vector<nlohmann::json> entries, int pageCount = 1) {
  return {{"success", true}, {"message", ""},          {"stamp", 0},        {"totalCount", entries.size()},
          {"pageSize", 4},   {"pageCount", pageCount}, {"entries", entries}};
}

// The loader is ready after SetUp, while root and screen stay null until BuildScreen is called.
class EntryListTest : public CoreServicesTest {
 protected:
  using EntryListScreen = tessivane::lists::EntryListScreen;
  using EntryListItem = tessivane::lists::EntryListItem;

  void SetUp() override {
    CoreServicesTest::SetUp();
    // The scene's builder makes one object, "Field", by which a test can tell that the scene was
    // loaded.
    engine::SceneManager::RegisterScene(kEntryTestScene, [] { engine::GameObject::Create("Field"); });
    AddDefinition("meadow", "Meadow", "A quiet field.", "");
    AddDefinition("keep", "Old Keep", "Three guards hold the keep.", kEntryTestScene);
    BuildServices();
    content::core::BuildListDataService();
    loader = engine::GameObject::Create("BattleDataLoader")->AddComponent<tessivane::battle::BattleDataLoader>();
    loader->resourceFolder = kEntryTestFolder;
    SignIn();
    // The fetch runs over the coming frames, so the test waits for the loaded flag and then for
    // any remaining requests to end.
    tessivane::core::PlayerDataStore::Instance->Fetch();
    ASSERT_TRUE(RunUntil([] { return tessivane::core::PlayerDataStore::Instance->isLoaded; }));
    ASSERT_TRUE(Settle());
    // Forgets the sign-in and loading traffic, so that tests see only the requests they cause.
    server->ClearRequests();
  }

  static void AddDefinition(const std::string& key, const std::string& name, const std::string& description,
                            const std::string& scene) {
    auto asset = std::make_unique<tessivane::core::KeyedDataAsset>();
    asset->key = key;
    asset->displayName = name;
    asset->description = description;
    // An empty scene argument leaves sceneName untouched, which gives "meadow" a definition
    // without a scene.
    if (!scene.empty()) asset->sceneName = scene;
    // Ownership passes to the resources, so the asset must be filled in before this; it is found
    // again under the folder and its key.
    engine::Resources::Add(std::string(kEntryTestFolder) + "/" + key, std::move(asset));
  }

  // Answers the given number of page requests with the same reply. To give successive pages
  // different content, call it once for each.
  void ScriptPage(const nlohmann::json& reply, int times = 1) {
    server->Script("POST", std::string(tessivane::lists::protocol::kEntryPagePath),
                   sandbox::ScriptedReply::Respond(sandbox::Reply::Json(reply)), times);
  }

  static engine::Button* MakeButton(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::Create(name, parent)->AddComponent<engine::Button>();
  }
  // Makes the canvas version of the text but returns the base type.
  static engine::RichText* MakeLabel(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::Create(name, parent)->AddComponent<engine::CanvasRichText>();
  }

  // The screen with every reference, started (cards under way), with the battle's web client.
  void BuildScreen() {
    // Created before the screen, so that the client is in place when the screen starts.
    engine::GameObject::Create("BattleApiClient")->AddComponent<tessivane::battle::BattleApiClient>();
    root = engine::GameObject::Create("EntryListScreen");
    engine::Transform* at = root->transform();
    screen = root->AddComponent<EntryListScreen>();
    screen->catalog = root->AddComponent<tessivane::lists::EntryCatalog>();
    // The catalog must have its folder before the frame below, in which the screen starts.
    screen->catalog->folderPath = kEntryTestFolder;
    screen->cardParent = engine::GameObject::Create("Cards", at)->transform();
    screen->cardPrefab = engine::Prefab(std::string(content::appearance::kPlayerCardPrefab));
    screen->firstCategoryButton = MakeButton("First", at);
    screen->secondCategoryButton = MakeButton("Second", at);
    screen->thirdCategoryButton = MakeButton("Third", at);
    screen->fourthCategoryButton = MakeButton("Fourth", at);
    screen->listPanel = engine::GameObject::Create("ListPanel", at);
    screen->categoryLabel = MakeLabel("Category", at);
    screen->listParent = engine::GameObject::Create("Rows", at)->transform();
    screen->itemPrefab = engine::Prefab(std::string(content::lists::kEntryRowPrefab));
    screen->pageLabel = MakeLabel("Page", at);
    screen->previousPageButton = MakeButton("Previous", at);
    screen->nextPageButton = MakeButton("Next", at);
    screen->detailNameLabel = MakeLabel("DetailName", at);
    screen->detailDescriptionLabel = MakeLabel("DetailDescription", at);
    screen->detailValueLabel = MakeLabel("DetailValue", at);
    screen->detailAmountLabel = MakeLabel("DetailAmount", at);
    screen->primaryBadgeMarker = engine::GameObject::Create("PrimaryBadge", at);
    screen->secondaryBadgeMarker = engine::GameObject::Create("SecondaryBadge", at);
    screen->detailBadgeLabel = MakeLabel("DetailBadge", at);
    screen->startButton = MakeButton("Start", at);
    // Runs the starts with every reference set; a reference assigned after this point would come
    // too late for them.
    player->Frame();
    // Waits for the requests that the start set off. The assertion can stand here only because the
    // function returns void, as in the other helpers that use one.
    ASSERT_TRUE(Settle());
  }

  // Opens a category by its button and lets the page request end.
  void OpenFirst() {
    // Queue the reply with ScriptPage before calling this, since the click sends the page request.
    screen->firstCategoryButton->onClick.Invoke();
    ASSERT_TRUE(Settle());
  }

  std::vector<EntryListItem*> Rows() const {
    std::vector<EntryListItem*> rows;
    for (int i = 0; i < screen->listParent->childCount(); ++i) {
      engine::GameObject* row = screen->listParent->GetChild(i)->gameObject();
      // Destroyed rows stay among the children until the destruction is carried out. Without this
      // check, a list read just after a refill could hold the old rows beside the new ones.
      if (!row->IsDestroyPending()) rows.push_back(row->GetComponent<EntryListItem>());
    }
    return rows;
  }
  // The names come in child order, which is the order shown, so a test can compare the whole page
  // in one step.
  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    for (EntryListItem* row : Rows()) names.emplace_back(row->nameLabel->text());
    return names;
  }
  bool StartShown() const { return screen->startButton->gameObject()->activeSelf(); }
  std::string PopupText() const {
    const tessivane::core::AppOverlay& overlay = *tessivane::core::AppOverlay::Instance;
    // An overlay without a message object counts as hidden, just like one whose object is
    // inactive.
    if (!overlay.messageInstance || !overlay.messageInstance->activeSelf()) return "<hidden>";
    return std::string(overlay.messageText->text());
  }
  // The server itself keeps running; only the base address changes, to a local port where no
  // connection is expected to succeed. Requests that read the address afterwards fail, and
  // restoring it needs the server's own base URL.
  void KillServer() { tessivane::core::ApiConfig::Instance()->baseUrl = "http://127.0.0.1:1"; }

  tessivane::battle::BattleDataLoader* loader = nullptr;
  engine::GameObject* root = nullptr;
  EntryListScreen* screen = nullptr;
};

}  // namespace testing_support
