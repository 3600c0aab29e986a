// Player preferences on a real file under a fresh data root: round trips across a reload, kept
// types, and damaged files that give defaults with one warning and lose nothing.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Application;
using engine::LogType;
using engine::PlayerPrefs;
using testing_support::ReadText;
using testing_support::TemporaryFolder;
using testing_support::WriteText;

// The preferences are static state shared by every test in the process, so the fixture isolates
// each test with a data root of its own and a reload on both sides of the body.
class PlayerPrefsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::SetDataRoot(root.path());
    // The values live in memory once loaded. Without this reload a test could start with entries
    // that an earlier test set.
    PlayerPrefs::Reload();
  }
  void TearDown() override {
    // Drops whatever the test left unsaved, so that it cannot reach the next test.
    PlayerPrefs::Reload();
    Application::SetDataRoot({});
  }
  // Members are destroyed after TearDown, so the data root has stopped pointing at this folder
  // before the object goes away.
  TemporaryFolder root;
};

TEST_F(PlayerPrefsFile, ValuesSurviveSaveAndReload) {
  PlayerPrefs::SetInt("resolution", 2);
  PlayerPrefs::SetInt("lowest", std::numeric_limits<int>::min());
  PlayerPrefs::SetFloat("volume 1", 0.25f);
  // One third has no exact decimal form, so the exact comparison after the reload holds only if
  // the file keeps enough digits to give back the same float.
  PlayerPrefs::SetFloat("third", 1.0f / 3.0f);
  // JSON has no number for infinity, so this value needs a form of its own in the file.
  PlayerPrefs::SetFloat("odd", std::numeric_limits<float>::infinity());
  // The quotes and the newline must be escaped in JSON, while the two-byte UTF-8 letter has to
  // come back as the same bytes.
  PlayerPrefs::SetString("name", "Ad\xC3\xA9la \"quoted\"\n");
  PlayerPrefs::SetString("", "empty key");
  ASSERT_TRUE(PlayerPrefs::Save());
  // Only the owner may read or write the file.
  EXPECT_EQ(testing_support::ModeOf(PlayerPrefs::FilePath()), 0600u);

  // Forgets the values in memory, so the getters below can only answer from the file.
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("resolution"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("lowest"), std::numeric_limits<int>::min());
  EXPECT_EQ(PlayerPrefs::GetFloat("volume 1"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetFloat("third"), 1.0f / 3.0f);
  EXPECT_TRUE(std::isinf(PlayerPrefs::GetFloat("odd")));
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ad\xC3\xA9la \"quoted\"\n");
  EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
}

TEST_F(PlayerPrefsFile, NothingIsWrittenBeforeSaveAndUnsavedChangesGoOnReload) {
  PlayerPrefs::SetInt("k", 1);
  // Setters change memory only; the file first appears with Save.
  EXPECT_FALSE(fs::exists(PlayerPrefs::FilePath()));
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("k"));
}

TEST_F(PlayerPrefsFile, GettersOfAnotherTypeReturnTheirDefault) {
  PlayerPrefs::SetInt("int", 5);
  PlayerPrefs::SetFloat("float", 0.5f);
  PlayerPrefs::SetString("string", "7");
  // Types are never converted: the stored 5 does not come back as 5.0, nor the text "7" below as
  // the number 7. The defaults differ from the stored values, so a conversion would show.
  EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("float", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("string", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing", 1.0f), 1.0f);
  // A key holds one value of one type, so storing a float under it also removes the int.
  PlayerPrefs::SetFloat("int", 2.5f);
  EXPECT_EQ(PlayerPrefs::GetFloat("int"), 2.5f) << "setting another type replaces the value";
  EXPECT_EQ(PlayerPrefs::GetInt("int", -1), -1);
}

TEST_F(PlayerPrefsFile, DeletesKeysAndEverything) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::DeleteKey("a");
  // Deleting a key that does not exist is allowed and leaves the others alone.
  PlayerPrefs::DeleteKey("never there");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  // An emptied set can be saved too, and it loads as empty.
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsFile, DamagedFilesGiveDefaultsOneWarningAndStayUntilSave) {
  std::string valid;
  {
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Text that Save really wrote, cut in half below to make the truncated case.
    valid = ReadText(PlayerPrefs::FilePath());
  }
  // Several cases still hold a readable "kept" of 1, yet the test expects the default 42, so a
  // file is taken whole or not at all. 4294967296 is 2^32: cut down to 32 bits it would pass as 0
  // instead of being refused.
  const std::vector<std::pair<const char*, std::string>> damaged = {
      {"garbage", "\x89PNG\r\n\x1a\n\0\0garbage"},
      {"truncated", valid.substr(0, valid.size() / 2)},
      {"empty", ""},
      {"not an object", "[1,2]"},
      {"another format", R"({"format":"other","version":1})"},
      {"a newer version", R"({"format":"tessivane-preferences","version":2,"int":{"kept":1}})"},
      {"an int outside 32 bits", R"({"format":"tessivane-preferences","version":1,"int":{"kept":4294967296}})"},
      {"a text under int", R"({"format":"tessivane-preferences","version":1,"int":{"kept":"1"}})"},
      {"one key under two types",
       R"({"format":"tessivane-preferences","version":1,"int":{"kept":1},"string":{"kept":"x"}})"},
  };
  for (const auto& [name, content] : damaged) {
    SCOPED_TRACE(name);
    WriteText(PlayerPrefs::FilePath(), content);
    PlayerPrefs::Reload();
    // The capture starts after Reload and still sees the warning, because Reload only forgets the
    // values and the first getter reads the file.
    engine::LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("kept", 42), 42);
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
    // Setting a value on top of a failed load neither logs a second warning nor touches the file.
    PlayerPrefs::SetInt("new", 1);
    EXPECT_EQ(log.Count(LogType::Warning), 1) << "one warning per load";
    EXPECT_EQ(ReadText(PlayerPrefs::FilePath()), content) << "untouched until Save";

    ASSERT_TRUE(PlayerPrefs::Save());
    const fs::path aside = PlayerPrefs::FilePath().string() + ".corrupt";
    EXPECT_EQ(ReadText(aside), content) << "the damaged file is kept aside";
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("new"), 1);
    // Frees the name for the next case. If it stayed, the next damaged file would be kept under a
    // numbered name and the comparison above would read this one.
    fs::remove(aside);
  }
}

