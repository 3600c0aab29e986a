// Preferences saved while a player runs: no frame writes the file itself, saves of one frame make
// one write, and what was saved lands at quit, at the player's end and before a reload.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefsFile.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using testing_support::PlayerTest;
using testing_support::ReadText;
using testing_support::WriteText;

namespace {

// What opening the settings panel does: three sliders, each storing and saving its volume.
struct Sliders : MonoBehaviour {
  // The step of 0.125 is exact in binary, so eight frames add up to exactly 1.0 and the test can
  // compare floats for equality.
  float value = 0;
  void Update() override {
    value += 0.125f;
    for (const char* name : {"volume 1", "volume 2", "volume 3"}) {
      PlayerPrefs::SetFloat(name, value);
      PlayerPrefs::Save();
    }
  }
};

class PrefsSaving : public PlayerTest {
 protected:
  // The preferences are static and outlive a single test, so they are read again once the base
  // fixture is up; values set by an earlier test would otherwise still be in memory.
  void SetUp() override {
    PlayerTest::SetUp();
    PlayerPrefs::Reload();
  }
  static std::string FileText() {
    return std::filesystem::exists(PlayerPrefs::FilePath()) ? ReadText(PlayerPrefs::FilePath()) : "";
  }
};

TEST_F(PrefsSaving, NoFrameWritesTheFileAndAFramesSavesMakeOneWrite) {
  GameObject::Create("settings")->AddComponent<Sliders>();
  // Both counters are read first and only differences from them are checked, so writes made
  // earlier in the process do not matter.
  const auto writesBefore = PlayerPrefs::FileWrites();
  const auto ownBefore = PlayerPrefs::FileWritesOnThisThread();
  constexpr int kFrames = 8;
  for (int frame = 0; frame < kFrames; ++frame) {
    player->Frame();
    EXPECT_EQ(PlayerPrefs::FileWritesOnThisThread(), ownBefore) << "the frame's thread wrote the file";
  }
  // The writes happen off this thread, so the total is read only after Flush; before it, a write
  // asked for by the last frame could still be pending.
  ASSERT_TRUE(PlayerPrefs::Flush());
  const auto writes = PlayerPrefs::FileWrites() - writesBefore;
  EXPECT_GE(writes, 1u);
  // The count is a range because saves of several frames may also end up in one write.
  EXPECT_LE(writes, static_cast<std::uint64_t>(kFrames)) << "24 saves, at most one write a frame";
  // Reloading drops the values in memory, so the next line reads what the file holds.
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetFloat("volume 3"), 0.125f * kFrames) << "the last values landed";
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(PrefsSaving, SavesLandAtQuitAtThePlayersEndAndBeforeAReload) {
  struct Case {
    const char* name;
    bool save;
    // Takes the owning pointer by reference so that a case can destroy the player itself.
    void (*end)(std::unique_ptr<Player>&);
  };
  const Case cases[] = {
      {"saved, then quit", true,
       [](std::unique_ptr<Player>& p) {
         Application::Quit();
         p->Frame();
         ASSERT_TRUE(p->hasQuit());
       }},
      {"set only, then quit (the quit saves)", false,
       [](std::unique_ptr<Player>& p) {
         Application::Quit();
         p->Frame();
       }},
      {"saved, then the run is ended", true,
       [](std::unique_ptr<Player>& p) {
         p->ForceQuit(2);
         p->Frame();
         p.reset();
       }},
      {"saved, then reloaded", true, [](std::unique_ptr<Player>&) { PlayerPrefs::Reload(); }},
  };
  int value = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The loop leaves the pointer null after each case. The first case uses the fixture's player,
    // the later ones build their own.
    if (!player) player = std::make_unique<Player>();
    // Each case stores a different number, 1 to 4, so a file left by the case before cannot pass
    // the check.
    PlayerPrefs::SetInt("resolution", ++value);
    if (c.save) PlayerPrefs::Save();
    c.end(player);
    // The file is parsed directly, since PlayerPrefs would answer from memory even if nothing had
    // been written.
    const auto saved = PrefsFile::Parse(FileText());
    ASSERT_TRUE(saved) << FileText();
    EXPECT_EQ(std::get<int>(saved->at("resolution")), value);
    // Comes after the check, so that destroying the player here cannot be what brought the value
    // into the file.
    player.reset();
  }
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(PrefsSaving, AFailedWriteIsLoggedOnTheFramesThreadAndFlushReportsIt) {
  PlayerPrefs::SetInt("k", 1);
  std::filesystem::remove_all(Application::PreferencesFolder());
  // A plain file takes the folder's name, so neither the folder nor the preferences file in it can
  // be created.
  WriteText(dataRoot / "preferences", "a file where the folder should be");
  EXPECT_TRUE(PlayerPrefs::Save()) << "only asked for";
  player->Frame();
  EXPECT_FALSE(PlayerPrefs::Flush());
  EXPECT_EQ(log.Count(LogType::Error), 2) << "the folder and the file";
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 1) << "the values stay in memory";
  // With the obstacle gone, the value still held in memory can be written without being set again.
  std::filesystem::remove(dataRoot / "preferences");
  PlayerPrefs::Save();
  EXPECT_TRUE(PlayerPrefs::Flush()) << "a later save succeeds";
}

TEST_F(PrefsSaving, AnUnreadableFileIsMovedAsideByTheBackgroundWrite) {
  std::filesystem::create_directories(Application::PreferencesFolder());
  WriteText(PlayerPrefs::FilePath(), "not preferences");
  PlayerPrefs::Reload();
  // Text that does not parse leaves no values behind, so the caller's default of 7 comes back.
  EXPECT_EQ(PlayerPrefs::GetInt("k", 7), 7);
  PlayerPrefs::SetInt("k", 1);
  PlayerPrefs::Save();
  player->Frame();
  ASSERT_TRUE(PlayerPrefs::Flush());
  // The old content survives under the added suffix while the new value takes the original name,
  // which the last Reload confirms.
  EXPECT_EQ(ReadText(PlayerPrefs::FilePath().string() + ".corrupt"), "not preferences");
  EXPECT_EQ(log.Count(LogType::Warning), 2) << "the unreadable file, then where it was kept";
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
}

}  // namespace
