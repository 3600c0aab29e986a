#pragma once
// The client's services against the sandbox, with what the tests of popup panels read: whether an
// object shows, the overlay's loading and message state, and the fixture player as the server keeps it.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tests/support/CoreServicesFixture.h"
#include "tests/support/FixturePlayer.h"

namespace testing_support {

class PanelTest : public CoreServicesTest {
 protected:
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
  template <class C>
  static bool Shown(const engine::Ref<C>& component) {
    return component && component->gameObject()->activeSelf();
  }
  static bool Loading() {
    const auto& overlay = tessivane::core::AppOverlay::Instance;
    return overlay && overlay->loadingInstance && overlay->loadingInstance->activeSelf();
  }
  static std::string PopupMessage() {
    const auto& overlay = tessivane::core::AppOverlay::Instance;
    if (!overlay || !overlay->messageInstance || !overlay->messageInstance->activeSelf()) return {};
    return overlay->messageText ? overlay->messageText->text() : std::string();
  }
  nlohmann::json ServerPlayer() const { return FixturePlayer(*server); }
};

}  // namespace testing_support