TEST_F(PlayerPrefsFile, AnUnreadableFileGivesDefaultsAndIsMovedAsideOnSave) {
  // The folder has something in it, so a plain file cannot simply be renamed over it; Save has to
  // move it away first.
  fs::create_directories(PlayerPrefs::FilePath() / "inside");  // a folder where the file should be
  engine::LogCapture log;
  EXPECT_EQ(PlayerPrefs::GetString("x", "default"), "default");
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  PlayerPrefs::SetString("x", "saved");
  ASSERT_TRUE(PlayerPrefs::Save());
  // The folder was moved with its content, not deleted.
  EXPECT_TRUE(fs::is_directory(PlayerPrefs::FilePath().string() + ".corrupt/inside"));
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("x"), "saved");
}

TEST_F(PlayerPrefsFile, SaveReportsAFileItCannotWrite) {
  // Set before the folder is spoiled and before the capture starts, so the load is already done
  // and only Save's errors are counted.
  PlayerPrefs::SetInt("k", 1);
  fs::remove_all(Application::PreferencesFolder());
  // A plain file under the folder's name keeps Save from creating the folder, and so from writing
  // the file inside it.
  WriteText(root / "preferences", "a file where the folder should be");
  engine::LogCapture log;
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(log.Count(LogType::Error), 2) << "the folder and the file";
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 1) << "the values stay in memory";
}

TEST_F(PlayerPrefsFile, ASecondUnreadableFileDoesNotReplaceTheFirstKeptAside) {
  const std::string base = PlayerPrefs::FilePath().string();
  for (const char* garbage : {"first garbage", "second garbage", "third garbage"}) {
    WriteText(PlayerPrefs::FilePath(), garbage);
    // Needed in each round: the values saved in the round before are still in memory, and without
    // a reload the new garbage would never be read.
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("k", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
  }
  // The first file set aside keeps the plain name, and later ones take the next number, starting
  // at 2.
  EXPECT_EQ(ReadText(base + ".corrupt"), "first garbage");
  EXPECT_EQ(ReadText(base + ".corrupt-2"), "second garbage");
  EXPECT_EQ(ReadText(base + ".corrupt-3"), "third garbage");
}

// An ordinary open of a pipe with no writer waits for one for ever.
TEST_F(PlayerPrefsFile, APipeOrALinkToOneIsUnreadableAndDoesNotHang) {
  for (const bool throughLink : {false, true}) {
    SCOPED_TRACE(throughLink ? "a link to a pipe" : "a pipe");
    // The end of each round removes this folder, so the second round has to make it again.
    fs::create_directories(Application::PreferencesFolder());
    // The pipe stands either at the preferences path itself or elsewhere in the root, with a link
    // to it at that path.
    const fs::path pipe = throughLink ? root / "pipe" : PlayerPrefs::FilePath();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    if (throughLink) fs::create_symlink(pipe, PlayerPrefs::FilePath());
    PlayerPrefs::Reload();
    engine::LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("k", 7), 7);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    PlayerPrefs::SetInt("k", 1);
    // Save must get past the pipe without opening it for writing, which would also wait, and leave
    // a regular file that the reload can read.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
    // Removes the link but not what it points to, so the pipe in the root is removed separately.
    // In the first round there is none, and remove just returns false.
    fs::remove_all(Application::PreferencesFolder());
    fs::remove(root / "pipe");
  }
}

