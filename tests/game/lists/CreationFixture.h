/*
 * Gives creation tests a wired panel and short helpers to act on it and read the result. SetUp
 * directs the configuration to the test's server before the services are built; a test then calls
 * BuildPanel, which connects every part while the object is inactive. The input helpers fire the
 * same events as the widgets, and the output helpers read the shared AppOverlay. Scripted replies
 * must be queued before the action that sends the request.
 */
#pragma once
// The character creation panel against the loopback sandbox: the core services with the shipped
// resources, a panel built in code with its name field, selector, kind picker (the five kinds),
// swatch picker (red, blue) and the shipped character prefab. Tests sign in or not themselves.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/appearance/CharacterRigPrefab.h"
#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "sandbox/Sandbox.h"
#include "tessivane/appearance/AppearanceSelector.h"
#include "tessivane/appearance/PairPicker.h"
#include "tessivane/appearance/TintSwatchPicker.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/screens/lists/NameInput.h"
#include "tessivane/screens/lists/SelectionPanel.h"
#include "tessivane/screens/lists/SkillShopProtocol.h"
#include "tests/support/CoreServicesFixture.h"
#include "tests/support/ShippedContent.h"

namespace testing_support {

// The pointers below stay null until BuildPanel has run, so helpers such as PickKind and Type need
// it first.
class CreationTest : public WithShippedContent<CoreServicesTest> {
 protected:
  using SelectionPanel = tessivane::lists::SelectionPanel;
  using NameInput = tessivane::lists::NameInput;

  void SetUp() override {
    WithShippedContent<CoreServicesTest>::SetUp();
    // The shipped configuration file wins over the one the base adds: point it at this server.
    ASSERT_NE(tessivane::core::ApiConfig::Instance(), nullptr);
    // Must come before BuildServices, so that the services start with this server's address.
    tessivane::core::ApiConfig::Instance()->baseUrl = server->BaseUrl();
    BuildServices();
  }

  static engine::Button* MakeButton(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::Create(name, parent)->AddComponent<engine::Button>();
  }

  // Builds the panel inactive, sets its references, then activates it; one frame runs the starts.
  void BuildPanel(bool withPrefab = true) {
    root = engine::GameObject::Create("Creation");
    // Inactive while it is assembled, so that no component wakes up with references still missing.
    root->SetActive(false);
    engine::Transform* at = root->transform();
    panel = root->AddComponent<SelectionPanel>();

    engine::GameObject* field = engine::GameObject::Create("NameField", at);
    field->AddComponent<engine::RectTransform>();
    input = field->AddComponent<engine::RichInputField>();
    nameInput = field->AddComponent<NameInput>();
    nameInput->inputField = input;
    // The link goes both ways: the name field knows its owner and the panel, in the next step, its
    // name field.
    nameInput->owner = panel;
    panel->nameInput = nameInput;

    engine::GameObject* selectorObject = engine::GameObject::Create("Selector", at);
    selector = selectorObject->AddComponent<tessivane::appearance::AppearanceSelector>();
    selector->prevNameButton = MakeButton("PrevName", selectorObject->transform());
    selector->nextNameButton = MakeButton("NextName", selectorObject->transform());
    selector->prevLevelButton = MakeButton("PrevLevel", selectorObject->transform());
    selector->nextLevelButton = MakeButton("NextLevel", selectorObject->transform());
    panel->appearanceSelector = selector;

    engine::GameObject* kindsObject = engine::GameObject::Create("Kinds", at);
    kinds = kindsObject->AddComponent<tessivane::appearance::PairPicker>();
    // The order of the texts becomes the order of the entries, so PickKind(0) presses the button
    // of the first text and 4 is the highest valid index.
    for (std::size_t i = 0; i < 5; ++i) {
      const std::string kind(tessivane::core::protocol::kSkillCategoryTexts[i]);
      engine::Button* button = MakeButton("Kind_" + kind, kindsObject->transform());
      // Each marker is a child of its own button, and the entry ties button, marker and kind text
      // together.
      engine::Transform* marker = engine::GameObject::Create("Marker", button->transform())->transform();
      kinds->entries.push_back({button, marker, kind});
    }
    panel->kindPicker = kinds;

    engine::GameObject* swatchesObject = engine::GameObject::Create("Swatches", at);
    swatches = swatchesObject->AddComponent<tessivane::appearance::TintSwatchPicker>();
    // Red gets index 0 and blue index 1 in the swatch list.
    for (engine::Color colour : {engine::Color::red(), engine::Color::blue()}) {
      engine::Button* swatch = MakeButton("Swatch", swatchesObject->transform());
      // The colour is carried by the image on the button's object, since the list itself holds
      // only buttons.
      swatch->gameObject()->AddComponent<engine::Image>()->SetColor(colour);
      swatches->swatches.emplace_back(swatch);
    }
    panel->colourPicker = swatches;

    // Passing false leaves the prefab reference at its default, for tests of a panel without a
    // character.
    if (withPrefab) panel->characterPrefab = engine::Prefab(std::string(content::appearance::kCharacterRigPrefab));
    root->SetActive(true);
    player->Frame();
  }

  // The index is not checked against the list, so keep it from 0 to 4.
  void PickKind(std::size_t index) { kinds->entries[index].button->onClick.Invoke(); }
  // Types the whole text into the field, as one change.
  void Type(std::string_view text) { input->SetText(text); }
  // Only fires the event: the field's own text stays as it was, so call Type first when both
  // should agree.
  void EndEdit(std::string_view text) { input->onEndEdit.Invoke(std::string(text)); }

  // The marker text separates a popup that is not shown from one shown with an empty message. The
  // overlay must exist, because its instance is dereferenced unchecked.
  std::string PopupText() const {
    const tessivane::core::AppOverlay& overlay = *tessivane::core::AppOverlay::Instance;
    if (!overlay.messageInstance || !overlay.messageInstance->activeSelf()) return "<hidden>";
    return std::string(overlay.messageText->text());
  }
  // A loading object not created yet counts as not shown.
  bool LoadingShown() const {
    const tessivane::core::AppOverlay& overlay = *tessivane::core::AppOverlay::Instance;
    return overlay.loadingInstance && overlay.loadingInstance->activeSelf();
  }
  // Queues the text as the body of a single POST reply to this path. It is sent as given, so a
  // test can also answer with something that is not valid JSON.
  void ScriptText(std::string_view path, std::string text) {
    server->Script("POST", std::string(path),
                   sandbox::ScriptedReply::Respond(sandbox::Reply::Text(std::move(text))), 1);
  }

  // Plain pointers for access only; the objects belong to the engine's scene.
  engine::GameObject* root = nullptr;
  SelectionPanel* panel = nullptr;
  NameInput* nameInput = nullptr;
  engine::RichInputField* input = nullptr;
  tessivane::appearance::AppearanceSelector* selector = nullptr;
  tessivane::appearance::PairPicker* kinds = nullptr;
  tessivane::appearance::TintSwatchPicker* swatches = nullptr;
};

}  // namespace testing_support
