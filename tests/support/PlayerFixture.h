#pragma once
// A fresh player on the deterministic clock, with the log captured and the per-user folders
// (persistent data, cache, preferences) in a temporary folder of its own, for each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace testing_support {

// A temporary folder named after the running test and this process (builds may run side by side).
inline std::filesystem::path TestFolder(const std::string& purpose) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  return std::filesystem::temp_directory_path() /
         ("tessivane-" + purpose + "-" + std::to_string(::getpid()) + "-" + name);
}

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataRoot = TestFolder("data");
    std::filesystem::remove_all(dataRoot);
    engine::Application::SetDataRoot(dataRoot);
    player = std::make_unique<engine::Player>(Options());
  }
  void TearDown() override {
    player.reset();
    engine::Application::SetDataRoot({});
    std::error_code ignored;
    std::filesystem::remove_all(dataRoot, ignored);
  }
  virtual engine::PlayerOptions Options() { return {}; }

  engine::LogCapture log;
  std::filesystem::path dataRoot;
  std::unique_ptr<engine::Player> player;
};

}  // namespace testing_support
