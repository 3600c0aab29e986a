#pragma once
// The customisation screen against the loopback sandbox: the core services with the fixture player
// signed in and loaded (level 7, one costume_linen), a screen built in code with all nine tabs, the
// page buttons and label, a small pool of bare cards and a bare preview rig. List and trade replies
// are scripted per test, so the screen's handling of each reply is what is tested.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "sandbox/Sandbox.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/appearance/CustomizationScreen.h"
#include "tessivane/appearance/LayeredDisplayD.h"
#include "tessivane/appearance/Protocol.h"
#include "tessivane/appearance/TabButton.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/screens/shared/QuantityPickerPopup.h"
#include "tests/support/CoreServicesFixture.h"

namespace testing_support {

inline constexpr std::string_view kTestCardPrefab = "Test/CustomizationCard";
inline constexpr std::string_view kTestPreviewPrefab = "Test/CustomizationPreview";

// One catalogue entry as the server sends it.
inline nlohmann::json EntryJson(std::string key, std::string category, int requiredLevel = 1, int ownedCount = 0,
                                int purchasePrice = 100, int salePrice = 40) {
  return {{"key", key},
          {"category", category},
          {"iconKey", ""},
          {"requiredLevel", requiredLevel},
          {"ownedCount", ownedCount},
          {"currencyAEnabled", 1},
          {"currencyBEnabled", 1},
          {"purchasePrice", purchasePrice},
          {"salePrice", salePrice},
          {"locked", 0},
          {"extraValue", 0}};
}

inline nlohmann::json ListJson(std::vector<nlohmann::json> entries, int pageCount = 1) {
  return {{"success", true}, {"message", ""}, {"pageCount", pageCount}, {"entries", entries}};
}

class CustomizationTest : public CoreServicesTest {
 protected:
  using CustomizationScreen = tessivane::appearance::CustomizationScreen;
  using TabButton = tessivane::appearance::TabButton;

  void SetUp() override {
    CoreServicesTest::SetUp();
    engine::Prefab::Register(std::string(kTestCardPrefab), [](engine::Transform* parent) {
      engine::GameObject* card = engine::GameObject::Create("Card", parent);
      card->AddComponent<tessivane::appearance::LayeredDisplayD>();
      return card;
    });
    engine::Prefab::Register(std::string(kTestPreviewPrefab), [](engine::Transform* parent) {
      engine::GameObject* preview = engine::GameObject::Create("Preview", parent);
      preview->AddComponent<tessivane::appearance::CharacterRig>();
      return preview;
    });
    BuildServices();
    SignIn();
    tessivane::core::PlayerDataStore::Instance->Fetch();
    ASSERT_TRUE(RunUntil([] { return tessivane::core::PlayerDataStore::Instance->isLoaded; }));
    ASSERT_TRUE(Settle());
    server->ClearRequests();
  }

  // The page the screen's first load gets; each test scripts what it needs before BuildScreen.
  void ScriptList(std::string_view path, const nlohmann::json& reply, int times = 1) {
    server->Script("POST", std::string(path), sandbox::ScriptedReply::Respond(sandbox::Reply::Json(reply)), times);
  }
  void ScriptCatalogue(const nlohmann::json& reply, int times = 1) {
    ScriptList(tessivane::appearance::protocol::kCatalogueListPath, reply, times);
  }
  void ScriptOwned(const nlohmann::json& reply, int times = 1) {
    ScriptList(tessivane::appearance::protocol::kOwnedListPath, reply, times);
  }

  TabButton* MakeTab(const std::string& name, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* tab = object->AddComponent<TabButton>();
    tab->normalObject = engine::GameObject::Create("Normal", object->transform());
    tab->hoverObject = engine::GameObject::Create("Hover", object->transform());
    tab->selectedObject = engine::GameObject::Create("Selected", object->transform());
    return tab;
  }

  // Builds the screen inactive, sets its references, then activates it: set-up, then opening (which
  // loads page 1 of the catalogue). Settles the first load.
  void BuildScreen(int poolSize = 4, bool withPicker = false) {
    root = engine::GameObject::Create("CustomizationScreen");
    root->SetActive(false);
    engine::Transform* at = root->transform();
    screen = root->AddComponent<CustomizationScreen>();
    screen->variantSpriteTab = MakeTab("CostumeTab", at);
    screen->animatedATab = MakeTab("CompanionTab", at);
    screen->animatedBTab = MakeTab("AuraTab", at);
    screen->figureTab = MakeTab("BodyTab", at);
    screen->sprite3Tab = MakeTab("ItemTab", at);
    screen->sprite1Tab = MakeTab("EmblemTab", at);
    screen->sprite2Tab = MakeTab("BannerTab", at);
    screen->catalogueModeTab = MakeTab("CatalogueTab", at);
    screen->ownedModeTab = MakeTab("OwnedTab", at);
    screen->previousPageButton = engine::GameObject::Create("Previous", at)->AddComponent<engine::Button>();
    screen->nextPageButton = engine::GameObject::Create("Next", at)->AddComponent<engine::Button>();
    screen->pageLabel = engine::GameObject::Create("Page", at)->AddComponent<engine::CanvasRichText>();
    screen->entryParent = engine::GameObject::Create("Cards", at)->transform();
    screen->entryPrefab = engine::Prefab(std::string(kTestCardPrefab));
    screen->poolSize = poolSize;
    screen->previewPrefab = engine::Prefab(std::string(kTestPreviewPrefab));
    if (withPicker) {
      engine::GameObject* pickerObject = engine::GameObject::Create("Picker", at);
      picker = pickerObject->AddComponent<tessivane::lists::QuantityPickerPopup>();
      screen->quantityPicker = picker;
    }
    root->SetActive(true);
    ASSERT_TRUE(Settle());
  }

  // The cards that show an entry, in pool order.
  std::vector<tessivane::appearance::LayeredDisplayD*> ShownCards() const {
    std::vector<tessivane::appearance::LayeredDisplayD*> shown;
    for (const auto& card : screen->cards)
      if (card && card->gameObject()->activeSelf()) shown.push_back(card.get());
    return shown;
  }
  std::vector<std::string> RecordedKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : screen->entriesByKey) keys.push_back(key);
    return keys;
  }
  std::string PopupText() const {
    const tessivane::core::AppOverlay& overlay = *tessivane::core::AppOverlay::Instance;
    if (!overlay.messageInstance || !overlay.messageInstance->activeSelf()) return "<hidden>";
    return std::string(overlay.messageText->text());
  }
  void HidePopup() { tessivane::core::AppOverlay::Instance->HideMessage(); }
  // A form field of a recorded request; "<none>" when absent.
  static std::string FieldOf(const sandbox::Fields& form, std::string_view name) {
    for (const auto& [field, value] : form)
      if (field == name) return value;
    return "<none>";
  }
  // Points the client at a port nothing listens on.
  void KillServer() { tessivane::core::ApiConfig::Instance()->baseUrl = "http://127.0.0.1:1"; }

  engine::GameObject* root = nullptr;
  CustomizationScreen* screen = nullptr;
  tessivane::lists::QuantityPickerPopup* picker = nullptr;
};

}  // namespace testing_support
