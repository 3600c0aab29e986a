#pragma once
// The client's services signed in as the fixture player against the sandbox, and a popup host on a
// canvas. Player fields are set on the server's document and fetched, as the client would see them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tests/support/PanelFixture.h"
#include "tests/support/PopupScreen.h"

namespace testing_support {

class MenuWidgetsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    BuildServices();
    SignIn();
    popups.Build(*player);
  }

  static void HideMessage() {
    if (tessivane::core::AppOverlay::Instance) tessivane::core::AppOverlay::Instance->HideMessage();
  }

  testing_support::PopupScreen popups;
};

}  // namespace testing_support
