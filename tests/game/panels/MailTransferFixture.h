#pragma once
// The client's services signed in as the fixture player against the sandbox, a popup host on a
// canvas, and the mail and transfer prefabs. An ended session leaves for a small scene of the tests.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/panels/MailTransferPrefabs.h"
#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/SessionManager.h"
#include "tests/support/CoreServicesFixture.h"
#include "tests/support/PopupScreen.h"

namespace testing_support {

inline constexpr const char* kMailExpiredScene = "MailTest.Expired";

class MailTransferTest : public CoreServicesTest {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    engine::SceneManager::RegisterScene(kMailExpiredScene, [] { engine::GameObject::Create("Expired"); });
    BuildServices();
    SignIn();
    tessivane::core::SessionManager::Instance->expiredScene = kMailExpiredScene;
    popups.Build(*player);
  }

  static std::string PopupMessage() {
    const auto& overlay = tessivane::core::AppOverlay::Instance;
    if (!overlay || !overlay->messageInstance || !overlay->messageInstance->activeSelf()) return {};
    return overlay->messageText ? overlay->messageText->text() : std::string();
  }
  static void ClearMessage() {
    if (tessivane::core::AppOverlay::Instance) tessivane::core::AppOverlay::Instance->HideMessage();
  }
  static bool Loading() {
    const auto& overlay = tessivane::core::AppOverlay::Instance;
    return overlay && overlay->loadingInstance && overlay->loadingInstance->activeSelf();
  }
  bool LeftForExpiry() {
    return RunUntil([] { return engine::SceneManager::GetActiveScene().name == kMailExpiredScene; }, 600);
  }
  // Answers every later call of `path` with this JSON text.
  void Answer(std::string_view path, const std::string& body) {
    server->Script("POST", std::string(path),
                   sandbox::ScriptedReply::Respond(sandbox::Reply::Text(body, "application/json")));
  }
  nlohmann::json ServerPlayer(int id = sandbox::kFixturePlayerId) const {
    return (*server->Document(sandbox::kCorePlayers))[std::to_string(id)];
  }
  static std::string Field(const sandbox::Fields& form, std::string_view name) {
    for (const auto& [key, value] : form)
      if (key == name) return value;
    return "<none>";
  }

  testing_support::PopupScreen popups;
};

}  // namespace testing_support
