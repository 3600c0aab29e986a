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
#include "tests/support/TemporaryFolder.h"

namespace testing_support {

class ResourceFolderTest : public ::testing::Test {
 protected:
  void TearDown() override { player.reset(); }
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((folder / path).parent_path());
    std::ofstream(folder / path) << text;
  }
  void Start() {
    engine::PlayerOptions options;
    options.resourcesFolder = folder.string();
    player = std::make_unique<engine::Player>(options);
  }

  TemporaryFolder temporary;
  std::filesystem::path folder = temporary.path();
  engine::LogCapture log;
  std::unique_ptr<engine::Player> player;
};

}  // namespace testing_support
