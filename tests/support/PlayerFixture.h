#pragma once
// A fresh player on the deterministic clock, with the log captured, for each test.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"

namespace testing_support {

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { player = std::make_unique<engine::Player>(Options()); }
  void TearDown() override { player.reset(); }
  virtual engine::PlayerOptions Options() { return {}; }

  engine::LogCapture log;
  std::unique_ptr<engine::Player> player;
};

}  // namespace testing_support
