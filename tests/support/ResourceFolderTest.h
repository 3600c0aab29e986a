#pragma once
// A resources folder of the test's own: write asset files into it, then Start() a player that reads
// them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "tests/support/PlayerFixture.h"

namespace testing_support {

class ResourceFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = TestFolder("resources");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    player.reset();
    std::filesystem::remove_all(folder);
  }
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((folder / path).parent_path());
    std::ofstream(folder / path) << text;
  }
  void Start() {
    engine::PlayerOptions options;
    options.resourcesFolder = folder.string();
    player = std::make_unique<engine::Player>(options);
  }

  std::filesystem::path folder;
  engine::LogCapture log;
  std::unique_ptr<engine::Player> player;
};

}  // namespace testing_support
