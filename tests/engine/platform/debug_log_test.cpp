// The log's levels: what is echoed to standard error from the chosen level up, while captures see
// every entry; and how an entry names its context object.

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "tests/support/PlayerFixture.h"

namespace {

using namespace engine;

class DebugLogTest : public testing_support::PlayerTest {
 protected:
  void TearDown() override {
    // The echo level is static and outlives the fixture, so a test that raised it would silence
    // lower levels in later ones. It is put back before the base class tears down.
    Debug::SetEchoLevel(LogType::Log);
    PlayerTest::TearDown();
  }
};

TEST_F(DebugLogTest, EchoesFromTheChosenLevelUpAndCapturesEveryLevel) {
  struct Case {
    LogType least;
    const char* echoed;
  };
  const Case cases[] = {
      {LogType::Debug, "Debug: d|Info: i|Warning: w|Error: e|"},
      {LogType::Log, "Info: i|Warning: w|Error: e|"},
      {LogType::Warning, "Warning: w|Error: e|"},
      {LogType::Error, "Error: e|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Debug::LevelName(c.least));
    LogCapture seen;
    // Both captures echo, the fixture's and this one, yet the expected text holds each entry once.
    seen.echo = true;
    log.echo = true;
    Debug::SetEchoLevel(c.least);
    testing::internal::CaptureStderr();
    Debug::LogDebug("d");
    Debug::Log("i");
    Debug::LogWarning("w");
    Debug::LogError("e");
    const std::string err = testing::internal::GetCapturedStderr();
    log.echo = false;
    std::string echoed;
    // Rebuilds the echoed text without its line prefixes: everything up to the first "] " is cut
    // from each line and a bar added, so a line ending in "] Warning: w" adds "Warning: w|".
    for (std::size_t at = 0; at < err.size();) {
      const std::size_t end = err.find('\n', at);
      const std::string line = err.substr(at, end - at);
      echoed += line.substr(line.find("] ") + 2) + "|";
      at = end + 1;
    }
    EXPECT_EQ(echoed, c.echoed);
    // Four entries in every round, even when only the error was echoed: the level limits the echo,
    // not the capture.
    ASSERT_EQ(seen.Entries().size(), 4u);
    EXPECT_EQ(seen.Entries()[0].type, LogType::Debug);
  }
}

TEST_F(DebugLogTest, AContextWithoutANameAddsNothing) {
  GameObject* go = GameObject::Create("Updater");
  // The transform belongs to an object called Updater, but that name is not borrowed for it, so
  // its message stays bare.
  Transform* unnamed = go->transform();
  Debug::Log("named", go);
  Debug::Log("unnamed", unnamed);
  ASSERT_EQ(log.Entries().size(), 2u);
  EXPECT_EQ(log.Entries()[0].message, "named (Updater)");
  EXPECT_EQ(log.Entries()[1].message, "unnamed");
}

}  // namespace
