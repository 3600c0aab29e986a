#pragma once
// A fresh player on the deterministic clock, with the log captured and the per-user folders
// (persistent data, cache, preferences) in a temporary folder of its own, for each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/support/TemporaryFolder.h"

namespace testing_support {

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetDataRoot(dataRoot);
    player = std::make_unique<engine::Player>(Options());
  }
  void TearDown() override {
    player.reset();
    engine::Application::SetDataRoot({});
  }
  virtual engine::PlayerOptions Options() { return {}; }

  engine::LogCapture log;
  TemporaryFolder dataFolder;
  std::filesystem::path dataRoot = dataFolder.path();
  std::unique_ptr<engine::Player> player;
};

}  // namespace testing_support
