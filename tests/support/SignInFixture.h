#pragma once
// The sign-in scene of the shipped content against a fresh sandbox, with helpers that drive its
// widgets through the input driver as a player would: click an object, type into a field, press a key.

#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "content/core/MenuScene.h"
#include "content/startup/SignInScene.h"
#include "engine/Engine.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichInputField.h"
#include "sandbox/account/AccountEndpoints.h"
#include "tessivane/core/Constants.h"
#include "tessivane/startup/AccountDetailsScreen.h"
#include "tessivane/startup/AccountFormScreen.h"
#include "tessivane/startup/HomeScreen.h"
#include "tests/support/CoreServicesFixture.h"
#include "tests/support/ShippedContent.h"

namespace testing_support {

class SignInSceneTest : public WithShippedContent<CoreServicesTest> {
 protected:
  void SetUp() override {
    WithShippedContent<CoreServicesTest>::SetUp();
    // The shipped configuration asset wins over the one the base fixture added.
    tessivane::core::ApiConfig::Instance()->baseUrl = server->BaseUrl();
    BuildServices();
    engine::SceneManager::LoadScene(std::string(tessivane::core::kHomeScene));
    ASSERT_TRUE(
        RunUntil([] { return engine::SceneManager::GetActiveScene().name == tessivane::core::kHomeScene; }));
    Frames(2);
    home = engine::FindObjectOfType<tessivane::startup::HomeScreen>();
    ASSERT_NE(home, nullptr);
    registration = engine::FindObjectOfType<tessivane::startup::AccountDetailsScreen>(/*includeInactive=*/true);
    passwordForm = engine::FindObjectOfType<tessivane::startup::AccountFormScreen>(/*includeInactive=*/true);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine::WebRequest::PollAll(2);
      player->Frame();
    }
  }
  // The centre of a canvas object: an overlay canvas's world space is screen pixels.
  static engine::Vector2 CentreOf(engine::GameObject* object) {
    auto* rect = dynamic_cast<engine::RectTransform*>(object->transform());
    std::array<engine::Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    return engine::Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
  }
  void Click(engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    engine::InputDriver::SetMousePosition(CentreOf(object));
    Frames(1);
    engine::InputDriver::Click();
    Frames(3);
  }
  template <class T>
  void Click(const engine::Ref<T>& component) {
    ASSERT_TRUE(component);
    Click(component->gameObject());
  }
  // Clicks the field (which focuses it) and types the text.
  void Type(const engine::Ref<engine::RichInputField>& field, std::string_view text) {
    Click(field);
    engine::InputDriver::TypeText(text);
    Frames(1);
  }
  void Press(engine::KeyCode key) {
    engine::InputDriver::TapKey(key);
    Frames(2);
  }
  bool OnScene(std::string_view name) {
    return RunUntil([name] { return engine::SceneManager::GetActiveScene().name == name; });
  }
  // The next request to the path is read and never answered (until the server stops).
  void Silence(const std::string& path) {
    server->Script("POST", path, sandbox::ScriptedReply::Stall(std::chrono::minutes(10)), 1);
  }
  // Runs `start` (from the player's real-time clock) until `seconds` later.
  void RunUntilAfter(double start, double seconds) {
    player->RunSeconds(start + seconds - engine::Time::realtimeAsDouble());
  }
  std::string LatestCode(const std::string& address, const char* purpose) const {
    return sandbox::LatestCode(*server, address, purpose);
  }

  tessivane::startup::HomeScreen* home = nullptr;
  tessivane::startup::AccountDetailsScreen* registration = nullptr;
  tessivane::startup::AccountFormScreen* passwordForm = nullptr;
};

}  // namespace testing_support