// The bound is what Save would write, so everything that loads can be changed and saved again, and
// growing past it is a logged error for a caller that cannot expect one.
TEST_F(PlayerPrefsFile, OneBoundForReadingAndWritingAndARefusedSetIsALoggedError) {
  // The entry size for an empty text covers the key and its punctuation, and each 'x' adds one
  // byte as it needs no escape. That leaves 40 bytes: enough for the "volume" entry, too few for
  // the 64 characters of "more".
  const std::size_t room = PlayerPrefs::kMaxFileBytes - engine::PrefsFile::FrameBytes() -
                           engine::PrefsFile::EntryBytes("big", std::string()) - 40;
  PlayerPrefs::SetString("big", std::string(room, 'x'));
  PlayerPrefs::SetInt("volume", 5);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_LE(fs::file_size(PlayerPrefs::FilePath()), PlayerPrefs::kMaxFileBytes);

  PlayerPrefs::Reload();
  engine::LogCapture log;
  ASSERT_EQ(PlayerPrefs::GetString("big").size(), room) << "a file Save wrote loads";
  PlayerPrefs::SetInt("volume", 6);
  EXPECT_EQ(PlayerPrefs::GetInt("volume"), 6) << "changes within the bound are stored";
  // A refused set does not throw; it logs one error and stores nothing, and the set as it was can
  // still be saved.
  EXPECT_NO_THROW(PlayerPrefs::SetString("more", std::string(64, 'y')));
  EXPECT_FALSE(PlayerPrefs::HasKey("more"));
  EXPECT_EQ(log.Count(LogType::Error), 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetString("big", "small");
  PlayerPrefs::SetString("more", std::string(64, 'y'));
  EXPECT_TRUE(PlayerPrefs::HasKey("more")) << "replacing a value frees its room";
  // Drops the unsaved small "big" and "more", and loads the nearly full file again with the volume
  // of 6.
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("volume"), 6);
  EXPECT_EQ(log.Count(LogType::Warning), 0);
}

// The bound's bookkeeping, against what Serialize really writes, for texts that JSON escapes.
TEST(PrefsFileSize, FrameAndEntriesBoundTheWrittenFileClosely) {
  using engine::PrefsFile;
  // Covers the values whose written length is hard to foresee: the lowest int, floats with long or
  // no decimal forms, control characters that grow to several bytes when escaped, and byte
  // sequences that are not valid UTF-8.
  const std::vector<engine::PrefMap> cases = {
      {},
      {{"a", 1}},
      {{"n", std::numeric_limits<int>::min()}, {"f", 0.1f}, {"nan", std::numeric_limits<float>::quiet_NaN()}},
      {{"quote\"back\\slash", std::string("\x01\x1f\t\n")}, {"bad utf8 \xff", std::string("\xc3\xa9\xff")}},
      {{"overlong \xc0\x80", std::string("\xed\xa0\x80 \xf4\x90\x80\x80 \xe2\x82")}, {"\xe6\x97\xa5", 1}},
      {{"i", 2}, {"f", -1.17549435e-38f}, {"s", std::string()}, {"inf", std::numeric_limits<float>::infinity()}},
  };
  for (const auto& values : cases) {
    std::size_t bound = PrefsFile::FrameBytes();
    for (const auto& [key, value] : values) bound += PrefsFile::EntryBytes(key, value);
    const std::size_t written = PrefsFile::Serialize(values).size();
    // An estimate below the real size would let a set through that Save could not write within the
    // limit.
    EXPECT_GE(bound, written) << PrefsFile::Serialize(values);
    // The estimate may exceed the text by at most 12 bytes for the whole set, so little room is
    // refused needlessly.
    EXPECT_LE(bound, written + 12) << PrefsFile::Serialize(values);
  }
}

TEST_F(PlayerPrefsFile, MovingTheDataRootLoadsThatRootsFile) {
  PlayerPrefs::SetInt("where", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  TemporaryFolder other;
  // No Reload is called here: the change of root alone makes the next access read the other root's
  // file, which does not exist yet.
  Application::SetDataRoot(other.path());
  EXPECT_FALSE(PlayerPrefs::HasKey("where"));
  Application::SetDataRoot(root.path());
  EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
}

}  // namespace
