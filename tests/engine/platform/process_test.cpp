// Starting processes by argument vector. The test program doubles as the started helper: run with
// kHelperFlag it writes its working folder, its session and its arguments to a file and exits, so the
// test sees exactly the argv the child received.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Process.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Process;
using testing_support::TemporaryFolder;

constexpr const char* kHelperFlag = "--tessivane-argv-helper";

std::vector<std::string> OwnArguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> arguments;
  for (std::string argument; std::getline(in, argument, '\0');) arguments.push_back(argument);
  return arguments;
}

// Runs before main when the program was started as the helper.
[[maybe_unused]] const bool kRanAsHelper = [] {
  const auto arguments = OwnArguments();
  if (arguments.size() < 3 || arguments[1] != kHelperFlag) return false;
  const std::string out = arguments[2];
  {
    std::ofstream file(out + ".partial", std::ios::binary);
    file << fs::current_path().string() << '\n' << ::getsid(0) << '\n';
    for (std::size_t i = 3; i < arguments.size(); ++i) file << arguments[i] << '\0';
  }
  fs::rename(out + ".partial", out);
  std::_Exit(0);
}();

struct HelperReport {
  std::string workingFolder;
  long session = 0;
  std::vector<std::string> arguments;
};

// The helper is a separate process; its file appears when it is done. Waiting for another process is
// not timed behaviour of the player, so a deadline is the only way to see it.
std::optional<HelperReport> AwaitReport(const fs::path& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fs::exists(path)) {
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::ifstream in(path, std::ios::binary);
  HelperReport report;
  std::getline(in, report.workingFolder);
  std::string session;
  std::getline(in, session);
  report.session = std::stol(session);
  for (std::string argument; std::getline(in, argument, '\0');) report.arguments.push_back(argument);
  return report;
}

TEST(Process, PassesArgumentsUnchangedWithoutAShell) {
  TemporaryFolder folder;
  const auto self = Process::CurrentExecutablePath();
  ASSERT_TRUE(self) << self.error();
  const std::vector<std::string> tricky = {
      "two words", "\"double\" and 'single' quotes", "$HOME `id` $(id)", "; rm -rf / #", "", "back\\slash", "*",
      "new\nline"};
  std::vector<std::string> arguments = {kHelperFlag, (folder / "report").string()};
  arguments.insert(arguments.end(), tricky.begin(), tricky.end());
  ASSERT_TRUE(Process::StartDetached(*self, arguments, folder.path()));
  const auto report = AwaitReport(folder / "report");
  ASSERT_TRUE(report.has_value()) << "the helper never wrote its report";
  EXPECT_EQ(report->arguments, tricky);
  EXPECT_EQ(fs::path(report->workingFolder), fs::canonical(folder.path()));
  EXPECT_NE(report->session, static_cast<long>(::getsid(0))) << "the child runs in its own session";
}

TEST(Process, ReportsWhatCannotBeStarted) {
  TemporaryFolder folder;
  testing_support::WriteText(folder / "not-executable", "#!/bin/sh\n");
  const std::vector<std::pair<fs::path, fs::path>> cases = {
      {folder / "missing", {}},
      {folder / "not-executable", {}},
      {"no-such-program-anywhere", {}},
      {"/usr/bin/env", folder / "missing-folder"},
  };
  for (const auto& [program, workingFolder] : cases) {
    auto started = Process::StartDetached(program, {}, workingFolder);
    EXPECT_FALSE(started) << program;
    EXPECT_FALSE(started.error().empty());
  }
  EXPECT_FALSE(Process::StartDetached("/usr/bin/env", {std::string("a\0b", 3)}));
}

TEST(Process, FindsProgramsOnThePathOnlyByName) {
  auto env = Process::FindProgram("env");
  ASSERT_TRUE(env) << env.error();
  EXPECT_TRUE(env->is_absolute());
  EXPECT_FALSE(Process::FindProgram("../bin/env"));
  EXPECT_FALSE(Process::FindProgram(""));
}

TEST(Process, KnowsItsOwnExecutable) {
  const auto self = Process::CurrentExecutablePath();
  ASSERT_TRUE(self) << self.error();
  EXPECT_TRUE(self->is_absolute());
  EXPECT_EQ(self->filename(), "test_engine_platform");
  EXPECT_TRUE(fs::is_regular_file(*self));
}

}  // namespace
