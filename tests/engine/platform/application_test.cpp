// Application: per-user folders on the XDG variables or under one data root, the address opener's
// checks (recorded, never started here), and the quit request.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Application;
using testing_support::ModeOf;
using testing_support::TemporaryFolder;

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
 public:
  // Callable repeatedly for one name: each call first records the value it is about to replace.
  void Set(const char* name, const std::string& value) {
    Remember(name);
    ::setenv(name, value.c_str(), 1);
  }
  void Unset(const char* name) {
    Remember(name);
    ::unsetenv(name);
  }
  ~ScopedEnvironment() {
    // Undone newest first, so a name changed twice ends on its oldest value. With HOME=/u, setting
    // it to a and then b saves /u and a; walking back writes a, then /u. Walking forwards would
    // leave a behind.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        ::unsetenv(it->first.c_str());
    }
  }

 private:
  void Remember(const char* name) {
    const char* old = std::getenv(name);
    // An unset variable is saved as nullopt and an empty one as "", so the destructor can tell
    // unsetting from setting to nothing. The text is copied at once because the pointer from
    // getenv may not survive the setenv or unsetenv that follows.
    saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class ApplicationFolders : public ::testing::Test {
 protected:
  // The data root belongs to the whole process, not to the fixture. It is cleared before each
  // test, so the XDG variables count, and again afterwards, so that no later test inherits a root
  // inside a folder of this one.
  void SetUp() override { Application::SetDataRoot({}); }
  void TearDown() override { Application::SetDataRoot({}); }
  TemporaryFolder home;
  // Declared after home and therefore destroyed first: the variables have their old values back
  // before home goes away.
  ScopedEnvironment environment;
};

TEST_F(ApplicationFolders, FollowTheXdgVariablesAndAreMadePrivate) {
  environment.Set("HOME", (home / "home").string());
  environment.Set("XDG_DATA_HOME", (home / "xdg-data").string());
  environment.Set("XDG_CACHE_HOME", (home / "xdg-cache").string());
  environment.Set("XDG_CONFIG_HOME", (home / "xdg-config").string());
  // The three calls run while this list is being built, after the variables are set. The test
  // itself creates nothing under home, so the folders checked in the loop can exist only because
  // the getters made them.
  const std::vector<std::pair<std::string, fs::path>> folders = {
      {Application::persistentDataPath(), home / "xdg-data/tessivane"},
      {Application::temporaryCachePath(), home / "xdg-cache/tessivane"},
      {Application::PreferencesFolder(), home / "xdg-config/tessivane"},
  };
  for (const auto& [got, expected] : folders) {
    EXPECT_EQ(fs::path(got), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    EXPECT_EQ(ModeOf(expected), 0700u) << expected;
    EXPECT_EQ(ModeOf(expected.parent_path()), 0700u) << "missing parents are private too";
  }
}

TEST_F(ApplicationFolders, FallBackUnderHomeWhenAVariableIsUnsetOrRelative) {
  environment.Set("HOME", (home / "home").string());
  environment.Unset("XDG_DATA_HOME");
  // Set, but relative, which counts as unset. The empty value on the next line is treated the same
  // way, so the three variables cover three different routes to the fallback.
  environment.Set("XDG_CACHE_HOME", "relative/cache");
  environment.Set("XDG_CONFIG_HOME", "");
  EXPECT_EQ(fs::path(Application::persistentDataPath()), home / "home/.local/share/tessivane");
  EXPECT_EQ(fs::path(Application::temporaryCachePath()), home / "home/.cache/tessivane");
  EXPECT_EQ(fs::path(Application::PreferencesFolder()), home / "home/.config/tessivane");
  // Relative to the working directory of the test process, which is where a folder would have
  // appeared had the value been used as it stands.
  EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(ApplicationFolders, ADataRootHoldsAllThreeAndMovesTheGeneration) {
  environment.Set("XDG_DATA_HOME", (home / "must-not-be-used").string());
  // Read after SetUp has already called SetDataRoot, so the difference below comes from the one
  // call in this test. Only inequality is checked; how far the number moves is left open.
  const auto generation = Application::FolderGeneration();
  Application::SetDataRoot(home / "root");
  EXPECT_NE(Application::FolderGeneration(), generation);
  EXPECT_EQ(fs::path(Application::persistentDataPath()), home / "root/persistent");
  EXPECT_EQ(fs::path(Application::temporaryCachePath()), home / "root/cache");
  EXPECT_EQ(fs::path(Application::PreferencesFolder()), home / "root/preferences");
  EXPECT_EQ(ModeOf(home / "root/persistent"), 0700u);
  // The variable holds an absolute path, which would be honoured without a data root. Since the
  // getters create what they return, a missing folder shows that the root took precedence.
  EXPECT_FALSE(fs::exists(home / "must-not-be-used"));
}

TEST_F(ApplicationFolders, DataPathSitsBesideTheExecutableUnlessSet) {
  const fs::path dataPath = Application::dataPath();
  // Only the last component is compared, as the folder holding the test program depends on the
  // build.
  EXPECT_EQ(dataPath.filename(), "test_engine_platform_Data");
  Application::SetDataPath(home / "install/Game_Data");
  EXPECT_EQ(fs::path(Application::dataPath()), home / "install/Game_Data");
  // An empty path drops the override and brings the default back. The fixture does not reset the
  // data path, so this call also keeps it from reaching later tests.
  Application::SetDataPath({});
  EXPECT_EQ(fs::path(Application::dataPath()), dataPath);
}

class ApplicationOpenURL : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::SetOpenURLRecorder([this](const std::string& url) { opened.push_back(url); });
  }
  // The recorder captures this, so it has to be removed before the fixture is destroyed; a later
  // OpenURL would otherwise append to a vector that no longer exists.
  void TearDown() override { Application::SetOpenURLRecorder({}); }
  std::vector<std::string> opened;
  engine::LogCapture log;
};

TEST_F(ApplicationOpenURL, OpensWebAndMailAddresses) {
  const std::vector<std::string> accepted = {"https://example.org/news?id=3&x=%20", "http://example.org",
                                             "HTTPS://EXAMPLE.ORG/", "mailto:support@example.org"};
  for (const auto& url : accepted) EXPECT_TRUE(Application::OpenURL(url)) << url;
  // Comparing the whole list checks order, one call per address and unchanged text: the upper-case
  // address is accepted and handed on without being lowered.
  EXPECT_EQ(opened, accepted);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST_F(ApplicationOpenURL, RefusesEverythingElseWithAWarning) {
  const std::vector<std::string> refused = {"",
                                            "file:///etc/passwd",
                                            "javascript:alert(1)",
                                            "--help",
                                            "/usr/bin/xterm",
                                            "ftp://example.org",
                                            "https://",
                                            "https://example.org/a b",
                                            "https://example.org/\nsecond",
                                            std::string("https://a\0b", 11),
                                            "https://example.org/" + std::string(9000, 'a')};
  for (const auto& url : refused) EXPECT_FALSE(Application::OpenURL(url)) << url;
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(log.Count(engine::LogType::Warning), static_cast<int>(refused.size()));
}

TEST(ApplicationQuit, OnlyRecordsTheRequest) {
  // The request is process-wide, so it is cleared first in case something earlier left one.
  Application::ClearQuitRequest();
  EXPECT_FALSE(Application::IsQuitRequested());
  Application::Quit(3);
  EXPECT_TRUE(Application::IsQuitRequested());
  EXPECT_EQ(Application::QuitExitCode(), 3);
  Application::ClearQuitRequest();
  EXPECT_FALSE(Application::IsQuitRequested());
  // Clearing resets the exit code as well, here from 3 to 0, not just the flag.
  EXPECT_EQ(Application::QuitExitCode(), 0);
}

}  // namespace
